// Whether a record lies inside a window, inside or across its border, or is
// crossed by a segment, type by type, in the plane the view shows: the
// window, crossing and cross-line selections and the rectangle clip of
// record arrays.  Quick box rejections come before every exact crossing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/records/text_record_fields.h"
#include "engine/support/engine_settings.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/plane/ranged_intersections.h"
#include "engine/geometry/records/text_outlines.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/picking/view_picking_support.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Bounds in the plane of the view, as minimum and maximum on each axis. The helpers below rely on
// x0 <= x1 and y0 <= y1, so two loose points have to go through AreaSegmentBox first.
struct AreaBox {
    double x0, y0, x1, y1;
};

// Borders count as overlap: boxes ending and starting at x = 5 pass. Callers use a false answer as
// a quick rejection, so the test must not turn away shapes that merely touch.
bool AreaBoxesOverlap(const AreaBox& p, const AreaBox& q)
{
    return p.x0 <= q.x1 && q.x0 <= p.x1 && p.y0 <= q.y1 && q.y0 <= p.y1;
}

// With strict set, a box touching the window border is not inside. For a window from 0 to 10 on
// both axes, a segment from (0, 2) to (5, 2) is inside when strict is false and not inside when it
// is true.
bool AreaBoxInside(const AreaBox& box, const AreaBox& window, bool strict)
{
    if (strict)
        return window.x0 < box.x0 && box.x1 < window.x1 && window.y0 < box.y0 && box.y1 < window.y1;
    return window.x0 <= box.x0 && box.x1 <= window.x1 && window.y0 <= box.y0 && box.y1 <= window.y1;
}

AreaBox AreaSegmentBox(double x1, double y1, double x2, double y2)
{
    return {std::fmin(x1, x2), std::fmin(y1, y2), std::fmax(x1, x2), std::fmax(y1, y2)};
}

// The box of an arc: its ends and the quadrant points it passes.
AreaBox AreaArcBox(double cx, double cy, double r, double start, double end)
{
    double sx, sy, ex, ey;
    PolarPoint2D(cx, cy, r, start, &sx, &sy);
    PolarPoint2D(cx, cy, r, end, &ex, &ey);
    AreaBox box = AreaSegmentBox(sx, sy, ex, ey);
    // The two ends alone miss the bulge of the arc. With centre (0, 0), radius 10 and angles 45 to
    // 135, both ends lie at y = 7.07, and the quadrant point at 90 degrees raises y1 to 10.
    for (int q = 0; q < 4; ++q) {
        if (!AngleInArc(start, end, 90.0 * q, 0, 0)) continue;
        double qx, qy;
        PolarPoint2D(cx, cy, r, 90.0 * q, &qx, &qy);
        box.x0 = std::fmin(box.x0, qx), box.x1 = std::fmax(box.x1, qx);
        box.y0 = std::fmin(box.y0, qy), box.y1 = std::fmax(box.y1, qy);
    }
    return box;
}

// The window edges against a circle or arc (box: its extents): left edge
// first, touching counts there only; the first crossing answers.
int AreaCurveCrossesRect(double cx, double cy, double r, double start, double end, const AreaBox& box,
                         const AreaBox& w)
{
    // Written as negated comparisons, so a NaN in the extents or the window also ends here with 0.
    if (!(w.x0 <= box.x1 && box.x0 <= w.x1) || !(w.y0 <= box.y1 && box.y0 <= w.y1)) return 0;
    const bool yOverlap = w.y0 <= box.y1 && box.y0 <= w.y1;
    const bool xOverlap = w.x0 <= box.x1 && box.x0 <= w.x1;
    // The roots below belong to the full circle. This check keeps those whose direction from the
    // centre falls within the arc; a circle passes 0 to 360.
    auto onArc = [&](double px, double py) { return AngleInArc(start, end, VectorAngleDeg(px - cx, py - cy), 0, 0) != 0; };
    // Vertical edges.
    const double xs[2] = {w.x0, w.x1};
    for (int k = 0; k < 2; ++k) {
        const double e = xs[k];
        if (!yOverlap || !(box.x0 < e && e < box.x1)) continue;
        // Half the chord that the line x = e cuts from the circle, squared. Centre (0, 0), radius
        // 5 and e = 3 give 25 - 9 = 16, so the candidates are y = 4 and y = -4. A negative value
        // means the line misses the circle, and it must be dropped before the square root.
        const double q = r * r - (cx - e) * (cx - e);
        if (q < 0 || (k == 1 && q == 0)) continue;
        const double root = std::sqrt(q);
        for (double py : {cy + root, cy - root})
            if (w.y0 < py && py < w.y1 && onArc(e, py)) return 1;
    }
    // The horizontal edges work the same way with the axes swapped. The crossing has to lie
    // strictly between the window's sides, so a curve passing exactly through a corner is not
    // reported by that edge.
    const double ys[2] = {w.y0, w.y1};
    for (int k = 0; k < 2; ++k) {
        const double e = ys[k];
        if (!xOverlap || !(box.y0 < e && e < box.y1)) continue;
        const double q = r * r - (cy - e) * (cy - e);
        if (q <= 0) continue;
        const double root = std::sqrt(q);
        for (double px : {cx + root, cx - root})
            if (w.x0 < px && px < w.x1 && onArc(px, e)) return 1;
    }
    // No edge is crossed. That also holds when the curve lies wholly inside the window or
    // surrounds it, so a caller that accepts enclosed curves must test for that before calling.
    return 0;
}

