// Key assignments: while key_assign_on is 1, a function key (255 n), a Ctrl
// key (254 v) or a character whose char_keys entry is set (only while no
// typed-command text is being entered) is replaced by its command string:
// the string replaces whatever waited in the type-ahead buffer and its first
// byte becomes the key.
#pragma once

// The key to process after the assignments applied to `key` (the first
// byte of the last assignment, or `key` itself); 0 when an assignment left
// nothing.  An assignment that leads back to itself is followed at most
// HOST_KEY_ASSIGNMENT_LIMIT times; the key then counts as typed.
int host_apply_key_assignments(int key);

constexpr int HOST_KEY_ASSIGNMENT_LIMIT = 16;
