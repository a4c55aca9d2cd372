// The series of INCRE apart from any host: the letter series on single-byte
// characters and its steps.
#pragma once

namespace chamfill {

// True for a byte the drawing can hold as one single-byte character: a
// printable ASCII character or a half-width katakana.
bool increment_single_byte(int code);

// The letter series: `current` (0..255) moved by the step `step` (already
// rounded), a code below 32 taken as a blank first, wrapping modulo 256.
// False (current unchanged) when the result is no single-byte character.
bool increment_letter(int& current, int step);

}  // namespace chamfill
