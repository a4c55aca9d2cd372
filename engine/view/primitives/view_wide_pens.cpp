// Points, arc records, elliptic arcs and polylines drawn with a pen of a
// paper width: each makes its pen, selects it, draws through the stroke
// routines and puts the previous pen back before deleting its own.
#include <cmath>
#include <cstdint>

#include "engine/records/record_cell.h"
#include "engine/geometry/plane/angles.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

// The wide pen (and a brush of its colour) selected while it lives.
class WidePenScope {
public:
    // The pen gets the whole colour value, and the view turns the paper width into a pen.
    // Selecting happens here and undoing in the destructor, so each early return in a caller has
    // to come before the scope is made.
    WidePenScope(const CTovwinView& view, platform::DeviceContext* dc, int width, uint32_t colour, bool brush)
        : dc_(dc), pen_(view.CreatePaperWidthPen(width, colour))
    {
        // The pen found in the context is kept, because the new one must be deselected before it
        // can be deleted.
        oldPen_ = dc_->select_pen(pen_);
        if (brush) {
            // Only the low 24 bits reach the brush: 0x01FF8040 becomes 0xFF8040.
            brush_ = platform::create_solid_brush(colour & 0x00FFFFFFu);
            oldBrush_ = dc_->select_brush(brush_);
        }
    }
    ~WidePenScope()
    {
        // The old objects go back first, since a pen or brush still selected must not be deleted.
        // A brush_ of null means that none was asked for and none needs putting back.
        dc_->select_pen(oldPen_);
        if (brush_) dc_->select_brush(oldBrush_);
        platform::delete_object(pen_);
        platform::delete_object(brush_);
    }
    // A copy would delete the same pen a second time.
    WidePenScope(const WidePenScope&) = delete;
    WidePenScope& operator=(const WidePenScope&) = delete;

private:
    platform::DeviceContext* dc_;
    platform::Pen* pen_;
    platform::Pen* oldPen_ = nullptr;
    platform::Brush* brush_ = nullptr;
    platform::Brush* oldBrush_ = nullptr;
};

}  // namespace

void CTovwinView::DrawWidePoint(platform::DeviceContext* dc, const Cgyz* rec, int width, uint32_t colour)
{
    if (!dc || !rec) return;
    double x = CellF64(rec, 16), y = CellF64(rec, 24), z = CellF64(rec, 48);
    double angle = CellF64(rec, 40);
    // A coordinate that is not finite drops the point, while a bad angle only falls back to 0.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    if (!std::isfinite(angle)) angle = 0;
    // The symbol turns with the view: an angle of 30 in a view rotated by 90 becomes -60 before it
    // is normalised.
    if (m_bViewRotation != 0) {
        RotateToView(x, y, &x, &y);
        angle -= m_dViewRotation;
        NormalizeAngleDeg(&angle);
    }
    if (m_nViewKind != 0) {
        WorldToEye(x, y, z, &x, &y, &z);
        // The clip test has to come before the perspective division, and a clipped point leaves
        // before a pen is made.
        if (m_nViewKind == 7) {
            if (ClipCode3D(x, y, z) != 0) return;
            PerspectiveDivide(&x, &y, &z);
        }
    }
    WidePenScope scope(*this, dc, width, colour, true);
    DrawPointSymbol(dc, x, y, CellU8(rec, 32), angle, CellF64(rec, 56));
}

void CTovwinView::DrawWideArcRecord(platform::DeviceContext* dc, const Cgyz* rec, const uint16_t* pattern, int width,
                                    uint32_t colour)
{
    if (!dc || !rec) return;
    DrawWideArc(dc, CellF64(rec, 16), CellF64(rec, 24), CellF64(rec, 80), CellF64(rec, 88), CellF64(rec, 96),
                pattern, width, colour);
}

void CTovwinView::DrawWideEllipticArc(platform::DeviceContext* dc, double cx, double cy, double rx, double ry,
                                      double start, double end, double rotation, const uint16_t* pattern, int width,
                                      uint32_t colour)
{
    if (!dc) return;
    if (m_bViewRotation != 0) {
        RotateToView(cx, cy, &cx, &cy);
        rotation -= m_dViewRotation;
        NormalizeAngleDeg(&rotation);
    }
    // The test takes the centre and rotation already turned into the view; start and end stay as
    // given, because rotation carries the turn.
    if (IsEllipticArcVisible(cx, cy, rx, ry, start, end, rotation) == 0) return;
    WidePenScope scope(*this, dc, width, colour, false);
    DrawPatternEllipticArc(dc, cx, cy, rx, ry, start, end, rotation, pattern);
}

void CTovwinView::DrawWideEllipticArcRecord(platform::DeviceContext* dc, const Cgyz* rec, const uint16_t* pattern,
                                            int width, uint32_t colour)
{
    if (!dc || !rec) return;
    // The cell at 80 holds the rotation, so it is read out of order and passed after start and
    // end.
    DrawWideEllipticArc(dc, CellF64(rec, 16), CellF64(rec, 24), CellF64(rec, 32), CellF64(rec, 40), CellF64(rec, 88),
                        CellF64(rec, 96), CellF64(rec, 80), pattern, width, colour);
}

void CTovwinView::DrawWidePolyline(platform::DeviceContext* dc, const Cgyz* rec, const uint16_t* pattern, int width,
                                   uint32_t colour)
{
    if (!dc || !rec) return;
    WidePenScope scope(*this, dc, width, colour, false);
    DrawPatternPolyline(dc, rec, pattern);
}
