// The small figures that stand for points: the twelve point symbols (on
// paper or at a fixed pixel size), the marks of selected points and the
// grip marks at record vertices.
#include <cmath>

#include "engine/support/drawing_tables.h"
#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/distances.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

// Point figures are drawn in two ways: symbols go through DrawPointSymbol, and selection and grip
// marks go through DrawPointMark and DrawGripMark. A symbol is built either straight in pixels
// around the mapped point or in drawing units, where its corners are turned, clipped or culled,
// and then mapped. The two mark methods first carry the point into the view or eye frame, reject
// it by a clip code, and only then map it and draw a box or ellipse of fixed pixel size. Pens and
// brushes for the marks are swapped through SymbolObjects, which puts the old ones back on scope
// exit.
constexpr int kSymbolMarkSlot = 261;  // the application's mark colour
constexpr int kSymbolBackgroundSlot = 0;

// A T(value) that never leaves the int range.
int SymbolTrunc(double value) { return TruncateToInt32(value); }

// The pixel-form 2 x 2 dot.
void SymbolDot(platform::DeviceContext* dc, int px, int py)
{
    // line_to stops short of its end pixel, so each of the four strokes paints one pixel and
    // together they fill the 2 x 2 block with (px, py) at its top left.
    dc->move_to(px, py);
    dc->line_to(px + 1, py);
    dc->line_to(px + 1, py + 1);
    dc->line_to(px, py + 1);
    dc->line_to(px, py);
}

void SymbolLine(platform::DeviceContext* dc, int x1, int y1, int x2, int y2)
{
    dc->move_to(x1, y1);
    dc->line_to(x2, y2);
}

void SymbolPixelPlus(platform::DeviceContext* dc, int px, int py, int e)
{
    // The extra 1 on the far ends makes up for the end pixel that line_to omits, keeping the arms
    // equal: with px = 100 and e = 4 the row covers 96 to 104.
    SymbolLine(dc, px - e, py, px + e + 1, py);
    SymbolLine(dc, px, py - e, px, py + e + 1);
}

void SymbolPixelCircle(platform::DeviceContext* dc, int px, int py, int e)
{
    // Equal start and end points make the device draw the full circle, and an arc is never filled,
    // unlike the ellipse used for symbol 10.
    dc->arc(px - e, py - e, px + e, py + e, px + e, py, px + e, py);
}

void SymbolPixelSquare(platform::DeviceContext* dc, int px, int py, int e)
{
    dc->move_to(px - e, py - e);
    dc->line_to(px + e, py - e);
    dc->line_to(px + e, py + e);
    dc->line_to(px - e, py + e);
    dc->line_to(px - e, py - e);
}

// The device's brush and pen swapped for the given ones while a mark
// draws; null keeps what is selected.
class SymbolObjects {
public:
    SymbolObjects(platform::DeviceContext* dc, platform::Pen* pen, platform::Brush* brush) : dc_(dc)
    {
        // The flags record that a swap took place, so the destructor does not have to read that
        // from the old pointers.
        if (pen) oldPen_ = dc->select_pen(pen), penSet_ = true;
        if (brush) oldBrush_ = dc->select_brush(brush), brushSet_ = true;
    }
    ~SymbolObjects()
    {
        if (brushSet_) dc_->select_brush(oldBrush_);
        if (penSet_) dc_->select_pen(oldPen_);
    }
    // A copy would put the old objects back a second time, possibly while the first guard still
    // needs the new ones.
    SymbolObjects(const SymbolObjects&) = delete;
    SymbolObjects& operator=(const SymbolObjects&) = delete;

private:
    platform::DeviceContext* dc_;
    platform::Pen* oldPen_ = nullptr;
    platform::Brush* oldBrush_ = nullptr;
    bool penSet_ = false, brushSet_ = false;
};

platform::Pen* SymbolNullPen()
{
    return static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen));
}

platform::Brush* SymbolNullBrush()
{
    return static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::NullBrush));
}

// The box [left, right) x [top, bottom) filled with the brush.
bool SymbolFillRect(platform::DeviceContext* dc, int left, int top, int right, int bottom, platform::Brush* brush)
{
    if (!brush) return false;
    SymbolObjects objects(dc, SymbolNullPen(), brush);
    // Without a pen the device fills one pixel less to the right and below.
    return dc->rectangle(left, top, right + 1, bottom + 1);
}