// One area test: the mode, the window (or segment) and the forced flag,
// with the record already in the view frame of a plan view.
class AreaTest {
public:
    // Mode 0 asks whether the record is wholly inside the window, mode 1 whether it is inside or
    // crosses the border, and mode 2 whether the segment (a, b)-(c, d) crosses it. Modes 0 and 1
    // need a <= c and b <= d. In mode 2 the ends may come in either order, so window_ is not used
    // there and AreaSegmentBox sorts them.
    AreaTest(CTovwinView& v, int mode, double a, double b, double c, double d)
        : v_(v), mode_(mode), a_(a), b_(b), c_(c), d_(d), window_{a, b, c, d}
    {
    }

    // Dispatches on the record type and recurses for compound records. Across members, mode 0
    // stops at the first miss and the other modes stop at the first hit. The forced flag lifts the
    // type filters for this record alone; nested calls pass 0.
    int Record(const Cgyz* rec, int forced)
    {
        // Repeated for each nested record, because the field reads below would run past the end of
        // a record with too few cells.
        if (PrimCellCount(rec) < RecordCellsNeeded(rec)) return 0;
        CTovwinDoc* doc = v_.m_pDocument;
        const bool space = v_.m_nViewKind != 0;
        switch (PrimType(rec)) {
        case kPrimPoint: {
            // A point has no extent for a segment to cross. Modes 0 and 1 share the test below, in
            // which the window border counts as inside.
            if (mode_ == 2) return 0;
            double px = CellF64(rec, point_record::kX), py = CellF64(rec, point_record::kY);
            if (space && !PickMapPoint(v_, px, py, CellF64(rec, point_record::kZ), &px, &py)) return 0;
            return px >= a_ && px <= c_ && py >= b_ && py <= d_ ? 1 : 0;
        }
        case kPrimLine:
            // In a space view a line with thickness is tested through its extruded solid. Without
            // thickness, both ends share the one stored Z and go through Segment.
            if (space && CellF64(rec, line_record::kThickness) != 0) return Extruded(rec);
            return Segment(CellF64(rec, line_record::kStartX), CellF64(rec, line_record::kStartY),
                           CellF64(rec, line_record::kZ), CellF64(rec, line_record::kEndX),
                           CellF64(rec, line_record::kEndY), CellF64(rec, line_record::kZ), false);
        case kPrimCircle:
        case kPrimArc: return space ? Extruded(rec) : Curve(rec);
        case kPrimText:
        // Text answers 0 in a space view. In mode 0 that makes a polyline or package fail when it
        // tests such a text as a visible member.
        case kPrimNumText: return space ? 0 : Text(rec);
        case kPrimBlock: {
            // Blocks take part when the block pick mode is nonzero or the caller forces it. The
            // box built for the block is then tested as a package.
            if (engineSettings.m_nBlockPickMode == 0 && !forced) return 0;
            RecordArea box = PickBlockBox(v_, rec);
            return box ? Package(box.data()) : 0;
        }
        case kPrimEllipse:
        case kPrimEArc: {
            if (!doc) return 0;
            RecordArea poly = PrimType(rec) == kPrimEllipse ? doc->EllipseToPolyline(rec, engineSettings.m_nDivision)
                                                             : doc->EllipticArcToPolyline(rec, engineSettings.m_nDivision);
            if (!poly || poly.count() < 1) return 0;
            // Keeps an approximation without members from passing mode 0 merely because nothing in
            // it missed.
            bool any = false;
            for (auto& m : WalkMembers(poly.data())) {
                any = true;
                const int hit = Record(m.rec, 0);
                if (mode_ == 0 && !hit) return 0;
                if (mode_ != 0 && hit) return 1;
            }
            return mode_ == 0 && any ? 1 : 0;
        }
        case kPrimPolyline: {
            const uint8_t kind = CellU8(rec, polyline_record::kKind);
            // Polylines of kinds 2 to 4 are left out unless forced. Untested repeats this range
            // for package members, so both places must change together.
            if (!forced && kind >= 2 && kind <= 4) return 0;
            return Children(rec);
        }
        case kPrimExtPoly:
            if (!forced && CellU16(rec, kCellKey) != 0) return 0;
            return Children(rec);
        case kPrimPolyline3D:
        case kPrimHole3D: {
            for (auto& m : WalkMembers(rec)) {
                const int hit = Record(m.rec, 0);
                if (mode_ == 0 && !hit) return 0;
                if (mode_ != 0 && hit) return 1;
            }
            // Reaching this point in mode 0 means no member missed, which includes a record
            // without members. In the other modes it means no member was hit.
            return mode_ == 0 ? 1 : 0;
        }
        case kPrimLine3D:
            // The three-dimensional types ask for the strict inside test, so an end lying on the
            // window border fails mode 0, while a plain line with the same end passes.
            return Segment(CellF64(rec, line3d_record::kStartX), CellF64(rec, line3d_record::kStartY),
                           CellF64(rec, line3d_record::kStartZ), CellF64(rec, line3d_record::kEndX),
                           CellF64(rec, line3d_record::kEndY), CellF64(rec, line3d_record::kEndZ), true);
        case kPrimSymbol:
            if (CellU8(rec, symbol_record::kSymbolFlag) & 0x01) {
                RecordArea box = PickSymbolBox(v_, rec);
                return box ? Package(box.data()) : 0;
            }
            return SymbolContents(rec);
        case kPrimImage: {
            double xs[5], ys[5];
            if (!doc || !doc->ImageOutline(rec, xs, ys, 1)) return 0;
            // The outline holds five points, the last closing the loop, so xs[k + 1] is valid for
            // the fourth edge. Each side becomes a temporary line record, which lets Record apply
            // the same mapping and mode rules as for drawn lines.
            for (int k = 0; k < 4; ++k) {
                Cgyz edge = {};
                SetCellU8(&edge, kCellType, kPrimLine);
                PrimSetCellCount(&edge, 1);
                PrimCopyAttributes(&edge, rec);
                SetCellF64(&edge, line_record::kStartX, xs[k]), SetCellF64(&edge, line_record::kStartY, ys[k]);
                SetCellF64(&edge, line_record::kEndX, xs[k + 1]), SetCellF64(&edge, line_record::kEndY, ys[k + 1]);
                const int hit = Record(&edge, 0);
                if (mode_ == 0 && !hit) return 0;
                if (mode_ != 0 && hit) return 1;
            }
            return mode_ == 0 ? 1 : 0;
        }
        case kPrimViewport: {
            RecordArea outline = PrimViewportOutline(rec);
            if (!outline || outline.count() < 1) return 0;
            return Record(outline.data(), 0);
        }
        case kPrimOleObject: {
            const double x0 = CellF64(rec, ole_record::kX), y0 = CellF64(rec, ole_record::kY),
                         w = CellF64(rec, ole_record::kWidth), h = CellF64(rec, ole_record::kHeight);
            // One header cell, four edges and a closing end record. The header counts 5 cells,
            // without the end record, which gives the walk in Children a defined record behind the
            // last edge.
            Cgyz frame[6] = {};
            SetCellU8(frame, kCellType, kPrimPolyline);
            PrimSetCellCount(frame, 5);
            PrimCopyAttributes(frame, rec);
            // The stored point is the top left corner and the height runs downwards. With x0 = 10,
            // y0 = 20, w = 5 and h = 8 the frame spans x from 10 to 15 and y from 12 to 20.
            const double xs[5] = {x0, x0 + w, x0 + w, x0, x0}, ys[5] = {y0, y0, y0 - h, y0 - h, y0};
            for (int k = 0; k < 4; ++k) {
                Cgyz* e = frame + 1 + k;
                SetCellU8(e, kCellType, kPrimLine);
                PrimSetCellCount(e, 1);
                PrimCopyAttributes(e, rec);
                SetCellF64(e, line_record::kStartX, xs[k]), SetCellF64(e, line_record::kStartY, ys[k]);
                SetCellF64(e, line_record::kEndX, xs[k + 1]), SetCellF64(e, line_record::kEndY, ys[k + 1]);
            }
            SetCellU8(frame + 5, kCellType, kPrimEnd);
            return Children(frame);
        }
        case kPrimPackage:
            // The same condition stands in Untested. Here it makes the package answer 0, while
            // there it keeps a nested package from failing its parent in mode 0.
            if (!forced && engineSettings.m_nBlockPickMode == 1 && CellU8(rec, package_record::kKind) == 1) return 0;
            return Package(rec);
        case kPrimCamera:
            return Segment(CellF64(rec, camera_record::kX), CellF64(rec, camera_record::kY),
                           CellF64(rec, camera_record::kZ), CellF64(rec, camera_record::kTargetX),
                           CellF64(rec, camera_record::kTargetY), CellF64(rec, camera_record::kTargetZ), true);
        case kPrimLight:
            // A point light has no direction to show, so it is tested as a segment of zero length
            // at its position.
            if (PickLightIsPoint(v_, rec))
                return Segment(CellF64(rec, camera_record::kX), CellF64(rec, camera_record::kY),
                               CellF64(rec, camera_record::kZ), CellF64(rec, camera_record::kX),
                               CellF64(rec, camera_record::kY), CellF64(rec, camera_record::kZ), true);
            return Segment(CellF64(rec, camera_record::kX), CellF64(rec, camera_record::kY),
                           CellF64(rec, camera_record::kZ), CellF64(rec, camera_record::kTargetX),
                           CellF64(rec, camera_record::kTargetY), CellF64(rec, camera_record::kTargetZ), true);
        case kPrimArrowhead: {
            if (!doc) return 0;
            Cgyz shapes[kPickArrowheadCells + 1] = {};
            // The expansion's count is capped at the array's capacity, so the walk stays within
            // shapes whatever number comes back.
            const int n = std::min(doc->ExpandArrowhead(rec, shapes), kPickArrowheadCells);
            if (n <= 0) return 0;
            for (auto& s : WalkRecords(shapes, n)) {
                const int hit = Record(s.rec, 0);
                if (mode_ == 0 && !hit) return 0;
                if (mode_ != 0 && hit) return 1;
            }
            return mode_ == 0 ? 1 : 0;
        }
        default:
            // Overlays, hatches, dimensions, leaders and object properties:
            // the selections reach them through their packages and partners.
            return 0;
        }
    }

private:
    // Tests the solid in place of the record, and answers 0 without a document or a solid. The
    // solid goes back through Record, so in a space view its first record must not itself be a
    // circle, an arc or a line with thickness, or the call would come straight back here.
    int Extruded(const Cgyz* rec)
    {
        CTovwinDoc* doc = v_.m_pDocument;
        if (!doc) return 0;
        RecordArea solid = doc->ExtrudeRecord(rec);
        if (!solid || solid.count() < 1) return 0;
        return Record(solid.data(), 0);
    }

