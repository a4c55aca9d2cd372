// The header of the older Gyp drawing file: 256 four-byte words, numbers as
// Microsoft Binary Format singles (MBF), word k standing for double k of the
// Gyw header block; and its conversion to and from the header block.
#pragma once

#include <cstdint>

constexpr int GYP_HEADER_BYTES = 1024;
// The conversion buffer: bytes 4 .. 1027 hold the file header, so that file
// byte b is buffer byte b + 4; bytes 512 .. 1027 are the kept header bytes.
constexpr int GYP_HEADER_BUFFER = 1028;
constexpr int GYP_KEPT_FROM = 512;

// MBF single (4 bytes, little-endian) to double: byte 3 is the exponent with
// bias 129 (0: the value 0), bit 7 of byte 2 the sign, the rest the fraction
// below an implied leading 1.
double mbf_single_to_double(const uint8_t bytes[4]);
// Double to MBF single through an IEEE single.  Zero (of either sign), NaN
// and values too small for the format give 0; values too large give the
// largest value of that sign.
void double_to_mbf_single(double value, uint8_t bytes[4]);

// A value rounded to 6 significant digits (formatted and read back), which
// turns a single-precision 0.0010000000475 back into 0.001.
double round_to_6_digits(double value);

// Converts a Gyp header (in buffer bytes 4 .. 1027) into the header block,
// taking the fields its format number allows; the header block should hold
// a fresh header beforehand and its format number stays as it was.
void gyp_header_to_doubles(double header[512], const uint8_t buffer[GYP_HEADER_BUFFER]);
// Converts the header block into a zero-filled buffer (bytes 4 .. 1027 are
// the file header, before the kept bytes are laid over bytes 512 .. 1027).
void gyp_header_from_doubles(const double header[512], uint8_t buffer[GYP_HEADER_BUFFER]);
