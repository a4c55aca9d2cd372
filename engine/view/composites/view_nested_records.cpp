// Records made by composites go back to the record dispatcher.
#include "engine/view/composites/view_nested_records.h"

#include "engine/view/mapping/tovwin_view.h"

ViewDrawRecordFn g_ViewDrawRecordHook = nullptr;

void CTovwinView::DrawNestedRecord(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                   int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec) return;
    ViewDrawRecordFn draw = g_ViewDrawRecordHook ? g_ViewDrawRecordHook : &DrawNestedRecordFallback;
    draw(*this, dc, rec, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
}
