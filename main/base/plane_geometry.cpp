// Small plane geometry on doubles: distances and sides of lines, points in
// rectangles and polygons, offsets of segments, rectangle overlap.
#include "main/base/basic_utils.h"

#include <cmath>

// The cross product of AB and AP is twice the area of triangle ABP, so dividing it by |AB| leaves
// the height of P over the infinite line.
double host_point_line_distance(double px, double py, double ax, double ay, double bx, double by)
{
    double dx = bx - ax;
    double dy = by - ay;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return host_hypot(px - bx, py - by);
    return std::fabs(dx * (py - ay) - dy * (px - ax)) / length;
}

int host_point_side_of_line(double px, double py, double ax, double ay, double bx, double by,
                            double tolerance)
{
    double dx = bx - ax;
    double dy = by - ay;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return 1;
    // Signed distance, positive to the left of A to B when y points up. Coincident ends have
    // returned 1 above, wherever P lies.
    double d = (dx * (py - ay) - dy * (px - ax)) / length;
    if (d > tolerance) return 1;
    if (d < -tolerance) return 2;
    return 0;
}

int host_point_in_rect(double px, double py, double xmin, double ymin, double xmax, double ymax)
{
    return xmin <= px && px <= xmax && ymin <= py && py <= ymax ? 1 : 0;
}

// Splits AP into t along the segment and d across it, positive on the left. Equal g and h leave an
// empty band, and an end tolerance of half the length or more rejects every point.
int host_point_near_segment(double px, double py, double ax, double ay, double bx, double by,
                            double g, double h, double end_tolerance)
{
    double dx = bx - ax;
    double dy = by - ay;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return 0;  // no direction: nothing lies along it
    double t = (dx * (px - ax) + dy * (py - ay)) / length;
    double d = (dx * (py - ay) - dy * (px - ax)) / length;
    double lo = g < h ? g : h;
    double hi = g < h ? h : g;
    return end_tolerance < t && t < length - end_tolerance && lo < d && d <= hi ? 1 : 0;
}

// (-uy, ux) is the unit normal on the left: e shifts both ends along it and f draws each end
// inwards. For (0,0)-(10,0) with e = 2 and f = 1 the result is (1,2)-(9,2).
int host_unit_normal_offsets(double ax, double ay, double bx, double by, double* x1, double* y1,
                             double* x2, double* y2, double e, double f)
{
    double dx = bx - ax;
    double dy = by - ay;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return 0;
    double ux = dx / length;
    double uy = dy / length;
    *x1 = ax - uy * e + ux * f;
    *y1 = ay + ux * e + uy * f;
    *x2 = bx - uy * e - ux * f;
    *y2 = by + ux * e - uy * f;
    return 1;
}

void host_swap_doubles2(double* a, double* b)
{
    double t = *a;
    *a = *b;
    *b = t;
}

// Turns (a, b) by the angle whose sine is c and cosine is d.
void host_rotate_vector(double a, double b, double c, double d, double* out_x, double* out_y)
{
    *out_x = a * d - b * c;
    *out_y = a * c + b * d;
}

int host_point_in_polygon(double px, double py, const double* vertices, int count)
{
    if (vertices == nullptr || count < 2) return 0;
    // Sum of the angles the edges subtend at P; the outline is not closed
    // automatically.
    double sum = 0.0;
    for (int i = 1; i < count; ++i) {
        double ax = vertices[2 * (i - 1)] - px;
        double ay = vertices[2 * (i - 1) + 1] - py;
        double bx = vertices[2 * i] - px;
        double by = vertices[2 * i + 1] - py;
        double cross = ax * by - ay * bx;
        double dot = ax * bx + ay * by;
        if (cross == 0.0 && dot == 0.0) continue;
        sum += std::atan2(cross, dot);
    }
    // Around a simple closed outline the angles total 2π in size for an inside point and 0 for an
    // outside one, so π separates them despite rounding; fabs accepts either direction.
    return std::fabs(sum) > M_PI ? 1 : 0;
}

int host_rects_overlap(const int32_t r[4], const int32_t s[4])
{
    if (r[2] < s[0] || r[0] > s[2] || r[3] < s[1] || r[1] > s[3]) return 0;
    // Only r within s gives 2; a larger r around s gives 1, so the argument order matters.
    if (r[0] >= s[0] && r[2] <= s[2] && r[1] >= s[1] && r[3] <= s[3]) return 2;
    return 1;
}

double host_hypot(double a, double b) { return std::sqrt(a * a + b * b); }

double host_unit_vector(double x, double y, double* ux, double* uy)
{
    double length = std::sqrt(x * x + y * y);
    // Lengths below 1e-12 count as zero: (1e-13, 0) returns 0.0, and nothing is divided by a
    // vanishing length.
    if (length > -1e-12 && length < 1e-12) {
        if (ux != nullptr) *ux = 0.0;
        if (uy != nullptr) *uy = 0.0;
        return 0.0;
    }
    if (ux != nullptr) *ux = x / length;
    if (uy != nullptr) *uy = y / length;
    return length;
}
