// Crossings of infinite lines, segments, circles and arcs, and the angle
// arithmetic they share.
#include "main/drawlib/geometry/intersections.h"

#include <cmath>

namespace {

constexpr double kIntersectionsPi = 3.14159265358979323846;

// Whole turns are taken off huge angles first so that the documented
// step-by-step wrapping below never loops for long.
double reduce_turns(double d)
{
    // The sign of the angle survives fmod, so a huge value ends between -360 and 360; smaller ones
    // pass unchanged and cost the callers' loops at most ten turns. An infinite angle becomes NaN
    // here, and NaN fails every loop condition, so the loops still end.
    if (d > 3600.0 || d < -3600.0) d = std::fmod(d, 360.0);
    return d;
}

// The angle of an arc `length` stored units long on a circle of radius r.
double intersections_arc_length_angle(double length, double r) { return (length / r) / kIntersectionsPi * 180.0; }

}  // namespace

double xtov_point_angle(double cx, double cy, double px, double py)
{
    // The y difference is negated because y grows downward: seen from (0, 0), the point (0, -10)
    // gives 90, not -90.
    return std::atan2(-(py - cy), px - cx) * 180.0 / kIntersectionsPi;
}

int xtov_cross_lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4, double* ox, double* oy)
{
    double x, y;
    const bool a_vertical = x2 == x1, a_horizontal = y2 == y1;
    const bool b_vertical = x4 == x3, b_horizontal = y4 == y3;
    // Axis-parallel lines take their fixed coordinate straight from the input, so it comes back
    // exactly, without rounding. The other coordinate is read off the second line: x = 1 against
    // (0, 0)-(4, 2) gives y = 0 + 1 * 2 / 4 = 0.5.
    if (a_vertical) {
        if (b_vertical) return 0;
        x = x1;
        y = b_horizontal ? y3 : y3 + (x1 - x3) * (y4 - y3) / (x4 - x3);
    } else if (a_horizontal) {
        if (b_horizontal) return 0;
        y = y1;
        x = b_vertical ? x3 : x3 + (y1 - y3) * (x4 - x3) / (y4 - y3);
    } else if (b_vertical) {
        x = x3;
        y = y1 + (x3 - x1) * (y2 - y1) / (x2 - x1);
    } else if (b_horizontal) {
        x = x1 + (y3 - y1) * (x2 - x1) / (y2 - y1);
        y = y3;
    } else {
        const double d = (x4 - x3) * (y2 - y1) - (y4 - y3) * (x2 - x1);
        // d is the cross product of the two directions, so the limit depends on the lengths of the
        // segments as well as on the angle between them. The negated comparison also turns a NaN
        // into "parallel".
        if (!(std::fabs(d) >= 1e-9)) return 0;
        x = ((x2 - x1) * (x4 * y3 - x3 * y4) - (x4 - x3) * (x2 * y1 - x1 * y2)) / d;
        y = ((y4 - y3) * (x1 * y2 - x2 * y1) - (y2 - y1) * (x3 * y4 - x4 * y3)) / d;
    }
    *ox = x;
    *oy = y;
    return 1;
}

int xtov_cross_line_circle(double cx, double cy, double r, double x1, double y1, double x2,
                           double y2, double* ax, double* ay, double* bx, double* by)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double m = dx * dx + dy * dy;
    if (m == 0.0) return 0;
    const double wx = cx - x1, wy = cy - y1;
    const double q = dx * wy - dy * wx;
    // q * q / m is the squared distance of the centre from the line, so k has the sign of r
    // squared minus that distance squared: negative misses, zero touches.
    const double k = m * r * r - q * q;
    if (!(k >= 0.0)) return 0;
    const double p = dx * wx + dy * wy;
    if (k == 0.0) {
        *ax = x1 + (p / m) * dx;
        *ay = y1 + (p / m) * dy;
        return 1;
    }
    // Parameters along P1-P2 are (p - s) / m and (p + s) / m; s is positive, which gives the order
    // from P1. For (-10, 0)-(10, 0) and radius 5 about the origin, m = 400, p = 200 and s = 100,
    // so 0.25 and 0.75 give x = -5 and 5.
    const double s = std::sqrt(k);
    *ax = x1 + ((p - s) / m) * dx;
    *ay = y1 + ((p - s) / m) * dy;
    *bx = x1 + ((p + s) / m) * dx;
    *by = y1 + ((p + s) / m) * dy;
    return 2;
}

