/*
 * Computes the areas of circle, ellipse and closed polyline records, and tests angles against arcs
 * and points against polygons. PolylineRecordArea first finds the lowest y of the outline, then
 * copies the members while cutting arcs with the help of IsAngleInsideArcDeg, and finally adds up
 * signed areas between each piece and that lowest level. The area functions clear their output
 * first and return 0 on success or 1 for a record they do not handle.
 */
#include "engine/geometry/regions/record_areas.h"

#include <cmath>
#include <utility>

#include "engine/records/cell_array.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

constexpr double kRecordAreasPi = 3.141592653589793;
// An absolute tolerance, used both for matching a hit to a vertex and for treating a chord as
// vertical.
constexpr double kVertexEps = 2.220446049250313e-14;

}  // namespace

int CircleRecordArea(const Cgyz* rec, double* area)
{
    *area = 0;
    if (!rec || PrimType(rec) != kPrimCircle) return 1;
    double r = CellF64(rec, circle_record::kRadius);
    *area = kRecordAreasPi * r * r;
    return 0;
}

int EllipseRecordArea(const Cgyz* rec, double* area)
{
    *area = 0;
    if (!rec || PrimType(rec) != kPrimEllipse) return 1;
    *area = CellF64(rec, ellipse_record::kRadiusX) * kRecordAreasPi * CellF64(rec, ellipse_record::kRadiusY);
    return 0;
}

// Both ends are excluded. From 270 to 90 the range wraps, so 0 is inside because it is below 90,
// while 180 is neither below 90 nor above 270.
int IsAngleInsideArcDeg(double start, double end, double angle)
{
    NormalizeAngleDeg(&start);
    NormalizeAngleDeg(&end);
    NormalizeAngleDeg(&angle);
    if (start < end) return (start < angle && angle < end) ? 1 : 0;
    return (angle < end || angle > start) ? 1 : 0;
}

// Edges run only between neighbouring points, so the caller closes the polygon by repeating its
// first point. A point is inside when a ray towards larger x and one towards larger y both have an
// odd number of hits.
int PointInPolygonRays2D(double px, double py, const double* xs, const double* ys, int n)
{
    if (!xs || !ys || n < 2) return 0;
    double maxx = 0, maxy = 0;
    for (int i = 0; i < n; ++i) {
        if (xs[i] > maxx) maxx = xs[i];
        if (ys[i] > maxy) maxy = ys[i];
    }
    // The ray has to end beyond the polygon and the point: a maxx of 50 and a px of 20 give 1070.
    double farx = std::fabs(maxx) + std::fabs(px) + 1000;
    double fary = std::fabs(maxy) + std::fabs(py) + 1000;
    int hx = 0, vy = 0;
    for (int i = 0; i + 1 < n; ++i) {
        double ix, iy;
        if (IntersectLines2D(px, py, farx, py, xs[i], ys[i], xs[i + 1], ys[i + 1], &ix, &iy, 0, 0) == 1) {
            // A hit on an edge's second vertex is left to the edge that starts there, so a shared
            // vertex is not counted twice.
            if (!(std::fabs(ix - xs[i + 1]) <= kVertexEps && std::fabs(iy - ys[i + 1]) <= kVertexEps)) ++hx;
        }
        if (IntersectLines2D(px, py, px, fary, xs[i], ys[i], xs[i + 1], ys[i + 1], &ix, &iy, 0, 0) == 1) {
            if (!(std::fabs(ix - xs[i + 1]) <= kVertexEps && std::fabs(iy - ys[i + 1]) <= kVertexEps)) ++vy;
        }
    }
    return ((hx & 1) && (vy & 1)) ? 1 : 0;
}

