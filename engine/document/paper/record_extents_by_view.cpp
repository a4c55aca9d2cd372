// Extents of the records whose box needs more than their stored points:
// texts (measured by the view or laid out from their sizes), embedded
// objects, lights and viewports (the boxes of their outline records).
#include <algorithm>
#include <cmath>

#include "engine/support/engine_settings.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/text_outlines.h"

namespace {

// Starts inverted, every minimum above its maximum, so the first point added sets both ends of
// each axis. A single point gives x0 == x1 and does not count as empty.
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

}  // namespace

void CTovwinDoc::TextRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                   double* z1)
{
    auto corners = engine_neighbours().view_text_corners;
    double xs[4], ys[4];
    // The view's corners may belong to a turned text, so each side of the box is the smallest or
    // largest of all four. When the switch is off, no hook is set or the hook returns 0, the box
    // is laid out from the sizes below.
    if (m_bMeasureByView == 1 && corners && corners(*this, rec, xs, ys)) {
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
    // viewScale is taken over only after the hook reports success; otherwise the document's own
    // m_dScale stays in force.
    if (engineSettings.m_bUseViewScale && view && view(*this, &viewScale)) scale = viewScale;
    GetTextBounds(rec, scale, x0, y0, z0, x1, y1, z1);
}

void CTovwinDoc::OleRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                  double* z1)
{
    // The stored point is the top edge: x 10, y 50, width 30 and height 20 give 10 to 40 by 30 to
    // 50. The min/max pairs keep the box ordered when a size is negative.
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
    // The table bound is tested before the index is used. A number beyond the table counts as not
    // point-only and gets the camera's box.
    const bool pointOnly = material < kExtensionTableEntries && (m_LightDefinitions[material][36] & 0x02) != 0;
    if (!pointOnly) {
        CameraRecordExtents(rec, x0, y0, z0, x1, y1, z1);
        return;
    }
    *x0 = *x1 = CellF64(rec, 80);
    *y0 = *y1 = CellF64(rec, 88);
    *z0 = *z1 = CellF64(rec, 96);
}

// The box of the viewport's outline record (PrimViewportOutline), merged
// into the values passed in (they never shrink).
void CTovwinDoc::ViewportRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                       double* z1)
{
    const RecordArea outline = PrimViewportOutline(rec);
    if (!outline || outline.count() < 1) return;
    RecordExtentsByViewBox box;
    // GetRecordExtents resets the box it is given, so it fills a local one; handing it the
    // caller's pointers would lose the values that are to be merged.
    GetRecordExtents(outline.data(), &box.x0, &box.y0, &box.z0, &box.x1, &box.y1, &box.z1, 0, 0, 0);
    if (box.empty()) return;
    *x0 = std::min(*x0, box.x0);
    *y0 = std::min(*y0, box.y0);
    *z0 = std::min(*z0, box.z0);
    *x1 = std::max(*x1, box.x1);
    *y1 = std::max(*y1, box.y1);
    *z1 = std::max(*z1, box.z1);
}
