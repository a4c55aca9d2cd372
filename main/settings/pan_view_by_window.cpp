/*
 * Shifts both edges of each axis by the same amount, so the window keeps its size; without a
 * current drawing or with a non-finite fraction nothing moves and nothing is redrawn.
 */
#include "main/settings/pan_view_by_window.h"

#include <cmath>

#include "main/host/drawing/current_drawing.h"
#include "main/host/view/view_services.h"

namespace qv_settings {

void pan_view_by_window(double a, double b)
{
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr || !std::isfinite(a) || !std::isfinite(b)) return;
    const double dx = a * (z->dwxmax - z->dwxmin), dy = b * (z->dwymax - z->dwymin);
    host_set_view_window(z, z->dwxmin + dx, z->dwymin + dy, z->dwxmax + dx, z->dwymax + dy, 5);
    host_redraw_view();
}

}  // namespace qv_settings
