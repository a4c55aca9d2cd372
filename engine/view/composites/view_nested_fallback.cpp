// The stand-in for the record dispatcher: plain lines, circles, arcs,
// polylines and extended polygons in the display mode's colour with a thin
// solid pen, and the composite types through their own routines.  The
// record dispatcher replaces it (g_ViewDrawRecordHook) once installed.
#include <cstdint>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/composites/view_nested_records.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The pen colour of a record in a display mode (0x00BBGGRR).
uint32_t NestedFallbackColour(const CTovwinView& view, const platform::DeviceContext* dc, const Cgyz* rec,
                              int displayMode, int colourArg)
{
    const CTovwinDoc* doc = view.m_pDocument;
    // Without a document the colour lookup gets a null table and print mode 2.
    const uint8_t* table = doc ? &doc->m_Colors[0][0] : nullptr;
    const int printing = dc->is_printing() ? 1 : 0;
    const int mode = doc ? doc->m_nPrintMode : 2;
    // Marks an option colour as not set. Modes 7 and 8 then fall back to the record's own colour,
    // just as the default case does.
    const uint32_t unset = 0xFFFFFFFFu;
    uint32_t c;
    // Modes 2 and 6 ignore the record's colour and use colourArg: mode 2 resolves it through the
    // table, while mode 6 takes it as a finished colour value.
    switch (displayMode) {
    case 2: c = ResolveDisplayColour(table, colourArg, printing, mode); break;
    case 3: c = engineSettings.m_clrBackground; break;
    case 4: c = engineSettings.m_clrSelect; break;
    case 5: c = engineSettings.m_clrGrip; break;
    case 6: c = static_cast<uint32_t>(colourArg); break;
    case 7:
        c = engineSettings.m_clrOption1 != unset ? engineSettings.m_clrOption1
                                         : ResolveDisplayColour(table, PrimGetColor(rec), printing, mode);
        break;
    case 8:
        c = engineSettings.m_clrOption2 != unset ? engineSettings.m_clrOption2
                                         : ResolveDisplayColour(table, PrimGetColor(rec), printing, mode);
        break;
    case 9: c = engineSettings.m_clrOption3; break;
    default: c = ResolveDisplayColour(table, PrimGetColor(rec), printing, mode); break;
    }
    // Clears the top byte, so 0xFF102030 becomes 0x102030.
    return c & 0xFFFFFFu;
}

// The order matters: the ends are rotated into the view first, clipped there, and only then turned
// into pixels.
void NestedFallbackLine(CTovwinView& view, platform::DeviceContext* dc, double x1, double y1, double x2, double y2)
{
    if (view.m_bViewRotation) {
        view.RotateToView(x1, y1, &x1, &y1);
        view.RotateToView(x2, y2, &x2, &y2);
    }
    // Trims the ends to the visible part, which also keeps far-off coordinates out of the integer
    // conversion. Zero means there is nothing to draw.
    if (view.ClipLine2D(&x1, &y1, &x2, &y2) == 0) return;
    int ax, ay, bx, by;
    view.DrawingToScreen(x1, y1, &ax, &ay, 0);
    view.DrawingToScreen(x2, y2, &bx, &by, 0);
    dc->move_to(ax, ay);
    // A line whose ends fall on the same pixel is stretched by one so that it keeps some length:
    // (40,12) to (40,12) is drawn to (41,12).
    if (ax == bx && ay == by) bx += 1;
    dc->line_to(bx, by);
}

void NestedFallbackArc(CTovwinView& view, platform::DeviceContext* dc, const Cgyz* arc)
{
    // The numbers are byte offsets into the record: centre at 16 and 24, radius at 80, angles at
    // 88 and 96.
    double cx = CellF64(arc, 16), cy = CellF64(arc, 24);
    double start = CellF64(arc, 88), end = CellF64(arc, 96);
    if (view.m_bViewRotation) {
        // Turning the view moves the centre and shifts both angles alike, so the sweep is
        // unchanged: 30 to 90 under a rotation of 15 becomes 45 to 105.
        view.RotateToView(cx, cy, &cx, &cy);
        start += view.m_dViewRotation;
        end += view.m_dViewRotation;
    }
    view.DrawArc2D(dc, cx, cy, CellF64(arc, 80), start, end);
}

