// The point finders of the type-search snap modes on one record: midpoint,
// foot of the perpendicular from the reference point, nearest point,
// centre, nearer end and tangent point.
#include <cfloat>
#include <cmath>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/distances.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/picking/view_picking_support.h"
#include "engine/view/snapping/snap_support.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kFinderRadians = 3.14159265358979323846 / 180;

// The record a finder works on: the part of a compound record at the part
// offset, in 3D views (when asked) the element of its 3D form that the
// picked point hits.  The form stays alive with this object.
struct FinderRecord {
    // Points either into the caller's record or into form, so it must not be used after this
    // object is gone.
    const Cgyz* rec = nullptr;
    RecordArea form;
};

// For tangents the 3D polyline and 3D hole are not taken apart; they go on whole and end in the
// default case of RecordTangentPoint.
bool FinderIsCompound(uint8_t t, bool tangent)
{
    if (tangent) return t == kPrimPolyline || t == kPrimPackage;
    return t == kPrimPolyline || t == kPrimPolyline3D || t == kPrimHole3D || t == kPrimPackage;
}

// Shared first step of the point finders: narrows rec to the part at sub and, if extrude is set in
// a view other than kind 0, to the hit element of its 3D form. On false the finder must give up,
// as out.rec may be null or not yet narrowed.
bool FinderResolve(CTovwinView& v, const Cgyz* rec, int sub, double x, double y, bool extrude, bool tangent,
                   FinderRecord& out)
{
    if (!rec) return false;
    const uint8_t t = PrimType(rec);
    if (FinderIsCompound(t, tangent)) {
        const int n = PrimCellCount(rec);
        if (sub < 0) return false;
        // Offset 0 means the compound record itself. A positive offset must start inside the
        // record, and the part must end there too.
        if (sub > 0) {
            if (sub >= n) return false;
            const Cgyz* c = rec + sub;
            if (sub + PrimCellCount(c) > n) return false;
            rec = c;
        }
    }
    out.rec = rec;
    // A 3D line already has its depth and needs no 3D form.
    if (!extrude || v.m_nViewKind == 0 || PrimType(rec) == kPrimLine3D) return true;
    if (!v.m_pDocument) return false;
    // The form is stored in out, not in a local, because out.rec will point into its cells.
    out.form = v.m_pDocument->ExtrudeRecord(rec);
    if (!out.form || out.form.count() < 1) return false;
    double d = DBL_MAX;
    int hit = -1;
    if (!v.SearchCheckRecord(out.form.data(), x, y, &d, 0, 0, &hit)) return false;
    const Cgyz* form = out.form.data();
    const int n = PrimCellCount(form);
    // The offset is checked against both the record's cell count and the area's count before it is
    // used. An offset of 0, or one out of range, selects the whole form.
    out.rec = hit > 0 && hit < n && hit < out.form.count() ? form + hit : form;
    return true;
}

double FinderSquared(double ax, double ay, double bx, double by) { return (ax - bx) * (ax - bx) + (ay - by) * (ay - by); }

// Whether the finder's answer passes the overlay clip; writes it.
int FinderAnswer(const CTovwinView& v, double rx, double ry, double* outX, double* outY)
{
    // On a refusal the outputs stay untouched, and callers write outZ only after this has
    // succeeded.
    if (!v.SnapClipAdmits(rx, ry)) return 0;
    *outX = rx;
    *outY = ry;
    return 1;
}

const double* FinderReference(const CTovwinView& v)
{
    // Static, so the returned pointer stays valid after the call. Without a document the reference
    // point is the origin.
    static const double kOrigin[3] = {0, 0, 0};
    return v.m_pDocument ? v.m_pDocument->m_dSnapReference : kOrigin;
}

// The parameter of the arc's mid direction (degrees): halfway from start
// to end, across 0 when the end does not exceed the start.
double FinderMidAngle(double start, double end)
{
    double m = (start + end) / 2;
    // From 30 to 90 the plain mean 60 is right. From 350 to 10 the mean is 180, on the wrong side;
    // adding 180 gives 360, which is direction 0. Equal angles count as a full turn and give the
    // opposite side.
    if (!(end > start)) {
        m += 180;
        NormalizeAngleDeg(&m);
    }
    return m;
}

}  // namespace

