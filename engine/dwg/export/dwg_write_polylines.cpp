// Polylines (chains of line and arc records) as lightweight polylines with
// bulges and their width, curve definitions as SPLINEs of their curve (R13
// on), as polylines of it (before) or, asked for, as spline-fit 2D
// polylines, 3D polylines, 3D faces and the outlines of extended polygons.
#include <cmath>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Turns polyline, curve and face records into database entities appended to the given owner. A
// record is a head cell followed by its members, and PrimCellCount counts the head too, so members
// start at cell 1. Chains become vertices with bulges. Curve definitions are either rebuilt as
// Bezier spans and written as one spline, or handed to the document's CurveToPolyline, whose
// result goes out through WritePolyline or as the curve vertices of a 2D polyline. A closed record
// holds its closing segment as a member, and the writers leave that segment to the entity's closed
// flag.
constexpr double kDwgPolyDeg = 3.14159265358979323846 / 180.0;
constexpr double kDwgPolyTwoPi = 2.0 * 3.14159265358979323846;

// An arc as its record stores it, with the angles in degrees. A reversed arc keeps start and end
// unswapped and is merely run through from end to start.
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
    // The comparison works as an exclusive or: the first point of a reversed arc lies at its end
    // angle, and its last point at its start angle.
    const double ang = (first != a.reversed ? a.start : a.end) * kDwgPolyDeg;
    *x = a.cx + a.r * std::cos(ang);
    *y = a.cy + a.r * std::sin(ang);
}

double dwgpoly_arc_bulge(const DwgPolyArc& a)
{
    return CDwgWrite::ArcBulge(a.start * kDwgPolyDeg, a.end * kDwgPolyDeg, a.reversed ? 1 : 0);
}

int dwgpoly_type(const Cgyz* poly, int i) { return CellU8(poly + i, kCellType); }

// The divisions of a span a curve's polyline takes at least, so that it
// looks like the curve.
constexpr int kDwgPolyCurveDivisions = 16;

struct DwgPolyPoint {
    double x, y;
};

