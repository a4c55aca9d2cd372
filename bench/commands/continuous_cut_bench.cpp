// The automatic batches of the continuous extend-cut and break: every line
// a base line crosses is gathered behind the list and edited once.  Each
// is timed per line beside the gather of the same lines alone, so the
// ratio shows that the work per line does not walk the drawing again.
#include <benchmark/benchmark.h>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "plugins/standard/arccut/cut_geometry.h"

namespace {

constexpr int kLines = 100000;

// Horizontal lines from x 0 to 1000, one per unit of y, all crossing the
// base line x = 500.
void write_lines(ZumenRecord* z)
{
    z->slot_array[0][0] = SLOT_END;
    z->last_end = 0;
    for (int i = 0; i < kLines; ++i) xtov_line_set(z, -z->last_end, 0, i, 1000, i);
}

int gather(ZumenRecord* z) { return xtov_gcltrn(z, 0, 500, -1, 500, kLines + 1, 0, 0); }

void per_line(benchmark::State& state)
{
    state.counters["time_per_line"] = benchmark::Counter(
        static_cast<double>(kLines) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GatherCrossedLines(benchmark::State& state)
{
    ScopedDrawing d;
    write_lines(d.get());
    for (auto _ : state) {
        const int r = gather(d.get());
        d->slot_array[0][r] = SLOT_FREE;  // the block joins the list again
        benchmark::DoNotOptimize(r);
    }
    per_line(state);
}
BENCHMARK(BM_GatherCrossedLines)->Unit(benchmark::kMillisecond);

void BM_ContinuousCutAuto(benchmark::State& state)
{
    ScopedDrawing d;
    const arccut::Point c1{500, -1}, c2{500, kLines + 1.0}, direction{800, 0};
    for (auto _ : state) {
        state.PauseTiming();
        write_lines(d.get());
        state.ResumeTiming();
        ZumenRecord* z = d.get();
        const int r = gather(z);
        z->slot_array[0][r] = SLOT_FREE;
        int32_t** w = z->slot_array;
        for (int i = r + 1; (w[0][i] & 0xFFFF) != 0xFFFF; ++i) {
            arccut::ExtendCut cut;
            if (!arccut::extend_cut_to_line({double(w[3][i]), double(w[4][i])}, {double(w[5][i]), double(w[6][i])},
                                            direction, c1, c2, cut))
                continue;
            w[3][i] = static_cast<int32_t>(cut.crossing.x);
            w[4][i] = static_cast<int32_t>(cut.crossing.y);
            w[5][i] = static_cast<int32_t>(cut.kept.x);
            w[6][i] = static_cast<int32_t>(cut.kept.y);
        }
    }
    per_line(state);
}
BENCHMARK(BM_ContinuousCutAuto)->Unit(benchmark::kMillisecond);

void BM_ContinuousBreakAuto(benchmark::State& state)
{
    ScopedDrawing d;
    // Room for the pieces from the start: the growth of the arrays is the
    // drawing library's own cost (drawing_store_bench).
    xtov_set_end(d.get(), 4 * kLines);
    for (auto _ : state) {
        state.PauseTiming();
        write_lines(d.get());
        state.ResumeTiming();
        ZumenRecord* z = d.get();
        const int r = gather(z);
        z->slot_array[0][r] = SLOT_FREE;
        const int end = xtov_find_end(z, r + 1);
        // The pieces are appended, as the command appends them.
        int append = end;
        for (int i = r + 1; i < end; ++i) {
            int32_t** w = z->slot_array;
            const arccut::Point a{double(w[3][i]), double(w[4][i])}, b{double(w[5][i]), double(w[6][i])};
            const arccut::SegmentSplit s = arccut::split_segment_by_points(a, b, {450, a.y}, {550, a.y});
            if (s.keep_first) append = 1 + xtov_line_set(z, -append, a.x, a.y, s.keep_first_end.x, s.keep_first_end.y);
            if (s.keep_second)
                append = 1 + xtov_line_set(z, -append, b.x, b.y, s.keep_second_start.x, s.keep_second_start.y);
            z->slot_array[0][i] = SLOT_FREE;
        }
    }
    per_line(state);
}
BENCHMARK(BM_ContinuousBreakAuto)->Unit(benchmark::kMillisecond);

}  // namespace