// The line and arc members of a polyline (or of every ring of an extended
// polygon).
void NestedFallbackMembers(CTovwinView& view, platform::DeviceContext* dc, const Cgyz* rec)
{
    for (auto& m : WalkMembers(rec).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* c = m.rec;
        const uint8_t t = PrimType(c);
        if (t == kPrimLine) {
            NestedFallbackLine(view, dc, CellF64(c, 16), CellF64(c, 24), CellF64(c, 32), CellF64(c, 40));
        } else if (t == kPrimArc) {
            // Members other than lines, arcs and ring headers are passed over. A polyline found
            // inside a plain polyline is not entered, because the test below looks at the outer
            // record's type.
            NestedFallbackArc(view, dc, c);
        } else if (t == kPrimPolyline && PrimType(rec) == kPrimExtPoly) {
            m.StepIn();  // a ring header: its members follow at this level
        }
    }
}

bool NestedFallbackFilled(const platform::DeviceContext* dc, const Cgyz* rec)
{
    const uint8_t flags = CellU8(rec, 17);
    // Both bits are needed: fill switched on and the figure closed. Printing and screen drawing
    // then each have their own setting that can turn fills off.
    if ((flags & kFillOn) == 0 || (flags & kPolyClosed) == 0) return false;
    return dc->is_printing() ? engineSettings.m_bFillPrint != 0 : engineSettings.m_bFillScreen != 0;
}

}  // namespace

