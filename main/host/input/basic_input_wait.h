// The host's own input wait, without a window: scripted sessions run
// commands through it, and the shell's wait (with pointer tracking) takes
// its readiness rule and its way of accepting an event from here.  It
// pumps the input source, hands every typed key to the typed-key processor
// and returns when a button event, a typed point or a typed command is
// ready, or when the exit is requested (then with input_result 2).
#pragma once

// Slot 178.
void host_basic_input_wait();
// Slot 179: pending event := the oldest button event not seen yet
// (input_source.h), else the view's pointer state; 1 when it ends the
// wait: always in wait mode 1; in mode 2 on any change; otherwise when the
// button code changed (a press ends the wait once, the release that
// follows is taken by the next wait without ending it).
int host_basic_input_ready();

struct Xval;
// Takes the pending event as the input of the wait: the pointer moves to it
// unless a typed key gave it, the result and last input point are set.
// True when the wait ends with it (a result, or a non-blocking wait, and
// no request to keep waiting).
bool host_accept_input_event(Xval* x);
// While running commands are being ended (host_end_commands_above): the
// wait's answer, a right click at the point -2, -2 with nothing typed or
// queued; true when it was given.
bool host_answer_ending_wait(Xval* x);
