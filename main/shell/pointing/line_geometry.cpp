/*
 * Answers crossing, parallel and projection questions about two lines kept in the host state. The
 * state functions read their coordinates there and hand them to the formulas; without a host state
 * they give 0 or do nothing. line_cross_coord and project_point_on_line work on plain arguments,
 * so they also serve lines held elsewhere. Crossings and projections treat axis-parallel lines
 * apart, by exact comparison.
 */
#include "main/shell/pointing/line_geometry.h"

#include <algorithm>
#include <cmath>

#include "main/host/state/host_state.h"

namespace {

struct Registers {
    double x1, y1, x2, y2, x3, y3, x4, y4;
};

Registers registers(const Xval* x)
{
    return {x->rubber_x1,     x->rubber_y1,     x->rubber_x2,   x->rubber_y2,
            x->line2_start[0], x->line2_start[1], x->line2_end[0], x->line2_end[1]};
}

bool between(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

}  // namespace

int state_segments_cross()
{
    const Xval* x = host_xval();
    if (x == nullptr) return 0;
    const Registers r = registers(x);
    // Perpendicular axis-parallel pairs are settled by ranges, where touching counts; the sign
    // test further down would answer 0 for a touch.
    if (r.y2 == r.y1 && r.x4 == r.x3)
        return between(r.y1, r.y3, r.y4) && between(r.x3, r.x1, r.x2) ? 1 : 0;
    if (r.x2 == r.x1 && r.y4 == r.y3)
        return between(r.x1, r.x3, r.x4) && between(r.y3, r.y1, r.y2) ? 1 : 0;
    const bool same = r.x1 == r.x3 && r.y1 == r.y3 && r.x2 == r.x4 && r.y2 == r.y4;
    const bool reversed = r.x1 == r.x4 && r.y1 == r.y4 && r.x2 == r.x3 && r.y2 == r.y3;
    if (same || reversed) return 0;
    // d1 and d2 tell on which side of line P1-P2 the points P3 and P4 lie; zero means on the line
    // and counts as no crossing. (0,0)-(10,10) with (0,10)-(10,0) gives 100 and -100, so the test
    // goes on.
    const double d1 = (r.x2 - r.x1) * (r.y3 - r.y1) - (r.x3 - r.x1) * (r.y2 - r.y1);
    const double d2 = (r.x2 - r.x1) * (r.y4 - r.y1) - (r.x4 - r.x1) * (r.y2 - r.y1);
    if (!(d1 * d2 < 0)) return 0;
    const double d3 = (r.x4 - r.x3) * (r.y1 - r.y3) - (r.x1 - r.x3) * (r.y4 - r.y3);
    const double d4 = (r.x4 - r.x3) * (r.y2 - r.y3) - (r.x2 - r.x3) * (r.y4 - r.y3);
    return d3 * d4 < 0 ? 1 : 0;
}

double line_cross_coord(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4)
{
    if (x2 == x1 && y4 == y3) return x1;
    if (y2 == y1 && x4 == x3) return x3;
    const double v = (y2 - y1) * (x4 - x3) - (y4 - y3) * (x2 - x1);
    if (v == 0) return 0.0;
    return ((x2 - x1) * (y3 * x4 - y4 * x3) - (x4 - x3) * (x2 * y1 - x1 * y2)) / v;
}

double state_lines_cross_x()
{
    const Xval* x = host_xval();
    if (x == nullptr) return 0.0;
    const Registers r = registers(x);
    return line_cross_coord(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
}

double state_lines_cross_y()
{
    const Xval* x = host_xval();
    if (x == nullptr) return 0.0;
    const Registers r = registers(x);
    // Swapping x and y in each point makes the same formula yield the y.
    return line_cross_coord(r.y1, r.x1, r.y2, r.x2, r.y3, r.x3, r.y4, r.x4);
}

int state_lines_parallel()
{
    const Xval* x = host_xval();
    if (x == nullptr) return 0;
    const Registers r = registers(x);
    const double v = (r.y2 - r.y1) * (r.x4 - r.x3) - (r.y4 - r.y3) * (r.x2 - r.x1);
    return std::fabs(v) < 1.0 ? 1 : 0;
}

int project_point_on_line(double px, double py, double xa, double ya, double xb, double yb,
                          double* out_x, double* out_y)
{
    double ox, oy;
    int result = 1;
    if (xb == xa) {
        ox = xa;
        oy = py;
    } else if (yb == ya) {
        ox = px;
        oy = ya;
    } else {
        const double length = std::hypot(xb - xa, yb - ya);
        if (length < 0.001) {
            ox = xa;
            oy = ya;
            result = 0;
        } else {
            // t is the signed distance from the line: (0,10) against (0,0)-(10,10) gives about
            // -7.07, and the step along the normal ends at (5,5).
            const double t = ((px - xa) * (yb - ya) - (xb - xa) * (py - ya)) / length;
            ox = px - (yb - ya) * t / length;
            oy = py + (xb - xa) * t / length;
        }
    }
    if (out_x != nullptr) *out_x = ox;
    if (out_y != nullptr) *out_y = oy;
    return result;
}

void project_point_on_rubber_line()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    // The coordinates go in by value, so the same fields can take the result. A slanted line that
    // is too short moves the point to P1.
    project_point_on_line(x->snap_x, x->snap_y, x->rubber_x1, x->rubber_y1, x->rubber_x2,
                          x->rubber_y2, &x->snap_x, &x->snap_y);
}