int CTovwinView::RecordMidPoint(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY,
                                double* outZ)
{
    FinderRecord f;
    if (!FinderResolve(*this, rec, sub, x, y, true, false, f)) return 0;
    const Cgyz* r = f.rec;
    double rx, ry, rz = 0;
    switch (PrimType(r)) {
    case kPrimLine:
        rx = (CellF64(r, line_record::kStartX) + CellF64(r, line_record::kEndX)) / 2;
        ry = (CellF64(r, line_record::kStartY) + CellF64(r, line_record::kEndY)) / 2;
        break;
    case kPrimCircle:
        // A full circle has its middle at 180 degrees, halfway round from the 0 degree point that
        // RecordNearEnd gives as its end.
        rx = CellF64(r, circle_record::kCenterX) - CellF64(r, circle_record::kRadius);
        ry = CellF64(r, circle_record::kCenterY);
        break;
    case kPrimArc:
        PolarPoint2D(CellF64(r, arc_record::kCenterX), CellF64(r, arc_record::kCenterY),
                     CellF64(r, arc_record::kRadius),
                     FinderMidAngle(CellF64(r, arc_record::kStartAngle), CellF64(r, arc_record::kEndAngle)), &rx, &ry);
        break;
    case kPrimText:
    case kPrimNumText: {
        double xs[5] = {}, ys[5] = {};
        GetTextOutline(r, xs, ys);
        double best = DBL_MAX;
        rx = xs[0], ry = ys[0];
        // Goes over the four sides of the text outline, the fifth point ending the last side, and
        // takes the side midpoint nearest the pick.
        for (int i = 0; i < 4; ++i) {
            const double mx = (xs[i] + xs[i + 1]) / 2, my = (ys[i] + ys[i + 1]) / 2;
            const double d = std::hypot(mx - x, my - y);
            if (d < best) best = d, rx = mx, ry = my;
        }
        break;
    }
    case kPrimEllipse: {
        const double a = CellF64(r, ellipse_record::kRotation) * kFinderRadians,
                     rr = CellF64(r, ellipse_record::kRadiusX);
        // The ellipse's counterpart of the circle case: the end of the X radius opposite its
        // rotation direction, at centre minus radius.
        rx = CellF64(r, ellipse_record::kCenterX) - rr * std::cos(a);
        ry = CellF64(r, ellipse_record::kCenterY) - rr * std::sin(a);
        break;
    }
    case kPrimEArc:
        EllipsePoint2D(CellF64(r, ellipse_record::kCenterX), CellF64(r, ellipse_record::kCenterY),
                       CellF64(r, ellipse_record::kRadiusX), CellF64(r, ellipse_record::kRadiusY),
                       CellF64(r, ellipse_record::kRotation),
                       FinderMidAngle(CellF64(r, ellipse_record::kStartAngle), CellF64(r, ellipse_record::kEndAngle)),
                       &rx, &ry);
        break;
    case kPrimLine3D:
        rx = (CellF64(r, line3d_record::kStartX) + CellF64(r, line3d_record::kEndX)) / 2;
        ry = (CellF64(r, line3d_record::kStartY) + CellF64(r, line3d_record::kEndY)) / 2;
        // In view kind 0 the answer stays at z 0, whatever the depth of the line.
        if (m_nViewKind != 0) rz = (CellF64(r, line3d_record::kStartZ) + CellF64(r, line3d_record::kEndZ)) / 2;
        break;
    default: return 0;
    }
    if (!FinderAnswer(*this, rx, ry, outX, outY)) return 0;
    *outZ = rz;
    return 1;
}

