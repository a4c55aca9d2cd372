/*
 * Draws the current drawing into an offscreen bitmap as a small printed page. The page's size,
 * resolution and margin are worked out first. The print routine then draws through the bitmap's
 * device context with the drawing's pens thinned for the moment, and the result is shifted from
 * the corner into the margins. The pens are restored right after the routine.
 */
#include "main/print/menu/print_preview.h"

#include <cmath>
#include <cstring>

#include "main/host/drawing/current_drawing.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/print/output/print_routine.h"
#include "platform/gfx/device_context.h"

namespace {

void preview_fill(platform::DeviceContext* dc, int left, int top, int right, int bottom, platform::ColorRef colour)
{
    if (right <= left || bottom <= top) return;
    platform::Brush* brush = platform::create_solid_brush(colour);
    platform::Brush* old_brush = dc->select_brush(brush);
    platform::Pen* old_pen = dc->select_pen(static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)));
    const int rop = dc->set_rop2(platform::ROP2_COPYPEN);
    // The null pen draws no outline, and the rectangle then stops one pixel short on the right and
    // at the bottom; the added 1 makes up for it.
    dc->rectangle(left, top, right + 1, bottom + 1);
    dc->set_rop2(rop);
    dc->select_pen(old_pen);
    // The old brush goes back first, since a brush must not be deleted while it is selected.
    dc->select_brush(old_brush);
    platform::delete_object(brush);
}

}  // namespace

PreviewPage print_preview_page(int bitmap_width, int bitmap_height, double paper_long_mm, int mode)
{
    PreviewPage p;
    const double W = bitmap_width, H = bitmap_height, r2 = std::sqrt(2.0);
    double long_side = 0;
    if (mode == 0) {
        p.width = W, p.height = W / r2, long_side = p.width;
    } else if (mode == 1) {
        p.width = H / r2, p.height = H, long_side = H;
    } else if (H < W) {
        p.width = W, p.height = W / r2;
        if (p.height > H) p.width = r2 * H, p.height = H;
        long_side = p.width;
    } else {
        // A bitmap of 100 by 200 starts with a width of 141, which is too wide, and ends as 100 by
        // 141.
        p.width = H / r2, p.height = H;
        if (p.width > W) p.width = W, p.height = r2 * W;
        long_side = p.height;
    }
    p.dpi = paper_long_mm > 0 ? long_side / (paper_long_mm / 25.4) : 0;
    p.margin = p.dpi * 5 / 25.4;
    return p;
}

int render_print_preview(OffscreenBitmap* bitmap, double paper_long_mm, int mode)
{
    ZumenRecord* z = host_current_drawing();
    if (bitmap == nullptr || bitmap->dc == nullptr || z == nullptr) return 0;
    platform::DeviceContext* dc = bitmap->dc;
    const PreviewPage p = print_preview_page(bitmap->width, bitmap->height, paper_long_mm, mode);
    const int P = static_cast<int>(p.width), Q = static_cast<int>(p.height);
    const double m = p.margin;
    preview_fill(dc, 0, 0, bitmap->width, bitmap->height, 0x808080);
    preview_fill(dc, 0, 0, P, Q, 0xFFFFFF);
    // Without a paper length there is no resolution to draw at; the blank page counts as success.
    if (!(p.dpi > 0)) return 1;
    // Pens of the preview: one pixel wide, or their own style when thin.
    int32_t widths[16];
    double milis[16];
    // The routine reads the pens from the drawing itself, so they are changed in place and must be
    // copied back before returning.
    std::memcpy(widths, z->pen_width, sizeof widths);
    std::memcpy(milis, z->pen_width_mili, sizeof milis);
    for (int i = 0; i < 16; ++i) {
        if (!(z->pen_width_mili[i] > 0)) z->pen_width_mili[i] = -1;
        z->pen_width[i] = z->pen_width[i] > 0 ? 1 : -1;
    }
    z->pen_width[0] = 1;
    print_drawing_on_dc(z, dc, m, m, P, Q, P - 2 * m, Q - 2 * m, p.dpi, 1, 0, 0);
    std::memcpy(z->pen_width, widths, sizeof widths);
    std::memcpy(z->pen_width_mili, milis, sizeof milis);
    // The routine drew the printable area at the corner: move it into the
    // margins and whiten what lies around it.
    const int pw = static_cast<int>(P - 2 * m), ph = static_cast<int>(Q - 2 * m), mi = static_cast<int>(m);
    preview_fill(dc, pw, 0, P, Q, 0xFFFFFF);
    preview_fill(dc, 0, ph, P, Q, 0xFFFFFF);
    if (pw > 0 && ph > 0) {
        // The shift goes through a second bitmap because source and target overlap on the same
        // surface.
        std::unique_ptr<platform::DeviceContext> keep = dc->create_compatible();
        platform::Bitmap* surface = platform::create_bitmap(pw, ph);
        platform::Bitmap* old = keep->select_bitmap(surface);
        keep->bit_blt(0, 0, pw, ph, dc, 0, 0, platform::BLT_SRCCOPY);
        dc->bit_blt(mi, mi, pw, ph, keep.get(), 0, 0, platform::BLT_SRCCOPY);
        keep->select_bitmap(old);
        platform::delete_object(surface);
    }
    // The shift leaves the old first columns and rows in place; whitening them makes the left and
    // top margins.
    preview_fill(dc, 0, 0, mi, Q, 0xFFFFFF);
    preview_fill(dc, 0, 0, P, mi, 0xFFFFFF);
    return 1;
}
