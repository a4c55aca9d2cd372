// The input wait: every interaction waits for its next input here (the
// command loop between commands, the host's point, pick and click loops,
// prompts, and every plug-in through the callback table).  It pumps the
// window's events until one input event is ready, keeps the tracked cursor
// and rubber band drawn while it waits, and leaves the event in the host
// state: the cursor point (screen pixels) and the input result (0 none, 1
// left, 2 right, 3 both).  It does not snap.
#pragma once

// Slot 178.  Returns when an event is ready, a typed command asks to run,
// or the exit is requested (the input result is then 2).
void wait_for_input_event();
// Slot 179: pending point and result := the view's pointer state; 1 when
// that ends the wait (wait mode 1 always, mode 2 on any change, mode 0 on a
// change of the button code that is not a release).
int input_event_ready();
// A tablet point posted by the view: 1 when one was taken.
int take_tablet_point();
void post_tablet_point(double x, double y, int button);
// Slot 591: moves the tracked pointer (not the system cursor) to the
// rounded position, redrawing the tracker there when it is drawn; 1.
int set_cursor_to_point(double x, double y);
// Slot 604: the snap bar's page := the mode (wrapped by the bar), which
// becomes the snap mode; the information sheet follows.  The mode.
int snap_mode_set(int mode);
// The pop-up bar's page (wrapped); kept as the host state's pop-up page.
int popup_page_set(int page);
// Shift (bit 1) and Ctrl (bit 2) held now.
int input_modifier_keys();
