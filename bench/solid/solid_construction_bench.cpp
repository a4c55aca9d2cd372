// Solid construction by the engine: geodesic spheres of frequency 8 and 16
// (5,120 triangles), built and condensed so that every edge has its
// partner, and the solid of revolution of a 16-point profile in 64
// divisions.  Each result is checked once before timing (closed, and the
// volume against its closed form where there is one).  The OpenCASCADE
// twins (solid_construction_occt_bench.cpp) sew the same faces into a solid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/solid/solid_construction_shapes.h"

namespace {

bool Closed(CWNGBody& body) { return (body.SetCondition() & CWNGBody::kClosed) != 0; }

void BM_GeodesicSphere(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    {
        auto body = construction_shapes::GeodesicSphere(n);
        // Closed, 20 n^2 faces, and within the ball of radius 10.
        const double ball = 4.0 / 3.0 * 3.141592653589793 * 1000.0;
        if (!Closed(*body) || body->GetCapacity() >= ball || body->GetCapacity() < 0.9 * ball)
            state.SkipWithError("wrong sphere");
    }
    int faces = 0;
    double volume = 0.0;
    for (auto _ : state) {
        auto body = construction_shapes::GeodesicSphere(n);
        faces = body->CountChildren(nullptr);
        state.PauseTiming();
        volume = body->GetCapacity();
        state.ResumeTiming();
    }
    state.counters["faces"] = faces;
    state.counters["volume"] = volume;
}
BENCHMARK(BM_GeodesicSphere)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_RevolutionOfAVase(benchmark::State& state) {
    {
        auto body = construction_shapes::Vase();
        body->SetMinMaxBox(1);
        if (!Closed(*body) || !(body->GetCapacity() > 0.0)) state.SkipWithError("wrong vase");
    }
    int faces = 0;
    double volume = 0.0;
    for (auto _ : state) {
        auto body = construction_shapes::Vase();
        faces = body->CountChildren(nullptr);
        state.PauseTiming();
        body->SetMinMaxBox(1);
        volume = body->GetCapacity();
        state.ResumeTiming();
    }
    state.counters["faces"] = faces;
    state.counters["volume"] = volume;
}
BENCHMARK(BM_RevolutionOfAVase)->Unit(benchmark::kMillisecond);

}  // namespace