int xtov_cross_segment_circle(double cx, double cy, double r, double x1, double y1, double x2,
                              double y2, double* ax, double* ay, double* bx, double* by)
{
    if (x1 == x2 && y1 == y2) return 0;
    double seg[6], circ[6];
    xtov_segment_bounds(x1, y1, x2, y2, 0.0, 0.0, seg);
    xtov_circle_bounds(cx, cy, r, 0.0, 0.0, circ);
    // Cheap rejection before the square root. Entries 0 and 1 are the minima, 3 and 4 the maxima;
    // boxes that merely touch go on, since a segment may end on the circle.
    if (seg[3] < circ[0] || circ[3] < seg[0] || seg[4] < circ[1] || circ[4] < seg[1]) return 0;
    double px[2], py[2];
    const int n = xtov_cross_line_circle(cx, cy, r, x1, y1, x2, y2, &px[0], &py[0], &px[1], &py[1]);
    // Dividing by the longer extent keeps the divisor away from zero, as the two ends are known to
    // differ.
    const bool along_x = std::fabs(x2 - x1) > std::fabs(y2 - y1);
    int kept = 0;
    // Crossings are collected here first so that a lone second one moves into the first output
    // pair. From (0, 0) to (10, 0) with radius 5 about the origin, t is -0.5 and 0.5, and only (5,
    // 0) is kept.
    double kx[2] = {}, ky[2] = {};
    for (int i = 0; i < n; ++i) {
        const double t = along_x ? (px[i] - x1) / (x2 - x1) : (py[i] - y1) / (y2 - y1);
        if (t >= 0.0 && t <= 1.0) {
            kx[kept] = px[i];
            ky[kept] = py[i];
            ++kept;
        }
    }
    if (kept >= 1) {
        *ax = kx[0];
        *ay = ky[0];
    }
    if (kept == 2) {
        *bx = kx[1];
        *by = ky[1];
    }
    return kept;
}

int xtov_cross_circles(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                       double* ax, double* ay, double* bx, double* by)
{
    // Concentric circles, even identical ones, report no crossing; s would be zero in the
    // divisions below.
    if (cx1 == cx2 && cy1 == cy2) return 0;
    const double dx = cx2 - cx1, dy = cy2 - cy1;
    const double s = dx * dx + dy * dy;
    const double e = r2 * r2 - r1 * r1;
    // v is sixteen times the squared area of the triangle with sides r1, r2 and the centre
    // distance. It is negative when no such triangle exists, with the circles apart or one inside
    // the other.
    const double v = 2.0 * (r1 * r1 + r2 * r2) * s - s * s - e * e;
    if (!(v >= 0.0)) return 0;
    // f is where the common chord cuts the line of centres, as a fraction of the way from centre
    // 1; it may fall outside 0..1.
    const double f = 0.5 - e / (2.0 * s);
    const double fx = cx1 + f * dx, fy = cy1 + f * dy;
    if (v == 0.0) {
        *ax = fx;
        *ay = fy;
        return 1;
    }
    // h is half the chord divided by the centre distance, so it scales (dx, dy) directly. Radii 5
    // and 5 with centres 8 apart give v = 2304 and h = 48 / 128 = 0.375, hence (4, 3) and (4, -3).
    const double h = std::sqrt(v) / (2.0 * s);
    *ax = fx - dy * h;
    *ay = fy + dx * h;
    *bx = fx + dy * h;
    *by = fy - dx * h;
    return 2;
}

