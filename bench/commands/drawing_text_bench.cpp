// DATATEXT's text form against the Gyw file: a drawing of 10,000, 100,000
// and 1,000,000 slots written as text and read back (taken apart, checked
// and put into a drawing), each with the counter ratio_to_gyw: its time
// over the time of writing, respectively reading, the same drawing as a
// Gyw file through the file system.  The aim is a ratio below 3.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "plugins/sheets/durira/text_form.h"

namespace {

// Lays out 1000 lines per row on a grid of 1000 units, so i = 1234 starts at x 234000, y 1000.
// Each line is appended at last_end and the list is not reset first, so the callers pass a newly
// made drawing.
void drawing_text_bench_fill(ZumenRecord* z, int n)
{
    z->control_text_write = 0;
    for (int i = 0; i < n; ++i) {
        const double x = (i % 1000) * 1000.0, y = (i / 1000) * 1000.0;
        xtov_line_set(z, -z->last_end, x, y, x + 900, y + 450);
    }
}

// Seventeen significant digits are enough for a double to read back to the same value. The longest
// such text, with sign, point and exponent, is 24 characters, which fits the 40 of the buffer.
std::string drawing_text_bench_number(double v)
{
    char t[40];
    std::snprintf(t, sizeof t, "%.17g", v);
    return t;
}

std::string drawing_text_bench_compose(ZumenRecord* z)
{
    const int n = xtov_search_dend(z, 0);
    // The text form takes the slots as seven parallel columns, where index i across all seven is
    // one record. Only the pointers are gathered here, not the slots.
    const int32_t* const words[7] = {z->slot_array[0], z->slot_array[1], z->slot_array[2], z->slot_array[3],
                                     z->slot_array[4], z->slot_array[5], z->slot_array[6]};
    return durira::compose_text_form(z->header, words, n, &drawing_text_bench_number);
}

// Returns false if the text does not parse, if the slot check reports a problem, or if room cannot
// be reserved; the first two leave z untouched.
bool drawing_text_bench_read(const std::string& text, ZumenRecord* z)
{
    durira::TextForm form;
    if (!durira::parse_text_form(text.c_str(), text.size(), form) || !durira::text_slots_problem(form.records).empty())
        return false;
    const int n = static_cast<int>(form.records.size());
    z->slot_array[0][0] = 0xFFFF;
    // One slot more than the records, because the end mark goes to index n: 10,000 records need
    // 10,001 slots.
    if (xtov_yoyaku(z, 0, n + 1) != 0) return false;
    for (int i = 0; i < n; ++i)
        for (int w = 0; w < 7; ++w) z->slot_array[w][i] = form.records[static_cast<size_t>(i)][static_cast<size_t>(w)];
    z->slot_array[0][n] = 0xFFFF;
    return true;
}

// Seconds of one Gyw write (or read) of the drawing through a file.
double drawing_text_bench_gyw_seconds(ZumenRecord* z, bool reading)
{
    const std::string path = platform::to_stored_path(platform::private_temp_folder() + "text_bench.gyw");
    // Written before the clock starts, so a read finds its file and a timed write goes over an
    // existing one.
    xtov_write(z, path.c_str(), 0, 0);
    const auto t0 = std::chrono::steady_clock::now();
    if (reading) {
        // This scope closes before the clock is read again, so making and releasing the drawing
        // count in the read time.
        ScopedDrawing back;
        xtov_read(back.get(), path.c_str(), 0);
    } else {
        xtov_write(z, path.c_str(), 0, 0);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DrawingTextWrite(benchmark::State& state)
{
    ScopedDrawing d;
    drawing_text_bench_fill(d.get(), static_cast<int>(state.range(0)));
    // Measured once, outside the loop; this single time is the divisor of the ratio.
    const double gyw = drawing_text_bench_gyw_seconds(d.get(), false);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::string text = drawing_text_bench_compose(d.get());
        benchmark::DoNotOptimize(text.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Mean seconds per pass over the Gyw time: 0.6 s in 3 passes against 0.1 s gives 2.
    state.counters["ratio_to_gyw"] = seconds / static_cast<double>(state.iterations()) / gyw;
}
BENCHMARK(BM_DrawingTextWrite)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DrawingTextRead(benchmark::State& state)
{
    ScopedDrawing d;
    drawing_text_bench_fill(d.get(), static_cast<int>(state.range(0)));
    const std::string text = drawing_text_bench_compose(d.get());
    const double gyw = drawing_text_bench_gyw_seconds(d.get(), true);
    double seconds = 0;
    for (auto _ : state) {
        // A new drawing for each pass, made before t0 and released after the time is added, so
        // neither counts in seconds.
        ScopedDrawing back;
        const auto t0 = std::chrono::steady_clock::now();
        if (!drawing_text_bench_read(text, back.get())) state.SkipWithError("read refused");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["ratio_to_gyw"] = seconds / static_cast<double>(state.iterations()) / gyw;
}
BENCHMARK(BM_DrawingTextRead)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
