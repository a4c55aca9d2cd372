// The crossing of two stored primitives, as the cross snap asks for it:
// lines count as infinite lines, arcs as the arcs themselves (a crossing of
// an arc's circle that lies off the arc is no crossing).
#include <cmath>

#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"

namespace {

struct Circle {
    double cx, cy, r, start, end;
};

bool live(const ZumenRecord* z, int i) { return i >= 0 && i < z->mat && zumen_type16(z, i) > 0; }

Circle circle_of(const ZumenRecord* z, int i)
{
    return {pw::arc_cx(z, i), pw::arc_cy(z, i), pw::arc_r(z, i), pw::arc_start(z, i),
            pw::arc_end(z, i)};
}

// A crossing lies on the arc when its angle is within the arc widened by
// one stored unit along the circle, the resolution of stored coordinates.
bool on_arc(const Circle& c, double x, double y)
{
    if (c.start == c.end || (c.start == 0.0 && c.end == 360.0)) return true;
    const double tolerance = c.r > 0.0 ? (1.0 / c.r) * 180.0 / pw::kPi : 0.0;
    return xtov_angle_on_arc(c.start, c.end, xtov_point_angle(c.cx, c.cy, x, y), tolerance) != 0;
}

// Keeps the crossings on the arcs and picks the one nearer the reference.
int pick(int n, double* xs, double* ys, const Circle* a, const Circle* b, double* x, double* y,
         double* x2, double* y2)
{
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        if (a && !on_arc(*a, xs[k], ys[k])) continue;
        if (b && !on_arc(*b, xs[k], ys[k])) continue;
        xs[kept] = xs[k];
        ys[kept] = ys[k];
        ++kept;
    }
    if (kept == 0) return 0;
    if (kept == 1) {
        *x = xs[0];
        *y = ys[0];
        return 1;
    }
    const double d0 = (xs[0] - *x) * (xs[0] - *x) + (ys[0] - *y) * (ys[0] - *y);
    const double d1 = (xs[1] - *x) * (xs[1] - *x) + (ys[1] - *y) * (ys[1] - *y);
    const int near = d1 > d0 ? 0 : 1;
    *x = xs[near];
    *y = ys[near];
    if (x2) *x2 = xs[1 - near];
    if (y2) *y2 = ys[1 - near];
    return 1;
}

}  // namespace

int xtov_cross_point_by_primitive(ZumenRecord* z, int i, int j, double* x, double* y, double* x2,
                                  double* y2)
{
    if (!live(z, i) || !live(z, j)) return 0;
    const int ki = zumen_kind(z, i), kj = zumen_kind(z, j);
    if (ki == KIND_LINE && kj == KIND_LINE) {
        return xtov_cross_lines(pw::word(z, 3, i), pw::word(z, 4, i), pw::word(z, 5, i),
                                pw::word(z, 6, i), pw::word(z, 3, j), pw::word(z, 4, j),
                                pw::word(z, 5, j), pw::word(z, 6, j), x, y);
    }
    double xs[2], ys[2];
    if ((ki == KIND_LINE && kj == KIND_ARC) || (ki == KIND_ARC && kj == KIND_LINE)) {
        const int line = ki == KIND_LINE ? i : j, arc = ki == KIND_ARC ? i : j;
        const Circle c = circle_of(z, arc);
        const int n = xtov_cross_line_circle(c.cx, c.cy, c.r, pw::word(z, 3, line),
                                             pw::word(z, 4, line), pw::word(z, 5, line),
                                             pw::word(z, 6, line), &xs[0], &ys[0], &xs[1], &ys[1]);
        return pick(n, xs, ys, &c, nullptr, x, y, x2, y2);
    }
    if (ki == KIND_ARC && kj == KIND_ARC) {
        const Circle a = circle_of(z, i), b = circle_of(z, j);
        const int n = xtov_cross_circles(a.cx, a.cy, a.r, b.cx, b.cy, b.r, &xs[0], &ys[0], &xs[1],
                                         &ys[1]);
        return pick(n, xs, ys, &a, &b, x, y, x2, y2);
    }
    return 0;
}
