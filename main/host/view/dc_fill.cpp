/*
 * Draws a rectangle with a temporary brush and the null pen, then puts back what it changed in the
 * context.
 */
#include "main/host/view/dc_fill.h"

#include <algorithm>

void dc_fill_rect(platform::DeviceContext* dc, int left, int top, int right, int bottom,
                  platform::ColorRef color)
{
    if (dc == nullptr) return;
    // Corners may come in either order, while an empty width or height draws nothing.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right == left || bottom == top) return;
    platform::Brush* brush = platform::create_solid_brush(color & 0xFFFFFF);
    platform::Pen* old_pen =
        dc->select_pen(static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)));
    platform::Brush* old_brush = dc->select_brush(brush);
    const int old_rop = dc->set_rop2(platform::ROP2_COPYPEN);
    // Without a pen a rectangle leaves out its right column and bottom row.
    dc->rectangle(left, top, right + 1, bottom + 1);
    dc->set_rop2(old_rop);
    dc->select_brush(old_brush);
    dc->select_pen(old_pen);
    // The old brush is selected again first, because a brush still selected must not be deleted.
    platform::delete_object(brush);
}
