// Selecting records by a point, a window, a crossing window, a crossing
// line, a property or a text window.  The selection lives in bit 0 of each
// record's flag byte and in the document's count; a record's generated or
// defining partners always follow its state.
#include <algorithm>
#include <cmath>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr int kSelectBit = 0x01;

bool SelectionIsSelected(const Cgyz* r) { return (CellU8(r, kCellFlag) & kSelectBit) != 0; }

void SelectionSet(CTovwinDoc& doc, int index, bool on)
{
    // Negative indices are ignored, so the result of a search that found nothing can be passed
    // straight in. Only the flag changes here; the callers keep m_nSelected in step.
    if (index >= 0) doc.ChangeRecordFlagsAt(index, kSelectBit, on ? 1 : 0);
}

// The partners of the record at index take its new state.
void SelectionPartners(CTovwinDoc& doc, int index, bool on)
{
    const Cgyz* a = doc.Records();
    if (!a || index < 0 || index >= doc.m_nUsedCells) return;
    const Cgyz* r = a + index;
    const int key = CellU16(r, kCellKey);
    // Set only when a generated record leads back to the one that defines it; the opposite
    // direction sets its partners directly and leaves this at -1.
    int partner = -1;
    switch (PrimType(r)) {
    case kPrimPolyline: {
        const uint8_t kind = CellU8(r, polyline_record::kKind);
        // Kind 1 leads to its curve definition, kinds 2 to 4 lead to their approximation.
        if (kind == 1) partner = doc.FindCurveDefinition(key, 0);
        else if (kind >= 2 && kind <= 4) SelectionSet(doc, doc.FindCurveApproximation(key, 0), on);
        break;
    }
    case kPrimPackage:
        switch (CellU8(r, package_record::kKind)) {
        case 1: partner = doc.FindBlockReference(key, 0); break;
        case 2: partner = doc.FindRecordByKey(kPrimObjProperty, key, 0); break;
        case 3: partner = doc.FindDimensionByKey(key, 0); break;
        case 4: partner = doc.FindLeaderByKey(key, 0); break;
        case 5: partner = doc.FindExtPolyByKey(key, 0); break;
        default: break;
        }
        break;
    case kPrimBlock: SelectionSet(doc, doc.FindBlockPackage(key, 0), on); break;
    // Dimensions and leaders are matched to their package by kCellDimKey, not by the key read
    // above.
    case kPrimDimension: SelectionSet(doc, doc.FindDimensionPackage(CellU16(r, kCellDimKey), 0), on); break;
    case kPrimLeader: SelectionSet(doc, doc.FindLeaderPackage(CellU16(r, kCellDimKey), 0), on); break;
    case kPrimExtPoly:
        // An extended polyline can have two partners, a hatch package found by its key and a hatch
        // record found by its hatch number; zero means that search is left out.
        if (key != 0) SelectionSet(doc, doc.FindHatchPackage(key, 0), on);
        if (CellU16(r, extpoly_record::kHatchNo) != 0)
            SelectionSet(doc, doc.FindHatchByKey(CellU16(r, extpoly_record::kHatchNo), 0), on);
        break;
    default: break;
    }
    if (partner < 0) return;
    SelectionSet(doc, partner, on);
    // This takes the chain one step further: a kind 5 package reaches its extended polyline, and
    // from there the hatch. The function does not call itself, so no partner is followed beyond
    // this, and no partner changes the count.
    const Cgyz* p = doc.Records() + partner;
    if (PrimType(p) == kPrimExtPoly && CellU16(p, 28) != 0)
        SelectionSet(doc, doc.FindHatchByKey(CellU16(p, 28), 0), on);
}

// Records that never take part: not record heads, marked, or on a hidden
// or locked layer (overlays pass the layer test).
bool SelectionTakesPart(const CTovwinDoc& doc, const Cgyz* r)
{
    if (!PrimIsDrawable(r) || PrimIsHidden(r)) return false;
    if (PrimType(r) == kPrimOverlay) return true;
    const int layer = PrimGetLayer(r);
    // The range is tested before the layer table is read; a record with a layer number beyond the
    // table cannot be selected.
    if (layer >= kLayerCount) return false;
    return (doc.LayerEntry(layer)[layer_entry::kFlags] & (kLayerHidden | kLayerLocked)) == 0;
}

