// The words of a drawing's slots as the Gyw and Gyp files hold them: seven
// words per slot, word 0 the type word (bits 0-7 layer, bits 8-15 kind).
// One definition for the program, the engine and the converter library.
//
// An arc's centre coordinate is the low word of its head plus the high word
// of its continuation slot times 2^31; its radius is the head's word 5 taken
// as unsigned; its angles are millionths of a degree in words 5 and 6 of the
// continuation slot.  A text's head holds its character count in word 5,
// its first continuation the sizes, angle and slant, the further
// continuations six characters each (words 1..6).  Every conversion below
// is free of undefined behaviour for any double, NaN included.
#pragma once

#include <cmath>
#include <cstdint>

#include "main/files/format/codec/file_numbers.h"

// Slot-word constants.
enum : int32_t {
    SLOT_FREE = 0,               // deleted / never used slot
    SLOT_END = 0xFFFF,           // end marker (-1 as a signed 16-bit value)
    SLOT_CONTINUATION = 0xFE00,  // continuation slot (-512)
    SLOT_COMMAND_MARK = 0xFFFE,  // delimit code written before a command's primitives
};

// Primitive kinds (bits 8-15 of the type word).
enum : int32_t {
    KIND_LINE = 2,
    KIND_ARC = 3,
    KIND_TEXT_SB = 5,  // single-byte text
    KIND_TEXT_DB = 6,  // double-byte text (JIS codes)
    KIND_TEXT_LIKE = 9,
    KIND_MULTI = 15,   // fills, images, marks
};

constexpr int ZUMEN_SLOT_WORDS = 7;
constexpr int ZUMEN_HEADER_DOUBLES = 512;

namespace slot_words {

constexpr double kTwo31 = 2147483648.0;
constexpr int kTextCharsPerSlot = 6;
constexpr int kFullCircleMillionths = 360000000;
constexpr int kMaxTextBytes = 1023;  // bytes of one text slot run

// The type word as a signed 16-bit value: above 0 a primitive's head, -1
// the end marker, 0 a free slot, -512 a continuation.
inline int type16(int32_t w) { return static_cast<int16_t>(static_cast<uint16_t>(w & 0xFFFF)); }
inline int kind_of(int32_t w) { return (w >> 8) & 0xFF; }
inline int layer_of(int32_t w) { return w & 0xFF; }
inline bool is_end(int32_t w) { return (w & 0xFFFF) == SLOT_END; }
inline bool is_continuation(int32_t w) { return (w & 0xFFFF) == SLOT_CONTINUATION; }

// Slots of a text of n characters: head, parameters and n / 6 rounded up
// character slots (at least one).
inline int text_slots(int n) { return 3 + (n > 0 ? (n - 1) / kTextCharsPerSlot : 0); }

// Truncation toward zero into the 32-bit range (NaN gives 0): the rule of
// file_numbers.h, under the name the slot words use.
inline int32_t trunc_clamped(double v) { return file_number_clamped(v); }

// Truncation toward zero into the 64-bit range (NaN gives 0).
inline int64_t trunc_clamped64(double v)
{
    if (!(v == v)) return 0;
    if (v >= 9223372036854775807.0) return INT64_MAX;
    if (v <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(v);
}

// Rounded half away from zero into the 32-bit range (NaN gives 0).
inline int32_t round_clamped(double v) { return trunc_clamped(v > 0 ? v + 0.5 : v - 0.5); }

// A centre coordinate from its low word (head) and high word (continuation).
inline double arc_centre(int32_t low, int32_t high)
{
    return static_cast<double>(low) + static_cast<double>(high) * kTwo31;
}
// A radius word taken as unsigned.
inline double arc_radius(int32_t word5) { return static_cast<double>(static_cast<uint32_t>(word5)); }
// An angle word in degrees.
inline double angle_degrees(int32_t word) { return word / 1000000.0; }

// An angle in degrees as stored: angle x 1,000,000 + 0.5, truncated.
inline int32_t angle_word(double degrees) { return trunc_clamped(degrees * 1000000.0 + 0.5); }

// A radius as stored: r + 0.5 truncated as a 64-bit integer, low 32 bits.
inline int32_t radius_word(double r)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(trunc_clamped64(r + 0.5))));
}

// Splits a centre coordinate into the high word (into the continuation
// slot) and the low word (rounded to the nearest with halves away from
// zero); the high word is clamped to the 32-bit range.
inline void split_arc_centre(double v, int32_t* low, int32_t* high)
{
    double h = std::trunc(v / kTwo31);
    if (!(h == h)) h = 0.0;
    if (h > 2147483647.0) h = 2147483647.0;
    if (h < -2147483648.0) h = -2147483648.0;
    *high = static_cast<int32_t>(h);
    *low = round_clamped(v - h * kTwo31);
}

}  // namespace slot_words
