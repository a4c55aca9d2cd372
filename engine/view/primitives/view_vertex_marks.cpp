// The vertex marks of a polyline: a filled grip square at both ends of
// every line and arc member, in the brush the display mode picks from the
// shared pen and brush cache.
#include <cmath>
#include <cstdint>

#include "engine/support/drawing_tables.h"
#include "engine/support/engine_settings.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/primitives/mark_brushes.h"
#include "platform/gfx/device_context.h"

// Picks the slot in the shared brush cache. Slots 1 to 256 are document colours, 0 and those from
// 257 up are fixed colours, and -1 says that colourArg is itself an RGB value. Modes 7 and 8 fall
// back to the record's own colour while their option colour is unset.
int MarkBrushSlot(const Cgyz* rec, int displayMode, int colourArg)
{
    const uint32_t unset = 0xFFFFFFFFu;
    switch (displayMode) {
    case 1: return PrimGetColor(rec);
    case 2: return colourArg;
    case 3: return 0;
    case 4: return 257;
    case 5: return 258;
    case 6: return -1;
    case 7: return engineSettings.m_clrOption1 != unset ? 259 : PrimGetColor(rec);
    case 8: return engineSettings.m_clrOption2 != unset ? 260 : PrimGetColor(rec);
    case 9: return 262;
    default: return colourArg;
    }
}

// The default takes in every slot not named, so callers must pass only 0 or a fixed slot from 257
// up, as MarkBrush does.
uint32_t MarkFixedSlotColour(int slot)
{
    switch (slot) {
    case 0: return engineSettings.m_clrBackground;
    case 257: return engineSettings.m_clrSelect;
    case 258: return engineSettings.m_clrGrip;
    case 259: return engineSettings.m_clrOption1;
    case 260: return engineSettings.m_clrOption2;
    case 261: return engineSettings.m_clrExtra;
    default: return engineSettings.m_clrOption3;
    }
}

// A brush made here is also stored in own, and the caller deletes that one; with own null the
// result belongs to the cache.
platform::Brush* MarkBrush(const CTovwinDoc* doc, const Cgyz* rec, int displayMode, int colourArg,
                           platform::Brush** own)
{
    *own = nullptr;
    const int slot = MarkBrushSlot(rec, displayMode, colourArg);
    if (slot < 0) return *own = platform::create_solid_brush(static_cast<uint32_t>(colourArg) & 0xFFFFFFu);
    platform::Brush* brush = g_EngineBrushes.At(slot);
    // Colour slots are filled on first use from the document's colour table, so the slot is read
    // again afterwards.
    if (!brush && slot >= 1 && slot <= 256 && doc) {
        SetBrushColor(&doc->m_Colors[0][0], slot, engineSettings.m_bPrintColorsOnScreen, doc->m_nPrintMode);
        brush = g_EngineBrushes.At(slot);
    }
    if (!brush && (slot == 0 || (slot >= 257 && slot < kEngineColourCount)))
        return *own = platform::create_solid_brush(MarkFixedSlotColour(slot) & 0xFFFFFFu);
    // Still null for a colour slot that could not be filled, for instance without a document; the
    // caller then draws no marks.
    return brush;
}

void CTovwinView::DrawPolylineVertexMarks(platform::DeviceContext* dc, const Cgyz* rec, int, int, int displayMode,
                                          int, int, int colourArg)
{
    if (!dc || !rec) return;
    platform::Brush* own = nullptr;
    platform::Brush* brush = MarkBrush(m_pDocument, rec, displayMode, colourArg, &own);
    if (!brush) return;
    int count = CellU16(rec, 8);
    if (count == 0) count = 1;
    // Cell 0 is the polyline itself. With members of 1 and 2 cells the count is 4, and i goes 1,
    // 2, 4.
    for (int i = 1; i < count;) {
        const Cgyz* child = rec + i;
        int n = CellU16(child, 8);
        // A zero length counts as one cell; otherwise i would never advance and the loop would not
        // end.
        if (n == 0) n = 1;
        const int type = PrimType(child);
        if (type == kPrimLine) {
            DrawGripMark(dc, CellF64(child, 16), CellF64(child, 24), CellF64(child, 48), brush, 0);
            DrawGripMark(dc, CellF64(child, 32), CellF64(child, 40), CellF64(child, 48), brush, 0);
        } else if (type == kPrimArc && i + 1 < count) {
            // Centre and radius give the ends by way of the two angles, at offset 88 and then 96.
            const double cx = CellF64(child, 16), cy = CellF64(child, 24), r = CellF64(child, 80);
            for (int end = 0; end < 2; ++end) {
                double x, y;
                PolarPoint2D(cx, cy, r, CellF64(child, end == 0 ? 88 : 96), &x, &y);
                DrawGripMark(dc, x, y, CellF64(child, 48), brush, 0);
            }
        }
        i += n;
    }
    // Cached brushes stay, since other drawing shares them.
    platform::delete_object(own);
}
