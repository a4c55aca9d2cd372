// Symbols and overlays expanded into plain records: the referenced
// drawing's records (as loaded) filtered by the layer mode, placed by the
// record's insertion, arcs made into lines under unequal scales (symbols),
// and cut to the clip rectangle (overlays with bit 0x20).  Nested symbols
// and overlays stay out, and a drawing met again while it is being
// expanded is not entered again.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/references/reference_clip_view.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/geometry/records/text_outlines.h"
#include "engine/geometry/regions/rect_clip.h"
#include "engine/geometry/records/reference_placement.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The referenced drawings being expanded right now.
std::vector<const CTovwinDoc*>& ExpansionDocumentsInProgress()
{
    static std::vector<const CTovwinDoc*> open;
    return open;
}

class ExpansionScope {
public:
    explicit ExpansionScope(const CTovwinDoc* doc)
    {
        auto& open = ExpansionDocumentsInProgress();
        entered_ = std::find(open.begin(), open.end(), doc) == open.end();
        if (entered_) open.push_back(doc);
    }
    ExpansionScope(const ExpansionScope&) = delete;
    ExpansionScope& operator=(const ExpansionScope&) = delete;
    ~ExpansionScope()
    {
        if (entered_) ExpansionDocumentsInProgress().pop_back();
    }
    bool entered() const { return entered_; }

private:
    bool entered_ = false;
};

// Appends n cells to the area, growing it to used + n + 5000 cells when
// they would reach its capacity; the first appended cell, or null.
Cgyz* ExpansionPut(RecordArea& out, const Cgyz* cells, int n)
{
    if (out.count() + n >= out.capacity() && !out.Grow(out.count() + n + 5000)) return nullptr;
    Cgyz* at = out.data() + out.count();
    std::memcpy(at, cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
    out.set_count(out.count() + n);
    return at;
}

// The record is usable: a head whose cells lie within the array.
bool ExpansionIsRecord(const Cgyz* cells, int used, int i)
{
    const uint8_t t = PrimType(cells + i);
    return t != kPrimDeleted && t < kCellFirstKind && PrimCellCount(cells + i) <= used - i;
}

// A generated approximation: a record shown for another one it is linked to.
bool ExpansionIsGenerated(const Cgyz* rec)
{
    switch (PrimType(rec)) {
    case kPrimPolyline: return CellU8(rec, polyline_record::kKind) == kPolyGenerated && CellU16(rec, kCellKey) != 0;
    case kPrimPackage: {
        const uint8_t kind = CellU8(rec, package_record::kKind);
        return (kind == kPackageBlock || kind == kPackageDimension || kind == kPackageLeader) &&
               CellU16(rec, kCellKey) != 0;
    }
    case kPrimExtPoly: return CellU16(rec, extpoly_record::kHatchNo) != 0;
    default: return false;
    }
}

}  // namespace

