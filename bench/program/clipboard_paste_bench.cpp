// Placing a pasted block of 200,000 primitives: the staging copy behind the
// drawing's end (scaled and turned about the paste origin) and the joining
// (turned again, moved, on a fixed group, with fresh link numbers), as one
// click of the paste does.  Counters: nanoseconds per primitive, and the
// time as a ratio to reading the same primitives from an in-memory Gyw
// file, so that the figure does not depend on the machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "main/commands/exchange/clipboard_paste.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"

namespace {

constexpr int kPrimitives = 200000;

// Lines, with an arc and a text every hundred primitives, and a line and a
// text sharing a link number every thousand.
void fill(ZumenRecord* z)
{
    z->control_text_write = 0;
    for (int i = 0; i < kPrimitives; ++i) {
        const double x = (i % 1000) * 1000.0, y = (i / 1000) * 1000.0;
        int made = -1;
        if (i % 100 == 1)
            made = xtov_en_set(z, -z->last_end, x, y, 400, 0, 90);
        else if (i % 100 == 2)
            made = xtov_text_set_active(z, -z->last_end, "Room 12", x, y, 200, 250, 0, 0, 0, 0, 0);
        else
            made = xtov_line_set(z, -z->last_end, x, y, x + 900, y + 450);
        if (made >= 0 && i % 1000 < 3 && i % 100 != 1) z->slot_array[2][made] |= (1 + i / 1000) << 16;
    }
    zumen_paste_origin(z)[0] = 500000;
    zumen_paste_origin(z)[1] = 100000;
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PasteBlockPlacement(benchmark::State& state)
{
    ScopedDrawing block;
    fill(block.get());
    // The reference: the same primitives read from a Gyw file in memory.
    std::string file;
    xtov_write_bytes(block.get(), ".GYW", 0, 0, file);
    double read_seconds = 0;
    constexpr int kReads = 3;
    for (int r = 0; r < kReads; ++r) {
        ScopedDrawing d;
        const auto start = std::chrono::steady_clock::now();
        xtov_read_bytes(d.get(), ".GYW", reinterpret_cast<const uint8_t*>(file.data()), file.size(), 0);
        read_seconds += seconds_since(start);
    }
    read_seconds /= kReads;

    double paste_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScopedDrawing target;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const int q = paste_block_stage(target.get(), block.get(), 2.0, 30.0, 500000, 100000);
        if (q < 0) state.SkipWithError("no room for the block");
        paste_block_join(target.get(), q, 15.0, 1000, 2000, -1, 7, false);
        paste_seconds += seconds_since(start);
        benchmark::DoNotOptimize(target->slot_array[0][q + 1]);
    }
    const double per_paste = paste_seconds / static_cast<double>(state.iterations());
    state.counters["ns_per_primitive"] = per_paste * 1e9 / kPrimitives;
    state.counters["ratio_to_gyw_read"] = read_seconds > 0 ? per_paste / read_seconds : 0;
}
BENCHMARK(BM_PasteBlockPlacement)->Unit(benchmark::kMillisecond);

}  // namespace
