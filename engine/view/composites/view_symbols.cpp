// Symbols and overlays: the referenced drawing drawn record by record
// through the record dispatcher, placed in place by the insertion, with
// the host's style tables and pens switched to the drawing's around it.
// Referenced drawings nest; one that is being drawn already (a drawing that
// holds a symbol of itself, directly or through others) and ones nested
// deeper than the host's settings stacks are not drawn again, and the
// host's tables come back on every path.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/geometry/records/reference_placement.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Draws a referenced drawing's records through the host view, for symbols and overlays alike. An
// entry point resolves the reference to a path, holds a SymbolDrawScope on it, fetches the drawing
// and works out the insertion's placement. SymbolStyleSwitch then lends the drawing's style tables
// to the host, and the records are filtered by layer, transformed and handed to DrawNestedRecord,
// which may lead back here for an inner symbol. Both guards are locals, so the host's tables come
// back before the path is released. The overlay pass finds the document's overlays and picks their
// display modes.
constexpr int kSymbolNestingLimit = 4;  // the depth of the settings stacks
constexpr double kSymbolLengthTolerance = 1e-6;

// The referenced drawings being drawn right now (their resolved paths).
std::vector<std::string>& SymbolDrawingsInProgress()
{
    // One list serves all views and documents, so the nesting depth is counted across the whole
    // chain of drawings, whichever document each symbol sits in.
    static std::vector<std::string> open;
    return open;
}

// Enters a referenced drawing for drawing: refused when it is being drawn
// already or the nesting is as deep as the settings stacks.
class SymbolDrawScope {
public:
    // An empty path is refused as well, so a record whose file cannot be resolved stops here. With
    // four drawings open the test 4 < 4 fails and a fifth is turned away; a path already in the
    // list is refused at whatever depth it was opened.
    explicit SymbolDrawScope(const std::string& path)
    {
        auto& open = SymbolDrawingsInProgress();
        entered_ = !path.empty() && static_cast<int>(open.size()) < kSymbolNestingLimit &&
                   std::find(open.begin(), open.end(), path) == open.end();
        if (entered_) open.push_back(path);
    }
    // A copy would take the same entry off the list a second time.
    SymbolDrawScope(const SymbolDrawScope&) = delete;
    SymbolDrawScope& operator=(const SymbolDrawScope&) = delete;
    ~SymbolDrawScope()
    {
        // Scopes are locals and end in the reverse order of their making, so the last entry is
        // this scope's own. A refused scope added nothing and must remove nothing.
        if (entered_) SymbolDrawingsInProgress().pop_back();
    }
    bool entered() const { return entered_; }

private:
    bool entered_ = false;
};

// The file a symbol or overlay refers to, as the caches know it; empty
// when it names none.
std::string SymbolResolvedPath(const CTovwinDoc& host, const Cgyz* rec)
{
    char absolutePath[kPathBufferBytes] = {}, relativePath[kPathBufferBytes] = {}, found[kPathBufferBytes] = {};
    if (GetReferencePaths(rec, absolutePath, relativePath) != 1) return std::string();
    // A record that is not a symbol is resolved as an overlay, so callers check the type first.
    // The resolved path is also the key SymbolDrawScope compares, which is why both drawing
    // routines and the frame go through this one function.
    const int ok = PrimType(rec) == kPrimSymbol ? host.ResolveSymbolPath(nullptr, absolutePath, relativePath, found)
                                                : host.ResolveOverlayPath(nullptr, absolutePath, relativePath, found);
    return ok ? std::string(found) : std::string();
}

// Rebuilds the application's pens from the host's colour table.
void SymbolRebuildPens(CTovwinDoc& host, const platform::DeviceContext* dc)
{
    // The new pens are made from m_Colors as it stands, so the colour table has to be changed
    // before this is called, both when switching to the drawing and when switching back.
    DeleteColorPens();
    if (dc->is_printing()) {
        host.SetColorMode(host.m_nPrintMode);
        CreateColorPensPlain(host.m_nPrintMode, &host.m_Colors[0][0]);
    } else {
        CreateColorPens(&host.m_Colors[0][0], 0, 2);
    }
}

