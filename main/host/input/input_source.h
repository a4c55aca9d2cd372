// The seam under every input wait: where the events of the window come
// from.  The shell installs a source fed by its window (mouse, keys, the
// quit request); tests install a scripted one (scripted_input.h).  The
// message-pump step (slot 600) hands one event at a time from the source
// to the host:
//  - pointer events update the view's pointer state below, which the input
//    wait compares with the last event;
//  - keys and command strings go into the type-ahead buffer;
//  - a quit request sets the exit request, which ends every wait: the waits
//    return with the right-button result (2) and the command loop ends.
#pragma once

#include <cstddef>

// The view's pointer state as its mouse handlers keep it.
struct HostPointerState {
    int x = 0;        // client pixels
    int y = 0;
    int buttons = 0;  // 0 none, 1 left, 2 right, 3 both
    int left_held = 0;
    int right_held = 0;
    int shift = 0;    // modifier keys at the last pointer event
    int ctrl = 0;
};
HostPointerState& host_pointer_state();

// What the view's mouse handlers do with a press, a release and a move
// (button 1 left, 2 right).  A left press gives the button code
// 1 + 2 x (right held), a right press 2 + (left held), a left release
// 2 x (right held), a right release (left held).
//
// Every press and release is also queued as a button event with its point
// and the button code after it.  The readiness test of the waits takes
// these events one by one, oldest first, before it looks at the state, so
// a press and its release that reach the state before a wait looks (a tap
// on a touchpad, a fast click, events pumped while typed keys are read)
// are still seen as a press and then a release: no click is lost.
void host_pointer_press(int button, int x, int y, int shift, int ctrl);
void host_pointer_release(int button, int x, int y);
void host_pointer_move(int x, int y);

struct HostButtonEvent {
    int x = 0, y = 0;
    int buttons = 0;  // the button code after the press or release
    bool press = false;
};
// Takes the oldest button event not seen yet; false when none waits.
bool host_take_button_event(HostButtonEvent& event);
// Forgets the button events not seen yet (the pending input is cleared).
void host_clear_button_events();
size_t host_button_events_waiting();

class HostInputSource {
public:
    virtual ~HostInputSource() = default;
    // True when an event waits.
    virtual bool pending() = 0;
    // Takes one event and hands it to the host.  With `wait`, first waits
    // until one arrives; a source that can have no more events requests
    // the exit instead of waiting for ever.
    virtual void dispatch_one(bool wait) = 0;
    // The idle processing of the window system, run when nothing waits.
    virtual void idle() {}
};

// Installs the source (not owned); null removes it.
void host_set_input_source(HostInputSource* source);
HostInputSource* host_input_source();

// The exit request: set by the exit command and by a quit request of the
// window system; every wait ends while it is set.
void host_request_exit();
bool host_exit_requested();
void host_clear_exit_request();

// Slot 600: one step of the message pump.  When nothing waits the idle
// processing runs once; then with a non-zero flag and still nothing waiting
// the result is 0.  Otherwise one event is taken (with flag 0 after waiting
// for it) and the result is 1.  While button events wait to be seen the
// step does not wait (as with a non-zero flag).  While the exit request is
// set nothing is taken and the result is 0.  Without a source a blocking step (flag 0)
// requests the exit, since no event can ever come.
int host_pump_message(int flag);
// Slot 601: pump steps with flag 1 until nothing waits.
void pump_messages_until_idle();