// Whether the action considers the record: add takes unselected ones,
// remove and intersect selected ones.
bool SelectionConsiders(const Cgyz* r, int action) { return action == 0 ? !SelectionIsSelected(r) : SelectionIsSelected(r); }

// A record's value of a property kind (1..10), -1 for another kind.
int SelectionValue(const Cgyz* r, int kind)
{
    switch (kind) {
    case 1: return PrimGetGroup(r);
    case 2: return PrimGetLayoutNo(r);
    case 3: return PrimGetLayer(r);
    case 4: return PrimGetColor(r);
    case 5: return PrimGetLineType(r);
    case 6: return PrimGetLineWidth(r);
    case 7: return PrimType(r);
    // The whole flag byte is the value, selection bit included, so two records that differ only in
    // being selected give different values.
    case 8: return CellU8(r, kCellFlag);
    case 9: return PrimGetMaterial(r);
    case 10: return CellU16(r, 14);
    default: return -1;
    }
}

bool SelectionNeverMatches(uint8_t t)
{
    // These types fail for any property kind. Under action 2 a selected record of such a type is
    // therefore dropped from the selection.
    return t == 0 || t == 9 || t == 11 || (t >= 14 && t <= 17) || t == 21 || t == 24 || t == 28 || t == 30 ||
           t == 31 || (t >= 33 && t <= 47) || t == 51 || t >= 53;
}

// The type a package stands for in a type selection.
int SelectionPackageType(const Cgyz* r)
{
    // Kind 2 has no case although SelectionPartners links it, so it stays kPrimPackage, and
    // SelectByProperty then refuses it in a type selection.
    switch (CellU8(r, 16)) {
    case 1: return kPrimBlock;
    case 3: return kPrimDimension;
    case 4: return kPrimLeader;
    case 5: return kPrimExtPoly;
    default: return kPrimPackage;
    }
}

// Records a property selection changes without counting them.
bool SelectionUncounted(const Cgyz* r)
{
    // SelectByProperty visits generated and defining records separately. A block reference and its
    // kind 1 package can both match, and leaving the package out makes the pair count as one.
    const uint8_t t = PrimType(r);
    if (t == kPrimPolyline) return CellU8(r, 16) == 1;
    if (t == kPrimPackage) {
        const uint8_t kind = CellU8(r, 16);
        return kind == 1 || kind == 3 || kind == 4 || kind == 5;
    }
    return t == kPrimHatch;
}

}  // namespace

// Kind 0 adds the picked record, kind 1 removes it and kind 2 makes it the new selection. Returns
// 0, with the selection unchanged, when nothing is hit.
int CTovwinView::SelectOne(double x, double y, int kind)
{
    CTovwinDoc* doc = m_pDocument;
    if (!doc || !doc->Records()) return 0;
    // The switch is raised only for the pick and lowered before the result is looked at, so the
    // early return below cannot leave it set.
    m_bExtPolyLinkSwitch = 1;
    const int found = PickRecord(x, y, kind == 0 ? 1 : 2, 1, 1, 0, 0);
    m_bExtPolyLinkSwitch = 0;
    if (found < 0) return 0;
    // This has to come before the picked record is marked, as it works on the selection as a
    // whole.
    if (kind == 2) doc->SelectAll(0, 0, 1);
    const bool on = kind != 1;
    SelectionSet(*doc, found, on);
    // The count moves by one for the picked record alone; its partners follow without being
    // counted.
    doc->m_nSelected += kind == 1 ? -1 : 1;
    SelectionPartners(*doc, found, on);
    return 1;
}

