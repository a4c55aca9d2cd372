/*
 * Shows primitives at a trial position by lending the drawing a temporary transform for one
 * display pass and then putting its own back. With the paper view on, modes other than
 * exclusive-or go to the paper painter instead. Two file-wide flags carry notes between the
 * drawing calls and the input wait: one is set by drawing and cleared when read, the other keeps
 * its last value. The display colour override is written as named values of the drawing, after
 * which its cached pens are dropped.
 */
#include "main/shell/surface/temp_drawing.h"

#include <cmath>

#include "main/drawlib/display/display.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/named_values.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/shell/app/display_options.h"
#include "main/shell/surface/double_buffer.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/view/paint_with_options.h"

namespace {

constexpr double kTempDrawingPi = 3.14159265358979323846;
constexpr int kXorMode = 7;
constexpr int kDrawAgainIndex = 3;

bool g_figure_drawn = false;
bool g_preview_held = false;

// The drawing's nine trans_ fields. Both places that build one fill it by position, so the order
// here must match theirs.
struct Transform {
    double dx, dy, cx, cy, sx, sy, angle, sin, cos;
};

Transform transform_of(const ZumenRecord* z)
{
    return {z->trans_dx, z->trans_dy, z->trans_cx, z->trans_cy, z->trans_sx,
            z->trans_sy, z->trans_angle, z->trans_sin, z->trans_cos};
}

void set_transform(ZumenRecord* z, const Transform& t)
{
    z->trans_dx = t.dx;
    z->trans_dy = t.dy;
    z->trans_cx = t.cx;
    z->trans_cy = t.cy;
    z->trans_sx = t.sx;
    z->trans_sy = t.sy;
    z->trans_angle = t.angle;
    z->trans_sin = t.sin;
    z->trans_cos = t.cos;
}

}  // namespace

int draw_primitive_temp(ZumenRecord* z, HostDC dc, int first, int color_mode, int fill_mode,
                        double center_x, double center_y, double scale_x, double scale_y,
                        double angle, double offset_x, double offset_y)
{
    const Xval* x = host_xval();
    if (z == nullptr) z = host_current_drawing();
    // The record's context is the back buffer while double buffering is on, which is why the flush
    // below is needed.
    if (dc == nullptr && x != nullptr && x->view_bitmap != nullptr) dc = x->view_bitmap->dc;
    if (z == nullptr || dc == nullptr || x == nullptr) return 0;
    // Exclusive-or skips this branch, so that repeating the call can still remove the figure.
    if (x->paper_view == 1 && color_mode != kXorMode) {
        // On paper the primitive is painted as printed, in the colour mode.
        const int32_t saved = z->disp_mode;
        z->disp_mode = color_mode;
        const int drawn = paint_drawing_with_options(z, dc, first, offset_x, offset_y, scale_x,
                                                     scale_y, angle, center_x, center_y, -1);
        z->disp_mode = saved;
        return drawn;
    }
    if (first < 0) return 0;
    // The record is shared with every other display pass, so its own transform must be back before
    // this returns.
    const Transform kept = transform_of(z);
    const double radians = angle / 180.0 * kTempDrawingPi;
    set_transform(z, {offset_x, offset_y, center_x, center_y, scale_x, scale_y, angle,
                      std::sin(radians), std::cos(radians)});
    copy_screen_display_options(x, z);
    // The bitmap mode travels above the fill mode: fill 1 with BMP_MODE 1 passes 3.
    const int drawn = xtov_gdisp(z, dc, first, color_mode, fill_mode + 2 * x->BMP_MODE);
    set_transform(z, kept);
    view_flush_double_buffer();
    return drawn;
}

void draw_current_primitive_temp()
{
    const Xval* x = host_xval();
    if (x == nullptr) return;
    // An index outside 0..3 takes entry 0 rather than reading past the table.
    const int mode = x->draw_modes[x->draw_mode_index >= 0 && x->draw_mode_index < 4 ? x->draw_mode_index : 0];
    const int drawn = draw_primitive_temp(host_current_drawing(), nullptr, x->last_written, mode, x->temp_draw_off,
                                          0, 0, 1, 1, 0, x->temp_offset_x, x->temp_offset_y);
    if (drawn != 0 && x->draw_mode_index == kDrawAgainIndex) g_figure_drawn = true;
}

bool temp_drawing_take_figure_drawn()
{
    const bool drawn = g_figure_drawn;
    g_figure_drawn = false;
    return drawn;
}

void temp_drawing_hold_drag_preview(bool hold) { g_preview_held = hold; }
bool temp_drawing_drag_preview_held() { return g_preview_held; }

void apply_display_colour()
{
    const Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    const double v = x->snap_value;
    // The range is tested before the cast because converting an out-of-range double is undefined;
    // NaN fails the test and becomes -1. Fractions are cut off, so 3.9 means colour 3.
    const int n = v > -1.0 && v < 256.0 ? static_cast<int>(v) : -1;
    if (n == 255) {
        xtov_set_val(z, "disp_line_color", 0, -1);
        xtov_set_val(z, "disp_text_color", 0, -1);
    } else if (n >= 0 && n < 16) {
        xtov_set_val(z, "disp_line_color", 0, z->pen_color[n]);
        xtov_set_val(z, "disp_text_color", 0, z->pen_color[n]);
    } else {
        return;  // no colour of that number
    }
    xtov_function(z, "delete_pen", 0, nullptr);
    z->pen_flush_sw = 1;
}
