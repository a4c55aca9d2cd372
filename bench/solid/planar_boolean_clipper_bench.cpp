// Clipper (libpolyclipping) twins of the planar boolean benchmarks, on the
// same inputs and the same size sweeps: union, intersection and difference
// of two random stars, of two long outlines and of two groups of small
// squares, and the union of
// one group of squares (also the twin of the disjoint union of two groups).
// Compare their times with BM_EngineStarPolygons, BM_EngineSquareGroups,
// BM_EngineDisjointSquareGroups and BM_EngineUnionTotal for the ratio.  Clipper works on integers: coordinates are taken times
// kScale (crossing points are rounded to that grid) and areas divided by
// kScale squared.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "bench/bench_shapes.h"

namespace {

constexpr double kPlanarBooleanClipperBenchScale = 10000.0;

ClipperLib::Path ToPath(const std::vector<bench_shapes::Point2>& ring) {
    ClipperLib::Path path;
    for (const auto& p : ring)
        path.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.x * kPlanarBooleanClipperBenchScale)),
                                            static_cast<ClipperLib::cInt>(std::llround(p.y * kPlanarBooleanClipperBenchScale))));
    return path;
}

double Area(const ClipperLib::Paths& paths) {
    double a = 0;
    for (const auto& p : paths) a += ClipperLib::Area(p);  // holes count negative
    return a / (kPlanarBooleanClipperBenchScale * kPlanarBooleanClipperBenchScale);
}

ClipperLib::ClipType Kind(std::int64_t kind) {
    return kind == 0 ? ClipperLib::ctUnion : kind == 1 ? ClipperLib::ctIntersection : ClipperLib::ctDifference;
}

void PlanarBooleanClipperBenchStarSizes(benchmark::internal::Benchmark* b) {
    for (int n : {250, 1000, 4000, 16000, 64000})
        for (int kind : {0, 1, 2}) b->Args({kind, n});
}

void PlanarBooleanClipperBenchBoundarySizes(benchmark::internal::Benchmark* b) {
    for (int n : {250, 1000, 4000, 16000})
        for (int kind : {0, 1, 2}) b->Args({kind, n});
}

void PlanarBooleanClipperBenchSquareCounts(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000})
        for (int kind : {0, 1, 2}) b->Args({kind, n});
}

// One boolean of two paths, repeated; the result's area and the corners of
// the operands and the result (see planar_boolean_bench.cpp) as counters.
void RunPair(benchmark::State& state, const ClipperLib::Path& a, const ClipperLib::Path& b) {
    double area = 0;
    std::size_t corners = 0;
    for (auto _ : state) {
        ClipperLib::Clipper c;
        c.AddPath(a, ClipperLib::ptSubject, true);
        c.AddPath(b, ClipperLib::ptClip, true);
        ClipperLib::Paths out;
        c.Execute(Kind(state.range(0)), out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        area = Area(out);
        corners = a.size() + b.size();
        for (const ClipperLib::Path& p : out) corners += p.size();
    }
    state.counters["area"] = area;
    state.counters["corners"] = static_cast<double>(corners);
}

// Clipper's sweep meets every crossing of the two stars, which grow with
// the square of their vertices: at 64,000 one union ran more than twenty
// minutes without ending, at 16,000 each takes some seconds.  Above 4,000
// the stars run only with QV_BENCH_ALL_SIZES set, as the engine's and
// GEOS's do.
void BM_ClipperStarPolygons(benchmark::State& state) {
    const int n = static_cast<int>(state.range(1));
    if (n > 4000 && !std::getenv("QV_BENCH_ALL_SIZES")) {
        state.SkipWithError("too slow at this size; set QV_BENCH_ALL_SIZES=1 to run");
        return;
    }
    std::mt19937 rng(1);
    const ClipperLib::Path a = ToPath(bench_shapes::Star(rng, n, 0, 0));
    const ClipperLib::Path b = ToPath(bench_shapes::Star(rng, n, 400, 300));
    RunPair(state, a, b);
}
BENCHMARK(BM_ClipperStarPolygons)->Apply(PlanarBooleanClipperBenchStarSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The outlines at 64,000 vertices take a quarter of a minute each, at a
// size the engine's outlines do not run: only with QV_BENCH_ALL_SIZES set.
void BM_ClipperOutlines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(1));
    if (n > 16000 && !std::getenv("QV_BENCH_ALL_SIZES")) {
        state.SkipWithError("too slow at this size; set QV_BENCH_ALL_SIZES=1 to run");
        return;
    }
    std::mt19937 rng(1);
    const ClipperLib::Path a = ToPath(bench_shapes::Outline(rng, n, 0, 0));
    const ClipperLib::Path b = ToPath(bench_shapes::Outline(rng, n, 150, 40));
    RunPair(state, a, b);
}
BENCHMARK(BM_ClipperOutlines)->Apply(PlanarBooleanClipperBenchStarSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ClipperSharedBoundary(benchmark::State& state) {
    std::mt19937 rng(3);
    const bench_shapes::Pair p = bench_shapes::SharedBoundary(rng, static_cast<int>(state.range(1)));
    RunPair(state, ToPath(p.a), ToPath(p.b));
}
BENCHMARK(BM_ClipperSharedBoundary)->Apply(PlanarBooleanClipperBenchBoundarySizes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ClipperSquareGroups(benchmark::State& state) {
    const bench_shapes::Squares s = bench_shapes::RandomSquares(static_cast<int>(state.range(1)));
    double area = 0;
    for (auto _ : state) {
        ClipperLib::Clipper c;
        for (const auto& sq : s.a) c.AddPath(ToPath(sq), ClipperLib::ptSubject, true);
        for (const auto& sq : s.b) c.AddPath(ToPath(sq), ClipperLib::ptClip, true);
        ClipperLib::Paths out;
        c.Execute(Kind(state.range(0)), out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        area = Area(out);
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_ClipperSquareGroups)->Apply(PlanarBooleanClipperBenchSquareCounts)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ClipperUnionTotal(benchmark::State& state) {
    const bench_shapes::Squares s = bench_shapes::RandomSquares(static_cast<int>(state.range(0)));
    double area = 0;
    for (auto _ : state) {
        ClipperLib::Clipper c;
        for (const auto& sq : s.a) c.AddPath(ToPath(sq), ClipperLib::ptSubject, true);
        for (const auto& sq : s.b) c.AddPath(ToPath(sq), ClipperLib::ptSubject, true);
        ClipperLib::Paths out;
        c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        area = Area(out);
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_ClipperUnionTotal)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
