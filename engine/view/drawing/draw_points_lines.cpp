// Points, lines and 3D lines: brought into the view (turned, projected),
// culled and clipped, left out by the print filter, and drawn on the path
// their pen resolution chose.
#include <cmath>

#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/view/drawing/draw_pens.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The draw methods drop a record when this is false for a point or line end, so no NaN or infinity
// from the record enters the transforms.
bool PointsLinesFinite(double a, double b, double c) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }

// Both ends of a segment in the view: turned, projected, clipped (the
// perspective pyramid divides them).  False when nothing is left.
bool PointsLinesBring(const CTovwinView& v, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2)
{
    // The view rotation turns x and y only and has to come first, because the projection below
    // works on the turned coordinates.
    if (v.RotationApplies()) {
        v.RotateToView(x1, y1, &x1, &y1);
        v.RotateToView(x2, y2, &x2, &y2);
    }
    if (v.m_nViewKind != 0) {
        v.WorldToEye(x1, y1, z1, &x1, &y1, &z1);
        v.WorldToEye(x2, y2, z2, &x2, &y2, &z2);
    }
    // For kind 7 the pyramid clipper has the last word, and the flat window test below is skipped.
    if (v.m_nViewKind == 7) return v.ClipLinePerspective(&x1, &y1, &z1, &x2, &y2, &z2) != 0;
    // Most lines lie wholly inside (a comparison with a value that is not
    // a number fails, so those go to the clipper).
    const double l = v.m_dClipLeft, r = v.m_dClipRight, b = v.m_dClipBottom, t = v.m_dClipTop;
    // Both ends must be inside. A line with both ends outside may still cross the window, so it is
    // left to the clipper instead of being rejected here.
    if (x1 >= l && x1 <= r && x2 >= l && x2 <= r && y1 >= b && y1 <= t && y2 >= b && y2 <= t) return true;
    return v.ClipLine2D(&x1, &y1, &x2, &y2) != 0;
}

// The device line with the one-pixel nudge for ends that meet.
void PointsLinesDevice(const CTovwinView& v, platform::DeviceContext* dc, double x1, double y1, double x2, double y2)
{
    int a, b, c, d;
    v.DrawingToScreen(x1, y1, &a, &b, 0);
    v.DrawingToScreen(x2, y2, &c, &d, 0);
    // The end point of line_to is not set, so a line whose ends share a pixel would vanish. Ends
    // at (50, 50) become a stroke from (50, 50) to (51, 50), which sets exactly one pixel.
    if (a == c && b == d) ++c;
    dc->move_to(a, b);
    dc->line_to(c, d);
}

}  // namespace

void CTovwinView::DrawPoint(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                            int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec) return;
    // Points are left out of a print unless a document is attached and its m_nDrawingValue91 is
    // nonzero.
    if (dc->is_printing() && !(m_pDocument && m_pDocument->m_nDrawingValue91)) return;
    double x = CellF64(rec, point_record::kX), y = CellF64(rec, point_record::kY), z = CellF64(rec, point_record::kZ);
    double angle = CellF64(rec, point_record::kRotation);
    if (!PointsLinesFinite(x, y, z)) return;
    // A bad angle costs the point only its turn, while a bad coordinate above drops it.
    if (!std::isfinite(angle)) angle = 0;
    if (RotationApplies()) {
        RotateToView(x, y, &x, &y);
        // The mark turns with the drawing: an angle of 370 in a view turned by 30 draws like 340
        // in an unturned view.
        angle -= m_dViewRotation;
        NormalizeAngleDeg(&angle);
    }
    if (m_nViewKind != 0) {
        WorldToEye(x, y, z, &x, &y, &z);
        if (m_nViewKind == 7) {
            // The clip code is tested before the divide, so that only points inside the pyramid
            // are divided by their depth.
            if (ClipCode3D(x, y, z) != 0) return;
            PerspectiveDivide(&x, &y, &z);
        }
    }
    const DrawSelectors s{lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg};
    const DrawPen& pen = ResolveViewPen(*this, rec, s, DrawFamily::Point, dc->is_printing());
    if (!pen.printed) return;
    // The wide drawer takes the record itself, not the x, y and angle worked out above, so changes
    // to those do not reach this path.
    if (pen.path == DrawPath::TrueWidth) {
        DrawWidePoint(dc, rec, pen.paperWidth, pen.rgb);
        return;
    }
    DrawPenScope scope(*this, dc, pen, false, true);
    double factor = CellF64(rec, point_record::kScale);
    if (!std::isfinite(factor)) factor = 1;
    DrawPointSymbol(dc, x, y, CellU8(rec, point_record::kMark), angle, factor);
}

