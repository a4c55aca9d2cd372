// An undo checkpoint of a drawing of a million primitives: the whole drawing
// written as a snapshot file of the undo folder, which the user pays at
// the start of every command that follows a change.  Reported in ms.
#include <benchmark/benchmark.h>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/fileops/undo/undo_ring.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/settings/undo_settings.h"
#include "main/host/state/host_test_support.h"
#include "main/host/table/xval_fields.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/gui_application.h"

namespace {

constexpr int kUndoCheckpointBenchPrimitives = 1000000;

void BM_UndoCheckpoint(benchmark::State& state)
{
    platform::ensure_gui_application();
    host_test::TempInstall install;
    if (install.start() != 1) {
        state.SkipWithError("the host did not start");
        return;
    }
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    for (int i = 0; i < kUndoCheckpointBenchPrimitives; ++i) {
        const double px = (i % 1000) * 1000.0, py = (i / 1000) * 1000.0;
        if (i % 100 == 1)
            xtov_en_set(z, -z->last_end, px, py, 400, 0, 90);
        else
            xtov_line_set(z, -z->last_end, px, py, px + 900, py + 450);
    }
    platform::test::make_dir(install.scratch / "undo/");
    xval_set_text(x->undo_folder, platform::to_stored_path(install.scratch / "undo/"));
    host_undo_settings().undo_switch = 1;
    host_undo_settings().undo_depth = 10;
    undo_save_generation(0);
    for (auto _ : state) {
        x->changed_flag = 1;
        if (undo_save_generation(1) != 1) state.SkipWithError("the snapshot failed");
    }
    undo_ring_forget();
}
BENCHMARK(BM_UndoCheckpoint)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