// A one-pixel frame of the box [left, right) x [top, bottom) in the brush's
// colour.
bool SymbolFrameRect(platform::DeviceContext* dc, int left, int top, int right, int bottom, platform::Brush* brush)
{
    if (!brush) return false;
    // The pen is declared before the guard so that it is destroyed after the guard has deselected
    // it; in the other order the device would briefly hold a dead pen.
    platform::Pen pen(platform::PEN_SOLID, 1, brush->color(), false);
    SymbolObjects objects(dc, &pen, SymbolNullBrush());
    return dc->rectangle(left, top, right, bottom);
}

}  // namespace

// The point is taken as already lying in the view frame, since no view rotation or eye transform
// is applied here. The pixel form ignores angle, factor and the document scale; the other form
// uses all three. A symbol number outside 1 to 12, after the default has replaced 0, draws
// nothing.
void CTovwinView::DrawPointSymbol(platform::DeviceContext* dc, double x, double y, int symbol, double angle,
                                  double factor)
{
    if (symbol == 0) symbol = engineSettings.m_nDefaultMarkType;
    // Written as a negated comparison so that NaN falls back to 1 along with zero, negative and
    // tiny factors.
    if (!(factor > engineSettings.m_dTolerance)) factor = 1;
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const bool pixelForm = !dc->is_printing() && engineSettings.m_bScreenWidth != 0 && engineSettings.m_nPointMarkMode != 0;
    if (pixelForm) {
        // Only the point itself is tested, so the whole symbol disappears once its centre leaves
        // the clip box, even if an arm would still reach inside.
        if (ClipOutCode2D(x, y, m_dClipLeft, m_dClipRight, m_dClipBottom, m_dClipTop) != 0) return;
        int px, py;
        DrawingToScreen(x, y, &px, &py, 0);
        const int e = SymbolTrunc(engineSettings.m_dPointMarkSize);
        switch (symbol) {
        case 1: SymbolDot(dc, px, py); break;
        case 2: SymbolPixelPlus(dc, px, py, e); break;
        case 3: {
            // Half the diagonal of a square of side e, so the slanted arms are about as long as
            // those of the plus: e = 10 gives g = 7.
            const int g = SymbolTrunc(e * 1.41421356 * 0.5);
            SymbolLine(dc, px - g, py - g, px + g + 1, py + g + 1);
            SymbolLine(dc, px - g, py + g, px + g + 1, py - g - 1);
            break;
        }
        case 4: SymbolPixelCircle(dc, px, py, e); break;
        case 5: SymbolPixelSquare(dc, px, py, e); break;
        case 6:
            SymbolPixelPlus(dc, px, py, e);
            SymbolPixelCircle(dc, px, py, e / 2);
            break;
        case 7:
            SymbolPixelPlus(dc, px, py, e);
            SymbolPixelSquare(dc, px, py, e / 2);
            break;
        case 8: {
            SymbolLine(dc, px, py - e, px, py + e);
            const int q = SymbolTrunc(e * 1.7320508 * 0.5), h = SymbolTrunc(e * 0.5);
            SymbolLine(dc, px - q, py - h, px + q, py + h);
            SymbolLine(dc, px - q, py + h, px + q, py - h);
            break;
        }
        case 9: case 12: {
            // An equilateral triangle with its centroid on the point and a height of about 2e. For
            // e = 9, v = 10 and w = 6, so the apex is 12 pixels above the point and the base 6
            // below; screen y grows downwards.
            const int v = SymbolTrunc(2.0 * e / std::sqrt(3.0)), w = SymbolTrunc(2.0 * e / 3);
            const platform::Point t[4] = {{px, py - 2 * w}, {px - v, py + w}, {px + v, py + w}, {px, py - 2 * w}};
            if (symbol == 12) {
                dc->polygon(t, 4);
            } else {
                dc->move_to(t[0].x, t[0].y);
                for (int k = 1; k < 4; ++k) dc->line_to(t[k].x, t[k].y);
            }
            break;
        }
        case 10: dc->ellipse(px - e, py - e, px + e, py + e); break;
        case 11: dc->rectangle(px - e, py - e, px + e, py + e); break;
        default: break;
        }
        return;
    }

    const double scale = m_pDocument && m_pDocument->m_dScale > 0 ? m_pDocument->m_dScale : 1.0;
    // Here s is half the mark size, while the pixel form uses the full size as its half-width. A
    // size of 4 with factor 1 at scale 2 gives s = 1 drawing unit.
    const double s = engineSettings.m_dPointMarkSize * factor / scale * 0.5;
    if (!std::isfinite(s)) return;
    // A line of the symbol given about the point, turned and clipped.
    auto line = [&](double x1, double y1, double x2, double y2) {
        // Turning has to come before clipping, because the clip box is aligned with the view and
        // not with the turned symbol.
        RotatePoint2D(&x1, &y1, x, y, angle);
        RotatePoint2D(&x2, &y2, x, y, angle);
        if (ClipLine2D(&x1, &y1, &x2, &y2) == 0) return;
        int a, b, c, d;
        DrawingToScreen(x1, y1, &a, &b, 0);
        DrawingToScreen(x2, y2, &c, &d, 0);
        SymbolLine(dc, a, b, c, d);
    };
    auto plus = [&](double h) {
        line(x - h, y, x + h, y);
        line(x, y - h, x, y + h);
    };
    auto square = [&](double h) {
        line(x - h, y - h, x + h, y - h);
        line(x + h, y - h, x + h, y + h);
        line(x + h, y + h, x - h, y + h);
        line(x - h, y + h, x - h, y - h);
    };
    // Filled figures are culled against the window only; the device clips.
    auto outside = [&](double h) {
        // The angle is not looked at, so callers pass the radius of the circle around the figure;
        // the test then holds however the figure is turned.
        return x + h < m_dWinLeft || y + h < m_dWinBottom || x - h > m_dWinRight || y - h > m_dWinTop;
    };
    const double tw = 2 * s / std::sqrt(3.0);
    // The same triangle in drawing units, where y grows upwards: for s = 3 the apex lies 4 above
    // the point and the base 2 below.
    const double tx[3] = {x, x - tw, x + tw}, ty[3] = {y + 4 * s / 3, y - 2 * s / 3, y - 2 * s / 3};
    switch (symbol) {
    case 1:
        if (ClipOutCode2D(x, y, m_dClipLeft, m_dClipRight, m_dClipBottom, m_dClipTop) == 0) {
            int px, py;
            DrawingToScreen(x, y, &px, &py, 0);
            SymbolDot(dc, px, py);
        }
        break;
    case 2: plus(s); break;
    case 3: {
        const double c = s * 1.41421356 * 0.5;
        line(x - c, y - c, x + c, y + c);
        line(x - c, y + c, x + c, y - c);
        break;
    }
    case 4: DrawCircle2D(dc, x, y, s); break;
    case 5: square(s); break;
    case 6:
        plus(s);
        DrawCircle2D(dc, x, y, s / 2);
        break;
    case 7:
        plus(s);
        square(s / 2);
        break;
    case 8: {
        const double q = s * 1.7320508 * 0.5;
        line(x, y - s, x, y + s);
        line(x - q, y - s / 2, x + q, y + s / 2);
        line(x - q, y + s / 2, x + q, y - s / 2);
        break;
    }
    case 9:
        line(tx[0], ty[0], tx[1], ty[1]);
        line(tx[1], ty[1], tx[2], ty[2]);
        line(tx[2], ty[2], tx[0], ty[0]);
        break;
    case 10: {
        if (outside(s)) break;
        const double r = s * m_dScaleX;
        // A pixel radius beyond the 32-bit range is skipped, since SymbolTrunc could not represent
        // it.
        if (r > 2147483647.0) break;
        int px, py;
        DrawingToScreen(x, y, &px, &py, 0);
        const int t = SymbolTrunc(r);
        dc->ellipse(px - t, py - t, px + t, py + t);
        break;
    }
    case 11: case 12: {
        // The corners lie sqrt(2) * s from the point for the square and 4 * s / 3 for the
        // triangle, base corners included.
        if (symbol == 11 ? outside(std::sqrt(2.0) * s) : outside(4 * s / 3)) break;
        if (symbol == 11 && 2 * std::sqrt(2.0) * s * m_dScaleX > 2147483647.0) break;
        double cx[4], cy[4];
        int n;
        if (symbol == 11) {
            const double sx[4] = {x - s, x + s, x + s, x - s}, sy[4] = {y - s, y - s, y + s, y + s};
            for (int k = 0; k < 4; ++k) cx[k] = sx[k], cy[k] = sy[k];
            n = 4;
        } else {
            for (int k = 0; k < 3; ++k) cx[k] = tx[k], cy[k] = ty[k];
            n = 3;
        }
        // Room for the square's four corners plus the repeated first one that closes the outline;
        // the triangle uses four entries.
        platform::Point pts[5];
        for (int k = 0; k < n; ++k) {
            RotatePoint2D(&cx[k], &cy[k], x, y, angle);
            DrawingToScreen(cx[k], cy[k], &pts[k].x, &pts[k].y, 0);
        }
        pts[n] = pts[0];
        dc->polygon(pts, n + 1);
        break;
    }
    default: break;
    }
}