    int Segment(double x1, double y1, double z1, double x2, double y2, double z2, bool strict)
    {
        // The ends are mapped in place on the local copies before any comparison, because a_ to d_
        // are view coordinates. A segment that can't be mapped counts as a miss in each mode.
        if (v_.m_nViewKind != 0 && !PickMapSegment(v_, &x1, &y1, z1, &x2, &y2, z2)) return 0;
        const AreaBox box = AreaSegmentBox(x1, y1, x2, y2);
        if (mode_ == 2) {
            if (!AreaBoxesOverlap(box, AreaSegmentBox(a_, b_, c_, d_))) return 0;
            return CTovwinView::SegmentsCross(x1, y1, x2, y2, a_, b_, c_, d_);
        }
        if (!AreaBoxesOverlap(box, window_)) return 0;
        // The window is convex, so having the box of both ends inside proves that the whole
        // segment is. Mode 1 needs the exact test just for what remains: a segment across a corner
        // can have an overlapping box and still miss the window.
        if (AreaBoxInside(box, window_, strict)) return 1;
        if (mode_ == 1) return CTovwinView::SegmentCrossesRect(x1, y1, x2, y2, a_, b_, c_, d_);
        return 0;
    }

    // Reached in a plan view, where no mapping is needed. Circles and arcs are both read through
    // the arc fields, and a circle gets the range 0 to 360.
    int Curve(const Cgyz* rec)
    {
        const double cx = CellF64(rec, arc_record::kCenterX), cy = CellF64(rec, arc_record::kCenterY),
                     r = CellF64(rec, arc_record::kRadius);
        const bool arc = PrimType(rec) == kPrimArc;
        const double start = arc ? CellF64(rec, arc_record::kStartAngle) : 0,
                     end = arc ? CellF64(rec, arc_record::kEndAngle) : 360;
        const AreaBox box = arc ? AreaArcBox(cx, cy, r, start, end) : AreaBox{cx - r, cy - r, cx + r, cy + r};
        if (mode_ == 2) {
            if (!AreaBoxesOverlap(box, AreaSegmentBox(a_, b_, c_, d_))) return 0;
            return arc ? CTovwinView::ArcCrossesSegment(cx, cy, r, start, end, a_, b_, c_, d_)
                       : CTovwinView::CircleCrossesSegment(cx, cy, r, a_, b_, c_, d_);
        }
        if (!AreaBoxesOverlap(box, window_)) return 0;
        // Must come before the crossing test, which finds edge crossings alone and would answer 0
        // for a curve wholly inside the window.
        if (AreaBoxInside(box, window_, false)) return 1;
        if (mode_ != 1) return 0;
        return arc ? CTovwinView::ArcCrossesRect(rec, a_, b_, c_, d_)
                   : CTovwinView::CircleCrossesRect(cx, cy, r, a_, b_, c_, d_);
    }

