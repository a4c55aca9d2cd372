/*
 * Plays a queue of scripted events into the host, one for each pump step that takes one. The
 * script methods only append; points stay in world units until dispatch_one converts them with the
 * view of that moment. pending() is the gate: it compares the pointer state with the last event
 * recorded in Xval, so that each press and release is noticed before the next pointer event
 * follows. dispatch_one() asks the same gate, then calls the pointer, type-ahead or exit functions
 * that a real window would feed.
 */
#include "main/host/input/scripted_input.h"

#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/state/host_state.h"
#include "main/host/input/type_ahead.h"
#include "main/host/view/view_points.h"

void ScriptedInput::push_world(Event::Kind kind, double world_x, double world_y, int button, bool shift, bool ctrl)
{
    Event e(kind);
    e.wx = world_x;
    e.wy = world_y;
    e.button = button;
    e.shift = shift;
    e.ctrl = ctrl;
    events_.push_back(e);
}

void ScriptedInput::click(double world_x, double world_y, int button, bool shift, bool ctrl)
{
    push_world(Event::Press, world_x, world_y, button, shift, ctrl);
}

void ScriptedInput::click_pixel(int x, int y, int button, bool shift, bool ctrl)
{
    Event e(Event::PressPixel);
    e.px = x;
    e.py = y;
    e.button = button;
    e.shift = shift;
    e.ctrl = ctrl;
    events_.push_back(e);
}

// The button number is only a filler here; a move does not use it.
void ScriptedInput::move(double world_x, double world_y) { push_world(Event::Move, world_x, world_y, 1, false, false); }

void ScriptedInput::press(double world_x, double world_y, int button, bool shift, bool ctrl)
{
    push_world(Event::PressHeld, world_x, world_y, button, shift, ctrl);
}

void ScriptedInput::release(double world_x, double world_y, int button)
{
    push_world(Event::ReleaseWorld, world_x, world_y, button, false, false);
}

void ScriptedInput::pause(int steps)
{
    // One event for each step, so pause(3) uses up three pump steps; zero or less adds nothing.
    for (int i = 0; i < steps; ++i) events_.push_back(Event(Event::Pause));
}

void ScriptedInput::key(int byte)
{
    Event e(Event::Key);
    e.a = byte;
    events_.push_back(e);
}

void ScriptedInput::type(std::string_view bytes)
{
    // The cast keeps bytes above 127 positive where char is signed: 0x81 becomes 129, not -127.
    for (char c : bytes) key(static_cast<unsigned char>(c));
}

void ScriptedInput::key_pair(int prefix, int code)
{
    Event e(Event::KeyPair);
    e.a = prefix;
    e.b = code;
    events_.push_back(e);
}

void ScriptedInput::command_string(std::string_view text)
{
    Event e(Event::Command);
    e.text = std::string(text);
    events_.push_back(e);
}

void ScriptedInput::quit() { events_.push_back(Event(Event::Quit)); }

void ScriptedInput::clear()
{
    events_.clear();
    ran_out_ = false;
    pointer_unseen_ = false;
    unseen_is_button_ = false;
}

void ScriptedInput::settle()
{
    // Only the release that a click puts at the front is played here; one scripted with release()
    // stays in the queue.
    while (!events_.empty() && events_.front().kind == Event::Release) {
        const Event e = events_.front();
        events_.pop_front();
        host_pointer_release(e.button, e.px, e.py);
    }
    pointer_unseen_ = false;
    Xval* x = host_xval();
    if (x != nullptr) {
        const HostPointerState& p = host_pointer_state();
        // With result and point equal to the pointer state, a comparison with the last event finds
        // no difference.
        x->event_result = x->input_result = p.buttons;
        x->event_x = x->cursor_x = p.x;
        x->event_y = x->cursor_y = p.y;
    }
}

