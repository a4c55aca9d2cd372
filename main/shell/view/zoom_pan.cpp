/*
 * Scales or moves the current drawing's view window, in one step or in a loop driven by clicks.
 * Each loop waits for input and lets RepeatPace decide whether a held button may step yet;
 * input_result 1 then changes the window and repaints, and 2 ends the loop. The field
 * nonblocking_wait carries the state between rounds: a step sets it to 1, and other accepted input
 * sets it back to 0. Both loops end in finish.
 */
#include "main/shell/view/zoom_pan.h"

#include <chrono>
#include <thread>

#include "main/drawlib/store/drawing_state.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/input/typed_commands.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/grid_display.h"
#include "main/host/view/view_services.h"
#include "main/shell/surface/message_line.h"
#include "main/shell/surface/rubber_shapes.h"
#include "main/shell/view/screen_coordinates.h"

namespace {

using Clock = std::chrono::steady_clock;

int g_repeat_floor_ms = 200;

void zoom_pan_wait_one()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->input_wait_event != nullptr) t->input_wait_event();
}

// The pace of a held button: the countdown of the settings and the floor
// of wall-clock time between two steps.
class RepeatPace {
public:
    RepeatPace() { host_reset_print_y(); }
    // True when a return of the wait is a held button that may not step
    // yet (the loop then waits again).
    bool hold_back(const Xval* x)
    {
        // Advanced on every return of the wait, before any test, so the countdown also runs while
        // other input comes in.
        const double countdown = host_advance_print_y(0);
        // Only result 1 in mode 1 counts as a held button. A click that ends a wait in mode 0, a
        // right click and an exit request pass without delay.
        if (x->nonblocking_wait != 1 || x->input_result != 1 || host_exit_requested()) return false;
        if (countdown > 0) return true;
        // With the floor at 200, a return 120 ms after the last step sleeps 5 ms and is held back.
        if (g_repeat_floor_ms > 0 && Clock::now() - last_step_ < std::chrono::milliseconds(g_repeat_floor_ms)) {
            // Nothing to do until the floor has passed: let the machine rest.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return true;
        }
        return false;
    }
    void stepped(const Xval* x)
    {
        host_set_print_y(x->pann_interval_sec);
        // Both loops call this after their repaint, so the time a slow repaint takes does not use
        // up the floor.
        last_step_ = Clock::now();
    }
    // Restarts the countdown but not the floor, since accepted input need not lead to a step.
    void taken(const Xval* x) { host_set_print_y(x->pann_interval_sec); }

private:
    Clock::time_point last_step_ = Clock::now();
};

void set_window(ZumenRecord* z, double left, double bottom, double right, double top)
{
    host_set_view_window(z, left, bottom, right, top, 5);
}

// The window centre on the screen.
void centre_on_screen(const ZumenRecord* z, double* sx, double* sy)
{
    *sx = world_to_screen_x((z->dwxmin + z->dwxmax) / 2);
    *sy = world_to_screen_y((z->dwymin + z->dwymax) / 2);
}

// With the XOR pen a second call at the same point removes the cross, so erasing needs the
// coordinates it was drawn with.
void centre_cross(double sx, double sy)
{
    rubber_draw_shape(nullptr, 1, 0xFFFFFF, sx, sy, sx, sy, RUBBER_SMALL_CROSS, platform::PEN_SOLID,
                      platform::ROP2_XORPEN);
}

// Shared end of both loops. The view history is pushed once here, so a whole run of steps makes
// one entry, not one for each step.
void finish(Xval* x)
{
    x->nonblocking_wait = 0;
    host_show_typed_text();
    host_panel_at_cursor();
    host_push_view_history();
}

}  // namespace

void zoom_pan_set_repeat_floor_ms(int milliseconds) { g_repeat_floor_ms = milliseconds < 0 ? 0 : milliseconds; }

void zoom_at_centre(double factor)
{
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return;
    // The comparison is also false for NaN, so that too counts as 1 and the division below never
    // sees 0.
    const double f = factor > 0 ? factor : 1.0;
    // For a window from 0 to 1000 and factor 2 the width becomes 500 around centre 500, giving 250
    // to 750.
    const double width = (z->dwxmax - z->dwxmin) / f, height = (z->dwymax - z->dwymin) / f;
    const double cx = (z->dwxmin + z->dwxmax) / 2, cy = (z->dwymin + z->dwymax) / 2;
    const double left = cx - width / 2, bottom = cy - height / 2;
    set_window(z, left, bottom, left + width, bottom + height);
}

