/*
 * Finds where a line, circle, arc, ellipse or elliptic arc record crosses the edges of a polygon
 * and returns the points sorted by their position along the record. The lists ox, oy and ot stay
 * in step: ot is the fraction from start to end for a line and an angle in degrees for a curve.
 * The n polygon points are read as n - 1 edges, so the first point must be repeated at the end to
 * close the polygon. The curve kinds share one loop, while lines have their own. The caller
 * provides room for 2n values in each list.
 */
#include <cmath>

#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/ranged_intersections.h"
#include "engine/geometry/regions/rect_clip.h"

namespace {

// One tolerance serves both line fractions and angles in degrees.
constexpr double kSameParameter = 1e-9;

// Selection sort by ascending parameter, the three lists together.
void SortCrossings(int k, double* ox, double* oy, double* ot)
{
    for (int i = 0; i + 1 < k; ++i) {
        int m = i;
        for (int j = i + 1; j < k; ++j)
            if (ot[j] < ot[m]) m = j;
        if (m != i) {
            SwapDouble(ox + i, ox + m);
            SwapDouble(oy + i, oy + m);
            SwapDouble(ot + i, ot + m);
        }
    }
}

// Parameter along the edge on its axis of larger extent.
double EdgeParameter(double x, double y, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    // Dividing by the larger extent avoids a tiny divisor: on the edge (0, 0) to (2, 8) a point
    // with y = 2 gives 2 / 8 = 0.25.
    if (std::fabs(dy) > std::fabs(dx)) return (y - y1) / dy;
    // An edge without length holds only its own point; -1 lies outside 0..1, so the caller drops
    // everything else.
    if (dx == 0) return (x == x1 && y == y1) ? 0 : -1;
    return (x - x1) / dx;
}

bool Near(const double* ot, int k, double t)
{
    for (int i = 0; i < k; ++i)
        if (std::fabs(ot[i] - t) < kSameParameter) return true;
    return false;
}

enum class Curve { Circle, Arc, Ellipse, EllipticArc };

int CurveCrossings(Curve kind, const Cgyz* rec, const double* xs, const double* ys, int n, double* ox, double* oy,
                   double* ot)
{
    if (!rec || !xs || !ys) return 0;
    const double cx = CellF64(rec, 16), cy = CellF64(rec, 24);
    // Byte 80 is the radius of circles and arcs but the rotation of ellipses, so only one of r and
    // rot has a meaning for a given kind.
    const double r = CellF64(rec, 80);
    const double rx = CellF64(rec, 32), ry = CellF64(rec, 40), rot = CellF64(rec, 80);
    const double start = CellF64(rec, 88), end = CellF64(rec, 96);
    int k = 0;
    for (int j = 0; j + 1 < n; ++j) {
        double px[2], py[2];
        int got = 0;
        switch (kind) {
        case Curve::Circle:
            got = IntersectLineCircle2D(cx, cy, r, xs[j], ys[j], xs[j + 1], ys[j + 1], &px[0], &py[0], &px[1], &py[1]);
            break;
        case Curve::Arc:
            got = IntersectArcWithLine2D(cx, cy, r, start, end, xs[j], ys[j], xs[j + 1], ys[j + 1], &px[0], &py[0],
                                         &px[1], &py[1]);
            break;
        case Curve::Ellipse:
            got = IntersectEllipseSegment2D(cx, cy, rx, ry, rot, xs[j], ys[j], xs[j + 1], ys[j + 1], &px[0], &py[0],
                                            &px[1], &py[1]);
            break;
        case Curve::EllipticArc:
            got = IntersectEarcSegment2D(cx, cy, rx, ry, rot, start, end, xs[j], ys[j], xs[j + 1], ys[j + 1], &px[0],
                                         &py[0], &px[1], &py[1]);
            break;
        }
        if (got <= 0) continue;
        if (got > 2) got = 2;
        if (kind == Curve::Circle && got == 1) {
            // A touching point is entered twice.
            px[1] = px[0], py[1] = py[0];
            // With two entries the count reaches 2, and ClipClosedCurve does not take the circle
            // for an uncut one.
            got = 2;
        }
        for (int p = 0; p < got; ++p) {
            const double t = EdgeParameter(px[p], py[p], xs[j], ys[j], xs[j + 1], ys[j + 1]);
            // Drops points beyond the ends of the edge; written in the negative so that a NaN
            // parameter is dropped too.
            if (!(t >= 0 && t <= 1)) continue;
            double a = VectorAngleDeg(px[p] - cx, py[p] - cy);
            if (kind == Curve::Ellipse || kind == Curve::EllipticArc) {
                a = ConvertEllipseAngleRotated(rx, ry, rot, a, 0, 0);
                NormalizeAngleDeg(&a);
            }
            // Keeps angles ascending along an arc that passes 0: with start 350 a crossing at 10
            // becomes 370 and sorts after one at 355.
            if ((kind == Curve::Arc || kind == Curve::EllipticArc) && a < start) a += 360;
            if (kind != Curve::Circle && p == 0 && Near(ot, k, a)) break;
            ox[k] = px[p], oy[k] = py[p], ot[k] = a;
            ++k;
            // The lists hold 2n values; this leaves the point loop and the same test below leaves
            // the edge loop.
            if (k >= 2 * n) break;
        }
        if (k >= 2 * n) break;
    }
    SortCrossings(k, ox, oy, ot);
    return k;
}

}  // namespace

int LineCrossingsWithPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, double* ox, double* oy,
                             double* ot)
{
    if (!rec || !xs || !ys) return 0;
    const double x1 = CellF64(rec, 16), y1 = CellF64(rec, 24), x2 = CellF64(rec, 32), y2 = CellF64(rec, 40);
    // The fraction is taken on the line's longer axis, for the same reason as in EdgeParameter.
    const bool along_y = std::fabs(y2 - y1) > std::fabs(x2 - x1);
    int k = 0;
    for (int j = 0; j + 1 < n && k < 2 * n; ++j) {
        double x, y;
        if (IntersectLines2D(x1, y1, x2, y2, xs[j], ys[j], xs[j + 1], ys[j + 1], &x, &y, 0, 0) != 1) continue;
        const double t = along_y ? (y - y1) / (y2 - y1) : (x - x1) / (x2 - x1);
        // A line through a polygon corner meets both edges there; it must count once, since
        // ClipLineCellsToPolygon chooses its case by the number of crossings.
        if (Near(ot, k, t)) continue;
        ox[k] = x, oy[k] = y, ot[k] = t;
        ++k;
    }
    SortCrossings(k, ox, oy, ot);
    return k;
}

int CircleCrossingsWithPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, double* ox, double* oy,
                               double* ot)
{
    return CurveCrossings(Curve::Circle, rec, xs, ys, n, ox, oy, ot);
}

int ArcCrossingsWithPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, double* ox, double* oy,
                            double* ot)
{
    return CurveCrossings(Curve::Arc, rec, xs, ys, n, ox, oy, ot);
}

int EllipseCrossingsWithPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, double* ox, double* oy,
                                double* ot)
{
    return CurveCrossings(Curve::Ellipse, rec, xs, ys, n, ox, oy, ot);
}

int EllipticArcCrossingsWithPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, double* ox,
                                    double* oy, double* ot)
{
    return CurveCrossings(Curve::EllipticArc, rec, xs, ys, n, ox, oy, ot);
}
