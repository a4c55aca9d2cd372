// Searching and gathering on a drawing of a million lines: the nearest
// primitive to a point (the pick of every command), the nearest point, and
// gathering every line by a window and rotating the block.  Counters give
// the time per primitive walked.
#include <benchmark/benchmark.h>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

constexpr int kSearchGatherBenchLines = 1000000;

void search_gather_bench_write_lines(ZumenRecord* z, int n)
{
    for (int i = 0; i < n; ++i)
        xtov_line_set(z, -z->last_end, i % 1000 * 10.0, i / 1000 * 10.0, i % 1000 * 10.0 + 7,
                      i / 1000 * 10.0 + 3);
}

void search_gather_bench_per_primitive(benchmark::State& state, int n)
{
    state.counters["time_per_primitive"] = benchmark::Counter(
        static_cast<double>(n) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NearestPrimitive(benchmark::State& state)
{
    ScopedDrawing d;
    search_gather_bench_write_lines(d.get(), kSearchGatherBenchLines);
    for (auto _ : state) {
        int kind, index;
        double distance;
        const int n = xtov_gsearch(d.get(), 0, 5003.0, 4001.0, 0, 1, &kind, &index, &distance);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(index);
    }
    search_gather_bench_per_primitive(state, kSearchGatherBenchLines);
}
BENCHMARK(BM_NearestPrimitive)->Unit(benchmark::kMillisecond);

void BM_NearestPoint(benchmark::State& state)
{
    ScopedDrawing d;
    search_gather_bench_write_lines(d.get(), kSearchGatherBenchLines);
    for (auto _ : state) {
        int kind, index;
        double distance, x, y;
        const int n = xtov_search_point(d.get(), 0, 5003.0, 4001.0, -10, 1, &kind, &index,
                                        &distance, &x, &y);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(x);
    }
    search_gather_bench_per_primitive(state, kSearchGatherBenchLines);
}
BENCHMARK(BM_NearestPoint)->Unit(benchmark::kMillisecond);

// Gathers every line by a window around the drawing, rotates the block a
// quarter turn and puts it back into the list.
void BM_GatherRotate(benchmark::State& state)
{
    ScopedDrawing d;
    search_gather_bench_write_lines(d.get(), kSearchGatherBenchLines);
    for (auto _ : state) {
        const int r = xtov_gatrn(d.get(), 0, -1e7, -1e7, 1e7, 1e7);
        xtov_grota(d.get(), r + 1, 5000, 5000, 90);
        d->slot_array[0][r] = SLOT_FREE;
        benchmark::DoNotOptimize(r);
    }
    search_gather_bench_per_primitive(state, kSearchGatherBenchLines);
}
BENCHMARK(BM_GatherRotate)->Unit(benchmark::kMillisecond);

// Half the lines gathered by a window: the packs run while the block grows.
void BM_GatherHalf(benchmark::State& state)
{
    ScopedDrawing d;
    search_gather_bench_write_lines(d.get(), kSearchGatherBenchLines);
    for (auto _ : state) {
        const int r = xtov_gatrn(d.get(), 0, -1, -1, 4999, 1e7);
        d->slot_array[0][r] = SLOT_FREE;
        xtov_gpack(d.get(), 0, -1, -1);
        benchmark::DoNotOptimize(r);
    }
    search_gather_bench_per_primitive(state, kSearchGatherBenchLines);
}
BENCHMARK(BM_GatherHalf)->Unit(benchmark::kMillisecond);

}  // namespace
