// Polylines (chains of line and arc records) as lightweight polylines with
// bulges, curve definitions as spline-fit 2D polylines or their
// approximation, 3D polylines, 3D faces and the outlines of extended
// polygons.
#include <cmath>

#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kDwgPolyDeg = 3.14159265358979323846 / 180.0;
constexpr double kDwgPolyTwoPi = 2.0 * 3.14159265358979323846;

struct DwgPolyArc {
    double cx, cy, r, start, end;
    bool reversed;
};

DwgPolyArc dwgpoly_arc(const Cgyz* a)
{
    return {CellF64(a, arc_record::kCenterX),  CellF64(a, arc_record::kCenterY),
            CellF64(a, arc_record::kRadius),   CellF64(a, arc_record::kStartAngle),
            CellF64(a, arc_record::kEndAngle), (CellU8(a, kCellFlag) & kFlagReversed) != 0};
}

void dwgpoly_arc_point(const DwgPolyArc& a, bool first, double* x, double* y)
{
    const double ang = (first != a.reversed ? a.start : a.end) * kDwgPolyDeg;
    *x = a.cx + a.r * std::cos(ang);
    *y = a.cy + a.r * std::sin(ang);
}

double dwgpoly_arc_bulge(const DwgPolyArc& a)
{
    return CDwgWrite::ArcBulge(a.start * kDwgPolyDeg, a.end * kDwgPolyDeg, a.reversed ? 1 : 0);
}

int dwgpoly_type(const Cgyz* poly, int i) { return CellU8(poly + i, kCellType); }

}  // namespace

double CDwgWrite::ArcBulge(double start, double end, int reversed)
{
    if (end < start) end += kDwgPolyTwoPi;
    const double b = std::tan((end - start) / 4.0);
    return reversed == 1 ? -b : b;
}

OdDbObjectId CDwgWrite::WritePolyline(const Cgyz* poly, OdDbBlockTableRecord* owner)
{
    const int count = PrimCellCount(poly);
    const bool closed = (CellU8(poly, polyline_record::kFlags) & 1) != 0;
    int n = count;
    if (closed && count >= 2 && dwgpoly_type(poly, count - 1) == kPrimLine) n = count - 1;
    else if (closed && count >= 3 && dwgpoly_type(poly, count - 2) == kPrimArc) n = count - 2;
    auto* pl = kitCreate<OdDbPolyline>(Db());
    SetEntityAttributes(poly, pl);
    pl->setElevation(CellF64(poly, polyline_record::kZ));
    pl->setConstantWidth(CellF64(poly, polyline_record::kConstantWidth));
    pl->setClosed(closed);
    int last = -1;
    for (auto& m : WalkMembers(poly, n).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* c = m.rec;
        const int i = m.at;
        const int t = m.type();
        if (t == kPrimLine) {
            pl->addVertex(CellF64(c, line_record::kStartX), CellF64(c, line_record::kStartY), 0);
            last = i;
        } else if (t == kPrimArc && i + 1 < count) {
            const DwgPolyArc a = dwgpoly_arc(c);
            double x, y;
            dwgpoly_arc_point(a, true, &x, &y);
            pl->addVertex(x, y, dwgpoly_arc_bulge(a));
            last = i;
        }
    }
    if (last >= 0) {
        const Cgyz* c = poly + last;
        if (CellU8(c, kCellType) == kPrimLine) {
            if (closed && last + 1 < count && dwgpoly_type(poly, last + 1) == kPrimArc && last + 2 < count) {
                const DwgPolyArc a = dwgpoly_arc(poly + last + 1);
                double x, y;
                dwgpoly_arc_point(a, true, &x, &y);
                pl->addVertex(x, y, dwgpoly_arc_bulge(a));
            } else {
                pl->addVertex(CellF64(c, line_record::kEndX), CellF64(c, line_record::kEndY), 0);
            }
        } else {
            if (closed && last + 2 < count && dwgpoly_type(poly, last + 2) == kPrimArc && last + 3 < count) {
                const DwgPolyArc a = dwgpoly_arc(poly + last + 2);
                double x, y;
                dwgpoly_arc_point(a, true, &x, &y);
                pl->addVertex(x, y, dwgpoly_arc_bulge(a));
            } else {
                const DwgPolyArc a = dwgpoly_arc(c);
                double x, y;
                dwgpoly_arc_point(a, false, &x, &y);
                pl->addVertex(x, y, 0);
            }
        }
    }
    return kitAppendEntity(owner, pl);
}

