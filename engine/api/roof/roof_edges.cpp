// The roof's plane helpers, its edges, the eaves offset and the outline
// check.
#include <cmath>

#include "engine/api/roof/easy_roof.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/records/record_bounds.h"

namespace {

// Lengths and coordinates share this tolerance. The angle tests further down use the same figure,
// but in degrees.
constexpr double kRoofEdgeTol = 1e-6;

// The comparison is strict, so a component of exactly 1e-6 is kept.
double RoofEdgesZeroTiny(double v) { return std::fabs(v) < kRoofEdgeTol ? 0.0 : v; }

// Direction of a to b in degrees, tiny components taken as 0.
double RoofEdgesAngle(const RoofPoint& a, const RoofPoint& b)
{
    // An edge that misses an axis by a hair gets the exact axis direction: an offset of (4e-7, 5)
    // is measured as (0, 5).
    return VectorAngleDeg(RoofEdgesZeroTiny(b.x - a.x), RoofEdgesZeroTiny(b.y - a.y));
}

// An angle difference folded to 0..90 degrees.
double RoofEdgesFold(double difference)
{
    // Folding drops the sense of direction, so opposite directions count as equal: a difference of
    // 185 becomes 175 and then 5.
    double d = difference;
    NormalizeAngleDeg(&d);
    if (d > 180.0) d = 360.0 - d;
    if (d > 90.0) d = 180.0 - d;
    return d;
}

}  // namespace

// Both bounds are strict, and a NaN on either side gives false, so a bad coordinate never counts
// as near.
bool RoofNear(double a, double b) { return a > b - kRoofEdgeTol && a < b + kRoofEdgeTol; }
bool RoofNear2(const RoofPoint& a, const RoofPoint& b) { return RoofNear(a.x, b.x) && RoofNear(a.y, b.y); }
bool RoofNear3(const RoofPoint& a, const RoofPoint& b) { return RoofNear2(a, b) && RoofNear(a.z, b.z); }

// Plan distance only; z is ignored. Offsets below the tolerance are dropped per axis, so nearly
// coincident points are exactly 0 apart.
double RoofDistance2(const RoofPoint& a, const RoofPoint& b)
{
    return std::hypot(RoofEdgesZeroTiny(b.x - a.x), RoofEdgesZeroTiny(b.y - a.y));
}

// Only the coordinate across the axis is copied from base; the position along the axis stays. A
// point on no axis through base is left alone. 360 is listed beside 0 to catch angles just short
// of a full turn.
void RoofSnapToAxis(const RoofPoint& base, RoofPoint* point)
{
    const double a = RoofEdgesAngle(base, *point);
    static const double kAxes[5] = {0, 90, 180, 270, 360};
    for (double axis : kAxes) {
        if (std::fabs(a - axis) >= 1e-6) continue;
        if (axis == 90 || axis == 270) point->x = base.x;
        else point->y = base.y;
        return;
    }
}

int RoofIsParallelDir(const RoofPoint& p1, const RoofPoint& p2, const RoofPoint& q1, const RoofPoint& q2)
{
    return RoofEdgesFold(RoofEdgesAngle(p1, p2) - RoofEdgesAngle(q1, q2)) < 1e-6 ? 1 : 0;
}

// Tells whether both segments lie on the same infinite line, not whether they overlap: (0,0)-(1,0)
// and (5,0)-(6,0) give 1. A q end that coincides with p1 has no direction from it and so counts as
// aligned.
int RoofIsOnOneLine(const RoofPoint& p1, const RoofPoint& p2, const RoofPoint& q1, const RoofPoint& q2)
{
    if ((RoofNear2(p1, q1) && RoofNear2(p2, q2)) || (RoofNear2(p1, q2) && RoofNear2(p2, q1))) return 1;
    const double along = RoofEdgesAngle(p1, p2);
    const double a = RoofEdgesFold(along - RoofEdgesAngle(q1, q2));
    const double b = RoofNear2(q1, p1) ? 0.0 : RoofEdgesFold(along - RoofEdgesAngle(p1, q1));
    const double c = RoofNear2(q2, p1) ? 0.0 : RoofEdgesFold(along - RoofEdgesAngle(p1, q2));
    return a < 1e-6 && b < 1e-6 && c < 1e-6 ? 1 : 0;
}

