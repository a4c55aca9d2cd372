// OpenCASCADE twins of the construction benchmarks: the faces of the same
// geodesic spheres and of the same vase (built once by the engine) sewn into
// a solid.  Compare with BM_GeodesicSphere and BM_RevolutionOfAVase for the
// ratio.  (Debian 12's OpenCASCADE lacks a header its revolution maker
// needs, so the solid is sewn from faces.)  Built only when OpenCASCADE's
// modelling libraries are installed.
#include <benchmark/benchmark.h>

#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include "bench/solid/occt_shapes.h"
#include "bench/solid/solid_construction_shapes.h"

namespace {

using Loops = std::vector<construction_shapes::FaceLoop>;

// The faces sewn into a solid; its volume (0 on failure).
double SewSolid(const Loops& loops) {
    const TopoDS_Shape solid = occt_shapes::SewnSolid(loops);
    if (solid.IsNull()) return 0.0;
    GProp_GProps props;
    BRepGProp::VolumeProperties(solid, props);
    return props.Mass();
}

void BM_OcctGeodesicSphere(benchmark::State& state) {
    const Loops loops = construction_shapes::Faces(*construction_shapes::GeodesicSphere(static_cast<int>(state.range(0))));
    double volume = 0.0;
    for (auto _ : state) volume = SewSolid(loops);
    if (!(volume > 0.0)) state.SkipWithError("sewing failed");
    state.counters["faces"] = static_cast<double>(loops.size());
    state.counters["volume"] = volume;
}
BENCHMARK(BM_OcctGeodesicSphere)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_OcctRevolutionOfAVase(benchmark::State& state) {
    const Loops loops = construction_shapes::Faces(*construction_shapes::Vase());
    double volume = 0.0;
    for (auto _ : state) volume = SewSolid(loops);
    if (!(volume > 0.0)) state.SkipWithError("sewing failed");
    state.counters["faces"] = static_cast<double>(loops.size());
    state.counters["volume"] = volume;
}
BENCHMARK(BM_OcctRevolutionOfAVase)->Unit(benchmark::kMillisecond);

}  // namespace
