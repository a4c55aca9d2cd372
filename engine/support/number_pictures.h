// Numbers written by pictures: "#" digit places, "0" places that always
// show a digit, "?" places that show a blank, "," for thousands
// separators, "." followed by one place per decimal, and an optional last
// letter U (round away from zero) or D (round toward zero).  Without the
// letter the value is rounded to the nearest, halves away from zero.  The
// C locale is used whatever the process's locale is.
#pragma once

#include <string>

// The value as the picture writes it.  A text that is no picture (empty,
// other characters, or not starting with a digit place) gives the plain
// text of the value.
std::string FormatNumberPattern(double value, const std::string& picture);

// An integer by a picture that may carry literal text in front of it: the
// text up to the first picture character, then the value by the trailing
// run of picture characters ("1/#,##0" writes 100 as "1/100").  Text
// between the two is dropped; a pattern ending in another character writes
// the plain number after its prefix.
std::string FormatIntegerPattern(int value, const std::string& pattern);

// A byte count with its size word: the leading picture characters, then
// the first of "KB", "MB", "GB", "TB", "B" found anywhere in the pattern
// (1536 with "0.0KB" is "1.5KB").  Without a word the count is written by
// the picture alone.
std::string FormatSizePattern(double bytes, const std::string& pattern);

// The plain text of a value: 14 significant digits in fixed point without
// trailing zeros (0 below 1e-20, exponent form beyond 1e50 or below 1e-10).
std::string PlainNumberText(double value);
