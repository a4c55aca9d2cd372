// The ranked list of the ten records nearest to a point, and the scans that
// fill it: the whole-record pick of the selections and the nearest-record
// search by types that descends into parts, packages, symbols, overlays and
// viewports for the search exports and snapping.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/picking/view_picking_support.h"
#include "engine/geometry/records/reference_placement.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The type-mask bit of a record type (0: no bit).
unsigned CandidateTypeBit(uint8_t t)
{
    // The number text carries two bits and CandidateTypePasses asks for any overlap, so mask 0x10
    // admits plain and number texts alike, while mask 0x80000 admits number texts alone. A type
    // that falls to the default, such as the arrowhead, can never pass a mask and has to be
    // handled before the mask is asked.
    switch (t) {
    case kPrimPoint: return 0x1;
    case kPrimLine: return 0x2;
    case kPrimCircle: return 0x4;
    case kPrimArc: return 0x8;
    case kPrimText: return 0x10;
    case kPrimNumText: return 0x10 | 0x80000;
    case kPrimBlock: return 0x20;
    case kPrimEllipse: return 0x40;
    case kPrimEArc: return 0x80;
    case kPrimPolyline: return 0x100;
    case kPrimDimension: return 0x200;
    case kPrimLeader: return 0x400;
    case kPrimExtPoly: return 0x800;
    case kPrimHatch: return 0x1000;
    case kPrimPolyline3D: return 0x20000;
    case kPrimLine3D: return 0x40000;
    case kPrimOleObject: return 0x100000;
    case kPrimPackage: return 0x200000;
    case kPrimHole3D: return 0x800000;
    case kPrimCamera: return 0x1000000;
    case kPrimLight: return 0x2000000;
    case kPrimSymbol: return 0x4000000;
    case kPrimOverlay: return 0x8000000;
    case kPrimImage: return 0x10000000;
    case kPrimViewport: return 0x20000000;
    case kPrimObjProperty: return 0x80000000u;
    default: return 0;
    }
}

bool CandidateTypePasses(unsigned mask, uint8_t t) { return (mask & CandidateTypeBit(t)) != 0; }

// These repeat values from CandidateTypeBit for the parts that are tested one by one. A change to
// one of those bits has to be made here too, or whole records and parts would answer to different
// masks.
constexpr unsigned kMaskLine = 0x2, kMaskCircle = 0x4, kMaskArc = 0x8, kMaskText = 0x10, kMaskLine3D = 0x40000;

// The search state of one nearest-record search.
class CandidateSearch {
public:
    // The point is expected after the view rotation has been taken out, as SearchNearestRecord
    // passes it. The view is held by reference: hits go straight into its candidate list, and its
    // hit layer and overlay clip state are changed during the search.
    CandidateSearch(CTovwinView& v, unsigned types, double x, double y, int descend)
        : v_(v), types_(types), x_(x), y_(y), descend_(descend)
    {
    }

