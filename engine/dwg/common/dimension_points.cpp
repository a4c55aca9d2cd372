/*
 * Measures a dimension's definition points against its finished record, keeps them there as
 * ratios, and later turns the ratios back into points. DwgKeepDimensionPoints reads the record's
 * line, arc and extension cells, so these must hold their coordinates before it runs.
 * DwgKeptDimensionPoints reverses the measuring; for an angle it also rebuilds the shape through
 * DwgTwoLineAngle or DwgThreePointAngle and compares it with the record. The two directions share
 * the cell scan, the kept bits and the choice of arms, so a change to one needs the matching
 * change in the other.
 */
#include "engine/dwg/common/dimension_points.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/document/dimensions/dimension_builder.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/distances.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

constexpr double kDimPointsPi = 3.14159265358979323846;

// Bits of the arrow cell's kExchangeKept.
constexpr uint8_t kKeptLinePoint = 0x01;   // A: 10 as a fraction of the dimension line A-B
constexpr uint8_t kKeptArcPoint = 0x02;    // A: the arc point as a fraction of the sweep A-B
constexpr uint8_t kKeptLineEnds = 0x04;    // the extension cells: a two-line angle's line ends on the arms
constexpr uint8_t kKeptFirstOnB = 0x08;    // the line 13-14 lies on the arm E-B (15-10 on E-A)
constexpr uint8_t kKeptExchanged = 0x10;   // a three-point angle's 13 and 14 became D and C

// Directions as the rays are ordered: an axis exactly, else the vector's.
double dimpoints_direction(double dx, double dy)
{
    // A zero vector ends here too and counts as 90.
    if (dx == 0) return dy >= 0 ? 90.0 : -90.0;
    if (dy == 0) return dx > 0 ? 0.0 : 180.0;
    return VectorAngleDeg(dx, dy);
}

// The cells of a dimension record the kept points ride in.
template <class CellPtr>
void dimpoints_scan(CellPtr dim, CellPtr* line, CellPtr* arc, CellPtr ext[2], CellPtr* arrows)
{
    // The first cell of each type wins and a third extension cell is ignored. The callers must
    // pass null pointers, since a pointer already set is taken as found. The order of ext[0] and
    // ext[1] matters: the first holds the ratios of 13 and 14, the second those of 15 and 10.
    for (auto& m : WalkMembers(dim, PrimCellCount(dim)).ToMarker().AtPastEnd(PastEnd::MeetLast)) {
        CellPtr c = dim + m.at;
        const int t = m.type();
        if (t == kKindDimLine && !*line) *line = c;
        else if (t == kKindDimArc && !*arc) *arc = c;
        else if (t == kKindDimExt && !ext[0]) ext[0] = c;
        else if (t == kKindDimExt && !ext[1]) ext[1] = c;
        else if (t == kKindDimArrow && !*arrows) *arrows = c;
    }
}

DwgDimPoint dimpoints_line_start(const Cgyz* line)
{
    return {CellF64(line, dimension_line_cell::kX1), CellF64(line, dimension_line_cell::kY1)};
}
DwgDimPoint dimpoints_line_end(const Cgyz* line)
{
    return {CellF64(line, dimension_line_cell::kX2), CellF64(line, dimension_line_cell::kY2)};
}
DwgDimPoint dimpoints_origin(const Cgyz* ext)
{
    return {CellF64(ext, dimension_ext_cell::kX), CellF64(ext, dimension_ext_cell::kY)};
}

// The parameter of P along the arm from E through R (P = E + t (R - E)).
double dimpoints_along(DwgDimPoint E, DwgDimPoint R, DwgDimPoint P)
{
    // This is a projection, so a point beside the arm loses its sideways distance. The result is
    // not clamped: with E (0, 0) and R (40, 0), the point (10, 0) gives 0.25, (50, 0) gives 1.25
    // and (-10, 0) gives -0.25. An arm of no length gives 0.
    const double ux = R.x - E.x, uy = R.y - E.y, uu = ux * ux + uy * uy;
    return uu > 0 ? ((P.x - E.x) * ux + (P.y - E.y) * uy) / uu : 0.0;
}

DwgDimPoint dimpoints_at(DwgDimPoint E, DwgDimPoint R, double t) { return {E.x + t * (R.x - E.x), E.y + t * (R.y - E.y)}; }

