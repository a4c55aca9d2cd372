/*
 * Computes tick segments as plain points, without touching a drawing: line_ticks steps along p1-p2
 * and offsets by the normal, arc_ticks steps through angles around the centre. Both run i from 0
 * to n and skip the two ends unless edge is set.
 */
#include "plugins/aids/SPANRULE/division_ticks.h"

#include <cmath>

namespace spanrule {

namespace {

constexpr double kTicksPi = 3.141592653589793;

TickPoint ticks_dir(double degrees)
{
    // The minus turns positive angles upwards where y grows downwards: 90 degrees gives (0, -1).
    const double r = -degrees * kTicksPi / 180.0;
    return {std::cos(r), std::sin(r)};
}

}  // namespace

std::vector<Tick> line_ticks(TickPoint p1, TickPoint p2, int n, bool edge, double length, int side)
{
    std::vector<Tick> out;
    const double d = std::hypot(p2.x - p1.x, p2.y - p1.y);
    if (!(d > 0) || n < 1) return out;
    const double ex = (p2.x - p1.x) / d, ey = (p2.y - p1.y) / d, h = length / 2;
    for (int i = 0; i <= n; ++i) {
        if (!edge && (i == 0 || i == n)) continue;
        const TickPoint q{p1.x + i * (p2.x - p1.x) / n, p1.y + i * (p2.y - p1.y) / n};
        const TickPoint left{q.x - ey * h, q.y + ex * h}, right{q.x + ey * h, q.y - ex * h};
        if (side == 1) out.push_back({q, left});
        else if (side == 2) out.push_back({q, right});
        else out.push_back({right, left});
    }
    return out;
}

std::vector<Tick> arc_ticks(TickPoint c, double r, double a0, double a1, int n, bool edge, double length, int side)
{
    std::vector<Tick> out;
    if (n < 1) return out;
    // A sweep across the zero angle is wrapped: 350 to 10 gives -340, then 20.
    double sweep = a1 - a0;
    while (sweep < 0) sweep += 360;
    if (sweep == 0) sweep = 360;
    // g and f are offsets from the radius: r = 200, length 100, side 1 runs from 100 to 200.
    const double g = side == 1 ? -length : side == 2 ? 0 : -length / 2;
    const double f = side == 1 ? 0 : side == 2 ? length : length / 2;
    for (int i = 0; i <= n; ++i) {
        if (!edge && (i == 0 || i == n)) continue;
        const TickPoint u = ticks_dir(a0 + i * sweep / n);
        out.push_back({{c.x + (r + g) * u.x, c.y + (r + g) * u.y}, {c.x + (r + f) * u.x, c.y + (r + f) * u.y}});
    }
    return out;
}

}  // namespace spanrule
