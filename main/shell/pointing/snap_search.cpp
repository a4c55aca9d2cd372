/*
 * Wraps the drawing library's searches so that each hands back a small result struct, and works
 * out target points on a line or arc. The finders take the drawing, a start index, a point and a
 * distance; a hit's index and kind then go to the target functions, which read the primitive's
 * words and compute the foot, midpoint or tangent. snap_find_arc_line_cross joins both halves,
 * running two masked searches before crossing the results. The one state shared between calls is
 * the drawing's search filter, so a kind mask has to be set immediately before the search it is
 * meant for.
 */
#include "main/shell/pointing/snap_search.h"

#include <cmath>

#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/shell/pointing/line_geometry.h"
#include "main/shell/pointing/search_filter_guard.h"

// A mask set by an outer guard is still in force during this search but gone when it returns, so
// it serves one search. The library's outputs are copied only on a hit; a miss or a null drawing
// returns the defaults, with index, kind and distance at -1.
FoundPrimitive snap_find_primitive(ZumenRecord* z, int start, double x, double y, double distance)
{
    FoundPrimitive f;
    if (z == nullptr) return f;
    SearchFilterGuard guard(z);
    int kind = 0, index = -1;
    double d = -1.0;
    if (xtov_gsearch(z, start, x, y, distance, 1, &kind, &index, &d) >= 1) {
        f.found = true;
        f.index = index;
        f.kind = kind;
        f.distance = d;
    }
    return f;
}

FoundPoint snap_find_point(ZumenRecord* z, int start, double x, double y, double distance)
{
    FoundPoint f;
    if (z == nullptr) return f;
    SearchFilterGuard guard(z);
    int kind = 0, index = -1;
    double d = -1.0, px = 0, py = 0;
    if (xtov_search_point(z, start, x, y, distance, 1, &kind, &index, &d, &px, &py) >= 1) {
        f.found = true;
        f.x = px;
        f.y = py;
        f.index = index;
        f.kind = kind;
        f.distance = d;
    }
    return f;
}

// The two primitives come back in the order the library gives them, so callers should treat first
// and second as an unordered pair.
FoundCross snap_find_cross(ZumenRecord* z, int start, double x, double y, double distance)
{
    FoundCross f;
    if (z == nullptr) return f;
    SearchFilterGuard guard(z);
    double px = 0, py = 0, d = -1.0;
    int a = -1, b = -1;
    if (xtov_search_cross(z, start, x, y, distance, &px, &py, &d, &a, &b) >= 1) {
        f.found = true;
        f.x = px;
        f.y = py;
        f.first = a;
        f.second = b;
        f.distance = d;
    }
    return f;
}

// Widening the words to double here lets the callers halve and project without integer truncation.
LineEnds snap_line_of(const ZumenRecord* z, int i)
{
    return {static_cast<double>(pw::word(z, 3, i)), static_cast<double>(pw::word(z, 4, i)),
            static_cast<double>(pw::word(z, 5, i)), static_cast<double>(pw::word(z, 6, i))};
}

ArcGeometry snap_arc_of(const ZumenRecord* z, int i)
{
    // The radius is word 5 of the head read as a signed word, as the
    // snaps always read it.
    return {pw::arc_cx(z, i), pw::arc_cy(z, i), static_cast<double>(pw::word(z, 5, i)),
            pw::arc_start(z, i), pw::arc_end(z, i)};
}

void snap_arc_point(const ArcGeometry& arc, double degrees, double* x, double* y)
{
    // The sine is subtracted because y grows downwards: 90 degrees gives (cx, cy - r), above the
    // centre.
    const double a = degrees * pw::kPi / 180.0;
    *x = arc.cx + arc.r * std::cos(a);
    *y = arc.cy - arc.r * std::sin(a);
}

bool snap_perpendicular_target(const ZumenRecord* z, int index, int kind, double rx, double ry,
                               double* x, double* y)
{
    if (kind == KIND_LINE) {
        const LineEnds l = snap_line_of(z, index);
        project_point_on_line(rx, ry, l.x1, l.y1, l.x2, l.y2, x, y);
        return true;
    }
    if (kind != KIND_ARC) return false;
    // Scales the vector from the centre to (rx, ry) to the length of the radius. With centre (450,
    // 200), radius 60 and reference (450, 100), d is 100 and y becomes 200 - 100 * 60 / 100 = 140.
    // The arc's angles are not consulted, so the point may lie on the part of the circle that is
    // not drawn.
    const ArcGeometry arc = snap_arc_of(z, index);
    const double d = std::hypot(rx - arc.cx, ry - arc.cy);
    // At the centre there is no direction to follow, and the division by d below would break down.
    if (std::fabs(d) < 1e-9) return false;
    *x = arc.cx + (rx - arc.cx) * arc.r / d;
    *y = arc.cy + (ry - arc.cy) * arc.r / d;
    return true;
}