bool ScriptedInput::pending()
{
    if (events_.empty()) return false;
    const Event::Kind k = events_.front().kind;
    if (k == Event::Key || k == Event::KeyPair || k == Event::Pause) return true;
    // Everything else comes after the keys typed before it have been taken
    // (a command string would replace them).
    if (k != Event::Release && host_typeahead_length() > 0) return false;
    // These do not wait for the last pointer event to be seen, only for the keys before them to be
    // taken.
    if (k == Event::Command || k == Event::Quit) return true;
    // As a hand cannot press again before the screen showed the last press:
    // a pointer event waits until a wait has seen the one before it, and a
    // press also until the wait has taken the pointer at rest (input_result
    // 0).
    const Xval* x = host_xval();
    // For example, a left click at pixel 100, 50 sets buttons to 1. Its release is held back until
    // event_result is 1 and the event point is 100, 50; the next press then waits until
    // event_result is back to 0.
    if (pointer_unseen_) {
        const HostPointerState& p = host_pointer_state();
        // A press or release is also gone once its button event was taken
        // or the pending input was cleared (an edit box ended by Esc, a
        // dialog): no wait will see it any more, and the hand lets go.
        const bool button_gone =
            unseen_is_button_ && host_button_events_waiting() == 0 && (x == nullptr || x->event_result == 0);
        if (!button_gone && x != nullptr &&
            (x->event_result != p.buttons || x->event_x != p.x || x->event_y != p.y))
            return false;
        // Asking changes state: once the event counts as seen, later calls skip the comparison.
        pointer_unseen_ = false;
    }
    if (k == Event::Release || k == Event::ReleaseWorld || k == Event::Move) return true;
    // A release or a move may come while input_result still holds the click, but a new press would
    // merge with it, so it needs 0.
    return x == nullptr || x->input_result == 0;
}

void ScriptedInput::dispatch_one(bool wait)
{
    if (events_.empty()) {
        // Without wait an empty script is no reason to end the session, so the exit is left alone.
        if (wait) {
            ran_out_ = true;
            host_request_exit();
        }
        return;
    }
    // A pointer event that may not come yet: the wait looks again.
    if (!pending()) return;
    // A copy, since the pop destroys the queued event and the pixels are filled in below.
    Event e = events_.front();
    events_.pop_front();
    switch (e.kind) {
    case Event::Press:
    case Event::PressPixel: {
        if (e.kind == Event::Press) {
            e.px = pw::trunc_clamped(host_world_to_screen_x(e.wx));
            e.py = pw::trunc_clamped(host_world_to_screen_y(e.wy));
        }
        host_pointer_press(e.button, e.px, e.py, e.shift, e.ctrl);
        pointer_unseen_ = unseen_is_button_ = true;
        // The release takes the pixels already computed, so it lands where the press did even if
        // the view changes in between. At the front of the queue it comes before whatever the
        // script holds next.
        Event release(Event::Release);
        release.px = e.px;
        release.py = e.py;
        release.button = e.button;
        events_.push_front(release);
        break;
    }
    case Event::Release:
        host_pointer_release(e.button, e.px, e.py);
        pointer_unseen_ = unseen_is_button_ = true;
        break;
    case Event::Move:
        host_pointer_move(pw::trunc_clamped(host_world_to_screen_x(e.wx)),
                          pw::trunc_clamped(host_world_to_screen_y(e.wy)));
        pointer_unseen_ = true;
        // A move queues no button event, so an empty button queue must not count as this event
        // having been seen.
        unseen_is_button_ = false;
        break;
    case Event::PressHeld:
        host_pointer_press(e.button, pw::trunc_clamped(host_world_to_screen_x(e.wx)),
                           pw::trunc_clamped(host_world_to_screen_y(e.wy)), e.shift, e.ctrl);
        // No release is added, so the button stays held through later moves and pauses until the
        // script releases it.
        pointer_unseen_ = unseen_is_button_ = true;
        break;
    case Event::ReleaseWorld:
        host_pointer_release(e.button, pw::trunc_clamped(host_world_to_screen_x(e.wx)),
                             pw::trunc_clamped(host_world_to_screen_y(e.wy)));
        pointer_unseen_ = unseen_is_button_ = true;
        break;
    case Event::Pause: break;
    case Event::Key: host_view_append_key(e.a); break;
    case Event::KeyPair: host_view_append_key_pair(e.a, e.b); break;
    case Event::Command: host_queue_command(e.text.c_str()); break;
    case Event::Quit: host_request_exit(); break;
    }
}
