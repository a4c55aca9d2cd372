/*
 * Grows boxes held by the caller and tests points against closed figures. The box functions only
 * widen what they are given, so a caller runs ResetBounds3D once and can then feed several figures
 * into the same six doubles. Flat figures add their extreme points at the base height and then
 * stretch z by the thickness. For point tests, circles and ellipses are solved by their equations,
 * while paths have their arcs replaced by lines and are judged by the sum of the angles their
 * edges span at the point.
 */
#include "engine/geometry/records/record_bounds.h"

#include <cfloat>
#include <cmath>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kRecordBoundsPi = 3.14159265358979323846;
constexpr double kRecordBoundsDegree = kRecordBoundsPi / 180.0;

struct RecordBoundsBox {
    double *x0, *y0, *z0, *x1, *y1, *z1;
    void Add(double x, double y, double z) const { AccumulateBounds3D(x, y, z, x0, y0, z0, x1, y1, z1); }
    // Both ends go through fmin and fmax because the thickness may be negative: base 1 with
    // thickness -4 gives z from -3 to 1.
    void AddZRange(double base, double thickness) const
    {
        *z0 = std::fmin(*z0, std::fmin(base, base + thickness));
        *z1 = std::fmax(*z1, std::fmax(base, base + thickness));
    }
};

// Signed angle from a to b as seen from the origin, between -pi and pi, positive counterclockwise.
double AngleTerm(double ax, double ay, double bx, double by)
{
    const double cross = ax * by - ay * bx, dot = ax * bx + ay * by;
    // A point lying on a vertex gives a zero vector with no direction; atan2 of signed zeros could
    // return pi here and upset the sum.
    if (cross == 0 && dot == 0) return 0;
    return static_cast<float>(std::atan2(cross, dot));
}

bool InsidePolylineLines(double px, double py, const Cgyz* poly)
{
    // A ring that winds once round the point sums to about 2 pi or -2 pi by its direction, and one
    // that leaves it outside sums to about 0. The limit of pi lies midway, so the float rounding
    // of the terms does no harm.
    double sum = 0;
    for (auto& member : WalkMembers(poly).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* m = member.rec;
        // Arc members add nothing to the sum, so callers turn arcs into lines first. The closed
        // flag is not looked at here.
        if (PrimType(m) != kPrimLine) continue;
        sum += AngleTerm(CellF64(m, 16) - px, CellF64(m, 24) - py, CellF64(m, 32) - px, CellF64(m, 40) - py);
    }
    return std::fabs(sum) > kRecordBoundsPi;
}

}  // namespace

void ResetBounds3D(double* x0, double* y0, double* z0, double* x1, double* y1, double* z1)
{
    *x0 = *y0 = *z0 = DBL_MAX;
    *x1 = *y1 = *z1 = -DBL_MAX;
}

void AccumulateBounds3D(double x, double y, double z, double* x0, double* y0, double* z0, double* x1, double* y1,
                        double* z1)
{
    // Minimum and maximum are tested separately, without else, since the first point put into an
    // empty box has to set both.
    if (x < *x0) *x0 = x;
    if (y < *y0) *y0 = y;
    if (z < *z0) *z0 = z;
    if (x > *x1) *x1 = x;
    if (y > *y1) *y1 = y;
    if (z > *z1) *z1 = z;
}

void LineBounds3D(double xa, double ya, double xb, double yb, double base, double thickness, double* x0, double* y0,
                  double* z0, double* x1, double* y1, double* z1)
{
    const RecordBoundsBox b{x0, y0, z0, x1, y1, z1};
    b.Add(xa, ya, base);
    b.Add(xb, yb, base);
    b.AddZRange(base, thickness);
}

void LineRecordBounds(const Cgyz* line, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1)
{
    LineBounds3D(CellF64(line, 16), CellF64(line, 24), CellF64(line, 32), CellF64(line, 40), CellF64(line, 48),
                 CellF64(line, 56), x0, y0, z0, x1, y1, z1);
}

void CircleBounds3D(double cx, double cy, double r, double base, double thickness, double* x0, double* y0,
                    double* z0, double* x1, double* y1, double* z1)
{
    const RecordBoundsBox b{x0, y0, z0, x1, y1, z1};
    // Two opposite corners are enough, and a negative radius merely swaps them.
    b.Add(cx - r, cy - r, base);
    b.Add(cx + r, cy + r, base);
    b.AddZRange(base, thickness);
}

void ArcBounds(double cx, double cy, double r, double start, double end, double base, double thickness, double* x0,
               double* y0, double* z0, double* x1, double* y1, double* z1)
{
    const RecordBoundsBox b{x0, y0, z0, x1, y1, z1};
    b.Add(cx + r * std::cos(start * kRecordBoundsDegree), cy + r * std::sin(start * kRecordBoundsDegree), base);
    b.Add(cx + r * std::cos(end * kRecordBoundsDegree), cy + r * std::sin(end * kRecordBoundsDegree), base);
    // Besides the two ends, only the axis points that the arc sweeps can be extreme: 30 to 200
    // adds the top and the left. Equal angles take neither branch and leave just the end point.
    if (start < end) {
        if (start <= 90 && 90 <= end) b.Add(cx, cy + r, base);
        if (start <= 180 && 180 <= end) b.Add(cx - r, cy, base);
        if (start <= 270 && 270 <= end) b.Add(cx, cy - r, base);
    } else if (start > end) {
        // An arc through 0 always holds the rightmost point. The others are left out when they
        // fall in the gap from end to start: for 300 to 100 the gap holds 180 and 270, so only the
        // top is added.
        b.Add(cx + r, cy, base);
        if (!(end <= 90 && 90 <= start)) b.Add(cx, cy + r, base);
        if (!(end <= 180 && 180 <= start)) b.Add(cx - r, cy, base);
        if (!(end <= 270 && 270 <= start)) b.Add(cx, cy - r, base);
    }
    b.AddZRange(base, thickness);
}

