/*
 * Converts points between the screen and the drawing, and keeps the click and base points of the
 * host state in step with them. Each function first looks for the shell's callback and leaves the
 * whole job to it; otherwise it works from the current drawing's window. The table is looked up
 * anew on each call, so callbacks may be filled in one by one.
 */
#include "main/host/view/view_points.h"

#include "main/drawlib/display/view_window.h"
#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"

double host_screen_to_world_x(double x)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->screen_to_world_x != nullptr) return t->screen_to_world_x(x);
    ZumenRecord* z = host_current_drawing();
    // World coordinates are rounded here, while the way back to the screen is not. Without a
    // drawing the result is 0.
    return z != nullptr ? host_round_nearest(xtov_fn_gcx(z, x)) : 0.0;
}

double host_screen_to_world_y(double y)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->screen_to_world_y != nullptr) return t->screen_to_world_y(y);
    ZumenRecord* z = host_current_drawing();
    return z != nullptr ? host_round_nearest(xtov_fn_gcy(z, y)) : 0.0;
}

double host_world_to_screen_x(double x)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->world_to_screen_x != nullptr) return t->world_to_screen_x(x);
    ZumenRecord* z = host_current_drawing();
    return z != nullptr ? xtov_fn_mcx(z, x) : 0.0;
}

double host_world_to_screen_y(double y)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->world_to_screen_y != nullptr) return t->world_to_screen_y(y);
    ZumenRecord* z = host_current_drawing();
    return z != nullptr ? xtov_fn_mcy(z, y) : 0.0;
}

void host_click_to_world()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->click_to_world != nullptr) {
        t->click_to_world();
        return;
    }
    Xval* x = host_xval();
    if (x == nullptr) return;
    // Reached when the combined callback is missing; the single conversions may still find theirs.
    x->click_x = host_screen_to_world_x(x->cursor_x);
    x->click_y = host_screen_to_world_y(x->cursor_y);
}

void host_base_point_to_screen()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->base_point_to_screen != nullptr) {
        t->base_point_to_screen();
        return;
    }
    Xval* x = host_xval();
    if (x == nullptr) return;
    x->base_screen_x = host_world_to_screen_x(x->base_x);
    x->base_screen_y = host_world_to_screen_y(x->base_y);
}

void host_set_base_from_click()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->set_base_point_from_click != nullptr) {
        t->set_base_point_from_click();
        return;
    }
    Xval* x = host_xval();
    if (x == nullptr) return;
    x->base_x = x->click_x;
    x->base_y = x->click_y;
    // The screen position is derived from the base point, so it has to be worked out again after
    // the base moves.
    host_base_point_to_screen();
}
