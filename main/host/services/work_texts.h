// Joining texts into a caller's buffer (slots 216 and 217).
#pragma once

// buffer := text1 followed by text2 (the buffer must hold both); returns
// the buffer.  A null text counts as empty.
char* host_join_into(char* buffer, const char* text1, const char* text2);
// buffer := buffer followed by text, joined in a work area of 1028 bytes:
// at most 1027 bytes are kept (never half a double-byte character).
char* host_append_into(char* buffer, const char* text);

constexpr int HOST_APPEND_WORK_SIZE = 1028;