    // Step 2 of the search for one admitted record of the document's array
    // (owner -1) or of a referenced drawing (owner: the top-level record,
    // offset: the part's offset in it).  true when the search ends at once
    // with `early`.
    bool Branch(const Cgyz* rec, int own, int owner, int offset, int& early)
    {
        // The order of the tests matters. A type whose descend bit is set is searched through its
        // parts and returns before the whole-record test below, so one record is not entered both
        // as a whole and by its parts. The own index counts cells from the start of the array that
        // holds the record; once an owner is given, the candidate is filed under the owner
        // instead.
        const uint8_t t = PrimType(rec);
        const bool snapping = v_.m_bSnapping != 0;
        // A symbol with flag bit 0x01 set is not opened here. It falls through to the whole-record
        // test, where HitByType measures it by its box.
        if (t == kPrimSymbol && !(CellU8(rec, symbol_record::kSymbolFlag) & 0x01) && (descend_ & 0x10)) {
            // While snapping, a symbol with flag bit 0x08 is left out altogether: the return below
            // also keeps it from the whole-record test.
            if (!(snapping && (CellU8(rec, symbol_record::kSymbolFlag) & 0x08)))
                Symbol(rec, owner >= 0 ? owner : own, offset);
            return false;
        }
        if (t == kPrimOverlay && !(CellU8(rec, overlay_record::kOverlayFlag) & 0x01) && (descend_ & 0x20)) {
            // An overlay is opened just from the document's own array. One met inside another
            // drawing is dropped here or by the next test, so overlays do not nest.
            if (owner < 0 && !(snapping && (CellU8(rec, overlay_record::kOverlayFlag) & 0x08))) Overlay(rec, own);
            return false;
        }
        if (t == kPrimOverlay && owner >= 0) return false;  // overlays within are skipped
        if (t == kPrimPackage && (descend_ & 0x1)) {
            // With a block pick mode set, snapping passes over packages of kind 1. The result of
            // Package is handed on because a text found in a nested extended polygon may end the
            // search.
            if (!(snapping && CellU8(rec, package_record::kKind) == 1 && engineSettings.m_nBlockPickMode != 0))
                return Package(rec, own, owner, offset, early);
            return false;
        }
        // From here on descending replaces the whole-record test: a polyline entered with bit 0x2
        // yields candidates just when the mask asks for lines or arcs, even if the polyline bit
        // 0x100 is set too.
        if (t == kPrimPolyline && (descend_ & 0x2)) {
            PolylineSegments(rec, own, owner, offset);
            return false;
        }
        if (t == kPrimExtPoly && (descend_ & 0x40)) {
            ExtPolyParts(rec, own, owner, offset);
            return false;
        }
        if ((t == kPrimPolyline3D && (descend_ & 0x4)) || (t == kPrimHole3D && (descend_ & 0x8))) {
            Edges(rec, own, owner, offset);
            return false;
        }
        // The arrowhead has no mask bit, so this is its one way in: it is expanded into shapes for
        // snapping and ignored otherwise.
        if (t == kPrimArrowhead) {
            if (snapping) ArrowheadParts(rec, owner >= 0 ? owner : own, owner >= 0 ? offset : 0);
            return false;
        }
        if (t == kPrimViewport && (descend_ & 0x80)) {
            // A viewport is searched from the document's own array alone, which keeps
            // ViewportContents from being entered again while it has the model in place of the
            // layout.
            if (owner < 0 && !(CellU8(rec, viewport_record::kFlags) & 0x01) &&
                !(snapping && (CellU8(rec, viewport_record::kFlags) & 0x10)))
                Viewport(rec, own);
            return false;
        }
        if (CandidateTypePasses(types_, t)) {
            double d = DBL_MAX;
            int sub = -1;
            if (v_.SearchCheckRecord(rec, x_, y_, &d, owner >= 0 ? owner : own, offset, &sub)) {
                // For these types the returned part offset is a cell offset worth keeping. For the
                // others it is replaced by -1, since an ellipse, for example, reports an offset
                // into a polyline made for the test.
                const bool compound = t == kPrimPolyline || t == kPrimExtPoly || t == kPrimPolyline3D ||
                                      t == kPrimHole3D || t == kPrimPackage;
                Insert(rec, own, owner, offset, d, compound ? sub : -1);
                if (EarlyText(t)) {
                    early = owner >= 0 ? owner : own;
                    return true;
                }
            }
            return false;
        }
        // Reached when the polygon itself is not wanted, or not opened, but texts are. Its text
        // cells are then tried one at a time, so a label can be found without the outline around
        // it becoming a candidate.
        if (t == kPrimExtPoly && (types_ & kMaskText)) {
            const int count = PrimCellCount(rec);
            for (int i = 1; i < count; ++i) {
                const Cgyz* c = rec + i;
                if (PrimType(c) != kPrimText) continue;
                double d;
                int sub = -1;
                if (v_.SearchCheckRecord(c, x_, y_, &d, own + i, 0, &sub)) {
                    Insert(c, own + i, owner, offset + i, d, -1);
                    if (EarlyText(kPrimText)) {
                        early = owner >= 0 ? owner : own + i;
                        return true;
                    }
                }
            }
        }
        return false;
    }

private:
    bool EarlyText(uint8_t t) const
    {
        // With m_bSegmentEndDistance off, these types hit just when the point is inside their box,
        // and then at distance 0. No later record can be nearer, so the search may stop at the
        // first one.
        return engineSettings.m_bSegmentEndDistance == 0 && (t == kPrimText || t == kPrimNumText || t == kPrimOleObject);
    }

    // The owner rule: a part of the document's own array goes in under its
    // own index; a part of something else under the owner with its offset
    // and a copy.
    void Insert(const Cgyz* part, int own, int owner, int offset, double d, int sub)
    {
        // Example: a line at cell 7 of a drawing placed by record 120 is stored with index 120,
        // sub 7 and a copy of the line. The copy is needed because the referenced records are held
        // in a local that is released when the descent ends. A part of the document's own array
        // can be read again by its index and needs none.
        if (owner < 0) v_.InsertCandidate(own, d, sub, nullptr);
        else v_.InsertCandidate(owner, d, offset, part);
    }

