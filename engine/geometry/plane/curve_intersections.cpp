/*
 * Solves the crossings of infinite lines, circles and ellipses in closed form, and the touching
 * points of tangents to an ellipse. For a placed ellipse the input points are carried into its own
 * frame, solved there by the function for an origin-centred, axis-parallel ellipse, and the
 * results carried back. When one point is returned, the caller's second pair is left as it was.
 * For circles and ellipses, tangency is an exact zero of the discriminant with no tolerance; the
 * line solver in space uses fixed absolute limits instead.
 */
#include "engine/geometry/plane/curve_intersections.h"

#include <cmath>

#include "engine/geometry/numeric/numeric_constants.h"

namespace {

constexpr double kCurveIntersectionsDegToRad = kNumericPi / 180.0;

// Points between the world and the frame of a placed ellipse.
struct EllipseFrame {
    double cx, cy, c, s;
    // With a rotation of exactly 0 the products with c and s are skipped and the change of frame
    // is a plain shift.
    bool turned;
    EllipseFrame(double cx_, double cy_, double rotation)
        : cx(cx_), cy(cy_), c(std::cos(rotation * kCurveIntersectionsDegToRad)), s(std::sin(rotation * kCurveIntersectionsDegToRad)),
          turned(rotation != 0.0)
    {
    }
    void ToLocal(double x, double y, double* lx, double* ly) const
    {
        x -= cx;
        y -= cy;
        *lx = turned ? c * x + s * y : x;
        *ly = turned ? -s * x + c * y : y;
    }
    void ToWorld(double* x, double* y) const
    {
        // Both old values are read before either is written, since the point is replaced in place.
        const double lx = *x, ly = *y;
        *x = (turned ? c * lx - s * ly : lx) + cx;
        *y = (turned ? s * lx + c * ly : ly) + cy;
    }
};

}  // namespace

int IntersectLines2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double* out_x, double* out_y, int use_tolerance, double tol)
{
    const double d1x = x2 - x1, d1y = y2 - y1, d2x = x4 - x3, d2y = y4 - y3;
    // Cross product of the directions. For (0,0)-(2,2) and (0,2)-(2,0) it is 2*2 + 2*2 = 8, and t
    // = u = 4 / 8 = 0.5 gives (1, 1). Only an exact 0 counts as parallel.
    const double den = d1y * d2x - d1x * d2y;
    if (den == 0.0) return 0;
    const double t = (d2x * (y3 - y1) - d2y * (x3 - x1)) / den;
    const double u = (d1x * (y3 - y1) - d1y * (x3 - x1)) / den;
    *out_x = x1 + t * d1x;
    *out_y = y1 + t * d1y;
    // The tolerance is a share of each segment's length, not a distance: 0.01 on a segment of
    // length 2 allows 0.02 beyond its end.
    const double lo = use_tolerance ? -tol : 0.0, hi = use_tolerance ? 1.0 + tol : 1.0;
    return (t >= lo && t <= hi && u >= lo && u <= hi) ? 1 : -1;
}