// Finds where the perpendicular from the document's reference point meets the record. The pick
// selects among several feet but is not the point the perpendicular starts from.
int CTovwinView::RecordPerpendicularFoot(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY,
                                         double* outZ)
{
    FinderRecord f;
    if (!FinderResolve(*this, rec, sub, x, y, true, false, f)) return 0;
    const Cgyz* r = f.rec;
    const double* R = FinderReference(*this);
    double rx, ry;
    switch (PrimType(r)) {
    case kPrimLine:
        // The foot is taken on the line through both ends and is not held within the segment,
        // unlike in RecordNearestPoint.
        if (!PerpendicularFoot2D(R[0], R[1], CellF64(r, line_record::kStartX), CellF64(r, line_record::kStartY),
                                 CellF64(r, line_record::kEndX), CellF64(r, line_record::kEndY), &rx, &ry))
            return 0;
        return FinderAnswer(*this, rx, ry, outX, outY);
    case kPrimCircle:
    case kPrimArc: {
        const double cx = CellF64(r, circle_record::kCenterX), cy = CellF64(r, circle_record::kCenterY),
                     rr = CellF64(r, circle_record::kRadius);
        // From the centre every direction is perpendicular to the circle, so there is no single
        // foot to return.
        if (R[0] == cx && R[1] == cy) return 0;
        const double a = VectorAngleRad(R[0] - cx, R[1] - cy);
        // The foot lies on the ray from the centre towards the reference point: with centre (0,0),
        // radius 5 and reference (10,0) it is (5,0). An arc is treated as its full circle here.
        if (!FinderAnswer(*this, cx + rr * std::cos(a), cy + rr * std::sin(a), outX, outY)) return 0;
        *outZ = CellF64(r, circle_record::kZ);
        return 1;
    }
    case kPrimEllipse:
    case kPrimEArc: {
        // Room for four points, since up to four perpendiculars can be drawn from a point to an
        // ellipse. The one nearest the pick is used, so the user chooses by where they point.
        double xs[4], ys[4];
        const int count =
            NearestPointOnEllipse(R[0], R[1], CellF64(r, ellipse_record::kCenterX),
                                  CellF64(r, ellipse_record::kCenterY), CellF64(r, ellipse_record::kRadiusX),
                                  CellF64(r, ellipse_record::kRadiusY), CellF64(r, ellipse_record::kRotation), xs, ys);
        if (count < 1) return 0;
        NearestPointIndex(count, x, y, xs, ys, &rx, &ry);
        return FinderAnswer(*this, rx, ry, outX, outY);
    }
    case kPrimLine3D:
        // Outside view kind 0 the foot is found in space, with the z of the reference point
        // counting. In kind 0 only x and y are used.
        if (m_nViewKind != 0) {
            double rz;
            if (!PerpendicularFoot3D(R[0], R[1], R[2], CellF64(r, line3d_record::kStartX),
                                     CellF64(r, line3d_record::kStartY), CellF64(r, line3d_record::kStartZ),
                                     CellF64(r, line3d_record::kEndX), CellF64(r, line3d_record::kEndY),
                                     CellF64(r, line3d_record::kEndZ), &rx, &ry, &rz))
                return 0;
            if (!FinderAnswer(*this, rx, ry, outX, outY)) return 0;
            *outZ = rz;
            return 1;
        }
        if (!PerpendicularFoot2D(R[0], R[1], CellF64(r, line3d_record::kStartX), CellF64(r, line3d_record::kStartY),
                                 CellF64(r, line3d_record::kEndX), CellF64(r, line3d_record::kEndY), &rx, &ry))
            return 0;
        return FinderAnswer(*this, rx, ry, outX, outY);
    default: return 0;
    }
}

