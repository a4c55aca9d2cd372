// The view's input handlers: they turn the window's raw input into the
// small shared state from which the input wait builds input events (the
// pointer state of input_source.h, the moved flag, the type-ahead buffer of
// key codes), and they implement the middle-button gestures (zoom window or
// pan), the wheel commands, the system cursor over the drawing, the view's
// size and the tablet context.  None of them runs a command.
//
// Key codes put into the type-ahead buffer: a character's byte; Page Up
// 249, Page Down 248, End 1, Home 12, Left 29, Up 30, Right 28, Down 31,
// Insert 18, Delete 127; F1..F15 as 255 and the number; a key with Ctrl
// held as 254 and its virtual-key code (the character it makes is then
// dropped).
#pragma once

struct ViewInputState {
    int moved = 0;               // a pointer move was seen
    int unfocused = 0;           // the view has no keyboard focus (moves are ignored)
    int pan_anchor_x = 0, pan_anchor_y = 0;
    int pan_end_x = 0, pan_end_y = 0;
    int moved_since_middle = 0;  // the pointer moved since the middle press
    int swallow_char = 0;        // the next character was already a Ctrl key
    int middle_held = 0;
};
ViewInputState& view_input_state();
void view_input_reset();

// Buttons 1 left, 2 right, 3 middle; modifiers as platform::MOD_*.
void view_button_down(int button, int x, int y, int modifiers);
void view_button_up(int button, int x, int y, int modifiers);
void view_pointer_move(int x, int y, int modifiers);
void view_wheel(int delta, int modifiers);
// A key's press (virtual-key code, modifiers).  System keys (F10, keys
// with Alt) go to view_system_key, which tells whether it swallowed the
// key.
void view_key_down(int vkey, int modifiers);
bool view_system_key(int vkey);
void view_char(int byte);
// The table code of a cursor or editing key, or 0.
int view_key_code(int vkey);
void view_focus_lost();
void view_focus_gained();
// The view's new client size.
void view_size(int width, int height);
// Whether the window system's cursor shows at a point: not over the
// drawing area or the parameter panel when the program draws its own
// cross-hair there.
bool view_shows_system_cursor(int x, int y);

// The tablet context (platform/widgets/tablet_context.h).  Opening clears
// the tablet point and gives 0 when there is no tablet, else 1; while it is
// open each press on the tablet posts its point (tablet units) and button
// code 1 .. 4 for the input wait.  Closing clears the point and drops a
// press not yet taken.  The view's activation (its focus) enables and
// disables an open context.
int view_tablet_open();
void view_tablet_close();
void view_tablet_activate(bool active);