bool snap_midpoint_target(const ZumenRecord* z, int index, int kind, bool equal_gives_start,
                          double* x, double* y)
{
    if (kind == KIND_LINE) {
        const LineEnds l = snap_line_of(z, index);
        *x = (l.x1 + l.x2) / 2;
        *y = (l.y1 + l.y2) / 2;
        return true;
    }
    if (kind != KIND_ARC) return false;
    const ArcGeometry arc = snap_arc_of(z, index);
    // An arc whose start exceeds its end passes through 0 degrees, so a full turn is added before
    // halving: 350 to 10 gives (350 + 10 + 360) / 2 = 360, where the plain mean of 180 would be on
    // the opposite side. The result may exceed 360, which the sine and cosine accept.
    const double a1 = arc.start, a2 = arc.end;
    double mid;
    if (a1 == a2)
        mid = equal_gives_start ? a1 : a1 + 180.0;
    else if (a1 < a2)
        mid = (a1 + a2) / 2;
    else
        mid = (a1 + a2 + 360.0) / 2;
    snap_arc_point(arc, mid, x, y);
    return true;
}

bool snap_tangent_target(const ArcGeometry& arc, double bx, double by, double px, double py,
                         double* x, double* y, double t1[2], double t2[2])
{
    const double r = arc.r, dx = bx - arc.cx, dy = by - arc.cy;
    const double d2 = dx * dx + dy * dy;
    if (r * r > d2) return false;
    // On the circle itself (d2 = r2 = 0 only for a point circle at the base).
    if (d2 == 0) {
        t1[0] = t2[0] = *x = bx;
        t1[1] = t2[1] = *y = by;
        return true;
    }
    // For radius 50 about (200, 400) and base (200, 300), d2 is 10000, t about 86.6 and k 0.005,
    // so t1 is about (156.7, 375) and t2 about (243.3, 375). A base on the circle makes t zero,
    // and both points fall on the base.
    const double t = std::sqrt(d2 - r * r), k = r / d2;
    t1[0] = arc.cx + k * (r * dx + t * dy);
    t1[1] = arc.cy + k * (r * dy - t * dx);
    t2[0] = arc.cx + k * (r * dx - t * dy);
    t2[1] = arc.cy + k * (r * dy + t * dx);
    const double e1 = (t1[0] - px) * (t1[0] - px) + (t1[1] - py) * (t1[1] - py);
    const double e2 = (t2[0] - px) * (t2[0] - px) + (t2[1] - py) * (t2[1] - py);
    const double* chosen = e2 <= e1 ? t2 : t1;
    *x = chosen[0];
    *y = chosen[1];
    return true;
}

// The result starts as NoArc and advances as each stage succeeds, so an early return already
// carries the right reason. An arc index found before a later failure stays in the result.
ArcLineCross snap_find_arc_line_cross(ZumenRecord* z, int start, double x, double y,
                                      double distance)
{
    ArcLineCross c;
    if (z == nullptr) return c;
    FoundPrimitive arc, line;
    {
        SearchFilterGuard guard(z);
        guard.set_kind_mask(KIND_MASK_ARCS);
        arc = snap_find_primitive(z, start, x, y, distance);
    }
    if (!arc.found) return c;
    c.arc = arc.index;
    {
        // The arc search has left the filter reset, so the line mask needs a guard of its own.
        SearchFilterGuard guard(z);
        guard.set_kind_mask(KIND_MASK_LINES);
        line = snap_find_primitive(z, start, x, y, distance);
    }
    if (!line.found) {
        c.result = ArcLineResult::NoLine;
        return c;
    }
    c.line = line.index;
    const LineEnds l = snap_line_of(z, line.index);
    const ArcGeometry a = snap_arc_of(z, arc.index);
    // The point goes in as the reference and comes back as the crossing, so it is seeded with (x,
    // y).
    double px = x, py = y;
    if (xtov_near_cross_line_circle(l.x1, l.y1, l.x2, l.y2, a.cx, a.cy, a.r, &px, &py, nullptr,
                                    nullptr) == 0) {
        c.result = ArcLineResult::NoCrossing;
        return c;
    }
    c.result = ArcLineResult::Found;
    c.x = px;
    c.y = py;
    return c;
}