    void Test(const Cgyz* part, int own, int owner, int offset)
    {
        // The part found is itself the candidate, so the offset returned in sub is dropped and -1
        // is stored. With an owner the test runs under the owner's index, as the candidate will be
        // filed.
        double d;
        int sub = -1;
        if (v_.SearchCheckRecord(part, x_, y_, &d, owner >= 0 ? owner : own, offset, &sub))
            Insert(part, own, owner, offset, d, -1);
    }

    void PolylineSegments(const Cgyz* rec, int own, int owner, int offset)
    {
        const uint8_t kind = CellU8(rec, polyline_record::kKind);
        // Kinds 2 to 4 are refused here as they are in HitByType, so a polyline that cannot be hit
        // as a whole cannot be hit by its segments either.
        if ((kind >= 2 && kind <= 4) || !(types_ & (kMaskLine | kMaskArc))) return;
        for (auto& m : WalkMembers(rec)) {
            const uint8_t t = m.type();
            // The member's position is added to both counters. For a polyline at index 50 the
            // member at cell 3 is tested as index 53 and offset 3; the owner rule in Insert
            // decides which of the two is stored.
            if ((t == kPrimLine && (types_ & kMaskLine)) || (t == kPrimArc && (types_ & kMaskArc)))
                Test(m.rec, own + m.at, owner, offset + m.at);
        }
    }

    void ExtPolyParts(const Cgyz* rec, int own, int owner, int offset)
    {
        if (!(types_ & (kMaskLine | kMaskArc | kMaskText))) return;
        // Flag bit 0x08 takes the texts of the polygon out of the search, the same rule that
        // SearchChildrenNearest applies to the whole polygon.
        const bool labels = !(CellU8(rec, extpoly_record::kExtFlag) & 0x08);
        const int count = PrimCellCount(rec);
        for (int i = 1; i < count; ++i) {
            const Cgyz* c = rec + i;
            const uint8_t t = PrimType(c);
            if ((t == kPrimLine && (types_ & kMaskLine)) || (t == kPrimArc && (types_ & kMaskArc)) ||
                (t == kPrimText && (types_ & kMaskText) && labels)) {
                // A part whose own cell count reaches beyond the polygon ends the scan, so the
                // test never reads cells of whatever follows. With count 10, a part of 3 cells at
                // cell 8 would need 11 and stops it.
                if (i + PrimCellCount(c) > count) break;
                Test(c, own + i, owner, offset + i);
            }
        }
    }

    void Edges(const Cgyz* rec, int own, int owner, int offset)
    {
        // Serves 3D polylines and 3D holes alike. Their edges are 3D lines, so without that mask
        // bit there is nothing to look for, and the cells are not read.
        if (!(types_ & kMaskLine3D)) return;
        const int count = PrimCellCount(rec);
        for (int i = 1; i < count; ++i)
            if (PrimType(rec + i) == kPrimLine3D) Test(rec + i, own + i, owner, offset + i);
    }

    void ArrowheadParts(const Cgyz* arrow, int index, int offset)
    {
        if (!(types_ & (kMaskLine | kMaskArc | kMaskCircle))) return;
        CTovwinDoc* doc = v_.m_pDocument;
        if (!doc) return;
        // The shapes exist just in this local array. Their count is capped at kPickArrowheadCells,
        // which leaves the last cell zeroed, and a hit is stored with a copy because the array is
        // gone on return.
        Cgyz shapes[kPickArrowheadCells + 1] = {};
        const int n = std::min(doc->ExpandArrowhead(arrow, shapes), kPickArrowheadCells);
        for (auto& shape : WalkRecords(shapes, n).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* s = shape.rec;
            const int i = shape.at;
            const uint8_t t = PrimType(s);
            if ((t == kPrimLine && (types_ & kMaskLine)) || (t == kPrimArc && (types_ & kMaskArc)) ||
                (t == kPrimCircle && (types_ & kMaskCircle))) {
                double d;
                int sub = -1;
                // The candidate names the arrowhead, or the record that owns it, by index. The sub
                // value is the arrowhead's offset plus the shape's position among the expanded
                // shapes, so it is not a position in the document's array.
                if (v_.SearchCheckRecord(s, x_, y_, &d, index, offset + i, &sub))
                    v_.InsertCandidate(index, d, offset + i, s);
            }
            // Stepping in lets the walk go on to the cells inside the polyline, so its lines and
            // arcs are tested singly. Without it the walk would pass over them, as the polyline
            // itself is not tested here.
            if (t == kPrimPolyline) shape.StepIn();
        }
    }

