/*
 * Turns a gradient hatch into closed, filled polylines, one for each band of constant colour.
 * FillGradient moves the extents into a frame with the start point at the origin and the gradient
 * along +x, takes the band width and colour steps from GradientSteps, and lays the bands from left
 * to right. The finished bands are then rotated and moved back to their place in the drawing. They
 * cover the whole extents and are not cut to the hatch's outline here.
 */
#include <algorithm>
#include <cmath>

#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "engine/records/layouts/record_layouts.h"

int GradientSteps(int c0, int c1, double length, double* width, double* dr, double* dg, double* db, int step)
{
    if (step < 1) step = 5;
    const int r = (c1 & 0xFF) - (c0 & 0xFF);
    const int g = ((c1 >> 8) & 0xFF) - ((c0 >> 8) & 0xFF);
    const int b = ((c1 >> 16) & 0xFF) - ((c0 >> 16) & 0xFF);
    *width = length;
    const int m = std::max({std::abs(r), std::abs(g), std::abs(b)});
    if (static_cast<double>(m) / step >= 1) {
        // With a largest channel difference of 255 and a step of 16, 15.94 is rounded up to 16
        // bands. A difference equal to the step would give one band and is raised to 2.
        const int k = std::max(2, static_cast<int>(std::ceil(static_cast<double>(m) / step)));
        *width = length / k;
        *dr = static_cast<double>(r) / k, *dg = static_cast<double>(g) / k, *db = static_cast<double>(b) / k;
        return k;
    }
    *dr = *dg = *db = 0;
    return 0;
}

int AppendGradientBand(CGyzBuf* out, const Cgyz* hatch, double x1, double y1, double x2, double y2, int rgb)
{
    Cgyz cells[5] = {};
    SetCellU8(cells, kCellType, kPrimPolyline);
    PrimSetCellCount(cells, 5);
    SetCellU8(cells, polyline_record::kFlags, kPolyClosed | kPolyOutlineOff);
    PrimSetFillColor(cells, 257, rgb);
    // The fifth corner repeats the first, so the fourth side closes the outline.
    const double xs[5] = {x1, x2, x2, x1, x1}, ys[5] = {y1, y1, y2, y2, y1};
    for (int i = 0; i < 4; ++i) {
        PrimInitLineCell(cells + 1 + i, xs[i], ys[i], xs[i + 1], ys[i + 1], 0, 0);
        PrimSetCellCount(cells + 1 + i, 1);
    }
    for (Cgyz& c : cells) PrimCopyAttributes(&c, hatch);
    out->Append(5, cells);
    return 1;
}

int FillGradient(CGyzBuf* out, const Cgyz* hatch, double x1, double y1, double x2, double y2)
{
    const double px = CellF64(hatch, hatch_gradient_fill::kStartX), py = CellF64(hatch, hatch_gradient_fill::kStartY);
    const double qx = CellF64(hatch, hatch_gradient_fill::kEndX), qy = CellF64(hatch, hatch_gradient_fill::kEndY);
    const int c0 = CellI32(hatch, hatch_gradient_fill::kStartColor) & 0xFFFFFF,
              c1 = CellI32(hatch, hatch_gradient_fill::kEndColor) & 0xFFFFFF;
    const int end_colour = CellI32(hatch, hatch_gradient_fill::kEndColor);
    const double a = VectorAngleDeg(qx - px, qy - py);
    const double rad = VectorAngleRad(qx - px, qy - py);
    const double length = std::hypot(qx - px, qy - py);
    double w, dr, dg, db;
    GradientSteps(c0, c1, length, &w, &dr, &dg, &db, CellU8(hatch, hatch_gradient_fill::kStep));
    // A start and end at the same point give a width of 0, which would divide by zero where the
    // first colour is worked out.
    if (w < 0.0001) w = 0.0001;

    const bool turned = !((qy - py) == 0 && (qx - px) >= 0);
    double xs[4] = {x1 - px, x2 - px, x2 - px, x1 - px};
    double ys[4] = {y1 - py, y1 - py, y2 - py, y2 - py};
    if (turned) {
        const double c = std::cos(rad), s = std::sin(rad);
        for (int i = 0; i < 4; ++i) {
            const double x = xs[i], y = ys[i];
            xs[i] = x * c + y * s;
            ys[i] = y * c - x * s;
        }
    }
    double xmin = xs[0], xmax = xs[0], ymin = ys[0], ymax = ys[0];
    for (int i = 1; i < 4; ++i) {
        xmin = std::fmin(xmin, xs[i]), xmax = std::fmax(xmax, xs[i]);
        ymin = std::fmin(ymin, ys[i]), ymax = std::fmax(ymax, ys[i]);
    }

    double r = c0 & 0xFF, g = (c0 >> 8) & 0xFF, b = (c0 >> 16) & 0xFF;
    // Extents that begin after the start point take the colour already reached there: xmin 12.5
    // with bands 6.25 wide is two steps on.
    if (xmin > 0) r += dr * xmin / w, g += dg * xmin / w, b += db * xmin / w;
    auto colour = [&] {
        return ((static_cast<int>(std::trunc(b)) & 0xFF) << 16) | ((static_cast<int>(std::trunc(g)) & 0xFF) << 8) |
               (static_cast<int>(std::trunc(r)) & 0xFF);
    };
    const int first = out->m_nCount;
    double x = xmin;
    while (x < xmax) {
        if (x < 0) {
            // Before the start point: the start colour, and the band from the
            // start point keeps it too.
            if (-x > 0.0001) AppendGradientBand(out, hatch, x, ymin, 0, ymax, colour());
            x = 0;
            continue;
        }
        if (x >= length) {
            if (xmax - x > 0.0001) AppendGradientBand(out, hatch, x, ymin, xmax, ymax, end_colour);
            break;
        }
        AppendGradientBand(out, hatch, x, ymin, x + w, ymax, colour());
        // Rounding in the repeated sums could carry a channel past its range, and the 0xFF mask
        // would then wrap 256 round to 0.
        r = std::clamp(r + dr, 0.0, 255.0), g = std::clamp(g + dg, 0.0, 255.0), b = std::clamp(b + db, 0.0, 255.0);
        x += w;
    }
    // The turn is about the start point, which is still the origin, so it has to come before the
    // move. Cells before first were in the output already and stay untouched.
    if (turned) PrimArrayRotateDeg(out->m_pRec + first, out->m_nCount - first, 0, 0, 0, a);
    PrimArrayMove(out->m_pRec + first, out->m_nCount - first, px, py, 0);
    return out->m_nCount;
}
