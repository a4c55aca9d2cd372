// Solid booleans of the engine: the union of two overlapping cylinders of
// 16 to 4,096 sides, the union of two overlapping geodesic spheres of
// frequency 2 to 16 (80 to 5,120 faces each), the union of a geodesic
// sphere of frequency 4 to 32 with a small post through its surface, and
// the union total of a
// 10 x 10 grid of overlapping boxes (each box overlaps its four
// neighbours).  The results are checked once before timing: the unions by
// V(A u B) + V(A n B) = V(A) + V(B), the grid against its closed form.  The
// OpenCASCADE twins (solid_boolean_occt_bench.cpp, built when that library
// is installed) do the same on the same shapes; the growth of the sweeps
// is read with bench/growth.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/bench_shapes.h"
#include "bench/solid/solid_construction_shapes.h"
#include "solid/nodes/winged_edge.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"

namespace {

// A prism over a counter-clockwise polygon of the x-y plane from z0 to z1,
// made through the body's factory slots; closed, condition set.
void FillPrism(CWNGBody* body, const std::vector<XY>& rim, double z0, double z1) {
    wng_test::Build(body, wng_test::Prism({rim}, z0, z1));
    body->SetCondition();
}

std::vector<XY> Circle(double cx, double cy, double r, int n) {
    std::vector<XY> out;
    for (const bench_shapes::Point2& p : bench_shapes::RegularPolygon(cx, cy, r, n)) out.push_back(XY{p.x, p.y});
    return out;
}

double Volume(CTree* g) {
    double v = 0.0;
    const CWNGArray<CWNGBody> bodies(g, 0x1000);
    for (int i = 0; i < bodies.count; ++i) v += bodies.items[i]->GetCapacity();
    return v;
}

// Two cylinders of radius 1 and height 2 with the argument's sides; the
// second is moved by (1, 0, 0.5).
void BM_UnionOfTwoCylinders(benchmark::State& state) {
    const int sides = static_cast<int>(state.range(0));
    CWNGBody a, b;
    FillPrism(&a, Circle(0, 0, 1, sides), 0, 2);
    FillPrism(&b, Circle(1, 0, 1, sides), 0.5, 2.5);
    {
        const std::unique_ptr<CWNGShiki> u(a.MakeBoolean(BooleanUnion, &b, 1));
        const std::unique_ptr<CWNGShiki> i(a.MakeBoolean(BooleanIntersection, &b, 1));
        // V(A u B) + V(A n B) = V(A) + V(B)
        if (!u || !i || std::fabs(Volume(u.get()) + Volume(i.get()) - a.GetCapacity() - b.GetCapacity()) > 1e-6)
            state.SkipWithError("wrong union volume");
    }
    double volume = 0.0;
    for (auto _ : state) {
        std::unique_ptr<CWNGShiki> u(a.MakeBoolean(BooleanUnion, &b, 1));
        volume = u ? Volume(u.get()) : 0.0;
    }
    state.counters["volume"] = volume;
}
BENCHMARK(BM_UnionOfTwoCylinders)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

// Two geodesic spheres of radius 10 and the argument's frequency, the
// second moved by (9, 2.5, 1.5).
void BM_UnionOfTwoSpheres(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto a = construction_shapes::GeodesicSphere(n);
    const auto b = construction_shapes::MovedGeodesicSphere(n, 9.0, 2.5, 1.5);
    {
        const std::unique_ptr<CWNGShiki> u(a->MakeBoolean(BooleanUnion, b.get(), 1));
        const std::unique_ptr<CWNGShiki> i(a->MakeBoolean(BooleanIntersection, b.get(), 1));
        const double sum = a->GetCapacity() + b->GetCapacity();
        if (!u || !i || std::fabs(Volume(u.get()) + Volume(i.get()) - sum) > 1e-6 * sum)
            state.SkipWithError("wrong union volume");
    }
    double volume = 0.0;
    for (auto _ : state) {
        std::unique_ptr<CWNGShiki> u(a->MakeBoolean(BooleanUnion, b.get(), 1));
        volume = u ? Volume(u.get()) : 0.0;
    }
    state.counters["faces"] = 2.0 * wng_walk::ChildCount(a.get());
    state.counters["volume"] = volume;
}
BENCHMARK(BM_UnionOfTwoSpheres)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// A geodesic sphere of radius 10 and the argument's frequency with a post
// through its surface: a prism over a 16-gon of radius 1 from z = 8 to 12.
// Only a few faces of the sphere come near the post, whatever the
// frequency: the time grows with the sphere's faces, not with their
// square.
void BM_UnionOfSphereAndPost(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto a = construction_shapes::GeodesicSphere(n);
    CWNGBody b;
    FillPrism(&b, Circle(0.3, 0.2, 1, 16), 8, 12);
    {
        const std::unique_ptr<CWNGShiki> u(a->MakeBoolean(BooleanUnion, &b, 1));
        const std::unique_ptr<CWNGShiki> i(a->MakeBoolean(BooleanIntersection, &b, 1));
        const double sum = a->GetCapacity() + b.GetCapacity();
        if (!u || !i || std::fabs(Volume(u.get()) + Volume(i.get()) - sum) > 1e-6 * sum)
            state.SkipWithError("wrong union volume");
    }
    double volume = 0.0;
    for (auto _ : state) {
        std::unique_ptr<CWNGShiki> u(a->MakeBoolean(BooleanUnion, &b, 1));
        volume = u ? Volume(u.get()) : 0.0;
    }
    state.counters["faces"] = wng_walk::ChildCount(a.get());
    state.counters["volume"] = volume;
}
BENCHMARK(BM_UnionOfSphereAndPost)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

// 10 x 10 unit boxes 0.8 apart: one body of volume 8.2^2 - (overlaps).
void BM_UnionTotalOfABoxGrid(benchmark::State& state) {
    constexpr int kSide = bench_shapes::kGridSide;
    constexpr double kStep = bench_shapes::kGridStep;
    const double width = bench_shapes::GridWidth();
    double volume = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        CWNGShiki group;
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j) {
                const double x = i * kStep, y = j * kStep;
                FillPrism(group.AddObject(), {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}, 0, 1);
            }
        state.ResumeTiming();
        group.MakeUnionTotal(1);
        state.PauseTiming();
        volume = Volume(&group);
        if (wng_walk::ChildCount(&group) != 1 || std::fabs(volume - width * width) > 1e-6)
            state.SkipWithError("the grid did not unite into one box");
        state.ResumeTiming();
    }
    state.counters["volume"] = volume;
}
BENCHMARK(BM_UnionTotalOfABoxGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