// Returns 0 for segments on one line, with q1 as the point; -1 for parallel lines or no hit, with
// a zeroed point; 1 when IntersectLines2D reports 1; and 2 for its other nonzero results.
// CheckEdges treats only 1 as a crossing.
int RoofIntersectSegments(const RoofPoint& p1, const RoofPoint& p2, const RoofPoint& q1, const RoofPoint& q2,
                          RoofPoint* out)
{
    RoofPoint at;
    int result;
    if (RoofIsOnOneLine(p1, p2, q1, q2)) {
        at = q1;
        result = 0;
    } else if (RoofIsParallelDir(p1, p2, q1, q2)) {
        *out = RoofPoint{};
        return -1;
    } else {
        double x = 0, y = 0;
        const int hit = IntersectLines2D(p1.x, p1.y, p2.x, p2.y, q1.x, q1.y, q2.x, q2.y, &x, &y, 0, 0.0);
        if (hit == 0) {
            *out = RoofPoint{};
            return -1;
        }
        result = hit == 1 ? 1 : 2;
        if (result == 2) {
            const double pdx = p2.x - p1.x, pdy = p2.y - p1.y, qdx = q2.x - q1.x, qdy = q2.y - q1.y;
            // When one line is vertical or horizontal, its fixed coordinate is taken as it is and
            // the other is worked out along the second line. With p upright at x = 3 and q from
            // (0,0) to (4,2), y is 0 + 3 * 2 / 4 = 1.5. The nonzero tests guard the divisions.
            if (std::fabs(pdx) < kRoofEdgeTol && qdx != 0.0) {
                x = p1.x;
                y = q1.y + (x - q1.x) * qdy / qdx;
            } else if (std::fabs(qdx) < kRoofEdgeTol && pdx != 0.0) {
                x = q1.x;
                y = p1.y + (x - p1.x) * pdy / pdx;
            } else if (std::fabs(pdy) < kRoofEdgeTol && qdy != 0.0) {
                y = p1.y;
                x = q1.x + (y - q1.y) * qdx / qdy;
            } else if (std::fabs(qdy) < kRoofEdgeTol && pdy != 0.0) {
                y = q1.y;
                x = p1.x + (y - p1.y) * pdx / pdy;
            }
        }
        at.x = x;
        at.y = y;
        at.z = 0;
    }
    RoofSnapToAxis(p1, &at);
    *out = at;
    return result;
}

// Adds the unit vectors of a to b and c to d, then divides by the length of their difference. The
// result is therefore not a unit vector in general: (1,0) and (0,-1) give about (0.707, -0.707),
// but a sharper corner gives a longer one. Parallel inputs return the first direction.
void RoofCornerBisector(const RoofPoint& a, const RoofPoint& b, const RoofPoint& c, const RoofPoint& d,
                        double out[2])
{
    double tx = b.x - a.x, ty = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
    const double tl = std::hypot(RoofEdgesZeroTiny(tx), RoofEdgesZeroTiny(ty));
    const double vl = std::hypot(RoofEdgesZeroTiny(vx), RoofEdgesZeroTiny(vy));
    if (tl > 0) tx /= tl, ty /= tl;
    if (vl > 0) vx /= vl, vy /= vl;
    if (RoofIsParallelDir(a, b, c, d) || (tx == vx && ty == vy)) {
        out[0] = tx, out[1] = ty;
        return;
    }
    const double w = std::hypot(RoofEdgesZeroTiny(vx - tx), RoofEdgesZeroTiny(vy - ty));
    if (w == 0.0) {
        out[0] = tx, out[1] = ty;
        return;
    }
    out[0] = (tx + vx) / w;
    out[1] = (ty + vy) / w;
}

// On false, distance is left unwritten.
bool RoofDistanceToLine(const RoofPoint& p, const RoofPoint& a, const RoofPoint& b, double* distance)
{
    double fx = 0, fy = 0;
    if (!PerpendicularFoot2D(p.x, p.y, a.x, a.y, b.x, b.y, &fx, &fy)) return false;
    *distance = std::hypot(RoofEdgesZeroTiny(p.x - fx), RoofEdgesZeroTiny(p.y - fy));
    return true;
}

bool RoofSegmentsCross(const RoofPoint& a1, const RoofPoint& a2, const RoofPoint& b1, const RoofPoint& b2,
                       RoofPoint* at)
{
    double x = 0, y = 0;
    if (IntersectLines2D(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, &x, &y, 0, 0.0) != 1) return false;
    if (at) at->x = x, at->y = y, at->z = 0;
    return true;
}

bool CEasyRoof::InsideFootprint(double x, double y) const
{
    std::vector<double> xs, ys;
    xs.reserve(Point.size() + 1);
    ys.reserve(Point.size() + 1);
    for (const RoofPoint& p : Point) xs.push_back(p.x), ys.push_back(p.y);
    // The first point is repeated to close the ring.
    if (!Point.empty()) xs.push_back(Point[0].x), ys.push_back(Point[0].y);
    return PointInPolygon2D(x, y, static_cast<int>(xs.size()), xs.data(), ys.data()) != 0;
}

