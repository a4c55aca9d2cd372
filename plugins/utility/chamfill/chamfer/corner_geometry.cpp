/*
 * Computes one corner's new end points, segments and arc from plain coordinates. corner_plan turns
 * the setbacks into points along the unit vectors from the corner; for a round corner it crosses
 * two lines to find the centre and takes the tangent points and angles from that. A construction
 * without a solution is not reported on the spot: corner_cross answers with NaN, which runs
 * through the later steps until the range tests clear the plan's ok flag.
 */
#include "plugins/utility/chamfill/chamfer/corner_geometry.h"

#include <cmath>
#include <limits>
#include <utility>

namespace chamfill {

namespace {

constexpr double kCornerPi = 3.14159265358979323846;
constexpr double kCornerNaN = std::numeric_limits<double>::quiet_NaN();

CornerPt corner_add(CornerPt a, CornerPt b) { return {a.x + b.x, a.y + b.y}; }
CornerPt corner_sub(CornerPt a, CornerPt b) { return {a.x - b.x, a.y - b.y}; }
CornerPt corner_scale(CornerPt a, double k) { return {a.x * k, a.y * k}; }
double corner_length(CornerPt a) { return std::hypot(a.x, a.y); }

// The vector scaled to length r; zero for a vector without length.
CornerPt corner_resized(CornerPt v, double r)
{
    // A negative r turns the vector round, which corner_centre_for_radius relies on for negative
    // radii.
    const double n = corner_length(v);
    return n == 0 ? CornerPt{} : corner_scale(v, r / n);
}

// Brings an angle into 0 to 2 pi.
double corner_wrapped(double a)
{
    // An infinite angle would keep the loops below running for ever.
    if (!std::isfinite(a)) return a;
    while (a < 0) a += 2 * kCornerPi;
    while (a > 2 * kCornerPi) a -= 2 * kCornerPi;
    return a;
}

}  // namespace

bool corner_value_in_range(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

bool corner_in_range(CornerPt p) { return corner_value_in_range(p.x) && corner_value_in_range(p.y); }

CornerPt corner_project(CornerPt p, CornerPt a, CornerPt b)
{
    if (b.x == a.x) return {a.x, p.y};
    if (b.y == a.y) return {p.x, a.y};
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length < 0.001) return a;
    // t is the signed distance of p from the line, and the return steps back by it along the
    // normal: for a (0,0), b (3,4) and p (5,0), t is 4 and the foot is (1.8, 2.4).
    const double t = ((p.x - a.x) * (b.y - a.y) - (b.x - a.x) * (p.y - a.y)) / length;
    return {p.x - (b.y - a.y) * t / length, p.y + (b.x - a.x) * t / length};
}

CornerPt corner_cross(CornerPt a1, CornerPt a2, CornerPt b1, CornerPt b2)
{
    const CornerPt da = corner_sub(a2, a1), db = corner_sub(b2, b1);
    const double det = da.x * db.y - da.y * db.x;
    if (det == 0 || !std::isfinite(det)) return {kCornerNaN, kCornerNaN};
    const CornerPt w = corner_sub(b1, a1);
    const double t = (w.x * db.y - w.y * db.x) / det;
    // Lines along the axes cross exactly where their constant coordinates say.
    if (da.x == 0 && db.y == 0) return {a1.x, b1.y};
    if (da.y == 0 && db.x == 0) return {b1.x, a1.y};
    return {a1.x + t * da.x, a1.y + t * da.y};
}

bool corner_needs_swap(CornerPt first, CornerPt foot, CornerPt corner)
{
    // One negative product is enough, as on a line along an axis the other product is 0. First
    // (100,0), foot (50,0) and corner (0,0) give -50 * 50, so the points swap.
    return (corner.x - foot.x) * (first.x - foot.x) < 0 || (corner.y - foot.y) * (first.y - foot.y) < 0;
}

double corner_signed_distance(CornerPt f, CornerPt c, CornerPt far_end)
{
    const double s = std::hypot(f.x - c.x, f.y - c.y);
    return (f.x - c.x) * (far_end.x - c.x) < 0 || (f.y - c.y) * (far_end.y - c.y) < 0 ? -s : s;
}

CornerPt corner_unit(CornerPt c, CornerPt far_end) { return corner_resized(corner_sub(far_end, c), 1); }

void corner_parallel_points(CornerPt a1, CornerPt a2, CornerPt b1, CornerPt b2, CornerPt p, CornerPt& p1,
                            CornerPt& p2)
{
    p1 = corner_cross(a1, a2, p, corner_add(p, corner_sub(b2, b1)));
    p2 = corner_cross(b1, b2, p, corner_add(p, corner_sub(a2, a1)));
}

double corner_offset_setback(CornerPt a1, CornerPt a2, CornerPt b1, CornerPt b2, double offset, CornerPt c)
{
    const CornerPt n{-(b2.y - b1.y), b2.x - b1.x};
    if (corner_length(n) == 0) return 0;
    const CornerPt shift = corner_resized(n, offset);
    const CornerPt x = corner_cross(a1, a2, corner_add(b1, shift), corner_add(b2, shift));
    return corner_length(corner_sub(x, c));
}

double corner_angle(CornerPt o, CornerPt p) { return std::atan2(-(p.y - o.y), p.x - o.x); }

double corner_degrees(double radians)
{
    double d = radians / kCornerPi * 180;
    if (!std::isfinite(d)) return d;
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0.
    if (d >= 360) d -= 360;
    return d + 0.0;  // never -0
}

void corner_arc_order(double& e1, double& e2, double e3)
{
    // Both angles are measured onward from e1. For e1 90, e2 0 and e3 45 degrees, k is 315 and j
    // is 270, so e2 comes first and the swap gives 0 to 90.
    const double k = corner_wrapped(e3 - e1), j = corner_wrapped(e2 - e1);
    if (j < k) std::swap(e1, e2);
}

CornerPt corner_centre_at_position(CornerPt c, CornerPt l1a, CornerPt l1b, CornerPt a, CornerPt b, CornerPt d1)
{
    const CornerPt q = corner_add(b, d1);
    const CornerPt w = corner_sub(q, corner_project(q, l1a, l1b));
    const double a1 = std::atan2(a.y - c.y, a.x - c.x), a2 = std::atan2(b.y - c.y, b.x - c.x);
    // When the two angles lie either side of the jump at pi, the mean points the opposite way, but
    // along the same infinite line, so the crossing does not change.
    const double m = (a1 + a2) / 2;
    return corner_cross(a, corner_add(a, w), c, {c.x + std::cos(m), c.y + std::sin(m)});
}

CornerPt corner_centre_for_radius(CornerPt l1a, CornerPt l1b, CornerPt l2a, CornerPt l2b, CornerPt b,
                                  CornerPt d1, double r)
{
    // q gives only the side, r the distance. With the corner at (0,0), lines along +x and +y, and
    // radius and setbacks of -100, q is (-100,-100); the negative r turns both offsets round and
    // the centre is (100,100).
    const CornerPt q = corner_add(b, d1);
    const CornerPt o1 = corner_resized(corner_sub(q, corner_project(q, l1a, l1b)), r);
    const CornerPt o2 = corner_resized(corner_sub(q, corner_project(q, l2a, l2b)), r);
    return corner_cross(corner_add(l1a, o1), corner_add(l1b, o1), corner_add(l2a, o2), corner_add(l2b, o2));
}

CornerPlan corner_plan(const CornerInput& in)
{
    CornerPlan plan;
    plan.type = in.type;
    const CornerPt u1 = corner_unit(in.c, in.l1b), u2 = corner_unit(in.c, in.l2b);
    const CornerPt d1 = corner_scale(u1, in.setback1), d2 = corner_scale(u2, in.setback2);
    const CornerPt a = corner_add(in.c, d1), b = corner_add(in.c, d2);
    bool ok = corner_in_range(a) && corner_in_range(b);
    switch (in.type) {
    case 0:
        plan.t1 = a, plan.t2 = b;
        plan.seg_from[0] = b, plan.seg_to[0] = a;
        plan.segments = 1;
        break;
    case 2:
        plan.t1 = a, plan.t2 = b;
        plan.seg_from[0] = corner_add(b, d1), plan.seg_to[0] = b;
        plan.seg_from[1] = corner_add(a, d2), plan.seg_to[1] = a;
        plan.segments = 2;
        // The inner corner can leave the range although a and b lie within it.
        ok = ok && corner_in_range(plan.seg_from[0]) && corner_in_range(plan.seg_from[1]);
        break;
    case 1: {
        const CornerPt o = in.round_by_position ? corner_centre_at_position(in.c, in.l1a, in.l1b, a, b, d1)
                                                : corner_centre_for_radius(in.l1a, in.l1b, in.l2a, in.l2b, b, d1,
                                                                           in.radius);
        plan.centre = o;
        // The tangent points come from the centre, not from the setbacks: at a 10 degree corner a
        // radius of 100 puts them about 1143 from the corner.
        plan.t1 = corner_project(o, in.l1a, in.l1b);
        plan.t2 = corner_project(o, in.l2a, in.l2b);
        double e1 = corner_angle(o, plan.t1), e2 = corner_angle(o, plan.t2);
        corner_arc_order(e1, e2, corner_angle(o, in.c));
        plan.radius = in.round_by_position ? corner_length(corner_sub(plan.t1, o)) : std::fabs(in.radius);
        plan.start_degrees = corner_degrees(e1);
        plan.end_degrees = corner_degrees(e2);
        ok = ok && corner_in_range(o) && corner_in_range(plan.t1) && corner_in_range(plan.t2) &&
             corner_value_in_range(plan.radius) && std::isfinite(plan.start_degrees) &&
             std::isfinite(plan.end_degrees);
        break;
    }
    default: ok = false; break;
    }
    // The other fields are filled in even for some refused plans, so a caller must test ok before
    // using them.
    plan.ok = ok;
    return plan;
}

}  // namespace chamfill