int CDwgWrite::WriteSplinePolyline(const Cgyz* def, OdDbBlockTableRecord* owner)
{
    const int kind = CellU8(def, polyline_record::kKind);
    if (kind != 2 && kind != 3) return 0;
    RecordArea approx = pDocument->CurveToPolyline(def);
    if (!approx) return 0;
    const int count = PrimCellCount(def);
    std::vector<Cgyz> work(def, def + count);
    Cgyz* rec = work.data();
    if (kind == 3 && (CellU8(rec, polyline_record::kFlags) & 0x10)) {
        std::vector<double> xs(static_cast<size_t>(count) + 10), ys(static_cast<size_t>(count) + 10);
        int n = 0;
        if (pDocument->SolveSplineControls(rec, &n, xs.data(), ys.data()) && n > 0) {
            for (int i = 1; i < count && i < n; ++i) {
                if (CellU8(rec + i, kCellType) != kPrimLine) continue;
                SetCellF64(rec + i, line_record::kStartX, xs[static_cast<size_t>(i - 1)]);
                SetCellF64(rec + i, line_record::kStartY, ys[static_cast<size_t>(i - 1)]);
                SetCellF64(rec + i, line_record::kEndX, xs[static_cast<size_t>(i)]);
                SetCellF64(rec + i, line_record::kEndY, ys[static_cast<size_t>(i)]);
            }
        }
        SetCellU8(rec, polyline_record::kFlags, static_cast<uint8_t>(CellU8(rec, polyline_record::kFlags) & ~0x10));
    }
    const double z = CellF64(rec, polyline_record::kZ);
    auto* pl = kitCreate<OdDb2dPolyline>(Db());
    SetEntityAttributes(rec, pl);
    pl->setElevation(z);
    const double width = CellF64(rec, polyline_record::kConstantWidth);
    pl->setDefaultWidths(width, width);
    pl->setClosed((CellU8(rec, polyline_record::kFlags) & 1) != 0);
    pl->setSplineType(kind == 3 ? 3 : 2);
    pl->setLinetypeGeneration(true);
    kitAppendEntity(owner, pl);
    const int m = (CellU8(rec, polyline_record::kFlags) & 1) ? count - 1 : count;
    if (m >= 2)
        kitAppendVertex(pl, {CellF64(rec + 1, line_record::kStartX), CellF64(rec + 1, line_record::kStartY), z}, 0, 16);
    const Cgyz* a = approx.data();
    const int acount = PrimCellCount(a);
    int lastSeg = -1;
    for (auto& s : WalkMembers(a, acount).AtPastEnd(PastEnd::MeetLast)) {
        if (s.type() != kPrimLine) continue;
        kitAppendVertex(pl, {CellF64(s.rec, line_record::kStartX), CellF64(s.rec, line_record::kStartY), z}, 0, 8);
        lastSeg = s.at;
    }
    if (lastSeg > 0)
        kitAppendVertex(pl, {CellF64(a + lastSeg, line_record::kEndX), CellF64(a + lastSeg, line_record::kEndY), z}, 0,
                        8);
    for (int i = 2; i < m; ++i)
        kitAppendVertex(pl, {CellF64(rec + i, line_record::kStartX), CellF64(rec + i, line_record::kStartY), z}, 0, 16);
    if (m >= 2)
        kitAppendVertex(pl, {CellF64(rec + m - 1, line_record::kEndX), CellF64(rec + m - 1, line_record::kEndY), z}, 0,
                        16);
    return 1;
}

int CDwgWrite::WriteCurveApproximation(const Cgyz* def, OdDbBlockTableRecord* owner)
{
    RecordArea approx = pDocument->CurveToPolyline(def);
    if (!approx) return 0;
    return WritePolyline(approx.data(), owner).isNull() ? 0 : 1;
}

int CDwgWrite::Write3dPolyline(const Cgyz* poly, OdDbBlockTableRecord* owner)
{
    const int count = PrimCellCount(poly);
    const bool closed = (CellU8(poly, polyline3d_record::kClosed) & 1) != 0;
    const int m = closed ? count - 1 : count;
    auto* pl = kitCreate<OdDb3dPolyline>(Db());
    SetEntityAttributes(poly, pl);
    pl->setClosed(closed);
    kitAppendEntity(owner, pl);
    for (int i = 1; i < m; ++i)
        kitAppendVertex(pl,
                        {CellF64(poly + i, line3d_record::kStartX), CellF64(poly + i, line3d_record::kStartY),
                         CellF64(poly + i, line3d_record::kStartZ)},
                        0, 32);
    if (m >= 2)
        kitAppendVertex(pl,
                        {CellF64(poly + m - 1, line3d_record::kEndX), CellF64(poly + m - 1, line3d_record::kEndY),
                         CellF64(poly + m - 1, line3d_record::kEndZ)},
                        0, 32);
    return 1;
}

int CDwgWrite::Write3dFace(const Cgyz* poly, OdDbBlockTableRecord* owner)
{
    const int count = PrimCellCount(poly);
    auto* f = kitCreate<OdDbFace>(Db());
    SetEntityAttributes(poly, f);
    int invisible = 0;
    for (int i = 0; i < 4; ++i) {
        const int member = i < 3 ? i + 1 : (count > 4 ? 4 : 3);
        const Cgyz* c = poly + member;
        f->setVertexAt(i, {CellF64(c, line3d_record::kStartX), CellF64(c, line3d_record::kStartY),
                           CellF64(c, line3d_record::kStartZ)});
        if (CellU8(c, kCellFlag) & line3d_record::kInvisibleEdge) invisible |= 1 << i;
    }
    f->setEdgeInvisibility(invisible);
    kitAppendEntity(owner, f);
    return 1;
}

int CDwgWrite::WritePolygonOutlines(const Cgyz* poly, OdDbBlockTableRecord* owner)
{
    bHatchAssociative = 0;
    const int count = PrimCellCount(poly);
    for (auto& m : WalkMembers(poly, count))
        if (m.type() == kPrimPolyline) WritePolyline(m.rec, owner);
    return 1;
}
