// Drawing in pixels: lines, boxes, circles and pixels on the view or on any
// device context, block transfers of off-screen bitmaps, grabbing screen
// rectangles, clearing bitmaps, the drawing's colour palette and scrolling
// the view image.  A null device context is the view's.
#include <cmath>
#include <cstring>

#include "main/drawlib/store/zumen_record.h"
#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/view/float_bar.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/host/view/view_surface.h"
#include "main/host/view/offscreen_bitmap.h"
#include "platform/gfx/device_context.h"

namespace {

using platform::DeviceContext;

// Draws on platform device contexts in pixels, with a null handle standing for the view and
// fractional coordinates rounded to the nearest pixel. Lines, boxes and circles set up a scoped
// Drawing object, which selects pen, brush and mix mode and puts the previous ones back on every
// return. Variants for the view turn colour indexes into the current drawing's colours and then
// call the general ones. Pen width, styles and mix modes come from the shared state; without it or
// a device, these calls draw nothing and still return 1.
DeviceContext* device_of(HostDC dc) { return static_cast<DeviceContext*>(host_dc_or_view(dc)); }

int mode_at(const Xval* x, int index)
{
    // -1 means the current choice in the shared state. It is replaced before the range check, so a
    // stored index outside 0 to 3 also ends at slot 0.
    if (index == -1) index = x->rop_index;
    return x->draw_modes[index >= 0 && index < 4 ? index : 0];
}

// An index outside 0 to 7 falls back to slot 1, not slot 0.
int pen_style_at(const Xval* x, int index) { return x->pen_styles[index >= 0 && index < 8 ? index : 1]; }

// Selects a pen (and optionally a brush), sets the mix mode and a
// transparent background; restores and deletes them when it goes.
class Drawing {
public:
    // Takes ownership of the brush, which the destructor deletes; the device must outlive this
    // object.
    Drawing(DeviceContext* dc, int mix, int style, int width, int color, platform::Brush* brush)
        : dc_(dc),
          pen_(platform::create_pen(style, width, static_cast<platform::ColorRef>(color))),
          brush_(brush)
    {
        old_pen_ = dc_->select_pen(pen_);
        // Without a brush the stock null brush is selected, so closed shapes keep their inside
        // unpainted.
        old_brush_ = dc_->select_brush(brush_ != nullptr ? brush_ : null_brush());
        old_rop_ = dc_->set_rop2(mix);
        old_mode_ = dc_->set_bk_mode(platform::BK_TRANSPARENT);
    }
    ~Drawing()
    {
        dc_->set_bk_mode(old_mode_);
        if (old_rop_ != 0) dc_->set_rop2(old_rop_);
        // The old brush and pen go back first, because an object should no longer be selected in a
        // device when it is deleted.
        dc_->select_brush(old_brush_);
        dc_->select_pen(old_pen_);
        platform::delete_object(pen_);
        platform::delete_object(brush_);
    }
    // A copy would restore the device and delete the same pen and brush a second time.
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    static platform::Brush* null_brush()
    {
        return static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::NullBrush));
    }

private:
    DeviceContext* dc_;
    platform::Pen* pen_;
    platform::Brush* brush_;
    platform::Pen* old_pen_ = nullptr;
    platform::Brush* old_brush_ = nullptr;
    int old_rop_ = 0;
    int old_mode_ = 0;
};

std::uint32_t blit_operation(int type)
{
    switch (type) {
    case 1: return platform::BLT_SRCINVERT;
    case 3: return platform::BLT_SRCPAINT;
    case 4: return platform::BLT_SRCAND;
    // Types without a case of their own, such as 0 and 2, copy the source unchanged.
    default: return platform::BLT_SRCCOPY;
    }
}

int pen_color_at(const ZumenRecord* z, int index)
{
    // Without a drawing, or with an index outside 0 to 15, the colour is 0, which is black.
    return z != nullptr && index >= 0 && index < 16 ? z->pen_color[index] : 0;
}

OffscreenBitmap* make_bitmap(OffscreenBitmap* bitmap, int width, int height)
{
    Xproc* t = host_xproc();
    // Bitmaps are made through the shared table, so without a creator there the result is null
    // even when a bitmap was passed in.
    if (t == nullptr || t->offscreen_create == nullptr) return nullptr;
    return t->offscreen_create(bitmap, width, height, 0, 0);
}

}  // namespace

