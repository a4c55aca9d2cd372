/*
 * Turns model geometry into what the view's picking can test: points and segments carried into the
 * view plane, and box outlines or whole drawings placed by the record that refers to them. The box
 * builders take a minimum and maximum corner, have PickBoxPackage lay out one line record per
 * edge, and then transform each edge with the reference's own placement. PickSymbolRecords does
 * the same with copies of a drawing's records and notes per record what the layer rules say,
 * leaving the decision to the caller. Results are returned in fresh cell arrays, so neither the
 * block definition nor the referenced drawing is altered.
 */
#include "engine/view/picking/view_picking_support.h"

#include <cmath>
#include <cstring>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/geometry/records/reference_placement.h"
#include "engine/records/layouts/record_layouts.h"

// The outputs are written only on success, so a caller must not read them after false. View kinds
// other than 7 cannot fail here.
bool PickMapPoint(const CTovwinView& v, double x, double y, double z, double* ox, double* oy)
{
    double tx, ty;
    v.RotateToView(x, y, &tx, &ty);
    double ex, ey, ez;
    v.WorldToEye(tx, ty, z, &ex, &ey, &ez);
    if (v.m_nViewKind == 7) {
        // The pyramid test comes before the division, so a point outside, where the depth may be
        // unusable as a divisor, never reaches PerspectiveDivide.
        if (v.ClipCode3D(ex, ey, ez) != 0) return false;
        v.PerspectiveDivide(&ex, &ey, &ez);
    }
    *ox = ex;
    *oy = ey;
    return true;
}

// The ends are replaced in place, and only once the clip has left something; after false the
// caller still holds the world coordinates.
bool PickMapSegment(const CTovwinView& v, double* x1, double* y1, double z1, double* x2, double* y2, double z2)
{
    double ax, ay, bx, by;
    v.RotateToView(*x1, *y1, &ax, &ay);
    v.RotateToView(*x2, *y2, &bx, &by);
    double e1[3], e2[3];
    v.WorldToEye(ax, ay, z1, &e1[0], &e1[1], &e1[2]);
    v.WorldToEye(bx, by, z2, &e2[0], &e2[1], &e2[2]);
    // The clipped ends are taken as plane coordinates directly; no PerspectiveDivide follows,
    // unlike for a single point.
    if (v.m_nViewKind == 7 && v.ClipLinePerspective(&e1[0], &e1[1], &e1[2], &e2[0], &e2[1], &e2[2]) == 0)
        return false;
    *x1 = e1[0], *y1 = e1[1], *x2 = e2[0], *y2 = e2[1];
    return true;
}

RecordArea PickBoxPackage(const Cgyz* owner, const double lo[3], const double hi[3], bool space)
{
    RecordArea out;
    const int edges = space ? 12 : 4;
    // One cell for the package head, one per edge and one for the end marker: 6 cells for a plan
    // box, 14 for a 3D box.
    if (!out.Allocate(edges + 2)) return out;
    Cgyz* a = out.data();
    SetCellU8(a, kCellType, kPrimPackage);
    // The package's cell count includes its head but not the end marker, so it is 5 or 13, the
    // same as the array's count set at the end.
    PrimSetCellCount(a, edges + 1);
    PrimCopyAttributes(a, owner);
    if (space) {
        // Corner k: bit 0 x, bit 1 y, bit 2 z at the maximum.
        static const int kPickBoxEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                                 {7, 6}, {6, 4}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};
        for (int e = 0; e < 12; ++e) {
            Cgyz* c = a + 1 + e;
            SetCellU8(c, kCellType, kPrimLine3D);
            PrimSetCellCount(c, 1);
            PrimCopyAttributes(c, owner);
            for (int end = 0; end < 2; ++end) {
                const int k = kPickBoxEdges[e][end];
                // End 1 lies 24 bytes, three doubles, after end 0, so the start offsets serve both
                // ends. For edge {3, 2}, corner 3 has bits 0 and 1 set and gives (hi x, hi y, lo
                // z), while corner 2 gives (lo x, hi y, lo z).
                SetCellF64(c, line3d_record::kStartX + 24 * end, (k & 1) ? hi[0] : lo[0]);
                SetCellF64(c, line3d_record::kStartY + 24 * end, (k & 2) ? hi[1] : lo[1]);
                SetCellF64(c, line3d_record::kStartZ + 24 * end, (k & 4) ? hi[2] : lo[2]);
            }
        }
    } else {
        // The first corner is repeated as the fifth, so edge e can run from corner e to e + 1 and
        // edge 3 closes the outline.
        const double xs[5] = {lo[0], hi[0], hi[0], lo[0], lo[0]}, ys[5] = {lo[1], lo[1], hi[1], hi[1], lo[1]};
        for (int e = 0; e < 4; ++e) {
            Cgyz* c = a + 1 + e;
            SetCellU8(c, kCellType, kPrimLine);
            PrimSetCellCount(c, 1);
            PrimCopyAttributes(c, owner);
            SetCellF64(c, line_record::kStartX, xs[e]);
            SetCellF64(c, line_record::kStartY, ys[e]);
            SetCellF64(c, line_record::kEndX, xs[e + 1]);
            SetCellF64(c, line_record::kEndY, ys[e + 1]);
        }
    }
    SetCellU8(a + edges + 1, kCellType, kPrimEnd);
    out.set_count(edges + 1);
    return out;
}