// The point at t on the way from a to b: 0 gives a, 1 gives b.
DwgPolyPoint dwgpoly_mix(const DwgPolyPoint& a, const DwgPolyPoint& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The points of a curve definition: the start of each line member, then
// the end of the last.
std::vector<DwgPolyPoint> dwgpoly_definition_points(const Cgyz* def)
{
    // Three lines in a row give four points, and a definition without line members gives none. A
    // closed definition repeats its first point at the end, which the closed cases of the curves
    // rely on.
    std::vector<DwgPolyPoint> p;
    const Cgyz* last = nullptr;
    for (auto& m : WalkMembers(def).AtPastEnd(PastEnd::MeetLast)) {
        if (m.type() != kPrimLine) continue;
        p.push_back({CellF64(m.rec, line_record::kStartX), CellF64(m.rec, line_record::kStartY)});
        last = m.rec;
    }
    if (last) p.push_back({CellF64(last, line_record::kEndX), CellF64(last, line_record::kEndY)});
    return p;
}

// The curve a definition of kind 2, 3 or 4 draws, as the cubic Bezier spans
// of the engine's approximations (engine/document/curves/): 3k + 1 points;
// empty when it makes no curve.
std::vector<DwgPolyPoint> dwgpoly_curve_beziers(const Cgyz* def)
{
    // Neighbouring spans share their end point, so the first span adds four points and the later
    // ones three: two spans make seven. WriteSpline gets the number of spans back from this count.
    const int kind = CellU8(def, polyline_record::kKind);
    const bool closed = (CellU8(def, polyline_record::kFlags) & kPolyClosed) != 0;
    std::vector<DwgPolyPoint> out;
    if (kind == kPolyBezier) {
        // Pairs of lines: a span's start to its first control, its second
        // control to its end.
        std::vector<const Cgyz*> lines;
        for (auto& m : WalkMembers(def).AtPastEnd(PastEnd::MeetLast))
            if (m.type() == kPrimLine) lines.push_back(m.rec);
        // A line left over without a partner makes no span.
        for (size_t k = 0; k + 1 < lines.size(); k += 2) {
            const Cgyz* a = lines[k];
            const Cgyz* b = lines[k + 1];
            if (out.empty()) out.push_back({CellF64(a, line_record::kStartX), CellF64(a, line_record::kStartY)});
            out.push_back({CellF64(a, line_record::kEndX), CellF64(a, line_record::kEndY)});
            out.push_back({CellF64(b, line_record::kStartX), CellF64(b, line_record::kStartY)});
            out.push_back({CellF64(b, line_record::kEndX), CellF64(b, line_record::kEndY)});
        }
        return out;
    }
    const std::vector<DwgPolyPoint> p = dwgpoly_definition_points(def);
    const size_t n = p.size();
    if (kind == kPolyCubicSpline && n >= 3) {
        // The uniform cubic B-spline with a phantom point at each end.
        std::vector<DwgPolyPoint> q(n + 2);
        for (size_t k = 0; k < n; ++k) q[k + 1] = p[k];
        // For a closed curve p[0] and p[n - 1] are the same point, so the neighbours beyond the
        // ends are p[n - 2] and p[1]. For an open one the neighbour is reflected at the end: with
        // p[0] = 0 and p[1] = 6 the phantom is -6, and the start (-6 + 4 * 0 + 6) / 6 falls on
        // p[0].
        q[0] = closed ? p[n - 2] : DwgPolyPoint{2 * p[0].x - p[1].x, 2 * p[0].y - p[1].y};
        q[n + 1] = closed ? p[1] : DwgPolyPoint{2 * p[n - 1].x - p[n - 2].x, 2 * p[n - 1].y - p[n - 2].y};
        // n points make n - 1 spans; the highest index used, s + 3, is n + 1, the last phantom
        // point.
        for (size_t s = 0; s + 1 < n; ++s) {
            const DwgPolyPoint& a = q[s];
            const DwgPolyPoint& b = q[s + 1];
            const DwgPolyPoint& c = q[s + 2];
            const DwgPolyPoint& d = q[s + 3];
            if (out.empty()) out.push_back({(a.x + 4 * b.x + c.x) / 6, (a.y + 4 * b.y + c.y) / 6});
            // The inner controls of a B-spline span in Bezier form lie at one and two thirds
            // between its two middle points. The joints weigh three neighbouring points 1 : 4 : 1.
            out.push_back(dwgpoly_mix(b, c, 1.0 / 3));
            out.push_back(dwgpoly_mix(b, c, 2.0 / 3));
            out.push_back({(b.x + 4 * c.x + d.x) / 6, (b.y + 4 * c.y + d.y) / 6});
        }
        // An open curve starts and ends on its end points.
        if (!closed) {
            // The reflected phantoms already lead there apart from rounding; the assignment makes
            // the ends exact.
            out.front() = p.front();
            out.back() = p.back();
        }
        return out;
    }
    if (kind == kPolyQuadSpline && n >= 3) {
        // The uniform quadratic B-spline (the engine's controls: the ends
        // reflected, or the points again round a closed curve), each span
        // raised to degree 3.
        const size_t m = n - 1;
        // The closed case takes the m different points and then the first two again, m + 2
        // controls for m spans. The open case has m + 1 controls for m - 1 spans: five points give
        // m = 4, five controls and three spans.
        std::vector<DwgPolyPoint> q;
        if (closed) {
            for (size_t i = 0; i < m + 2; ++i) q.push_back(p[i % m]);
        } else {
            q.push_back({2 * p[0].x - p[1].x, 2 * p[0].y - p[1].y});
            for (size_t i = 1; i < m; ++i) q.push_back(p[i]);
            q.push_back({2 * p[m].x - p[m - 1].x, 2 * p[m].y - p[m - 1].y});
        }
        const size_t spans = closed ? m : m - 1;
        for (size_t s = 0; s < spans; ++s) {
            // A quadratic span runs between the midpoints of its control legs. With a reflected
            // end control the outer midpoint is the end point itself, since (2 * p[0] - p[1] +
            // p[1]) / 2 is p[0].
            const DwgPolyPoint start = dwgpoly_mix(q[s], q[s + 1], 0.5), end = dwgpoly_mix(q[s + 1], q[s + 2], 0.5);
            if (out.empty()) out.push_back(start);
            // Raising the degree keeps the shape: each cubic control lies two thirds of the way
            // from a span end to the quadratic control.
            out.push_back(dwgpoly_mix(start, q[s + 1], 2.0 / 3));
            out.push_back(dwgpoly_mix(end, q[s + 1], 2.0 / 3));
            out.push_back(end);
        }
        return out;
    }
    // Reached for another kind, or for a spline of fewer than three points.
    return out;
}

}  // namespace

