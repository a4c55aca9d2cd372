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
#include "main/host/services/print_display_options.h"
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

// The mapping fields the rendering changes and puts back (the display
// options are the printing ones, print_display_options.h).
struct SavedMapping {
    int32_t print_device;
    double dv[4];
    double dw[4];
    double bscale;
    int32_t arc_polyline_sw;
};

}  // namespace

int host_render_drawing_scaled(ZumenRecord* z, HostDC dc, double dpi, double width, double height)
{
    Xval* x = host_xval();
    if (z == nullptr || x == nullptr) return 0;
    SavedMapping s{};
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
    // 4-8: the printing display options, on the image's background
    PrintDisplayOptions options;
    options.apply_for_image(z, x, static_cast<uint32_t>(x->image_back_color));
    s.arc_polyline_sw = z->arc_polyline_sw;
    z->arc_polyline_sw = x->arc_by_line;
    // 9
    xtov_gdisp(z, dc, 0, 13, x->print_nurikomi_sw + 2 * x->print_bmp_sw);
    // 10
    x->image_back_color = 0xFFFFFF;
    z->dvxmin = s.dv[0], z->dvymin = s.dv[1], z->dvxmax = s.dv[2], z->dvymax = s.dv[3];
    z->dwxmin = s.dw[0], z->dwymin = s.dw[1], z->dwxmax = s.dw[2], z->dwymax = s.dw[3];
    z->disp_bscale = s.bscale;
    z->arc_polyline_sw = s.arc_polyline_sw;
    options.restore(z);
    z->print_device = s.print_device;
    return 0;
}
