/*
 * Evaluates single spline and Bezier segments as weighted sums of their control points, and solves
 * the reverse problem of finding B-spline control points for a curve through given points. The
 * evaluators are independent and keep no state. The solver starts from the given points and
 * corrects them sweep by sweep, with an extra cell at either end that SetEndCells refreshes after
 * each sweep.
 */
#include "engine/geometry/plane/spline_points.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The segment runs between midpoints of its control polygon: at t = 0 the weights are 1/2, 1/2, 0
// and at t = 1 they are 0, 1/2, 1/2.
void QuadBSplinePoint2D(double x0, double y0, double x1, double y1, double x2, double y2, double t, double* out_x,
                        double* out_y)
{
    const double w0 = (1 - t) * (1 - t) / 2, w1 = -t * t + t + 0.5, w2 = t * t / 2;
    *out_x = w0 * x0 + w1 * x1 + w2 * x2;
    *out_y = w0 * y0 + w1 * y1 + w2 * y2;
}

void BSplinePoint2D(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3, double t,
                    double* out_x, double* out_y)
{
    const double t2 = t * t, t3 = t2 * t, u = 1 - t;
    const double w0 = u * u * u / 6, w1 = (3 * t3 - 6 * t2 + 4) / 6, w2 = (-3 * t3 + 3 * t2 + 3 * t + 1) / 6,
                 w3 = t3 / 6;
    *out_x = w0 * x0 + w1 * x1 + w2 * x2 + w3 * x3;
    *out_y = w0 * y0 + w1 * y1 + w2 * y2 + w3 * y3;
}

void BezierPoint2D(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3, double t,
                   double* out_x, double* out_y)
{
    const double u = 1 - t;
    const double w0 = u * u * u, w1 = 3 * t * u * u, w2 = 3 * t * t * u, w3 = t * t * t;
    *out_x = w0 * x0 + w1 * x1 + w2 * x2 + w3 * x3;
    *out_y = w0 * y0 + w1 * y1 + w2 * y2 + w3 * y3;
}

namespace {

// Far more sweeps than a drawing's points need (each sweep shrinks the
// error by a fixed factor); the bound only keeps rounding from looping.
constexpr int kMaxSweeps = 100000;

// Cells 1 to n hold the control points, and 0 and n + 1 are derived from them. The open case reads
// c[2] and c[n - 1], so n must be at least 2.
void SetEndCells(std::vector<double>& c, int n, bool closed)
{
    if (closed) {
        c[0] = c[n];
        c[n + 1] = c[1];
    } else {
        // This extrapolation makes the curve start at its first control point: (2 C_1 - C_2 + 4
        // C_1 + C_2) / 6 is C_1.
        c[0] = 2 * c[1] - c[2];
        c[n + 1] = 2 * c[n] - c[n - 1];
    }
}

}  // namespace

int BSplineControlPoints(int n, const double* xs, const double* ys, int closed, int* out_count, double* out_xs,
                         double* out_ys, double tolerance)
{
    *out_count = n > 0 ? n : 0;
    if (n <= 0) return 0;
    if (n == 1) {
        out_xs[0] = xs[0];
        out_ys[0] = ys[0];
        return 0;
    }
    if (!(tolerance > 0)) {
        // The extent is the largest absolute coordinate, not the width of the point set, so points
        // far from the origin get a coarser tolerance.
        double extent = 0;
        for (int i = 0; i < n; ++i) extent = std::max({extent, std::fabs(xs[i]), std::fabs(ys[i])});
        tolerance = extent > 0 ? extent * 1e-9 : 1e-12;
    }
    const std::size_t cells = static_cast<std::size_t>(n) + 4;
    std::vector<double> cx(cells, 0.0), cy(cells, 0.0);
    for (int i = 1; i <= n; ++i) cx[i] = xs[i - 1], cy[i] = ys[i - 1];
    SetEndCells(cx, n, closed != 0);
    SetEndCells(cy, n, closed != 0);
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
        double largest = 0;
        for (int i = 1; i <= n; ++i) {
            // The factor 1.5 undoes the weight 4/6 of the cell itself, so the correction satisfies
            // equation i exactly until a neighbour changes. Cell i - 1 already holds this sweep's
            // value, which speeds up convergence.
            const double vx = 1.5 * (xs[i - 1] - (cx[i - 1] + 4 * cx[i] + cx[i + 1]) / 6);
            const double vy = 1.5 * (ys[i - 1] - (cy[i - 1] + 4 * cy[i] + cy[i + 1]) / 6);
            cx[i] += vx;
            cy[i] += vy;
            largest = std::max(largest, std::sqrt(vx * vx + vy * vy));
        }
        SetEndCells(cx, n, closed != 0);
        SetEndCells(cy, n, closed != 0);
        if (!(largest > tolerance)) break;
    }
    // The inputs are last read in the sweeps above, so the output arrays may be the input arrays.
    for (int i = 1; i <= n; ++i) out_xs[i - 1] = cx[i], out_ys[i - 1] = cy[i];
    return 0;
}

int ReversePointArrays(int n, double* a, double* b, double* c)
{
    if (n > 1) {
        std::reverse(a, a + n);
        std::reverse(b, b + n);
        std::reverse(c, c + n);
    }
    return 1;
}
