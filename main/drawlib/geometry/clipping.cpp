// Clipping segments and arcs by rectangles and circles into piece lists.
#include <algorithm>
#include <cmath>

#include "main/drawlib/geometry/intersections.h"

namespace {

constexpr double kClippingPi = 3.14159265358979323846;

double arc_length_angle(double length, double r) { return (length / r) / kClippingPi * 180.0; }

// 1 is beyond the upper bound, 2 below the lower one; a value on a bound counts as inside.
int axis_code(double v, double lo, double hi) { return v > hi ? 1 : v < lo ? 2 : 0; }

// The two-pass clipper: 0 outside, 1 wholly inside, 2 clipped; the ends are
// written only when some part lies inside.
int clip_segment(double xmin, double ymin, double xmax, double ymax, double x1, double y1,
                 double x2, double y2, double* ox1, double* oy1, double* ox2, double* oy2)
{
    int cx1 = axis_code(x1, xmin, xmax), cx2 = axis_code(x2, xmin, xmax);
    int cy1 = axis_code(y1, ymin, ymax), cy2 = axis_code(y2, ymin, ymax);
    // Both ends beyond the same side means no part is inside. It also protects the divisions
    // below: an end that still has a code differs from the other end in that coordinate.
    if ((cx1 != 0 && cx1 == cx2) || (cy1 != 0 && cy1 == cy2)) return 0;
    int result = 1;
    // With a rectangle from 0 to 10, the segment (-5,0)-(15,20) becomes (0,5)-(10,15) in the x
    // pass and (0,5)-(5,10) in the y pass.
    if (cx1 || cx2 || cy1 || cy2) {
        // x pass: end 1 first, then end 2 along the line through the moved end 1.
        if (cx1) {
            const double x = cx1 == 1 ? xmax : xmin;
            y1 = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
            x1 = x;
        }
        if (cx2) {
            const double x = cx2 == 1 ? xmax : xmin;
            y2 = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
            x2 = x;
        }
        // The x pass has moved the y values, so their codes are computed again. A segment passing
        // a corner is recognised as outside only here.
        cy1 = axis_code(y1, ymin, ymax);
        cy2 = axis_code(y2, ymin, ymax);
        if (cy1 != 0 && cy1 == cy2) return 0;
        if (cy1) {
            const double y = cy1 == 1 ? ymax : ymin;
            x1 = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
            y1 = y;
        }
        if (cy2) {
            const double y = cy2 == 1 ? ymax : ymin;
            x2 = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
            y2 = y;
        }
        result = 2;
    }
    // Any output pointer may be null.
    if (ox1) *ox1 = x1;
    if (oy1) *oy1 = y1;
    if (ox2) *ox2 = x2;
    if (oy2) *oy2 = y2;
    return result;
}

// Point list of a segment crossing a circle: the first end, the crossings,
// the second end; pieces flagged by their midpoints.  0 when no crossing.
int circle_pieces(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                  int* count, int* flags, double* xs, double* ys, double extension)
{
    *count = 0;
    double ax = x1, ay = y1, bx = x2, by = y2;
    // The point list starts and ends at the ends this call leaves in a and b, which need not be
    // the given ones.
    xtov_extend_segment(x1, y1, x2, y2, &ax, &ay, &bx, &by, extension);
    double px[2], py[2];
    const int n = xtov_cross_segment_circle(cx, cy, r, ax, ay, bx, by, &px[0], &py[0], &px[1],
                                            &py[1]);
    if (n == 0) return 0;
    // The crossings are ordered by distance from the first end, so that neighbouring points bound
    // one piece each. Squared distances are enough for comparing.
    if (n == 2) {
        const double d0 = (px[0] - ax) * (px[0] - ax) + (py[0] - ay) * (py[0] - ay);
        const double d1 = (px[1] - ax) * (px[1] - ax) + (py[1] - ay) * (py[1] - ay);
        if (d1 < d0) {
            std::swap(px[0], px[1]);
            std::swap(py[0], py[1]);
        }
    }
    // Two ends and two crossings make at most four points, so callers need room for four
    // coordinates and three flags.
    int m = 0;
    xs[m] = ax;
    ys[m++] = ay;
    for (int i = 0; i < n; ++i) {
        xs[m] = px[i];
        ys[m++] = py[i];
    }
    xs[m] = bx;
    ys[m++] = by;
    for (int i = 0; i + 1 < m; ++i) {
        const double mx = (xs[i] + xs[i + 1]) / 2.0, my = (ys[i] + ys[i + 1]) / 2.0;
        // No piece crosses the circle between its ends, so its midpoint decides for all of it.
        // Radius 5 around 0 and a segment from -10 to 10 give -10, -5, 5, 10 with the flags 0, 1,
        // 0.
        flags[i] = std::sqrt((mx - cx) * (mx - cx) + (my - cy) * (my - cy)) < r ? 1 : 0;
    }
    *count = m;
    return 1;
}

bool point_in_rect(double x, double y, double xmin, double ymin, double xmax, double ymax)
{
    return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
}

// The y function subtracts the sine, so 90 degrees lies at cy - r.
double clipping_arc_x(double cx, double r, double deg) { return cx + r * std::cos(deg * kClippingPi / 180.0); }
double clipping_arc_y(double cy, double r, double deg) { return cy - r * std::sin(deg * kClippingPi / 180.0); }

// Sorts the offsets (at most ten: a plain insertion sort) and makes them
// absolute angles.
void to_absolute_angles(int n, double* offsets, double start)
{
    for (int i = 1; i < n; ++i) {
        const double v = offsets[i];
        int j = i;
        for (; j > 0 && offsets[j - 1] > v; --j) offsets[j] = offsets[j - 1];
        offsets[j] = v;
    }
    // Sorting offsets instead of angles keeps the order across 360: start 350 with offsets 0 and
    // 20 gives 350 and 370.
    for (int i = 0; i < n; ++i) offsets[i] += start;
}

// A full circle whose first and last pieces have the same flag becomes one
// piece running from the second-to-last angle through 360 to the second
// angle; the flags keep their positions.
void join_full_circle(int* n, double* angles, const int* flags)
{
    // The angles 0, 90, 180, 360 with flags 0, 1, 0 become 180, 90, 180, so the first piece starts
    // at a larger angle than it ends. With only two angles there is one piece, which must stay.
    if (*n > 2 && angles[0] == 0.0 && angles[*n - 1] == 360.0 && flags[0] == flags[*n - 2]) {
        angles[0] = angles[*n - 2];
        --*n;
    }
}

}  // namespace

