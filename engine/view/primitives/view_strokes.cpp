// Line-type strokes: lines and arcs cut into the dashes of a pattern
// measured on paper, so that a line type keeps its paper length at every
// zoom; and the pens of a paper width.
#include <cmath>
#include <cstdint>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/distances.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

constexpr double kStrokePi = 3.14159265358979323846;
// Pieces one stroke may cut; beyond it the visible part is drawn solid
// (a pattern far below a pixel looks solid anyway).
constexpr double kStrokeMaxPieces = 1e6;

// The number of elements of a usable pattern (0: draw solid).
int StrokePatternCount(const uint16_t* pattern)
{
    if (!pattern || pattern[0] == 0 || pattern[1] == 0) return 0;
    int n = 0;
    while (pattern[n] != 0 && n < 64) ++n;
    return n;
}

// A device line with the one-pixel rule: a line on one pixel shows it.
void StrokeDeviceLine(const CTovwinView& view, platform::DeviceContext* dc, double x1, double y1, double x2,
                      double y2)
{
    int a, b, c, d;
    view.DrawingToScreen(x1, y1, &a, &b, 0);
    view.DrawingToScreen(x2, y2, &c, &d, 0);
    if (a == c && b == d) ++c;
    dc->move_to(a, b);
    dc->line_to(c, d);
}

// The piece clipped to the clip rectangle and drawn when anything is left.
void StrokeClippedLine(const CTovwinView& view, platform::DeviceContext* dc, double x1, double y1, double x2,
                       double y2)
{
    if (view.ClipLine2D(&x1, &y1, &x2, &y2) == 0) return;
    StrokeDeviceLine(view, dc, x1, y1, x2, y2);
}

}  // namespace

void CTovwinView::DrawPatternLine(platform::DeviceContext* dc, double x1, double y1, double x2, double y2,
                                  const uint16_t* pattern)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    const double len = std::hypot(x2 - x1, y2 - y1);
    const int n = StrokePatternCount(pattern);
    const double scale = m_pDocument && m_pDocument->m_dScale > 0 ? m_pDocument->m_dScale : 1.0;
    if (n == 0 || len * m_dScaleX < 1) {
        // Solid: a line wholly on one side of the clip rectangle is not
        // handed to the device; the device clips the rest.
        const int c1 = ClipOutCode2D(x1, y1, m_dClipLeft, m_dClipRight, m_dClipBottom, m_dClipTop);
        const int c2 = ClipOutCode2D(x2, y2, m_dClipLeft, m_dClipRight, m_dClipBottom, m_dClipTop);
        if ((c1 & c2) != 0) return;
        StrokeDeviceLine(*this, dc, x1, y1, x2, y2);
        return;
    }
    double total = 0;
    for (int i = 0; i < n; ++i) total += pattern[i] / 100.0 / scale;
    // Every element shrinks alike, so a shrunk pattern fits its line.
    const double k = engineSettings.m_bPatternShrink != 0 && total > len ? len / total : 1.0;
    const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    const bool alongY = std::fabs(y2 - y1) > std::fabs(x2 - x1);
    auto progress = [&](double x, double y) { return alongY ? (y - y1) / (y2 - y1) : (x - x1) / (x2 - x1); };

    // Only the part within the clip rectangle can show: the walk starts at
    // the last whole pass before it and stops past it.
    double vx1 = x1, vy1 = y1, vx2 = x2, vy2 = y2;
    if (ClipLine2D(&vx1, &vy1, &vx2, &vy2) == 0) return;
    const double visibleEnd = progress(vx2, vy2);
    const double pass = total * k;
    if (!(pass > 0)) return;
    const double skipped = std::floor(std::hypot(vx1 - x1, vy1 - y1) / pass) * pass;
    const double visibleLen = std::hypot(vx2 - vx1, vy2 - vy1);
    if ((visibleLen / pass + 1) * n > kStrokeMaxPieces) {
        StrokeDeviceLine(*this, dc, vx1, vy1, vx2, vy2);
        return;
    }
    double sx = x1 + skipped * ux, sy = y1 + skipped * uy;
    bool down = true, atEnd = false;
    double lastX1 = sx, lastY1 = sy, lastX2 = sx, lastY2 = sy;
    while (!atEnd) {
        for (int i = 0; i < n && !atEnd; ++i) {
            const double piece = pattern[i] / 100.0 / scale * k;
            double ex = sx + piece * ux, ey = sy + piece * uy;
            // A piece that reaches the end (within rounding) ends there.
            if (progress(ex, ey) >= 1 - 1e-12) {
                ex = x2, ey = y2;
                atEnd = true;
            }
            if (down) StrokeClippedLine(*this, dc, sx, sy, ex, ey);
            lastX1 = sx, lastY1 = sy, lastX2 = ex, lastY2 = ey;
            if (!atEnd) {
                sx = ex, sy = ey;
                down = !down;
                // Past the visible part nothing more can show.
                if (progress(sx, sy) > visibleEnd) return;
            }
        }
        if (!atEnd) down = true;
    }
    if (!down && engineSettings.m_bPatternFinish != 0) StrokeClippedLine(*this, dc, lastX1, lastY1, lastX2, lastY2);
}