// The counter-clockwise sweep of the arc from A to B about E (degrees,
// above 0 and up to 360).
double dimpoints_sweep(DwgDimPoint E, DwgDimPoint A, DwgDimPoint B)
{
    double sweep = VectorAngleDeg(B.x - E.x, B.y - E.y) - VectorAngleDeg(A.x - E.x, A.y - E.y);
    // A at 90 and B at 0 give -90, which becomes 270. Equal directions become a full 360, so
    // dimpoints_fraction never divides by zero here.
    if (sweep <= 0) sweep += 360;
    return sweep;
}

// The fraction of the sweep from A at which P lies, and the point at a
// fraction.
double dimpoints_fraction(DwgDimPoint E, DwgDimPoint A, DwgDimPoint B, DwgDimPoint P)
{
    // With A at 0 and B at 90, a point at 45 gives 0.5. A point at 180 is outside the arc and
    // gives 2, which the reading side refuses.
    double a = VectorAngleDeg(P.x - E.x, P.y - E.y) - VectorAngleDeg(A.x - E.x, A.y - E.y);
    if (a < 0) a += 360;
    return a / dimpoints_sweep(E, A, B);
}

DwgDimPoint dimpoints_on_arc(DwgDimPoint E, DwgDimPoint A, DwgDimPoint B, double f)
{
    // The radius comes from A alone; B adds just its direction.
    const double r = std::hypot(A.x - E.x, A.y - E.y);
    const double a = (VectorAngleDeg(A.x - E.x, A.y - E.y) + f * dimpoints_sweep(E, A, B)) * kDimPointsPi / 180;
    return {E.x + r * std::cos(a), E.y + r * std::sin(a)};
}

// Two points alike within the tolerance of the drawing's size.
bool dimpoints_same(DwgDimPoint a, DwgDimPoint b, double tol) { return std::hypot(a.x - b.x, a.y - b.y) <= tol; }

double dimpoints_tolerance(std::initializer_list<DwgDimPoint> points)
{
    // Starting at 1 keeps the tolerance from shrinking to nothing near the origin. A largest
    // coordinate of 5000 gives 5e-6.
    double size = 1;
    for (const DwgDimPoint& p : points) size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
    return 1e-9 * size;
}

bool dimpoints_finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

int DwgOrderAngularRays(double cx, double cy, double ax, double ay, double line1[4], double line2[4], double* sx,
                        double* sy, double* ex, double* ey)
{
    const double r = std::hypot(ax - cx, ay - cy);
    const double alpha = dimpoints_direction(ax - cx, ay - cy);
    struct Ray {
        double bx, by, tx, ty, angle;
    };
    // Each line is entered as two opposite rays, base first and tip second, so that the arc may
    // lie in any of the four openings between the lines.
    Ray rays[5] = {
        {line1[2], line1[3], line1[0], line1[1], 0}, {line1[0], line1[1], line1[2], line1[3], 0},
        {line2[2], line2[3], line2[0], line2[1], 0}, {line2[0], line2[1], line2[2], line2[3], 0}, {}};
    for (int i = 0; i < 4; ++i) rays[i].angle = dimpoints_direction(rays[i].tx - rays[i].bx, rays[i].ty - rays[i].by);
    std::sort(rays, rays + 4, [](const Ray& a, const Ray& b) { return a.angle < b.angle; });
    // The copy closes the circle: the fourth pair runs from the largest angle round to the
    // smallest.
    rays[4] = rays[0];
    for (int i = 0; i < 4; ++i) {
        if (!AngleInArc(rays[i].angle, rays[i + 1].angle, alpha, 0, 0)) continue;
        const double a0 = rays[i].angle * kDimPointsPi / 180, a1 = rays[i + 1].angle * kDimPointsPi / 180;
        *sx = cx + r * std::cos(a0);
        *sy = cy + r * std::sin(a0);
        *ex = cx + r * std::cos(a1);
        *ey = cy + r * std::sin(a1);
        // The ray at the arc's start becomes line1, whichever input line it came from and possibly
        // reversed. Callers must therefore read both lines afresh after a return of 1; on 0 they
        // are unchanged.
        line1[0] = rays[i].bx;
        line1[1] = rays[i].by;
        line1[2] = rays[i].tx;
        line1[3] = rays[i].ty;
        line2[0] = rays[i + 1].bx;
        line2[1] = rays[i + 1].by;
        line2[2] = rays[i + 1].tx;
        line2[3] = rays[i + 1].ty;
        return 1;
    }
    return 0;
}