int zoom_by_factor(double factor)
{
    zoom_at_centre(factor);
    host_redraw_view();
    return 1;
}

void zoom_interactive(double factor)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    host_refresh_panels();
    xval_set_text(x->prompt_text, host_text(factor > 1 ? "ｽﾞｰﾑｲﾝ" : "ｽﾞｰﾑｱｳﾄ"));
    message_line_show_prompt();
    RepeatPace pace;
    bool stepped = false;
    while (!host_exit_requested()) {
        // Set anew before each wait, so that every round starts from the same pointer settings
        // whatever the last one left.
        x->track_kind = 4;
        x->cursor_kind = 2;
        x->rubber_kind = 0;
        zoom_pan_wait_one();
        // Leaves nonblocking_wait at 1, so the next wait can return the held button again.
        if (pace.hold_back(x)) continue;
        pace.taken(x);
        // Cleared before the result is looked at; only a step sets it again, so any other input
        // ends the repetition.
        x->nonblocking_wait = 0;
        if (host_exit_requested() || x->input_result == 2) break;
        if (x->input_result != 1) continue;
        zoom_at_centre(factor);
        host_paint_drawing_view();
        pace.stepped(x);
        x->nonblocking_wait = 1;
        stepped = true;
    }
    x->nonblocking_wait = 0;
    if (!stepped)
        message_line_clear();
    else
        message_line_forget();
    finish(x);
}

void pan_interactive()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    Xproc* t = host_xproc();
    if (x == nullptr || z == nullptr) return;
    x->center_mark_on = 1;
    host_refresh_panels();
    // Stays 0 through the repaints of the loop; after it, delete_pen is called and the switch goes
    // back to 1.
    z->pen_flush_sw = 0;
    RepeatPace pace;
    double sx = 0, sy = 0;
    centre_on_screen(z, &sx, &sy);
    // No step has repainted the view yet, so the first cross is drawn directly.
    centre_cross(sx, sy);
    while (!host_exit_requested()) {
        xval_set_text(x->prompt_text, host_text("パンニング"));
        x->track_kind = 4;
        x->cursor_kind = 1;
        x->rubber_kind = 0;
        if (t != nullptr && t->host_wait_input != nullptr) t->host_wait_input();
        if (pace.hold_back(x)) continue;
        pace.taken(x);
        // Worked out again after the wait, so that the cross and the distance below refer to the
        // window as it is now.
        centre_on_screen(z, &sx, &sy);
        if (host_exit_requested() || x->input_result == 2) {
            // Drawn a second time, the cross disappears.
            centre_cross(sx, sy);
            break;
        }
        if (x->input_result != 1) {
            x->nonblocking_wait = 0;
            continue;
        }
        // With the centre at pixel 400, the pointer at 300 and two world units a pixel, dx is
        // -200. The pointer stays off the centre after the step, so a held button moves the window
        // by the same distance again.
        const double dx = screen_to_world_x(x->cursor_x) - screen_to_world_x(sx);
        const double dy = screen_to_world_y(x->cursor_y) - screen_to_world_y(sy);
        const double width = z->dwxmax - z->dwxmin, height = z->dwymax - z->dwymin;
        const double left = z->dwxmin + dx, bottom = z->dwymin + dy;
        // Passing the old width and height on keeps the scale: a pan only shifts the window.
        set_window(z, left, bottom, left + width, bottom + height);
        // The repaint marks the new centre while the pan runs.
        host_paint_drawing_view();
        pace.stepped(x);
        x->nonblocking_wait = 1;
    }
    // Cleared before the grid and finish, so that a later repaint does not draw the cross again.
    x->center_mark_on = 0;
    xtov_function(z, "delete_pen", 0, nullptr);
    z->pen_flush_sw = 1;
    x->nonblocking_wait = 0;
    if (x->grid_on == 1) host_draw_grid(1, nullptr);
    finish(x);
}
