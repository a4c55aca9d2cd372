// Clipper (libpolyclipping) twin of BM_HatchStarPolygon: the same 10,000
// horizontal lines over the same star polygon, cut with Clipper's open-path
// clipping (even-odd).  Compare time_per_hatch_line for the ratio.
#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <random>

#include "bench/bench_shapes.h"

namespace {

// These three values equal those of BM_HatchStarPolygon; change them together, or the ratio
// compares different work.
constexpr int kHatchLinesClipperBenchVertices = 1000;
constexpr int kHatchLinesClipperBenchHatchLines = 10000;
constexpr double kHatchLinesClipperBenchScale = 100;

void BM_ClipperHatchStarPolygon(benchmark::State& state)
{
    // The same seed as the twin, so that both cut the same star.
    std::mt19937 rng(1);
    const auto star = bench_shapes::Star(rng, kHatchLinesClipperBenchVertices, 0, 0);
    ClipperLib::Path polygon;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (const auto& p : star) {
        const double x = p.x * kHatchLinesClipperBenchScale, y = p.y * kHatchLinesClipperBenchScale;
        // Clipper works on integers; rounding moves a vertex by at most half a stored unit per
        // axis, 0.005 before scaling.
        polygon.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(x)),
                                               static_cast<ClipperLib::cInt>(std::llround(y))));
        xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
    // 10,000 lines have 9,999 gaps, so the first lies on ymin and the last on ymax.
    const double step = (ymax - ymin) / (kHatchLinesClipperBenchHatchLines - 1);
    ClipperLib::Paths lines;
    for (int k = 0; k < kHatchLinesClipperBenchHatchLines; ++k) {
        const auto y = static_cast<ClipperLib::cInt>(std::llround(ymin + k * step));
        lines.push_back({ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(xmin), y),
                         ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(xmax), y)});
    }
    size_t pieces = 0;
    for (auto _ : state) {
        // Made anew in each pass, since added paths stay in a Clipper object; adding them is
        // therefore part of the measured time.
        ClipperLib::Clipper c;
        c.AddPaths(lines, ClipperLib::ptSubject, false);
        c.AddPath(polygon, ClipperLib::ptClip, true);
        // Clipper gives open subjects back only through a PolyTree; Execute with plain Paths
        // throws for them.
        ClipperLib::PolyTree tree;
        c.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        ClipperLib::Paths open;
        ClipperLib::OpenPathsFromPolyTree(tree, open);
        pieces = open.size();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    // Inverting the rate gives seconds per line: 2 passes in 0.1 s are 20,000 lines, or 5
    // microseconds each.
    state.counters["time_per_hatch_line"] =
        benchmark::Counter(static_cast<double>(kHatchLinesClipperBenchHatchLines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClipperHatchStarPolygon)->Unit(benchmark::kMillisecond);

}  // namespace
