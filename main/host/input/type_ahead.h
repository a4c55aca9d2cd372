// The type-ahead buffer: every key the user types and every command string
// that a menu item, a button, a key assignment or the start command issues
// reaches the host as bytes here, and the typed-key processor takes them one
// at a time.  Bytes: 13 Enter (also "_" in a command string and the space
// bar), 255 n function key n, 254 v Ctrl with virtual key v, 1 End, 12
// Home, 18 Insert, 127 Delete, 28..31 right, left, up, down, 248 Page Down,
// 249 Page Up, 8 Backspace, 9 Tab, 27 Esc, anything else a character.
#pragma once

constexpr int HOST_TYPEAHEAD_SIZE = 256;
// Appends keep the buffer at this many bytes or fewer (at most one less
// from one text); the view's key handlers may fill it to the size.
constexpr int HOST_TYPEAHEAD_APPEND_LIMIT = 251;

// Slot 493: converts the command string to keys and replaces the buffer's
// content with them (null: nothing); returns the buffer length.
int host_queue_command(const char* command);
// The start command file: its first line (up to the first CR or LF) is
// queued as a command string is (host_queue_command).  1 when the file was
// read and the line is not empty; else 0, the buffer untouched.
int host_queue_command_file(const char* posix_path);
// Slot 530: appends keys (mode 1 first empties the buffer and the typed
// text); at most 250 bytes are copied, while the buffer holds fewer than
// 251.  Returns the length.
int host_append_typeahead(const char* text, int mode);
// Slot 403: one step of the message pump, then the first byte (unsigned)
// removed from the buffer, or 0 when it is empty.
int host_pop_typeahead_key();

int host_typeahead_length();
// The bytes held (not zero-terminated; host_typeahead_length of them).
const unsigned char* host_typeahead_bytes();
void host_clear_typeahead();

// What the view's character and key handlers do: one byte, or a prefix and
// a code (function keys 255 n, Ctrl keys 254 v) while fewer than 255 bytes
// are held.  A full buffer (256 bytes) takes nothing and plays the notice
// sound; the result is 1 when the key was taken.
int host_view_append_key(int byte);
int host_view_append_key_pair(int prefix, int code);