int IntersectLines3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                     double z3, double x4, double y4, double z4, double* out_x, double* out_y, double* out_z)
{
    double d1x = x2 - x1, d1y = y2 - y1, d1z = z2 - z1;
    double d2x = x4 - x3, d2y = y4 - y3, d2z = z4 - z3;
    const double l1 = std::sqrt(d1x * d1x + d1y * d1y + d1z * d1z);
    const double l2 = std::sqrt(d2x * d2x + d2y * d2y + d2z * d2z);
    // Must come before the divisions by the lengths; nothing is written for lines this short.
    if (l1 < 1e-4 || l2 < 1e-4) return -1;
    d1x /= l1, d1y /= l1, d1z /= l1;
    d2x /= l2, d2y /= l2, d2z /= l2;
    // The absolute cosine treats opposite directions as parallel too. The limit 1e-4 corresponds
    // to an angle of about 0.8 degrees.
    if (std::fabs(1.0 - std::fabs(d1x * d2x + d1y * d2y + d1z * d2z)) < 1e-4) return 0;

    auto same = [](double ax, double ay, double az, double bx, double by, double bz) {
        return ax == bx && ay == by && az == bz;
    };
    // Parallel lines have left by now, so an exactly shared point is the one crossing and needs no
    // plane.
    if (same(x1, y1, z1, x3, y3, z3) || same(x1, y1, z1, x4, y4, z4)) {
        *out_x = x1, *out_y = y1, *out_z = z1;
        return 1;
    }
    if (same(x2, y2, z2, x3, y3, z3) || same(x2, y2, z2, x4, y4, z4)) {
        *out_x = x2, *out_y = y2, *out_z = z2;
        return 1;
    }

    // Normal of the plane through P3 and the first line; components that
    // are tiny against another are taken as zero.
    const double ax = x1 - x3, ay = y1 - y3, az = z1 - z3, bx = x2 - x3, by = y2 - y3, bz = z2 - z3;
    double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    // Compares two components and zeroes the negligible one, which switches off the projection
    // belonging to it below. The three calls run in sequence, so a later one sees what an earlier
    // one zeroed.
    auto thin = [](double& p, double& q) {  // p against q
        if (q == 0.0) return;
        const double ratio = std::fabs(p / q);
        if (ratio > 10000.0)
            q = 0.0;
        else if (ratio < 1e-5)
            p = 0.0;
    };
    thin(nx, ny);
    thin(ny, nz);
    thin(nz, nx);
    if (nx == 0.0 && ny == 0.0 && nz == 0.0) {
        *out_x = x3, *out_y = y3, *out_z = z3;
        return -1;
    }
    const double nlen = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Distance of the fourth point from the plane of the other three; at 0.001 or more the lines
    // are skew. The limit is absolute and does not grow with the coordinates.
    if (std::fabs((x4 - x1) * nx + (y4 - y1) * ny + (z4 - z1) * nz) / nlen >= 0.001) return -1;

    // The lines meet in the plane: intersect the projections that the plane
    // does not stand on edge in.
    double x = x3, y = y3, z = z3;
    double p, q;
    // A result of -1 is accepted as well as 1, because the lines are infinite. A coordinate that
    // no projection sets keeps the value from the third point: in the plane x = 5 only this call
    // runs and x stays 5. Where several run, the later one overwrites.
    if (nx != 0.0 && IntersectLines2D(y1, z1, y2, z2, y3, z3, y4, z4, &p, &q, 0, 0.0) != 0) y = p, z = q;
    if (ny != 0.0 && IntersectLines2D(z1, x1, z2, x2, z3, x3, z4, x4, &p, &q, 0, 0.0) != 0) z = p, x = q;
    if (nz != 0.0 && IntersectLines2D(x1, y1, x2, y2, x3, y3, x4, y4, &p, &q, 0, 0.0) != 0) x = p, y = q;
    *out_x = x, *out_y = y, *out_z = z;
    return 1;
}

int IntersectLineCircle2D(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                          double* ox1, double* oy1, double* ox2, double* oy2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double dd = dx * dx + dy * dy;
    if (dd == 0.0) return 0;
    const double wx = cx - x1, wy = cy - y1;
    // cross / sqrt(dd) is the distance of the centre from the line, and dot / dd the line
    // parameter of the foot below the centre. Keeping dd undivided leaves the discriminant free of
    // a square root, so simple tangent input can reach exactly 0.
    const double cross = dx * wy - dy * wx, dot = dx * wx + dy * wy;
    const double disc = dd * r * r - cross * cross;
    if (disc < 0.0) return 0;
    if (disc == 0.0) {
        *ox1 = x1 + dx * dot / dd;
        *oy1 = y1 + dy * dot / dd;
        return 1;
    }
    const double root = std::sqrt(disc);
    *ox1 = x1 + dx * (dot - root) / dd;
    *oy1 = y1 + dy * (dot - root) / dd;
    *ox2 = x1 + dx * (dot + root) / dd;
    *oy2 = y1 + dy * (dot + root) / dd;
    return 2;
}

int IntersectCircles2D(double cx1, double cy1, double r1, double cx2, double cy2, double r2, double* ox1,
                       double* oy1, double* ox2, double* oy2)
{
    const double dx = cx2 - cx1, dy = cy2 - cy1;
    const double m = dx * dx + dy * dy;
    if (m == 0.0) return 0;
    const double k = r2 * r2 - r1 * r1;
    // Negative both when the circles lie apart and when one lies inside the other. Two unit
    // circles 1 apart give 2*1*2 - 1 - 0 = 3; at distance 2 they give 16 - 16 = 0 and touch.
    const double disc = 2.0 * m * (r1 * r1 + r2 * r2) - m * m - k * k;
    if (disc < 0.0) return 0;
    // Fraction of the way between the centres at which the common chord crosses it; equal radii
    // give 0.5. The half chord o below is likewise in units of the centre distance, so multiplying
    // by dx and dy restores its length.
    const double f = 0.5 - k / (2.0 * m);
    const double mx = cx1 + dx * f, my = cy1 + dy * f;
    if (disc == 0.0) {
        *ox1 = mx;
        *oy1 = my;
        return 1;
    }
    const double o = std::sqrt(disc) / (2.0 * m);
    *ox1 = mx - o * dy;
    *oy1 = my + o * dx;
    *ox2 = mx + o * dy;
    *oy2 = my - o * dx;
    return 2;
}

