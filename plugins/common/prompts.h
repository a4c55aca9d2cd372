// The prompt line of the host state: texts copied in whole characters, so a
// long text never ends in half a Shift-JIS character.
#pragma once

#include <cstddef>
#include <string>

namespace plugkit {

// True for the first byte of a two-byte Shift-JIS character.
constexpr bool cp932_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Copies at most size - 1 bytes of the text into the buffer, cut before a
// character that would not fit whole, and ends it with a zero.
void copy_whole_characters(char* buffer, size_t size, const char* text);

// prompt_text := the text (null: empty).
void set_prompt(const char* text);
// prompt_text := the pattern with its first "%s" replaced by the argument;
// the result is cut as copy_whole_characters cuts.
void set_prompt_with(const char* pattern, const char* argument);

// A stored path as the user knows it on this system: the drive "Z:" is the
// root of the file system, so "Z:\home\a.gyw" shows as "/home/a.gyw"
// (backslashes that are trail bytes of a Shift-JIS character stay).  Other
// forms show as they are.
std::string shown_path(const std::string& stored);
// Back from what a path field shows (or the user typed): a path beginning
// with "/" gets the drive "Z:" and backslashes; anything else stays.
std::string stored_path(const std::string& shown);

}  // namespace plugkit
