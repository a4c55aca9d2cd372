// Opening a drawing through the open service (slot 275) against a plain
// read of the same file: what the service adds (the repair and compaction
// of the primitives, the file checks) as a ratio of the read itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/open_save/open_save.h"
#include "main/host/state/host_test_support.h"
#include "platform/files/win_paths.h"

namespace {

void BM_OpenThroughServiceAgainstPlainRead(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    host_test::TempInstall install;
    if (install.start() != 1) {
        state.SkipWithError("the host did not start");
        return;
    }
    const std::string path = platform::to_stored_path(install.user + "large.gyw");
    {
        ScopedDrawing source;
        for (int i = 0; i < count; ++i)
            xtov_set_line(source.get(), nullptr, 0, 0, i % 1000 * 100, i / 1000 * 100, i % 1000 * 100 + 50,
                          i / 1000 * 100 + 50, 1, 1, 1, 1);
        if (xtov_write(source.get(), path.c_str(), 0, -1.0) != 1) {
            state.SkipWithError("the drawing was not written");
            return;
        }
    }
    ScopedDrawing target;
    double plain = 0, service = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const int read = xtov_read(target.get(), path.c_str(), 0);
        const auto t1 = std::chrono::steady_clock::now();
        // Not the current drawing: the service asks nothing and keeps the name.
        const int opened = file_open_drawing(target.get(), path.c_str(), 0, -1);
        const auto t2 = std::chrono::steady_clock::now();
        if (read != 1 || opened != 1) {
            state.SkipWithError("the drawing was not read");
            break;
        }
        plain += std::chrono::duration<double>(t1 - t0).count();
        service += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    if (plain > 0) state.counters["service_to_plain_read"] = service / plain;
    state.counters["primitives"] = count;
}
BENCHMARK(BM_OpenThroughServiceAgainstPlainRead)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
