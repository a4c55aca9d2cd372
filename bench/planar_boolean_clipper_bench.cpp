// Clipper (libpolyclipping) twins of the planar boolean benchmarks, on the
// same inputs: union, intersection and difference of the two random
// 1,000-vertex stars, and the union of the 10,000 small squares.  Compare
// their times with BM_EngineStarPolygons and BM_EngineUnionOfSquares for
// the ratio.  Clipper works on integers: coordinates are taken times
// kScale (crossing points are rounded to that grid) and areas divided by
// kScale squared.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "bench/bench_shapes.h"

namespace {

constexpr double kScale = 10000.0;

ClipperLib::Path ToPath(const std::vector<bench_shapes::Point2>& ring) {
    ClipperLib::Path path;
    for (const auto& p : ring)
        path.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                                            static_cast<ClipperLib::cInt>(std::llround(p.y * kScale))));
    return path;
}

double Area(const ClipperLib::Paths& paths) {
    double a = 0;
    for (const auto& p : paths) a += ClipperLib::Area(p);  // holes count negative
    return a / (kScale * kScale);
}

void BM_ClipperStarPolygons(benchmark::State& state) {
    std::mt19937 rng(1);
    const ClipperLib::Path a = ToPath(bench_shapes::Star(rng, 1000, 0, 0));
    const ClipperLib::Path b = ToPath(bench_shapes::Star(rng, 1000, 400, 300));
    const ClipperLib::ClipType kind = state.range(0) == 0   ? ClipperLib::ctUnion
                                      : state.range(0) == 1 ? ClipperLib::ctIntersection
                                                            : ClipperLib::ctDifference;
    double area = 0;
    for (auto _ : state) {
        ClipperLib::Clipper c;
        c.AddPath(a, ClipperLib::ptSubject, true);
        c.AddPath(b, ClipperLib::ptClip, true);
        ClipperLib::Paths out;
        c.Execute(kind, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        area = Area(out);
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_ClipperStarPolygons)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClipperUnionOfSquares(benchmark::State& state) {
    const bench_shapes::Squares s = bench_shapes::RandomSquares();
    double area = 0;
    for (auto _ : state) {
        ClipperLib::Clipper c;
        for (const auto& sq : s.a) c.AddPath(ToPath(sq), ClipperLib::ptSubject, true);
        for (const auto& sq : s.b) c.AddPath(ToPath(sq), ClipperLib::ptClip, true);
        ClipperLib::Paths out;
        c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        area = Area(out);
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_ClipperUnionOfSquares)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
