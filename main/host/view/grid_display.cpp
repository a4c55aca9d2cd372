/*
 * Draws the dot grid and its label, or wipes them by drawing again in the background colour.
 * Toggling flips grid_on and calls the drawing function with the matching show value. That
 * function widens the grid step until dots are more than 10 pixels apart, counts the rows and
 * columns across the window, draws them and records the resulting pitch. The dot size last used is
 * remembered in Xval between calls.
 */
#include "main/host/view/grid_display.h"

#include <cmath>
#include <string>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/display/view_window.h"
#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/view_points.h"
#include "main/host/view/view_surface.h"
#include "platform/gfx/device_context.h"

namespace {

// More dots than this (a degenerate view) are not drawn.
constexpr double kMaxDots = 4.0e6;

}  // namespace

void host_toggle_grid()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    if (x->grid_on == 1) {
        x->grid_on = 0;
        host_draw_grid(0, nullptr);
    } else {
        x->grid_on = 1;
        host_draw_grid(1, nullptr);
    }
}

int host_draw_grid(int show, HostDC dc)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return 0;

    // 1. Spacing and unit factor that can be used.
    if (!(z->header_values[4] > 0.0)) z->header_values[4] = 1.0;
    // Written as "not greater than zero" so that NaN is replaced too. The replacement is stored in
    // the drawing and outlives this call.
    if (!(z->header_values[5] > 0.0)) z->header_values[5] = 1.0;
    if (!(z->plot_scale > 0.0)) z->plot_scale = 0.001;
    const double u = z->plot_scale;

    // 2. Colour and dot size.
    const platform::ColorRef color =
        show == 1 ? static_cast<platform::ColorRef>(x->MESH_COLOR) : z->back_color;
    // Wiping uses the size of the previous drawing; if mesh_size has changed since, dots of the
    // new size might not cover the old ones.
    const int size = show == 1 ? x->mesh_size : x->mesh_size_in_use;

    // 3, 4. Steps more than 10 pixels apart.
    const double sx = z->header_values[4] / u;
    const double sy = z->header_values[5] / u;
    const int c = host_round_nearest((z->dvxmin + z->dvxmax) / 2.0);
    // The world length of 10 pixels, measured in x at the middle of the view and used for both
    // axes.
    const double d = host_screen_to_world_x(c + 10) - host_screen_to_world_x(c);
    // The smallest whole multiple of the spacing that exceeds d. With sx = 3 and d = 10 it is 3 *
    // (3 + 1) = 12; with sx = 20 it stays 20.
    const double fx = sx * (pw::trunc_clamped(d / sx) + 1.0);
    const double fy = sy * (pw::trunc_clamped(d / sy) + 1.0);

    // 5. Rows and columns inside the window.
    auto clamp = [](double v) { return v < WORLD_MIN ? WORLD_MIN : v > WORLD_MAX ? WORLD_MAX : v; };
    const double left = clamp(z->dwxmin), right = clamp(z->dwxmax);
    const double top = clamp(z->dwymin), bottom = clamp(z->dwymax);
    const double ox = z->header_values[2], oy = z->header_values[3];

    // 6. The dots.
    if (dc == nullptr) dc = host_view_dc();
    auto* device = static_cast<platform::DeviceContext*>(dc);
    if (device != nullptr && fx > 0.0 && fy > 0.0) {
        // Dots stay on multiples of the step counted from the origin, so they do not shift when
        // the window moves. With ox = 2, fx = 12 and left = 30 the first column is 2 + 12 * 2 =
        // 26, just outside the window.
        const double first_x = ox + fx * host_floor_int((left - ox) / fx);
        const double last_x = ox + fx * host_floor_int((right - ox) / fx);
        const double first_y = oy + fy * host_floor_int((top - oy) / fy);
        const double last_y = oy + fy * host_floor_int((bottom - oy) / fy);
        // The rows and columns counted (steps that add nothing to a huge
        // coordinate would otherwise never reach the last one).
        const double columns = std::floor((last_x - first_x) / fx + 0.5) + 1.0;
        // Rounding before adding 1 absorbs small division errors: from 26 to 62 in steps of 12
        // there are 4 rows.
        const double rows = std::floor((last_y - first_y) / fy + 0.5) + 1.0;
        // The product is taken in double, so a huge count cannot overflow before it is compared.
        if (columns * rows <= kMaxDots) {
            const int old_rop = device->set_rop2(platform::ROP2_COPYPEN);
            const int old_mode = device->set_bk_mode(platform::BK_OPAQUE);
            platform::Pen* pen = platform::create_pen(platform::PEN_SOLID, 1, color);
            platform::Brush* brush = platform::create_solid_brush(color);
            platform::Pen* old_pen = device->select_pen(pen);
            platform::Brush* old_brush = device->select_brush(brush);
            const int r = host_round_nearest(size / 2.0);
            for (int row = 0; row < rows; ++row) {
                // Positions are computed from the index, not by repeated addition, so rounding
                // errors do not build up across the grid.
                const int py = pw::trunc_clamped(host_world_to_screen_y(first_y + row * fy));
                for (int column = 0; column < columns; ++column) {
                    const int px = pw::trunc_clamped(host_world_to_screen_x(first_x + column * fx));
                    if (size <= 1) {
                        // A line leaves out its end point, so this sets a single pixel.
                        device->move_to(px, py);
                        device->line_to(px + 1, py);
                    } else {
                        // The box excludes its right and bottom edges, hence the + 1: size 4 gives
                        // r = 2 and a box 5 pixels wide, centred on px.
                        device->ellipse(px - r, py - r, px + r + 1, py + r + 1);
                    }
                }
            }
            // The pen and brush must be out of the context before they are deleted.
            device->select_pen(old_pen);
            device->select_brush(old_brush);
            platform::delete_object(pen);
            platform::delete_object(brush);
            device->set_bk_mode(old_mode);
            device->set_rop2(old_rop);
        }
    }

    // 7. The steps drawn and the label.
    x->grid_pitch[0] = fx * u;
    // Multiplying by u undoes the earlier division, so the pitch is in the units of the header
    // spacing: a spacing of 3 widened four times is stored as 12. This happens even when no dots
    // were drawn.
    x->grid_pitch[1] = fy * u;
    char a[64], b[64];
    host_format_number_into(x->grid_pitch[0], 0, a);
    host_format_number_into(x->grid_pitch[1], 0, b);
    const std::string label = std::string("mesh[") + a + "," + b + "]";
    const int label_y = pw::trunc_clamped(z->dvymax - x->txm_hdist[1] - x->txm_hdist[0]);
    host_draw_style_text(dc, 0, 5, label_y, label.c_str(),
                         show == 1 ? static_cast<uint32_t>(x->txm_color[0]) : z->back_color);

    // 8.
    x->mesh_size_in_use = x->mesh_size;
    return x->mesh_size;
}