namespace {

// Action 0 adds hits, 1 removes hits and 2 keeps only hits. Returns whether any record was hit, so
// an intersection that merely drops records gives false.
bool SelectionByArea(CTovwinView& v, int mode, double x1, double y1, double x2, double y2, int action)
{
    CTovwinDoc* doc = v.m_pDocument;
    if (!doc || !doc->Records()) return false;
    // A crossing line keeps its ends as given: ordering x and y separately would turn the line
    // (0,10)-(10,0) into the other diagonal, (0,0)-(10,10).
    if (mode != 2) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
    }
    bool any = false;
    const int used = doc->m_nUsedCells;
    // Deleted and continuation cells are passed one at a time.
    for (auto& w : WalkRecords(doc->Records(), used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        const int i = w.at;
        // No continue is needed here, since SelectionTakesPart rejects the same cells on the next
        // line.
        if (!PrimIsDrawable(r)) w.StepIn();
        if (!SelectionTakesPart(*doc, r) || !SelectionConsiders(r, action)) continue;
        if (v.AreaCheckRecord(mode, r, x1, y1, x2, y2, 0)) {
            const bool on = action != 1;
            const bool was = SelectionIsSelected(r);
            SelectionSet(*doc, i, on);
            // Action 2 considers only selected records, so a hit there leaves both flag and count
            // alone. A partner already selected earlier in an adding walk is no longer considered,
            // which keeps a pair from counting twice.
            if (was != on) doc->m_nSelected += action == 0 ? 1 : (action == 1 ? -1 : 0);
            SelectionPartners(*doc, i, on);
            any = true;
        } else if (action == 2) {
            SelectionSet(*doc, i, false);
            // Only selected records get this far under action 2, so each one dropped was selected
            // until now.
            --doc->m_nSelected;
            SelectionPartners(*doc, i, false);
        }
    }
    return any;
}

}  // namespace

// Mode 0 goes to the shared walk here; SelectCross passes 1 and SelectCrossLine passes 2.
bool CTovwinView::SelectWindow(double x1, double y1, double x2, double y2, int action)
{
    return SelectionByArea(*this, 0, x1, y1, x2, y2, action);
}

bool CTovwinView::SelectCross(double x1, double y1, double x2, double y2, int action)
{
    return SelectionByArea(*this, 1, x1, y1, x2, y2, action);
}

bool CTovwinView::SelectCrossLine(double x1, double y1, double x2, double y2, int action)
{
    return SelectionByArea(*this, 2, x1, y1, x2, y2, action);
}

// Picks a sample record, reads its value and applies it to the whole document. Returns 0 only when
// there are no records or nothing is hit; a kind outside 1 to 10 still returns 1 but selects
// nothing.
int CTovwinView::SelectProperty(int kind, double x, double y, int action)
{
    CTovwinDoc* doc = m_pDocument;
    if (!doc || !doc->Records()) return 0;
    // The switch stays raised through SelectByProperty as well, so each way out below has to lower
    // it.
    m_bExtPolyLinkSwitch = 1;
    const int found = PickRecord(x, y, 3, 1, 1, 0, 0);
    if (found < 0) {
        m_bExtPolyLinkSwitch = 0;
        return 0;
    }
    if (kind < 1 || kind > 10) {
        m_bExtPolyLinkSwitch = 0;
        return 1;
    }
    const Cgyz* r = doc->Records() + found;
    int value = SelectionValue(r, kind);
    // Picking a kind 3 package gives kPrimDimension, so the selection takes dimension records and
    // their packages alike.
    if (kind == 7 && PrimType(r) == kPrimPackage) value = SelectionPackageType(r);
    SelectByProperty(kind, value, action);
    m_bExtPolyLinkSwitch = 0;
    return 1;
}