// A point outside returns its nonzero clip code; otherwise the result is 1 if the device drew the
// figure and 0 if it failed or the kind is unknown.
int CTovwinView::DrawPointMark(platform::DeviceContext* dc, double x, double y, double z, int draw, int kind)
{
    if (m_bViewRotation != 0) RotateToView(x, y, &x, &y);
    if (m_nViewKind != 0) WorldToEye(x, y, z, &x, &y, &z);
    if (m_nViewKind == 7) {
        // The code must be taken from the eye coordinates, before PerspectiveDivide overwrites
        // them.
        const int code = ClipCode3D(x, y, z);
        PerspectiveDivide(&x, &y, &z);
        if (code != 0) return code;
    } else {
        // This tests against the window limits, whereas DrawGripMark uses the clip limits.
        const int code = ClipOutCode2D(x, y, m_dWinLeft, m_dWinRight, m_dWinBottom, m_dWinTop);
        if (code != 0) return code;
    }
    int px, py;
    DrawingToScreen(x, y, &px, &py, 0);
    const int c = engineSettings.m_nGripSize;
    const int slot = draw != 0 ? kSymbolMarkSlot : kSymbolBackgroundSlot;
    platform::Brush* brush = g_EngineBrushes.At(slot);
    platform::Pen* pen = g_EnginePens.At(EnginePenIndex(slot, 0));
    // The right and bottom edges are exclusive, so the box is 2c + 1 pixels wide and centred on
    // the point: c = 3 at px = 100 covers 97 to 103.
    const int l = px - c, t = py - c, r = px + c + 1, b = py + c + 1;
    switch (kind) {
    case 0: return SymbolFrameRect(dc, l, t, r, b, brush) ? 1 : 0;
    case 1: return SymbolFillRect(dc, l, t, r, b, brush) ? 1 : 0;
    case 2: {
        SymbolObjects objects(dc, pen, SymbolNullBrush());
        return dc->ellipse(l, t, r, b) ? 1 : 0;
    }
    case 3: {
        SymbolObjects objects(dc, pen, brush);
        return dc->ellipse(l, t, r, b) ? 1 : 0;
    }
    default: return 0;
    }
}

