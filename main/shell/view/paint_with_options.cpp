#include "main/shell/view/paint_with_options.h"

#include <cmath>
#include <cstring>

#include "main/drawlib/display/display.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_state.h"
#include "main/host/view/dc_fill.h"
#include "main/shell/app/display_options.h"
#include "main/shell/surface/double_buffer.h"
#include "main/host/view/offscreen_bitmap.h"

namespace {

constexpr double kPaintWithOptionsPi = 3.14159265358979323846;
constexpr int kBlackColourMode = 1;  // everything in the background colour

// Every value of the drawing the pass replaces.
struct SavedValues {
    int32_t pen_color[16];
    int32_t disp_pen_width;
    int32_t pen_width[16];
    double pen_width_mili[16];
    int32_t disp_layer[256];
    int32_t lock_layer[256];
    int32_t real_draw;
    uint32_t back_color;
    double crt_dpi;
    double trans_dx, trans_dy, trans_cx, trans_cy, trans_sx, trans_sy, trans_angle, trans_sin,
        trans_cos;
    int32_t arc_polyline_sw, last_win_dot_sw, paint_flame_sw, disp_moji_max_size, lf_height_type;
    int32_t ext_pen_sw, ext_pen_endcap, ext_pen_join, layer_order_paint, layer_order_up;
    int32_t text_orgin_disp_sw, link_line_disp_sw;
};

void save(const ZumenRecord* z, SavedValues& s)
{
    std::memcpy(s.pen_color, z->pen_color, sizeof s.pen_color);
    s.disp_pen_width = z->disp_pen_width;
    std::memcpy(s.pen_width, z->pen_width, sizeof s.pen_width);
    std::memcpy(s.pen_width_mili, z->pen_width_mili, sizeof s.pen_width_mili);
    std::memcpy(s.disp_layer, z->disp_layer, sizeof s.disp_layer);
    std::memcpy(s.lock_layer, z->lock_layer, sizeof s.lock_layer);
    s.real_draw = z->real_draw;
    s.back_color = z->back_color;
    s.crt_dpi = z->crt_dpi;
    s.trans_dx = z->trans_dx;
    s.trans_dy = z->trans_dy;
    s.trans_cx = z->trans_cx;
    s.trans_cy = z->trans_cy;
    s.trans_sx = z->trans_sx;
    s.trans_sy = z->trans_sy;
    s.trans_angle = z->trans_angle;
    s.trans_sin = z->trans_sin;
    s.trans_cos = z->trans_cos;
    s.arc_polyline_sw = z->arc_polyline_sw;
    s.last_win_dot_sw = z->last_win_dot_sw;
    s.paint_flame_sw = z->paint_flame_sw;
    s.disp_moji_max_size = z->disp_moji_max_size;
    s.lf_height_type = z->lf_height_type;
    s.ext_pen_sw = z->ext_pen_sw;
    s.ext_pen_endcap = z->ext_pen_endcap;
    s.ext_pen_join = z->ext_pen_join;
    s.layer_order_paint = z->layer_order_paint;
    s.layer_order_up = z->layer_order_up;
    s.text_orgin_disp_sw = z->text_orgin_disp_sw;
    s.link_line_disp_sw = z->link_line_disp_sw;
}

void restore(ZumenRecord* z, const SavedValues& s)
{
    z->link_line_disp_sw = s.link_line_disp_sw;
    z->text_orgin_disp_sw = s.text_orgin_disp_sw;
    z->layer_order_up = s.layer_order_up;
    z->layer_order_paint = s.layer_order_paint;
    z->ext_pen_join = s.ext_pen_join;
    z->ext_pen_endcap = s.ext_pen_endcap;
    z->ext_pen_sw = s.ext_pen_sw;
    z->lf_height_type = s.lf_height_type;
    z->disp_moji_max_size = s.disp_moji_max_size;
    z->paint_flame_sw = s.paint_flame_sw;
    z->last_win_dot_sw = s.last_win_dot_sw;
    z->arc_polyline_sw = s.arc_polyline_sw;
    z->trans_cos = s.trans_cos;
    z->trans_sin = s.trans_sin;
    z->trans_angle = s.trans_angle;
    z->trans_sy = s.trans_sy;
    z->trans_sx = s.trans_sx;
    z->trans_cy = s.trans_cy;
    z->trans_cx = s.trans_cx;
    z->trans_dy = s.trans_dy;
    z->trans_dx = s.trans_dx;
    z->crt_dpi = s.crt_dpi;
    z->back_color = s.back_color;
    std::memcpy(z->lock_layer, s.lock_layer, sizeof s.lock_layer);
    std::memcpy(z->disp_layer, s.disp_layer, sizeof s.disp_layer);
    std::memcpy(z->pen_width_mili, s.pen_width_mili, sizeof s.pen_width_mili);
    std::memcpy(z->pen_width, s.pen_width, sizeof s.pen_width);
    z->disp_pen_width = s.disp_pen_width;
    std::memcpy(z->pen_color, s.pen_color, sizeof s.pen_color);
    xtov_function(z, "Delete_Pen", 0, nullptr);
    z->real_draw = s.real_draw;
}

// The resolution that shows the window at paper size: the screen width in
// pixels over the window's paper width in inches.  0 when it cannot be had.
double paper_dpi(const ZumenRecord* z)
{
    if (!(z->print_scale != 0.0)) return 0.0;
    const double inches = z->dw_width * z->plot_scale / z->print_scale / 25.4;
    if (!(inches > 0.0) || !std::isfinite(inches)) return 0.0;
    const double dpi = z->dv_width / inches;
    return dpi > 0.0 && std::isfinite(dpi) ? dpi : 0.0;
}

int paint_with_options_to_pixel(double v)
{
    if (!(v > -1e9)) return -1'000'000'000;
    if (!(v < 1e9)) return 1'000'000'000;
    return static_cast<int>(std::trunc(v));
}

void replace_for_print(const Xval* x, ZumenRecord* z, double offset_x, double offset_y,
                       double scale_x, double scale_y, double angle, double center_x,
                       double center_y)
{
    for (int k = 0; k < 16; ++k)
        z->pen_color[k] = z->disp_mode == kBlackColourMode ? static_cast<int32_t>(z->back_color)
                                                           : z->print_pen_color[k];
    z->disp_pen_width = -1;  // lines with their own widths
    for (int k = 0; k < 16; ++k) {
        if (z->pen_width[k] < 1) z->pen_width[k] = -1;
        if (z->pen_width_mili[k] <= 0) z->pen_width_mili[k] = -1;
    }
    z->pen_width[0] = 1;
    z->pen_width_mili[0] = 0.1;
    if (x->print_lock_sw == 0) {
        for (int l = 0; l < 256; ++l)
            if (z->lock_layer[l] != 0) z->disp_layer[l] = 0;
    } else if (x->print_lock_sw == 2) {
        std::memset(z->lock_layer, 0, sizeof z->lock_layer);
    }
    xtov_function(z, "Delete_Pen", 0, nullptr);
    z->real_draw = x->print_real_sw;
    z->back_color = 0xFFFFFF;
    if (const double dpi = paper_dpi(z); dpi > 0.0) z->crt_dpi = dpi;
    const double radians = angle / 180.0 * kPaintWithOptionsPi;
    z->trans_dx = offset_x;
    z->trans_dy = offset_y;
    z->trans_cx = center_x;
    z->trans_cy = center_y;
    z->trans_sx = scale_x;
    z->trans_sy = scale_y;
    z->trans_angle = angle;
    z->trans_sin = std::sin(radians);
    z->trans_cos = std::cos(radians);
    z->arc_polyline_sw = x->arc_by_line;
    z->last_win_dot_sw = x->last_win_dot_sw;
    z->paint_flame_sw = x->paint_flame_sw;
    z->disp_moji_max_size = x->disp_moji_max_size;
    z->lf_height_type = x->lf_height_type;
    copy_extended_pen_option(x, z);
    z->layer_order_paint = layer_order_option(x);
    z->layer_order_up = x->layer_junn_disp_direction;
    z->text_orgin_disp_sw = 0;
    z->link_line_disp_sw = 0;
}

}  // namespace