    int Text(const Cgyz* rec)
    {
        double x0, y0, z0, x1, y1, z1;
        // These bounds serve as a cheap rejection before the outline is built, so they have to
        // cover the outline; otherwise a text that is hit would be dropped here.
        GetTextBounds(rec, v_.m_dPaperScale, &x0, &y0, &z0, &x1, &y1, &z1);
        const AreaBox query = mode_ == 2 ? AreaSegmentBox(a_, b_, c_, d_) : window_;
        if (!AreaBoxesOverlap({x0, y0, x1, y1}, query)) return 0;
        double xs[5], ys[5];
        v_.GetTextOutline(rec, xs, ys);
        if (mode_ == 2) {
            // The segment has to cross one of the four sides. The fifth outline point repeats the
            // first, as the closing side uses index k + 1 = 4.
            for (int k = 0; k < 4; ++k)
                if (CTovwinView::SegmentsCross(xs[k], ys[k], xs[k + 1], ys[k + 1], a_, b_, c_, d_)) return 1;
            return 0;
        }
        // For rotated text the box of the four corners decides: it is inside the window exactly
        // when each corner is.
        AreaBox box{xs[0], ys[0], xs[0], ys[0]};
        for (int k = 1; k < 4; ++k) {
            box.x0 = std::fmin(box.x0, xs[k]), box.x1 = std::fmax(box.x1, xs[k]);
            box.y0 = std::fmin(box.y0, ys[k]), box.y1 = std::fmax(box.y1, ys[k]);
        }
        if (AreaBoxInside(box, window_, false)) return 1;
        if (mode_ != 1) return 0;
        for (int k = 0; k < 4; ++k)
            if (CTovwinView::SegmentCrossesRect(xs[k], ys[k], xs[k + 1], ys[k + 1], a_, b_, c_, d_)) return 1;
        return 0;
    }

