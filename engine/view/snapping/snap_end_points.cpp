// End point snapping (mode 1): every admitted record of the document offers
// its characteristic points to one best point, nearest within the pick
// tolerance; compound records, symbols, overlays and the model seen through
// viewports are entered.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/records/text_record_fields.h"
#include "engine/support/engine_settings.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/picking/view_picking_support.h"
#include "engine/view/snapping/snap_support.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/geometry/records/reference_placement.h"

namespace {

// Referenced drawings nest at most this deep.
constexpr int kSnapEndDepth = 8;

// Which selection and lock state a filter pair admits.
bool SnapEndFiltersPass(const CTovwinDoc& doc, const Cgyz* r, int selection1, int selection2, int layers1,
                        int layers2)
{
    // Selected records answer to bit 2, others to bit 1, and both filters must contain the bit.
    // With filters 3 and 2 a selected record passes, while an unselected one fails on 2 & 1 = 0.
    // The lock test below works the same way.
    const bool selected = (CellU8(r, kCellFlag) & 0x01) != 0;
    const int bit = selected ? 2 : 1;
    if (!(static_cast<int16_t>(selection1) & bit) || !(static_cast<int16_t>(selection2) & bit)) return false;
    const int layer = PrimGetLayer(r);
    // Tested before LayerEntry is called with the number.
    if (layer >= kLayerCount) return false;
    const uint8_t flags = doc.LayerEntry(layer)[layer_entry::kFlags];
    const int lock = (flags & kLayerLocked) ? 2 : 1;
    if (!(layers1 & lock) || !(layers2 & lock)) return false;
    // An overlay passes even when it or its layer is hidden; SnapOverlayContents decides layer by
    // layer what of it can be seen.
    if (PrimType(r) == kPrimOverlay) return true;
    return !(flags & kLayerHidden) && !PrimIsHidden(r);
}

}  // namespace

// Walks the document's records once, each one improving a shared best distance, point and index.
// The comparison is strict, so of two equally near points the first met wins. When nothing lies
// within the tolerance the result is 0 and the output values are untouched. Plan lines and other
// flat records do not write *outZ, so the caller should give it a starting value.
int CTovwinView::SnapEndPoint(double x, double y, double* outX, double* outY, double* outZ, int searchSelection,
                              int searchLayers, int filterCandidates, int filterSelection, int filterLayers)
{
    (void)filterCandidates;
    // Distances are compared squared, which saves the roots: a tolerance of 0.5 starts the search
    // at 0.25. A point exactly at the tolerance is not taken.
    double best = m_dPickTolerance * m_dPickTolerance;
    int bestIndex = -1;
    CTovwinDoc* doc = m_pDocument;
    if (!doc || !doc->Records()) return 0;
    const Cgyz* a = doc->Records();
    const int used = doc->m_nUsedCells;
    // Which layers the filters admit, once for the walk.
    bool layerAdmits[kLayerCount];
    for (int l = 0; l < kLayerCount; ++l) {
        const uint8_t flags = doc->LayerEntry(l)[layer_entry::kFlags];
        const int lock = (flags & kLayerLocked) ? 2 : 1;
        // The same lock and hidden tests as in SnapEndFiltersPass; the two must be changed
        // together, or lines would be filtered differently from other records.
        layerAdmits[l] = !(flags & kLayerHidden) && (searchLayers & lock) && (filterLayers & lock);
    }
    // A record has just one selection bit, so testing it against the intersection equals testing
    // both filters: 3 & 2 = 2 admits selected records only.
    const int16_t selections = static_cast<int16_t>(searchSelection & filterSelection);
    // Lines of a plan view outside clipped overlays, the bulk of most
    // drawings, are offered here directly.
    const bool plainLines = m_nViewKind == 0 && m_nOverlayClip == 0;
    for (auto& w : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        const int i = w.at;
        const uint8_t t = PrimType(r);
        // Records that are not drawable are stepped into and offer nothing themselves; only
        // drawable ones reach the test for the end of the store.
        if (!PrimIsDrawable(r)) {
            w.StepIn();
            continue;
        }
        if (w.past()) break;
        const int n = w.cells;
        if (plainLines && t == kPrimLine) {
            const int layer = PrimGetLayer(r);
            const int bit = (CellU8(r, kCellFlag) & 0x01) ? 2 : 1;
            // The layer number is checked against kLayerCount before it indexes layerAdmits.
            if ((selections & bit) && layer < kLayerCount && layerAdmits[layer] && !PrimIsHidden(r)) {
                const double x1 = CellF64(r, line_record::kStartX), y1 = CellF64(r, line_record::kStartY),
                             x2 = CellF64(r, line_record::kEndX), y2 = CellF64(r, line_record::kEndY);
                const double d1 = (x1 - x) * (x1 - x) + (y1 - y) * (y1 - y);
                if (d1 < best) {
                    best = d1, bestIndex = i;
                    *outX = x1, *outY = y1;
                }
                // The end point is measured against the best that the start point may just have
                // lowered. With the cursor at (0, 0), best at 0.25 and a line from (0.3, 0) to
                // (0.1, 0), best falls to 0.09 and then to 0.01, and the end wins.
                const double d2 = (x2 - x) * (x2 - x) + (y2 - y) * (y2 - y);
                if (d2 < best) {
                    best = d2, bestIndex = i;
                    *outX = x2, *outY = y2;
                }
            }
        } else if (SnapEndFiltersPass(*doc, r, searchSelection, filterSelection, searchLayers, filterLayers)) {
            RecordEndPointsBounded(r, n, i, x, y, outX, outY, outZ, &best, &bestIndex, 0);
        }
    }
    return bestIndex >= 0 ? 1 : 0;
}