int CEasyRoof::MakeEdges()
{
    const int n = static_cast<int>(Point.size());
    Edge.assign(static_cast<std::size_t>(n), RoofEdge{});
    // Wraps on both sides: with four points, k = -1 gives point 3 and k = 4 gives point 0.
    auto corner = [&](int k) -> const RoofPoint& { return Point[static_cast<std::size_t>(((k % n) + n) % n)]; };
    auto bisector = [&](int k, double out[2]) {
        // Both vectors run towards the corner, so their sum may point out of the roof; it is
        // reversed when the probed point falls outside the footprint.
        RoofCornerBisector(corner(k - 1), corner(k), corner(k + 1), corner(k), out);
        if (!InsideFootprint(corner(k).x + out[0], corner(k).y + out[1])) out[0] = -out[0], out[1] = -out[1];
    };
    for (int j = 0; j < n; ++j) {
        RoofEdge& e = Edge[static_cast<std::size_t>(j)];
        e.start = corner(j);
        e.end = corner(j + 1);
        e.index = j;
        e.open = 1;
        bisector(j, e.startDir);
        bisector(j + 1, e.endDir);
    }
    return 1;
}

int CEasyRoof::OffsetEdges(double distance)
{
    const int n = static_cast<int>(Edge.size());
    // Work goes into a copy, so each step reads unmoved corners and a failure leaves Edge as it
    // was.
    std::vector<RoofEdge> moved = Edge;
    for (int k = 0; k < n; ++k) {
        const RoofEdge& e = Edge[static_cast<std::size_t>(k)];
        RoofPoint a = e.start;
        a.x += 1000.0 * e.startDir[0];
        a.y += 1000.0 * e.startDir[1];
        double g = 0;
        // A direction running along the edge gives no perpendicular distance, so no finite shift
        // exists.
        if (!RoofDistanceToLine(a, e.start, e.end, &g) || !(g > 0.0)) return 0;
        // Scales the step so that the corner moves by distance square to the edge, whatever the
        // length of startDir. With startDir (0.7071, 0.7071) on a horizontal edge, g is 707.1; a
        // distance of 0.5 gives f = -0.7071 and a shift of (-0.5, -0.5). The minus sign moves
        // against startDir for positive distances.
        const double f = -1000.0 * distance / g;
        RoofPoint s = e.start;
        s.x += f * e.startDir[0];
        s.y += f * e.startDir[1];
        moved[static_cast<std::size_t>(k)].start.x = s.x;
        moved[static_cast<std::size_t>(k)].start.y = s.y;
        // The previous edge ends at this corner and must get the same point, or the outline would
        // open. Heights stay unchanged.
        RoofEdge& before = moved[static_cast<std::size_t>((k + n - 1) % n)];
        before.end.x = s.x;
        before.end.y = s.y;
    }
    Edge = std::move(moved);
    return 1;
}

int CEasyRoof::CheckEdges() const
{
    const int n = static_cast<int>(Edge.size());
    if (n < 3) return 0;
    if (RoofMode == roof_kind::kFourCornered && n != 4) return 0;
    for (const RoofEdge& e : Edge) {
        const RoofPoint* ends[2] = {&e.start, &e.end};
        for (const RoofPoint* p : ends)
            if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z)) return 0;
        // A corner given twice leaves an edge of no length.
        if (RoofNear2(e.start, e.end)) return 0;
    }
    // An outline that encloses nothing.
    double twiceArea = 0;
    // The sign of the sum depends on the winding, hence the absolute value below. A unit square
    // gives 2 or -2.
    for (const RoofEdge& e : Edge) twiceArea += (e.start.x - e.end.x) * (e.start.y + e.end.y);
    if (!(std::fabs(twiceArea) > 1e-9)) return 0;
    for (int i = 0; i < n; ++i) {
        const RoofEdge& a = Edge[static_cast<std::size_t>(i)];
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            const RoofEdge& b = Edge[static_cast<std::size_t>(j)];
            // Needs its own test, because identical edges lie on one line and the intersection
            // below returns 0 for them, not 1.
            if (RoofNear2(a.start, b.start) && RoofNear2(a.end, b.end)) return 0;
            RoofPoint at;
            if (RoofIntersectSegments(a.start, a.end, b.start, b.end, &at) != 1) continue;
            // Neighbouring edges may meet at their shared corner; a hit anywhere else means the
            // outline crosses itself.
            if (j == (i + n - 1) % n && RoofNear2(at, b.end)) continue;
            if (j == (i + 1) % n && RoofNear2(at, b.start)) continue;
            return 0;
        }
    }
    return 1;
}
