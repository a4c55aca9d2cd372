// Intersection snapping (mode 4, and in modes 8 and 10): every pair of
// candidates within the pick tolerance intersected, the point nearest to
// the picked point within twice the tolerance kept.
#include <cfloat>
#include <cmath>

#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/ranged_intersections.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/snapping/snap_support.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Turns the candidates left by an earlier search into a single crossing point.
// IntersectionOfCandidates drops the slots beyond the pick tolerance, requires two survivors and
// hands the range to the plan or the 3D routine. In plan each record is reduced to a CrossFigure
// and the pairs go through CrossFigures, lower kind first; in 3D each record is reduced to one 3D
// line. Both routines read m_Candidates, so it must be filled before the call, and both write the
// outputs only when a nearer crossing turns up, leaving them untouched on a 0 result.
bool CrossIsCompound(uint8_t t)
{
    return t == kPrimPolyline || t == kPrimPolyline3D || t == kPrimHole3D || t == kPrimPackage;
}

// The record a candidate stands for: its copy, or the document record
// (the part at its offset for compound records); null for none.
const Cgyz* CrossCandidateRecord(const CTovwinView& v, const ViewCandidate& c)
{
    int sub = -1;
    const Cgyz* rec = v.CandidateRecord(c, &sub);
    if (!rec) return nullptr;
    if (c.copy) return rec;
    if (!CrossIsCompound(PrimType(rec))) return rec;
    const int n = PrimCellCount(rec);
    // The part position is a cell offset from the head of the compound, not a part number, so it
    // is checked against the cell count of the whole record before any cell is read there.
    if (sub < 0 || sub >= n) return nullptr;
    if (sub == 0) return rec;
    const Cgyz* part = rec + sub;
    // The part must also end inside its parent. In a compound of 10 cells, a part at offset 8 that
    // claims 3 cells would reach 11 and yields null.
    return sub + PrimCellCount(part) <= n ? part : nullptr;
}

// The 2D figure of a record: kind 0 segment, 1 circle, 2 arc, 3 ellipse,
// 4 elliptic arc; -1 for anything else.
struct CrossFigure {
    // Stays -1 for record types without a figure, which callers must test before pairing, because
    // CrossFigures computes its case number from the kind.
    int kind = -1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;             // segment
    double cx = 0, cy = 0, rx = 0, ry = 0, rot = 0;     // curves (circles: rx)
    double start = 0, end = 0;
};

CrossFigure CrossFigureOf(const Cgyz* r)
{
    CrossFigure f;
    switch (PrimType(r)) {
    case kPrimLine:
        f.kind = 0;
        f.x1 = CellF64(r, line_record::kStartX), f.y1 = CellF64(r, line_record::kStartY),
        f.x2 = CellF64(r, line_record::kEndX), f.y2 = CellF64(r, line_record::kEndY);
        break;
    // Heights are dropped here, so in plan two 3D lines that pass over each other at different
    // levels still count as crossing.
    case kPrimLine3D:
        f.kind = 0;
        f.x1 = CellF64(r, line3d_record::kStartX), f.y1 = CellF64(r, line3d_record::kStartY),
        f.x2 = CellF64(r, line3d_record::kEndX), f.y2 = CellF64(r, line3d_record::kEndY);
        break;
    case kPrimCircle:
    case kPrimArc:
        f.kind = PrimType(r) == kPrimCircle ? 1 : 2;
        f.cx = CellF64(r, circle_record::kCenterX), f.cy = CellF64(r, circle_record::kCenterY),
        f.rx = CellF64(r, circle_record::kRadius);
        // Circles and arcs are read through one layout. The angles are filled for a full circle
        // too, but the circle cases of CrossFigures do not use them.
        f.start = CellF64(r, circle_record::kStartAngle), f.end = CellF64(r, circle_record::kEndAngle);
        break;
    case kPrimEllipse:
    case kPrimEArc:
        f.kind = PrimType(r) == kPrimEllipse ? 3 : 4;
        f.cx = CellF64(r, ellipse_record::kCenterX), f.cy = CellF64(r, ellipse_record::kCenterY),
        f.rx = CellF64(r, ellipse_record::kRadiusX), f.ry = CellF64(r, ellipse_record::kRadiusY);
        f.rot = CellF64(r, ellipse_record::kRotation), f.start = CellF64(r, ellipse_record::kStartAngle),
        f.end = CellF64(r, ellipse_record::kEndAngle);
        break;
    default: break;
    }
    return f;
}