namespace {

// Chooses the crossing nearer to (px, py): the first only when the second
// is strictly farther.
int choose_near(int n, const double* xs, const double* ys, double* px, double* py, double* ox2,
                double* oy2)
{
    if (n <= 0) return 0;
    if (n == 1) {
        *px = xs[0];
        *py = ys[0];
        return 1;
    }
    // Both distances must be taken before the chosen crossing overwrites the reference point in px
    // and py.
    const double d0 = (xs[0] - *px) * (xs[0] - *px) + (ys[0] - *py) * (ys[0] - *py);
    const double d1 = (xs[1] - *px) * (xs[1] - *px) + (ys[1] - *py) * (ys[1] - *py);
    const int near = d1 > d0 ? 0 : 1;
    *px = xs[near];
    *py = ys[near];
    if (ox2) *ox2 = xs[1 - near];
    if (oy2) *oy2 = ys[1 - near];
    // One crossing and two both give 1; with one, ox2 and oy2 keep what they held.
    return 1;
}

}  // namespace

int xtov_near_cross_line_circle(double x1, double y1, double x2, double y2, double cx, double cy,
                                double r, double* px, double* py, double* ox2, double* oy2)
{
    double xs[2], ys[2];
    const int n = xtov_cross_line_circle(cx, cy, r, x1, y1, x2, y2, &xs[0], &ys[0], &xs[1], &ys[1]);
    return choose_near(n, xs, ys, px, py, ox2, oy2);
}

int xtov_near_cross_circles(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                            double* px, double* py, double* ox2, double* oy2)
{
    double xs[2], ys[2];
    const int n = xtov_cross_circles(cx1, cy1, r1, cx2, cy2, r2, &xs[0], &ys[0], &xs[1], &ys[1]);
    return choose_near(n, xs, ys, px, py, ox2, oy2);
}

int xtov_point_in_segment_box(double x1, double y1, double x2, double y2, double px, double py,
                              double tolerance)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0.0) return 0;
    const double ux = dx / len, uy = dy / len;
    // The ends move along the segment only, so the point must already be on its line. A horizontal
    // segment has a box of zero height whatever the tolerance, and py must equal y1 exactly.
    const double sx = x1 - tolerance * ux, sy = y1 - tolerance * uy;
    const double ex = x2 + tolerance * ux, ey = y2 + tolerance * uy;
    const bool in_x = (sx <= ex) ? (sx <= px && px <= ex) : (ex <= px && px <= sx);
    const bool in_y = (sy <= ey) ? (sy <= py && py <= ey) : (ey <= py && py <= sy);
    return in_x && in_y ? 1 : 0;
}

int xtov_angle_on_arc(double start, double end, double angle, double tolerance)
{
    // Sweep and angle are both measured from the widened start, which removes the seam at 360. For
    // 350..10 and angle 0 without tolerance, span is 20 and offset 10, so it is on the arc; angle
    // 20 has offset 30 and is not.
    double span = reduce_turns((end + tolerance) - (start - tolerance));
    while (span < 0.0) span += 360.0;
    while (span > 720.0) span -= 360.0;
    double offset = reduce_turns(angle - (start - tolerance));
    while (offset < 0.0) offset += 360.0;
    while (offset > 720.0) offset -= 360.0;
    return span >= offset ? 1 : 0;
}

double xtov_angle_offset(double a, double b, double slack)
{
    double d = b - a;
    // A NaN or infinite difference counts as no offset, so it never reaches the caller.
    if (!std::isfinite(d)) return 0.0;
    d = reduce_turns(d);
    while (d < 0.0) d += 360.0;
    while (d > 360.0) d -= 360.0;
    // An offset within slack of a full turn is taken as slightly backwards: 10 to 5 with slack 10
    // gives 355, then -5. With slack 0 a full 360 stays 360 and does not collapse to 0.
    return d > 360.0 - slack ? d - 360.0 : d;
}

int xtov_extend_segment(double x1, double y1, double x2, double y2, double* ox1, double* oy1,
                        double* ox2, double* oy2, double extension)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0.0) return 0;
    // Success without writing: the outputs keep their contents, so a caller that reads them must
    // have set them beforehand.
    if (extension == 0.0) return 1;
    const double ux = dx / len * extension, uy = dy / len * extension;
    *ox1 = x1 - ux;
    *oy1 = y1 - uy;
    *ox2 = x2 + ux;
    *oy2 = y2 + uy;
    return 1;
}