void ArcRecordBounds(const Cgyz* arc, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1)
{
    ArcBounds(CellF64(arc, 16), CellF64(arc, 24), CellF64(arc, 80), CellF64(arc, 88), CellF64(arc, 96),
              CellF64(arc, 48), CellF64(arc, 56), x0, y0, z0, x1, y1, z1);
}

void EllipseBounds3D(double cx, double cy, double rx, double ry, double rotation, double base, double thickness,
                     double* x0, double* y0, double* z0, double* x1, double* y1, double* z1)
{
    const RecordBoundsBox b{x0, y0, z0, x1, y1, z1};
    // The box is that of the rectangle around the ellipse, turned with it. Off the quarter turns
    // it is larger than the curve needs: radii 1 and 1 at 45 degrees give about 1.414 each way.
    if (rotation == 0) {
        b.Add(cx - rx, cy - ry, base);
        b.Add(cx + rx, cy + ry, base);
    } else {
        const double c = std::cos(rotation * kRecordBoundsDegree), s = std::sin(rotation * kRecordBoundsDegree);
        for (int i = 0; i < 4; ++i) {
            // The two low bits of i pick the signs, so the four passes visit the four corners.
            const double u = (i & 1) ? rx : -rx, v = (i & 2) ? ry : -ry;
            b.Add(cx + c * u - s * v, cy + s * u + c * v, base);
        }
    }
    b.AddZRange(base, thickness);
}

int PointInPolygon2D(double px, double py, int count, const double* xs, const double* ys)
{
    if (count < 2 || !xs || !ys) return 0;
    double sum = 0;
    // No edge is added from the last point back to the first; without the repeated point the sum
    // would lack one side.
    for (int i = 0; i + 1 < count; ++i) sum += AngleTerm(xs[i] - px, ys[i] - py, xs[i + 1] - px, ys[i + 1] - py);
    return std::fabs(sum) > kRecordBoundsPi ? 1 : 0;
}

int PointInClosedPolyline2D(double px, double py, const Cgyz* polyline)
{
    if (PrimType(polyline) != kPrimPolyline || !(CellU8(polyline, 17) & kPolyClosed)) return 0;
    return InsidePolylineLines(px, py, polyline) ? 1 : 0;
}

int PointInClosedRecord(double px, double py, const Cgyz* rec, double seglen)
{
    switch (PrimType(rec)) {
    case kPrimCircle: {
        const double dx = px - CellF64(rec, circle_record::kCenterX), dy = py - CellF64(rec, circle_record::kCenterY),
                     r = CellF64(rec, circle_record::kRadius);
        // The comparison is strict, so a point on the circle counts as outside.
        return dx * dx + dy * dy < r * r ? 1 : 0;
    }
    case kPrimEllipse: {
        const double cx = CellF64(rec, ellipse_record::kCenterX), cy = CellF64(rec, ellipse_record::kCenterY);
        const double rx = CellF64(rec, ellipse_record::kRadiusX), ry = CellF64(rec, ellipse_record::kRadiusY),
                     rot = CellF64(rec, ellipse_record::kRotation);
        // Keeps the divisions below away from tiny radii; written with a negated test, it also
        // turns away NaN.
        if (!(rx > engineSettings.m_dTolerance) || !(ry > engineSettings.m_dTolerance)) return 0;
        double x = px, y = py;
        // The point is turned back by the rotation instead of turning the ellipse, so that the
        // plain axis equation applies.
        if (std::fabs(rot) > engineSettings.m_dAngleTolerance) RotatePoint2D(&x, &y, cx, cy, -rot);
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v < 1 ? 1 : 0;
    }
    case kPrimPolyline: {
        if (!(CellU8(rec, polyline_record::kFlags) & kPolyClosed)) return 0;
        if (!PrimHasArcSegment(rec)) return PointInClosedPolyline2D(px, py, rec);
        RecordArea lin = PolylineArcsToLinesBySegLen(rec, seglen);
        return lin ? PointInClosedPolyline2D(px, py, lin.data()) : 0;
    }
    case kPrimExtPoly: {
        RecordArea lin = ExtPolyArcsToLinesBySegLen(rec, seglen);
        if (!lin) return 0;
        // ext points into lin, which therefore has to outlive the loop.
        const Cgyz* ext = lin.data();
        bool first = true;
        for (auto& ring : WalkMembers(ext).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* m = ring.rec;
            if (PrimType(m) != kPrimPolyline) {
                ring.StepIn();  // other cells one by one
                continue;
            }
            const bool inside = InsidePolylineLines(px, py, m);
            // The first ring must hold the point and each later ring must not, so the order of the
            // paths decides which one is the outline.
            if (first ? !inside : inside) return 0;
            first = false;
        }
        // first is still true when no path was found, and then nothing can be inside.
        return first ? 0 : 1;
    }
    default: return 0;
    }
}