    bool Package(const Cgyz* rec, int own, int owner, int offset, int& early)
    {
        const int count = PrimCellCount(rec);
        if (count < 2) return false;
        // The visitor's result tells whether to stop: true comes up from Branch when a text has
        // ended the search. Positions add up through nested packages: in a package at index 100, a
        // package at cell 5 is 105, and its member at cell 3 becomes index 108 with offset 8.
        return PickPackageMembers(v_, rec, count, [&](const Cgyz* c, int i, bool hidden) {
            if (hidden) return false;
            const uint8_t t = PrimType(c);
            const bool branches = t == kPrimSymbol || t == kPrimOverlay || t == kPrimPackage ||
                                  t == kPrimPolyline || t == kPrimExtPoly || t == kPrimPolyline3D ||
                                  t == kPrimHole3D || t == kPrimArrowhead;
            if (branches) return Branch(c, own + i, owner, offset + i, early);
            // A plain member goes through Test, which cannot end the search. A text directly in a
            // package is therefore ranked with the rest, even where a text of the document's own
            // array would stop it.
            if (CandidateTypePasses(types_, t)) Test(c, own + i, owner, offset + i);
            return false;
        });
    }

    // The records of a referenced drawing searched with the top-level
    // record as owner.
    void Referenced(const PickReferencedRecords& parts, int owner, int offset, bool intoSymbols)
    {
        const int keep = descend_;
        // Leaving nested symbols out of the list of branches below is not enough: a symbol inside
        // a package comes back through Branch. Clearing the bit keeps that one closed too, so a
        // symbol within a symbol is tested as a whole. The old value is put back at the end
        // because descend_ serves the rest of the search.
        if (!intoSymbols) descend_ &= ~0x10;
        for (const PickReferencedRecords::Part& part : parts.parts) {
            const Cgyz* r = parts.records.data() + part.at;
            const uint8_t t = PrimType(r);
            if (t == kPrimOverlay) continue;
            const bool branches = t == kPrimPackage || t == kPrimPolyline || t == kPrimExtPoly ||
                                  t == kPrimPolyline3D || t == kPrimHole3D ||
                                  (t == kPrimArrowhead && v_.m_bSnapping) || (t == kPrimSymbol && intoSymbols);
            int early = -1;
            // The hit layer is filled just while it is 0, so it is cleared for each part.
            // Otherwise a part would be reported on the layer of the one before it.
            v_.m_nHitLayer = 0;
            // The value in early is not looked at, so a text within a referenced drawing does not
            // end the search.
            if (branches) Branch(r, part.offset, owner, offset + part.offset, early);
            else if (CandidateTypePasses(types_, t)) Test(r, part.offset, owner, offset + part.offset);
        }
        descend_ = keep;
    }

    void Symbol(const Cgyz* symbol, int owner, int offset)
    {
        PickReferencedRecords parts;
        if (!PickSymbolRecords(v_, symbol, parts)) return;
        PickReferencedRecords admitted;
        const bool layer0 = PrimGetLayer(symbol) == 0;
        // A symbol on layer 0 takes over the visibility of its parts' layers and drops those
        // hidden here. On another layer that state is ignored, and just the admitted mark counts.
        // SearchSymbolContents follows the same rule.
        for (const PickReferencedRecords::Part& part : parts.parts)
            if (part.admitted && !(layer0 && part.hiddenHere)) admitted.parts.push_back(part);
        // The kept parts refer to their records by position, so the array can change hands without
        // the positions going stale.
        admitted.records = std::move(parts.records);
        Referenced(admitted, owner, offset, false);
    }

