// MASS's target layers: 256 flag characters, character n standing for
// layer n ("1" a target), and their editable list text ("3-5,7,9": numbers
// and ranges between commas), with the splitting of a text at delimiters.
#pragma once

#include <initializer_list>
#include <string>

namespace mass {

constexpr int kLayerFlags = 256;
// At most this many characters of a list text are read.
constexpr size_t kListTextLimit = 1023;

// Splits off the text before the earliest of the delimiters (compared
// without regard to case; at one position the first delimiter listed wins)
// into `head`, trimmed of blanks and double quotes at both ends and of
// line ends at its end; `text` keeps what follows the delimiter.  With no
// delimiter in the text `head` takes all of it and `text` becomes empty.
// False (no piece) for an empty text or no delimiters.
bool split_at_delimiter(std::string& text, std::string& head, std::initializer_list<const char*> delimiters);

// The 256 flags of a list text: "a-b" sets a to b (either way round), a
// number sets one layer; empty pieces and pieces naming a layer outside
// 0..255 (or a range with an end missing) set nothing.
std::string layer_flags_from_list(const std::string& text);

// The list text of the flags: the layers whose flag is "1", in order,
// separated by "," without blanks.
std::string layer_list_from_flags(const std::string& flags);

// Stored flags as a command keeps them: exactly 256 characters, "1" for a
// target and "0" for anything else (missing places count as "0").
std::string normalized_flags(const std::string& stored);

// True when layer n is a target: its flag is "1".
bool layer_flag_on(const std::string& flags, int layer);

}  // namespace mass
