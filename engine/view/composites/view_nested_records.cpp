// Records made by composites go back to the record dispatcher.
#include "engine/view/composites/view_nested_records.h"

#include "engine/document/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"

ViewDrawRecordFn g_ViewDrawRecordHook = nullptr;
ViewDrawDocumentFn g_ViewDrawDocumentHook = nullptr;

void DrawDocumentFallback(CTovwinView& view, platform::DeviceContext* dc)
{
    CTovwinDoc* doc = view.m_pDocument;
    if (!dc || !doc || !doc->Records()) return;
    const int kept = view.m_bDrawing;
    view.m_bDrawing = 1;
    const Cgyz* cells = doc->Records();
    for (int i = 0; i < doc->m_nUsedCells;) {
        const Cgyz* r = cells + i;
        const uint8_t t = PrimType(r);
        if (t == kPrimEnd) break;
        if (!PrimIsDrawable(r)) {
            ++i;
            continue;
        }
        i += PrimCellCount(r);
        if (t == kPrimOverlay || PrimIsHidden(r) || !doc->IsLayerVisible(PrimGetLayer(r))) continue;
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
