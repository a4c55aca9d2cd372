// The layer tools' batch work on large drawings, from the commands' own
// sources.  DELRAP's walk over a selection of lines (random ones, and ones
// of which half are duplicates or lie within another), against sorting the
// same lines' normalised end points with std::sort (the standard library
// doing the exact-duplicate part of the job) and against the plain walk
// over every pair at 10,000 lines: aim at most 3 x the sort at 100,000.
// LAYCHANGE's move of one layer in a drawing of 100,000 primitives against
// change_primitive_bytes rewriting the same layer bytes: aim at most 2 x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "main/host/drawing/current_drawing.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/shell/pointing/range_operations.h"
#include "plugins/utility/laytools/batch/duplicate_walk.h"
#include "plugins/utility/laytools/layers/layer_moves.h"

namespace {

// Line primitives in seven word arrays: a block marker at 0, the lines,
// an end marker.  `halved`: every second line repeats or lies within an
// earlier one.
struct LaytoolsLines {
    std::vector<int32_t> w[7];
    const int32_t* words[7];
    int end = 0;
    LaytoolsLines(int n, bool halved)
    {
        std::mt19937 rng(11);
        for (auto& a : w) a.assign(static_cast<size_t>(n) + 2, 0);
        w[0][0] = 0xFFFE;
        for (int i = 1; i <= n; ++i) {
            int32_t x1 = static_cast<int32_t>(rng() % 100000), y1 = static_cast<int32_t>(rng() % 100000);
            int32_t x2 = static_cast<int32_t>(rng() % 100000), y2 = static_cast<int32_t>(rng() % 100000);
            if (i % 4 == 0) x2 = x1;  // some vertical lines
            if (halved && i % 2 == 0 && i > 2) {
                const int k = 1 + static_cast<int>(rng() % static_cast<unsigned>(i - 1));
                x1 = w[3][k], y1 = w[4][k], x2 = w[5][k], y2 = w[6][k];
                if (x1 == x2 && y1 != y2) {  // a part of a vertical line
                    const int32_t lo = std::min(y1, y2), hi = std::max(y1, y2);
                    y1 = lo + (hi - lo) / 4;
                    y2 = hi - (hi - lo) / 4;
                }
            }
            w[0][i] = 0x0201;
            w[1][i] = 1;
            w[2][i] = 0x0101;
            w[3][i] = x1, w[4][i] = y1, w[5][i] = x2, w[6][i] = y2;
        }
        w[0][static_cast<size_t>(n) + 1] = 0xFFFF;
        end = n + 1;
        for (int k = 0; k < 7; ++k) words[k] = w[k].data();
    }
};

void BM_DelrapGrouped(benchmark::State& state)
{
    const LaytoolsLines lines(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(laytools::duplicates_by_groups(lines.words, 0, lines.end, {}));
}
BENCHMARK(BM_DelrapGrouped)->Args({10000, 0})->Args({10000, 1})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

void BM_DelrapPairs(benchmark::State& state)
{
    const LaytoolsLines lines(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(laytools::duplicates_by_pairs(lines.words, 0, lines.end, {}));
}
BENCHMARK(BM_DelrapPairs)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

// The floor: the normalised end points of the same lines sorted.
void BM_DelrapSortFloor(benchmark::State& state)
{
    const LaytoolsLines lines(static_cast<int>(state.range(0)), state.range(1) != 0);
    using Key = std::tuple<int32_t, int32_t, int32_t, int32_t, int>;
    for (auto _ : state) {
        std::vector<Key> keys;
        keys.reserve(static_cast<size_t>(lines.end));
        for (int i = 1; i < lines.end; ++i) {
            const int32_t x1 = lines.w[3][i], y1 = lines.w[4][i], x2 = lines.w[5][i], y2 = lines.w[6][i];
            const bool forward = std::tie(x1, y1) < std::tie(x2, y2);
            keys.emplace_back(forward ? x1 : x2, forward ? y1 : y2, forward ? x2 : x1, forward ? y2 : y1, i);
        }
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_DelrapSortFloor)->Args({10000, 0})->Args({10000, 1})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

constexpr int kLayoutPrimitives = 100000;

// A drawing of lines on layers 0..19 (each written behind the one before).
void laytools_fill_layers(ZumenRecord* z)
{
    int at = 0;
    for (int i = 0; i < kLayoutPrimitives; ++i) {
        const int line = xtov_set_line(z, nullptr, 0, -at, 0, i, 100, i, i % 20, 1, 1, 1);
        if (line >= 0) at = line + 1;
    }
}

// Layer 3 moved after layer 12 (the ten between move down by one).
void BM_LaychangeMove(benchmark::State& state)
{
    ScopedDrawing d;
    laytools_fill_layers(d.get());
    int32_t origin[256], shown[256], paint[256], locked[256] = {}, in_use[256];
    char* names[256] = {};
    for (int i = 0; i < 256; ++i) origin[i] = i, shown[i] = 1, paint[i] = -1, in_use[i] = 1;
    laytools::LayerBook book{origin, shown, paint, locked, names, in_use};
    const laytools::TypeWords words{d->slot_array[0], d->mat + 1};
    for (auto _ : state) {
        laytools::renumber_primitives(words, laytools::move_layer(book, 3, 1, 12));
        benchmark::DoNotOptimize(d->slot_array[0][0]);
    }
}
BENCHMARK(BM_LaychangeMove)->Unit(benchmark::kMillisecond);

// The host's byte rewriting over the same primitives: the layer byte of
// one layer changed to another, once per moved layer (eleven here).
void BM_LaychangeChangeBytesFloor(benchmark::State& state)
{
    ScopedDrawing d;
    laytools_fill_layers(d.get());
    host_set_current_drawing(d.handle(), d.get());
    for (auto _ : state) {
        for (int k = 3; k <= 13; ++k) change_primitive_bytes(1, 1, k, k == 3 ? 12 : k - 1, 0);
        benchmark::DoNotOptimize(d->slot_array[0][0]);
    }
    host_set_current_drawing(nullptr, nullptr);
}
BENCHMARK(BM_LaychangeChangeBytesFloor)->Unit(benchmark::kMillisecond);

}  // namespace