    void Overlay(const Cgyz* overlay, int own)
    {
        CTovwinDoc* drawing = PickOverlayDocument(v_, overlay);
        if (!drawing) return;
        const uint8_t flag = CellU8(overlay, overlay_record::kOverlayFlag);
        double x1 = CellF64(overlay, overlay_record::kRangeMinX), y1 = CellF64(overlay, overlay_record::kRangeMinY),
               x2 = CellF64(overlay, overlay_record::kRangeMaxX), y2 = CellF64(overlay, overlay_record::kRangeMaxY);
        // The range corners may be stored in either order. They are sorted first because the size
        // test that follows would take a reversed range for an empty one.
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        const bool clipping = v_.m_nViewKind == 0 && (flag & 0x20);
        // A clip range thinner than the tolerance in either direction leaves nothing to hit. This
        // and the other early returns come before the clip is switched on, so none of them can
        // leave it set.
        if (clipping && (x2 - x1 < engineSettings.m_dTolerance || y2 - y1 < engineSettings.m_dTolerance)) return;
        PickReferencedRecords parts;
        if (!PickSymbolRecords(v_, overlay, parts)) return;
        if (clipping) {
            // Five points, the first repeated, give a closed outline. With flag bit 0x40 the
            // corners are taken through the overlay's placement, so the stored outline may be a
            // turned rectangle.
            const double xs[5] = {x1, x2, x2, x1, x1}, ys[5] = {y1, y1, y2, y2, y1};
            Matrix4 m;
            Matrix4Identity(&m);
            if (flag & 0x40) m = InsertPlacementOf(overlay).m;
            for (int k = 0; k < 5; ++k) {
                double px = xs[k], py = ys[k], pz = 0;
                if (flag & 0x40) Matrix4TransformPoint(&m, &px, &py, &pz);
                v_.m_OverlayClipX[k] = px;
                v_.m_OverlayClipY[k] = py;
            }
            // InsertCandidate copies the clip state into the candidates made while it is on. It
            // has to be set before Referenced runs and cleared after, or later records would carry
            // this overlay's clip.
            v_.m_nOverlayClip = 1;
        }
        const int mode = CellU8(overlay, overlay_record::kLayerMode);
        const bool layer0 = PrimGetLayer(overlay) == 0;
        PickReferencedRecords admitted;
        for (const PickReferencedRecords::Part& part : parts.parts) {
            const Cgyz* r = parts.records.data() + part.at;
            const int layer = PrimGetLayer(r);
            bool ok = true;
            // Mode 0 asks the layer table of the overlay's own drawing, mode 2 the layer mask
            // stored in the overlay record, and mode 3 the layers of the present document. Any
            // other value keeps the part. An overlay on layer 0 also drops parts hidden here,
            // whatever the mode.
            if (mode == 0) ok = (drawing->LayerEntry(layer)[layer_entry::kFlags] & kLayerHidden) == 0;
            else if (mode == 2) ok = RecordMaskAllowsLayer(overlay, layer) != 0;
            else if (mode == 3) ok = !part.hiddenHere;
            if (layer0 && part.hiddenHere) ok = false;
            if (ok) admitted.parts.push_back(part);
        }
        admitted.records = std::move(parts.records);
        // Symbols inside an overlay may be opened, unlike symbols inside symbols, but still just
        // if the caller set descend bit 0x10.
        Referenced(admitted, own, 0, true);
        v_.m_nOverlayClip = 0;
    }

    void Viewport(const Cgyz* record, int own)
    {
        // A copy of the whole record: the layout's array is parked while
        // the model is searched.
        std::vector<Cgyz> copy(record, record + PrimCellCount(record));
        // An end cell after the copy closes it as a record array of its own.
        copy.push_back(Cgyz{});
        SetCellU8(&copy.back(), kCellType, kPrimEnd);
        const Cgyz* viewport = copy.data();
        RecordArea outline = PrimViewportOutline(viewport);
        const uint8_t flag = CellU8(viewport, viewport_record::kFlags);
        if (!(flag & 0x01) &&
            ((flag & 0x40) || !outline || outline.count() < 1 ||
             PointInClosedRecord(x_, y_, outline.data(), 10 * v_.m_dInvScaleX)))
            ViewportContents(viewport, own);
        // The outline is a candidate in its own right, whether or not the model was searched. The
        // mask is asked for the type of the outline record, not for the viewport bit.
        if (!outline || outline.count() < 1 || !CandidateTypePasses(types_, PrimType(outline.data()))) return;
        double d;
        int sub = -1;
        if (v_.SearchCheckRecord(outline.data(), x_, y_, &d, own, 0, &sub)) {
            const Cgyz* part = outline.data();
            // When the hit was on a part of the outline, the copy holds just that part, so the
            // candidate carries the edge that was met.
            if (sub > 0 && sub < PrimCellCount(outline.data())) part = outline.data() + sub;
            v_.InsertCandidate(own, d, sub, part);
        }
    }