namespace {

// The nearest point of the segment's line, held within the segment while
// the end-distance switch is on: 0 for a segment without length.
int FinderSegmentNearest(double x, double y, double x1, double y1, double x2, double y2, double* rx, double* ry)
{
    if (!PerpendicularFoot2D(x, y, x1, y1, x2, y2, rx, ry)) return 0;
    if (engineSettings.m_bSegmentEndDistance == 0) return 1;
    const double dx = x2 - x1, dy = y2 - y1;
    // Dividing by the longer extent avoids a zero divisor on horizontal and vertical segments. For
    // (0,0) to (10,0) and the pick (12,3) the foot is (12,0), t is 1.2, and the answer becomes the
    // end (10,0).
    const double t = std::fabs(dy) > std::fabs(dx) ? (*ry - y1) / dy : (*rx - x1) / dx;
    if (t < 0) *rx = x1, *ry = y1;
    else if (t > 1) *rx = x2, *ry = y2;
    return 1;
}

}  // namespace

// Finds the point on the record closest to the pick, falling back to an end where an arc does not
// reach the closest point of its full curve. The reference point plays no part.
int CTovwinView::RecordNearestPoint(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY,
                                    double* outZ)
{
    FinderRecord f;
    if (!FinderResolve(*this, rec, sub, x, y, true, false, f)) return 0;
    const Cgyz* r = f.rec;
    double rx, ry;
    switch (PrimType(r)) {
    case kPrimLine:
        if (!FinderSegmentNearest(x, y, CellF64(r, line_record::kStartX), CellF64(r, line_record::kStartY),
                                  CellF64(r, line_record::kEndX), CellF64(r, line_record::kEndY), &rx, &ry))
            return 0;
        break;
    case kPrimCircle:
    case kPrimArc: {
        const double cx = CellF64(r, circle_record::kCenterX), cy = CellF64(r, circle_record::kCenterY),
                     rr = CellF64(r, circle_record::kRadius);
        // A pick on the centre is equally far from the whole circle and gives no direction.
        if (x == cx && y == cy) return 0;
        double a = VectorAngleDeg(x - cx, y - cy);
        if (engineSettings.m_bAngleStep != 0 && engineSettings.m_dAngleStep > 0) {
            const double step = engineSettings.m_dAngleStep;
            // Adding the rotation counts the angle steps from the axes the user sees; it is taken
            // off again after rounding.
            if (m_bViewRotation != 0) a += m_dViewRotation;
            const double k = std::trunc(a / step);
            // Rounds to the nearer multiple of the step. With a = 50 and step 15, k is 3 and the
            // choice is between 45 and 60; 45 is 5 away and 60 is 10, so 45 wins. A tie goes to
            // the higher multiple.
            a = (a - k * step < (k + 1) * step - a) ? k * step : (k + 1) * step;
            if (m_bViewRotation != 0) a -= m_dViewRotation;
            NormalizeAngleDeg(&a);
        }
        PolarPoint2D(cx, cy, rr, a, &rx, &ry);
        if (PrimType(r) == kPrimArc) {
            double s = CellF64(r, circle_record::kStartAngle), e = CellF64(r, circle_record::kEndAngle);
            // The gap sums below add at most one turn, so both ends must be normalized first.
            NormalizeAngleDeg(&s);
            NormalizeAngleDeg(&e);
            // Measured again from the point itself, because the angle step may have moved it away
            // from the pick's direction.
            const double d = VectorAngleDeg(rx - cx, ry - cy);
            if (!AngleInArc(s, e, d, 0, 0)) {
                // Gaps from d forward to the start and back to the end. For an arc from 10 to 90
                // and d = 200 they are 170 and 110, so the answer moves to the end at 90.
                const double toStart = d < s ? s - d : s + 360 - d;
                const double toEnd = d >= e ? d - e : d + 360 - e;
                PolarPoint2D(cx, cy, rr, toStart < toEnd ? s : e, &rx, &ry);
            }
        }
        break;
    }
    case kPrimText:
    case kPrimNumText: {
        double xs[5] = {}, ys[5] = {};
        GetTextOutline(r, xs, ys);
        // Only the four corners of the text outline compete, not points along its sides.
        NearestPointIndex(4, x, y, xs, ys, &rx, &ry);
        break;
    }
    case kPrimEllipse:
    case kPrimEArc: {
        const double cx = CellF64(r, ellipse_record::kCenterX), cy = CellF64(r, ellipse_record::kCenterY),
                     erx = CellF64(r, ellipse_record::kRadiusX), ery = CellF64(r, ellipse_record::kRadiusY),
                     rot = CellF64(r, ellipse_record::kRotation);
        double xs[4], ys[4];
        const int count = NearestPointOnEllipse(x, y, cx, cy, erx, ery, rot, xs, ys);
        if (count < 1) return 0;
        NearestPointIndex(count, x, y, xs, ys, &rx, &ry);
        if (PrimType(r) == kPrimEArc) {
            const double s = CellF64(r, ellipse_record::kStartAngle), e = CellF64(r, ellipse_record::kEndAngle);
            // The arc's limits are ellipse parameters, not plain directions, so the direction of
            // the found point is converted before it is compared with them.
            const double t = ConvertEllipseAngleRotated(erx, ery, rot, VectorAngleDeg(rx - cx, ry - cy), 0, 0);
            if (!AngleInArc(s, e, t, 0, 0)) {
                double sx, sy, ex, ey;
                EllipsePoint2D(cx, cy, erx, ery, rot, s, &sx, &sy);
                EllipsePoint2D(cx, cy, erx, ery, rot, e, &ex, &ey);
                // The ends are compared by distance from the point found on the full ellipse, not
                // from the pick. A tie takes the start.
                if (FinderSquared(ex, ey, rx, ry) < FinderSquared(sx, sy, rx, ry)) rx = ex, ry = ey;
                else rx = sx, ry = sy;
            }
        }
        if (!FinderAnswer(*this, rx, ry, outX, outY)) return 0;
        return 1;
    }
    case kPrimLine3D: {
        const double x1 = CellF64(r, line3d_record::kStartX), y1 = CellF64(r, line3d_record::kStartY),
                     z1 = CellF64(r, line3d_record::kStartZ), x2 = CellF64(r, line3d_record::kEndX),
                     y2 = CellF64(r, line3d_record::kEndY), z2 = CellF64(r, line3d_record::kEndZ);
        if (m_nViewKind == 0) {
            if (!FinderSegmentNearest(x, y, x1, y1, x2, y2, &rx, &ry)) return 0;
            break;
        }
        double ax = x1, ay = y1, bx = x2, by = y2;
        // The pick lives in view coordinates, so the ends are mapped there before the foot is
        // taken. A segment that cannot be mapped gives no answer.
        if (!PickMapSegment(*this, &ax, &ay, z1, &bx, &by, z2)) return 0;
        double fx, fy;
        if (!PerpendicularFoot2D(x, y, ax, ay, bx, by, &fx, &fy)) return 0;
        // An axis along which the mapped segment has no extent gets DBL_MAX, so the smaller
        // magnitude below selects the usable axis.
        const double tx = bx != ax ? (fx - ax) / (bx - ax) : DBL_MAX;
        const double ty = by != ay ? (fy - ay) / (by - ay) : DBL_MAX;
        double t = std::fabs(tx) < std::fabs(ty) ? tx : ty;
        // Held within the segment regardless of the end-distance switch, which affects only
        // FinderSegmentNearest.
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        // The same t is carried over to the world ends, so the answer keeps its depth: with t =
        // 0.25 and z from 0 to 8, z becomes 2.
        rx = x1 + t * (x2 - x1);
        ry = y1 + t * (y2 - y1);
        if (!FinderAnswer(*this, rx, ry, outX, outY)) return 0;
        *outZ = z1 + t * (z2 - z1);
        return 1;
    }
    default: return 0;
    }
    if (!FinderAnswer(*this, rx, ry, outX, outY)) return 0;
    *outZ = 0;
    return 1;
}