HostDC host_dc_or_view(HostDC dc) { return dc != nullptr ? dc : host_view_dc(); }

int host_draw_line_or_box(HostDC dc, double x1, double y1, double x2, double y2, int color,
                          const char* kind, int second_value, int mix_index)
{
    Xval* x = host_xval();
    DeviceContext* device = device_of(dc);
    if (x == nullptr || device == nullptr) return 1;
    const int mix = mode_at(x, mix_index);
    const int a = host_round_nearest(x1), b = host_round_nearest(y1);
    const int c = host_round_nearest(x2), d = host_round_nearest(y2);
    // "B" is an outline and "BF" a filled box, in either case. Null, an empty text or anything
    // else, such as "BX", draws a plain line. Later characters are read only after the earlier
    // ones match, so short texts stay within bounds.
    const bool box = kind != nullptr && (kind[0] == 'B' || kind[0] == 'b');
    const bool filled = box && (kind[1] == 'F' || kind[1] == 'f') && kind[2] == '\0';
    const bool outline = box && kind[1] == '\0';
    if (outline) {
        // second_value is a pen style for outlines and lines but the fill colour for filled boxes;
        // -1 selects the current style here.
        int style = second_value == -1 ? x->pen_style_index : second_value;
        if (style < 0 || style > 5) style = 1;
        Drawing pen(device, mix, pen_style_at(x, style), x->pen_width, color, nullptr);
        // A polyline does not close itself, so the first corner is repeated; the polygon below
        // needs just four.
        const platform::Point corners[5] = {{a, b}, {c, b}, {c, d}, {a, d}, {a, b}};
        device->polyline(corners, 5);
    } else if (filled) {
        // -1 fills with the border colour.
        const int fill = second_value == -1 ? color : second_value;
        Drawing pen(device, mix, pen_style_at(x, 1), x->pen_width, color,
                    platform::create_solid_brush(static_cast<platform::ColorRef>(fill)));
        const platform::Point corners[4] = {{a, b}, {c, b}, {c, d}, {a, d}};
        device->polygon(corners, 4);
    } else {
        if (color == -1) color = x->pen_colour;
        int style = second_value == -1 ? x->pen_style_index : second_value;
        // Unlike the outline, a line also turns style 0 into 1.
        if (style <= 0 || style > 5) style = 1;
        Drawing pen(device, mix, pen_style_at(x, style), x->pen_width, color, nullptr);
        device->move_to(a, b);
        device->line_to(c, d);
    }
    return 1;
}

int host_draw_box_in_view(double x1, double y1, double x2, double y2, int color_index,
                          const char* kind, int second_color_index)
{
    const ZumenRecord* z = host_current_drawing();
    return host_draw_line_or_box(nullptr, x1, y1, x2, y2, pen_color_at(z, color_index), kind,
                                 pen_color_at(z, second_color_index), -1);
}

int host_draw_circle_on_dc(HostDC dc, double cx, double cy, double radius, int color,
                           double start, double end, const char* fill, int fill_color)
{
    Xval* x = host_xval();
    DeviceContext* device = device_of(dc);
    if (x == nullptr || device == nullptr) return 1;
    if (color == -1) color = x->pen_colour;
    if (start == HOST_MISSING_D) start = 0.0;
    if (end == HOST_MISSING_D) end = 360.0;
    // Just the first letter counts here, so any text beginning with F fills the shape.
    const bool filled = fill != nullptr && (fill[0] == 'F' || fill[0] == 'f');
    const int left = host_round_nearest(cx - radius), top = host_round_nearest(cy - radius);
    const int right = host_round_nearest(cx + radius), bottom = host_round_nearest(cy + radius);
    // Equal angles, such as 90 and 90, mean a full circle; this must come before the ellipse test
    // below.
    if (start == end) {
        start = 0.0;
        end = 360.0;
    }
    Drawing pen(device, mode_at(x, -1), pen_style_at(x, x->pen_style_index), x->pen_width, color,
                filled ? platform::create_solid_brush(static_cast<platform::ColorRef>(fill_color))
                       : nullptr);
    if (start == 0.0 && end == 360.0) {
        device->ellipse(left, top, right, bottom);
        return 1;
    }
    const double to_radians = host_pi_value() / 180.0;
    // The angles become points on the circle. Pixel rows grow downward, so the sine is subtracted:
    // centre (100, 100), radius 50 and 90 degrees give (100, 50), the top.
    const int sx = host_round_nearest(cx + radius * std::cos(start * to_radians));
    const int sy = host_round_nearest(cy - radius * std::sin(start * to_radians));
    const int ex = host_round_nearest(cx + radius * std::cos(end * to_radians));
    const int ey = host_round_nearest(cy - radius * std::sin(end * to_radians));
    if (filled)
        device->pie(left, top, right, bottom, sx, sy, ex, ey);
    else
        device->arc(left, top, right, bottom, sx, sy, ex, ey);
    return 1;
}