    // The model as the viewport shows it on the paper: placed in place by
    // the viewport's transform, searched with the viewport as owner, and
    // put back from snapshots (records, block definitions, the text scaling
    // option and the active layout as they were).
    void ViewportContents(const Cgyz* viewport, int own)
    {
        CTovwinDoc* doc = v_.m_pDocument;
        if (!doc) return;
        // The layout number has to be read before LeaveLayout, as it is needed at the end to go
        // back. A number of 0 or less means there is no layout to enter again.
        const int layout = doc->GetActiveLayoutNo();
        doc->LeaveLayout();
        RecordArea records;
        int used = 0, visible = 0, c1 = 0, c2 = 0, selected = 0, blockCount = 0;
        BlockSnapshot blocks;
        const bool recordsHeld = doc->SaveRecordSnapshot(records, used, visible, c1, c2, selected) == 1;
        const bool blocksHeld = recordsHeld && doc->SaveBlockSnapshot(blockCount, blocks) == 1;
        // The transform overwrites the model's records, so it runs just when both snapshots are
        // held. If either fails, the contents are not searched and whatever was saved is still put
        // back.
        if (recordsHeld && blocksHeld) {
            const int keptScaling = engineSettings.m_bTextScaleTransform;
            // The option is a global setting. It is taken from flag bit 0x80 for the time of the
            // transform and the search, and restored right after them.
            engineSettings.m_bTextScaleTransform = (CellU8(viewport, viewport_record::kFlags) & 0x80) ? 1 : 0;
            const double sx = CellF64(viewport, viewport_record::kScaleX),
                         sy = CellF64(viewport, viewport_record::kScaleY),
                         angle = CellF64(viewport, viewport_record::kRotation);
            Matrix4 m;
            MakeViewportMatrix(
                &m, CellF64(viewport, viewport_record::kModelX), CellF64(viewport, viewport_record::kModelY), sx, sy,
                angle, CellF64(viewport, viewport_record::kPaperX), CellF64(viewport, viewport_record::kPaperY));
            v_.TransformModelForViewport(m, viewport, sx, sy, angle);
            SearchModel(*doc, viewport, own);
            engineSettings.m_bTextScaleTransform = keptScaling;
        }
        // The records must be back before the layout is entered again, since at this point the
        // model is still the document's current array.
        if (recordsHeld) doc->RestoreRecordSnapshot(records, used, visible, c1, c2, selected);
        if (blocksHeld) doc->RestoreBlockSnapshot(blockCount, blocks);
        if (layout > 0) doc->EnterLayout(layout);
    }

    void SearchModel(CTovwinDoc& doc, const Cgyz* viewport, int own)
    {
        const Cgyz* a = doc.Records();
        const int used = doc.m_nUsedCells;
        const int mode = CellU8(viewport, viewport_record::kViewLayer);
        for (auto& w : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* r = w.rec;
            const uint8_t t = PrimType(r);
            if (!PrimIsDrawable(r)) {
                w.StepIn();
                continue;
            }
            if (w.past()) break;
            const int i = w.at;
            // Layers the viewport does not show were left untransformed by
            // TransformModelForViewport. Both places have to use the same test, or records in
            // model coordinates would be measured against a point on the paper.
            if (t == kPrimOverlay || !PickViewportShowsLayer(v_, viewport, mode, PrimGetLayer(r))) continue;
            v_.m_nHitLayer = 0;
            const bool branches = t == kPrimSymbol || t == kPrimPackage || t == kPrimPolyline || t == kPrimExtPoly ||
                                  t == kPrimPolyline3D || t == kPrimHole3D || t == kPrimArrowhead;
            int early = -1;
            // The viewport is the owner and the model cell the offset. For viewport 12 and a line
            // at model cell 300 the candidate has index 12, sub 300 and a copy, which keeps the
            // line as placed on the paper after the model is restored.
            if (branches) Branch(r, i, own, i, early);
            else if (CandidateTypePasses(types_, t)) Test(r, i, own, i);
        }
    }

    CTovwinView& v_;
    unsigned types_;
    double x_, y_;
    // Bits: 0x1 packages, 0x2 polylines, 0x4 3D polylines, 0x8 3D holes, 0x10 symbols, 0x20
    // overlays, 0x40 extended polygons, 0x80 viewports. Referenced changes it for a time.
    int descend_;
};

}  // namespace

// Works in place on the document's current records and keeps no copy, so the caller has to hold a
// snapshot first, as ViewportContents does.
void CTovwinView::TransformModelForViewport(const Matrix4& m, const Cgyz* viewport, double scaleX, double scaleY,
                                            double angle)
{
    CTovwinDoc* doc = m_pDocument;
    if (!doc || !doc->Records() || !viewport) return;
    Cgyz* a = doc->Records();
    const int used = doc->m_nUsedCells;
    const int mode = CellU8(viewport, viewport_record::kViewLayer);
    for (auto& w : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* r = w.rec;
        if (!PrimIsDrawable(r)) {
            // A cell that is not drawable has no extent to jump over; the walk goes on inside it.
            // The test for running past the used cells comes after this, and so applies to
            // drawable records alone.
            w.StepIn();
            continue;
        }
        if (w.past()) break;
        if (PickViewportShowsLayer(*this, viewport, mode, PrimGetLayer(r)))
            doc->TransformRecord3D(r, m, scaleX, scaleY, angle, 0, 0, 1);
    }
}