// The intersections of two figures with a <= b by kind: the points written.
int CrossFigures(const CrossFigure& a, const CrossFigure& b, double xs[4], double ys[4])
{
    // Five kinds give a base-5 number for each pair: segment with arc is 0 * 5 + 2 = 2, circle
    // with ellipse is 1 * 5 + 3 = 8. With a <= b only the listed numbers occur; a pair passed in
    // the wrong order, such as circle with segment (5), falls to the default and reports no
    // points.
    const int pair = a.kind * 5 + b.kind;
    switch (pair) {
    case 0: {  // segment, segment: exact, on both
        double px, py;
        if (IntersectLines2D(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, &px, &py, 0, 0) != 1) return 0;
        xs[0] = px, ys[0] = py;
        return 1;
    }
    case 1: return IntersectCircleSegment2D(b.cx, b.cy, b.rx, a.x1, a.y1, a.x2, a.y2, &xs[0], &ys[0], &xs[1], &ys[1]);
    case 2:
        return IntersectArcSegment2D(b.cx, b.cy, b.rx, b.start, b.end, a.x1, a.y1, a.x2, a.y2, &xs[0], &ys[0], &xs[1],
                                     &ys[1]);
    case 3:
        return IntersectEllipseSegment2D(b.cx, b.cy, b.rx, b.ry, b.rot, a.x1, a.y1, a.x2, a.y2, &xs[0], &ys[0], &xs[1],
                                         &ys[1]);
    case 4:
        return IntersectEarcSegment2D(b.cx, b.cy, b.rx, b.ry, b.rot, b.start, b.end, a.x1, a.y1, a.x2, a.y2, &xs[0],
                                      &ys[0], &xs[1], &ys[1]);
    case 6: return IntersectCircles2D(a.cx, a.cy, a.rx, b.cx, b.cy, b.rx, &xs[0], &ys[0], &xs[1], &ys[1]);
    case 7:
        return IntersectCircleArc2D(a.cx, a.cy, a.rx, b.cx, b.cy, b.rx, b.start, b.end, &xs[0], &ys[0], &xs[1], &ys[1]);
    // The ellipse helpers that mix kinds take the ellipse first, so b's values go before a's here
    // and in cases 9, 13 and 14. These pairs can yield up to four points, which is why the arrays
    // hold four.
    case 8: return IntersectEllipseCircle2D(b.cx, b.cy, b.rx, b.ry, b.rot, a.cx, a.cy, a.rx, xs, ys);
    case 9: return IntersectEarcCircle2D(b.cx, b.cy, b.rx, b.ry, b.rot, b.start, b.end, a.cx, a.cy, a.rx, xs, ys);
    case 12:
        return IntersectArcs2D(a.cx, a.cy, a.rx, a.start, a.end, b.cx, b.cy, b.rx, b.start, b.end, &xs[0], &ys[0],
                               &xs[1], &ys[1]);
    case 13: return IntersectEllipseArc2D(b.cx, b.cy, b.rx, b.ry, b.rot, a.cx, a.cy, a.rx, a.start, a.end, xs, ys);
    case 14:
        return IntersectEarcArc2D(b.cx, b.cy, b.rx, b.ry, b.rot, b.start, b.end, a.cx, a.cy, a.rx, a.start, a.end, xs,
                                  ys);
    case 18: return IntersectEllipses2D(a.cx, a.cy, a.rx, a.ry, a.rot, b.cx, b.cy, b.rx, b.ry, b.rot, xs, ys);
    case 19:
        return IntersectEllipseEarc2D(a.cx, a.cy, a.rx, a.ry, a.rot, b.cx, b.cy, b.rx, b.ry, b.rot, b.start, b.end, xs,
                                      ys);
    case 24:
        return IntersectEarcs2D(a.cx, a.cy, a.rx, a.ry, a.rot, a.start, a.end, b.cx, b.cy, b.rx, b.ry, b.rot, b.start,
                                b.end, xs, ys);
    default: return 0;
    }
}

}  // namespace

int CTovwinView::IntersectionOfCandidates(double x, double y, double* outX, double* outY, double* outZ)
{
    // Ends up one past the last usable slot, not the number of usable slots. If only slots 0 and 3
    // are within tolerance, count is 4 and the second loop finds 2, so later loops must still skip
    // negative indices.
    int count = 0;
    for (int i = 0; i < kViewCandidateCount; ++i) {
        ViewCandidate& c = m_Candidates[i];
        if (c.index < 0) continue;
        // This clears the slot in the shared candidate list, so whatever walks the candidates
        // after this call no longer sees it. A distance exactly equal to the tolerance is kept.
        if (c.distance > m_dPickTolerance) c.index = -1;
        else count = i + 1;
    }
    int within = 0;
    for (int i = 0; i < count; ++i)
        if (m_Candidates[i].index >= 0) ++within;
    if (within < 2) return 0;
    if (m_nViewKind != 0) return CandidateIntersection3D(count, x, y, outX, outY, outZ);
    return CandidateIntersection2D(count, x, y, outX, outY);
}