void xtov_swap_ints(int* a, int* b)
{
    const int t = *a;
    *a = *b;
    *b = t;
}

void xtov_swap_doubles(double* a, double* b)
{
    const double t = *a;
    *a = *b;
    *b = t;
}

int xfc_cross_or_not(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4, double* ox, double* oy, double tolerance1, double tolerance2)
{
    double x, y;
    if (!xtov_cross_lines(x1, y1, x2, y2, x3, y3, x4, y4, &x, &y)) return 0;
    // Each segment lengthened about its midpoint; the crossing must lie
    // within both boxes of the lengthened ends.
    auto within = [x, y](double ax, double ay, double bx, double by, double t) {
        const double len = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
        if (len == 0.0) return false;
        // Scaling about the midpoint by f moves each end out by t. For (0, 0)-(1, 0) and t = 1, f
        // is 3 and the ends become -1 and 2.
        const double f = (len + 2.0 * t) / len;
        const double mx = (ax + bx) / 2.0, my = (ay + by) / 2.0;
        const double sx = mx + (ax - mx) * f, sy = my + (ay - my) * f;
        const double ex = mx + (bx - mx) * f, ey = my + (by - my) * f;
        // A product is positive only when the crossing lies beyond both ends on the same side, so
        // the ends need no sorting and touching an end counts.
        return !((x - sx) * (x - ex) > 0.0 || (y - sy) * (y - ey) > 0.0);
    };
    if (!within(x1, y1, x2, y2, tolerance1)) return 0;
    if (!within(x3, y3, x4, y4, tolerance2)) return 0;
    if (ox) *ox = x;
    if (oy) *oy = y;
    return 1;
}

int xcf_cross_line_arc(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                       double start, double end, double* xs, double* ys, double tolerance)
{
    if (!(r > 0.0)) return 0;
    // The tolerance is a length, but the arc test needs degrees: 1 unit at radius 10 is about
    // 5.73. The radius check above keeps this division valid.
    const double t = intersections_arc_length_angle(tolerance, r);
    double px[2], py[2];
    const int n = xtov_cross_line_circle(cx, cy, r, x1, y1, x2, y2, &px[0], &py[0], &px[1], &py[1]);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!xtov_point_in_segment_box(x1, y1, x2, y2, px[i], py[i], tolerance)) continue;
        if (!xtov_angle_on_arc(start, end, xtov_point_angle(cx, cy, px[i], py[i]), t)) continue;
        // Compacting keeps the order along the segment; xs and ys need room for two values.
        xs[kept] = px[i];
        ys[kept] = py[i];
        ++kept;
    }
    return kept;
}

int xcf_cross_arc_arc(double cx1, double cy1, double r1, double start1, double end1, double cx2,
                      double cy2, double r2, double start2, double end2, double* xs, double* ys,
                      double tolerance)
{
    if (!(r1 > 0.0) || !(r2 > 0.0)) return 0;
    // Each arc gets its own angle, since the same length spans fewer degrees on a larger radius.
    const double t1 = intersections_arc_length_angle(tolerance, r1), t2 = intersections_arc_length_angle(tolerance, r2);
    double px[2], py[2];
    const int n = xtov_cross_circles(cx1, cy1, r1, cx2, cy2, r2, &px[0], &py[0], &px[1], &py[1]);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        // The same point has a different angle from each centre, so each arc is tested from its
        // own.
        if (!xtov_angle_on_arc(start1, end1, xtov_point_angle(cx1, cy1, px[i], py[i]), t1)) continue;
        if (!xtov_angle_on_arc(start2, end2, xtov_point_angle(cx2, cy2, px[i], py[i]), t2)) continue;
        xs[kept] = px[i];
        ys[kept] = py[i];
        ++kept;
    }
    return kept;
}
