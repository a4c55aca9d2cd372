// OpenCASCADE twins of the solid boolean benchmarks, on the same shapes:
// the union of two 64-sided prisms (the "cylinders") and the fusion of the
// 10 x 10 grid of overlapping unit boxes.  Compare their times with
// BM_UnionOfTwoCylinders and BM_UnionTotalOfABoxGrid for the ratio.  Built
// only when OpenCASCADE's modelling libraries are installed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <GProp_GProps.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pnt.hxx>

#include "bench/bench_shapes.h"

namespace {

// A planar face through the points.
TopoDS_Face Face(const std::vector<gp_Pnt>& points) {
    BRepBuilderAPI_MakePolygon polygon;
    for (const gp_Pnt& p : points) polygon.Add(p);
    polygon.Close();
    return BRepBuilderAPI_MakeFace(polygon.Wire(), Standard_True);
}

// A prism over the polygon from z0 to z1, sewn from its faces.  (Debian's
// OpenCASCADE 7.6 lacks a header that the primitive makers need, so the
// solid is built face by face.)
TopoDS_Shape Prism(const std::vector<bench_shapes::Point2>& rim, double z0, double z1) {
    BRepBuilderAPI_Sewing sewing;
    std::vector<gp_Pnt> bottom, top;
    const std::size_t n = rim.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& p = rim[i];
        const auto& q = rim[(i + 1) % n];
        sewing.Add(Face({gp_Pnt(p.x, p.y, z0), gp_Pnt(q.x, q.y, z0), gp_Pnt(q.x, q.y, z1), gp_Pnt(p.x, p.y, z1)}));
        bottom.push_back(gp_Pnt(rim[n - 1 - i].x, rim[n - 1 - i].y, z0));
        top.push_back(gp_Pnt(p.x, p.y, z1));
    }
    sewing.Add(Face(bottom));
    sewing.Add(Face(top));
    sewing.Perform();
    TopoDS_Solid solid = BRepBuilderAPI_MakeSolid(TopoDS::Shell(sewing.SewedShape()));
    BRepLib::OrientClosedSolid(solid);
    return solid;
}

double Volume(const TopoDS_Shape& s) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(s, props);
    return props.Mass();
}

void BM_OcctUnionOfTwoCylinders(benchmark::State& state) {
    const TopoDS_Shape a = Prism(bench_shapes::RegularPolygon(0, 0, 1, 64), 0, 2);
    const TopoDS_Shape b = Prism(bench_shapes::RegularPolygon(1, 0, 1, 64), 0.5, 2.5);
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
BENCHMARK(BM_OcctUnionOfTwoCylinders)->Unit(benchmark::kMillisecond);

void BM_OcctUnionTotalOfABoxGrid(benchmark::State& state) {
    using namespace bench_shapes;
    TopTools_ListOfShape first, rest;
    for (int i = 0; i < kGridSide; ++i)
        for (int j = 0; j < kGridSide; ++j) {
            const double x = i * kGridStep, y = j * kGridStep;
            const TopoDS_Shape box = Prism({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}, 0, 1);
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