int PolylineRecordArea(const Cgyz* rec, double* area)
{
    *area = 0;
    if (!rec || PrimType(rec) != kPrimPolyline || !(CellU8(rec, polyline_record::kFlags) & kPolyClosed)) return 1;
    int n = PrimCellCount(rec);
    // Each arc becomes at most three pieces of two cells.
    CellArray scratch;
    if (!scratch.Allocate(n * 4)) return -1;
    Cgyz* pieces = scratch.data();
    int used = 0;

    // Heights are measured from the lowest y. The level cancels out over a closed outline, and the
    // terms stay small for shapes far from the axis.
    double ylow = 1.7976931348623157e308;
    bool any = false;
    for (auto& member : WalkMembers(rec, n).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* seg = member.rec;
        const int i = member.at;
        // The bounds routines widen a box the caller keeps: start each empty.
        double x0, y0, z0, x1, y1, z1;
        ResetBounds3D(&x0, &y0, &z0, &x1, &y1, &z1);
        if (PrimType(seg) == kPrimLine) {
            LineRecordBounds(seg, &x0, &y0, &z0, &x1, &y1, &z1);
        } else if (PrimType(seg) == kPrimArc && i + 1 < n) {
            ArcRecordBounds(seg, &x0, &y0, &z0, &x1, &y1, &z1);
        } else {
            continue;
        }
        any = true;
        if (y0 < ylow) ylow = y0;
    }
    if (!any) return 0;

    for (auto& member : WalkMembers(rec, n).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* seg = member.rec;
        const int i = member.at;
        if (PrimType(seg) == kPrimLine) {
            pieces[used++] = *seg;
        } else if (PrimType(seg) == kPrimArc && i + 1 < n) {
            double s = CellF64(seg, arc_record::kStartAngle), e = CellF64(seg, arc_record::kEndAngle);
            auto emit = [&](double a, double b) {
                Cgyz* p = pieces + used;
                p[0] = seg[0];
                p[1] = seg[1];
                used += 2;
                SetCellF64(p, arc_record::kStartAngle, a);
                SetCellF64(p, arc_record::kEndAngle, b);
            };
            // An arc that starts at 0 is not cut there, since the test excludes the ends. One from
            // 350 to 190 becomes 350 to 0, 0 to 180 and 180 to 190.
            if (IsAngleInsideArcDeg(s, e, 0)) {
                emit(s, 0);
                s = 0;
            }
            if (IsAngleInsideArcDeg(s, e, 180)) {
                emit(s, 180);
                s = 180;
            }
            emit(s, e);
        }
    }

    double sum = 0;
    for (int i = 0; i < used;) {
        const Cgyz* p = pieces + i;
        if (PrimType(p) == kPrimLine) {
            double x1 = CellF64(p, line_record::kStartX), y1 = CellF64(p, line_record::kStartY),
                   x2 = CellF64(p, line_record::kEndX), y2 = CellF64(p, line_record::kEndY);
            // Anticlockwise outlines count as positive. In a square of side 10 standing on ylow,
            // the top edge runs from x = 10 to x = 0 and adds -0.5 * -10 * 20 = 100, while the
            // other edges add 0.
            sum += -0.5 * (x2 - x1) * ((y1 - ylow) + (y2 - ylow));
            i += 1;
            continue;
        }
        double cx = CellF64(p, arc_record::kCenterX), cy = CellF64(p, arc_record::kCenterY),
               r = CellF64(p, arc_record::kRadius);
        double a = CellF64(p, arc_record::kStartAngle), b = CellF64(p, arc_record::kEndAngle);
        NormalizeAngleDeg(&a);
        NormalizeAngleDeg(&b);
        // A piece that ends at 0 gets its end raised, so 270 to 0 is integrated as 270 to 360.
        if (b < a) b += 360;
        double sx = cx + r * std::cos(a / 180 * kRecordAreasPi), sy = cy + r * std::sin(a / 180 * kRecordAreasPi);
        double ex = cx + r * std::cos(b / 180 * kRecordAreasPi), ey = cy + r * std::sin(b / 180 * kRecordAreasPi);
        // The area between arc and chord is the sector less the triangle to the centre. It has to
        // be taken before the ends are swapped, because the cross product changes sign with their
        // order.
        double segment = std::fabs(b - a) * r * r * kRecordAreasPi / 360 - ((sx - cx) * (ey - cy) - (sy - cy) * (ex - cx)) / 2;
        if (CellU8(p, kCellFlag) & kFlagReversed) {
            std::swap(sx, ex);
            std::swap(sy, ey);
        }
        double dx = ex - sx;
        double trapezoid = std::fabs(dx) * ((sy - ylow) + (ey - ylow)) / 2;
        double m = (a + b) / 2 / 180 * kRecordAreasPi;
        double my = cy + r * std::sin(m), mx = cx + r * std::cos(m);
        // Compares the arc's middle with the chord at the same x to see whether the arc bulges up
        // or down. A vertical chord uses sy, which avoids a division by almost zero.
        double chord = std::fabs(dx) >= kVertexEps ? sy + (mx - sx) * (ey - sy) / dx : sy;
        double contribution = my > chord ? trapezoid + segment : trapezoid - segment;
        // The sign follows the direction of travel, as for lines: pieces running towards smaller x
        // add their area and the others subtract it.
        if (dx < 0)
            sum += contribution;
        else
            sum -= contribution;
        i += 2;
    }
    *area = sum;
    return 0;
}
