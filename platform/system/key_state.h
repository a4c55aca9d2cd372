// Polls of the keyboard state (Escape to stop a long walk, Shift held at
// exit).  The shell installs a source fed by its window; tests install one
// they control.  Without a source every key reads as up.
#pragma once

#include <functional>

namespace platform {

// Virtual-key codes the program polls.
enum : int {
    VKEY_SHIFT = 0x10,
    VKEY_CONTROL = 0x11,
    VKEY_MENU = 0x12,
    VKEY_ESCAPE = 0x1B,
    VKEY_LBUTTON = 0x01,
    VKEY_RBUTTON = 0x02,
};

struct KeyStateSource {
    // True while the key is held down.
    std::function<bool(int vkey)> is_down;
    // True when the key was pressed since the last query of this key.
    std::function<bool(int vkey)> was_pressed;
};

void set_key_state_source(KeyStateSource source);
// Back to "every key up"; also forgets keys set down by test_keys_set_down.
void clear_key_state_source();
bool key_is_down(int vkey);
bool key_was_pressed(int vkey);
// Waits until the key is up and no press of it is pending, so that one press
// stops one long walk.  A source that never reports the release is given up
// on after timeout_ms milliseconds.  False when it was given up on.
bool wait_key_released(int vkey, int timeout_ms = 2000);

// A simple scripted source for tests: keys set down stay down until
// released.
void test_keys_set_down(int vkey, bool down);

}  // namespace platform