// Composite types and curve definitions leave from the first switch; lines, circles, arcs and
// polygons go on to the fill and outline steps. Expansions made by the composite routines return
// through DrawNestedRecord, so an installed hook sees those nested records too.
void DrawNestedRecordFallback(CTovwinView& view, platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode,
                              int widthMode, int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec) return;
    const uint8_t type = PrimType(rec);
    const int a1 = lineTypeMode, a2 = widthMode, a3 = displayMode, a4 = lineTypeArg, a5 = widthArg, a6 = colourArg;
    switch (type) {
    case kPrimBlock:
        // In pick mode 1 the screen shows a frame whatever the key is. In other modes, and when
        // printing, a block with a nonzero key draws nothing.
        if (engineSettings.m_nBlockPickMode == 1 && !dc->is_printing())
            view.DrawBlockFrame(dc, rec, a1, a2, a3, a4, a5, a6);
        else if (CellU16(rec, kCellKey) == 0)
            view.DrawBlockReference(dc, rec, a1, a2, a3, a4, a5, a6);
        return;
    case kPrimPackage: view.DrawPackage(dc, rec, a1, a2, a3, a4, a5, a6); return;
    case kPrimSymbol:
        // Bit 0 of the symbol flag asks for a frame instead of the symbol, but only on screen; a
        // print always gets the full symbol.
        if ((CellU8(rec, symbol_record::kSymbolFlag) & 0x01) == 0 || dc->is_printing())
            view.DrawSymbol(dc, rec, a1, a2, a3, a4, a5, a6);
        else
            view.DrawSymbolFrame(dc, rec, a1, a2, a3, a4, a5, a6);
        return;
    case kPrimOverlay: return;  // the overlay pass draws them
    case kPrimDimension:
        // A dimension with a nonzero key is left out here, and so is a leader below.
        if (CellU16(rec, kCellDimKey) == 0) view.DrawDimension(dc, rec, a1, a2, a3, a4, a5, a6);
        return;
    case kPrimLeader:
        if (CellU16(rec, kCellDimKey) == 0) view.DrawLeader(dc, rec, a1, a2, a3, a4, a5, a6);
        return;
    case kPrimArrowhead: view.DrawArrowhead(dc, rec, a1, a2, a3, a4, a5, a6); return;
    case kPrimImage: view.DrawImage(dc, rec, a1, a2, a3, a4, a5, a6); return;
    case kPrimOleObject: view.DrawOleRecord(dc, rec, a1, a2, a3, a4, a5, a6); return;
    case kPrimPolyline: {
        const uint8_t kind = CellU8(rec, polyline_record::kKind);
        // The range test relies on the curve kinds being numbered together, with kPolyQuadSpline
        // lowest and kPolyBezier highest. Other kinds leave the switch and are drawn member by
        // member.
        if (kind >= kPolyQuadSpline && kind <= kPolyBezier) {
            // A curve definition with a nonzero key draws nothing, not even its members.
            if (CellU16(rec, kCellKey) != 0) return;
            if (kind == kPolyQuadSpline) view.DrawCurveKind2(dc, rec, a1, a2, a3, a4, a5, a6);
            if (kind == kPolyCubicSpline) view.DrawCurveKind3(dc, rec, a1, a2, a3, a4, a5, a6);
            if (kind == kPolyBezier) view.DrawCurveKind4(dc, rec, a1, a2, a3, a4, a5, a6);
            return;
        }
        break;
    }
    default: break;
    }
    // Whatever type is left that has no plain drawing below is dropped silently.
    if (type != kPrimLine && type != kPrimLine3D && type != kPrimCircle && type != kPrimArc &&
        type != kPrimPolyline && type != kPrimExtPoly)
        return;
    bool outline = true;
    // The fill comes first so that the outline lies on top of it. The outline-off bit is read only
    // after a fill; an unfilled polygon always gets its outline, or it would vanish altogether.
    if ((type == kPrimPolyline || type == kPrimExtPoly) && NestedFallbackFilled(dc, rec)) {
        if (type == kPrimPolyline)
            view.FillPolyline(dc, rec, a1, a2, a3, a4, a5, a6);
        else
            view.FillExtPolygon(dc, rec, a1, a2, a3, a4, a5, a6);
        outline = (CellU8(rec, 17) & kPolyOutlineOff) == 0;
    }
    if (!outline) return;
    // Of the six mode arguments only the display mode and colour reach this pen; line type and
    // width have no effect on the outline.
    platform::Pen* pen = platform::create_pen(platform::PEN_SOLID, 0, NestedFallbackColour(view, dc, rec, a3, a6));
    platform::Pen* old = dc->select_pen(pen);
    switch (type) {
    case kPrimLine:
        NestedFallbackLine(view, dc, CellF64(rec, line_record::kStartX), CellF64(rec, line_record::kStartY),
                           CellF64(rec, line_record::kEndX), CellF64(rec, line_record::kEndY));
        break;
    // A 3D line is drawn flat from its X and Y values.
    case kPrimLine3D:
        NestedFallbackLine(view, dc, CellF64(rec, line3d_record::kStartX), CellF64(rec, line3d_record::kStartY),
                           CellF64(rec, line3d_record::kEndX), CellF64(rec, line3d_record::kEndY));
        break;
    case kPrimCircle: {
        // Only the centre needs rotating, since a circle looks the same at any angle.
        double cx = CellF64(rec, circle_record::kCenterX), cy = CellF64(rec, circle_record::kCenterY);
        if (view.m_bViewRotation) view.RotateToView(cx, cy, &cx, &cy);
        view.DrawCircle2D(dc, cx, cy, CellF64(rec, circle_record::kRadius));
        break;
    }
    case kPrimArc: NestedFallbackArc(view, dc, rec); break;
    // The type filter above lets only polylines and extended polygons get this far.
    default: NestedFallbackMembers(view, dc, rec); break;
    }
    // The old pen goes back before the new one is deleted, so the context never holds a deleted
    // pen.
    dc->select_pen(old);
    platform::delete_object(pen);
}