// Works on the stored record without building its 3D form, because a form made of 3D lines would
// have no centre to read.
int CTovwinView::RecordCentre(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY,
                              double* outZ)
{
    FinderRecord f;
    if (!FinderResolve(*this, rec, sub, x, y, false, false, f)) return 0;
    const Cgyz* r = f.rec;
    switch (PrimType(r)) {
    case kPrimCircle:
    case kPrimArc:
    case kPrimEllipse:
    case kPrimEArc:
        // Circle, arc, ellipse and elliptical arc are all read through the circle's centre
        // offsets, so these layouts must keep the centre in the same place.
        if (!FinderAnswer(*this, CellF64(r, circle_record::kCenterX), CellF64(r, circle_record::kCenterY), outX, outY))
            return 0;
        *outZ = m_nViewKind != 0 ? CellF64(r, circle_record::kZ) : 0;
        return 1;
    case kPrimText:
    case kPrimNumText: {
        double xs[5] = {}, ys[5] = {};
        GetTextOutline(r, xs, ys);
        // Points 0 and 2 are opposite corners, so the middle of their diagonal is the centre of
        // the text even when it is rotated.
        if (!FinderAnswer(*this, (xs[0] + xs[2]) / 2, (ys[0] + ys[2]) / 2, outX, outY)) return 0;
        *outZ = 0;
        return 1;
    }
    default: return 0;
    }
}