// The host switched to the drawing's styles and pens, with the null pen
// and brush selected and the drawing flag set; everything back at the end.
class SymbolStyleSwitch {
public:
    SymbolStyleSwitch(CTovwinView& view, platform::DeviceContext* dc, CTovwinDoc& host, const CTovwinDoc& drawing)
        : view_(view), dc_(dc), host_(host)
    {
        // A view in the middle of drawing may have a pen of the current set selected; the null
        // objects take its place before SymbolRebuildPens deletes that set.
        if (view.m_bDrawing) {
            dc->select_pen(static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)));
            dc->select_brush(static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::NullBrush)));
        }
        // The host's own tables must be saved before CopyStyleTables overwrites them. When the
        // push fails nothing has been changed in the host, and the destructor has nothing to undo.
        pushed_ = host.PushAllSettings() != 0;
        if (!pushed_) return;
        host.CopyStyleTables(drawing);
        SymbolRebuildPens(host, dc);
        // The previous objects are kept for the destructor. If the view was drawing already they
        // are the null pen and brush selected above, so no pen from the deleted set is ever put
        // back.
        pen_ = dc->select_pen(static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)));
        brush_ = dc->select_brush(static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::NullBrush)));
        drawing_ = view.m_bDrawing;
        view.m_bDrawing = 1;
        // The remembered pen belonged to the set just deleted; -1 makes the view forget it, so the
        // first record of the drawing does not rely on it.
        view.m_nLastPenColor = view.m_nLastPenStyle = -1;
    }
    ~SymbolStyleSwitch()
    {
        if (!pushed_) return;
        // Undoes the constructor. The last pen is forgotten again because the drawing's pens are
        // about to go, the device gets its old objects back before those pens are deleted, and the
        // tables are popped before the rebuild so that the new pens take the host's colours.
        view_.m_nLastPenColor = view_.m_nLastPenStyle = -1;
        view_.m_bDrawing = drawing_;
        dc_->select_pen(pen_);
        dc_->select_brush(brush_);
        host_.PopAllSettings();
        SymbolRebuildPens(host_, dc_);
    }
    SymbolStyleSwitch(const SymbolStyleSwitch&) = delete;
    SymbolStyleSwitch& operator=(const SymbolStyleSwitch&) = delete;
    // False when the host's settings stacks were full: nothing is drawn.
    bool switched() const { return pushed_; }

private:
    CTovwinView& view_;
    platform::DeviceContext* dc_;
    CTovwinDoc& host_;
    // Tells the destructor whether the constructor went all the way; the three saved values below
    // mean something only when it is true.
    bool pushed_ = false;
    platform::Pen* pen_ = nullptr;
    platform::Brush* brush_ = nullptr;
    int drawing_ = 0;
};

// Whether a symbol's layer mode lets a record of the drawing be drawn.
bool SymbolShowsLayer(const CTovwinDoc& host, const CTovwinDoc& drawing, const Cgyz* symbol, int symbolLayer,
                      int layer)
{
    // A symbol on layer 0 leaves records on their own layers, so the host's visibility counts for
    // each. On another layer the records take the symbol's layer and this test is skipped: a
    // symbol on layer 3 still shows a record from layer 5 while the host hides 5.
    if (symbolLayer == 0 && !host.IsLayerVisible(layer)) return false;
    switch (CellU8(symbol, symbol_record::kLayerMode)) {
    case 1: return drawing.IsLayerVisible(layer) != 0;
    case 2: return RecordMaskAllowsLayer(symbol, layer) != 0;
    default: return true;
    }
}

// The mode numbers do not mean the same as for symbols: here 0 follows the drawing's visible
// layers, and 1 falls to the default and shows everything. The host's layers count in mode 3 only.
bool OverlayShowsLayer(const CTovwinDoc& host, const CTovwinDoc& drawing, const Cgyz* overlay, int layer)
{
    switch (CellU8(overlay, overlay_record::kLayerMode)) {
    case 0: return drawing.IsLayerVisible(layer) != 0;
    case 2: return RecordMaskAllowsLayer(overlay, layer) != 0;
    case 3: return host.IsLayerVisible(layer) != 0;
    default: return true;
    }
}

}  // namespace