int CTovwinView::CandidateIntersection2D(int count, double x, double y, double* outX, double* outY)
{
    // The limit is exclusive and shrinks as points are accepted: with a tolerance of 5, a crossing
    // at distance 10 is refused and one at 9.9 is taken. On equal distances the earlier pair
    // stays.
    double best = 2 * m_dPickTolerance;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const ViewCandidate& ci = m_Candidates[i];
        const Cgyz* ri = ci.index >= 0 ? CrossCandidateRecord(*this, ci) : nullptr;
        if (!ri) continue;
        const CrossFigure fi = CrossFigureOf(ri);
        if (fi.kind < 0) continue;
        for (int j = i + 1; j < count; ++j) {
            const ViewCandidate& cj = m_Candidates[j];
            const Cgyz* rj = cj.index >= 0 ? CrossCandidateRecord(*this, cj) : nullptr;
            if (!rj) continue;
            const CrossFigure fj = CrossFigureOf(rj);
            if (fj.kind < 0) continue;
            double xs[4], ys[4];
            // Swapping puts the lower kind first, as CrossFigures requires. The clip tests below
            // are unaffected, since they use the candidates and not the figures.
            const int n = fi.kind <= fj.kind ? CrossFigures(fi, fj, xs, ys) : CrossFigures(fj, fi, xs, ys);
            // The bound of 4 keeps the reads inside xs and ys whatever count the helper returns.
            for (int k = 0; k < n && k < 4; ++k) {
                // A crossing has to lie inside the clip outline of each candidate that has one;
                // otherwise it would sit on a part of the overlay that is clipped away.
                if (ci.overlayClip && !PointInOutline5(xs[k], ys[k], ci.clipX, ci.clipY)) continue;
                if (cj.overlayClip && !PointInOutline5(xs[k], ys[k], cj.clipX, cj.clipY)) continue;
                const double d = std::hypot(xs[k] - x, ys[k] - y);
                if (d < best) {
                    best = d;
                    *outX = xs[k];
                    *outY = ys[k];
                    found = true;
                }
            }
        }
    }
    return found ? 1 : 0;
}

int CTovwinView::CandidateIntersection3D(int count, double x, double y, double* outX, double* outY, double* outZ)
{
    // Each position's 3D line: the record itself, or the hit element of
    // its 3D form (kept alive for the pairs).
    RecordArea forms[kViewCandidateCount];
    const Cgyz* lines[kViewCandidateCount] = {};
    for (int i = 0; i < count; ++i) {
        const ViewCandidate& c = m_Candidates[i];
        const Cgyz* r = c.index >= 0 ? CrossCandidateRecord(*this, c) : nullptr;
        if (!r) continue;
        // A record that is already a 3D line is used directly. Anything else is extruded through
        // the document, so without a document it drops out of the pairing.
        if (PrimType(r) != kPrimLine3D) {
            if (!m_pDocument) continue;
            forms[i] = m_pDocument->ExtrudeRecord(r);
            if (!forms[i] || forms[i].count() < 1) continue;
            double d = DBL_MAX;
            int hit = -1;
            if (!SearchCheckRecord(forms[i].data(), x, y, &d, 0, 0, &hit)) continue;
            const int n = PrimCellCount(forms[i].data());
            // The hit is a cell offset into the extruded form. It is used only when it lies inside
            // both the record and the allocated area; a hit of 0 or one out of range falls back to
            // the first record.
            r = hit > 0 && hit < n && hit < forms[i].count() ? forms[i].data() + hit : forms[i].data();
        }
        // Only straight 3D elements take part; a hit on anything else leaves the slot null and the
        // pair loop passes over it.
        lines[i] = PrimType(r) == kPrimLine3D ? r : nullptr;
    }
    double best = 2 * m_dPickTolerance;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        if (!lines[i]) continue;
        for (int j = i + 1; j < count; ++j) {
            if (!lines[j]) continue;
            const Cgyz* a = lines[i];
            const Cgyz* b = lines[j];
            double px, py, pz;
            // Offsets 16 to 56 are read as two end points of three doubles each, first a's and
            // then b's.
            if (IntersectLines3D(CellF64(a, 16), CellF64(a, 24), CellF64(a, 32), CellF64(a, 40), CellF64(a, 48),
                                 CellF64(a, 56), CellF64(b, 16), CellF64(b, 24), CellF64(b, 32), CellF64(b, 40),
                                 CellF64(b, 48), CellF64(b, 56), &px, &py, &pz) != 1)
                continue;
            double sx, sy;
            // Nearness is judged on the screen, where the pick was made, while the outputs receive
            // the world point. A crossing without a screen position is skipped.
            if (!SnapScreenPosition(px, py, pz, &sx, &sy, 1, 1)) continue;
            const double d = std::hypot(sx - x, sy - y);
            if (d < best) {
                best = d;
                *outX = px;
                *outY = py;
                *outZ = pz;
                found = true;
            }
        }
    }
    return found ? 1 : 0;
}
