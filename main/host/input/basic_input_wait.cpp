/*
 * Turns typed keys, button events and the pointer state into one answer in Xval. Each round of the
 * wait pumps the source, processes typed keys and then looks for an ending answer, a typed point,
 * a queued command and a pending event, in that order. host_basic_input_ready fills the event_
 * fields and host_accept_input_event copies them to the cursor and result fields. The next
 * readiness test compares against those accepted values, so the two work as a pair.
 */
#include "main/host/input/basic_input_wait.h"

#include "main/host/runner/command_runner.h"
#include "main/host/state/host_state.h"
#include "main/host/input/input_source.h"
#include "main/host/input/type_ahead.h"
#include "main/host/input/typed_commands.h"

namespace {

void take_modifiers(Xval* x)
{
    const HostPointerState& p = host_pointer_state();
    x->shift_held = p.shift;
    x->ctrl_held = p.ctrl;
}

}  // namespace

bool host_accept_input_event(Xval* x)
{
    // A typed point or move (or a tablet point) leaves the pointer where it is.
    if (x->typed_key_result != 1) {
        x->cursor_x = x->event_x;
        x->cursor_y = x->event_y;
    }
    x->input_result = x->event_result;
    x->last_input_x = x->cursor_x;
    x->last_input_y = x->cursor_y;
    return (x->input_result != 0 || x->nonblocking_wait != 0) && x->keep_waiting == 0;
}

bool host_answer_ending_wait(Xval* x)
{
    // The null test comes first, so no ending answer is taken when there is no Xval to receive it.
    if (x == nullptr || !host_take_ending_answer()) return false;
    x->typed_key_pending = 0;
    x->command_pending = 0;
    x->keep_waiting = 0;
    x->event_result = x->input_result = 2;
    x->event_x = x->event_y = -2.0;
    x->cursor_x = x->cursor_y = -2.0;
    return true;
}

int host_basic_input_ready()
{
    Xval* x = host_xval();
    // Reports ready so that a caller looping on this function stops.
    if (x == nullptr) return 1;
    // A press or release not seen yet comes first, in the order they came.
    HostButtonEvent button;
    bool new_press = false;
    if (host_take_button_event(button)) {
        x->event_x = button.x;
        x->event_y = button.y;
        x->event_result = button.buttons;
        new_press = button.press;
    } else {
        const HostPointerState& p = host_pointer_state();
        x->event_x = p.x;
        x->event_y = p.y;
        x->event_result = p.buttons;
    }
    // Returns only after the event fields are filled, so a polling caller still gets the current
    // position and buttons.
    if (x->nonblocking_wait == 1) return 1;
    // A press is always an event, even when the last result still shows
    // the same button (a command typed after a click starts with result 1).
    if (new_press) return 1;
    const bool same_point = x->event_x == x->cursor_x && x->event_y == x->cursor_y;
    const bool same_result = x->event_result == x->input_result;
    if (x->nonblocking_wait == 2) return same_point && same_result ? 0 : 1;
    if (same_point && same_result) return 0;
    // A drag with the button held keeps the same non-zero result and is no new event. A plain move
    // has result 0 and passes: it is accepted to update the cursor, but a blocking wait goes on.
    if (same_result && x->event_result != 0) return 0;
    return 1;
}

void host_basic_input_wait()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    // Both kinds are saved because work done inside the wait may change them; each return after
    // the first pump puts them back.
    const int32_t saved_rubber = x->rubber_kind;
    const int32_t saved_cursor = x->track_kind;
    host_forget_typed_point();
    if (host_answer_ending_wait(x)) return;
    while (!host_exit_requested()) {
        x->keep_waiting = 0;
        x->rubber_kind = saved_rubber;
        bool ready = false;
        while (!host_exit_requested()) {
            // With keys in the type-ahead buffer it pumps as in wait mode 1, so they are read
            // without waiting for a message.
            host_pump_message(host_typeahead_length() > 0 ? 1 : x->nonblocking_wait);
            x->typed_key_result = host_process_typed_key();
            if (host_answer_ending_wait(x)) {
                take_modifiers(x);
                x->rubber_kind = saved_rubber;
                x->track_kind = saved_cursor;
                return;
            }
            if (x->typed_key_result == 1) {
                ready = true;
                break;
            }
            // Leaves without accepting an event: input_result keeps its old value, and the caller
            // must look at command_pending.
            if (x->command_pending == 1) {
                take_modifiers(x);
                x->rubber_kind = saved_rubber;
                x->track_kind = saved_cursor;
                return;
            }
            if (host_basic_input_ready() == 1) {
                ready = true;
                break;
            }
        }
        // The inner loop ends unready only on an exit request, which is then answered as a right
        // click below.
        if (!ready) break;
        if (host_accept_input_event(x)) break;
    }
    if (host_exit_requested()) x->input_result = 2;
    take_modifiers(x);
    x->rubber_kind = saved_rubber;
    x->track_kind = saved_cursor;
}