    // Tests the members of a polyline, an extended polyline or the frame built for an OLE object.
    // Skipped members don't count as misses, so in mode 0 a record with nothing left to test
    // answers 1.
    int Children(const Cgyz* rec)
    {
        const bool skipTexts = PrimType(rec) == kPrimExtPoly && (CellU8(rec, extpoly_record::kExtFlag) & 0x08) != 0;
        for (auto& m : WalkMembers(rec).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* c = m.rec;
            const uint8_t t = PrimType(c);
            // These cells carry nothing to test. They are stepped into and passed over, so in mode
            // 0 they can't fail the record.
            if (t == kPrimDeleted || t >= kCellFirstKind) {
                m.StepIn();
                continue;
            }
            if (m.past()) break;
            if (skipTexts && t == kPrimText) continue;
            const int hit = Record(c, 0);
            if (mode_ == 0 && !hit) return 0;
            if (mode_ != 0 && hit) return 1;
        }
        return mode_ == 0 ? 1 : 0;
    }

    // Children a package leaves untested.
    static bool Untested(const Cgyz* c)
    {
        switch (PrimType(c)) {
        case kPrimBlock: return engineSettings.m_nBlockPickMode == 0;
        case kPrimPackage: return engineSettings.m_nBlockPickMode == 1 && CellU8(c, package_record::kKind) == 1;
        case kPrimPolyline: return CellU8(c, polyline_record::kKind) >= 2 && CellU8(c, polyline_record::kKind) <= 4;
        case kPrimExtPoly: return CellU16(c, kCellKey) != 0;
        case kPrimHatch:
        case kPrimDimension:
        case kPrimLeader:
        case kPrimObjProperty: return true;
        case kPrimImage: return (CellU8(c, image_record::kImageFlag) & 0x20) != 0;
        default: return false;
        }
    }