// Draws the box of the drawing's extents, placed by the insertion, in place of its records. The
// edges copy the symbol's attributes and use the host's own tables, so no style switch is needed.
// The scope still applies: a symbol whose path is unresolved or already being drawn gets no frame.
void CTovwinView::DrawSymbolFrame(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                  int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument || PrimType(rec) != kPrimSymbol) return;
    SymbolDrawScope scope(SymbolResolvedPath(*m_pDocument, rec));
    if (!scope.entered()) return;
    CTovwinDoc* drawing = m_pDocument->GetSymbolDocument(rec, 0);
    if (!drawing) return;
    const double* e = drawing->m_dExtents;  // minimum x, y, z, maximum x, y, z
    // The corners run round the rectangle, so joining each to the next, with (k + 1) % 4 leading
    // from the last back to the first, gives its four sides.
    const double xs[4] = {e[0], e[3], e[3], e[0]}, ys[4] = {e[1], e[1], e[4], e[4]};
    Cgyz edges[12] = {};
    int n = 0;
    auto add = [&](double x1, double y1, double z1, double x2, double y2, double z2) {
        Cgyz& c = edges[n++];
        SetCellU8(&c, kCellType, kPrimLine3D);
        PrimSetCellCount(&c, 1);
        PrimCopyAttributes(&c, rec);
        SetCellF64(&c, line3d_record::kStartX, x1);
        SetCellF64(&c, line3d_record::kStartY, y1);
        SetCellF64(&c, line3d_record::kStartZ, z1);
        SetCellF64(&c, line3d_record::kEndX, x2);
        SetCellF64(&c, line3d_record::kEndY, y2);
        SetCellF64(&c, line3d_record::kEndZ, z2);
    };
    // Four edges at the lowest z, four at the highest, then four uprights, which fills the twelve
    // cells exactly. The marks below depend on the first eight being the two rectangles.
    for (int k = 0; k < 4; ++k) add(xs[k], ys[k], e[2], xs[(k + 1) % 4], ys[(k + 1) % 4], e[2]);
    for (int k = 0; k < 4; ++k) add(xs[k], ys[k], e[5], xs[(k + 1) % 4], ys[(k + 1) % 4], e[5]);
    for (int k = 0; k < 4; ++k) add(xs[k], ys[k], e[2], xs[k], ys[k], e[5]);
    const InsertPlacement p = InsertPlacementOf(rec);
    for (Cgyz& c : edges) m_pDocument->TransformRecord3D(&c, p.m, p.sx, p.sy, p.rz, p.rx, p.ry, p.sz);
    for (const Cgyz& c : edges)
        DrawNestedRecord(dc, &c, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
    // The first eight edges start at the eight different corners, four low and four high. Reading
    // them after the transform puts the marks on the placed box.
    for (int k = 0; k < 8; ++k)
        DrawCompositeVertexMark(dc, CellF64(&edges[k], line3d_record::kStartX),
                                CellF64(&edges[k], line3d_record::kStartY), CellF64(&edges[k], line3d_record::kStartZ),
                                rec, displayMode, colourArg);
}