// An empty result covers every failure: no document, a reference shorter than two cells, no name,
// or no definition under that name.
RecordArea PickBlockBox(CTovwinView& v, const Cgyz* ref)
{
    CTovwinDoc* doc = v.m_pDocument;
    if (!doc || PrimCellCount(ref) < 2) return {};
    char name[kLongNameBufferBytes];
    if (!doc->GetRecordLongName(ref, name)) return {};
    const BlockDefinition* def = doc->GetBlockDefinition(name);
    if (!def) return {};
    const uint8_t* h = def->header;
    // The definition's header holds the maximum corner before the minimum one; swapping the two
    // reads would turn the box inside out.
    const double hi[3] = {LoadF64LE(h + 112), LoadF64LE(h + 120), LoadF64LE(h + 128)};
    const double lo[3] = {LoadF64LE(h + 136), LoadF64LE(h + 144), LoadF64LE(h + 152)};
    // The cell count decides between plan and space: only a three-cell reference has its Z scale
    // and its X and Y rotations read below.
    const bool space = PrimCellCount(ref) >= 3;
    RecordArea box = PickBoxPackage(ref, lo, hi, space);
    if (!box) return box;
    const double bx = CellF64(ref, block_record::kBaseX), by = CellF64(ref, block_record::kBaseY),
                 bz = CellF64(ref, block_record::kBaseZ);
    const double sx = CellF64(ref, block_record::kScaleX), sy = CellF64(ref, block_record::kScaleY),
                 rot = CellF64(ref, block_record::kRotation);
    // The count includes the package head, so this gives 4 or 12, and the loops from 1 transform
    // the edges without touching the head.
    const int edges = box.count() - 1;
    if (space) {
        const double rx = CellF64(ref, block_record::kRotationX), ry = CellF64(ref, block_record::kRotationY),
                     sz = CellF64(ref, block_record::kScaleZ);
        Matrix4 m;
        Matrix4Identity(&m);
        doc->MakeInsertMatrix3D(&m, bx, by, bz, sx, sy, rot, rx, ry, sz);
        for (int e = 1; e <= edges; ++e) doc->TransformRecord3D(box.data() + e, m, sx, sy, rot, rx, ry, sz);
    } else {
        Matrix3 m;
        Matrix3Identity(&m);
        doc->MakeInsertMatrix(&m, bx, by, bz, sx, sy, rot);
        for (int e = 1; e <= edges; ++e) doc->TransformRecord(box.data() + e, m, sx, sy, rot);
    }
    return box;
}

// Unlike a block's box this is built in space whatever the symbol, from the drawing's extents: the
// minimum in entries 0 to 2, the maximum in 3 to 5.
RecordArea PickSymbolBox(CTovwinView& v, const Cgyz* symbol)
{
    CTovwinDoc* doc = v.m_pDocument;
    CTovwinDoc* drawing = PickSymbolDocument(v, symbol);
    if (!doc || !drawing) return {};
    const double lo[3] = {drawing->m_dExtents[0], drawing->m_dExtents[1], drawing->m_dExtents[2]};
    const double hi[3] = {drawing->m_dExtents[3], drawing->m_dExtents[4], drawing->m_dExtents[5]};
    RecordArea box = PickBoxPackage(symbol, lo, hi, true);
    if (!box) return box;
    const InsertPlacement p = InsertPlacementOf(symbol);
    for (int e = 1; e < box.count(); ++e) doc->TransformRecord3D(box.data() + e, p.m, p.sx, p.sy, p.rz, p.rx, p.ry, p.sz);
    return box;
}

bool PickLightIsPoint(const CTovwinView& v, const Cgyz* light)
{
    const CTovwinDoc* doc = v.m_pDocument;
    const int material = CellU16(light, 20);
    // The index is read unsigned, so the upper bound alone keeps it inside the table; without a
    // document or entry the light is not taken as a point.
    return doc && material < kExtensionTableEntries && (doc->m_LightDefinitions[material][36] & 0x02) != 0;
}

// The referenced drawings in their prepared form, from the application's
// caches.
CTovwinDoc* PickSymbolDocument(CTovwinView& v, const Cgyz* symbol)
{
    return v.m_pDocument ? v.m_pDocument->GetSymbolDocument(symbol, 0) : nullptr;
}