    // Asks each member in turn. The result stays at -1 while undecided; the first visible miss
    // settles mode 0 with 0, the first hit settles the other modes with 1, and the callback then
    // returns true.
    int Package(const Cgyz* rec)
    {
        int counted = 0, result = -1;
        PickPackageMembers(v_, rec, PrimCellCount(rec), [&](const Cgyz* c, int, bool hidden) {
            // A hidden member can't be hit in modes 1 and 2. In mode 0 it is neither counted nor
            // able to fail the package.
            if (mode_ != 0 && hidden) return false;
            const bool counts = !hidden;
            // Counted before the Untested check, so a visible member that is left untested still
            // makes the package non-empty.
            if (counts) ++counted;
            if (Untested(c)) return false;
            const int hit = Record(c, 0);
            if (mode_ == 0 && counts && !hit) result = 0;
            if (mode_ != 0 && hit) result = 1;
            return result >= 0;
        });
        if (result >= 0) return result;
        // A package with no visible member is not inside the window, so mode 0 needs at least one
        // counted.
        return mode_ == 0 && counted > 0 ? 1 : 0;
    }

    // Tests the records a symbol refers to, under the same mode rules as Package. Parts that are
    // not admitted are passed over in modes 1 and 2, but in mode 0 they are tested and can fail
    // the symbol.
    int SymbolContents(const Cgyz* symbol)
    {
        PickReferencedRecords parts;
        if (!PickSymbolRecords(v_, symbol, parts)) return 0;
        const bool layer0 = PrimGetLayer(symbol) == 0;
        int counted = 0;
        for (const PickReferencedRecords::Part& part : parts.parts) {
            if (mode_ != 0 && !part.admitted) continue;
            // The hiddenHere mark of a part matters just for a symbol on layer 0; on other layers
            // the part counts as visible.
            const bool hidden = layer0 && part.hiddenHere;
            if (mode_ != 0 && hidden) continue;
            const bool counts = !hidden;
            if (counts) ++counted;
            const int hit = Record(parts.records.data() + part.at, 0);
            if (mode_ == 0 && counts && !hit) return 0;
            if (mode_ != 0 && hit) return 1;
        }
        return mode_ == 0 && counted > 0 ? 1 : 0;
    }

    CTovwinView& v_;
    int mode_;
    double a_, b_, c_, d_;
    AreaBox window_;
};

}  // namespace

// Entry point: answers 1 or 0, and 0 for a null or undrawable record, a mode outside 0 to 2 or a
// record with too few cells. The window or segment is given in view coordinates, which is why a
// rotated plan view turns the record rather than the window.
int CTovwinView::AreaCheckRecord(int mode, const Cgyz* rec, double a, double b, double c, double d, int forced)
{
    if (!rec || mode < 0 || mode > 2 || !PrimIsDrawable(rec) || PrimCellCount(rec) < RecordCellsNeeded(rec)) return 0;
    AreaTest test(*this, mode, a, b, c, d);
    if (m_nViewKind == 0 && m_bViewRotation != 0 && m_bRotationSuspended == 0) {
        // The record turned into the view frame, with every member.
        const int n = PrimCellCount(rec);
        // Works on a copy, so the caller's record keeps its coordinates. The extra cell becomes an
        // end record behind the last member, and the copy lives until the test has returned.
        std::vector<Cgyz> turned(rec, rec + n);
        turned.push_back(Cgyz{});
        SetCellU8(&turned[static_cast<std::size_t>(n)], kCellType, kPrimEnd);
        RotateRecordToView(rec, turned.data());
        return test.Record(turned.data(), forced);
    }
    return test.Record(rec, forced);
}