// Records are changed in the drawing's own cells: each takes the symbol's group, and its layer
// unless that is 0, for the time it is drawn. Its own values are read first and written back at
// the end of the turn.
void CTovwinView::DrawSymbol(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                             int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument || PrimType(rec) != kPrimSymbol) return;
    CTovwinDoc& host = *m_pDocument;
    SymbolDrawScope scope(SymbolResolvedPath(host, rec));
    if (!scope.entered()) return;
    CTovwinDoc* drawing = host.GetSymbolDocument(rec, 0);
    if (!drawing || !drawing->Records()) return;
    const InsertPlacement p = InsertPlacementOf(rec);
    SymbolStyleSwitch styles(*this, dc, host, *drawing);
    if (!styles.switched()) return;
    const int layer = PrimGetLayer(rec), group = PrimGetGroup(rec);
    // Scales that differ in x and y turn a circular arc into an elliptic one, which an arc record
    // cannot hold, so arcs in polylines are replaced by short lines before the transform.
    const bool unequal = p.sx != p.sy;
    drawing->MarkUsedLayers(1);
    std::vector<int> order;
    ChildDrawOrder(drawing->Records(), 0, drawing->m_nUsedCells, drawing, order);
    for (int offset : order) {
        Cgyz* r = drawing->Records() + offset;
        const int own = PrimGetLayer(r), ownGroup = PrimGetGroup(r);
        // Asked with the record's own layer, before the symbol's layer is stored over it.
        if (!SymbolShowsLayer(host, *drawing, rec, layer, own)) continue;
        if (layer != 0) PrimStoreLayer(layer, r);
        PrimStoreGroup(group, r);
        const uint8_t type = PrimType(r);
        // Under unequal scales the children of a package must be straightened one by one, so it is
        // opened up by DrawNestedPackage. Under equal scales it is transformed and drawn as one
        // record.
        if (unequal && type == kPrimPackage) {
            DrawNestedPackage(dc, rec, drawing, offset, p.m, lineTypeMode, widthMode, displayMode, lineTypeArg,
                              widthArg, colourArg);
        } else {
            // Holds the straightened copy until the record is drawn. When there is one, the
            // transform works on it and leaves the polyline with its arcs alone; when
            // straightening yields nothing, the record itself is used.
            RecordArea linear;
            Cgyz* target = r;
            if (unequal && (type == kPrimPolyline || type == kPrimExtPoly) && PrimHasArcSegment(r)) {
                linear = type == kPrimPolyline ? drawing->LinearizePolyline(r, engineSettings.m_nDivision)
                                               : drawing->LinearizeExtPoly(r, engineSettings.m_nDivision);
                if (linear && linear.count() > 0) target = linear.data();
            }
            drawing->TransformRecord3D(target, p.m, p.sx, p.sy, p.rz, p.rx, p.ry, p.sz);
            // Mode 7 shows a record dimmed. It applies on screen, in plain mode 1 and for a symbol
            // on layer 0, since only then does the record keep the layer whose dimming is asked
            // about.
            const int mode = (layer == 0 && displayMode == 1 && !dc->is_printing() && host.IsLayerDimmed(own)) ? 7
                                                                                                              : displayMode;
            DrawNestedRecord(dc, target, lineTypeMode, widthMode, mode, lineTypeArg, widthArg, colourArg);
        }
        if (layer != 0) PrimStoreLayer(own, r);
        PrimStoreGroup(ownGroup, r);
    }
}