int host_draw_arc_in_view(double cx, double cy, double radius, int color_index, double start,
                          double end, const char* fill, int fill_color_index)
{
    const Xval* x = host_xval();
    if (x == nullptr) return 1;
    const ZumenRecord* z = host_current_drawing();
    // Angles arrive in radians here, while the circle routine expects degrees: pi becomes 180.
    const double to_degrees = 180.0 / host_pi_value();
    return host_draw_circle_on_dc(nullptr, cx, cy, radius, pen_color_at(z, color_index),
                                  start * to_degrees, end * to_degrees, fill,
                                  pen_color_at(z, fill_color_index));
}

int host_set_pixel_in_view(double x, double y, int color)
{
    DeviceContext* device = device_of(nullptr);
    if (device != nullptr)
        device->set_pixel(host_round_nearest(x), host_round_nearest(y),
                          static_cast<platform::ColorRef>(color));
    return 1;
}

int host_draw_pixel_on_dc(HostDC dc, double x, double y, int color, int mix_index)
{
    Xval* xv = host_xval();
    DeviceContext* device = device_of(dc);
    if (xv == nullptr || device == nullptr) return 1;
    // -1 means white here, not the current pen colour as for lines.
    if (color == -1) color = 0xFFFFFF;
    const int px = host_round_nearest(x), py = host_round_nearest(y);
    Drawing pen(device, mode_at(xv, mix_index), platform::PEN_SOLID, 1, color, nullptr);
    device->move_to(px, py);
    // Drawn as a line of one step instead of a direct pixel write, so that the selected mix mode
    // applies.
    device->line_to(px + 1, py);
    return 1;
}

int host_get_pixel(HostDC dc, int x, int y)
{
    DeviceContext* device = device_of(dc);
    // -1 reports that there is no device to read.
    return device != nullptr ? static_cast<int>(device->get_pixel(x, y)) : -1;
}

int host_plot_pixel(int x, int y)
{
    const ZumenRecord* z = host_current_drawing();
    DeviceContext* device = device_of(nullptr);
    // The pixel takes the drawing's background colour, which wipes it out on a plain background.
    if (device != nullptr && z != nullptr) device->set_pixel(x, y, z->back_color);
    return 1;
}

int host_blit_bitmap(HostDC dc, double x, double y, OffscreenBitmap* bitmap, int type)
{
    // A null bitmap is the one case that returns 0; a missing device or bitmap context copies
    // nothing but returns 1.
    if (bitmap == nullptr) return 0;
    DeviceContext* device = device_of(dc);
    if (device == nullptr || bitmap->dc == nullptr) return 1;
    device->bit_blt(host_round_nearest(x), host_round_nearest(y), bitmap->width, bitmap->height,
                    bitmap->dc, 0, 0, blit_operation(type));
    return 1;
}

int host_blit_bitmap_in_view(double x, double y, OffscreenBitmap* bitmap, int type)
{
    return host_blit_bitmap(nullptr, x, y, bitmap, type);
}

