// OpenCASCADE twins of the construction benchmarks: the faces of the same
// geodesic spheres and of the same vase (built once by the engine) sewn into
// a solid.  Compare with BM_GeodesicSphere and BM_RevolutionOfAVase for the
// ratio.  (Debian 12's OpenCASCADE lacks a header its revolution maker
// needs, so the solid is sewn from faces.)  Built only when OpenCASCADE's
// modelling libraries are installed.
#include <benchmark/benchmark.h>

#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>

#include "bench/solid/solid_construction_shapes.h"

namespace {

using Loops = std::vector<construction_shapes::FaceLoop>;

// A face on the engine's plane of the face (its vertices are rounded to the
// engine's unit, so a quadrilateral is planar only to that unit).
TopoDS_Face Face(const construction_shapes::FaceLoop& face) {
    BRepBuilderAPI_MakePolygon polygon;
    for (const CVector& p : face.points) polygon.Add(gp_Pnt(p.x, p.y, p.z));
    polygon.Close();
    const gp_Pln plane(gp_Pnt(face.origin.x, face.origin.y, face.origin.z), gp_Dir(face.normal.x, face.normal.y, face.normal.z));
    return BRepBuilderAPI_MakeFace(plane, polygon.Wire(), Standard_True);
}

// The faces sewn into a shell and made a solid; its volume (0 on failure).
double SewSolid(const Loops& loops) {
    BRepBuilderAPI_Sewing sewing(1e-3);
    for (const auto& loop : loops) sewing.Add(Face(loop));
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (sewn.ShapeType() != TopAbs_SHELL) return 0.0;
    TopoDS_Solid solid = BRepBuilderAPI_MakeSolid(TopoDS::Shell(sewn));
    BRepLib::OrientClosedSolid(solid);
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