// Draws the children of a package lying at a cell index of the drawing. The caller has already
// stored the symbol's group, and its layer unless 0, in the package head, so reading them from
// there passes them down through every level of packages.
void CTovwinView::DrawNestedPackage(platform::DeviceContext* dc, const Cgyz* symbol, CTovwinDoc* drawing, int index,
                                    const Matrix4& m, int lineTypeMode, int widthMode, int displayMode,
                                    int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !symbol || !drawing || !m_pDocument || index < 0 || index >= drawing->m_nUsedCells) return;
    CTovwinDoc& host = *m_pDocument;
    Cgyz* package = drawing->Records() + index;
    // Keeps the children inside the used cells: a package at 90 that claims 20 cells in a drawing
    // of 100 gets n = 10, so the walk stops at cell 100.
    const int n = std::min(PrimCellCount(package), drawing->m_nUsedCells - index);
    const int layer = PrimGetLayer(package), group = PrimGetGroup(package);
    const int mode = CellU8(symbol, symbol_record::kLayerMode);
    const double sx = CellF64(symbol, symbol_record::kScaleX), sy = CellF64(symbol, symbol_record::kScaleY),
                 sz = CellF64(symbol, symbol_record::kScaleZ);
    const double rx = CellF64(symbol, symbol_record::kRotationX), ry = CellF64(symbol, symbol_record::kRotationY),
                 rz = CellF64(symbol, symbol_record::kRotationZ);
    std::vector<int> order;
    ChildDrawOrder(drawing->Records(), index + 1, index + n, drawing, order);
    for (int offset : order) {
        Cgyz* child = drawing->Records() + offset;
        const int own = PrimGetLayer(child), ownGroup = PrimGetGroup(child);
        // The same test as SymbolShowsLayer, with the package's layer standing where the symbol's
        // stood: a package on a layer of its own under a symbol on layer 0 carries its children
        // past the host's visibility.
        if (!((layer != 0 || host.IsLayerVisible(own)) && (mode != 1 || drawing->IsLayerVisible(own)) &&
              (mode != 2 || RecordMaskAllowsLayer(symbol, own))))
            continue;
        if (layer != 0) PrimStoreLayer(layer, child);
        PrimStoreGroup(group, child);
        const uint8_t type = PrimType(child);
        if (type == kPrimPackage) {
            DrawNestedPackage(dc, symbol, drawing, offset, m, lineTypeMode, widthMode, displayMode, lineTypeArg,
                              widthArg, colourArg);
        } else {
            RecordArea linear;
            Cgyz* target = child;
            // No test of the scales is needed, because DrawSymbol comes here only when they
            // differ.
            if ((type == kPrimPolyline || type == kPrimExtPoly) && PrimHasArcSegment(child)) {
                linear = type == kPrimPolyline ? drawing->LinearizePolyline(child, engineSettings.m_nDivision)
                                               : drawing->LinearizeExtPoly(child, engineSettings.m_nDivision);
                if (linear && linear.count() > 0) target = linear.data();
            }
            drawing->TransformRecord3D(target, m, sx, sy, rz, rx, ry, sz);
            const int shown = (layer == 0 && displayMode == 1 && !dc->is_printing() && host.IsLayerDimmed(own))
                                  ? 7
                                  : displayMode;
            DrawNestedRecord(dc, target, lineTypeMode, widthMode, shown, lineTypeArg, widthArg, colourArg);
        }
        if (layer != 0) PrimStoreLayer(own, child);
        PrimStoreGroup(ownGroup, child);
    }
}

// Unlike a symbol, an overlay does not hand its layer or group to the records, and nothing is
// dimmed here. Flag 0x20 limits the drawing to the overlay's range; 0x40 says the range is given
// in the drawing's coordinates and has to go through the insertion too.
void CTovwinView::DrawOverlay(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                              int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument || PrimType(rec) != kPrimOverlay) return;
    CTovwinDoc& host = *m_pDocument;
    SymbolDrawScope scope(SymbolResolvedPath(host, rec));
    if (!scope.entered()) return;
    CTovwinDoc* drawing = host.GetOverlayDocument(rec, 0, 0);
    if (!drawing || !drawing->Records()) return;
    const uint8_t flags = CellU8(rec, overlay_record::kOverlayFlag);
    const bool clipped = (flags & 0x20) != 0;
    const double x1 = CellF64(rec, overlay_record::kRangeMinX), y1 = CellF64(rec, overlay_record::kRangeMinY),
                 x2 = CellF64(rec, overlay_record::kRangeMaxX), y2 = CellF64(rec, overlay_record::kRangeMaxY);
    // A range thinner than the tolerance in either direction leaves nothing to show, so this
    // returns before the tables are switched.
    if (clipped && (std::fabs(x2 - x1) < kSymbolLengthTolerance || std::fabs(y2 - y1) < kSymbolLengthTolerance))
        return;
    const InsertPlacement p = InsertPlacementOf(rec);
    SymbolStyleSwitch styles(*this, dc, host, *drawing);
    if (!styles.switched()) return;
    int saved = 0;
    if (clipped && m_nViewKind == 0) {
        double xs[5] = {x1, x2, x2, x1, x1}, ys[5] = {y1, y1, y2, y2, y1};
        platform::Point pts[5];
        for (int k = 0; k < 5; ++k) {
            // The order matters: insertion first, then the view's rotation, then the screen
            // mapping, each working on the result of the one before.
            if (flags & 0x40) {
                double z = 0;
                Matrix4TransformPoint(&p.m, &xs[k], &ys[k], &z);
            }
            if (m_bViewRotation) RotateToView(xs[k], ys[k], &xs[k], &ys[k]);
            DrawingToScreen(xs[k], ys[k], &pts[k].x, &pts[k].y, 0);
        }
        // Four points are enough, since a polygon region closes itself; the fifth only repeats the
        // first.
        platform::Region* region = platform::create_polygon_region(pts, 4, platform::FILL_ALTERNATE);
        if (region) {
            // Saved before the clip is narrowed, so that the restore at the end brings back the
            // caller's clip, with which CLIP_AND intersects this one. If no region could be made,
            // saved stays 0 and nothing is restored.
            saved = dc->save_dc();
            dc->ext_select_clip_region(region, platform::CLIP_AND);
            platform::delete_object(region);
        }
    }
    drawing->MarkUsedLayers(1);
    std::vector<int> order;
    ChildDrawOrder(drawing->Records(), 0, drawing->m_nUsedCells, drawing, order);
    for (int offset : order) {
        Cgyz* r = drawing->Records() + offset;
        if (!OverlayShowsLayer(host, *drawing, rec, PrimGetLayer(r))) continue;
        drawing->TransformRecord3D(r, p.m, p.sx, p.sy, p.rz, p.rx, p.ry, p.sz);
        DrawNestedRecord(dc, r, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
    }
    if (saved > 0) dc->restore_dc(saved);
}