void CTovwinView::DrawLine(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                           int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec) return;
    double x1, y1, z1, x2, y2, z2;
    // Both record types are accepted because their end points lie at different offsets. The pen is
    // still resolved as DrawFamily::Line for either one.
    if (PrimType(rec) == kPrimLine3D) {
        x1 = CellF64(rec, line3d_record::kStartX), y1 = CellF64(rec, line3d_record::kStartY),
        z1 = CellF64(rec, line3d_record::kStartZ);
        x2 = CellF64(rec, line3d_record::kEndX), y2 = CellF64(rec, line3d_record::kEndY),
        z2 = CellF64(rec, line3d_record::kEndZ);
    } else {
        x1 = CellF64(rec, line_record::kStartX), y1 = CellF64(rec, line_record::kStartY),
        x2 = CellF64(rec, line_record::kEndX), y2 = CellF64(rec, line_record::kEndY);
        // A flat line has one height for both ends. An unusable height becomes 0 and the line is
        // kept, unlike a bad x or y.
        z1 = z2 = CellF64(rec, line_record::kZ);
        if (!std::isfinite(z1)) z1 = z2 = 0;
    }
    if (!PointsLinesFinite(x1, y1, z1) || !PointsLinesFinite(x2, y2, z2)) return;
    // Clipping moves the ends themselves, so a dash pattern drawn later starts at the clipped end
    // and not at the record's own start.
    if (!PointsLinesBring(*this, x1, y1, z1, x2, y2, z2)) return;
    const DrawSelectors s{lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg};
    const DrawPen& pen = ResolveViewPen(*this, rec, s, DrawFamily::Line, dc->is_printing());
    if (!pen.printed) return;
    // This path needs no pen scope, since width, colour and dashes are all passed to the drawer.
    if (pen.path == DrawPath::TrueWidth) {
        DrawWideLine(dc, x1, y1, x2, y2, pen.pattern, pen.paperWidth, pen.rgb);
        return;
    }
    if (pen.path == DrawPath::Pattern) {
        DrawPenScope scope(*this, dc, pen, true);
        DrawPatternLine(dc, x1, y1, x2, y2, pen.pattern);
        return;
    }
    DrawPenScope scope(*this, dc, pen, false);
    PointsLinesDevice(*this, dc, x1, y1, x2, y2);
}

// Works like DrawLine but resolves its pen as DrawFamily::Line3D. The difference shows in a
// printing pass without screen widths, where 3D lines take paper widths and 2D lines do so only
// with both the line type and true width modes on.
void CTovwinView::DrawLine3D(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                             int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec) return;
    double x1 = CellF64(rec, line3d_record::kStartX), y1 = CellF64(rec, line3d_record::kStartY),
           z1 = CellF64(rec, line3d_record::kStartZ);
    double x2 = CellF64(rec, line3d_record::kEndX), y2 = CellF64(rec, line3d_record::kEndY),
           z2 = CellF64(rec, line3d_record::kEndZ);
    // Each end has its own height here, so a bad z drops the line instead of being replaced by 0.
    if (!PointsLinesFinite(x1, y1, z1) || !PointsLinesFinite(x2, y2, z2)) return;
    if (!PointsLinesBring(*this, x1, y1, z1, x2, y2, z2)) return;
    const DrawSelectors s{lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg};
    const DrawPen& pen = ResolveViewPen(*this, rec, s, DrawFamily::Line3D, dc->is_printing());
    if (!pen.printed) return;
    if (pen.path == DrawPath::TrueWidth) {
        DrawWideLine(dc, x1, y1, x2, y2, pen.pattern, pen.paperWidth, pen.rgb);
        return;
    }
    if (pen.path == DrawPath::Pattern) {
        DrawPenScope scope(*this, dc, pen, true);
        DrawPatternLine(dc, x1, y1, x2, y2, pen.pattern);
        return;
    }
    DrawPenScope scope(*this, dc, pen, false);
    PointsLinesDevice(*this, dc, x1, y1, x2, y2);
}
