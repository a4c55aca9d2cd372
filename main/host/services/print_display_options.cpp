#include "main/host/services/print_display_options.h"

#include <cmath>
#include <cstring>

#include "main/drawlib/display/view_window.h"
#include "main/drawlib/store/drawing_state.h"
#include "platform/gfx/device_context.h"

namespace {

// The lightest halftone leaves every second row and column white: a grid
// drawn before the drawing.
void print_white_grid(platform::DeviceContext* dc, double far_x, double far_y)
{
    if (dc == nullptr || !std::isfinite(far_x) || !std::isfinite(far_y)) return;
    const int x1 = static_cast<int>(std::fmin(far_x, 1e6)), y1 = static_cast<int>(std::fmin(far_y, 1e6));
    platform::Pen* pen = platform::create_pen(platform::PEN_SOLID, 1, 0xFFFFFF);
    platform::Pen* old = dc->select_pen(pen);
    const int rop = dc->set_rop2(platform::ROP2_COPYPEN);
    for (int y = 0; y < y1; y += 2) {
        dc->move_to(0, y);
        dc->line_to(x1 + 1, y);
    }
    for (int x = 0; x < x1; x += 2) {
        dc->move_to(x, 0);
        dc->line_to(x, y1 + 1);
    }
    dc->set_rop2(rop);
    dc->select_pen(old);
    platform::delete_object(pen);
}

}  // namespace

void PrintDisplayOptions::apply_common(ZumenRecord* z, const Xval* x, int32_t real_draw_value, uint32_t background)
{
    applied = true;
    // 1-3: pens
    std::memcpy(pen_color, z->pen_color, sizeof pen_color);
    std::memcpy(z->pen_color, z->print_pen_color, sizeof z->pen_color);
    disp_pen_width = z->disp_pen_width;
    z->disp_pen_width = -1;
    pen_width0 = z->pen_width[0];
    pen_width_mili0 = z->pen_width_mili[0];
    z->pen_width[0] = 1;
    z->pen_width_mili[0] = 0.1;
    // 4: locked layers
    std::memcpy(disp_layer, z->disp_layer, sizeof disp_layer);
    std::memcpy(lock_layer, z->lock_layer, sizeof lock_layer);
    for (int i = 0; i < 256; ++i) {
        if (z->lock_layer[i] != 1) continue;
        if (x->print_lock_sw == 0) z->disp_layer[i] = 0;
        if (x->print_lock_sw == 2) z->lock_layer[i] = 0;
    }
    // 5-6
    xtov_function(z, "Delete_Pen", 0.0, nullptr);
    real_draw = z->real_draw;
    z->real_draw = real_draw_value;
    back_color = z->back_color;
    z->back_color = background;
}

void PrintDisplayOptions::apply_display_settings(ZumenRecord* z, const Xval* x)
{
    z->last_win_dot_sw = x->last_win_dot_sw;
    text_orgin_disp_sw = z->text_orgin_disp_sw;
    link_line_disp_sw = z->link_line_disp_sw;
    z->text_orgin_disp_sw = 0;
    z->link_line_disp_sw = 0;
    z->disp_moji_max_size = x->disp_moji_max_size;
    z->lf_height_type = x->lf_height_type;
    z->crt_dpi = x->crt_dpi;
    if (x->ext_pen_sw != 0) {
        z->ext_pen_sw = 1;
        z->ext_pen_endcap = platform::PEN_ENDCAP_SQUARE;
        z->ext_pen_join = platform::PEN_JOIN_MITER;
    } else {
        z->ext_pen_sw = 0;
    }
    z->paint_flame_sw = x->paint_flame_sw;
    const double order = x->setbl[97] + 0.5;
    z->layer_order_paint = std::isfinite(order) && std::fabs(order) < 2e9 ? static_cast<int32_t>(order) : 0;
    z->layer_order_up = x->layer_junn_disp_direction;
}

void PrintDisplayOptions::apply(ZumenRecord* z, const Xval* x, int output_type, HostDC dc)
{
    if (z == nullptr || x == nullptr) return;
    apply_common(z, x, x->print_real_sw, 0xFFFFFF);
    // 7
    z->dot_skip_limit = output_type == 1 ? 0 : 100;
    // 8
    if (x->bmp_diza_sw == 2 && x->bmp_diza_akaruku == 3)
        print_white_grid(static_cast<platform::DeviceContext*>(dc), z->dvxmax, z->dvymax);
    // 9 (the text style of the header texts is saved by their writer)
    z->lock_layer[0] = 0;
    xtov_function(z, "Delete_Pen", 0.0, nullptr);
    // 10
    apply_display_settings(z, x);
}

void PrintDisplayOptions::apply_for_image(ZumenRecord* z, const Xval* x, uint32_t background)
{
    if (z == nullptr || x == nullptr) return;
    apply_common(z, x, 1, background);
    apply_display_settings(z, x);
}

void PrintDisplayOptions::restore(ZumenRecord* z) const
{
    if (z == nullptr || !applied) return;
    z->text_orgin_disp_sw = text_orgin_disp_sw;
    z->link_line_disp_sw = link_line_disp_sw;
    z->back_color = back_color;
    z->real_draw = real_draw;
    std::memcpy(z->disp_layer, disp_layer, sizeof disp_layer);
    std::memcpy(z->lock_layer, lock_layer, sizeof lock_layer);
    z->pen_width[0] = pen_width0;
    z->pen_width_mili[0] = pen_width_mili0;
    z->disp_pen_width = disp_pen_width;
    std::memcpy(z->pen_color, pen_color, sizeof pen_color);
    xtov_function(z, "Delete_Pen", 0.0, nullptr);
}
