// Records made by composites go back to the record dispatcher.
#include "engine/view/composites/view_nested_records.h"

#include <algorithm>

#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

// Each of these hooks takes over one level of drawing: a single record, the document pass or the
// whole paint. A null hook leaves its level to the fallback, and the levels are independent:
// PaintScreenFallback still calls an installed document hook. They are tested at each call, so a
// hook takes effect from the next draw on.
ViewDrawRecordFn g_ViewDrawRecordHook = nullptr;
ViewDrawDocumentFn g_ViewDrawDocumentHook = nullptr;
ViewPaintScreenFn g_ViewPaintScreenHook = nullptr;

void PaintScreenFallback(CTovwinView& view, platform::DeviceContext* dc, int)
{
    if (!dc) return;
    // While the print flag is set, paints to a screen context are ignored.
    if (view.m_bPrintFlag && !dc->is_printing()) return;
    int l, t, r, b;
    dc->clip_box(l, t, r, b);
    if (r <= l || b <= t) return;
    if (!dc->is_printing()) {
        double x1, y1, x2, y2;
        // Two opposite corners of the clip box give the visible range in drawing units. The min
        // and max below keep left under right and bottom under top whichever way the axes run.
        // Printing leaves the clip limits as they were.
        view.ScreenToDrawing(l, b, &x1, &y1, 0);
        view.ScreenToDrawing(r, t, &x2, &y2, 0);
        view.m_dClipLeft = std::min(x1, x2);
        view.m_dClipRight = std::max(x1, x2);
        view.m_dClipBottom = std::min(y1, y2);
        view.m_dClipTop = std::max(y1, y2);
    }
    // Overlays are painted before the document, so its records lie over them; DrawDocumentFallback
    // skips overlay records for this reason.
    view.DrawOverlayPass(dc, 0);
    if (g_ViewDrawDocumentHook)
        g_ViewDrawDocumentHook(view, dc);
    else
        DrawDocumentFallback(view, dc);
}

void ViewPaintScreen(CTovwinView& view, platform::DeviceContext* dc, int layer)
{
    if (g_ViewPaintScreenHook)
        g_ViewPaintScreenHook(view, dc, layer);
    else
        PaintScreenFallback(view, dc, layer);
}

void DrawDocumentFallback(CTovwinView& view, platform::DeviceContext* dc)
{
    CTovwinDoc* doc = view.m_pDocument;
    if (!dc || !doc || !doc->Records()) return;
    // The earlier value is put back at the end, so a call made while drawing is already under way
    // does not clear the flag.
    const int kept = view.m_bDrawing;
    view.m_bDrawing = 1;
    const Cgyz* cells = doc->Records();
    for (auto& w : WalkRecords(cells, doc->m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        const uint8_t t = PrimType(r);
        if (!PrimIsDrawable(r)) {
            // A record that is not drawable itself is entered, so that records inside it are still
            // visited.
            w.StepIn();
            continue;
        }
        if (t == kPrimOverlay || PrimIsHidden(r) || !doc->IsLayerVisible(PrimGetLayer(r))) continue;
        // Display mode 1 has no case of its own in NestedFallbackColour, so each record gets its
        // own colour and the zero arguments go unused there.
        view.DrawNestedRecord(dc, r, 1, 1, 1, 0, 0, 0);
    }
    view.m_bDrawing = kept;
}

void CTovwinView::DrawNestedRecord(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                   int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec) return;
    ViewDrawRecordFn draw = g_ViewDrawRecordHook ? g_ViewDrawRecordHook : &DrawNestedRecordFallback;
    draw(*this, dc, rec, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
}
