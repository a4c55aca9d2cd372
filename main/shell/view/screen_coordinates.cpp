/*
 * Converts one axis at a time between screen pixels, world units and real millimetres, fetching
 * the current drawing anew on each call. Screen conversions go through the drawing's view window,
 * real ones through its origin and unit factor. The functions at the end apply these conversions
 * to the cursor, clicked, base and tablet points of the host state, so their results depend on the
 * window set at the time of the call.
 */
#include "main/shell/view/screen_coordinates.h"

#include <cmath>

#include "main/drawlib/display/view_window.h"
#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"

namespace {

constexpr double kNewDrawingFactor = 0.001;

// The tablet calibration kept with the drawing (header doubles 4..10).
enum TabletValue { kWorldX = 0, kWorldY, kTabletX, kTabletY, kSine, kCosine, kScale };

double grid_round(double v, double displayed_pitch, double origin)
{
    const ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return v;
    const double pitch = displayed_pitch / usable_unit_factor(z);
    // A tiny unit factor can still make the quotient infinite, so the pitch is tested again here
    // although the factor itself is usable.
    if (!(pitch != 0.0) || !std::isfinite(pitch)) return v;
    const int n = host_round_nearest((v - origin) / pitch);
    // Computed as a double, so a line beyond the 32-bit range does not overflow. With pitch 910000
    // and origin 0, 2147483000 gives n = 2360 and r = 2147600000, which the step back turns into
    // 2146690000.
    double r = n * pitch + origin;
    // One pitch back inside the 32-bit world range.
    if (r < WORLD_MIN) r += std::fabs(pitch);
    // The absolute value keeps the step pointing inwards when a negative unit factor makes the
    // pitch negative.
    if (r > WORLD_MAX) r -= std::fabs(pitch);
    return r;
}

}  // namespace

double usable_unit_factor(const ZumenRecord* z)
{
    if (z == nullptr) return kNewDrawingFactor;
    const double f = z->plot_scale;
    return f != 0.0 && std::isfinite(f) ? f : kNewDrawingFactor;
}

double screen_to_world_x_raw(double x)
{
    ZumenRecord* z = host_current_drawing();
    return z != nullptr ? xtov_fn_gcx(z, x) : 0.0;
}

double screen_to_world_y_raw(double y)
{
    ZumenRecord* z = host_current_drawing();
    return z != nullptr ? xtov_fn_gcy(z, y) : 0.0;
}

double screen_to_world_x(double x) { return host_round_nearest(screen_to_world_x_raw(x)); }
double screen_to_world_y(double y) { return host_round_nearest(screen_to_world_y_raw(y)); }

// Subtracting the position of pixel 0 removes the window's origin and leaves the scale. The raw
// conversions are used so that no rounding of the two ends enters the distance.
double screen_to_world_dx(double dx) { return screen_to_world_x_raw(dx) - screen_to_world_x_raw(0); }
double screen_to_world_dy(double dy) { return screen_to_world_y_raw(dy) - screen_to_world_y_raw(0); }

double world_to_screen_x(double x)
{
    ZumenRecord* z = host_current_drawing();
    return z != nullptr ? xtov_fn_mcx(z, x) : 0.0;
}

double world_to_screen_y(double y)
{
    ZumenRecord* z = host_current_drawing();
    return z != nullptr ? xtov_fn_mcy(z, y) : 0.0;
}

double world_to_screen_x_real(double x)
{
    ZumenRecord* z = host_current_drawing();
    return z != nullptr ? xtov_fn_mcxr(z, x) : 0.0;
}

double world_to_screen_y_real(double y)
{
    ZumenRecord* z = host_current_drawing();
    return z != nullptr ? xtov_fn_mcyr(z, y) : 0.0;
}

double grid_round_x(double x)
{
    const Xval* xv = host_xval();
    const ZumenRecord* z = host_current_drawing();
    // Unlike the conversions, which give 0 without a drawing, grid rounding hands the coordinate
    // back.
    if (xv == nullptr || z == nullptr) return x;
    return grid_round(x, xv->grid_pitch[0], z->header_values[2]);
}

double grid_round_y(double y)
{
    const Xval* xv = host_xval();
    const ZumenRecord* z = host_current_drawing();
    if (xv == nullptr || z == nullptr) return y;
    return grid_round(y, xv->grid_pitch[1], z->header_values[3]);
}

double world_to_real_x(double x)
{
    const ZumenRecord* z = host_current_drawing();
    return z != nullptr ? (x - z->gentenx) * usable_unit_factor(z) : 0.0;
}

double world_to_real_y(double y)
{
    const ZumenRecord* z = host_current_drawing();
    // The operands are swapped against x because real y runs upwards: with origin -300 and factor
    // 0.001, world -1300 becomes 1.0.
    return z != nullptr ? (z->genteny - y) * usable_unit_factor(z) : 0.0;
}

double real_to_world_x(double x)
{
    const ZumenRecord* z = host_current_drawing();
    return z != nullptr ? x / usable_unit_factor(z) + z->gentenx : 0.0;
}

double real_to_world_y(double y)
{
    const ZumenRecord* z = host_current_drawing();
    return z != nullptr ? z->genteny - y / usable_unit_factor(z) : 0.0;
}

void click_to_world()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    x->click_x = screen_to_world_x(x->cursor_x);
    x->click_y = screen_to_world_y(x->cursor_y);
}

int clicked_point_to_screen()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    x->cursor_x = world_to_screen_x(x->click_x);
    x->cursor_y = world_to_screen_y(x->click_y);
    return static_cast<int>(x->cursor_y);
}

int base_point_to_screen()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    x->base_screen_x = world_to_screen_x(x->base_x);
    x->base_screen_y = world_to_screen_y(x->base_y);
    return static_cast<int>(x->base_screen_y);
}

int set_base_point_from_click()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    x->base_x = x->click_x;
    x->base_y = x->click_y;
    return base_point_to_screen();
}

void tablet_point_to_world()
{
    Xval* x = host_xval();
    const ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    const double* t = z->header_extra;
    if (t[kScale] == 0.0) return;
    const double dx = x->tablet_point[0] - t[kTabletX];
    const double dy = x->tablet_point[1] - t[kTabletY];
    // Turns the offset back by the calibration angle. Sine and cosine must belong to one angle, or
    // the turn would also change the length. For offset (10, 20) with sine 1 and cosine 0, u is 20
    // and v is -10.
    const double u = dx * t[kCosine] + dy * t[kSine];
    const double v = -dx * t[kSine] + dy * t[kCosine];
    x->click_x = t[kWorldX] + u * t[kScale];
    x->click_y = t[kWorldY] + v * t[kScale];
    // Neither point is rounded here, unlike in click_to_world and clicked_point_to_screen.
    x->cursor_x = world_to_screen_x_real(x->click_x);
    x->cursor_y = world_to_screen_y_real(x->click_y);
}
