/*
 * Cuts straight hatch lines at a region's boundary and hands out the stretches inside it.
 * generate_hatch lays a grid over the extents, turned by the hatch angle; for each drawn line
 * hatch_crossings builds a list of start, crossings and end sorted by distance, and
 * running_bond_cuts may add joints to it. The first and last entries are the line's ends, and
 * those between pair up, 1 with 2, 3 with 4, into pieces. Any change to the list must keep that
 * pairing.
 */
#include "plugins/standard/drawcmds/annotation/hatch_geometry.h"

#include <algorithm>
#include <cmath>

namespace drawcmds {

namespace {

using stdcmd::Point;

constexpr double kPi = 3.14159265358979323846;
// A crossing this close to an end of a boundary line lies at that end.
constexpr double kAtEnd = 0.1;
// Crossings this close along the hatch line lie at the same vertex.
constexpr double kSameVertex = 0.00001;

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

int sign_of(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Side of the point against the line A-Z: 1 left, -1 right, 0 on it.
int hatch_geometry_side_of(Point p, Point a, Point z) { return sign_of(cross(z.x - a.x, z.y - a.y, p.x - a.x, p.y - a.y)); }

// The comparison is negated so that a segment of no length (0 > 0 is false) or a NaN also counts
// as parallel; add_line_crossing then never divides by a zero cross product.
bool parallel(Point a, Point z, Point b1, Point b2)
{
    const double ex = z.x - a.x, ey = z.y - a.y, fx = b2.x - b1.x, fy = b2.y - b1.y;
    const double c = cross(ex, ey, fx, fy);
    const double scale = std::hypot(ex, ey) * std::hypot(fx, fy);
    return !(std::fabs(c) > 1e-12 * scale);
}

// The segments meet or touch.
bool segments_cross(Point a, Point z, Point b1, Point b2)
{
    const double d1 = cross(z.x - a.x, z.y - a.y, b1.x - a.x, b1.y - a.y);
    const double d2 = cross(z.x - a.x, z.y - a.y, b2.x - a.x, b2.y - a.y);
    const double d3 = cross(b2.x - b1.x, b2.y - b1.y, a.x - b1.x, a.y - b1.y);
    const double d4 = cross(b2.x - b1.x, b2.y - b1.y, z.x - b1.x, z.y - b1.y);
    return sign_of(d1) * sign_of(d2) <= 0 && sign_of(d3) * sign_of(d4) <= 0;
}

// The result lies in 0 to 360 with both ends allowed: 360 stays 360, so a full circle's sweep does
// not shrink to 0. -90 becomes 270.
double into_turn(double a)
{
    while (a < 0) a += 360;
    while (a > 360) a -= 360;
    return a;
}

// Stable, so entries at equal distance keep the order they were added in and the start, pushed
// first, stays at index 0.
void sort_by_distance(std::vector<HatchPoint>& points)
{
    std::stable_sort(points.begin(), points.end(), [](const HatchPoint& p, const HatchPoint& q) { return p.d < q.d; });
}

void add_line_crossing(std::vector<HatchPoint>& out, Point a, Point z, const HatchElement& e)
{
    const Point l1{e.x1, e.y1}, l2{e.x2, e.y2};
    if (parallel(a, z, l1, l2) || !segments_cross(a, z, l1, l2)) return;
    const double ex = z.x - a.x, ey = z.y - a.y, fx = l2.x - l1.x, fy = l2.y - l1.y;
    const double t = cross(l1.x - a.x, l1.y - a.y, fx, fy) / cross(ex, ey, fx, fy);
    HatchPoint x{a.x + ex * t, a.y + ey * t, 0, 0};
    // At a vertex, side tells where the boundary line's other end lies. For a hatch line
    // (0,0)-(10,0), the line (5,5)-(5,0) gets 1 from (5,5). Away from both ends it stays 0.
    if (std::hypot(x.x - l2.x, x.y - l2.y) <= kAtEnd)
        x.side = hatch_geometry_side_of(l1, a, z);
    else if (std::hypot(x.x - l1.x, x.y - l1.y) <= kAtEnd)
        x.side = hatch_geometry_side_of(l2, a, z);
    out.push_back(x);
}

void add_arc_crossings(std::vector<HatchPoint>& out, Point a, Point z, const HatchElement& e)
{
    const double sweep = into_turn(e.a1 - e.a0);
    const double ex = z.x - a.x, ey = z.y - a.y;
    const double q = ex * ex + ey * ey;
    const double c = ex * (e.cy - a.y) - ey * (e.cx - a.x);
    // g is positive when the line passes closer to the centre than r. From (100,250) to (400,250)
    // with radius 100 about (250,250), q = 90000, c = 0, root = 30000 and t = 45000 give the
    // fractions 1/6 and 5/6, so x = 150 and 350.
    const double g = q * e.r * e.r - c * c;
    const double t = ex * (e.cx - a.x) + ey * (e.cy - a.y);
    if (q == 0 || g < 0) return;
    double ts[2];
    int n = 0;
    if (g == 0) {
        // A tangent only touches the region: no crossing.
        return;
    } else {
        const double root = std::sqrt(g);
        ts[n++] = (t - root) / q;
        ts[n++] = (t + root) / q;
    }
    for (int i = 0; i < n; ++i) {
        // Only crossings on the hatch line itself (its ends span the
        // region's extents).
        if (!(ts[i] >= 0 && ts[i] <= 1)) continue;
        const HatchPoint p{a.x + ex * ts[i], a.y + ey * ts[i], 0, 0};
        // Stored y grows downward, hence cy - p.y. Measuring from a0 lets an arc pass through 0
        // degrees: from 350 to 10 the sweep is 20, and an angle of 5 lies 15 into it.
        const double angle = std::atan2(e.cy - p.y, p.x - e.cx) * 180 / kPi;
        if (into_turn(angle - e.a0) <= sweep) out.push_back(p);
    }
}

// The plan's box turned by the hatch angle (cosine c, sine s) about its
// base point: the range of the along (u) and across (v) coordinates.
struct TurnedBox {
    double umin = 0, umax = 0, vmin = 0, vmax = 0;
};

// Inverse of the frame lambda in generate_hatch; change both together or the grid no longer covers
// the region.
TurnedBox turned_box(const HatchPlan& plan, double c, double s)
{
    TurnedBox b;
    const Point corners[4] = {{plan.xmin, plan.ymin}, {plan.xmax, plan.ymin}, {plan.xmin, plan.ymax}, {plan.xmax, plan.ymax}};
    for (int i = 0; i < 4; ++i) {
        const double dx = corners[i].x - plan.base.x, dy = corners[i].y - plan.base.y;
        const double u = dx * c - dy * s, v = dx * s + dy * c;
        if (i == 0 || u < b.umin) b.umin = u;
        if (i == 0 || u > b.umax) b.umax = u;
        if (i == 0 || v < b.vmin) b.vmin = v;
        if (i == 0 || v > b.vmax) b.vmax = v;
    }
    return b;
}

}  // namespace

std::vector<HatchPoint> hatch_crossings(Point a, Point z, const std::vector<HatchElement>& boundary)
{
    std::vector<HatchPoint> points;
    points.push_back({a.x, a.y, 0, 0});
    points.push_back({z.x, z.y, 0, 0});
    for (const HatchElement& e : boundary) {
        if (e.kind == HatchElement::kLine)
            add_line_crossing(points, a, z, e);
        else
            add_arc_crossings(points, a, z, e);
    }
    for (HatchPoint& p : points) p.d = std::hypot(p.x - a.x, p.y - a.y);
    sort_by_distance(points);
    // Where the boundary passes through the line at a vertex, both of its
    // lines crossed there: one crossing is enough.  Where it only touches
    // the line (both lines on the same side), both stay and cancel out.
    for (size_t j = 0; j + 1 < points.size(); ++j) {
        const HatchPoint& p = points[j];
        const HatchPoint& q = points[j + 1];
        // Sides 1 and -1 leave one entry; 1 and 1 leave two, a piece of no length that keeps the
        // pairing in step. The line's own ends have side 0 and are not merged.
        if (std::fabs(p.d - q.d) <= kSameVertex && p.side != 0 && q.side != 0 && p.side != q.side)
            points.erase(points.begin() + static_cast<long>(j));
    }
    return points;
}

// With crossings at 0 and 60 and w = 15, cuts are added at 15, 30, 45 and 60. Parity 1 keeps both
// crossings, giving 0-15, 30-45 and an empty 60-60; parity 0 drops both, giving 15-30 and 45-60.
void running_bond_cuts(std::vector<HatchPoint>& points, Point a, Point z, double w, int parity)
{
    if (!(w > 0) || !std::isfinite(w)) return;
    const size_t m = points.size();
    const double beta = std::atan2(z.y - a.y, z.x - a.x);
    const double cb = std::cos(beta), sb = std::sin(beta);
    for (size_t j = 1; j + 2 < m; j += 2) {
        const double from = std::trunc(points[j].d / w) + 1, to = std::trunc(points[j + 1].d / w);
        for (double k = from; k <= to; k += 1)
            points.push_back({a.x + k * w * cb, a.y + k * w * sb, 0, k * w});
    }
    // The crossings (entries 1 .. m-2) of the other parity go.
    size_t last = m >= 2 ? m - 2 : 0;
    for (size_t j = 1; j <= last && j < points.size();) {
        const long long course = static_cast<long long>(std::trunc(points[j].d / w)) + 1;
        if (course % 2 == parity) {
            ++j;
        } else {
            points.erase(points.begin() + static_cast<long>(j));
            // The next entry has moved down to j; last shrinks too, so that the appended cuts are
            // not tested for parity.
            --last;
        }
    }
    sort_by_distance(points);
}

// The first line lies at the multiple of the spacing at or below the lower limit. With vmin = -30,
// vmax = 100 and s0 = 40, floor(140 / 40) + 1 = 4 lines lie at -40, 0, 40 and 80.
long long hatch_line_count(const HatchPlan& plan, int family)
{
    const double th = plan.angle_deg * kPi / 180, c = std::cos(th), s = std::sin(th);
    const double s0 = plan.family[0].spacing, s1 = plan.family[1].spacing;
    if (!(s0 > 0) || !(s1 > 0) || !std::isfinite(s0) || !std::isfinite(s1)) return -1;
    const auto [umin, umax, vmin, vmax] = turned_box(plan, c, s);
    const double n = family == 0 ? std::floor((vmax - std::floor(vmin / s0) * s0) / s0) + 1
                                 : std::floor((umax - std::floor(umin / s1) * s1) / s1) + 1;
    // Tested before the cast, because converting a NaN or an out-of-range double is undefined.
    if (!(n >= 0 && n <= 2147483647.0)) return -1;
    return static_cast<long long>(n);
}

bool generate_hatch(const HatchPlan& plan, const std::vector<HatchElement>& boundary,
                    const std::function<void(Point, Point)>& piece, const std::function<bool()>& stop)
{
    const double th = plan.angle_deg * kPi / 180, c = std::cos(th), s = std::sin(th);
    const double s0 = plan.family[0].spacing, s1 = plan.family[1].spacing;
    const long long n0 = hatch_line_count(plan, 0), n1 = hatch_line_count(plan, 1);
    if (n0 < 0 || n1 < 0) return true;
    const auto [umin, umax, vmin, vmax] = turned_box(plan, c, s);
    // Snapping both origins to multiples of the spacings makes the joints, which are counted from
    // a line's start, fall on the other family's lines.
    const double ub = std::floor(umin / s1) * s1, vb = std::floor(vmin / s0) * s0;
    auto frame = [&](double u, double v) { return Point{plan.base.x + u * c + v * s, plan.base.y + v * c - u * s}; };

    for (int i = 0; i < 2; ++i) {
        const HatchFamily& f = plan.family[i];
        if (!f.on) continue;
        const long long count = i == 0 ? n0 : n1;
        const double step = i == 0 ? s0 : s1;
        const double w = i == 0 ? s1 : s0;  // the other family's spacing: the joints
        int parity = 1;
        bool run_on = true;
        int run_count = 0, run_limit = f.drawn;
        for (long long k = 0; k < count; ++k) {
            if (stop()) return false;
            const double off = static_cast<double>(k) * step;
            const Point a = i == 0 ? frame(ub, vb + off) : frame(ub + off, vb);
            const Point z = i == 0 ? frame(umax, vb + off) : frame(ub + off, vmax);
            bool draw = true;
            if (f.skipped != 0) {
                draw = run_on;
                if (++run_count == run_limit) {
                    run_on = !run_on;
                    run_limit = run_on ? f.drawn : f.skipped;
                    run_count = 0;
                }
            }
            if (draw) {
                std::vector<HatchPoint> points = hatch_crossings(a, z, boundary);
                if (f.running) running_bond_cuts(points, a, z, w, parity);
                for (size_t j = 1; j + 1 < points.size(); j += 2) {
                    // A piece of no length (a corner touched, a cut on a
                    // crossing) is no line.
                    if (!(points[j + 1].d - points[j].d > kSameVertex)) continue;
                    piece({points[j].x, points[j].y}, {points[j + 1].x, points[j + 1].y});
                }
            }
            // Flips for skipped lines too, so the bond follows the position in the grid, not the
            // number of lines drawn.
            parity = 1 - parity;
        }
    }
    return true;
}

}  // namespace drawcmds
