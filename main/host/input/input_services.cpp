/*
 * Runs the waits in which a command asks for any input, a point or a pick, and routes events by
 * screen zone. The public wait functions show the prompt, run their loop and clear the prompt
 * again. In the point and pick loops each event passes the exit test, the typed-input test and the
 * routing before a left click is converted. host_route_input_event answers through keep_waiting: 1
 * means the event was used up elsewhere and the loop waits again. Every loop that has run resets
 * the drag transform at its end.
 */
#include "main/host/input/input_services.h"

#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/runner/command_runner.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/drawing/drag_transform.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/input/input_source.h"
#include "main/host/view/view_points.h"

namespace {

// Without an installed wait function this returns at once and the input fields keep their values.
void wait_for_event()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->input_wait_event != nullptr) t->input_wait_event();
}

void free_cached_pens(Xval* x)
{
    // A non-blocking wait skips the call and leaves the pens alone.
    if (x->nonblocking_wait != 0) return;
    ZumenRecord* z = host_current_drawing();
    Xproc* t = host_xproc();
    if (z != nullptr && t != nullptr && t->xtov_function != nullptr)
        t->xtov_function(z, "Delete_Pen", 0.0, nullptr);
}

bool g_input_services_point_wait = false;  // a point loop (not a pick loop) waits

// The exit request ends a loop as a right click would.
bool ended_by_exit(Xval* x)
{
    if (!host_exit_requested()) return false;
    x->input_result = 2;
    return true;
}

// Sets the identity transform; the negative first index means that no new drag preview is started.
void reset_drag() { host_set_drag_transform(-1, 0.0, 0.0, 1.0, 1.0, 0.0); }

void with_prompt(int (*loop)())
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->message_line_show_prompt != nullptr) t->message_line_show_prompt();
    loop();
    if (t != nullptr && t->message_line_clear != nullptr) t->message_line_clear();
}

// The point and pick loops; `snap` chooses what a left click becomes.
int point_or_pick_loop(bool snap)
{
    Xval* x = host_xval();
    if (x == nullptr) return 1;
    free_cached_pens(x);
    // While a point is asked for, a plain number typed and Enter is a
    // distance from the base point (host_typed_distance_allowed).
    const bool outer_point_wait = g_input_services_point_wait;
    // Routing can run commands that wait for input themselves, so the outer value is restored at
    // the end: a pick inside a point wait forbids typed distances only while it lasts.
    g_input_services_point_wait = snap;
    for (;;) {
        // A point typed while an earlier wait of the command ran (its panel,
        // a plain wait) is this input: it is taken without waiting again.
        if (x->typed_key_pending != 1) wait_for_event();
        if (ended_by_exit(x)) break;
        // A typed point skips routing and snapping, as it does not depend on where the pointer
        // stands.
        if (x->typed_key_pending == 1) {
            host_neighbours().handle_typed_control_key();
            break;
        }
        host_route_input_event();
        // Tested again because routing may have run whole commands, and the exit can be requested
        // during them.
        if (ended_by_exit(x)) break;
        if (x->keep_waiting == 1) continue;
        // Only a left click is converted; any other result ends the loop without changing the
        // point here.
        if (x->input_result == 1) {
            Xproc* t = host_xproc();
            if (snap) {
                if (t != nullptr && t->snap_clicked_point != nullptr) {
                    t->snap_clicked_point();
                } else {
                    host_click_to_world();
                    // Without a snap function the plain world point counts as success, so an error
                    // left from earlier must not sound the warning below.
                    x->error_flag = 0;
                }
                // A failed snap stays silent while Shift or Ctrl is held or snap_error_not_musi is
                // set.
                if (x->error_flag == 1 && x->shift_held == 0 && x->ctrl_held == 0 &&
                    x->snap_error_not_musi == 0)
                    host_warning_sound();
            } else if (x->tablet_input == 0) {
                host_click_to_world();
            } else if (host_neighbours().tablet_point_to_world != nullptr) {
                host_neighbours().tablet_point_to_world();
            }
        }
        break;
    }
    // The loop is left only by break, so this restore and the drag reset run on each way out.
    g_input_services_point_wait = outer_point_wait;
    reset_drag();
    return 1;
}

}  // namespace

bool host_typed_distance_allowed() { return g_input_services_point_wait; }

void host_route_input_event()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    if (x->input_result == 0) {
        x->keep_waiting = 0;
        return;
    }
    x->keep_waiting = 1;
    // A command being ended takes its right click itself.
    if (host_commands_ending()) {
        x->keep_waiting = 0;
        return;
    }
    const HostNeighbours& hooks = host_neighbours();
    // Without the hook the event goes to the waiting command, as for zones 1 and 7.
    int zone = hooks.screen_zone_at != nullptr
                   ? hooks.screen_zone_at(pw::trunc_clamped(x->cursor_x), pw::trunc_clamped(x->cursor_y))
                   : 1;
    // A queued command takes precedence over whatever lies under the pointer.
    if (x->command_pending == 1) zone = 6;
    switch (zone) {
    case 1:
    case 7:
        x->keep_waiting = 0;
        break;
    case 2:
        if (hooks.snapbar_handle_click != nullptr) hooks.snapbar_handle_click();
        x->keep_waiting = 1;
        break;
    case 4:
        host_run_icon_button_command();
        // Set again after the handler, because a command run there may wait for input itself and
        // change the flag.
        x->keep_waiting = 1;
        break;
    case 5: {
        Xproc* t = host_xproc();
        if (t != nullptr && t->infosheet_handle_click != nullptr) t->infosheet_handle_click();
        x->keep_waiting = 1;
        break;
    }
    case 6:
        host_run_queued_commands();
        x->keep_waiting = 1;
        break;
    // A click in any other zone is swallowed and the wait goes on.
    default:
        x->keep_waiting = 1;
        break;
    }
}

void host_wait_input() { with_prompt(host_wait_input_loop); }

// Ends on the first input of any kind, wherever the pointer is; only a queued command is routed,
// after which the loop normally waits again.
int host_wait_input_loop()
{
    Xval* x = host_xval();
    if (x == nullptr) return 1;
    free_cached_pens(x);
    for (;;) {
        x->typed_command_block = 0;
        wait_for_event();
        x->typed_command_block = 0;
        if (ended_by_exit(x)) break;
        if (x->command_pending != 1) break;
        host_route_input_event();
        if (ended_by_exit(x)) break;
        // While commands are being ended the routing leaves keep_waiting at 0, so the loop stops
        // here instead of waiting again.
        if (x->keep_waiting != 1) break;
    }
    reset_drag();
    return 1;
}

void host_get_point() { with_prompt(host_point_input_loop); }

int host_point_input_loop() { return point_or_pick_loop(true); }

void host_pick_primitive() { with_prompt(host_pick_input_loop); }

int host_pick_input_loop() { return point_or_pick_loop(false); }
