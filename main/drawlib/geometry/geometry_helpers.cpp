// Small geometry helpers: bounding boxes, angle ranges, parallel lines, the
// foot of a perpendicular, segment crossings and the strict arc crossers.
#include <algorithm>
#include <cmath>

#include "main/drawlib/geometry/intersections.h"

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// The plain polar angle (y up) of P about C in radians, 0..2pi.
double plain_angle(double cx, double cy, double px, double py)
{
    double a = std::atan2(py - cy, px - cx);
    if (a < 0.0) a += kTwoPi;
    return a;
}

// Keeps the crossings whose plain angle about C lies strictly inside the
// arc; a kept second crossing moves into the first pair.
int keep_on_arc(int n, double cx, double cy, double start, double end, double* ax, double* ay,
                double* bx, double* by)
{
    // Reads only the pairs that n says were filled, as the crossers may leave the others unset.
    double xs[2] = {n > 0 ? *ax : 0.0, n > 1 ? *bx : 0.0};
    double ys[2] = {n > 0 ? *ay : 0.0, n > 1 ? *by : 0.0};
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!xtov_angle_between(start, end, plain_angle(cx, cy, xs[i], ys[i]))) continue;
        if (kept == 0) {
            *ax = xs[i];
            *ay = ys[i];
        } else {
            *bx = xs[i];
            *by = ys[i];
        }
        ++kept;
    }
    // Only the first `kept` pairs count. When the first crossing is dropped and the second kept,
    // the second pair still holds its old value, so callers must go by the count.
    return kept;
}

}  // namespace

// The minimums go to out[0..2] and the maximums to out[3..5]. The third axis runs from a to a + b,
// and b may be negative: a = 5, b = -2 gives 3..5.
void xtov_segment_bounds(double x1, double y1, double x2, double y2, double a, double b,
                         double out[6])
{
    out[0] = std::min(x1, x2);
    out[1] = std::min(y1, y2);
    out[2] = std::min(a, a + b);
    out[3] = std::max(x1, x2);
    out[4] = std::max(y1, y2);
    out[5] = std::max(a, a + b);
}

// Same layout as xtov_segment_bounds, using the whole circle even where only an arc of it is
// meant.
void xtov_circle_bounds(double cx, double cy, double r, double a, double b, double out[6])
{
    out[0] = cx - r;
    out[1] = cy - r;
    out[2] = std::min(a, a + b);
    out[3] = cx + r;
    out[4] = cy + r;
    out[5] = std::max(a, a + b);
}

// The result lies in 0..360 with both ends possible: 720 comes out as 360, but -360 as 0. Callers
// that compare wrapped angles must allow for the two forms of the same direction.
double xtov_wrap_angle(double angle)
{
    if (!std::isfinite(angle)) return 0.0;
    if (angle > 3600.0 || angle < -3600.0) angle = std::fmod(angle, 360.0);
    while (angle < 0.0) angle += 360.0;
    while (angle > 360.0) angle -= 360.0;
    return angle;
}

// Both ends are excluded. When the wrapped end is not above the start, the range runs through 0:
// for 350..10, 355 passes by the first test and 5 by the second. Equal ends accept every angle but
// the end itself.
int xtov_angle_between(double start, double end, double angle)
{
    const double s = xtov_wrap_angle(start), e = xtov_wrap_angle(end), a = xtov_wrap_angle(angle);
    if (e > s) return s < a && a < e ? 1 : 0;
    return a > s || a < e ? 1 : 0;
}

int xtov_lines_parallel(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4)
{
    // Cross product of the two directions, compared with zero exactly and without a tolerance. A
    // zero-length segment counts as parallel to anything.
    return (y2 - y1) * (x4 - x3) - (y4 - y3) * (x2 - x1) == 0.0 ? 1 : 0;
}

// The foot lies on the endless line through the two points and may fall beyond either end. With a
// zero-length line the result is 0 and the outputs are not written.
int xtov_foot_of_perpendicular(double x1, double y1, double x2, double y2, double px, double py,
                               double* fx, double* fy)
{
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0) return 0;
    // Level and upright lines take their fixed coordinate straight from the input, so it carries
    // no rounding error.
    if (dy == 0.0) {
        *fx = px;
        *fy = y1;
        return 1;
    }
    if (dx == 0.0) {
        *fx = x1;
        *fy = py;
        return 1;
    }
    // t is the position along the line, 0 at the first point and 1 at the second. For
    // (0,0)-(10,10) and P = (10,0), t = 100 / 200 = 0.5 and the foot is (5,5).
    const double t = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
    *fx = x1 + t * dx;
    *fy = y1 + t * dy;
    return 1;
}

// Returns 1 when the crossing lies on both segments, ends included, and -1 when it lies only on
// their extensions; the point is written in both cases. Parallel segments give 0 and write
// nothing, even when they overlap.
int xtov_cross_segments(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4, double* ox, double* oy)
{
    const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    if (d == 0.0) return 0;
    // t and u are the positions of the crossing along the first and second segment. (0,0)-(10,0)
    // with (5,2)-(5,8) gives d = 60, t = 0.5 and u = -1/3, so the point is (5,0) and the result
    // -1.
    const double t = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / d;
    const double u = ((x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1)) / d;
    *ox = x1 + t * (x2 - x1);
    *oy = y1 + t * (y2 - y1);
    return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0 ? 1 : -1;
}

int xtov_cross_line_arc_strict(double x1, double y1, double x2, double y2, double cx, double cy,
                               double r, double start, double end, double* ax, double* ay,
                               double* bx, double* by)
{
    const int n = xtov_cross_line_circle(cx, cy, r, x1, y1, x2, y2, ax, ay, bx, by);
    return keep_on_arc(n, cx, cy, start, end, ax, ay, bx, by);
}

int xtov_cross_segment_arc_strict(double x1, double y1, double x2, double y2, double cx,
                                  double cy, double r, double start, double end, double* ax,
                                  double* ay, double* bx, double* by)
{
    const int n = xtov_cross_segment_circle(cx, cy, r, x1, y1, x2, y2, ax, ay, bx, by);
    return keep_on_arc(n, cx, cy, start, end, ax, ay, bx, by);
}

// Only the second circle is limited to an arc; the first counts whole.
int xtov_cross_circle_arc_strict(double cx1, double cy1, double r1, double cx2, double cy2,
                                 double r2, double start2, double end2, double* ax, double* ay,
                                 double* bx, double* by)
{
    const int n = xtov_cross_circles(cx1, cy1, r1, cx2, cy2, r2, ax, ay, bx, by);
    return keep_on_arc(n, cx2, cy2, start2, end2, ax, ay, bx, by);
}

int xtov_cross_arc_arc_strict(double cx1, double cy1, double r1, double start1, double end1,
                              double cx2, double cy2, double r2, double start2, double end2,
                              double* ax, double* ay, double* bx, double* by)
{
    const int n = xtov_cross_circles(cx1, cy1, r1, cx2, cy2, r2, ax, ay, bx, by);
    // The first pass moves its survivors to the front, so the second can take on1 as its count and
    // read just those.
    const int on1 = keep_on_arc(n, cx1, cy1, start1, end1, ax, ay, bx, by);
    return keep_on_arc(on1, cx2, cy2, start2, end2, ax, ay, bx, by);
}
