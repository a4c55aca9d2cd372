// Solid booleans of the engine: the union of two overlapping 64-sided
// cylinders, and the union total of a 10 x 10 grid of overlapping boxes
// (each box overlaps its four neighbours).  The results are checked against
// their closed-form volumes once before timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solid/winged_edge.h"
#include "solid/wng_test_solids.h"
#include "solid/wng_walk.h"

namespace {

// A prism over a counter-clockwise polygon of the x-y plane from z0 to z1,
// made through the body's factory slots; closed, condition set.
void FillPrism(CWNGBody* body, const std::vector<XY>& rim, double z0, double z1) {
    wng_test::Build(body, wng_test::Prism({rim}, z0, z1));
    body->SetCondition();
}

std::vector<XY> Circle(double cx, double cy, double r, int n) {
    std::vector<XY> out;
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307179586 * i / n;
        out.push_back(XY{cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return out;
}

double Volume(CTree* g) {
    double v = 0.0;
    const CWNGArray<CWNGBody> bodies(g, 0x1000);
    for (int i = 0; i < bodies.count; ++i) v += bodies.items[i]->GetCapacity();
    return v;
}

// Two cylinders of radius 1 and height 2; the second is moved by (1, 0, 0.5).
void BM_UnionOfTwoCylinders(benchmark::State& state) {
    CWNGBody a, b;
    FillPrism(&a, Circle(0, 0, 1, 64), 0, 2);
    FillPrism(&b, Circle(1, 0, 1, 64), 0.5, 2.5);
    {
        const std::unique_ptr<CWNGShiki> u(a.MakeBoolean(BooleanUnion, &b, 1));
        const std::unique_ptr<CWNGShiki> i(a.MakeBoolean(BooleanIntersection, &b, 1));
        // V(A u B) + V(A n B) = V(A) + V(B)
        if (!u || !i || std::fabs(Volume(u.get()) + Volume(i.get()) - a.GetCapacity() - b.GetCapacity()) > 1e-6)
            state.SkipWithError("wrong union volume");
    }
    for (auto _ : state) {
        std::unique_ptr<CWNGShiki> u(a.MakeBoolean(BooleanUnion, &b, 1));
        benchmark::DoNotOptimize(u.get());
    }
}
BENCHMARK(BM_UnionOfTwoCylinders)->Unit(benchmark::kMillisecond);

// 10 x 10 unit boxes 0.8 apart: one body of volume 8.2^2 - (overlaps).
void BM_UnionTotalOfABoxGrid(benchmark::State& state) {
    constexpr int kSide = 10;
    constexpr double kStep = 0.8;
    const double width = kStep * (kSide - 1) + 1.0;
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
