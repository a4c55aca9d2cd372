/*
 * Turns the points placed so far into the segments of one figure, keeping nothing between calls.
 * The plain line figures just join their points. The box and both trapezoids first lift the base
 * parallel to itself up to a third point, then choose the two top corners on that lifted line.
 */
#include "plugins/sheets/durira/box_figures.h"

#include <cmath>

namespace durira {

namespace {

struct BoxTop {
    double theta = 0;  // degrees of the base P1 -> P2
    Vec p1, p2;        // the base's ends lifted by the height
};

// The base P1-P2 lifted to the height of `towards`, on its side.
BoxTop box_top(Vec p1, Vec p2, Vec towards, double pi)
{
    BoxTop t;
    t.theta = std::atan2(p2.y - p1.y, p2.x - p1.x) * 180 / pi;
    // The sign for P1 against P2 -> towards equals that of towards against P1 -> P2. With P1
    // (0,0), P2 (10,0) and towards (8,4) it is 1, so the lift goes along 90 degrees by 4, to (0,4)
    // and (10,4).
    const double phi = box_side(p1, p2, towards) > 0 ? t.theta + 90 : t.theta - 90;
    const Vec f = foot_point(towards, p1, p2);
    const double h = std::hypot(towards.x - f.x, towards.y - f.y);
    t.p1 = polar_point(p1.x, p1.y, phi, h, pi);
    t.p2 = polar_point(p2.x, p2.y, phi, h, pi);
    return t;
}

// The top corner over P1's end at the distance of `corner` from the top's
// middle: the symmetric trapezoid's left corner.
Vec box_mirrored_corner(const BoxTop& t, Vec corner, double pi)
{
    // With the top (0,4)-(10,4) and the corner (8,4), the middle is (5,4) and the result (2,4).
    const Vec c{(t.p1.x + t.p2.x) / 2, (t.p1.y + t.p2.y) / 2};
    return polar_point(c.x, c.y, t.theta + 180, std::hypot(c.x - corner.x, c.y - corner.y), pi);
}

}  // namespace

int box_side(Vec p, Vec s, Vec e)
{
    const double l = std::hypot(e.x - s.x, e.y - s.y);
    // Written as a negation so that a NaN length also leaves here, before the divisions.
    if (!(l >= 1e-9)) return -1;
    const double d = std::hypot(p.x - s.x, p.y - s.y);
    if (d < 1e-9) return 0;
    const double c = (e.x - s.x) / l * ((p.y - s.y) / d) - (e.y - s.y) / l * ((p.x - s.x) / d);
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

int box_lines(const BoxPoints& p, double pi, BoxLine out[4])
{
    switch (p.figure) {
    case kBoxOneLine:
        out[0] = {p.p1, p.m};
        return 1;
    case kBoxTwoLines:
        out[0] = {p.p1, p.p2};
        out[1] = {p.p2, p.m};
        return 2;
    case kBoxThreeLines:
        out[0] = {p.p1, p.p2};
        out[1] = {p.p2, p.p3};
        out[2] = {p.p3, p.m};
        return 3;
    case kBoxBox: {
        const BoxTop t = box_top(p.p1, p.p2, p.m, pi);
        out[0] = {p.p1, p.p2};
        out[1] = {p.p1, t.p1};
        out[2] = {p.p2, t.p2};
        out[3] = {t.p1, t.p2};
        return 4;
    }
    case kBoxTrapezoid3: {
        const BoxTop t = box_top(p.p1, p.p2, p.m, pi);
        const Vec q = box_mirrored_corner(t, p.m, pi);
        out[0] = {p.p1, p.p2};
        out[1] = {p.p1, q};
        out[2] = {p.p2, p.m};
        out[3] = {q, p.m};
        return 4;
    }
    default: {
        const BoxTop t = box_top(p.p1, p.p2, p.t, pi);
        Vec q = t.p1, right = p.t;
        if (p.stage == 3) {
            q = box_mirrored_corner(t, p.t, pi);
        } else if (p.stage == 4) {
            // At stage 4 the left side is the line from P1 through M, cut with the top.
            if (!line_intersection(t.p1, t.p2, p.m, p.p1, q)) return -1;
        } else {
            // Before stage 3 both top corners are the lifted base ends, a plain box.
            right = t.p2;
        }
        out[0] = {p.p1, p.p2};
        out[1] = {p.p1, q};
        out[2] = {p.p2, right};
        out[3] = {q, right};
        return 4;
    }
    }
}

}  // namespace durira
