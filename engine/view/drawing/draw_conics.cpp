// Circles, arcs, ellipses and elliptic arcs in plan views: the centre and
// angles brought into the turned view, the figure culled against the
// visible window, filled when fills are shown, and outlined on the path
// of its pen resolution.
#include <cmath>

#include "engine/support/engine_settings.h"
#include "engine/geometry/plane/angles.h"
#include "engine/view/drawing/draw_pens.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The last two values default to 0, which is finite, so a caller with only three numbers can leave
// them out. One NaN or infinity is enough to reject the figure before it is turned or culled.
bool ConicFinite(double a, double b, double c, double d = 0, double e = 0)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e);
}

// Whether a circle or an ellipse is filled on this device.
bool ConicFilled(const CTovwinView& v, const platform::DeviceContext* dc, const Cgyz* rec)
{
    // Only plan views fill here. The flags are read at the circle's offset for ellipses too, so
    // both layouts must keep that byte in the same place.
    if (v.m_nViewKind != 0 || !(CellU8(rec, circle_record::kFillFlags) & kFillOn)) return false;
    return dc->is_printing() ? engineSettings.m_bFillPrint == 1 : engineSettings.m_bFillScreen == 1;
}

// The four drawers below all resolve their pen here, and the printing state of the device takes
// part in the choice.
const DrawPen& ConicPen(const CTovwinView& v, const platform::DeviceContext* dc, const Cgyz* rec, const DrawSelectors& s)
{
    return ResolveViewPen(v, rec, s, DrawFamily::Curve, dc->is_printing());
}

}  // namespace

void CTovwinView::DrawCircle(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                             int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec) return;
    const double x = CellF64(rec, circle_record::kCenterX), y = CellF64(rec, circle_record::kCenterY),
                 r = CellF64(rec, circle_record::kRadius);
    if (!ConicFinite(x, y, r)) return;
    double vx = x, vy = y;
    // The window test and the two thin paths work in turned coordinates, so the centre is turned
    // before anything is culled. The original x and y are kept for the wide path.
    if (RotationApplies()) RotateToView(x, y, &vx, &vy);
    // View kind 7 skips this test, which looks only at the flat centre and radius.
    if (m_nViewKind != 7 && IsCircleVisible(vx, vy, r) == 0) return;
    const DrawSelectors s{lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg};
    const DrawPen& pen = ConicPen(*this, dc, rec, s);
    // A pen that is not to be printed suppresses the fill as well as the outline, so this test has
    // to come before the fill.
    if (!pen.printed) return;
    if (ConicFilled(*this, dc, rec)) {
        FillCircle(dc, rec, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
        // The outline-off flag counts only once the fill has been drawn. With fills switched off
        // for this device, the circle keeps its outline instead of vanishing.
        if (CellU8(rec, circle_record::kFillFlags) & kPolyOutlineOff) return;
    }
    if (pen.path == DrawPath::TrueWidth) {
        // The wide path is given the record's own centre, while the two paths below it take the
        // turned one; the two sets must not be mixed.
        DrawWideArc(dc, x, y, r, 0, 360, pen.pattern, pen.paperWidth, pen.rgb);
    } else if (pen.path == DrawPath::Pattern) {
        DrawPenScope scope(*this, dc, pen, true);
        DrawPatternCircle(dc, vx, vy, r, pen.pattern);
    } else {
        DrawPenScope scope(*this, dc, pen, false);
        DrawCircle2D(dc, vx, vy, r);
    }
}

void CTovwinView::DrawArc(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                          int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec) return;
    const double x = CellF64(rec, arc_record::kCenterX), y = CellF64(rec, arc_record::kCenterY),
                 r = CellF64(rec, arc_record::kRadius);
    double start = CellF64(rec, arc_record::kStartAngle), end = CellF64(rec, arc_record::kEndAngle);
    if (!ConicFinite(x, y, r, start, end)) return;
    double vx = x, vy = y;
    if (RotationApplies()) {
        RotateToView(x, y, &vx, &vy);
        // Turning the view by some angle lowers the arc's angles by the same amount. With the view
        // turned by 30, an arc from 10 to 100 becomes -20 to 70, and normalising then deals with
        // the negative -20.
        start -= m_dViewRotation;
        end -= m_dViewRotation;
        NormalizeAngleDeg(&start);
        NormalizeAngleDeg(&end);
    }
    if (m_nViewKind != 7 && IsArcVisible(vx, vy, r, start, end) == 0) return;
    const DrawSelectors s{lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg};
    const DrawPen& pen = ConicPen(*this, dc, rec, s);
    if (!pen.printed) return;
    if (pen.path == DrawPath::TrueWidth) {
        // This routine reads the record again, so it works from the stored centre and angles and
        // not from the turned values above.
        DrawWideArcRecord(dc, rec, pen.pattern, pen.paperWidth, pen.rgb);
    } else if (pen.path == DrawPath::Pattern) {
        DrawPenScope scope(*this, dc, pen, true);
        DrawPatternArc(dc, vx, vy, r, start, end, pen.pattern);
    } else {
        DrawPenScope scope(*this, dc, pen, false);
        DrawArc2D(dc, vx, vy, r, start, end);
    }
}

