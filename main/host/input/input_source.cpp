/*
 * Holds the pointer state, the queue of button events, the installed source and the exit request,
 * and steps the message pump over them. The press, release and move functions change the shared
 * pointer state, and a press or release then queues a copy of it, so a wait can read the queue or
 * the latest state. The exit request stays set until it is cleared, and until then a pump step
 * returns 0 before it looks at the source.
 */
#include "main/host/input/input_source.h"

#include <deque>

namespace {

// More button events than a hand can make between two waits: the oldest
// are dropped beyond this.
constexpr size_t kMaxButtonEvents = 64;

HostPointerState g_pointer;
std::deque<HostButtonEvent> g_button_events;

void queue_button_event(bool press)
{
    if (g_button_events.size() >= kMaxButtonEvents) g_button_events.pop_front();
    g_button_events.push_back(HostButtonEvent{g_pointer.x, g_pointer.y, g_pointer.buttons, press});
}
HostInputSource* g_source = nullptr;
bool g_exit = false;

}  // namespace

HostPointerState& host_pointer_state() { return g_pointer; }

void host_pointer_press(int button, int x, int y, int shift, int ctrl)
{
    g_pointer.x = x;
    g_pointer.y = y;
    g_pointer.shift = shift != 0;
    g_pointer.ctrl = ctrl != 0;
    if (button == 1) {
        g_pointer.left_held = 1;
        // With the right button already held this gives 1 + 2 * 1 = 3; releasing the left one
        // later leaves 2 * 1 = 2.
        g_pointer.buttons = 1 + 2 * g_pointer.right_held;
    } else if (button == 2) {
        g_pointer.right_held = 1;
        g_pointer.buttons = 2 + g_pointer.left_held;
    } else {
        return;
    }
    // Queued last, because the event copies the point and button code just stored.
    queue_button_event(true);
}

void host_pointer_release(int button, int x, int y)
{
    // Shift and ctrl keep the values of the last press, since a release carries none.
    g_pointer.x = x;
    g_pointer.y = y;
    if (button == 1) {
        g_pointer.left_held = 0;
        g_pointer.buttons = 2 * g_pointer.right_held;
    } else if (button == 2) {
        g_pointer.right_held = 0;
        g_pointer.buttons = g_pointer.left_held;
    } else {
        return;
    }
    queue_button_event(false);
}

bool host_take_button_event(HostButtonEvent& event)
{
    if (g_button_events.empty()) return false;
    event = g_button_events.front();
    g_button_events.pop_front();
    return true;
}

void host_clear_button_events() { g_button_events.clear(); }
size_t host_button_events_waiting() { return g_button_events.size(); }

void host_pointer_move(int x, int y)
{
    g_pointer.x = x;
    g_pointer.y = y;
}

void host_set_input_source(HostInputSource* source) { g_source = source; }
HostInputSource* host_input_source() { return g_source; }

void host_request_exit() { g_exit = true; }
bool host_exit_requested() { return g_exit; }
void host_clear_exit_request() { g_exit = false; }

int host_pump_message(int flag)
{
    if (g_exit) return 0;
    if (g_source == nullptr) {
        // Nothing can ever arrive: a blocking step would wait for ever.
        if (flag == 0) g_exit = true;
        return 0;
    }
    // Button events that no wait has seen yet are input enough: the step
    // does not block while they wait.
    if (!g_button_events.empty()) flag = 1;
    if (!g_source->pending()) {
        g_source->idle();
        // Idle processing may itself bring an event, so the source is asked a second time.
        if (flag != 0 && !g_source->pending()) return 0;
    }
    g_source->dispatch_one(true);
    // The event just taken may have requested the exit; 0 then also stops a loop that pumps until
    // idle.
    return g_exit ? 0 : 1;
}

void pump_messages_until_idle()
{
    while (host_pump_message(1) != 0) {
    }
}