double CDwgWrite::ArcBulge(double start, double end, int reversed)
{
    if (end < start) end += kDwgPolyTwoPi;
    const double b = std::tan((end - start) / 4.0);
    return reversed == 1 ? -b : b;
}

// Adds a vertex at the start of each segment, with the bulge of the arc that leaves it, and then
// one last vertex. For an open chain that is the end of the last segment; for a closed one it is
// the start of the closing segment, which the walk up to n leaves out.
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
    // Cell index of the last segment walked. It decides below where the closing segment begins,
    // and -1 means there was none.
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
            // A closing arc needs its own vertex here, because the bulge has to stand at the point
            // where the arc starts. A closing line needs none beyond the end of the segment before
            // it.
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
                // The last segment is an arc of two cells, so the closing arc begins two cells
                // further on.
                const DwgPolyArc a = dwgpoly_arc(poly + last + 2);
                double x, y;
                dwgpoly_arc_point(a, true, &x, &y);
                pl->addVertex(x, y, dwgpoly_arc_bulge(a));
            } else {
                const DwgPolyArc a = dwgpoly_arc(c);
                double x, y;
                // The end as the arc is run through, so a reversed arc ends at its start angle.
                dwgpoly_arc_point(a, false, &x, &y);
                pl->addVertex(x, y, 0);
            }
        }
    }
    return kitAppendEntity(owner, pl);
}