CTovwinDoc* PickOverlayDocument(CTovwinView& v, const Cgyz* overlay)
{
    return v.m_pDocument ? v.m_pDocument->GetOverlayDocument(overlay, 0, 0) : nullptr;
}

// Parts are appended and not cleared first, so pass an empty result. After false it may hold some
// parts without an end marker and must not be used.
bool PickSymbolRecords(CTovwinView& v, const Cgyz* symbol, PickReferencedRecords& out)
{
    CTovwinDoc* doc = v.m_pDocument;
    CTovwinDoc* drawing =
        PrimType(symbol) == kPrimOverlay ? PickOverlayDocument(v, symbol) : PickSymbolDocument(v, symbol);
    if (!doc || !drawing || !drawing->Records()) return false;
    const InsertPlacement p = InsertPlacementOf(symbol);
    // An arc under different X and Y scales becomes an ellipse, which an arc segment cannot hold,
    // so such polylines are made straight before they are transformed.
    const bool unequal = p.sx != p.sy;
    const int mode = CellU8(symbol, symbol_record::kLayerMode);
    const Cgyz* a = drawing->Records();
    const int used = drawing->m_nUsedCells;
    if (!out.records.Allocate(used + 1)) return false;
    int at = 0;
    // Deleted cells, continuation cells and records running past the used
    // cells are passed one cell at a time.
    for (auto& w : WalkRecords(a, used).AtPastEnd(PastEnd::CellByCell)) {
        const Cgyz* r = w.rec;
        const int i = w.at;
        const uint8_t t = PrimType(r);
        const int n = w.cells;
        if (t == kPrimDeleted || t >= kCellFirstKind || w.past()) {
            w.StepIn();
            continue;
        }
        const int layer = PrimGetLayer(r);
        PickReferencedRecords::Part part;
        part.offset = i;
        // Mode 1 asks the referenced drawing's own layer table and mode 2 the symbol's mask; any
        // other mode leaves the layer admitted. Records not admitted are still copied and only
        // marked.
        if (mode == 1) part.admitted = (drawing->LayerEntry(layer)[layer_entry::kFlags] & kLayerHidden) == 0;
        else if (mode == 2) part.admitted = RecordMaskAllowsLayer(symbol, layer) != 0;
        // The same layer number is looked up in the view's document, independently of the mode
        // above.
        part.hiddenHere = PickLayerHidden(v, layer);
        RecordArea straight;
        if (unequal && (t == kPrimPolyline || t == kPrimExtPoly) && PrimHasArcSegment(r))
            straight = t == kPrimPolyline ? doc->LinearizePolyline(r, engineSettings.m_nDivision)
                                          : doc->LinearizeExtPoly(r, engineSettings.m_nDivision);
        const Cgyz* source = straight ? straight.data() : r;
        const int cells = straight ? PrimCellCount(straight.data()) : n;
        // A straightened polyline can need more cells than its source, so the first allocation may
        // run out. With capacity 11, used 10, at 6 and 8 cells, 15 exceeds 11 and the array grows
        // to 25. The extra cell keeps room for the end marker.
        if (at + cells + 1 > out.records.capacity() && !out.records.Grow(at + cells + used + 1)) return false;
        std::memcpy(out.records.data() + at, source, static_cast<std::size_t>(cells) * sizeof(Cgyz));
        // The transform works on the copy, so the referenced drawing stays as it was for its other
        // symbols.
        doc->TransformRecord3D(out.records.data() + at, p.m, p.sx, p.sy, p.rz, p.rx, p.ry, p.sz);
        part.at = at;
        out.parts.push_back(part);
        at += cells;
    }
    SetCellU8(out.records.data() + at, kCellType, kPrimEnd);
    out.records.set_count(at);
    return true;
}

bool PickLayerHidden(const CTovwinView& v, int layer)
{
    const CTovwinDoc* doc = v.m_pDocument;
    // A layer number outside the table counts as visible, so the table is never read out of range.
    if (!doc || layer < 0 || layer >= kLayerCount) return false;
    return (doc->LayerEntry(layer)[layer_entry::kFlags] & kLayerHidden) != 0;
}

bool PickViewportShowsLayer(const CTovwinView& v, const Cgyz* viewport, int mode, int layer)
{
    if (mode == 2) return !PickLayerHidden(v, layer);
    if (mode == 1) {
        // The viewport's list has 48 bytes, enough for layers 0 to 383. Other layers, and
        // viewports too short to hold the list, are shown.
        if (layer < 0 || layer >= 48 * 8 || PrimCellCount(viewport) < 3) return true;
        // Layer 10, for example, is bit 2 of the second byte, mask 4; the layer shows while that
        // bit is clear.
        return (CellU8(viewport, viewport_record::kLayerBits + layer / 8) & (1u << (layer % 8))) == 0;
    }
    return true;
}

