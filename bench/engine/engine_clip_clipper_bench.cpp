// Clipper (libpolyclipping) twins of the engine's rectangle clip: the same
// 1,000,000 lines and 100,000 arcs (as polylines of about a point per
// degree) clipped as open paths to (0, 0)-(100, 100).  Compare with
// BM_EngineClipLines and BM_EngineClipArcs for the ratio.  Clipper works on
// integers: coordinates are taken times kScale.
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
    ClipperLib::Paths paths;
    for (const engine_clip_inputs::Segment& s : Segments(1000000)) paths.push_back({P(s.x1, s.y1), P(s.x2, s.y2)});
    ClipperClip(state, paths);
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ClipperClipLines)->Unit(benchmark::kMillisecond);

void BM_ClipperClipArcs(benchmark::State& state)
{
    ClipperLib::Paths paths;
    for (const ArcShape& a : Arcs(100000)) {
        ClipperLib::Path p;
        for (const auto& [x, y] : ArcPoints(a)) p.push_back(P(x, y));
        paths.push_back(p);
    }
    ClipperClip(state, paths);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ClipperClipArcs)->Unit(benchmark::kMillisecond);

}  // namespace
