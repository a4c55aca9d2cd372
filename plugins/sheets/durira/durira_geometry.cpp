/*
 * Works out points and crossings in plain doubles without keeping any state; degenerate input gets
 * a defined answer instead of a division by zero.
 */
#include "plugins/sheets/durira/durira_geometry.h"

#include <cmath>

namespace durira {

Vec polar_point(double x, double y, double angle, double distance, double pi)
{
    if (distance == 0) return {x, y};
    const double t = angle * pi / 180;
    return {x + distance * std::cos(t), y + distance * std::sin(t)};
}

bool line_intersection(Vec a1, Vec a2, Vec b1, Vec b2, Vec& crossing)
{
    const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
    const double cross = ux * vy - uy * vx;
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    // Written as negated comparisons so that NaN is refused too.
    if (!(lengths > 0) || !(std::fabs(cross) >= 1e-9 * lengths)) return false;
    // t runs from 0 at a1 to 1 at a2 and is not limited to that range. For (0,0)-(10,0) and
    // (5,-5)-(5,5) it is 50 / 100 = 0.5, giving (5, 0).
    const double t = ((b1.x - a1.x) * vy - (b1.y - a1.y) * vx) / cross;
    const Vec c{a1.x + t * ux, a1.y + t * uy};
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    crossing = c;
    return true;
}

Vec foot_point(Vec p, Vec a, Vec b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    if (!(std::sqrt(l2) >= 0.001)) return a;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
    return {a.x + t * dx, a.y + t * dy};
}

}  // namespace durira
