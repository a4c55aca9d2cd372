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

// The plain text of a value: 14 significant digits in fixed point without
// trailing zeros (0 below 1e-20, exponent form beyond 1e50 or below 1e-10).
std::string PlainNumberText(double value);