RecordArea CTovwinDoc::ExpandSymbol(const Cgyz* symbol, int filter)
{
    RecordArea out;
    if (!symbol || PrimType(symbol) != kPrimSymbol || PrimCellCount(symbol) < 4) return out;
    const InsertPlacement place = InsertPlacementOf(symbol);
    CTovwinDoc* ref = GetSymbolDocument(symbol, 1);
    if (!ref || !ref->Records()) return out;
    ExpansionScope scope(ref);
    if (!scope.entered()) return out;
    if (!out.Allocate(ref->m_nUsedCells + 1000)) return out;
    const int layerMode = CellU8(symbol, 18);
    const int layer = PrimGetLayer(symbol);
    const uint16_t group = CellU16(symbol, kCellGroup);
    const bool equal = place.sx == place.sy;
    const Cgyz* cells = ref->Records();
    const int used = ref->m_nUsedCells;
    for (auto& r : WalkRecords(cells, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const int n = r.cells;
        if (!ExpansionIsRecord(cells, used, i) || PrimType(rec) == kPrimSymbol) continue;
        const int recLayer = PrimGetLayer(rec);
        if (filter && ((layerMode == 1 && !ref->IsLayerVisible(recLayer)) ||
                       (layerMode == 2 && !RecordMaskAllowsLayer(symbol, recLayer))))
            continue;
        const int first = out.count();
        if (!equal && PrimType(rec) == kPrimPackage) {
            if (!ExpandSymbolPackage(symbol, cells, i, out, filter)) {
                if (out.count() == first) continue;
                return RecordArea();
            }
        } else {
            RecordArea linear;
            const Cgyz* from = rec;
            int size = n;
            if (!equal && PrimType(rec) == kPrimPolyline && PrimHasArcSegment(rec))
                linear = LinearizePolyline(rec, engineSettings.m_nDivision);
            else if (!equal && PrimType(rec) == kPrimExtPoly)
                linear = LinearizeExtPoly(rec, engineSettings.m_nDivision);
            if (linear && linear.count() > 0) from = linear.data(), size = linear.count();
            Cgyz* copy = ExpansionPut(out, from, size);
            if (!copy) return RecordArea();
            TransformRecord3D(copy, place.m, place.sx, place.sy, place.rz, place.rx, place.ry, place.sz);
        }
        Cgyz* head = out.data() + first;
        if (layer != 0)
            SetCellU16(head, kCellLayerWord, static_cast<uint16_t>((CellU16(head, kCellLayerWord) & ~0x1FF) | layer));
        SetCellU16(head, kCellGroup, group);
    }
    return out;
}

RecordArea CTovwinDoc::ExpandOverlay(const Cgyz* overlay, int filter)
{
    RecordArea out;
    if (!overlay || PrimType(overlay) != kPrimOverlay || PrimCellCount(overlay) < 4) return out;
    const InsertPlacement place = InsertPlacementOf(overlay);
    const uint8_t flags = CellU8(overlay, 17);
    double x1 = std::min(CellF64(overlay, 32), CellF64(overlay, 48));
    double x2 = std::max(CellF64(overlay, 32), CellF64(overlay, 48));
    double y1 = std::min(CellF64(overlay, 40), CellF64(overlay, 56));
    double y2 = std::max(CellF64(overlay, 40), CellF64(overlay, 56));
    if (flags & 0x40) {
        // The rectangle is in the referenced drawing's coordinates: its box
        // once placed.
        double xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
        x1 = y1 = HUGE_VAL;
        x2 = y2 = -HUGE_VAL;
        for (int k = 0; k < 4; ++k) {
            double z = 0;
            Matrix4TransformPoint(&place.m, &xs[k], &ys[k], &z);
            x1 = std::min(x1, xs[k]), x2 = std::max(x2, xs[k]);
            y1 = std::min(y1, ys[k]), y2 = std::max(y2, ys[k]);
        }
    }
    CTovwinDoc* ref = GetOverlayDocument(overlay, 1, 0);
    if (!ref || !ref->Records()) return out;
    ExpansionScope scope(ref);
    if (!scope.entered()) return out;
    if (!out.Allocate(ref->m_nUsedCells + 1000)) return out;
    const int layerMode = CellU8(overlay, 18);
    const bool clip = (flags & 0x20) != 0;
    DocumentClipView clipView(*this);
    const Cgyz* cells = ref->Records();
    const int used = ref->m_nUsedCells;
    RecordArea work;
    std::vector<char> taken(static_cast<std::size_t>(used) + 1, 0);
    for (auto& r : WalkRecords(cells, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const int n = r.cells;
        const uint8_t t = PrimType(rec);
        if (!ExpansionIsRecord(cells, used, i) || t == kPrimOverlay || t == kPrimOleObject || taken[i]) continue;
        const int recLayer = PrimGetLayer(rec);
        if (filter && ((layerMode == 0 && !ref->IsLayerVisible(recLayer)) ||
                       (layerMode == 2 && !RecordMaskAllowsLayer(overlay, recLayer))))
            continue;
        // The files the overlay's drawing carries travel with its records:
        // they keep the absolute paths that drawing was re-based to, and
        // this document embeds them too.
        if (ref->m_bEmbedFiles && (t == kPrimSymbol || t == kPrimImage || (t == kPrimHatch && CellU8(rec, 16) == 3)))
            m_bEmbedFiles = 1;
        if (!clip) {
            Cgyz* copy = ExpansionPut(out, rec, n);
            if (!copy) return RecordArea();
            TransformRecord3D(copy, place.m, place.sx, place.sy, place.rz, place.rx, place.ry, place.sz);
            continue;
        }
        // Clipped: the record placed in a work area, then cut.
        work.Reset();
        if (!work.Allocate(n + 1)) return RecordArea();
        std::memcpy(work.data(), rec, static_cast<std::size_t>(n) * sizeof(Cgyz));
        SetCellU8(work.data() + n, kCellType, kPrimEnd);
        work.set_count(n);
        TransformRecord3D(work.data(), place.m, place.sx, place.sy, place.rz, place.rx, place.ry, place.sz);
        // A generated approximation brings the record it was made from.
        taken[i] = 1;
        const int definition = ExpansionIsGenerated(rec) ? ref->FindLinkedRecord(rec) : -1;
        if (definition >= 0 && definition < used && !taken[definition] && ExpansionIsRecord(cells, used, definition)) {
            taken[definition] = 1;
            Cgyz* copy = ExpansionPut(out, cells + definition, PrimCellCount(cells + definition));
            if (!copy) return RecordArea();
            TransformRecord3D(copy, place.m, place.sx, place.sy, place.rz, place.rx, place.ry, place.sz);
        }
        RecordArea cut;
        int count = 0;
        if (ClipRecordArrayToRect(&clipView, work.data(), n, x1, y1, x2, y2, &cut, &count) == 0 && count > 0 &&
            !ExpansionPut(out, cut.data(), count))
            return RecordArea();
    }
    return out;
}

// ---- The document's clip view: what the rectangle clip asks of a view,
// answered from the document's own measures. ----

bool DocumentClipView::AreaCheckRecord(const Cgyz* rec, double xmin, double ymin, double xmax, double ymax, int mode,
                                       int)
{
    // The view's own test when the document has one; its boxes otherwise.
    if (auto area = engine_neighbours().view_area_check) {
        const int inside = area(doc_, rec, xmin, ymin, xmax, ymax, mode);
        if (inside >= 0) return inside == 1;
    }
    double x0, y0, z0, x1, y1, z1;
    doc_.GetRecordExtents(rec, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
    if (!(x0 <= x1 && y0 <= y1)) return false;
    if (mode == 0) return x0 >= xmin && x1 <= xmax && y0 >= ymin && y1 <= ymax;
    return x1 >= xmin && x0 <= xmax && y1 >= ymin && y0 <= ymax;
}

void DocumentClipView::GetTextOutline(const Cgyz* text, double xs[5], double ys[5])
{
    double cx[4], cy[4];
    if (auto corners = engine_neighbours().view_text_corners; corners && corners(doc_, text, cx, cy) == 1) {
        for (int i = 0; i < 4; ++i) xs[i] = cx[i], ys[i] = cy[i];
        xs[4] = cx[0], ys[4] = cy[0];
        return;
    }
    TextOutline(text, 1.0, xs, ys);
}

void DocumentClipView::ImageOutline(const Cgyz* image, double xs[5], double ys[5]) { doc_.ImageOutline(image, xs, ys, 1); }

RecordArea DocumentClipView::ExpandSymbol(const Cgyz* symbol) { return doc_.ExpandSymbol(symbol, 1); }

RecordArea DocumentClipView::ExpandOverlay(const Cgyz* overlay, int layerFilter)
{
    return doc_.ExpandOverlay(overlay, layerFilter);
}

int DocumentClipView::ExpandArrowhead(const Cgyz* arrow, Cgyz* out) { return doc_.ExpandArrowhead(arrow, out); }