void CTovwinView::ClearCandidates()
{
    // Readers take an index below 0 as an empty slot, and InsertCandidate needs the slot's
    // distance to exceed the new one. A list left from an earlier search would mix with the next,
    // so both searches clear it first.
    for (ViewCandidate& c : m_Candidates) c = ViewCandidate{};
    m_nHitLayer = 0;
}

int CTovwinView::InsertCandidate(int index, double distance, int sub, const Cgyz* part)
{
    if (index < 0) return -1;
    int slot = -1;
    // The list stays sorted by rising distance, and the strict comparison puts a tie behind the
    // earlier entry. With 1, 3, 3 stored, a new 3 takes slot 3 and a new 2 takes slot 1. A full
    // list with nothing farther returns -1, and so does a distance that is not a number.
    for (int i = 0; i < kViewCandidateCount; ++i)
        if (m_Candidates[i].distance > distance) {
            slot = i;
            break;
        }
    if (slot < 0) return -1;
    // Shifting runs from the end so that no entry is overwritten before it has moved; the last one
    // drops out. Entries are moved because each owns its copied record, and the freed slot is then
    // reset so nothing of the old entry stays.
    for (int i = kViewCandidateCount - 1; i > slot; --i) m_Candidates[i] = std::move(m_Candidates[i - 1]);
    ViewCandidate& c = m_Candidates[slot];
    c = ViewCandidate{};
    c.index = index;
    c.sub = sub;
    c.distance = distance;
    if (part) {
        const int cells = PrimCellCount(part);
        // The buffer has 10 zeroed cells beyond the record. If the allocation fails, the candidate
        // stays in the list with its index and distance but without a copy, so a reader has to
        // check for one.
        c.copy.reset(new (std::nothrow) Cgyz[static_cast<std::size_t>(cells) + 10]());
        if (c.copy) std::memcpy(c.copy.get(), part, static_cast<std::size_t>(cells) * sizeof(Cgyz));
    }
    // The layer and clip are taken as they stand at this moment. That is why the searches reset
    // m_nHitLayer before testing a record and not after.
    c.hitLayer = m_nHitLayer;
    c.overlayClip = m_nOverlayClip;
    std::memcpy(c.clipX, m_OverlayClipX, sizeof c.clipX);
    std::memcpy(c.clipY, m_OverlayClipY, sizeof c.clipY);
    return slot;
}

bool CTovwinView::AdmitsRecord(const Cgyz* rec, int selection, int layers) const
{
    if (!rec || !PrimIsDrawable(rec) || PrimIsHidden(rec)) return false;
    const bool selected = (CellU8(rec, kCellFlag) & 0x01) != 0;
    // Selection bit 1 admits unselected records and bit 2 selected ones, so 3 admits both and 0
    // none. The layers argument works the same way below, with 1 for unlocked and 2 for locked
    // layers.
    if (!(selection & (selected ? 2 : 1))) return false;
    // An overlay passes without a look at its own layer, whether hidden or locked.
    if (PrimType(rec) == kPrimOverlay) return true;
    const CTovwinDoc* doc = m_pDocument;
    if (!doc) return true;
    const int layer = PrimGetLayer(rec);
    // Tested before the lookup, so that a layer number beyond the table is refused and not used as
    // an index.
    if (layer >= kLayerCount) return false;
    const uint8_t flags = doc->LayerEntry(layer)[layer_entry::kFlags];
    if (flags & kLayerHidden) return false;
    return (layers & ((flags & kLayerLocked) ? 2 : 1)) != 0;
}

