// The drawing store with a million primitives: writing lines, reading them
// back and packing a drawing with half its slots deleted.  Counters give
// time and bytes per primitive; the slot arrays (seven 32-bit words
// per slot) are the only per-primitive memory.
#include <benchmark/benchmark.h>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

constexpr int kDrawingStoreBenchLines = 1000000;

void drawing_store_bench_write_lines(ZumenRecord* z, int n)
{
    for (int i = 0; i < n; ++i)
        xtov_line_set(z, -z->last_end, i, i * 0.5, i + 100.0, i * 0.5 + 50.0);
}

// Seconds per primitive (printed with an SI prefix: "87n" is 87 ns).
void per_primitive(benchmark::State& state, int n)
{
    state.counters["time_per_primitive"] = benchmark::Counter(
        static_cast<double>(n) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WriteLines(benchmark::State& state)
{
    double bytes = 0;
    for (auto _ : state) {
        ScopedDrawing d;
        drawing_store_bench_write_lines(d.get(), kDrawingStoreBenchLines);
        bytes = static_cast<double>(d.get()->max + ZUMEN_ARRAY_EXTRA) * ZUMEN_SLOT_WORDS * 4;
        benchmark::DoNotOptimize(d.get()->slot_array[3][kDrawingStoreBenchLines - 1]);
    }
    per_primitive(state, kDrawingStoreBenchLines);
    state.counters["bytes_per_primitive"] = bytes / kDrawingStoreBenchLines;
}
BENCHMARK(BM_WriteLines)->Unit(benchmark::kMillisecond);

void BM_ReadLines(benchmark::State& state)
{
    ScopedDrawing d;
    drawing_store_bench_write_lines(d.get(), kDrawingStoreBenchLines);
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; zumen_type16(d.get(), i) != -1; i += xtov_slot_count(d.get(), i))
            sum += d.get()->slot_array[3][i] + d.get()->slot_array[6][i];
        benchmark::DoNotOptimize(sum);
    }
    per_primitive(state, kDrawingStoreBenchLines);
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

void BM_PackHalfDeleted(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ScopedDrawing d;
        drawing_store_bench_write_lines(d.get(), kDrawingStoreBenchLines);
        for (int i = 0; i < kDrawingStoreBenchLines; i += 2) xtov_delete_primitive(d.get(), i);
        state.ResumeTiming();
        benchmark::DoNotOptimize(xtov_gpack(d.get(), 0, -1, -1));
    }
    per_primitive(state, kDrawingStoreBenchLines);
}
BENCHMARK(BM_PackHalfDeleted)->Unit(benchmark::kMillisecond);

}  // namespace