int DwgOrderArcPoints(double cx, double cy, double ax, double ay, double* p1x, double* p1y, double* p2x, double* p2y,
                      double* q1x, double* q1y, double* q2x, double* q2y)
{
    const double r = std::hypot(ax - cx, ay - cy);
    const double alpha = dimpoints_direction(ax - cx, ay - cy);
    const double d1 = std::hypot(*p1x - cx, *p1y - cy), d2 = std::hypot(*p2x - cx, *p2y - cy);
    // Guards the divisions below; nothing has been written yet at this point.
    if (d1 == 0 || d2 == 0) return 0;
    *q1x = cx + (*p1x - cx) * r / d1;
    *q1y = cy + (*p1y - cy) * r / d1;
    *q2x = cx + (*p2x - cx) * r / d2;
    *q2y = cy + (*p2y - cy) * r / d2;
    const double a1 = dimpoints_direction(*p1x - cx, *p1y - cy), a2 = dimpoints_direction(*p2x - cx, *p2y - cy);
    // Seen from (5, 5), p1 (5, 45) is at 90 and p2 (45, 5) at 0. An arc point (25, 15) is at about
    // 26.6, which is not on the way from 90 up round to 0, so the points change places and the arc
    // runs from 0 to 90.
    if (!AngleInArc(a1, a2, alpha, 0, 0)) {
        std::swap(*p1x, *p2x);
        std::swap(*p1y, *p2y);
        std::swap(*q1x, *q2x);
        std::swap(*q1y, *q2y);
    }
    return 1;
}

bool DwgTwoLineAngle(DwgDimPoint p13, DwgDimPoint p14, DwgDimPoint p15, DwgDimPoint p10, DwgDimPoint p16,
                     DwgAngleShape* s)
{
    double line1[4] = {p13.x, p13.y, p14.x, p14.y};
    double line2[4] = {p15.x, p15.y, p10.x, p10.y};
    double x, y;
    if (!IntersectLines2D(line1[0], line1[1], line1[2], line1[3], line2[0], line2[1], line2[2], line2[3], &x, &y, 0, 0))
        return false;
    const DwgDimPoint E = {x, y};
    // Written before the rays are ordered, so after a return of false the shape may be half filled
    // and must not be used.
    s->E = E;
    s->extFlags = 0;
    double sx, sy, ex, ey;
    if (!DwgOrderAngularRays(E.x, E.y, p16.x, p16.y, line1, line2, &sx, &sy, &ex, &ey)) return false;
    s->A = {sx, sy}, s->B = {ex, ey};
    s->C = {line1[0], line1[1]}, s->D = {line2[0], line2[1]};
    // An extension line the arc's end lies on needs none drawn.
    auto rule = [&](const double* ln, const DwgDimPoint& P, DwgDimPoint& X, int flag) {
        // Lines (10, 0)-(50, 0) and (0, 0)-(20, 20) with the arc through (40, 20) have a radius of
        // about 44.7. The first arc end falls at 0.87 of its line, so its extension line is
        // flagged off and C stays at the base (10, 0). The second falls at 1.58, past the tip, so
        // D becomes (20, 20).
        const double tp = ProjectParamOnLine2D(P.x, P.y, ln[0], ln[1], ln[2], ln[3]);
        const double te = ProjectParamOnLine2D(E.x, E.y, ln[0], ln[1], ln[2], ln[3]);
        if (tp < 0) {
            if (te < 0) X = E;
        } else if (tp > 1) {
            // When the vertex lies beyond the same end of the line as the arc's end, the extension
            // line starts at the vertex instead.
            X = te > 1 ? E : DwgDimPoint{ln[2], ln[3]};
        } else {
            s->extFlags |= flag;
        }
    };
    rule(line1, s->A, s->C, dimension_flags::kNoExt1);
    rule(line2, s->B, s->D, dimension_flags::kNoExt2);
    return true;
}

