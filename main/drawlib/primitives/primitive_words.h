// Reading and writing the geometry words of stored primitives, shared by
// the searches, gathers, transforms, extents and cuts.
//
// The layout of the words and their conversions are the drawing files'
// (main/files/format/codec/slot_words.h); these read them in a drawing.
#pragma once

#include <cmath>
#include <cstdint>

#include "main/drawlib/store/zumen_record.h"
#include "main/base/basic_utils.h"
#include "main/files/format/codec/slot_words.h"

namespace pw {

constexpr double kTwo31 = 2147483648.0;
constexpr double kPi = 3.14159265358979323846;

inline int32_t word(const ZumenRecord* z, int w, int i) { return z->slot_array[w][i]; }

inline double arc_cx(const ZumenRecord* z, int i) { return slot_words::arc_centre(word(z, 3, i), word(z, 3, i + 1)); }
inline double arc_cy(const ZumenRecord* z, int i) { return slot_words::arc_centre(word(z, 4, i), word(z, 4, i + 1)); }
inline double arc_r(const ZumenRecord* z, int i) { return slot_words::arc_radius(word(z, 5, i)); }
inline double arc_start(const ZumenRecord* z, int i) { return slot_words::angle_degrees(word(z, 5, i + 1)); }
inline double arc_end(const ZumenRecord* z, int i) { return slot_words::angle_degrees(word(z, 6, i + 1)); }

// Layer (unsigned), kind, group, style and colour as the filter reads them.
inline int layer_of(const ZumenRecord* z, int i) { return word(z, 0, i) & 0xFF; }
inline int kind_of(const ZumenRecord* z, int i) { return static_cast<int8_t>((word(z, 0, i) >> 8) & 0xFF); }
inline int group_of(const ZumenRecord* z, int i) { return static_cast<int16_t>(word(z, 1, i) & 0xFFFF); }
inline int style_of(const ZumenRecord* z, int i) { return static_cast<int8_t>(word(z, 2, i) & 0xFF); }
inline int color_of(const ZumenRecord* z, int i) { return static_cast<int8_t>((word(z, 2, i) >> 8) & 0xFF); }
inline unsigned link_of(const ZumenRecord* z, int i) { return static_cast<uint32_t>(word(z, 2, i)) >> 16; }

using slot_words::angle_word;
using slot_words::radius_word;
using slot_words::trunc_clamped;
using slot_words::trunc_clamped64;

// Stores an arc centre coordinate into word w (3 for x, 4 for y) of the head
// at i and its continuation slot.
inline void store_arc_centre(ZumenRecord* z, int w, int i, double v)
{
    slot_words::split_arc_centre(v, &z->slot_array[w][i], &z->slot_array[w][i + 1]);
}

// Brings an angle into 0 up to but excluding 360.
inline double angle_below_360(double a)
{
    if (!std::isfinite(a)) return 0.0;
    if (a > 3600.0 || a < -3600.0) a = std::fmod(a, 360.0);
    while (a >= 360.0) a -= 360.0;
    while (a < 0.0) a += 360.0;
    return a;
}

}  // namespace pw
