/*
 * Cuts a polygon into triangles by removing one corner of the ring at a time. TriangulateByEars
 * rates each ring position through EarCircumradius, where 0 means the corner cannot be cut, and
 * takes the smallest positive rating. That rating joins a circumscribed circle, a turn test and a
 * test for other vertices inside the triangle. The matrix functions serve the last test: the
 * inverted corner matrix turns a point into its three barycentric coordinates.
 */
#include "engine/document/area_table/ear_triangulation.h"

#include <cmath>
#include <vector>

double Cofactor3x3(const double m[9], int r, int c)
{
    int rows[2], cols[2];
    for (int i = 1, k = 0; i <= 3; ++i)
        if (i != r) rows[k++] = i - 1;
    for (int i = 1, k = 0; i <= 3; ++i)
        if (i != c) cols[k++] = i - 1;
    // For r = 1, c = 2 the rows left are 1, 2 and the columns 0, 2, giving m[3] * m[8] - m[5] *
    // m[6], negated because 1 + 2 is odd.
    double det = m[rows[0] * 3 + cols[0]] * m[rows[1] * 3 + cols[1]] - m[rows[0] * 3 + cols[1]] * m[rows[1] * 3 + cols[0]];
    return ((r + c) % 2 != 0) ? -det : det;
}

int Invert3x3(const double m[9], double out[9])
{
    const double det = m[0] * (m[4] * m[8] - m[7] * m[5]) - m[1] * (m[3] * m[8] - m[6] * m[5]) +
                       m[2] * (m[7] * m[3] - m[6] * m[4]);
    // The limit is absolute. For a triangle's matrix the determinant is twice the signed area, so
    // an area under 5e-7 counts as singular.
    if (std::fabs(det) < 1e-6) return 0;
    // Collected apart from out, so out may be the same array as m.
    double result[9];
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) result[(j - 1) * 3 + (i - 1)] = Cofactor3x3(m, i, j) / std::fabs(det);
    for (int i = 0; i < 9; ++i) out[i] = result[i];
    return 1;
}

int TriangleBarycentricMatrix(double x1, double y1, double x2, double y2, double x3, double y3, double out[9])
{
    // This matrix times the three corner weights gives (1, x, y), so its inverse times (1, x, y)
    // gives the weights.
    const double m[9] = {1, 1, 1, x1, x2, x3, y1, y2, y3};
    return Invert3x3(m, out);
}

int BarycentricMatrixOfPoints(const EarPoint& a, const EarPoint& b, const EarPoint& c, double out[9])
{
    return TriangleBarycentricMatrix(a.x, a.y, b.x, b.y, c.x, c.y, out);
}

int BarycentricOutsideBits(double x, double y, const double m[9], double offset)
{
    const double l1 = m[0] + m[1] * x + m[2] * y;
    const double l2 = m[3] + m[4] * x + m[5] * y;
    const double l3 = m[6] + m[7] * x + m[8] * y;
    int bits = 0;
    // A negative offset shrinks the triangle. For corners (0,0), (4,0), (0,3) the point (2,0) has
    // third coordinate 0, and an offset of -1e-6 puts it outside with bit 1.
    if (l1 + offset < 0) bits |= 4;
    if (l2 + offset < 0) bits |= 2;
    if (l3 + offset < 0) bits |= 1;
    return bits;
}

int Circumcircle2D(double x1, double y1, double x2, double y2, double x3, double y3, double* cx, double* cy,
                   double* radius, double tolerance)
{
    // In size this is twice the triangle's area. Corners (0,0), (4,0), (0,3) give d = -12, t = -9,
    // u = -16, hence centre (2, 1.5) and radius 2.5.
    const double d = (x1 - x3) * (y1 - y2) - (y1 - y3) * (x1 - x2);
    if (std::fabs(d) <= tolerance) return 0;
    const double t = (y1 * y1 - y3 * y3) + (x1 * x1 - x3 * x3);
    const double u = (y1 * y1 - y2 * y2) + (x1 * x1 - x2 * x2);
    const double x = ((y1 - y2) * t - (y1 - y3) * u) * 0.5 / d;
    const double y = ((x1 - x2) * t - (x1 - x3) * u) * (-0.5) / d;
    *cx = x;
    *cy = y;
    *radius = std::sqrt((y1 - y) * (y1 - y) + (x1 - x) * (x1 - x));
    return 1;
}

int CircumcircleOfPoints(const EarPoint& a, const EarPoint& b, const EarPoint& c, double* cx, double* cy,
                         double* radius, double tolerance)
{
    return Circumcircle2D(a.x, a.y, b.x, b.y, c.x, c.y, cx, cy, radius, tolerance);
}

double EarCircumradius(const EarPoint* points, const int* ring, int n, int i)
{
    if (n < 3 || i < 0 || i > n - 1) return 0;
    const int cur = ring[i];
    const int prev = i == 0 ? ring[n - 1] : ring[i - 1];
    const int next = i == n - 1 ? ring[0] : ring[i + 1];
    const EarPoint& p = points[prev];
    const EarPoint& c = points[cur];
    const EarPoint& q = points[next];
    double cx = 0, cy = 0, r = 0;
    CircumcircleOfPoints(p, c, q, &cx, &cy, &r, 1e-6);
    // Must precede the matrix, so that only counter-clockwise corners, with a positive
    // determinant, reach it. It also rejects the collinear case in which the circle call left r at
    // 0.
    if ((p.y - c.y) * (q.x - c.x) - (p.x - c.x) * (q.y - c.y) <= 1e-6) return 0;
    double m[9];
    if (!BarycentricMatrixOfPoints(p, c, q, m)) return 0;
    for (int k = 0; k < n; ++k) {
        const int v = ring[k];
        if (v == prev || v == cur || v == next) continue;
        if (BarycentricOutsideBits(points[v].x, points[v].y, m, -1e-6) == 0) return 0;
    }
    return r;
}

int TriangulateByEars(const EarPoint* points, int* ring, int n, int* output)
{
    if (n < 3) return 0;
    std::vector<double> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) values[i] = EarCircumradius(points, ring, n, i);
    int written = 0;
    // Fixed beforehand because n shrinks with each cut. The loop normally ends at the break, as a
    // ring of two rates 0 everywhere.
    const int rounds = n;
    for (int round = 0; round < rounds; ++round) {
        int m = -1;
        for (int i = 0; i < n; ++i) {
            // The strict comparison keeps the lowest position on ties, which makes the result
            // repeatable.
            if (values[i] > 1e-6 && (m < 0 || values[i] < values[m])) m = i;
        }
        // With no usable ear left the triangles cut so far stand, so fewer than n - 2 may be
        // returned.
        if (m < 0) break;
        int p = m == 0 ? n - 1 : m - 1;
        int q = m == n - 1 ? 0 : m + 1;
        output[written++] = ring[p];
        output[written++] = ring[m];
        output[written++] = ring[q];
        for (int i = m; i < n - 1; ++i) {
            ring[i] = ring[i + 1];
            values[i] = values[i + 1];
        }
        --n;
        // Removal shifted the positions above m down by one: with five corners and m = 0, p goes
        // from 4 to 3 and q from 1 to 0. Only these two neighbours have a changed triangle and
        // need a new rating.
        if (p > m) --p;
        if (q > m) --q;
        values[p] = EarCircumradius(points, ring, n, p);
        values[q] = EarCircumradius(points, ring, n, q);
    }
    return written;
}
