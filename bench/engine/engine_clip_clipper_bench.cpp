// Clipper (libpolyclipping) twins of the engine's rectangle clip: the same
// random lines and arcs (as polylines of about a point per degree) clipped
// as open paths to (0, 0)-(100, 100).  Compare with BM_EngineClipLines and
// BM_EngineClipArcs at the same argument for the ratio.  Clipper's sweep
// meets every crossing of the subject paths with each other, which random
// lines have by the square of their number: at the engine's 1,000,000 lines
// one pass does not end, so the twins run only at the small sizes.
// Clipper works on integers: coordinates are taken times the scale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "bench/engine/engine_clip_inputs.h"

namespace {

using namespace engine_clip_inputs;

constexpr double kEngineClipClipperBenchScale = 1e6;

ClipperLib::IntPoint P(double x, double y)
{
    return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(x * kEngineClipClipperBenchScale)),
                                static_cast<ClipperLib::cInt>(std::llround(y * kEngineClipClipperBenchScale)));
}

void ClipperClip(benchmark::State& state, const ClipperLib::Paths& paths)
{
    const ClipperLib::Path rect = {P(kRectMin, kRectMin), P(kRectMax, kRectMin), P(kRectMax, kRectMax),
                                   P(kRectMin, kRectMax)};
    for (auto _ : state) {
        ClipperLib::Clipper c;
        c.AddPaths(paths, ClipperLib::ptSubject, false);
        c.AddPath(rect, ClipperLib::ptClip, true);
        ClipperLib::PolyTree tree;
        c.Execute(ClipperLib::ctIntersection, tree);
        ClipperLib::Paths open;
        ClipperLib::OpenPathsFromPolyTree(tree, open);
        benchmark::DoNotOptimize(open.size());
    }
}

void BM_ClipperClipLines(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ClipperLib::Paths paths;
    for (const engine_clip_inputs::Segment& s : Segments(n)) paths.push_back({P(s.x1, s.y1), P(s.x2, s.y2)});
    ClipperClip(state, paths);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ClipperClipLines)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_ClipperClipArcs(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ClipperLib::Paths paths;
    for (const ArcShape& a : Arcs(n)) {
        ClipperLib::Path p;
        for (const auto& [x, y] : ArcPoints(a)) p.push_back(P(x, y));
        paths.push_back(p);
    }
    ClipperClip(state, paths);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ClipperClipArcs)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
