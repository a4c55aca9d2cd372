// Spans of curve definitions as chains of line cells, and the control
// values of the interpolating cubic B-spline, one coordinate at a time.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/spline_points.h"

namespace {

// n line cells from the template, point(t) to point(t + 1/n) each.
template <class Point>
int SpanToLines(Cgyz* out, const Cgyz* tmpl, int n, Point point)
{
    // No divisions is not an error: nothing is written and the result is still 1.
    if (n <= 0) return 1;
    const double step = 1.0 / n;
    double t = 0.0;
    double x0, y0;
    point(t, &x0, &y0);
    for (int k = 1; k <= n; ++k) {
        // t is a running sum, so the last one can miss 1 by rounding. BSplineToPolyline therefore
        // sets the ends of an open curve itself.
        const double next = t + step;
        double x1, y1;
        point(next, &x1, &y1);
        Cgyz* cell = out + (k - 1);
        // Copying the template first gives each line the definition's attributes; type, count,
        // flag and the four coordinates are then overwritten.
        std::memcpy(cell, tmpl, sizeof *cell);
        SetCellU8(cell, kCellType, kPrimLine);
        PrimSetCellCount(cell, 1);
        SetCellU8(cell, kCellFlag, kFlagChild);
        SetCellF64(cell, 16, x0);
        SetCellF64(cell, 24, y0);
        SetCellF64(cell, 32, x1);
        SetCellF64(cell, 40, y1);
        x0 = x1;
        y0 = y1;
        t = next;
    }
    return 1;
}

}  // namespace

int CTovwinDoc::QuadSpanToLines(Cgyz* out, const Cgyz* tmpl, const double* xs, const double* ys, int n)
{
    return SpanToLines(out, tmpl, n, [&](double t, double* x, double* y) {
        QuadBSplinePoint2D(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], t, x, y);
    });
}

int CTovwinDoc::CubicSpanToLines(Cgyz* out, const Cgyz* tmpl, const double* xs, const double* ys, int n)
{
    return SpanToLines(out, tmpl, n, [&](double t, double* x, double* y) {
        BSplinePoint2D(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3], t, x, y);
    });
}

int CTovwinDoc::BezierSpanToLines(Cgyz* out, const Cgyz* tmpl, const double* xs, const double* ys, int n)
{
    return SpanToLines(out, tmpl, n, [&](double t, double* x, double* y) {
        BezierPoint2D(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3], t, x, y);
    });
}

// Finds c so that (c[i-1] + 4 c[i] + c[i+1]) / 6 equals data[i]. out needs n + 2 places when n is
// 2 or more. Returns the number of sweeps, 0 when there was nothing to solve.
int CTovwinDoc::SolveSplineAxis(const double* data, double* out, int n, int closed, int reflected)
{
    if (n <= 0) return 0;
    if (n < 2) {
        out[0] = data[0];
        return 0;
    }
    // c[-1 .. n] kept at work[0 .. n + 1].
    std::vector<double> work(static_cast<std::size_t>(n) + 2);
    double* c = work.data() + 1;
    for (int i = 0; i < n; ++i) c[i] = data[i];
    auto ends = [&](bool first) {
        if (closed) {
            // In a closed ring the last value repeats the first, so the neighbours beyond the ends
            // are the second to last and the second.
            c[-1] = c[n - 2];
            c[n] = c[1];
        } else if (reflected || first) {
            c[-1] = 2 * c[0] - c[1];
            c[n] = 2 * c[n - 1] - c[n - 2];
        } else {
            c[-1] = c[0];
            c[n] = c[n - 1];
        }
    };
    ends(true);
    int sweeps = 0;
    for (; sweeps < 20;) {
        double largest = 0.0;
        for (int i = 0; i < n; ++i) {
            // r is 1.5 times the error of the equation, which solves it exactly for c[i] with its
            // neighbours held. For data 0, 6, 0 the first sweep moves the middle from 6 to 9, and
            // (0 + 4 * 9 + 0) / 6 = 6.
            const double r = (data[i] - (c[i - 1] + c[i + 1]) / 2) / 2 + (data[i] - c[i]);
            c[i] += r;
            largest = std::max(largest, std::fabs(r));
        }
        // Done before the test for the end, so that the phantom values copied out belong to the
        // final c.
        ends(false);
        ++sweeps;
        if (largest < 1e-5) break;
    }
    // The two places after the values take the end values.
    for (int i = 0; i <= n; ++i) out[i] = c[i];
    out[n + 1] = c[-1];
    return sweeps;
}