// Adds to the candidate list without clearing it, which PickRecord does beforehand. A start beyond
// the first record limits the scan to what follows.
int CTovwinView::ScanNearestRecords(double x, double y, int selection, int layers, int start)
{
    CTovwinDoc* doc = m_pDocument;
    if (!doc || !doc->Records()) return -1;
    const Cgyz* a = doc->Records();
    const int used = doc->m_nUsedCells;
    int nearest = -1;
    double best = DBL_MAX;
    for (auto& w : WalkRecords(a, start, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        const int i = w.at;
        if (PrimIsDrawable(r) && w.past()) break;  // a record running past the used cells
        if (!AdmitsRecord(r, selection, layers)) {
            // A refused drawable record is passed over as a whole, so the parts of a hidden
            // package are not offered singly. Cells that are not drawable are stepped into to
            // reach the next record.
            if (!PrimIsDrawable(r)) w.StepIn();
            continue;
        }
        int sub = -1;
        m_nHitLayer = 0;
        double d = DBL_MAX;
        if (SearchCheckRecord(r, x, y, &d, i, 0, &sub)) {
            InsertCandidate(i, d, sub, nullptr);
            const uint8_t t = PrimType(r);
            if (engineSettings.m_bSegmentEndDistance == 0 && (t == kPrimText || t == kPrimNumText || t == kPrimOleObject))
                return i;
            // The strict comparison keeps the first of several equally near records, in step with
            // the order InsertCandidate gives to ties.
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
    }
    return nearest;
}

int CTovwinView::PickRecord(double x, double y, int selection, int layers, int tolerance, int start, int subElement)
{
    double px = x, py = y;
    if (m_nViewKind == 0) RotateFromView(x, y, &px, &py);
    ClearCandidates();
    ScanNearestRecords(px, py, selection, layers, start);
    // The hit layer has been rewritten by each record tested. It is set back to the nearest one's
    // layer, so the view reports the layer of the first candidate, even if the tolerance then
    // rejects it.
    m_nHitLayer = m_Candidates[0].hitLayer;
    const ViewCandidate& c = m_Candidates[0];
    if (c.index < 0) return -1;
    // The limit itself is outside: with m_dPickTolerance 5, a distance of 4.9 is accepted and 5 is
    // not. A tolerance argument of 0 switches the test off.
    if (tolerance != 0 && !(m_dPickTolerance > c.distance)) return -1;
    int result = c.index;
    const CTovwinDoc* doc = m_pDocument;
    // With subElement set, a package gives way to its nearest member: a package at index 40 hit at
    // part offset 6 returns 46. Other records keep their own index.
    if (subElement && doc && result < doc->m_nUsedCells && PrimType(doc->Records() + result) == kPrimPackage &&
        c.sub > 0)
        result += c.sub;
    return result;
}

int CTovwinView::SearchNearestRecord(int types, int passThrough, double x, double y, int selection, int layers,
                                     int tolerance, int start, int descend)
{
    (void)passThrough;
    double px = x, py = y;
    if (m_nViewKind == 0) RotateFromView(x, y, &px, &py);
    // Cleared before the document is checked, so a search without a document leaves an empty list
    // and not the results of the last one.
    ClearCandidates();
    CTovwinDoc* doc = m_pDocument;
    if (!doc || !doc->Records()) return -1;
    CandidateSearch search(*this, static_cast<unsigned>(types), px, py, descend);
    const Cgyz* a = doc->Records();
    const int used = doc->m_nUsedCells;
    for (auto& w : WalkRecords(a, start, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        if (PrimIsDrawable(r) && w.past()) break;  // a record running past the used cells
        // While snapping, overlays go to Branch past the selection, hidden and layer tests, since
        // their contents are wanted even where the overlay itself could not be picked.
        const bool overlayWhileSnapping = m_bSnapping && PrimType(r) == kPrimOverlay;
        if (!overlayWhileSnapping && !AdmitsRecord(r, selection, layers)) {
            if (!PrimIsDrawable(r)) w.StepIn();
            continue;
        }
        m_nHitLayer = 0;
        int early = -1;
        if (search.Branch(r, w.at, -1, 0, early)) {
            m_nHitLayer = m_Candidates[0].hitLayer;
            // The text that ended the search is returned directly, without the tolerance test,
            // which it would meet at distance 0 in any case where the tolerance is positive.
            return early;
        }
    }
    m_nHitLayer = m_Candidates[0].hitLayer;
    const ViewCandidate& c = m_Candidates[0];
    if (c.index < 0) return -1;
    if (tolerance != 0 && !(m_dPickTolerance > c.distance)) return -1;
    return c.index;
}

int CTovwinView::SearchNearestOfTypes(int types, int passThrough, double x, double y, int selection, int layers,
                                      int tolerance, int start, int descend)
{
    double px = x, py = y;
    // SearchNearestRecord will apply RotateFromView to the point in a plan view. Applying
    // RotateToView first makes up for that, so the caller gives coordinates in the drawing and not
    // in the rotated view.
    if (m_nViewKind == 0) RotateToView(x, y, &px, &py);
    return SearchNearestRecord(types, passThrough, px, py, selection, layers, tolerance, start, descend);
}