OffscreenBitmap* host_grab_screen_rect(OffscreenBitmap* bitmap, HostDC dc, double x, double y,
                                       double width, double height)
{
    const int w = host_round_nearest(width), h = host_round_nearest(height);
    // Creation and copy use the same rounded size. The bitmap is made before the source is
    // checked, so it is returned even when nothing could be copied into it.
    bitmap = make_bitmap(bitmap, w, h);
    DeviceContext* device = device_of(dc);
    if (bitmap != nullptr && bitmap->dc != nullptr && device != nullptr)
        bitmap->dc->bit_blt(0, 0, w, h, device, host_round_nearest(x), host_round_nearest(y),
                            platform::BLT_SRCCOPY);
    return bitmap;
}

OffscreenBitmap* host_grab_view_rect(OffscreenBitmap* bitmap, double x, double y, double width,
                                     double height)
{
    return host_grab_screen_rect(bitmap, nullptr, x, y, width, height);
}

int host_clear_bitmap(OffscreenBitmap* bitmap, int color)
{
    Xproc* t = host_xproc();
    Xval* x = host_xval();
    FloatBar* panel = x != nullptr ? x->panel_bar : nullptr;
    // Bitmaps other than the panel's image are cleared with the given colour. For the panel's
    // image that colour is ignored in favour of the panel's own background.
    if (panel == nullptr || panel->image == nullptr || bitmap != panel->image) {
        if (t != nullptr && t->offscreen_clear != nullptr) t->offscreen_clear(bitmap, color);
        return 1;
    }
    // The parameter panel's own image: the whole panel is cleared.
    const int w = panel->page_width - 1, h = panel->page_height - 1;
    // The corners are inclusive, hence page size minus 1. Fill -1 repeats the border colour, and
    // mix index 0 is given explicitly so that the current mix mode has no influence on the masks.
    if (panel->mask_black != nullptr && panel->mask_black->dc != nullptr)
        host_draw_line_or_box(panel->mask_black->dc, 0, 0, w, h, 0x000000, "BF", -1, 0);
    if (panel->mask_white != nullptr && panel->mask_white->dc != nullptr)
        host_draw_line_or_box(panel->mask_white->dc, 0, 0, w, h, 0xFFFFFF, "BF", -1, 0);
    if (t != nullptr && t->offscreen_clear != nullptr) t->offscreen_clear(panel->image, panel->back_colour);
    // The refresh comes last so that it follows the clearing of both masks and the image.
    if (t != nullptr && t->panel_refresh_row != nullptr) t->panel_refresh_row(-1);
    return 1;
}

int host_set_palette_entry(int index, int color, int mode)
{
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return 0;
    const bool in_range = index >= 0 && index < 16;
    // Mode 1 restores defaults: a valid index restores one entry and returns its former colour, an
    // index out of range restores all sixteen and returns 0. In other modes an index out of range
    // changes nothing. A returned 0 may therefore also be a former black.
    if (mode == 1) {
        if (!in_range) {
            for (int i = 0; i < 16; ++i) z->pen_color[i] = static_cast<int32_t>(z->default_color[i]);
            return 0;
        }
        const int old = z->pen_color[index];
        z->pen_color[index] = static_cast<int32_t>(z->default_color[index]);
        return old;
    }
    if (!in_range) return 0;
    const int old = z->pen_color[index];
    z->pen_color[index] = color;
    return old;
}

int host_scroll_view_image(int vertical, int horizontal)
{
    DeviceContext* device = device_of(nullptr);
    if (device == nullptr) return 1;
    const int w = device->width(), h = device->height();
    const int dx = horizontal, dy = vertical;
    // Positive horizontal values move the image right: with width 800 and 30, columns 0 to 769 go
    // to 30. With -30, columns 30 to 799 go to 0.
    const int from_x = dx > 0 ? 0 : -dx, to_x = dx > 0 ? dx : 0;
    const int width = dx > 0 ? w - dx : w + dx;
    // The vertical sense is reversed: positive values move the image up. With height 600 and 20,
    // rows 20 to 599 go to 0.
    const int from_y = dy > 0 ? dy : 0, to_y = dy > 0 ? 0 : -dy;
    const int height = dy > 0 ? h - dy : h + dy;
    // A shift of the full view size or more leaves nothing to copy. The strip uncovered by a
    // smaller shift is not cleared here.
    if (width > 0 && height > 0)
        device->bit_blt(to_x, to_y, width, height, device, from_x, from_y, platform::BLT_SRCCOPY);
    return 1;
}
