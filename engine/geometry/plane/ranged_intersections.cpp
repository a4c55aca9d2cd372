/*
 * Finds where segments, lines, circles, ellipses and their arcs meet by solving for the whole
 * curves and then dropping the points outside each limited range. Results on circles and lines go
 * through KeepTwo to four out-pointers; those between two ellipses are filtered in place in the
 * caller's arrays by KeepPoints. Functions for two limited curves often build on one that limits a
 * single curve and add the second range test. The range tests judge position along a curve and not
 * distance from it, so they are meaningful only for points that a base intersection has already
 * placed on that curve. No state is kept between calls.
 */
#include "engine/geometry/plane/ranged_intersections.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"

namespace {

// Keeps the points that pass, in order, at the front of the arrays.
template <class Keep>
int KeepPoints(int n, double* xs, double* ys, Keep keep)
{
    // The write index never passes the read index, so compacting in place cannot overwrite a point
    // that is still to be tested. Entries from the returned count onward keep stale values.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!keep(xs[i], ys[i])) continue;
        xs[kept] = xs[i];
        ys[kept] = ys[i];
        ++kept;
    }
    return kept;
}

// The two-point form over out-pointers: filter the points of a base call.
template <class Keep>
int KeepTwo(int n, const double* px, const double* py, double* ox1, double* oy1, double* ox2, double* oy2,
            Keep keep)
{
    // The filter works on local copies, so the caller's outputs stay untouched until the kept
    // points are known.
    double xs[2] = {px[0], px[1]}, ys[2] = {py[0], py[1]};
    const int kept = KeepPoints(n, xs, ys, keep);
    // Outputs beyond the kept count are not written, so callers must go by the returned number. If
    // the first of two points fails and the second passes, the second moves to slot 0, comes out
    // through ox1 and oy1, and the result is 1.
    if (kept >= 1) *ox1 = xs[0], *oy1 = ys[0];
    if (kept >= 2) *ox2 = xs[1], *oy2 = ys[1];
    return kept;
}

// An axis-aligned box. It is filled by brace lists, so the field order, both minima before both
// maxima, matters to the code that builds one.
struct Box {
    double xmin, ymin, xmax, ymax;
};

// The end points may come in either order; a horizontal or vertical segment gives a box of zero
// height or width, which Disjoint still handles.
Box SegmentBox(double x1, double y1, double x2, double y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The comparisons are strict, so boxes that merely touch count as meeting. A segment along y = 1
// therefore still reaches the exact test against a unit circle at the origin, which it touches at
// (0, 1).
bool Disjoint(const Box& a, const Box& b)
{
    return a.xmax < b.xmin || b.xmax < a.xmin || a.ymax < b.ymin || b.ymax < a.ymin;
}

// The box of an ellipse: centre +- radii unrotated, else the box of the
// corners of its own rectangle.
Box EllipseBox(double cx, double cy, double rx, double ry, double rotation)
{
    // A negative radius would swap the box's minimum and maximum and make Disjoint reject real
    // hits.
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rotation == 0.0) return {cx - rx, cy - ry, cx + rx, cy + ry};
    const double c = std::cos(rotation * kNumericPi / 180.0), s = std::sin(rotation * kNumericPi / 180.0);
    // Starting from the centre is harmless, because the four corners lie symmetrically around it
    // and the box contains it anyway.
    Box box{cx, cy, cx, cy};
    // The result encloses the ellipse but is not tight. With radii 2 and 1 turned by 45 degrees,
    // the corners reach 2.12 from the centre in x while the ellipse itself reaches 1.58. The
    // surplus costs some extra exact tests but loses no intersection.
    const double signs[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& sg : signs) {
        const double lx = sg[0] * rx, ly = sg[1] * ry;
        const double x = cx + lx * c - ly * s, y = cy + lx * s + ly * c;
        box.xmin = std::min(box.xmin, x);
        box.xmax = std::max(box.xmax, x);
        box.ymin = std::min(box.ymin, y);
        box.ymax = std::max(box.ymax, y);
    }
    return box;
}

}  // namespace

// Only the direction from the centre is tested. A point at any distance passes if its direction
// lies in the range, so the caller must supply points that are on the circle.
int PointOnArc2D(double px, double py, double cx, double cy, double start, double end)
{
    return AngleInArc(start, end, VectorAngleDeg(px - cx, py - cy), 0, 0.0);
}

int PointOnEarc2D(double px, double py, double cx, double cy, double rx, double ry, double rotation, double start,
                  double end)
{
    const double t = ConvertEllipseAngleRotated(rx, ry, rotation, VectorAngleDeg(px - cx, py - cy), 0, 0);
    return AngleInArc(start, end, t, 0, 0.0);
}

