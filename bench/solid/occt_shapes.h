// OpenCASCADE shapes of the benchmark twins, built from the shapes of
// bench_shapes.h.  (Debian's OpenCASCADE 7.6 lacks NCollection_AliasedArray.hxx,
// which BRep_Builder.hxx, Poly_Triangulation.hxx and the primitive makers
// need, so solids are sewn face by face and nothing here includes those.)
#pragma once

#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>

#include "bench/bench_shapes.h"
#include "bench/solid/solid_construction_shapes.h"

namespace occt_shapes {

// A planar face through the points.
inline TopoDS_Face Face(const std::vector<gp_Pnt>& points) {
    BRepBuilderAPI_MakePolygon polygon;
    for (const gp_Pnt& p : points) polygon.Add(p);
    polygon.Close();
    return BRepBuilderAPI_MakeFace(polygon.Wire(), Standard_True);
}

// A prism over the polygon (counter-clockwise) from z0 to z1, sewn from its
// faces.
inline TopoDS_Shape Prism(const std::vector<bench_shapes::Point2>& rim, double z0, double z1) {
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

inline TopoDS_Shape Prism(const bench_shapes::PrismShape& s) { return Prism(s.rim, s.z0, s.z1); }

// A face of a body built by the engine, on the engine's plane of the face
// (its vertices are rounded to the engine's unit, so a quadrilateral is
// planar only to that unit).
inline TopoDS_Face Face(const construction_shapes::FaceLoop& face) {
    BRepBuilderAPI_MakePolygon polygon;
    for (const CVector& p : face.points) polygon.Add(gp_Pnt(p.x, p.y, p.z));
    polygon.Close();
    const gp_Pln plane(gp_Pnt(face.origin.x, face.origin.y, face.origin.z), gp_Dir(face.normal.x, face.normal.y, face.normal.z));
    return BRepBuilderAPI_MakeFace(plane, polygon.Wire(), Standard_True);
}

// The faces sewn into a shell and made a solid; a null shape when they do
// not sew into one shell.
inline TopoDS_Shape SewnSolid(const std::vector<construction_shapes::FaceLoop>& loops) {
    BRepBuilderAPI_Sewing sewing(1e-3);
    for (const auto& loop : loops) sewing.Add(Face(loop));
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (sewn.ShapeType() != TopAbs_SHELL) return TopoDS_Shape();
    TopoDS_Solid solid = BRepBuilderAPI_MakeSolid(TopoDS::Shell(sewn));
    BRepLib::OrientClosedSolid(solid);
    return solid;
}

}  // namespace occt_shapes
