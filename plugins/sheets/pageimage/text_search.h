// The search of FINDING and FINDOBJ over a drawing's primitive list: the
// scan order from a start index in either direction with one wrap-around,
// and the case folding of CP932 texts that leaves double-byte characters
// whole.  Nothing here calls the host.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace pageimage {

// The first index the scan meets whose primitive `matches`, or -1.  The
// list ends at `end` (the end marker's index).  Forward (direction +1): a
// start outside 0..end-1 becomes 0; start .. end-1, then 0 .. start-1.
// Backward (-1): a start outside becomes end-1; start .. 0, then
// end-1 .. start+1.
int scan_primitives(int start, int direction, int end, const std::function<bool(int)>& matches);

// The text with its single-byte ASCII letters in lower case; the two bytes
// of a double-byte character are kept as they are (a trail byte may be a
// letter's code).
std::string fold_ascii_letters(const std::string& text);

// True for a lead byte of a CP932 double-byte character.
bool cp932_lead_byte(unsigned char c);

// The layers a layer list names ("3,10-12": tokens split at commas,
// blanks and tabs; a "-" after the token's first character makes a range;
// a range whose end lies below its start adds nothing; only 0..255 count).
std::array<bool, 256> layers_of_list(const std::string& list);

}  // namespace pageimage