int IntersectLineEllipseAxes2D(double rx, double ry, double x1, double y1, double x2, double y2, double* ox1,
                               double* oy1, double* ox2, double* oy2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0.0) return 0;
    const double ux = dx / len, uy = dy / len;
    // Signed distance of the line from the centre. D below is the square of the largest such
    // distance at which a line of this direction still touches the ellipse, so the sign of e
    // decides between missing and crossing.
    const double s = y1 * ux - x1 * uy;
    const double D = ux * ux * ry * ry + uy * uy * rx * rx;
    if (D == 0.0) return 0;
    const double e = D - s * s;
    if (e < 0.0) return 0;
    // With positive radii the first point is the one further along the direction from (x1, y1) to
    // (x2, y2), the reverse of the order in IntersectLineCircle2D.
    const double w = std::sqrt(e);
    *ox1 = rx * (w * ux * ry - s * uy * rx) / D;
    *oy1 = ry * (w * uy * rx + s * ux * ry) / D;
    if (e == 0.0) return 1;
    *ox2 = rx * (-s * uy * rx - w * ux * ry) / D;
    *oy2 = ry * (s * ux * ry - w * uy * rx) / D;
    return 2;
}

int IntersectLineEllipse2D(double cx, double cy, double rx, double ry, double rotation, double x1, double y1,
                           double x2, double y2, double* ox1, double* oy1, double* ox2, double* oy2)
{
    const EllipseFrame frame(cx, cy, rotation);
    double lx1, ly1, lx2, ly2;
    frame.ToLocal(x1, y1, &lx1, &ly1);
    frame.ToLocal(x2, y2, &lx2, &ly2);
    // Solved into local arrays so that just the n points found are turned back and handed over.
    double px[2], py[2];
    const int n = IntersectLineEllipseAxes2D(rx, ry, lx1, ly1, lx2, ly2, &px[0], &py[0], &px[1], &py[1]);
    for (int i = 0; i < n; ++i) frame.ToWorld(&px[i], &py[i]);
    if (n >= 1) *ox1 = px[0], *oy1 = py[0];
    if (n >= 2) *ox2 = px[1], *oy2 = py[1];
    return n;
}

int TangentPointsEllipseAxes2D(double px, double py, double rx, double ry, double* ox1, double* oy1, double* ox2,
                               double* oy2)
{
    const double rx2 = rx * rx, ry2 = ry * ry;
    const double o = ry2 * px * px + rx2 * py * py;
    if (o == 0.0) return 0;
    // Positive outside, 0 on the ellipse, negative inside. For (4, 0) and radii 2 and 1, o = 16
    // and e = 12, giving the touching points (1, -0.866) and (1, 0.866).
    const double e = o - rx2 * ry2;
    if (e < 0.0) return 0;
    const double t = std::sqrt(e);
    *ox1 = rx2 * (py * t + ry2 * px) / o;
    *oy1 = ry2 * (py * rx2 - px * t) / o;
    if (e == 0.0) return 1;
    *ox2 = rx2 * (ry2 * px - py * t) / o;
    *oy2 = ry2 * (py * rx2 + px * t) / o;
    return 2;
}

int TangentPointsEllipse2D(double px, double py, double cx, double cy, double rx, double ry, double rotation,
                           double* ox1, double* oy1, double* ox2, double* oy2)
{
    const EllipseFrame frame(cx, cy, rotation);
    double lx, ly;
    frame.ToLocal(px, py, &lx, &ly);
    double tx[2], ty[2];
    const int n = TangentPointsEllipseAxes2D(lx, ly, rx, ry, &tx[0], &ty[0], &tx[1], &ty[1]);
    for (int i = 0; i < n; ++i) frame.ToWorld(&tx[i], &ty[i]);
    if (n >= 1) *ox1 = tx[0], *oy1 = ty[0];
    if (n >= 2) *ox2 = tx[1], *oy2 = ty[1];
    return n;
}
