// Viewports of paper layouts: their outline, their fill in the outline's
// figure, and the model records they show.
#include <cstdint>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/cell_array.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/records/record_cell.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

// Whether the viewport's layer mode shows a layer: 0 all, 1 its own mask
// (a set bit hides), 2 the document's visibility.
bool ViewportShowsLayer(const CTovwinDoc& doc, const Cgyz* viewport, int layer)
{
    // Byte 19 of the viewport record holds the mode; a value other than 1 or 2 counts as 0 and
    // shows every layer.
    switch (CellU8(viewport, 19)) {
    case 1: {
        // A layer number outside 0 to 256, or a record of fewer than 3 cells, has no mask bit to
        // read, so the layer is shown rather than hidden.
        if (layer < 0 || layer > 256 || PrimCellCount(viewport) < 3) return true;
        // The mask starts at byte 144 with eight layers to a byte, lowest bit first: layer 10
        // tests bit 2 of byte 145, and layer 256 tests bit 0 of byte 176.
        const uint8_t byte = CellU8(viewport, 144 + layer / 8);
        return (byte & (1u << (layer % 8))) == 0;
    }
    case 2: return doc.IsLayerVisible(layer) != 0;
    default: return true;
    }
}

}  // namespace

void CTovwinView::DrawViewportOutline(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                      int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || PrimType(rec) != kPrimViewport) return;
    RecordArea outline = PrimViewportOutline(rec);
    if (!outline || outline.count() <= 0) return;
    DrawNestedRecord(dc, outline.data(), lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
}

void CTovwinView::DrawViewportFill(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                   int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || PrimType(rec) != kPrimViewport) return;
    int rgb = 0;
    // Code 0 means the viewport has no fill, so the outline is not even derived.
    const int code = PrimGetFill(rec, &rgb);
    if (code == 0) return;
    RecordArea outline = PrimViewportOutline(rec);
    if (!outline || outline.count() <= 0) return;
    Cgyz* figure = outline.data();
    // The fill goes onto the derived outline, because the fill routines below read it from the
    // figure they are given; the viewport record stays as it was.
    PrimSetFillColor(figure, code, rgb);
    const uint8_t option = CellU8(rec, 22);
    const uint8_t type = PrimType(figure);
    if (type == kPrimCircle || type == kPrimEllipse) {
        // The same option byte sits at 114 in circles and ellipses but at 22 in viewports and
        // polylines. Byte 114 is written only when the figure has at least two cells.
        if (PrimCellCount(figure) >= 2) SetCellU8(figure, 114, option);
    } else if (type == kPrimPolyline || type == kPrimExtPoly) {
        SetCellU8(figure, 22, option);
    }
    switch (type) {
    case kPrimCircle: FillCircle(dc, figure, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg); break;
    case kPrimEllipse: FillEllipse(dc, figure, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg); break;
    case kPrimPolyline: FillPolyline(dc, figure, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg); break;
    case kPrimExtPoly: FillExtPolygon(dc, figure, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg); break;
    default: break;
    }
}

void CTovwinView::DrawViewportContents(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                       int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument || PrimType(rec) != kPrimViewport) return;
    CTovwinDoc& doc = *m_pDocument;
    const Cgyz* cells = doc.Records();
    if (!cells) return;
    const int used = doc.m_nUsedCells;
    const int order = engineSettings.m_nDrawOrder;
    std::vector<int> heads;
    // Plan views with draw order 0 or 1 draw from a sorted list of record offsets; all other cases
    // take the walk in record order further down.
    if (m_nViewKind == 0 && (order == 0 || order == 1)) {
        // The layer table is saved before MarkUsedLayers works on it and restored after the loop,
        // but only if the push succeeded. A return added between the two would leave the pushed
        // table in place.
        const int pushed = doc.PushLayerTable();
        doc.MarkUsedLayers(1);
        ChildDrawOrder(cells, 0, used, &doc, heads);
        for (int offset : heads) {
            const Cgyz* r = cells + offset;
            if (PrimType(r) == kPrimViewport || !ViewportShowsLayer(doc, rec, PrimGetLayer(r))) continue;
            DrawNestedRecord(dc, r, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
        }
        if (pushed) doc.PopLayerTable();
        return;
    }
    for (auto& w : WalkRecords(cells, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        if (!PrimIsDrawable(r)) {
            // A record that is not drawable itself is entered, so that drawable records inside it
            // are still met.
            w.StepIn();
            continue;
        }
        if (ViewportShowsLayer(doc, rec, PrimGetLayer(r)))
            DrawNestedRecord(dc, r, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
    }
}
