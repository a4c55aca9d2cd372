// The on-screen marks of camera and light records: a line from the
// position to the target and a dot at the position, coloured by the kind.
#include <cstdint>

#include "engine/support/engine_settings.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/distances.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

// The colour a display mode gives every part of a mark, or false when the
// mark keeps its own colours.
bool CameraModeColour(int displayMode, uint32_t* colour)
{
    // This value means that no colour is set for modes 7 and 8; the mark then keeps its own
    // colours. On false the output is left unwritten.
    const uint32_t unset = 0xFFFFFFFFu;
    switch (displayMode) {
    case 3: *colour = engineSettings.m_clrBackground; return true;
    case 4: *colour = engineSettings.m_clrSelect; return true;
    case 5: *colour = engineSettings.m_clrGrip; return true;
    case 9: *colour = engineSettings.m_clrOption3; return true;
    case 7:
        if (engineSettings.m_clrOption1 == unset) return false;
        *colour = engineSettings.m_clrOption1;
        return true;
    case 8:
        if (engineSettings.m_clrOption2 == unset) return false;
        *colour = engineSettings.m_clrOption2;
        return true;
    default: return false;
    }
}

// The kind of a light from its entry's flag word: 1, 2 (no direction), 3
// or 0.
int CameraLightKind(const CTovwinDoc* doc, const Cgyz* rec)
{
    const int index = CellU16(rec, 20);
    if (!doc || index < 0 || index >= kExtensionTableEntries) return 0;
    const uint8_t* entry = doc->m_LightDefinitions[index];
    // The flag word is low byte first and its lowest set bit wins: flags 6 give kind 2, not 3.
    const int flags = entry[36] | (entry[37] << 8);
    if (flags & 1) return 1;
    if (flags & 2) return 2;
    if (flags & 4) return 3;
    return 0;
}

}  // namespace

namespace {

// The mark itself: line colour (no line when null) and dot colour.
void CameraDrawMark(CTovwinView& view, platform::DeviceContext* dc, const Cgyz* rec, bool line, uint32_t lineColour,
                    uint32_t dotColour, int displayMode)
{
    // The marks are screen aids and are left out of printed output.
    if (dc->is_printing()) return;
    double p[3] = {CellF64(rec, 80), CellF64(rec, 88), CellF64(rec, 96)};
    double q[3] = {CellF64(rec, 104), CellF64(rec, 112), CellF64(rec, 120)};
    // Without a line the target is moved onto the position, so the clip below judges the position
    // alone and a far target cannot affect it.
    if (!line) q[0] = p[0], q[1] = p[1], q[2] = p[2];
    for (double* v : {p, q}) {
        if (view.m_bViewRotation != 0) view.RotateToView(v[0], v[1], &v[0], &v[1]);
        if (view.m_nViewKind != 0) view.WorldToEye(v[0], v[1], v[2], &v[0], &v[1], &v[2]);
    }
    // Clipping moves the ends, so it works on copies; the dot needs the true position kept in p.
    double a[3] = {p[0], p[1], p[2]}, b[3] = {q[0], q[1], q[2]};
    const bool perspective = view.m_nViewKind == 7;
    const int kept = perspective ? view.ClipLinePerspective(&a[0], &a[1], &a[2], &b[0], &b[1], &b[2])
                                 : view.ClipLine2D(&a[0], &a[1], &b[0], &b[1]);
    // When no part of the line is in view the dot is skipped too.
    if (kept == 0) return;
    uint32_t modeColour;
    // A mode colour replaces both colours, so line and dot look the same in that mode.
    if (CameraModeColour(displayMode, &modeColour)) lineColour = dotColour = modeColour;
    // Palette-relative colours are plain colours on the device.
    lineColour &= 0x00FFFFFFu;
    dotColour &= 0x00FFFFFFu;
    if (line) {
        platform::Pen* pen = platform::create_pen(platform::PEN_SOLID, 0, lineColour);
        platform::Pen* old = dc->select_pen(pen);
        int x1, y1, x2, y2;
        view.DrawingToScreen(a[0], a[1], &x1, &y1, 0);
        view.DrawingToScreen(b[0], b[1], &x2, &y2, 0);
        dc->move_to(x1, y1);
        dc->line_to(x2, y2);
        // The previous pen goes back before the new one is deleted, so the context never holds a
        // deleted pen.
        dc->select_pen(old);
        platform::delete_object(pen);
    }
    if (perspective) {
        // The position is tested again by itself: a line can cross the view while its start lies
        // outside, and then it is drawn without a dot. The test also precedes the division, as
        // PerspectiveDivide expects a point inside the pyramid.
        if (view.ClipCode3D(p[0], p[1], p[2]) != 0) return;
        view.PerspectiveDivide(&p[0], &p[1], &p[2]);
    } else if (ClipOutCode2D(p[0], p[1], view.m_dClipLeft, view.m_dClipRight, view.m_dClipBottom,
                             view.m_dClipTop) != 0) {
        return;
    }
    int px, py;
    view.DrawingToScreen(p[0], p[1], &px, &py, 0);
    platform::Brush* brush = platform::create_solid_brush(dotColour);
    platform::Brush* oldBrush = dc->select_brush(brush);
    // The null pen leaves the dot without an outline, so only the brush colour shows.
    platform::Pen* oldPen =
        dc->select_pen(static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)));
    // The box measures 9 pixels each way whatever the zoom; for px = 100 it runs from 96 to 105.
    dc->ellipse(px - 4, py - 4, px + 5, py + 5);
    dc->select_pen(oldPen);
    dc->select_brush(oldBrush);
    platform::delete_object(brush);
}

}  // namespace

void CTovwinView::DrawCamera(platform::DeviceContext* dc, const Cgyz* rec, int, int, int displayMode, int, int, int)
{
    // The line colour comes first and the dot colour second; both apply only when the display mode
    // gives no colour of its own.
    CameraDrawMark(*this, dc, rec, true, 0x0000FF, 0xFF0000, displayMode);
}

void CTovwinView::DrawLight(platform::DeviceContext* dc, const Cgyz* rec, int, int, int displayMode, int, int, int)
{
    switch (CameraLightKind(m_pDocument, rec)) {
    case 1: CameraDrawMark(*this, dc, rec, true, 0xFF0000, 0x0000FF, displayMode); break;
    // Kind 2 has no direction, so no line is drawn and the line colour 0 is never used.
    case 2: CameraDrawMark(*this, dc, rec, false, 0, 0x00FF00, displayMode); break;
    case 3: CameraDrawMark(*this, dc, rec, true, 0xFF0000, 0x00FFFF, displayMode); break;
    // Kind 0 ends here, including lights whose index lies outside the table or a view without a
    // document; they still get a line and a dot.
    default: CameraDrawMark(*this, dc, rec, true, 0xFF0000, 0x808080, displayMode); break;
    }
}
