/*
 * Finds the control points by repeated correction, starting from the given points themselves, and
 * evaluates the resulting cubic spans. solve_spline fills a SplineCurve, including the number of
 * lines for each span, and spline_point reads only its control points.
 */
#include "plugins/standard/drawcmds/annotation/spline_curve.h"

#include <cmath>

namespace drawcmds {

using stdcmd::Point;

SplineCurve solve_spline(const std::vector<Point>& points, bool closed, Point ds, Point de, double span)
{
    const int n = static_cast<int>(points.size());
    SplineCurve curve;
    // d[1..n + 1], d[n + 1] = d[1]
    std::vector<Point> d(static_cast<size_t>(n) + 2);
    for (int k = 1; k <= n; ++k) d[k] = points[static_cast<size_t>(k - 1)];
    d[n + 1] = d[1];
    const int m = n + 1;
    std::vector<Point>& c = curve.c;
    // Indices run to m + 2, since the closing span m reads c[m + 2].
    c.assign(static_cast<size_t>(m) + 3, Point{});
    for (int k = 2; k <= m; ++k) c[k] = d[k - 1];
    auto phantoms = [&] {
        if (closed) {
            c[1] = c[m];
            c[m + 1] = c[2];
            c[m + 2] = c[3];
        } else {
            // The tangent at a knot is half the difference of the neighbouring control points.
            // With c[3].x = 300 and ds.x = 100, c[1].x is 100, and (300 - 100) / 2 gives 100 back.
            c[1] = {c[3].x - 2 * ds.x, c[3].y - 2 * ds.y};
            c[m + 1] = {c[m - 1].x + 2 * de.x, c[m - 1].y + 2 * de.y};
        }
    };
    if (closed) {
        c[1] = d[n];
        c[m + 1] = d[1];
        c[m + 2] = c[3];
    } else {
        phantoms();
    }
    for (curve.sweeps = 0; curve.sweeps < kMaxSplineSweeps;) {
        double largest = 1;
        bool first = true;
        for (int k = 2; k <= m; ++k) {
            // Solves (c[k - 1] + 4 c[k] + c[k + 1]) / 6 = d[k - 1] for c[k]. With neighbours at 0
            // and 200 and a point at 130, c[k] becomes 145, and (0 + 580 + 200) / 6 is 130.
            const double dx = (d[k - 1].x - c[k].x) + (d[k - 1].x - (c[k - 1].x + c[k + 1].x) / 2) / 2;
            const double dy = (d[k - 1].y - c[k].y) + (d[k - 1].y - (c[k - 1].y + c[k + 1].y) / 2) / 2;
            c[k].x += dx;
            c[k].y += dy;
            const double big = std::fmax(std::fabs(dx), std::fabs(dy));
            if (first || big > largest) largest = big;
            first = false;
        }
        // The outer control points depend on inner ones that have just moved, so they are renewed
        // after each sweep.
        phantoms();
        ++curve.sweeps;
        if (!(largest > 1)) break;
    }
    curve.first_span = 2;
    curve.last_span = closed ? m : m - 1;
    curve.divisions.assign(static_cast<size_t>(m) + 1, 1);
    for (int k = curve.first_span; k <= curve.last_span; ++k) {
        const Point a = k == m ? d[n] : d[k - 1];
        const Point b = k == m ? d[1] : d[k];
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        const double v = span > 0 ? chord / span + 1 : 1;
        // Cut to a whole number of at least 1: a chord of 200 at length 30 gives 7.67, so 7 lines.
        // The upper bound keeps the cast within int.
        curve.divisions[k] = !(v >= 1) ? 1 : v < 2147483647.0 ? static_cast<int>(v) : 2147483647;
    }
    return curve;
}

Point spline_point(const SplineCurve& curve, int k, double t)
{
    const std::vector<Point>& c = curve.c;
    const double t2 = t * t, t3 = t2 * t, u = 1 - t;
    // The weights add up to 1. At t = 0 they are 1/6, 4/6, 1/6 and 0, which is the condition
    // solve_spline meets at each point.
    const double w0 = u * u * u / 6, w1 = (3 * t3 - 6 * t2 + 4) / 6, w2 = (-3 * t3 + 3 * t2 + 3 * t + 1) / 6,
                 w3 = t3 / 6;
    return {w0 * c[k - 1].x + w1 * c[k].x + w2 * c[k + 1].x + w3 * c[k + 2].x,
            w0 * c[k - 1].y + w1 * c[k].y + w2 * c[k + 1].y + w3 * c[k + 2].y};
}

}  // namespace drawcmds