// Draws the overlays that the record walk leaves out. An orderKey of 0 takes them all; another
// value takes only those whose order field equals it.
void CTovwinView::DrawOverlayPass(platform::DeviceContext* dc, int orderKey)
{
    if (!dc || !m_pDocument || !m_pDocument->Records()) return;
    CTovwinDoc& doc = *m_pDocument;
    const bool printing = dc->is_printing();
    for (auto& w : WalkLive(doc.m_Records, 0, doc.m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        const uint8_t t = PrimType(r);
        // A record that is not drawable is entered so that the cells inside it are met; a drawable
        // one is stepped over whole.
        if (!PrimIsDrawable(r)) {
            w.StepIn();
            continue;
        }
        // The step is set before the tests below, so each continue still moves the walk on.
        w.StepOver(w.cells);
        if (t != kPrimOverlay || w.cells < 4) continue;
        if (orderKey != 0 && CellU16(r, overlay_record::kOrder) != orderKey) continue;
        const uint8_t flags = CellU8(r, overlay_record::kOverlayFlag);
        if (flags & 0x01) continue;
        if (!printing) {
            // Flag 0x80 wins over 0x04: 0x84 gives mode 6 with the overlay's own colour, 0x04
            // alone gives mode 8, and neither gives plain mode 1.
            if (flags & 0x80)
                DrawOverlay(dc, r, 1, 1, 6, 0, 0, CellI32(r, overlay_record::kRgb));
            else if (flags & 0x04)
                DrawOverlay(dc, r, 1, 1, 8, 0, 0, 0);
            else
                DrawOverlay(dc, r, 1, 1, 1, 0, 0, 0);
            continue;
        }
        if (flags & 0x02) continue;
        const uint8_t print = CellU8(r, overlay_record::kPrintMode);
        // Each bit of the print byte switches one property from mode 1 to mode 2 and passes its
        // value. With 0x05 the line type and the width are overridden while the colour stays as
        // drawn, with argument 0.
        DrawOverlay(dc, r, (print & 0x04) ? 2 : 1, (print & 0x01) ? 2 : 1, (print & 0x02) ? 2 : 1,
                    (print & 0x04) ? CellU8(r, overlay_record::kPrintLineType) : 0,
                    (print & 0x01) ? CellU8(r, overlay_record::kPrintWidth) : 0,
                    (print & 0x02) ? CellU8(r, overlay_record::kPrintColor) : 0);
    }
}
