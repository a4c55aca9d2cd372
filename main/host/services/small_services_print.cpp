// The running value print_y (the repeat delay of the interactive zoom and
// pan commands), the print band count, and the scaled rendering of a
// drawing into any device context (the image export renders through it).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "main/drawlib/display/display.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/services/small_services.h"

double host_set_print_y(double value)
{
    if (Xval* x = host_xval()) x->print_y = value;
    return value;
}

double host_reset_print_y() { return host_set_print_y(0.0); }

void host_advance_print_y_by(double steps) { host_advance_print_y(steps); }

void host_reset_print_y_value() { host_reset_print_y(); }

double host_advance_print_y(double step)
{
    Xval* x = host_xval();
    if (x == nullptr) return 0.0;
    double by;
    if (step <= 0.0) {
        by = x->cpu_megahz != 0.0 ? 1.66 / x->cpu_megahz / 5.0 : 0.0;
        if (x->short_cross_width != 1) by *= 1.7;
    } else {
        by = step;
        const ZumenRecord* z = host_current_drawing();
        if (z == nullptr || z->disp_pen_width != 1) by *= 1.7;
    }
    x->print_y -= by;
    return x->print_y;
}

void host_update_print_band_count()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    const double root2 = std::sqrt(2.0);
    if (x->prev_paper_tate == 0) {
        x->print_paper_width_mm = x->paper_width2;
        x->print_paper_height_mm = x->paper_width2 / root2;
    } else if (x->prev_paper_tate == 1) {
        x->print_paper_width_mm = x->paper_width2 / root2;
        x->print_paper_height_mm = x->paper_width2;
    }
    const double across = x->print_paper_width_mm / 25.4 * x->pdf_dpi;
    const double down = x->print_paper_height_mm / 25.4 * x->pdf_dpi;
    const double bands = across * down / 3871000.0;
    int n = bands >= 1.0 && bands < 2147483647.0 ? static_cast<int>(bands) : 0;
    if (bands >= 2147483647.0) n = 2147483647;
    x->print_band_count = n == 0 ? 1 : n;
}

namespace {

// Every drawing field the rendering changes and puts back.
struct SavedDisplay {
    int32_t print_device;
    double dv[4];
    double dw[4];
    double bscale;
    int32_t pen_color[16];
    int32_t disp_pen_width;
    int32_t pen_width0;
    double pen_width_mili0;
    int32_t disp_layer[256];
    int32_t lock_layer[256];
    int32_t real_draw;
    uint32_t back_color;
    int32_t arc_polyline_sw;
    int32_t text_orgin_disp_sw;
    int32_t link_line_disp_sw;
};

}  // namespace

int host_render_drawing_scaled(ZumenRecord* z, HostDC dc, double dpi, double width, double height)
{
    Xval* x = host_xval();
    if (z == nullptr || x == nullptr) return 0;
    SavedDisplay s{};
    // 1-2
    s.print_device = z->print_device;
    z->print_device = 3;
    z->device_dpi = dpi;
    s.dv[0] = z->dvxmin, s.dv[1] = z->dvymin, s.dv[2] = z->dvxmax, s.dv[3] = z->dvymax;
    z->dvxmin = 0, z->dvymin = 0, z->dvxmax = width, z->dvymax = height;
    // 3
    s.dw[0] = z->dwxmin, s.dw[1] = z->dwymin, s.dw[2] = z->dwxmax, s.dw[3] = z->dwymax;
    s.bscale = z->disp_bscale;
    z->disp_bscale = dpi / 25.4 * z->plot_scale / z->print_scale;
    z->dwxmin = z->header_values[0];
    z->dwymin = z->header_values[1];
    z->dwxmax = z->dwxmin + width / z->disp_bscale;
    z->dwymax = z->dwymin + height / z->disp_bscale;
    // 4-5
    std::memcpy(s.pen_color, z->pen_color, sizeof s.pen_color);
    std::memcpy(z->pen_color, z->print_pen_color, sizeof z->pen_color);
    s.disp_pen_width = z->disp_pen_width;
    z->disp_pen_width = -1;
    s.pen_width0 = z->pen_width[0];
    z->pen_width[0] = 1;
    s.pen_width_mili0 = z->pen_width_mili[0];
    z->pen_width_mili[0] = 0.1;
    // 6
    std::memcpy(s.disp_layer, z->disp_layer, sizeof s.disp_layer);
    std::memcpy(s.lock_layer, z->lock_layer, sizeof s.lock_layer);
    for (int i = 0; i < 256; ++i) {
        if (x->print_lock_sw == 0 && z->lock_layer[i] == 1) z->disp_layer[i] = 0;
        if (x->print_lock_sw == 2 && z->lock_layer[i] == 1) z->lock_layer[i] = 0;
    }
    // 7
    xtov_function(z, "Delete_Pen", 0.0, nullptr);
    // 8
    s.real_draw = z->real_draw;
    z->real_draw = 1;
    s.back_color = z->back_color;
    z->back_color = static_cast<uint32_t>(x->image_back_color);
    s.arc_polyline_sw = z->arc_polyline_sw;
    z->arc_polyline_sw = x->arc_by_line;
    z->last_win_dot_sw = x->last_win_dot_sw;
    s.text_orgin_disp_sw = z->text_orgin_disp_sw;
    s.link_line_disp_sw = z->link_line_disp_sw;
    z->text_orgin_disp_sw = 0;
    z->link_line_disp_sw = 0;
    z->disp_moji_max_size = x->disp_moji_max_size;
    z->lf_height_type = x->lf_height_type;
    z->crt_dpi = x->crt_dpi;
    if (x->ext_pen_sw != 0) {
        z->ext_pen_sw = 1;
        z->ext_pen_endcap = 256;
        z->ext_pen_join = 8192;
    } else {
        z->ext_pen_sw = 0;
    }
    z->paint_flame_sw = x->paint_flame_sw;
    const double order = x->setbl[97] + 0.5;
    z->layer_order_paint = std::isfinite(order) && std::fabs(order) < 2e9 ? static_cast<int32_t>(order) : 0;
    z->layer_order_up = x->layer_junn_disp_direction;
    // 9
    xtov_gdisp(z, dc, 0, 13, x->print_nurikomi_sw + 2 * x->print_bmp_sw);
    // 10
    z->text_orgin_disp_sw = s.text_orgin_disp_sw;
    z->link_line_disp_sw = s.link_line_disp_sw;
    x->image_back_color = 0xFFFFFF;
    z->dvxmin = s.dv[0], z->dvymin = s.dv[1], z->dvxmax = s.dv[2], z->dvymax = s.dv[3];
    z->dwxmin = s.dw[0], z->dwymin = s.dw[1], z->dwxmax = s.dw[2], z->dwymax = s.dw[3];
    z->disp_bscale = s.bscale;
    z->arc_polyline_sw = s.arc_polyline_sw;
    z->back_color = s.back_color;
    std::memcpy(z->pen_color, s.pen_color, sizeof s.pen_color);
    z->pen_width[0] = s.pen_width0;
    z->pen_width_mili[0] = s.pen_width_mili0;
    std::memcpy(z->disp_layer, s.disp_layer, sizeof s.disp_layer);
    std::memcpy(z->lock_layer, s.lock_layer, sizeof s.lock_layer);
    z->disp_pen_width = s.disp_pen_width;
    xtov_function(z, "Delete_Pen", 0.0, nullptr);
    z->real_draw = s.real_draw;
    z->print_device = s.print_device;
    return 0;
}