// Offers the points of a single record. The caller seeds *bestSquared, normally with a squared
// tolerance, and may pass the same variables through several calls to find the nearest over all of
// them. The record's own cell count serves as its bound, so the record must be complete.
int CTovwinView::RecordEndPoints(const Cgyz* cells, int index, double x, double y, double* outX, double* outY,
                                 double* outZ, double* bestSquared, int* bestIndex)
{
    if (!cells || index < 0) return 0;
    const Cgyz* r = cells + index;
    return RecordEndPointsBounded(r, PrimCellCount(r), index, x, y, outX, outY, outZ, bestSquared, bestIndex, 0);
}

// Offers one record's points and enters compound ones by calling itself. index passes down
// unchanged, so a point found in a nested part is reported under the outer record. A result of 1
// means the record was accepted and handled, not that a point was found; that shows only in
// *bestSquared and *bestIndex.
int CTovwinView::RecordEndPointsBounded(const Cgyz* r, int avail, int index, double x, double y, double* outX,
                                        double* outY, double* outZ, double* bestSquared, int* bestIndex, int depth)
{
    // Depths 0 to 8 are handled and anything deeper is dropped, which also ends the recursion when
    // contents refer back to themselves.
    if (!r || avail < 1 || depth > kSnapEndDepth) return 0;
    const uint8_t t = PrimType(r);
    const int n = PrimCellCount(r);
    // The fields below are read at fixed offsets, so a record that overruns its container or is
    // shorter than its type needs must be turned away first.
    if (t < 1 || t > 63 || n > avail || n < RecordCellsNeeded(r)) return 0;
    const bool space = m_nViewKind != 0;
    // The offer rule: (cx, cy) compared, (rx, ry, rz) written.
    auto offer = [&](double cx, double cy, double rx, double ry, double rz, bool writeZ) {
        if (!SnapClipAdmits(cx, cy)) return;
        const double d = (cx - x) * (cx - x) + (cy - y) * (cy - y);
        // The negated form also rejects a distance that is NaN.
        if (!(d < *bestSquared)) return;
        *bestSquared = d;
        *bestIndex = index;
        *outX = rx;
        *outY = ry;
        // Flat records pass false and leave *outZ as it was.
        if (writeZ) *outZ = rz;
    };
    // A point compared where the view shows it.
    auto offerProjected = [&](double px, double py, double pz) {
        if (!space) {
            offer(px, py, px, py, 0, true);
            return;
        }
        double ex, ey, ez;
        // In a space view the projected point is compared with the cursor, but the drawing's own
        // coordinates are returned. A point that cannot be projected is not offered.
        if (!ProjectPoint(px, py, pz, &ex, &ey, &ez, 1)) return;
        offer(ex, ey, px, py, pz, true);
    };
    auto offerSegment = [&](double x1, double y1, double z1, double x2, double y2, double z2) {
        if (!space) {
            offer(x1, y1, x1, y1, 0, true);
            offer(x2, y2, x2, y2, 0, true);
            return;
        }
        double ax = x1, ay = y1, bx = x2, by = y2;
        // The call may change the copies ax to by, which serve only for the comparison; x1 to z2
        // keep the drawing's coordinates for the result. If it returns 0, neither end is offered.
        if (!PickMapSegment(*this, &ax, &ay, z1, &bx, &by, z2)) return;
        offer(ax, ay, x1, y1, z1, true);
        offer(bx, by, x2, y2, z2, true);
    };
    auto children = [&](int from, bool (*skip)(const Cgyz*)) {
        // Starts at cell from, past the header, and gives each child only the cells left in its
        // parent, n - m.at, as its bound. A null skip admits every drawable child.
        for (auto& m : WalkRecords(r, from, n).ThroughMarkers()) {
            const Cgyz* c = m.rec;
            if (PrimIsDrawable(c) && !(skip && skip(c)))
                RecordEndPointsBounded(c, n - m.at, index, x, y, outX, outY, outZ, bestSquared, bestIndex, depth + 1);
        }
    };
    auto extrude = [&]() {
        if (!m_pDocument) return;
        // The form owns the cells that the recursive call reads, so it has to live until that call
        // returns.
        RecordArea form = m_pDocument->ExtrudeRecord(r);
        if (!form || form.count() < 1) return;
        RecordEndPointsBounded(form.data(), form.count(), index, x, y, outX, outY, outZ, bestSquared, bestIndex,
                               depth + 1);
    };
    const bool flat = t == kPrimLine || t == kPrimCircle || t == kPrimArc || t == kPrimText ||
                      t == kPrimNumText || t == kPrimEllipse || t == kPrimEArc || t == kPrimLineForm;
    // In a space view a flat record is represented by its extruded form alone; the plan cases
    // below are then not reached, even if no form could be made.
    if (flat && space) {
        extrude();
        return 1;
    }
    switch (t) {
    case kPrimPoint:
        offerProjected(CellF64(r, point_record::kX), CellF64(r, point_record::kY),
                       space ? CellF64(r, point_record::kZ) : 0);
        break;
    case kPrimLine:
    case kPrimLineForm:
        offer(CellF64(r, line_record::kStartX), CellF64(r, line_record::kStartY), CellF64(r, line_record::kStartX),
              CellF64(r, line_record::kStartY), 0, false);
        offer(CellF64(r, line_record::kEndX), CellF64(r, line_record::kEndY), CellF64(r, line_record::kEndX),
              CellF64(r, line_record::kEndY), 0, false);
        break;
    case kPrimCircle: {
        const double cx = CellF64(r, circle_record::kCenterX), cy = CellF64(r, circle_record::kCenterY),
                     rr = CellF64(r, circle_record::kRadius);
        // The point to the right of the centre is offered in any case, the other three only with
        // the quadrant setting. Centre (10, 5) and radius 2 give (12, 5), then (10, 7), (8, 5) and
        // (10, 3).
        offer(cx + rr, cy, cx + rr, cy, 0, false);
        if (engineSettings.m_bSnapQuadrants) {
            offer(cx, cy + rr, cx, cy + rr, 0, false);
            offer(cx - rr, cy, cx - rr, cy, 0, false);
            offer(cx, cy - rr, cx, cy - rr, 0, false);
        }
        break;
    }
    case kPrimArc: {
        double px, py;
        PolarPoint2D(CellF64(r, arc_record::kCenterX), CellF64(r, arc_record::kCenterY),
                     CellF64(r, arc_record::kRadius), CellF64(r, arc_record::kStartAngle), &px, &py);
        offer(px, py, px, py, 0, false);
        PolarPoint2D(CellF64(r, arc_record::kCenterX), CellF64(r, arc_record::kCenterY),
                     CellF64(r, arc_record::kRadius), CellF64(r, arc_record::kEndAngle), &px, &py);
        offer(px, py, px, py, 0, false);
        break;
    }
    case kPrimText:
    case kPrimNumText:
        offer(CellF64(r, text_record::kBaseX), CellF64(r, text_record::kBaseY), CellF64(r, text_record::kBaseX),
              CellF64(r, text_record::kBaseY), 0, false);
        break;
    case kPrimBlock:
        // A block offers its base point in pick mode 1 and nothing otherwise.
        if (engineSettings.m_nBlockPickMode == 1)
            offer(CellF64(r, block_record::kBaseX), CellF64(r, block_record::kBaseY), CellF64(r, block_record::kBaseX),
                  CellF64(r, block_record::kBaseY), 0, true);
        break;
    case kPrimEllipse: {
        // The rotation is stored in degrees. Only the end of the X radius is offered: centre (10,
        // 5), X radius 4 and rotation 90 give (10, 9).
        const double a = CellF64(r, ellipse_record::kRotation) * 3.14159265358979323846 / 180,
                     rx = CellF64(r, ellipse_record::kRadiusX);
        const double px = CellF64(r, ellipse_record::kCenterX) + rx * std::cos(a),
                     py = CellF64(r, ellipse_record::kCenterY) + rx * std::sin(a);
        offer(px, py, px, py, 0, false);
        break;
    }
    case kPrimEArc: {
        double px, py;
        // The two ends differ only in the value read at byte 88 or 96; the ellipse itself is the
        // same for both.
        for (int at : {88, 96}) {
            EllipsePoint2D(CellF64(r, ellipse_record::kCenterX), CellF64(r, ellipse_record::kCenterY),
                           CellF64(r, ellipse_record::kRadiusX), CellF64(r, ellipse_record::kRadiusY),
                           CellF64(r, ellipse_record::kRotation), CellF64(r, at), &px, &py);
            offer(px, py, px, py, 0, false);
        }
        break;
    }
    case kPrimPolyline:
    case kPrimPolylineForm: {
        const uint8_t kind = CellU8(r, polyline_record::kKind);
        // Polylines of kinds 2 to 4 are entered only when the setting is exactly 1; other kinds
        // are entered regardless.
        if (kind >= 2 && kind <= 4 && engineSettings.m_bSnapCurvePolylines != 1) break;
        children(1, nullptr);
        break;
    }
    case kPrimExtPoly:
        // A record with a non-zero key offers nothing. With flag 0x08 its text children are left
        // out, and the rest are still offered.
        if (CellU16(r, kCellKey) != 0) break;
        if (CellU8(r, extpoly_record::kExtFlag) & 0x08)
            children(1, [](const Cgyz* c) { return PrimType(c) == kPrimText; });
        else children(1, nullptr);
        break;
    case kPrimPolyline3D:
    case kPrimHole3D:
    case kPrimMemberHolder: children(1, nullptr); break;
    // Here the key is tested on each child instead of on the record itself.
    case kPrimExtPolyForm: children(1, [](const Cgyz* c) { return CellU16(c, kCellKey) != 0; }); break;
    case kPrimLine3D:
        offerSegment(CellF64(r, line3d_record::kStartX), CellF64(r, line3d_record::kStartY),
                     space ? CellF64(r, line3d_record::kStartZ) : 0, CellF64(r, line3d_record::kEndX),
                     CellF64(r, line3d_record::kEndY), space ? CellF64(r, line3d_record::kEndZ) : 0);
        break;
    case kPrimSymbol: {
        const uint8_t flag = CellU8(r, symbol_record::kSymbolFlag);
        if (flag & 0x08) break;
        // The base point replaces the contents; a symbol never offers both.
        if (engineSettings.m_bSnapSymbolBase == 1 || (flag & 0x01))
            offerProjected(CellF64(r, symbol_record::kBaseX), CellF64(r, symbol_record::kBaseY),
                           CellF64(r, symbol_record::kBaseZ));
        else
            SnapSymbolContents(r, index, x, y, outX, outY, outZ, bestSquared, bestIndex, depth + 1);
        break;
    }
    case kPrimOverlay:
        // Either of the bits 0x01 and 0x08 keeps the overlay from being entered.
        if (CellU8(r, overlay_record::kOverlayFlag) & 0x09) break;
        SnapOverlayContents(r, index, x, y, outX, outY, outZ, bestSquared, bestIndex, depth + 1);
        break;
    case kPrimImage: {
        if ((CellU8(r, image_record::kImageFlag) & 0x20) || !m_pDocument) break;
        double xs[5] = {}, ys[5] = {};
        m_pDocument->ImageOutline(r, xs, ys, 1);
        // The outline has room for five points, of which the first four are offered.
        for (int k = 0; k < 4; ++k) offer(xs[k], ys[k], xs[k], ys[k], 0, true);
        break;
    }
    case kPrimViewport:
        SnapViewportEndPoints(r, index, x, y, outX, outY, outZ, bestSquared, bestIndex, depth + 1);
        break;
    case kPrimOleObject: {
        const double bx = CellF64(r, ole_record::kX), by = CellF64(r, ole_record::kY),
                     w = CellF64(r, ole_record::kWidth), h = CellF64(r, ole_record::kHeight);
        // The stored point is the top left corner, so the height is subtracted. An object at (10,
        // 50) of 30 x 20 offers (10, 50), (40, 50), (10, 30) and (40, 30).
        const double xs[4] = {bx, bx + w, bx, bx + w}, ys[4] = {by, by, by - h, by - h};
        for (int k = 0; k < 4; ++k) offer(xs[k], ys[k], xs[k], ys[k], 0, true);
        break;
    }
    case kPrimPackage: {
        // A package of kind 1 is not entered in pick mode 1; otherwise every member not reported
        // as hidden is offered.
        if (CellU8(r, package_record::kKind) == 1 && engineSettings.m_nBlockPickMode == 1) break;
        PickPackageMembers(*this, r, n, [&](const Cgyz* c, int i, bool hidden) {
            if (!hidden)
                RecordEndPointsBounded(c, n - i, index, x, y, outX, outY, outZ, bestSquared, bestIndex, depth + 1);
            return false;
        });
        break;
    }
    case kPrimCamera:
        // Position and target are read only from a record of at least two cells.
        if (n < 2) break;
        offerSegment(CellF64(r, camera_record::kX), CellF64(r, camera_record::kY),
                     space ? CellF64(r, camera_record::kZ) : 0, CellF64(r, camera_record::kTargetX),
                     CellF64(r, camera_record::kTargetY), space ? CellF64(r, camera_record::kTargetZ) : 0);
        break;
    case kPrimLight:
        if (n < 2) break;
        // Lights are read through the camera's offsets. A point light offers its position alone,
        // other lights their position and target.
        if (PickLightIsPoint(*this, r))
            offerProjected(CellF64(r, camera_record::kX), CellF64(r, camera_record::kY),
                           space ? CellF64(r, camera_record::kZ) : 0);
        else
            offerSegment(CellF64(r, camera_record::kX), CellF64(r, camera_record::kY),
                         space ? CellF64(r, camera_record::kZ) : 0, CellF64(r, camera_record::kTargetX),
                         CellF64(r, camera_record::kTargetY), space ? CellF64(r, camera_record::kTargetZ) : 0);
        break;
    case kPrimArrowhead: {
        if (!m_pDocument) break;
        Cgyz shapes[kPickArrowheadCells + 1] = {};
        // The count is capped at the buffer's capacity, so the walk below cannot run past the
        // local array.
        const int count = std::min(m_pDocument->ExpandArrowhead(r, shapes), kPickArrowheadCells);
        for (auto& s : WalkRecords(shapes, count).AtPastEnd(PastEnd::MeetLast))
            RecordEndPointsBounded(s.rec, count - s.at, index, x, y, outX, outY, outZ, bestSquared, bestIndex, depth + 1);
        break;
    }
    case kPrimPointForm: {
        float z = 0;
        // This z is a 4-byte float, unlike the doubles around it; memcpy reads it without any
        // demand on alignment.
        std::memcpy(&z, CellBytes(r) + 56, sizeof z);
        offerProjected(CellF64(r, point_form_record::kX), CellF64(r, point_form_record::kY),
                       space ? static_cast<double>(z) : 0);
        break;
    }
    default: break;
    }
    return 1;
}

