/*
 * Works out directions, points and arc tests for circles and ellipses in degrees, with radian
 * variants. Directions come from atan2 and are brought into one positive turn, so that the arc
 * test can compare plain numbers; the three-point arc builds on both. Ellipse angles are converted
 * by constructing a point and taking its direction.
 */
#include "engine/geometry/plane/angles.h"

#include <cmath>

#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/plane/curve_intersections.h"

namespace {

constexpr double kRadToDeg = 180.0 / kNumericPi;
constexpr double kDegToRad = kNumericPi / 180.0;

}  // namespace

double NormalizeAngleDeg(double* angle)
{
    double a = *angle;
    // The cut-off also bounds the loops, to fewer than 2800 turns. -30 becomes 330, and 720
    // becomes 360.
    if (std::fabs(a) > 1e6) {
        a = 0.0;
    } else {
        while (a < 0.0) a += 360.0;
        while (a > 360.0) a -= 360.0;
    }
    *angle = a;
    return a;
}

double VectorAngleDeg(double dx, double dy)
{
    if (dx == 0.0 && dy == 0.0) return 0.0;
    double a = std::atan2(dy, dx) * kRadToDeg;
    return NormalizeAngleDeg(&a);
}

double VectorAngleRad(double dx, double dy)
{
    if (dx == 0.0 && dy == 0.0) return 0.0;
    const double a = std::atan2(dy, dx);
    return a < 0.0 ? a + kNumericTwoPi : a;
}

int AngleInArc(double start, double end, double angle, int use_tolerance, double tol)
{
    NormalizeAngleDeg(&start);
    NormalizeAngleDeg(&end);
    NormalizeAngleDeg(&angle);
    const double t = use_tolerance ? tol : 0.0;
    if (start < end) return start - t <= angle && angle <= end + t;
    // The arc passes through 0: 350 to 10 accepts 355 and 5. Equal ends accept every angle.
    return angle <= end + t || angle >= start - t;
}

double ArcMidAngle(double start, double end)
{
    if (start < end) return (start + end) / 2.0;
    // The plain mean lies opposite the arc's middle when the arc passes through 0: 350 and 10
    // average 180, and the result is 360.
    double mid = (start + end) / 2.0 + 180.0;
    return NormalizeAngleDeg(&mid);
}

void RotatePoint2D(double* x, double* y, double cx, double cy, double angle)
{
    if (angle == 0.0) return;
    const double c = std::cos(angle * kDegToRad), s = std::sin(angle * kDegToRad);
    // Taken before *x is written, because the new y needs the old x too.
    const double dx = *x - cx, dy = *y - cy;
    *x = cx + dx * c - dy * s;
    *y = cy + dx * s + dy * c;
}

void PolarPoint2D(double x, double y, double r, double angle, double* out_x, double* out_y)
{
    *out_x = x + r * std::cos(angle * kDegToRad);
    *out_y = y + r * std::sin(angle * kDegToRad);
}

void EllipsePoint2D(double cx, double cy, double rx, double ry, double rotation, double t, double* out_x,
                    double* out_y)
{
    const double lx = rx * std::cos(t * kDegToRad), ly = ry * std::sin(t * kDegToRad);
    const double c = std::cos(rotation * kDegToRad), s = std::sin(rotation * kDegToRad);
    *out_x = cx + lx * c - ly * s;
    *out_y = cy + lx * s + ly * c;
}

double ConvertEllipseAngle(double rx, double ry, double angle, int to_polar, int in_radians)
{
    const double a = in_radians ? angle : angle * kDegToRad;
    if (to_polar) {
        // With rx = 2, ry = 1 and 45 degrees the point is (1.414, 0.707), at polar angle 26.57.
        const double x = rx * std::cos(a), y = ry * std::sin(a);
        return in_radians ? VectorAngleRad(x, y) : VectorAngleDeg(x, y);
    }
    // The point of the ellipse on the ray, then its parametric angle.
    const double dx = std::cos(a), dy = std::sin(a);
    double x1, y1, x2, y2;
    if (IntersectLineEllipseAxes2D(rx, ry, 0.0, 0.0, dx, dy, &x1, &y1, &x2, &y2) == 0) return angle;
    // The line meets the ellipse on both sides of the centre; the hit nearer (dx, dy) is the one
    // on the ray.
    const double d1 = (x1 - dx) * (x1 - dx) + (y1 - dy) * (y1 - dy);
    const double d2 = (x2 - dx) * (x2 - dx) + (y2 - dy) * (y2 - dy);
    const double x = d2 < d1 ? x2 : x1;
    // Rounding may put x a hair beyond the radius.
    const double rest = rx * rx - x * x;
    // The height on the circle of radius rx at the same x, whose direction is the parametric
    // angle: x = 1.414 with rx = 2 gives 45 degrees.
    double y = std::sqrt(rest > 0.0 ? rest : 0.0);
    double degrees = in_radians ? angle * kRadToDeg : angle;
    NormalizeAngleDeg(&degrees);
    // The square root carries no sign, so the lower half gets its own back here.
    if (degrees > 180.0 && degrees <= 360.0) y = -y;
    return in_radians ? VectorAngleRad(x, y) : VectorAngleDeg(x, y);
}

double ConvertEllipseAngleRotated(double rx, double ry, double rotation, double angle, int to_polar,
                                  int in_radians)
{
    if (rotation != 0.0) angle -= in_radians ? rotation * kDegToRad : rotation;
    return ConvertEllipseAngle(rx, ry, angle, to_polar, in_radians);
}

int ArcThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, double* cx,
                          double* cy, double* r, double* start, double* end, int* swapped)
{
    const double u = (x1 - x3) * (y1 - y2) - (y1 - y3) * (x1 - x2);
    if (u == 0.0) return 0;
    const double v = x1 * x1 + y1 * y1 - (x3 * x3 + y3 * y3);
    const double w = x1 * x1 + y1 * y1 - (x2 * x2 + y2 * y2);
    // Cramer's rule on the two equations saying that the centre is equally far from P1 and P3, and
    // from P1 and P2.
    const double ox = ((y1 - y2) * v - (y1 - y3) * w) / (2.0 * u);
    const double oy = -((x1 - x2) * v - (x1 - x3) * w) / (2.0 * u);
    *cx = ox;
    *cy = oy;
    *r = std::hypot(x1 - ox, y1 - oy);
    double s = VectorAngleDeg(x1 - ox, y1 - oy), e = VectorAngleDeg(x2 - ox, y2 - oy);
    int flag = 0;
    // P1 (1, 0), P2 (0, 1), P3 (-1, 0) give 0 to 90, which misses 180, so the arc becomes 90 to 0.
    if (!AngleInArc(s, e, VectorAngleDeg(x3 - ox, y3 - oy), 0, 0.0)) {
        const double t = s;
        s = e;
        e = t;
        flag = 1;
    }
    *start = s;
    *end = e;
    if (swapped) *swapped = flag;
    return 1;
}