// Chooses the end of the record nearer the pick; where both are equally near, the second end is
// taken.
int CTovwinView::RecordNearEnd(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY,
                               double* outZ)
{
    FinderRecord f;
    if (!FinderResolve(*this, rec, sub, x, y, true, false, f)) return 0;
    const Cgyz* r = f.rec;
    double rx, ry;
    switch (PrimType(r)) {
    case kPrimLine: {
        const double x1 = CellF64(r, line_record::kStartX), y1 = CellF64(r, line_record::kStartY),
                     x2 = CellF64(r, line_record::kEndX), y2 = CellF64(r, line_record::kEndY);
        if (FinderSquared(x1, y1, x, y) < FinderSquared(x2, y2, x, y)) rx = x1, ry = y1;
        else rx = x2, ry = y2;
        break;
    }
    case kPrimCircle:
        // A circle has no ends, so its 0 degree point stands in for them wherever the pick is.
        rx = CellF64(r, circle_record::kCenterX) + CellF64(r, circle_record::kRadius);
        ry = CellF64(r, circle_record::kCenterY);
        break;
    case kPrimArc: {
        double sx, sy, ex, ey;
        PolarPoint2D(CellF64(r, arc_record::kCenterX), CellF64(r, arc_record::kCenterY),
                     CellF64(r, arc_record::kRadius), CellF64(r, arc_record::kStartAngle), &sx, &sy);
        PolarPoint2D(CellF64(r, arc_record::kCenterX), CellF64(r, arc_record::kCenterY),
                     CellF64(r, arc_record::kRadius), CellF64(r, arc_record::kEndAngle), &ex, &ey);
        if (FinderSquared(sx, sy, x, y) < FinderSquared(ex, ey, x, y)) rx = sx, ry = sy;
        else rx = ex, ry = ey;
        break;
    }
    case kPrimLine3D: {
        const double x1 = CellF64(r, line3d_record::kStartX), y1 = CellF64(r, line3d_record::kStartY),
                     z1 = CellF64(r, line3d_record::kStartZ), x2 = CellF64(r, line3d_record::kEndX),
                     y2 = CellF64(r, line3d_record::kEndY), z2 = CellF64(r, line3d_record::kEndZ);
        double ax = x1, ay = y1, bx = x2, by = y2;
        if (!PickMapSegment(*this, &ax, &ay, z1, &bx, &by, z2)) return 0;
        // Nearness is judged between the mapped ends and the pick, but the answer is the unmapped
        // world end with its own z.
        const bool start = FinderSquared(ax, ay, x, y) < FinderSquared(bx, by, x, y);
        if (!FinderAnswer(*this, start ? x1 : x2, start ? y1 : y2, outX, outY)) return 0;
        *outZ = start ? z1 : z2;
        return 1;
    }
    default: return 0;
    }
    if (!FinderAnswer(*this, rx, ry, outX, outY)) return 0;
    *outZ = 0;
    return 1;
}