// Answers 1 when some part of the segment lies in the rectangle, including a segment wholly
// inside. ClipOutCode2D takes left, right, bottom, top, whereas this method takes left, bottom,
// right, top, so keep the order in mind when editing the calls.
int CTovwinView::SegmentCrossesRect(double x1, double y1, double x2, double y2, double left, double bottom,
                                    double right, double top)
{
    int c1 = ClipOutCode2D(x1, y1, left, right, bottom, top);
    const int c2 = ClipOutCode2D(x2, y2, left, right, bottom, top);
    for (int guard = 0; guard < 8; ++guard) {
        // A shared bit means both ends lie beyond the same edge, so nothing can reach the
        // rectangle. With a window from 0 to 10, the segment (-4, 8) to (8, 20) first moves its
        // start to (0, 12); now both ends are above the top and the answer is 0.
        if (c1 & c2) return 0;
        if (c1 == 0 || c2 == 0) return 1;
        // The first end onto the edge line its lowest bit names.
        if (c1 & 1) {
            // The division is sound because the ends share no bit here: x1 is left of the edge and
            // x2 is not, so x2 - x1 is not zero. The other three branches rest on the same
            // argument.
            y1 += (y2 - y1) * (left - x1) / (x2 - x1);
            x1 = left;
        } else if (c1 & 2) {
            y1 += (y2 - y1) * (right - x1) / (x2 - x1);
            x1 = right;
        } else if (c1 & 4) {
            x1 += (x2 - x1) * (bottom - y1) / (y2 - y1);
            y1 = bottom;
        } else {
            x1 += (x2 - x1) * (top - y1) / (y2 - y1);
            y1 = top;
        }
        // Extreme coordinates can overflow in the interpolation; such a segment counts as a miss.
        if (!std::isfinite(x1) || !std::isfinite(y1)) return 0;
        c1 = ClipOutCode2D(x1, y1, left, right, bottom, top);
    }
    return 0;
}

int CTovwinView::CircleCrossesRect(double cx, double cy, double r, double left, double bottom, double right,
                                   double top)
{
    return AreaCurveCrossesRect(cx, cy, r, 0, 360, {cx - r, cy - r, cx + r, cy + r}, {left, bottom, right, top});
}

// Reads the arc fields without checking the type, so the caller must pass a complete arc record.
// The box comes from the arc itself, not its full circle, which rejects more windows early.
int CTovwinView::ArcCrossesRect(const Cgyz* arc, double left, double bottom, double right, double top)
{
    const double cx = CellF64(arc, arc_record::kCenterX), cy = CellF64(arc, arc_record::kCenterY),
                 r = CellF64(arc, arc_record::kRadius);
    const double start = CellF64(arc, arc_record::kStartAngle), end = CellF64(arc, arc_record::kEndAngle);
    return AreaCurveCrossesRect(cx, cy, r, start, end, AreaArcBox(cx, cy, r, start, end),
                                {left, bottom, right, top});
}

int CTovwinView::SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4)
{
    double x, y;
    // The crossing point is discarded. Any result other than 1 counts as no crossing.
    return IntersectLines2D(x1, y1, x2, y2, x3, y3, x4, y4, &x, &y, 0, 0) == 1 ? 1 : 0;
}

int CTovwinView::CircleCrossesSegment(double cx, double cy, double r, double x1, double y1, double x2, double y2)
{
    double ax, ay, bx, by;
    // One or two meeting points give the same answer, and the points themselves are not used.
    return IntersectCircleSegment2D(cx, cy, r, x1, y1, x2, y2, &ax, &ay, &bx, &by) > 0 ? 1 : 0;
}

int CTovwinView::ArcCrossesSegment(double cx, double cy, double r, double start, double end, double x1, double y1,
                                   double x2, double y2)
{
    double ax, ay, bx, by;
    return IntersectArcSegment2D(cx, cy, r, start, end, x1, y1, x2, y2, &ax, &ay, &bx, &by) > 0 ? 1 : 0;
}