// Each record is judged by its own values and SelectionPartners is not called, so partners change
// only if they match too. The result is 1 in all cases and says nothing about matches.
int CTovwinView::SelectByProperty(int kind, int value, int action)
{
    CTovwinDoc* doc = m_pDocument;
    if (!doc || !doc->Records()) return 1;
    const int used = doc->m_nUsedCells;
    // Deleted and continuation cells are passed one at a time.
    for (auto& w : WalkRecords(doc->Records(), used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        const int i = w.at;
        const uint8_t t = PrimType(r);
        if (!PrimIsDrawable(r)) w.StepIn();
        if (!SelectionTakesPart(*doc, r) || !SelectionConsiders(r, action)) continue;
        bool match = false;
        if (!SelectionNeverMatches(t)) {
            match = SelectionValue(r, kind) == value;
            if (kind == 7) {
                // A package with a nonzero kind matches only as the type it stands for; asking for
                // kPrimPackage finds only packages of kind 0.
                if (t == kPrimPackage && CellU8(r, 16) != 0) match = SelectionPackageType(r) == value && value != kPrimPackage;
                // A hatch goes with extended polylines in a type selection, while
                // SelectionUncounted keeps it out of the count.
                if (t == kPrimHatch && value == kPrimExtPoly) match = true;
            }
        }
        const bool counted = !SelectionUncounted(r);
        if (match) {
            const bool on = action != 1;
            const bool was = SelectionIsSelected(r);
            SelectionSet(*doc, i, on);
            if (was != on && counted) doc->m_nSelected += action == 0 ? 1 : (action == 1 ? -1 : 0);
        } else if (action == 2) {
            SelectionSet(*doc, i, false);
            if (counted) --doc->m_nSelected;
        }
    }
    return 1;
}

// The window is in view plane coordinates with its corners in order; points on the border are
// inside. In perspective a point outside the pyramid is never in the window.
int CTovwinView::PointInWindow(double x, double y, double z, double x1, double y1, double x2, double y2) const
{
    double px, py;
    RotateToView(x, y, &px, &py);
    if (m_nViewKind != 0) {
        double ex, ey, ez;
        WorldToEye(px, py, z, &ex, &ey, &ez);
        if (m_nViewKind == 7) {
            if (ClipCode3D(ex, ey, ez) != 0) return 0;
            PerspectiveDivide(&ex, &ey, &ez);
        }
        px = ex, py = ey;
    }
    return px >= x1 && px <= x2 && py >= y1 && py <= y2 ? 1 : 0;
}

int CTovwinView::WindowTextCheckRecord(const Cgyz* text, double x1, double y1, double x2, double y2, int basePoint)
{
    CTovwinDoc* doc = m_pDocument;
    if (!doc || !text) return 0;
    double lo[3], hi[3];
    doc->GetRecordExtents(text, &lo[0], &lo[1], &lo[2], &hi[0], &hi[1], &hi[2], 0, 0, 0);
    // Written as a negated test so that NaN extents are refused along with reversed ones.
    if (!(lo[0] <= hi[0] && lo[1] <= hi[1] && lo[2] <= hi[2])) return 0;
    double bx0 = lo[0], by0 = lo[1], bx1 = hi[0], by1 = hi[1];
    if (m_nViewKind != 0) {
        double d0, d1;
        // The maximum goes before the minimum in both the inputs and the outputs; the two depths
        // are not used.
        GetProjectedExtents(hi[0], lo[0], hi[1], lo[1], hi[2], lo[2], &bx1, &bx0, &by1, &by0, &d1, &d0);
    } else if (m_bViewRotation) {
        RotateToView(lo[0], lo[1], &bx0, &by0);
        RotateToView(hi[0], hi[1], &bx1, &by1);
    }
    // A text whose box misses the window is out even when tested by base point; boxes that only
    // touch the border go on.
    if (bx1 < x1 || bx0 > x2 || by1 < y1 || by0 > y2) return 0;
    if (basePoint) return PointInWindow(CellF64(text, 16), CellF64(text, 24), 0, x1, y1, x2, y2);
    // Without the base point the whole box must lie inside, borders included: a box from x 10 to
    // 40 passes for x2 = 40 and fails for x2 = 39.
    return bx0 >= x1 && bx1 <= x2 && by0 >= y1 && by1 <= y2 ? 1 : 0;
}

bool CTovwinView::SelectWindowText(double x1, double y1, double x2, double y2, int basePoint, int action)
{
    CTovwinDoc* doc = m_pDocument;
    if (!doc || !doc->Records()) return false;
    // The text check compares against x1 and y1 as the lower bounds, so corners dragged in any
    // direction are ordered first.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    bool any = false;
    const int used = doc->m_nUsedCells;
    // Deleted and continuation cells are passed one at a time.
    for (auto& w : WalkRecords(doc->Records(), used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        const int i = w.at;
        const uint8_t t = PrimType(r);
        if (!PrimIsDrawable(r)) w.StepIn();
        // Other types are passed over before the action is looked at, so intersecting with a text
        // window leaves selected lines and blocks selected.
        if ((t != kPrimText && t != kPrimNumText) || !SelectionTakesPart(*doc, r) || !SelectionConsiders(r, action))
            continue;
        if (WindowTextCheckRecord(r, x1, y1, x2, y2, basePoint)) {
            const bool on = action != 1;
            const bool was = SelectionIsSelected(r);
            SelectionSet(*doc, i, on);
            if (was != on) doc->m_nSelected += action == 0 ? 1 : (action == 1 ? -1 : 0);
            // SelectionPartners has no case for the two text types, so it is not called here.
            any = true;
        } else if (action == 2) {
            SelectionSet(*doc, i, false);
            --doc->m_nSelected;
        }
    }
    return any;
}