void CTovwinView::DrawPatternArc(platform::DeviceContext* dc, double cx, double cy, double r, double start,
                                 double end, const uint16_t* pattern)
{
    const int n = StrokePatternCount(pattern);
    if (n == 0) {
        if (start == 0 && end == 360)
            DrawCircle2D(dc, cx, cy, r);
        else
            DrawArc2D(dc, cx, cy, r, start, end);
        return;
    }
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) return;
    if (!std::isfinite(start) || !std::isfinite(end)) return;
    const double scale = m_pDocument && m_pDocument->m_dScale > 0 ? m_pDocument->m_dScale : 1.0;
    const double span = end > start ? end - start : 360 - start + end;
    double total = 0;
    for (int i = 0; i < n; ++i) total += pattern[i] / 100.0 / scale * 360 / (2 * kStrokePi * r);
    if (!(total > 0) || (span / total + 1) * n > kStrokeMaxPieces) {
        DrawArc2D(dc, cx, cy, r, start, end);
        return;
    }
    double a = start, covered = 0, lastA = a, lastB = a;
    bool down = true, atEnd = false;
    while (!atEnd) {
        for (int i = 0; i < n && !atEnd; ++i) {
            const double piece = pattern[i] / 100.0 / scale * 360 / (2 * kStrokePi * r);
            double b = a + piece;
            NormalizeAngleDeg(&b);
            covered += piece;
            // The piece that reaches the arc's end (within rounding) ends
            // there.
            if (covered >= span - 1e-9) {
                b = end;
                atEnd = true;
            }
            if (down) DrawArc2D(dc, cx, cy, r, a, b);
            lastA = a, lastB = b;
            if (!atEnd) {
                a = b;
                down = !down;
            }
        }
        if (!atEnd) down = true;
    }
    if (!down && engineSettings.m_bPatternFinish != 0) DrawArc2D(dc, cx, cy, r, lastA, lastB);
}

void CTovwinView::DrawPatternCircle(platform::DeviceContext* dc, double cx, double cy, double r,
                                    const uint16_t* pattern)
{
    DrawPatternArc(dc, cx, cy, r, 0, 360, pattern);
}

platform::Pen* CTovwinView::CreatePaperWidthPen(int width, uint32_t colour) const
{
    const double scale = m_pDocument && m_pDocument->m_dScale > 0 ? m_pDocument->m_dScale : 1.0;
    const int w = TruncateToInt32(width / 100.0 / scale * m_dScaleX);
    // The device draws palette-relative colours as their RGB.
    const platform::ColorRef c = colour & 0x00FFFFFF;
    if (engineSettings.m_bGeometricPen != 0)
        return platform::ext_create_pen(platform::PEN_GEOMETRIC | (engineSettings.m_nPenEndCap & platform::PEN_ENDCAP_MASK) |
                                            (engineSettings.m_nPenJoin & platform::PEN_JOIN_MASK),
                                        w, c);
    return platform::create_pen(platform::PEN_SOLID, w, c);
}

void CTovwinView::DrawWideLine(platform::DeviceContext* dc, double x1, double y1, double x2, double y2,
                               const uint16_t* pattern, int width, uint32_t colour)
{
    if (ClipLine2D(&x1, &y1, &x2, &y2) == 0) return;
    platform::Pen* pen = CreatePaperWidthPen(width, colour);
    platform::Pen* old = dc->select_pen(pen);
    DrawPatternLine(dc, x1, y1, x2, y2, pattern);
    dc->select_pen(old);
    platform::delete_object(pen);
}

void CTovwinView::DrawWideArc(platform::DeviceContext* dc, double cx, double cy, double r, double start, double end,
                              const uint16_t* pattern, int width, uint32_t colour)
{
    if (m_bViewRotation != 0) {
        RotateToView(cx, cy, &cx, &cy);
        if (!(start == 0 && end == 360)) {
            start -= m_dViewRotation;
            end -= m_dViewRotation;
            NormalizeAngleDeg(&start);
            NormalizeAngleDeg(&end);
        }
    }
    if (IsArcVisible(cx, cy, r, start, end) == 0) return;
    platform::Pen* pen = CreatePaperWidthPen(width, colour);
    platform::Pen* old = dc->select_pen(pen);
    DrawPatternArc(dc, cx, cy, r, start, end, pattern);
    dc->select_pen(old);
    platform::delete_object(pen);
}
