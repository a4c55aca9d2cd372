/*
 * Turns a line or an arc into closed figures, each a list of segments joined end to end. The
 * functions for lines and arcs work out where each figure starts and ends, and box_figure sets its
 * corners at right angles to that stretch. Angles are in degrees and grow counter-clockwise on a
 * screen whose y runs down. Nothing is kept between calls.
 */
#include "plugins/aids/SPANRULE/box_figures.h"

#include <cmath>

namespace spanrule {

namespace {

constexpr double kBoxPi = 3.141592653589793;

// The unit vector at `degrees` as the screen shows it (y down).
TickPoint box_dir(double degrees)
{
    const double r = -degrees * kBoxPi / 180.0;
    return {std::cos(r), std::sin(r)};
}

// Undoes box_dir: from (0,0) to (0,-10), straight up on the screen, gives 90.
double box_angle(TickPoint a, TickPoint b) { return std::atan2(-(b.y - a.y), b.x - a.x) * 180.0 / kBoxPi; }

TickPoint box_plus(TickPoint p, TickPoint d, double k) { return {p.x + d.x * k, p.y + d.y * k}; }

// Gives one segment fewer than there are points, so a caller closes a figure by repeating its
// first point at the end.
std::vector<Tick> box_outline(const std::vector<TickPoint>& points)
{
    std::vector<Tick> out;
    for (size_t i = 0; i + 1 < points.size(); ++i) out.push_back({points[i], points[i + 1]});
    return out;
}

}  // namespace

std::vector<Tick> box_figure(BoxShape shape, TickPoint a, TickPoint b, double width)
{
    const double alpha = box_angle(a, b);
    const TickPoint np = box_dir(alpha + 90), nm = box_dir(alpha - 90), k = box_dir(alpha - 180);
    const double h = width / 2, q = width / 4;
    switch (shape) {
    case BoxShape::Triangle:
        return box_outline({box_plus(a, np, h), box_plus(a, nm, h), b, box_plus(a, np, h)});
    case BoxShape::Arrow: {
        // The head takes the last half width before b. With width 100, a (0,0) and b (300,0), the
        // neck is at (250,0), the shaft is 50 wide and the head 100.
        const TickPoint neck = box_plus(b, k, h);
        return box_outline({box_plus(a, np, q), box_plus(a, nm, q), box_plus(neck, nm, q), box_plus(neck, nm, h), b,
                            box_plus(neck, np, h), box_plus(neck, np, q), box_plus(a, np, q)});
    }
    case BoxShape::Box:
    default:
        return box_outline(
            {box_plus(a, np, h), box_plus(a, nm, h), box_plus(b, nm, h), box_plus(b, np, h), box_plus(a, np, h)});
    }
}

std::vector<std::vector<Tick>> box_figures_on_line(TickPoint p1, TickPoint p2, int side, const BoxFigureSettings& s)
{
    std::vector<std::vector<Tick>> out;
    // The negated test turns away a NaN length as well as 0.
    if (!(std::hypot(p2.x - p1.x, p2.y - p1.y) > 0)) return out;
    const double alpha = box_angle(p1, p2);
    if (side == 1 || side == 2) {
        const TickPoint off = box_dir(side == 1 ? alpha - 90 : alpha + 90);
        p1 = box_plus(p1, off, s.shift);
        p2 = box_plus(p2, off, s.shift);
    }
    if (!s.at_divisions) {
        out.push_back(s.flip ? box_figure(s.shape, p2, p1, s.width) : box_figure(s.shape, p1, p2, s.width));
        return out;
    }
    if (s.parts < 1) return out;
    const TickPoint v = box_dir(s.flip ? alpha + 180 : alpha);
    const double h = s.length / 2;
    for (int i = 0; i <= s.parts; ++i) {
        // With 4 parts this leaves 3 figures, or 5 with edge.
        if (!s.edge && (i == 0 || i == s.parts)) continue;
        const TickPoint q{p1.x + i * (p2.x - p1.x) / s.parts, p1.y + i * (p2.y - p1.y) / s.parts};
        out.push_back(box_figure(s.shape, box_plus(q, v, -h), box_plus(q, v, h), s.width));
    }
    return out;
}

std::vector<std::vector<Tick>> box_figures_on_arc(TickPoint c, double r, double a0, double a1, int side,
                                                  const BoxFigureSettings& s)
{
    std::vector<std::vector<Tick>> out;
    if (s.parts < 1) return out;
    // From 270 to 90 degrees the difference of -180 becomes a sweep of 180.
    double sweep = a1 - a0;
    while (sweep < 0) sweep += 360;
    if (sweep == 0) sweep = 360;
    const double d = side == 1 ? -s.shift : side == 2 ? s.shift : 0;
    // The figure lies along the tangent at theta; unless flipped, it points towards falling
    // angles.
    const double e = s.flip ? -90 : 90, h = s.length / 2;
    for (int i = 0; i <= s.parts; ++i) {
        if (!s.edge && (i == 0 || i == s.parts)) continue;
        const double theta = a0 + i * sweep / s.parts;
        const TickPoint q = box_plus(c, box_dir(theta), r + d);
        out.push_back(box_figure(s.shape, box_plus(q, box_dir(theta + e), h), box_plus(q, box_dir(theta - e), h), s.width));
    }
    return out;
}

}  // namespace spanrule