// Offers the records behind a symbol. They lie in the local parts, so pointers to them end with
// this call, and what is kept of them is coordinates and the symbol's own index. The depth was
// already raised by the caller and is passed on as it is.
int CTovwinView::SnapSymbolContents(const Cgyz* cells, int index, double x, double y, double* outX, double* outY,
                                    double* outZ, double* bestSquared, int* bestIndex, int depth)
{
    PickReferencedRecords parts;
    if (!PickSymbolRecords(*this, cells, parts)) return 0;
    // For a symbol on layer 0, parts marked hiddenHere are left out as well.
    const bool layer0 = PrimGetLayer(cells) == 0;
    for (const PickReferencedRecords::Part& part : parts.parts) {
        if (!part.admitted || (layer0 && part.hiddenHere)) continue;
        const Cgyz* r = parts.records.data() + part.at;
        RecordEndPointsBounded(r, PrimCellCount(r), index, x, y, outX, outY, outZ, bestSquared, bestIndex, depth);
    }
    return 1;
}

// Offers the records of an overlay's drawing, limited to the clip range where one applies and
// filtered by the overlay's layer mode. Clipping is passed to the offers through view members, not
// parameters, so the records must be offered while m_nOverlayClip is set.
int CTovwinView::SnapOverlayContents(const Cgyz* cells, int index, double x, double y, double* outX, double* outY,
                                     double* outZ, double* bestSquared, int* bestIndex, int depth)
{
    const Cgyz* overlay = cells;
    const uint8_t flag = CellU8(overlay, overlay_record::kOverlayFlag);
    double x1 = CellF64(overlay, overlay_record::kRangeMinX), y1 = CellF64(overlay, overlay_record::kRangeMinY),
           x2 = CellF64(overlay, overlay_record::kRangeMaxX), y2 = CellF64(overlay, overlay_record::kRangeMaxY);
    // The stored range may run either way; the size test and the corners below need it in
    // ascending order.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const bool clipping = m_nViewKind == 0 && (flag & 0x20);
    // A clip range thinner than the tolerance in either direction shows nothing. The negated
    // comparison also refuses NaN.
    if (clipping && (!(x2 - x1 >= engineSettings.m_dTolerance) || !(y2 - y1 >= engineSettings.m_dTolerance))) return 0;
    CTovwinDoc* drawing = PickOverlayDocument(*this, overlay);
    if (!drawing || !m_pDocument) return 0;
    PickReferencedRecords parts;
    if (!PickSymbolRecords(*this, overlay, parts)) return 0;
    if (clipping) {
        const double xs[5] = {x1, x2, x2, x1, x1}, ys[5] = {y1, y1, y2, y2, y1};
        Matrix4 m;
        Matrix4Identity(&m);
        if (flag & 0x40) m = InsertPlacementOf(overlay).m;
        for (int k = 0; k < 5; ++k) {
            // The fifth corner repeats the first and closes the outline. With flag 0x40 the
            // corners go through the overlay's placement, so a rotated overlay gets a rotated clip
            // outline.
            double px = xs[k], py = ys[k], pz = 0;
            if (flag & 0x40) Matrix4TransformPoint(&m, &px, &py, &pz);
            m_OverlayClipX[k] = px;
            m_OverlayClipY[k] = py;
        }
        // Switched on only after the last early return, so none of them can leave the clip active.
        m_nOverlayClip = 1;
    }
    const int mode = CellU8(overlay, overlay_record::kLayerMode);
    const bool layer0 = PrimGetLayer(overlay) == 0;
    for (const PickReferencedRecords::Part& part : parts.parts) {
        const Cgyz* r = parts.records.data() + part.at;
        const int layer = PrimGetLayer(r);
        bool ok = true;
        // Mode 0 follows the layers of the overlay's own drawing, mode 2 the mask in the overlay
        // record, and mode 3 the part's hiddenHere mark. Any other value admits every layer.
        if (mode == 0) ok = layer < kLayerCount && (drawing->LayerEntry(layer)[layer_entry::kFlags] & kLayerHidden) == 0;
        else if (mode == 2) ok = RecordMaskAllowsLayer(overlay, layer) != 0;
        else if (mode == 3) ok = !part.hiddenHere;
        if (layer0 && part.hiddenHere) ok = false;
        if (ok) RecordEndPointsBounded(r, PrimCellCount(r), index, x, y, outX, outY, outZ, bestSquared, bestIndex, depth);
    }
    m_nOverlayClip = 0;
    return 1;
}