// Writes a 2D polyline that carries both the control points and the points of the drawn curve.
// Returns 0 with nothing written for kinds other than 2 and 3, or when the document gives no
// approximation.
int CDwgWrite::WriteSplinePolyline(const Cgyz* def, OdDbBlockTableRecord* owner)
{
    const int kind = CellU8(def, polyline_record::kKind);
    if (kind != 2 && kind != 3) return 0;
    // Taken from def as it stands, before the copy below has its points replaced by solved
    // controls.
    RecordArea approx = pDocument->CurveToPolyline(def);
    if (!approx) return 0;
    const int count = PrimCellCount(def);
    // The changes go into a copy, so the document's definition keeps its points.
    std::vector<Cgyz> work(def, def + count);
    Cgyz* rec = work.data();
    if (kind == 3 && (CellU8(rec, polyline_record::kFlags) & 0x10)) {
        std::vector<double> xs(static_cast<size_t>(count) + 10), ys(static_cast<size_t>(count) + 10);
        int n = 0;
        if (pDocument->SolveSplineControls(rec, &n, xs.data(), ys.data()) && n > 0) {
            // Line i runs from control i - 1 to control i, so neighbouring lines still meet after
            // the replacement. The loop ends at the smaller of the cell count and the number of
            // controls.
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
    // Runs the line type pattern on across the vertices; started afresh on the many short segments
    // of a curve, dashes would hardly show.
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
    // The walk gave the starts of the segments, so the end of the last one is still to be added.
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
    // Divided finely enough to look like the curve.
    std::vector<Cgyz> fine(def, def + PrimCellCount(def));
    // A definition that asks for more divisions keeps its number; only smaller ones are raised.
    // The copy keeps this out of the document.
    if (CellU8(fine.data(), polyline_record::kDivisions) < kDwgPolyCurveDivisions)
        SetCellU8(fine.data(), polyline_record::kDivisions, kDwgPolyCurveDivisions);
    RecordArea approx = pDocument->CurveToPolyline(fine.data());
    if (!approx) return 0;
    // WritePolyline takes attributes, width and elevation from the approximation's own head cell,
    // not from def.
    return WritePolyline(approx.data(), owner).isNull() ? 0 : 1;
}

// Writes one spline in one of two ways: through fit points, or from the Bezier spans of the curve.
// The entity is created only after the points have been checked, so a result of 0 leaves nothing
// behind in the database.
int CDwgWrite::WriteSpline(const Cgyz* def, OdDbBlockTableRecord* owner)
{
    const int kind = CellU8(def, polyline_record::kKind);
    const uint8_t flags = CellU8(def, polyline_record::kFlags);
    const double z = CellF64(def, polyline_record::kZ);
    const bool closed = (flags & kPolyClosed) != 0;
    std::vector<OdGePoint3d> points;
    if (kind == kPolyCubicSpline && (flags & 0x10)) {
        // Through its points: a spline of fit points (a closed one without
        // the repeated first point).
        for (const DwgPolyPoint& p : dwgpoly_definition_points(def)) points.push_back({p.x, p.y, z});
        // The coordinates are compared exactly, so a last point that is merely near the first one
        // stays a fit point of its own.
        if (closed && points.size() > 2 && points.front().x == points.back().x && points.front().y == points.back().y)
            points.pop_back();
        if (points.size() < 2) return 0;
        auto* s = kitCreate<OdDbSpline>(Db());
        SetEntityAttributes(def, s);
        s->setFitData(3, closed, points);
        kitAppendEntity(owner, s);
        return 1;
    }
    const std::vector<DwgPolyPoint> beziers = dwgpoly_curve_beziers(def);
    // One cubic span needs four points; the empty result for a definition without a curve ends
    // here too.
    if (beziers.size() < 4) return 0;
    // The spans as a clamped cubic spline: each inner knot three times.
    const size_t spans = (beziers.size() - 1) / 3;
    // The ends have four equal knots so that the curve starts and ends on its outer points. Two
    // spans have 7 points and the knots 0 0 0 0 1 1 1 2 2 2 2, eleven in number: points plus
    // degree plus one, which a cubic spline requires.
    std::vector<double> knots = {0, 0, 0, 0};
    for (size_t k = 1; k < spans; ++k) knots.insert(knots.end(), 3, static_cast<double>(k));
    knots.insert(knots.end(), 4, static_cast<double>(spans));
    for (const DwgPolyPoint& p : beziers) points.push_back({p.x, p.y, z});
    auto* s = kitCreate<OdDbSpline>(Db());
    SetEntityAttributes(def, s);
    s->setNurbsData(3, knots, points);
    kitAppendEntity(owner, s);
    return 1;
}

// Each member is one cell with a 3D line. The vertices are the starts of the lines and the end of
// the last one counted.
int CDwgWrite::Write3dPolyline(const Cgyz* poly, OdDbBlockTableRecord* owner)
{
    const int count = PrimCellCount(poly);
    const bool closed = (CellU8(poly, polyline3d_record::kClosed) & 1) != 0;
    // For a closed polyline the last line is the closing one and is left to the closed flag: four
    // lines give count 5, m = 4 and four vertices, not five.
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

// The corners are the starts of the member lines, and the record must have at least three of them.
// The face always has four corners, so a triangle gives its third one twice.
int CDwgWrite::Write3dFace(const Cgyz* poly, OdDbBlockTableRecord* owner)
{
    const int count = PrimCellCount(poly);
    auto* f = kitCreate<OdDbFace>(Db());
    SetEntityAttributes(poly, f);
    int invisible = 0;
    for (int i = 0; i < 4; ++i) {
        // With count 4, a triangle, the corners come from members 1, 2, 3 and 3; with count 5 they
        // come from 1 to 4.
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

// Writes each polyline among the members as an entity of its own and passes over members of other
// types. It returns 1 even if there was no outline.
int CDwgWrite::WritePolygonOutlines(const Cgyz* poly, OdDbBlockTableRecord* owner)
{
    // This is a field of the converter and is not put back here, so it stays 0 for whatever is
    // written next until other code sets it.
    bHatchAssociative = 0;
    const int count = PrimCellCount(poly);
    for (auto& m : WalkMembers(poly, count))
        if (m.type() == kPrimPolyline) WritePolyline(m.rec, owner);
    return 1;
}
