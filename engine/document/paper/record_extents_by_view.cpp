// Extents of the records whose box needs more than their stored points:
// texts (measured by the view or laid out from their sizes), embedded
// objects, lights and viewports (their outlines).
#include <algorithm>
#include <cmath>

#include "engine/api/engine_app.h"
#include "engine/document/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/text_outlines.h"

namespace {

struct RecordExtentsByViewBox {
    double x0 = HUGE_VAL, y0 = HUGE_VAL, z0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL, z1 = -HUGE_VAL;
    void Add(double x, double y, double z)
    {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        z0 = std::min(z0, z);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
        z1 = std::max(z1, z);
    }
    bool empty() const { return x0 > x1; }
};

constexpr double kRecordExtentsByViewDegrees = 180.0 / M_PI;

double AngleOf(double cx, double cy, double x, double y)
{
    double a = std::atan2(y - cy, x - cx) * kRecordExtentsByViewDegrees;
    return a < 0 ? a + 360.0 : a;
}

// Whether angle a lies on the anticlockwise sweep from s to e.
bool Within(double s, double e, double a)
{
    const double sweep = e >= s ? e - s : e - s + 360.0;
    const double at = a >= s ? a - s : a - s + 360.0;
    return at <= sweep;
}

}  // namespace

void CTovwinDoc::TextRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                   double* z1)
{
    auto corners = engine_neighbours().view_text_corners;
    double xs[4], ys[4];
    if (m_nMeasureTextByView == 1 && corners && corners(*this, rec, xs, ys)) {
        const double z = CellF64(rec, 32);
        *x0 = *std::min_element(xs, xs + 4);
        *x1 = *std::max_element(xs, xs + 4);
        *y0 = *std::min_element(ys, ys + 4);
        *y1 = *std::max_element(ys, ys + 4);
        *z0 = *z1 = z;
        return;
    }
    double scale = m_dScale;
    double viewScale = 0;
    auto view = engine_neighbours().view_scale;
    if (theApp.m_bUseViewScale && view && view(*this, &viewScale)) scale = viewScale;
    GetTextBounds(rec, scale, x0, y0, z0, x1, y1, z1);
}

void CTovwinDoc::OleRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                  double* z1)
{
    const double x = CellF64(rec, 16), y = CellF64(rec, 24), w = CellF64(rec, 32), h = CellF64(rec, 40);
    *x0 = std::min(x, x + w);
    *x1 = std::max(x, x + w);
    *y0 = std::min(y - h, y);
    *y1 = std::max(y - h, y);
    *z0 = *z1 = 0.0;
}

void CTovwinDoc::LightRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                    double* z1)
{
    const int material = CellU16(rec, 20);
    const bool pointOnly = material < kMaterialCount && (m_Materials[material][36] & 0x02) != 0;
    if (!pointOnly) {
        CameraRecordExtents(rec, x0, y0, z0, x1, y1, z1);
        return;
    }
    *x0 = *x1 = CellF64(rec, 80);
    *y0 = *y1 = CellF64(rec, 88);
    *z0 = *z1 = CellF64(rec, 96);
}

void CTovwinDoc::ViewportRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                       double* z1)
{
    const int n = PrimCellCount(rec);
    const uint8_t kind = CellU8(rec, 16);
    RecordExtentsByViewBox box;
    for (int i = 1; i < n; ++i) {
        const Cgyz* c = rec + i;
        if ((kind == 0 || kind == 1) && PrimType(c) == kKindViewportRect) {
            const double cx = CellF64(c, 16), cy = CellF64(c, 24), a = CellF64(c, 32), b = CellF64(c, 40);
            const double t = CellF64(c, 48) / kRecordExtentsByViewDegrees, cs = std::cos(t), sn = std::sin(t);
            if (kind == 0) {
                for (int k = 0; k < 4; ++k) {
                    const double u = (k == 1 || k == 2) ? a : -a, v = k >= 2 ? b : -b;
                    box.Add(cx + u * cs - v * sn, cy + u * sn + v * cs, 0);
                }
            } else {
                // The box of a turned ellipse.
                const double hx = std::hypot(a * cs, b * sn), hy = std::hypot(a * sn, b * cs);
                box.Add(cx - hx, cy - hy, 0);
                box.Add(cx + hx, cy + hy, 0);
            }
            break;
        }
        if (kind == 2 && PrimType(c) == kKindViewportOutline) {
            const double sx = CellF64(c, 16), sy = CellF64(c, 24), ex = CellF64(c, 32), ey = CellF64(c, 40);
            box.Add(sx, sy, 0);
            box.Add(ex, ey, 0);
            if (!(CellU8(c, kCellFlag) & 0x01)) continue;
            // The arc through start, its middle point and end.
            const double mx = CellF64(c, 48), my = CellF64(c, 56);
            const double d = 2 * (sx * (my - ey) + mx * (ey - sy) + ex * (sy - my));
            if (std::fabs(d) < 1e-12) {
                box.Add(mx, my, 0);
                continue;
            }
            const double s2 = sx * sx + sy * sy, m2 = mx * mx + my * my, e2 = ex * ex + ey * ey;
            const double ccx = (s2 * (my - ey) + m2 * (ey - sy) + e2 * (sy - my)) / d;
            const double ccy = (s2 * (ex - mx) + m2 * (sx - ex) + e2 * (mx - sx)) / d;
            const double r = std::hypot(sx - ccx, sy - ccy);
            double a0 = AngleOf(ccx, ccy, sx, sy), a1 = AngleOf(ccx, ccy, ex, ey);
            if (!Within(a0, a1, AngleOf(ccx, ccy, mx, my))) std::swap(a0, a1);
            double ax0, ay0, az0, ax1, ay1, az1;
            ArcExtents(ccx, ccy, r, a0, a1, 0, 0, &ax0, &ay0, &az0, &ax1, &ay1, &az1, 0);
            box.Add(ax0, ay0, 0);
            box.Add(ax1, ay1, 0);
        }
    }
    if (box.empty()) return;
    *x0 = std::min(*x0, box.x0);
    *y0 = std::min(*y0, box.y0);
    *z0 = std::min(*z0, box.z0);
    *x1 = std::max(*x1, box.x1);
    *y1 = std::max(*y1, box.y1);
    *z1 = std::max(*z1, box.z1);
}
