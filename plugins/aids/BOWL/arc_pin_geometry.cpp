#include "plugins/aids/BOWL/arc_pin_geometry.h"

#include <algorithm>
#include <cmath>

namespace bowl {

namespace {

constexpr double kPinPi = 3.141592653589793;

double pin_wrap(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    if (d >= 360.0) d = 0;
    return d;
}

// +1 or -1: the side of p against the directed line a -> b (0 on it).
int pin_side(PinPoint p, PinPoint a, PinPoint b)
{
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

// The centre of radius r over the chord s -> e on the given side.
bool pin_centre_over(PinPoint s, PinPoint e, double r, int side, PinPoint& c)
{
    const double dx = e.x - s.x, dy = e.y - s.y, chord = std::hypot(dx, dy);
    if (!(chord > 0) || !(chord / 2 <= r)) return false;
    const double h = std::sqrt(std::max(0.0, r * r - chord * chord / 4));
    const PinPoint mid{(s.x + e.x) / 2, (s.y + e.y) / 2};
    // The normal that lies on side +1 of s -> e.
    PinPoint n{-dy / chord, dx / chord};
    if (pin_side({mid.x + n.x, mid.y + n.y}, s, e) != 1) n = {-n.x, -n.y};
    const double k = side >= 0 ? h : -h;
    c = {mid.x + n.x * k, mid.y + n.y * k};
    return true;
}

}  // namespace

PinPoint arc_point_at(const PinArc& a, double degrees)
{
    const double t = degrees * kPinPi / 180;
    return {a.cx + a.r * std::cos(t), a.cy - a.r * std::sin(t)};
}

double angle_seen(PinPoint c, PinPoint p) { return pin_wrap(std::atan2(c.y - p.y, p.x - c.x) * 180 / kPinPi); }

bool full_circle(const PinArc& a) { return a.start == a.end || (a.start == 0 && a.end == 360); }

bool angle_on_arc(const PinArc& a, double degrees)
{
    if (full_circle(a)) return true;
    const double sweep = pin_wrap(a.end - a.start), at = pin_wrap(degrees - a.start);
    return at <= sweep;
}

bool arc_with_radius(const PinArc& a, bool start_moves, PinPoint q, PinArc& out)
{
    const PinPoint s = arc_point_at(a, a.start), e = arc_point_at(a, a.end);
    const int side = pin_side({a.cx, a.cy}, s, e);
    const PinPoint ns = start_moves ? q : s, ne = start_moves ? e : q;
    PinPoint c;
    if (!pin_centre_over(ns, ne, a.r, side == 0 ? 1 : side, c)) return false;
    out = a;
    out.cx = c.x;
    out.cy = c.y;
    out.start = angle_seen(c, ns);
    out.end = angle_seen(c, ne);
    return true;
}

bool circle_through(PinPoint p1, PinPoint p2, PinPoint p3, PinPoint& centre, double& radius)
{
    const double ax = p2.x - p1.x, ay = p2.y - p1.y, bx = p3.x - p1.x, by = p3.y - p1.y;
    const double d = 2 * (ax * by - ay * bx);
    const double scale = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by), 1.0});
    if (!(std::fabs(d) > 1e-12 * scale * scale)) return false;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
    centre = {p1.x + (by * a2 - ay * b2) / d, p1.y + (ax * b2 - bx * a2) / d};
    radius = std::hypot(p1.x - centre.x, p1.y - centre.y);
    return std::isfinite(radius);
}

bool arc_through(const PinArc& a, PinPoint q, PinArc& out)
{
    if (full_circle(a)) return false;
    const PinPoint s = arc_point_at(a, a.start), e = arc_point_at(a, a.end);
    PinPoint c;
    double r = 0;
    if (!circle_through(s, q, e, c, r)) return false;
    out.cx = c.x;
    out.cy = c.y;
    out.r = r;
    out.start = angle_seen(c, s);
    out.end = angle_seen(c, e);
    // The sweep from start to end runs through q; else the arc runs the
    // other way round, from the end point to the start point.
    if (!angle_on_arc(out, angle_seen(c, q))) {
        const double t = out.start;
        out.start = out.end;
        out.end = t;
    }
    return true;
}

bool flipped_arc(const PinArc& a, PinArc& out)
{
    if (full_circle(a)) return false;
    const PinPoint s = arc_point_at(a, a.start), e = arc_point_at(a, a.end);
    const int side = pin_side({a.cx, a.cy}, s, e);
    PinPoint c;
    if (!pin_centre_over(s, e, a.r, side == 0 ? 1 : -side, c)) {
        // A half circle: the centre stays on the chord; the other half.
        c = {a.cx, a.cy};
    }
    out = a;
    out.cx = c.x;
    out.cy = c.y;
    // Mirrored, the sweep runs from the end point to the start point.
    out.start = angle_seen(c, e);
    out.end = angle_seen(c, s);
    return true;
}

}  // namespace bowl