// Returns follow the same scheme as DrawPointMark, but the caller supplies the brush and keeps
// ownership. With a null brush kind 0 draws nothing and returns 0, while kind 1 fills with
// whatever brush the device has selected.
int CTovwinView::DrawGripMark(platform::DeviceContext* dc, double x, double y, double z, platform::Brush* brush,
                              int kind)
{
    if (m_bViewRotation != 0) RotateToView(x, y, &x, &y);
    if (m_nViewKind != 0) WorldToEye(x, y, z, &x, &y, &z);
    if (m_nViewKind == 7) {
        const int code = ClipCode3D(x, y, z);
        if (code != 0) return code;
        PerspectiveDivide(&x, &y, &z);
    } else {
        const int code = ClipOutCode2D(x, y, m_dClipLeft, m_dClipRight, m_dClipBottom, m_dClipTop);
        if (code != 0) return code;
    }
    int px, py;
    DrawingToScreen(x, y, &px, &py, 0);
    const int r = engineSettings.m_nMarkerSize;
    if (kind == 0) return SymbolFillRect(dc, px - r, py - r, px + r + 1, py + r + 1, brush) ? 1 : 0;
    if (kind == 1) {
        SymbolObjects objects(dc, SymbolNullPen(), brush);
        // The extra 2 allows for the exclusive edge and for the pixel lost without a pen, matching
        // the extent that kind 0 gets from SymbolFillRect.
        return dc->ellipse(px - r, py - r, px + r + 2, py + r + 2) ? 1 : 0;
    }
    return 0;
}
