// OpenCASCADE twins of the solid boolean benchmarks, on the same shapes:
// the union of two prisms over regular polygons of 16 to 4,096 sides (the
// "cylinders"), the union of the engine's two geodesic spheres of frequency
// 2 to 16 sewn from their faces, and of one such sphere of frequency 4 to 32
// with a post through its surface, and the fusion of the 10 x 10 grid of overlapping unit
// boxes.  Compare their times with BM_UnionOfTwoCylinders,
// BM_UnionOfTwoSpheres, BM_UnionOfSphereAndPost and BM_UnionTotalOfABoxGrid
// for the ratio.  Built
// only when OpenCASCADE's modelling libraries are installed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include "bench/bench_shapes.h"
#include "bench/solid/occt_shapes.h"
#include "bench/solid/solid_construction_shapes.h"

namespace {

double Volume(const TopoDS_Shape& s) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(s, props);
    return props.Mass();
}

void BM_OcctUnionOfTwoCylinders(benchmark::State& state) {
    const int sides = static_cast<int>(state.range(0));
    const TopoDS_Shape a = occt_shapes::Prism(bench_shapes::RegularPolygon(0, 0, 1, sides), 0, 2);
    const TopoDS_Shape b = occt_shapes::Prism(bench_shapes::RegularPolygon(1, 0, 1, sides), 0.5, 2.5);
    double volume = 0;
    for (auto _ : state) {
        BRepAlgoAPI_Fuse fuse(a, b);
        if (!fuse.IsDone()) state.SkipWithError("fuse failed");
        volume = Volume(fuse.Shape());
    }
    // V(A u B) + V(A n B) = V(A) + V(B) is checked on the engine's side; here
    // the volume is reported for comparison.
    state.counters["volume"] = volume;
}
BENCHMARK(BM_OcctUnionOfTwoCylinders)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_OcctUnionOfTwoSpheres(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TopoDS_Shape a = occt_shapes::SewnSolid(construction_shapes::Faces(*construction_shapes::GeodesicSphere(n)));
    const TopoDS_Shape b =
        occt_shapes::SewnSolid(construction_shapes::Faces(*construction_shapes::MovedGeodesicSphere(n, 9.0, 2.5, 1.5)));
    if (a.IsNull() || b.IsNull()) {
        state.SkipWithError("sewing failed");
        return;
    }
    double volume = 0;
    for (auto _ : state) {
        BRepAlgoAPI_Fuse fuse(a, b);
        if (!fuse.IsDone()) state.SkipWithError("fuse failed");
        volume = Volume(fuse.Shape());
    }
    state.counters["volume"] = volume;
}
BENCHMARK(BM_OcctUnionOfTwoSpheres)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_OcctUnionOfSphereAndPost(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TopoDS_Shape a = occt_shapes::SewnSolid(construction_shapes::Faces(*construction_shapes::GeodesicSphere(n)));
    const TopoDS_Shape b = occt_shapes::Prism(bench_shapes::RegularPolygon(0.3, 0.2, 1, 16), 8, 12);
    if (a.IsNull()) {
        state.SkipWithError("sewing failed");
        return;
    }
    double volume = 0;
    for (auto _ : state) {
        BRepAlgoAPI_Fuse fuse(a, b);
        if (!fuse.IsDone()) state.SkipWithError("fuse failed");
        volume = Volume(fuse.Shape());
    }
    state.counters["volume"] = volume;
}
BENCHMARK(BM_OcctUnionOfSphereAndPost)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_OcctUnionTotalOfABoxGrid(benchmark::State& state) {
    using namespace bench_shapes;
    TopTools_ListOfShape first, rest;
    for (int i = 0; i < kGridSide; ++i)
        for (int j = 0; j < kGridSide; ++j) {
            const double x = i * kGridStep, y = j * kGridStep;
            const TopoDS_Shape box = occt_shapes::Prism({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}, 0, 1);
            (first.IsEmpty() ? first : rest).Append(box);
        }
    double volume = 0;
    for (auto _ : state) {
        BRepAlgoAPI_Fuse fuse;
        fuse.SetArguments(first);
        fuse.SetTools(rest);
        fuse.Build();
        if (!fuse.IsDone()) state.SkipWithError("fuse failed");
        volume = Volume(fuse.Shape());
        if (std::fabs(volume - GridWidth() * GridWidth()) > 1e-6) state.SkipWithError("wrong volume");
    }
    state.counters["volume"] = volume;
}
BENCHMARK(BM_OcctUnionTotalOfABoxGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