// Offers the model seen through the viewport and then the viewport's outline. Both share the same
// best distance, so an outline point wins only if it is nearer than anything found in the model.
int CTovwinView::SnapViewportEndPoints(const Cgyz* cells, int index, double x, double y, double* outX,
                                       double* outY, double* outZ, double* bestSquared, int* bestIndex, int depth)
{
    // The working copy holds every cell of the record (however many).
    std::vector<Cgyz> copy(cells, cells + PrimCellCount(cells));
    // SnapViewportModel leaves the layout and transforms the document's records, so the viewport
    // is read from this copy, closed by an end record.
    copy.push_back(Cgyz{});
    SetCellU8(&copy.back(), kCellType, kPrimEnd);
    const Cgyz* viewport = copy.data();
    RecordArea outline = PrimViewportOutline(viewport);
    const bool hasOutline = outline && outline.count() > 0;
    const uint8_t flag = CellU8(viewport, viewport_record::kFlags);
    // Without flag 0x40 the cursor must lie within the outline, if there is one. The last argument
    // is ten pixels in drawing units: at a scale of 4 pixels a unit, 10 * 0.25 = 2.5.
    const bool inside =
        (flag & 0x40) || !hasOutline || PointInClosedRecord(x, y, outline.data(), 10 * m_dInvScaleX) != 0;
    // Bits 0x01 and 0x10 each shut off the model; the outline below is still offered.
    if (!(flag & 0x11) && inside)
        SnapViewportModel(viewport, x, y, outX, outY, outZ, bestSquared, bestIndex, depth);
    if (hasOutline)
        RecordEndPointsBounded(outline.data(), outline.count(), index, x, y, outX, outY, outZ, bestSquared, bestIndex,
                               depth);
    return 1;
}