int paint_drawing_with_options(ZumenRecord* z, HostDC dc, int start, double offset_x,
                               double offset_y, double scale_x, double scale_y, double angle,
                               double center_x, double center_y, int back_color)
{
    if (start < 0) return 0;
    const Xval* x = host_xval();
    if (z == nullptr) z = host_current_drawing();
    if (dc == nullptr && x != nullptr && x->view_bitmap != nullptr) dc = x->view_bitmap->dc;
    if (x == nullptr || z == nullptr || dc == nullptr) return 0;
    auto* device = static_cast<platform::DeviceContext*>(dc);
    if (back_color >= 0)
        dc_fill_rect(device, paint_with_options_to_pixel(z->dvxmin), paint_with_options_to_pixel(z->dvymin), paint_with_options_to_pixel(z->dvxmax) + 1,
                     paint_with_options_to_pixel(z->dvymax) + 1, static_cast<platform::ColorRef>(back_color));
    SavedValues saved;
    save(z, saved);
    replace_for_print(x, z, offset_x, offset_y, scale_x, scale_y, angle, center_x, center_y);
    const int drawn = xtov_gdisp(z, dc, start, z->disp_mode, x->print_nurikomi_sw + 2 * x->print_bmp_sw);
    view_flush_double_buffer();
    restore(z, saved);
    return drawn;
}

namespace {

// The pointer position of the host state; through the pointer service when
// there is one, so that the screen pointer moves with it.
void put_cursor(Xval* x, Xproc* t, double px, double py)
{
    if (t != nullptr && t->set_cursor_to_point != nullptr) {
        t->set_cursor_to_point(px, py);
        return;
    }
    x->cursor_x = px;
    x->cursor_y = py;
}

}  // namespace

void repaint_as_printed(ZumenRecord* z)
{
    Xval* x = host_xval();
    if (x == nullptr || x->drawing_locked != 0) return;
    if (z == nullptr) z = host_current_drawing();
    Xproc* t = host_xproc();
    if (t != nullptr && t->host_refresh_panels != nullptr) t->host_refresh_panels();
    paint_drawing_with_options(z, nullptr, 0, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFF);
    // The bars come back at their own places: the pop-up bar is shown one
    // pixel right of and below the pointer, so the pointer stands one pixel
    // above and left of the bar's corner for that step.
    const double cursor_x = x->cursor_x, cursor_y = x->cursor_y;
    const FloatBar* popup = x->popup_bar;
    if (popup != nullptr) put_cursor(x, t, popup->x - 1, popup->y - 1);
    if (t != nullptr && t->host_panel_at_cursor != nullptr) t->host_panel_at_cursor();
    if (popup != nullptr) put_cursor(x, t, cursor_x, cursor_y);
}