int PointOnSegment2D(double px, double py, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    double t;
    // Dividing by the larger extent avoids a zero divisor for horizontal and vertical segments.
    // From (0, 0) to (10, 2) the x axis is used, and a point with x = 4 gives t = 0.4.
    if (std::fabs(dy) >= std::fabs(dx)) {
        // Here dx is zero too, as it is no larger in size than dy, so the segment is a single
        // point and needs an exact match.
        if (dy == 0.0) return px == x1 && py == y1;
        t = (py - y1) / dy;
    } else {
        t = (px - x1) / dx;
    }
    // Both ends belong to the segment; there is no tolerance, so a point rounded just past an end
    // is dropped.
    return t >= 0.0 && t <= 1.0;
}

int IntersectCircleSegment2D(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                             double* ox1, double* oy1, double* ox2, double* oy2)
{
    const double ar = std::fabs(r);
    // The cheap box test comes first and spares distant segments the line solution.
    if (Disjoint(SegmentBox(x1, y1, x2, y2), {cx - ar, cy - ar, cx + ar, cy + ar})) return 0;
    // A segment of zero length gives no direction for a line, so it yields no points even when it
    // lies on the circle.
    if (x1 == x2 && y1 == y2) return 0;
    double px[2], py[2];
    // The line through the segment is unbounded here. For radius 5 at the origin and the segment
    // (0, 0) to (10, 0) it meets the circle at x = -5 and x = 5, with t = -0.5 and 0.5, so only
    // the second point survives.
    const int n = IntersectLineCircle2D(cx, cy, r, x1, y1, x2, y2, &px[0], &py[0], &px[1], &py[1]);
    return KeepTwo(n, px, py, ox1, oy1, ox2, oy2,
                   [&](double x, double y) { return PointOnSegment2D(x, y, x1, y1, x2, y2); });
}

// The two given points merely define an unbounded line, so hits beyond them are kept;
// IntersectArcSegment2D is the variant that stops at the ends.
int IntersectArcWithLine2D(double cx, double cy, double r, double start, double end, double x1, double y1,
                           double x2, double y2, double* ox1, double* oy1, double* ox2, double* oy2)
{
    double px[2], py[2];
    const int n = IntersectLineCircle2D(cx, cy, r, x1, y1, x2, y2, &px[0], &py[0], &px[1], &py[1]);
    return KeepTwo(n, px, py, ox1, oy1, ox2, oy2,
                   [&](double x, double y) { return PointOnArc2D(x, y, cx, cy, start, end); });
}

int IntersectArcSegment2D(double cx, double cy, double r, double start, double end, double x1, double y1,
                          double x2, double y2, double* ox1, double* oy1, double* ox2, double* oy2)
{
    double px[2], py[2];
    // The segment's range is already applied by this call, which leaves just the arc's angles to
    // test.
    const int n = IntersectCircleSegment2D(cx, cy, r, x1, y1, x2, y2, &px[0], &py[0], &px[1], &py[1]);
    return KeepTwo(n, px, py, ox1, oy1, ox2, oy2,
                   [&](double x, double y) { return PointOnArc2D(x, y, cx, cy, start, end); });
}

int IntersectArcs2D(double cx1, double cy1, double r1, double s1, double e1, double cx2, double cy2, double r2,
                    double s2, double e2, double* ox1, double* oy1, double* ox2, double* oy2)
{
    double px[2] = {0, 0}, py[2] = {0, 0};
    const int n = IntersectCircles2D(cx1, cy1, r1, cx2, cy2, r2, &px[0], &py[0], &px[1], &py[1]);
    // A point common to both circles must lie within both angle ranges, each measured about its
    // own centre.
    return KeepTwo(n, px, py, ox1, oy1, ox2, oy2, [&](double x, double y) {
        return PointOnArc2D(x, y, cx1, cy1, s1, e1) && PointOnArc2D(x, y, cx2, cy2, s2, e2);
    });
}

// The first circle is whole, so only the angles about the second centre limit the result.
int IntersectCircleArc2D(double cx1, double cy1, double r1, double cx2, double cy2, double r2, double start,
                         double end, double* ox1, double* oy1, double* ox2, double* oy2)
{
    double px[2] = {0, 0}, py[2] = {0, 0};
    const int n = IntersectCircles2D(cx1, cy1, r1, cx2, cy2, r2, &px[0], &py[0], &px[1], &py[1]);
    return KeepTwo(n, px, py, ox1, oy1, ox2, oy2,
                   [&](double x, double y) { return PointOnArc2D(x, y, cx2, cy2, start, end); });
}

int IntersectEllipseSegment2D(double cx, double cy, double rx, double ry, double rotation, double x1, double y1,
                              double x2, double y2, double* ox1, double* oy1, double* ox2, double* oy2)
{
    // The box takes the rotation into account, and the zero-length check after it plays the same
    // part as in IntersectCircleSegment2D.
    if (Disjoint(SegmentBox(x1, y1, x2, y2), EllipseBox(cx, cy, rx, ry, rotation))) return 0;
    if (x1 == x2 && y1 == y2) return 0;
    double px[2], py[2];
    const int n = IntersectLineEllipse2D(cx, cy, rx, ry, rotation, x1, y1, x2, y2, &px[0], &py[0], &px[1], &py[1]);
    return KeepTwo(n, px, py, ox1, oy1, ox2, oy2,
                   [&](double x, double y) { return PointOnSegment2D(x, y, x1, y1, x2, y2); });
}