void CTovwinView::DrawEllipse(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                              int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec) return;
    const double x = CellF64(rec, ellipse_record::kCenterX), y = CellF64(rec, ellipse_record::kCenterY),
                 rx = CellF64(rec, ellipse_record::kRadiusX), ry = CellF64(rec, ellipse_record::kRadiusY);
    const double rotation = CellF64(rec, ellipse_record::kRotation);
    if (!ConicFinite(x, y, rx, ry, rotation)) return;
    double vx = x, vy = y, vr = rotation;
    if (RotationApplies()) {
        RotateToView(x, y, &vx, &vy);
        // Only the centre and the direction of the axes change with the view; both radii stay as
        // stored.
        vr -= m_dViewRotation;
        NormalizeAngleDeg(&vr);
    }
    if (m_nViewKind != 7 && IsEllipseVisible(vx, vy, rx, ry, vr) == 0) return;
    const DrawSelectors s{lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg};
    const DrawPen& pen = ConicPen(*this, dc, rec, s);
    if (!pen.printed) return;
    if (ConicFilled(*this, dc, rec)) {
        FillEllipse(dc, rec, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
        // As with circles, the outline may be dropped only after the fill was really drawn.
        if (CellU8(rec, ellipse_record::kFillFlags) & kPolyOutlineOff) return;
    }
    if (pen.path == DrawPath::TrueWidth) {
        // A full ellipse is drawn as an elliptic arc from 0 to 360, again with the unturned centre
        // and rotation.
        DrawWideEllipticArc(dc, x, y, rx, ry, 0, 360, rotation, pen.pattern, pen.paperWidth, pen.rgb);
    } else if (pen.path == DrawPath::Pattern) {
        DrawPenScope scope(*this, dc, pen, true);
        DrawPatternEllipse(dc, vx, vy, rx, ry, vr, pen.pattern);
    } else {
        DrawPenScope scope(*this, dc, pen, false);
        DrawEllipse2D(dc, vx, vy, rx, ry, vr);
    }
}

void CTovwinView::DrawEllipticArc(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                  int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec) return;
    const double x = CellF64(rec, ellipse_record::kCenterX), y = CellF64(rec, ellipse_record::kCenterY),
                 rx = CellF64(rec, ellipse_record::kRadiusX), ry = CellF64(rec, ellipse_record::kRadiusY);
    const double rotation = CellF64(rec, ellipse_record::kRotation);
    double start = CellF64(rec, ellipse_record::kStartAngle), end = CellF64(rec, ellipse_record::kEndAngle);
    // Seven numbers need checking and one call takes five, so start and end go through a second
    // call with 0 as its third value.
    if (!ConicFinite(x, y, rx, ry, rotation) || !ConicFinite(start, end, 0)) return;
    double vx = x, vy = y, vr = rotation;
    // The start and end parameters are the ellipse's own: only normalised.
    NormalizeAngleDeg(&start);
    NormalizeAngleDeg(&end);
    if (RotationApplies()) {
        RotateToView(x, y, &vx, &vy);
        // The view's turn goes into the rotation alone. With the axis at 50, a start of 90 and the
        // view turned by 30, the axis becomes 20 and the start stays 90; lowering the start as
        // well would turn the arc twice.
        vr -= m_dViewRotation;
        NormalizeAngleDeg(&vr);
    }
    if (m_nViewKind != 7 && IsEllipticArcVisible(vx, vy, rx, ry, start, end, vr) == 0) return;
    const DrawSelectors s{lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg};
    const DrawPen& pen = ConicPen(*this, dc, rec, s);
    if (!pen.printed) return;
    if (pen.path == DrawPath::TrueWidth) {
        // Like the wide path for circular arcs, this one takes everything from the record, so the
        // turned centre and rotation are not passed on.
        DrawWideEllipticArcRecord(dc, rec, pen.pattern, pen.paperWidth, pen.rgb);
    } else if (pen.path == DrawPath::Pattern) {
        DrawPenScope scope(*this, dc, pen, true);
        DrawPatternEllipticArc(dc, vx, vy, rx, ry, start, end, vr, pen.pattern);
    } else {
        DrawPenScope scope(*this, dc, pen, false);
        DrawEllipticArc2D(dc, vx, vy, rx, ry, start, end, vr);
    }
}
