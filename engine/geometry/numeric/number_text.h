// Numbers as text in the engine's own fixed-point forms (the C locale,
// whatever the user's locale), and the MBF singles of Gyp drawings.
#pragma once

#include <cstdint>

// Decimal modes of the formatters: 0 or more keeps at most that many
// decimals (cut, not rounded; 0 keeps the point itself), -1 the integer
// part only, -2 drops trailing zeros of the fraction but keeps the point,
// -3 drops trailing zeros and the point when no decimal remains.
constexpr int kNumberTextBytes = 80;

// A double with 14 significant digits in fixed-point form, the mode
// applied.  Magnitudes above 1e50, and below 1e-10 (those below 1e-20
// taken as 0), come out in the shortest general form of 15 significant
// digits without the mode.  buf holds kNumberTextBytes bytes.
void DoubleToText(double value, char* buf, int mode);
// A single with 6 significant digits; an infinite or NaN value in the
// general form.
void FloatToText(float value, char* buf, int mode);

// MBF single (4 bytes) to an IEEE single and back, through the drawing
// files' conversion: zero, values too small or too large and NaN are
// handled rather than wrapped into another exponent.
void MbfToIeeeFloat(const uint8_t mbf[4], float* out);
void IeeeToMbfFloat(float value, uint8_t mbf[4]);
