// Command strings turned into the keys of the type-ahead buffer: "_" stands
// for Enter (byte 13), a vertical bar followed by two hexadecimal digits for
// the byte with that code (a character that is no hexadecimal digit counts
// as 0); every other byte stands for itself, and a double-byte character is
// copied whole (its trail byte is never taken for "_" or "|").  A zero byte
// made by the bar rule ends the keys.
#pragma once

// A host string holding the keys (replacing target, which may be null); an
// empty host string for a null command string.
char* command_string_to_keys(char* target, const char* command);
