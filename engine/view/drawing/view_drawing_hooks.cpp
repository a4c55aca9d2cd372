/*
 * Forwards three global drawing hooks to a CTovwinView: one record to DrawRecord, a screen pass to
 * Paint, and the render's picture to Paint with two switches held off. Callers of the hooks reach
 * these functions once InstallViewDrawingHooks has assigned them.
 */
#include "engine/view/drawing/view_drawing_hooks.h"

#include "engine/support/engine_settings.h"
#include "engine/view/composites/view_nested_records.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

void DrawingHookRecord(CTovwinView& view, platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d,
                       int e, int f)
{
    view.DrawRecord(dc, rec, a, b, c, d, e, f);
}

// The render's picture shows the records as they are: no highlight of
// selected records, no view rotation; overlays and layouts included.
void DrawingHookRender(CTovwinView& view, platform::DeviceContext* dc)
{
    // The highlight switch is a global setting and the rotation one belongs to the view, so both
    // old values are kept and put back after Paint.
    const int highlight = engineSettings.m_bSelectHighlight, suspended = view.m_bRotationSuspended;
    engineSettings.m_bSelectHighlight = 0;
    view.m_bRotationSuspended = 1;
    view.Paint(dc, 0);
    view.m_bRotationSuspended = suspended;
    engineSettings.m_bSelectHighlight = highlight;
}

void DrawingHookPaint(CTovwinView& view, platform::DeviceContext* dc, int first) { view.Paint(dc, first); }

}  // namespace

void InstallViewDrawingHooks()
{
    g_ViewDrawRecordHook = DrawingHookRecord;
    g_ViewDrawDocumentHook = DrawingHookRender;
    g_ViewPaintScreenHook = DrawingHookPaint;
}