int IntersectEarcWithLine2D(double cx, double cy, double rx, double ry, double rotation, double start, double end,
                            double x1, double y1, double x2, double y2, double* ox1, double* oy1, double* ox2,
                            double* oy2)
{
    double px[2], py[2];
    const int n = IntersectLineEllipse2D(cx, cy, rx, ry, rotation, x1, y1, x2, y2, &px[0], &py[0], &px[1], &py[1]);
    return KeepTwo(n, px, py, ox1, oy1, ox2, oy2,
                   [&](double x, double y) { return PointOnEarc2D(x, y, cx, cy, rx, ry, rotation, start, end); });
}

int IntersectEarcSegment2D(double cx, double cy, double rx, double ry, double rotation, double start, double end,
                           double x1, double y1, double x2, double y2, double* ox1, double* oy1, double* ox2,
                           double* oy2)
{
    double px[2], py[2];
    const int n =
        IntersectEllipseSegment2D(cx, cy, rx, ry, rotation, x1, y1, x2, y2, &px[0], &py[0], &px[1], &py[1]);
    return KeepTwo(n, px, py, ox1, oy1, ox2, oy2,
                   [&](double x, double y) { return PointOnEarc2D(x, y, cx, cy, rx, ry, rotation, start, end); });
}

int IntersectEllipseCircle2D(double cx, double cy, double rx, double ry, double rotation, double ccx, double ccy,
                             double r, double* xs, double* ys)
{
    // The circle is passed as an ellipse with equal radii and no rotation, so the array form with
    // up to four points applies.
    return IntersectEllipses2D(cx, cy, rx, ry, rotation, ccx, ccy, r, r, 0.0, xs, ys);
}

int IntersectEllipseArc2D(double cx, double cy, double rx, double ry, double rotation, double acx, double acy,
                          double r, double start, double end, double* xs, double* ys)
{
    // The base call fills the caller's arrays before the filter runs, so they need room for all
    // four candidates even when fewer are kept.
    const int n = IntersectEllipseCircle2D(cx, cy, rx, ry, rotation, acx, acy, r, xs, ys);
    return KeepPoints(n, xs, ys, [&](double x, double y) { return PointOnArc2D(x, y, acx, acy, start, end); });
}

// Just the second ellipse is limited; IntersectEarcs2D relies on this and adds the range of the
// first.
int IntersectEllipseEarc2D(double cx1, double cy1, double rx1, double ry1, double rot1, double cx2, double cy2,
                           double rx2, double ry2, double rot2, double start, double end, double* xs, double* ys)
{
    const int n = IntersectEllipses2D(cx1, cy1, rx1, ry1, rot1, cx2, cy2, rx2, ry2, rot2, xs, ys);
    return KeepPoints(n, xs, ys,
                      [&](double x, double y) { return PointOnEarc2D(x, y, cx2, cy2, rx2, ry2, rot2, start, end); });
}

int IntersectEarcCircle2D(double cx, double cy, double rx, double ry, double rotation, double start, double end,
                          double ccx, double ccy, double r, double* xs, double* ys)
{
    const int n = IntersectEllipseCircle2D(cx, cy, rx, ry, rotation, ccx, ccy, r, xs, ys);
    return KeepPoints(n, xs, ys,
                      [&](double x, double y) { return PointOnEarc2D(x, y, cx, cy, rx, ry, rotation, start, end); });
}

int IntersectEarcArc2D(double cx, double cy, double rx, double ry, double rotation, double start, double end,
                       double acx, double acy, double r, double as, double ae, double* xs, double* ys)
{
    // The elliptic arc's range is applied inside this call and the circular arc's range below,
    // each on the already compacted points.
    const int n = IntersectEarcCircle2D(cx, cy, rx, ry, rotation, start, end, acx, acy, r, xs, ys);
    return KeepPoints(n, xs, ys, [&](double x, double y) { return PointOnArc2D(x, y, acx, acy, as, ae); });
}

int IntersectEarcs2D(double cx1, double cy1, double rx1, double ry1, double rot1, double s1, double e1, double cx2,
                     double cy2, double rx2, double ry2, double rot2, double s2, double e2, double* xs, double* ys)
{
    // Curve 2 is limited first, by s2 and e2; the filter below then tests the survivors against s1
    // and e1 in the frame of curve 1.
    const int n = IntersectEllipseEarc2D(cx1, cy1, rx1, ry1, rot1, cx2, cy2, rx2, ry2, rot2, s2, e2, xs, ys);
    return KeepPoints(n, xs, ys,
                      [&](double x, double y) { return PointOnEarc2D(x, y, cx1, cy1, rx1, ry1, rot1, s1, e1); });
}