int xtov_point_outcode(double px, double py, double xmin, double ymin, double xmax, double ymax)
{
    // A point left of and below the rectangle gets both bits; a point on an edge gets none and
    // yields 0.
    int code = 0;
    if (px < xmin) code |= OUTCODE_LEFT;
    if (px > xmax) code |= OUTCODE_RIGHT;
    if (py < ymin) code |= OUTCODE_BELOW;
    if (py > ymax) code |= OUTCODE_ABOVE;
    return code;
}

int xfc_line_clip_by_rect(double xmin, double ymin, double xmax, double ymax, double x1,
                          double y1, double x2, double y2, double* ox1, double* oy1, double* ox2,
                          double* oy2)
{
    // Wholly inside and clipped both give 1; xtov_line_cut_by_rect keeps them apart.
    return clip_segment(xmin, ymin, xmax, ymax, x1, y1, x2, y2, ox1, oy1, ox2, oy2) ? 1 : 0;
}

int xtov_line_cut_by_rect(double xmin, double ymin, double xmax, double ymax, double x1,
                          double y1, double x2, double y2, double* ox1, double* oy1, double* ox2,
                          double* oy2)
{
    return clip_segment(xmin, ymin, xmax, ymax, x1, y1, x2, y2, ox1, oy1, ox2, oy2);
}

int xtov_clip_segment_by_rect(double xmin, double ymin, double xmax, double ymax, double* x1,
                              double* y1, double* x2, double* y2)
{
    // The ends are passed by value and written back in place; they keep their values when 0 is
    // returned.
    return xfc_line_clip_by_rect(xmin, ymin, xmax, ymax, *x1, *y1, *x2, *y2, x1, y1, x2, y2);
}

int xtov_clip_to_window(const ZumenRecord* z, double* x1, double* y1, double* x2, double* y2)
{
    return xtov_clip_segment_by_rect(z->dwxmin, z->dwymin, z->dwxmax, z->dwymax, x1, y1, x2, y2);
}

int xcf_line_clip_by_circle(double cx, double cy, double r, double x1, double y1, double x2,
                            double y2, int* count, int* flags, double* xs, double* ys,
                            double extension)
{
    return circle_pieces(cx, cy, r, x1, y1, x2, y2, count, flags, xs, ys, extension);
}

int xtov_line_cut_by_circle(double cx, double cy, double r, double x1, double y1, double x2,
                            double y2, int* count, int* flags, double* xs, double* ys,
                            double extension)
{
    const double d1 = std::sqrt((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy));
    const double d2 = std::sqrt((x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy));
    // A disc is convex, so two ends in it or on its edge put the whole segment inside. The
    // extension is not applied in this case.
    if (d1 <= r && d2 <= r) {
        xs[0] = x1;
        ys[0] = y1;
        xs[1] = x2;
        ys[1] = y2;
        flags[0] = 1;
        *count = 2;
        return 1;
    }
    return circle_pieces(cx, cy, r, x1, y1, x2, y2, count, flags, xs, ys, extension) ? 2 : 0;
}