// Finds where a tangent from the document's reference point touches the curve. It works in view
// kind 0 only, and of two tangents the pick decides which is meant.
int CTovwinView::RecordTangentPoint(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY,
                                    double* outZ)
{
    if (m_nViewKind != 0) return 0;
    FinderRecord f;
    if (!FinderResolve(*this, rec, sub, x, y, false, true, f)) return 0;
    const Cgyz* r = f.rec;
    const double* R = FinderReference(*this);
    double rx, ry;
    switch (PrimType(r)) {
    case kPrimCircle:
    case kPrimArc: {
        const double cx = CellF64(r, circle_record::kCenterX), cy = CellF64(r, circle_record::kCenterY),
                     rr = CellF64(r, circle_record::kRadius);
        const double dx = R[0] - cx, dy = R[1] - cy, d2 = dx * dx + dy * dy;
        // No tangent exists from inside the circle. The second test covers a zero radius with the
        // reference point on the centre, which would otherwise divide by 0.
        if (d2 < rr * rr || !(d2 > 0)) return 0;
        // o is the length of the tangent. It is 0 for a reference point on the circle, where both
        // solutions fall together on that point.
        const double o = std::sqrt(d2 - rr * rr);
        // With centre (0,0), radius 3 and reference (5,0), d2 is 25 and o is 4, which gives the
        // touching points (1.8, -2.4) and (1.8, 2.4).
        const double t1x = cx + rr * (o * dy + rr * dx) / d2, t1y = cy + rr * (rr * dy - o * dx) / d2;
        const double t2x = cx + rr * (rr * dx - o * dy) / d2, t2y = cy + rr * (o * dx + rr * dy) / d2;
        if (FinderSquared(t2x, t2y, x, y) < FinderSquared(t1x, t1y, x, y)) rx = t2x, ry = t2y;
        else rx = t1x, ry = t1y;
        // The choice by the pick comes first; the chosen point must then lie on the arc, or the
        // finder fails.
        if (PrimType(r) == kPrimArc &&
            !AngleInArc(CellF64(r, circle_record::kStartAngle), CellF64(r, circle_record::kEndAngle),
                        VectorAngleDeg(rx - cx, ry - cy), 0, 0))
            return 0;
        break;
    }
    case kPrimEllipse:
    case kPrimEArc: {
        const double cx = CellF64(r, ellipse_record::kCenterX), cy = CellF64(r, ellipse_record::kCenterY),
                     erx = CellF64(r, ellipse_record::kRadiusX), ery = CellF64(r, ellipse_record::kRadiusY),
                     rot = CellF64(r, ellipse_record::kRotation);
        double ax, ay, bx, by;
        const int count = TangentPointsEllipse2D(R[0], R[1], cx, cy, erx, ery, rot, &ax, &ay, &bx, &by);
        if (count == 1) rx = ax, ry = ay;
        else if (count == 2) {
            if (FinderSquared(ax, ay, x, y) < FinderSquared(bx, by, x, y)) rx = ax, ry = ay;
            else rx = bx, ry = by;
        } else {
            return 0;
        }
        if (PrimType(r) == kPrimEArc) {
            double ox = rx - cx, oy = ry - cy;
            if (rot != 0) {
                // Turns the offset back by the ellipse's rotation, so that its angle is measured
                // from the X radius.
                const double a = -rot * kFinderRadians, c = std::cos(a), s = std::sin(a);
                // Held in a temporary because the next line still needs the old ox.
                const double tx = ox * c - oy * s;
                oy = ox * s + oy * c;
                ox = tx;
            }
            // The rotation is already removed, so the conversion that takes no rotation is used,
            // unlike in RecordNearestPoint.
            const double t = ConvertEllipseAngle(erx, ery, VectorAngleDeg(ox, oy), 0, 0);
            if (!AngleInArc(CellF64(r, ellipse_record::kStartAngle), CellF64(r, ellipse_record::kEndAngle), t, 0, 0))
                return 0;
        }
        break;
    }
    default: return 0;
    }
    if (!FinderAnswer(*this, rx, ry, outX, outY)) return 0;
    *outZ = 0;
    return 1;
}