bool DwgThreePointAngle(DwgDimPoint p13, DwgDimPoint p14, DwgDimPoint p15, DwgDimPoint p10, DwgAngleShape* s,
                        bool* exchanged)
{
    s->E = p15, s->C = p13, s->D = p14;
    s->extFlags = 0;
    // C and D are exchanged in place. The swap copies the values unaltered, so the exact
    // comparison with 13 afterwards is enough to detect it.
    if (!DwgOrderArcPoints(s->E.x, s->E.y, p10.x, p10.y, &s->C.x, &s->C.y, &s->D.x, &s->D.y, &s->A.x, &s->A.y,
                           &s->B.x, &s->B.y))
        return false;
    *exchanged = s->C.x != p13.x || s->C.y != p13.y;
    return true;
}

void DwgKeepDimensionPoints(Cgyz* dim, int form, const DwgDimDefinition& p)
{
    Cgyz *line = nullptr, *arc = nullptr, *arrows = nullptr, *ext[2] = {};
    dimpoints_scan<Cgyz*>(dim, &line, &arc, ext, &arrows);
    // The arrow cell holds the ratio and the bits, so without it nothing can be kept.
    if (!line || !arrows) return;
    const int kind = CellU8(dim, dimension_record::kKind);
    const DwgDimPoint A = dimpoints_line_start(line), B = dimpoints_line_end(line);
    uint8_t kept = 0;
    double a = 0;
    if (kind == 1 || kind == 2) {
        // Where the dimension line passes 10.
        if (dimpoints_same(A, B, 0)) return;
        // From A (0, 20) to B (60, 20), a point 10 at (15, 20) gives 0.25.
        a = dimpoints_along(A, B, p.p10);
        kept = kKeptLinePoint;
    } else if (kind == 3 && arc && (form == 2 || form == 5)) {
        const DwgDimPoint E = {CellF64(arc, dimension_arc_cell::kCenterX), CellF64(arc, dimension_arc_cell::kCenterY)};
        // An arc end at the centre has no direction to measure from.
        if (dimpoints_same(A, E, 0) || dimpoints_same(B, E, 0)) return;
        // The arc point is 16 for two lines, because 10 is then an end of the second line; for
        // three points it is 10 itself.
        a = dimpoints_fraction(E, A, B, form == 2 ? p.p16 : p.p10);
        kept = kKeptArcPoint;
        if (form == 5) {
            DwgAngleShape shape;
            bool exchanged = false;
            // The shape is worked out again merely to learn whether 13 and 14 were exchanged.
            if (!DwgThreePointAngle(p.p13, p.p14, p.p15, p.p10, &shape, &exchanged)) return;
            if (exchanged) kept |= kKeptExchanged;
        } else if (ext[0] && ext[1]) {
            // Each line's ends along the arm it lies on.
            const double dx = p.p14.x - p.p13.x, dy = p.p14.y - p.p13.y, d = std::hypot(dx, dy);
            auto across = [&](DwgDimPoint R) {
                const double ux = R.x - E.x, uy = R.y - E.y, u = std::hypot(ux, uy);
                return d > 0 && u > 0 ? std::fabs(dx * uy - dy * ux) / (d * u) : 1.0;
            };
            const bool firstOnB = across(B) < across(A);
            const DwgDimPoint R1 = firstOnB ? B : A, R2 = firstOnB ? A : B;
            const double s13 = dimpoints_along(E, R1, p.p13), s14 = dimpoints_along(E, R1, p.p14);
            const double s15 = dimpoints_along(E, R2, p.p15), s10 = dimpoints_along(E, R2, p.p10);
            if (dimpoints_finite(s13, s14) && dimpoints_finite(s15, s10)) {
                SetCellF64(ext[0], dimension_ext_cell::kExchangeA, s13);
                SetCellF64(ext[0], dimension_ext_cell::kExchangeB, s14);
                SetCellF64(ext[1], dimension_ext_cell::kExchangeA, s15);
                SetCellF64(ext[1], dimension_ext_cell::kExchangeB, s10);
                // Without this bit the reading side refuses a two-line angle, even though its arc
                // fraction is still stored.
                kept |= kKeptLineEnds | (firstOnB ? kKeptFirstOnB : 0);
            }
        }
    }
    // A ratio of 0 is valid, so the bits, not the ratio, tell whether something is kept.
    if (!kept || !std::isfinite(a)) return;
    SetCellF64(arrows, dimension_arrow_cell::kExchangeAt, a);
    SetCellU8(arrows, dimension_arrow_cell::kExchangeKept, kept);
}