int xfc_arc_clip_by_rect(double xmin, double ymin, double xmax, double ymax, double cx,
                         double cy, double r, double start, double end, int* count, int* flags,
                         double* angles)
{
    *count = 0;
    // Written as a negation so that a NaN radius is refused too.
    if (!(r > 0.0)) return 0;
    const double sweep = xtov_angle_offset(start, end, 0.0);
    const double tol = arc_length_angle(3.0, r);
    // Two arc ends and up to two crossings on each of the four edges make ten, so callers need ten
    // angles and nine flags.
    double off[10];
    int n = 0;
    off[n++] = 0.0;
    off[n++] = sweep;

    auto offer = [&](double px, double py) {
        // A crossing is measured from the start of the arc and kept only when the sweep reaches
        // it.
        const double o = xtov_angle_offset(start, xtov_point_angle(cx, cy, px, py), 0.0);
        if (o <= sweep && n < 10) off[n++] = o;
    };
    // Vertical edges, then horizontal ones; a tangent counts as a miss.
    for (const double x : {xmin, xmax}) {
        if (cx + r <= x || x <= cx - r) continue;
        const double h = std::sqrt(r * r - (x - cx) * (x - cx));
        // The circle crosses the endless line through the edge; only crossings within the edge
        // itself count.
        if (cy + h >= ymin && cy + h <= ymax) offer(x, cy + h);
        if (cy - h >= ymin && cy - h <= ymax) offer(x, cy - h);
    }
    for (const double y : {ymin, ymax}) {
        if (cy + r <= y || y <= cy - r) continue;
        const double h = std::sqrt(r * r - (y - cy) * (y - cy));
        if (cx + h >= xmin && cx + h <= xmax) offer(cx + h, y);
        if (cx - h >= xmin && cx - h <= xmax) offer(cx - h, y);
    }
    // Near duplicates go; the two arc ends (entries 0 and 1) always stay.
    for (int i = 0; i < n; ++i) {
        for (int j = std::max(i + 1, 2); j < n;) {
            if (std::fabs(xtov_angle_offset(off[i], off[j], 10.0)) < tol) {
                // j stays where it is after a removal, because the next entry has moved into its
                // place.
                for (int k = j; k + 1 < n; ++k) off[k] = off[k + 1];
                --n;
            } else {
                ++j;
            }
        }
    }
    to_absolute_angles(n, off, start);
    int any = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double a = off[i], b = off[i + 1];
        // A piece is inside when its midpoint or the point at one third is: for 0 to 90 degrees
        // the points at 45 and 30 are tried.
        const double m = a + (b - a) / 2.0, t = a + (b - a) / 3.0;
        int f = point_in_rect(clipping_arc_x(cx, r, m), clipping_arc_y(cy, r, m), xmin, ymin, xmax, ymax) ? 1 : 0;
        if (!f && point_in_rect(clipping_arc_x(cx, r, t), clipping_arc_y(cy, r, t), xmin, ymin, xmax, ymax)) f = 1;
        flags[i] = f;
        any |= f;
    }
    // The flags must be complete here, since joining compares the first with the last.
    join_full_circle(&n, off, flags);
    for (int i = 0; i < n; ++i) angles[i] = off[i];
    *count = n;
    return any;
}

// Cuts the second arc by the first. Crossings must lie on the first arc, but the flags are taken
// against its full circle, and the angles returned belong to the second arc.
int xfc_arc_clip_by_arc(double cx1, double cy1, double r1, double start1, double end1,
                        double cx2, double cy2, double r2, double start2, double end2, int* count,
                        int* flags, double* angles)
{
    *count = 0;
    if (!(r1 > 0.0) || !(r2 > 0.0)) return 0;
    const double t1 = arc_length_angle(3.0, r1), t2 = arc_length_angle(3.0, r2);
    const double sweep1 = xtov_angle_offset(start1, end1, 0.0);
    const double sweep2 = xtov_angle_offset(start2, end2, 0.0);
    // Two arc ends and at most two crossings.
    double off[4];
    int n = 0;
    off[n++] = 0.0;
    off[n++] = sweep2;
    double px[2], py[2];
    const int c = xtov_cross_circles(cx1, cy1, r1, cx2, cy2, r2, &px[0], &py[0], &px[1], &py[1]);
    for (int i = 0; i < c; ++i) {
        const double o1 = xtov_angle_offset(start1, xtov_point_angle(cx1, cy1, px[i], py[i]), t1);
        // The first arc is taken as 3 units longer at both ends, so a crossing right at its end is
        // not lost to rounding.
        if (o1 < -t1 || o1 > sweep1 + t1) continue;
        const double a2 = xtov_point_angle(cx2, cy2, px[i], py[i]);
        const double o2 = xtov_angle_offset(start2, a2, 0.0);
        // A crossing at an end of the second arc would only add a piece of no length.
        if (!(o2 > 0.0 && o2 < sweep2)) continue;
        bool near = false;
        for (int k = 0; k < n; ++k)
            if (std::fabs(xtov_angle_offset(start2 + off[k], a2, 10.0)) < t2) near = true;
        if (near) continue;
        off[n++] = o2;
    }
    to_absolute_angles(n, off, start2);
    int any = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double m = off[i] + (off[i + 1] - off[i]) / 2.0;
        const double x = clipping_arc_x(cx2, r2, m), y = clipping_arc_y(cy2, r2, m);
        // A midpoint exactly on the circle counts as inside here, unlike in circle_pieces.
        flags[i] = std::sqrt((x - cx1) * (x - cx1) + (y - cy1) * (y - cy1)) <= r1 ? 1 : 0;
        any |= flags[i];
    }
    join_full_circle(&n, off, flags);
    for (int i = 0; i < n; ++i) angles[i] = off[i];
    *count = n;
    return any;
}