// Transforms the document's own model records onto the paper, offers them, and puts everything
// back. Points found here store the position of the model record in *bestIndex, not that of the
// viewport. Every step after LeaveLayout has its counterpart at the end, so a new early return in
// between would leave the document changed.
int CTovwinView::SnapViewportModel(const Cgyz* viewport, double x, double y, double* outX, double* outY,
                                   double* outZ, double* bestSquared, int* bestIndex, int depth)
{
    CTovwinDoc* doc = m_pDocument;
    if (!doc) return 0;
    // Read before LeaveLayout, because it names the layout to enter again at the end.
    const int layout = doc->GetActiveLayoutNo();
    doc->LeaveLayout();
    RecordArea records;
    int used = 0, visible = 0, c1 = 0, c2 = 0, selected = 0, blockCount = 0;
    BlockSnapshot blocks;
    // The block snapshot is tried only once the records are held, and the model is transformed
    // only when both are. Each one is given back by its own flag, so a failed second snapshot
    // still restores the first.
    const bool recordsHeld = doc->SaveRecordSnapshot(records, used, visible, c1, c2, selected) == 1;
    const bool blocksHeld = recordsHeld && doc->SaveBlockSnapshot(blockCount, blocks) == 1;
    int result = 0;
    if (recordsHeld && blocksHeld) {
        // This setting is shared by the whole engine, so it is changed just for the transformation
        // and the walk.
        const int kept = engineSettings.m_bTextScaleTransform;
        engineSettings.m_bTextScaleTransform = (CellU8(viewport, viewport_record::kFlags) & 0x80) ? 1 : 0;
        const double sx = CellF64(viewport, viewport_record::kScaleX), sy = CellF64(viewport, viewport_record::kScaleY),
                     angle = CellF64(viewport, viewport_record::kRotation);
        Matrix4 m;
        MakeViewportMatrix(&m, CellF64(viewport, viewport_record::kModelX), CellF64(viewport, viewport_record::kModelY),
                           sx, sy, angle, CellF64(viewport, viewport_record::kPaperX),
                           CellF64(viewport, viewport_record::kPaperY));
        // From here on the records lie in paper coordinates, so the cursor can be compared with
        // them directly.
        TransformModelForViewport(m, viewport, sx, sy, angle);
        const int mode = CellU8(viewport, viewport_record::kViewLayer);
        const Cgyz* a = doc->Records();
        const int n = doc->m_nUsedCells;
        // The record pointer and count are fetched after the transformation, so the walk sees the
        // records as they are now.
        for (auto& w : WalkRecords(a, n).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* r = w.rec;
            const uint8_t t = PrimType(r);
            if (!PrimIsDrawable(r)) {
                w.StepIn();
                continue;
            }
            if (w.past()) break;
            // Viewports of the model are not entered again.
            if (t != kPrimViewport && PickViewportShowsLayer(*this, viewport, mode, PrimGetLayer(r)))
                RecordEndPointsBounded(r, w.cells, w.at, x, y, outX, outY, outZ, bestSquared, bestIndex, depth);
        }
        engineSettings.m_bTextScaleTransform = kept;
        result = 1;
    }
    if (recordsHeld) doc->RestoreRecordSnapshot(records, used, visible, c1, c2, selected);
    if (blocksHeld) doc->RestoreBlockSnapshot(blockCount, blocks);
    // Layout numbers above 0 are entered again; with any other number the document stays outside a
    // layout.
    if (layout > 0) doc->EnterLayout(layout);
    return result;
}