bool DwgKeptDimensionPoints(const Cgyz* dim, int form, DwgDimDefinition* p)
{
    const Cgyz *line = nullptr, *arc = nullptr, *arrows = nullptr, *ext[2] = {};
    dimpoints_scan<const Cgyz*>(dim, &line, &arc, ext, &arrows);
    if (!line || !arrows) return false;
    const uint8_t kept = CellU8(arrows, dimension_arrow_cell::kExchangeKept);
    const double a = CellF64(arrows, dimension_arrow_cell::kExchangeAt);
    if (!kept || !std::isfinite(a)) return false;
    const int kind = CellU8(dim, dimension_record::kKind);
    const DwgDimPoint A = dimpoints_line_start(line), B = dimpoints_line_end(line);
    if (kind == 1 || kind == 2) {
        if (!(kept & kKeptLinePoint) || dimpoints_same(A, B, 0)) return false;
        // Sets point 10 alone; the caller's other points stay as they were.
        p->p10 = dimpoints_at(A, B, a);
        return true;
    }
    // The arc point must lie strictly between the arc's ends. Written this way round, the test
    // also refuses a ratio that is not a number.
    if (kind != 3 || !arc || !(kept & kKeptArcPoint) || !(a > 0 && a < 1) || !ext[0] || !ext[1]) return false;
    const DwgDimPoint E = {CellF64(arc, dimension_arc_cell::kCenterX), CellF64(arc, dimension_arc_cell::kCenterY)};
    const DwgDimPoint C = dimpoints_origin(ext[0]), D = dimpoints_origin(ext[1]);
    const double tol = dimpoints_tolerance({A, B, C, D, E});
    const DwgDimPoint on = dimpoints_on_arc(E, A, B, a);
    // Filled apart from *p, which is replaced as a whole once all checks pass; for three points
    // that leaves p16 at (0, 0).
    DwgDimDefinition q;
    DwgAngleShape shape;
    if (form == 5) {
        // The record's points again from the three points and the arc's.
        const bool exchanged = (kept & kKeptExchanged) != 0;
        // Undoes the exchange: if 13 and 14 had become D and C, 13 is read from D and 14 from C.
        q.p13 = exchanged ? D : C, q.p14 = exchanged ? C : D, q.p15 = E, q.p10 = on;
        bool again = false;
        if (!DwgThreePointAngle(q.p13, q.p14, q.p15, q.p10, &shape, &again)) return false;
    } else if (form == 2) {
        if (!(kept & kKeptLineEnds)) return false;
        // The arm comes from the stored bit and is not measured again, so each ratio is applied to
        // the arm it was taken on.
        const bool firstOnB = (kept & kKeptFirstOnB) != 0;
        const DwgDimPoint R1 = firstOnB ? B : A, R2 = firstOnB ? A : B;
        const double s13 = CellF64(ext[0], dimension_ext_cell::kExchangeA), s14 = CellF64(ext[0], dimension_ext_cell::kExchangeB);
        const double s15 = CellF64(ext[1], dimension_ext_cell::kExchangeA), s10 = CellF64(ext[1], dimension_ext_cell::kExchangeB);
        if (!dimpoints_finite(s13, s14) || !dimpoints_finite(s15, s10)) return false;
        q.p13 = dimpoints_at(E, R1, s13), q.p14 = dimpoints_at(E, R1, s14);
        q.p15 = dimpoints_at(E, R2, s15), q.p10 = dimpoints_at(E, R2, s10), q.p16 = on;
        if (!DwgTwoLineAngle(q.p13, q.p14, q.p15, q.p10, q.p16, &shape)) return false;
        // The extension lines the record leaves out include the ones the
        // lines make needless.
        const int flags = CellU8(dim, dimension_record::kFlags);
        // The record may leave out more extension lines than the shape does, but not fewer.
        if ((flags & shape.extFlags) != shape.extFlags) return false;
    } else {
        return false;
    }
    // Catches records changed unevenly. If the arc of the example in DwgTwoLineAngle is redrawn at
    // radius 30, point 10 comes back near (13.4, 13.4), and an origin D still at (20, 20) no
    // longer matches.
    if (!dimpoints_same(shape.A, A, tol) || !dimpoints_same(shape.B, B, tol) || !dimpoints_same(shape.E, E, tol) ||
        !dimpoints_same(shape.C, C, tol) || !dimpoints_same(shape.D, D, tol))
        return false;
    *p = q;
    return true;
}
