// Reading and writing the geometry words of stored primitives, shared by
// the searches, gathers, transforms, extents and cuts.
//
// An arc's centre coordinate is the low word of its head plus the high word
// of its continuation slot times 2^31; its radius is the head's word 5 taken
// as unsigned; its angles are millionths of a degree in words 5 and 6 of the
// continuation slot.  Every conversion below is free of undefined
// behaviour for any double, NaN included.
#pragma once

#include <cmath>
#include <cstdint>

#include "main/drawlib/store/zumen_record.h"
#include "main/base/basic_utils.h"

namespace pw {

constexpr double kTwo31 = 2147483648.0;
constexpr double kPi = 3.14159265358979323846;

inline int32_t word(const ZumenRecord* z, int w, int i) { return z->slot_array[w][i]; }

inline double arc_cx(const ZumenRecord* z, int i)
{
    return static_cast<double>(word(z, 3, i)) + static_cast<double>(word(z, 3, i + 1)) * kTwo31;
}
inline double arc_cy(const ZumenRecord* z, int i)
{
    return static_cast<double>(word(z, 4, i)) + static_cast<double>(word(z, 4, i + 1)) * kTwo31;
}
inline double arc_r(const ZumenRecord* z, int i)
{
    return static_cast<double>(static_cast<uint32_t>(word(z, 5, i)));
}
inline double arc_start(const ZumenRecord* z, int i) { return word(z, 5, i + 1) / 1000000.0; }
inline double arc_end(const ZumenRecord* z, int i) { return word(z, 6, i + 1) / 1000000.0; }

// Layer (unsigned), kind, group, style and colour as the filter reads them.
inline int layer_of(const ZumenRecord* z, int i) { return word(z, 0, i) & 0xFF; }
inline int kind_of(const ZumenRecord* z, int i) { return static_cast<int8_t>((word(z, 0, i) >> 8) & 0xFF); }
inline int group_of(const ZumenRecord* z, int i) { return static_cast<int16_t>(word(z, 1, i) & 0xFFFF); }
inline int style_of(const ZumenRecord* z, int i) { return static_cast<int8_t>(word(z, 2, i) & 0xFF); }
inline int color_of(const ZumenRecord* z, int i) { return static_cast<int8_t>((word(z, 2, i) >> 8) & 0xFF); }
inline unsigned link_of(const ZumenRecord* z, int i) { return static_cast<uint32_t>(word(z, 2, i)) >> 16; }

// Truncation toward zero into the 32-bit range (NaN gives 0).
inline int32_t trunc_clamped(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Truncation toward zero into the 64-bit range (NaN gives 0).
inline int64_t trunc_clamped64(double v)
{
    if (!(v == v)) return 0;
    if (v >= 9223372036854775807.0) return INT64_MAX;
    if (v <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(v);
}

// An angle in degrees as stored: angle x 1,000,000 + 0.5, truncated.
inline int32_t angle_word(double degrees) { return trunc_clamped(degrees * 1000000.0 + 0.5); }

// A radius as stored: r + 0.5 truncated as a 64-bit integer, low 32 bits.
inline int32_t radius_word(double r)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(trunc_clamped64(r + 0.5))));
}

// Stores an arc centre coordinate into word w (3 for x, 4 for y) of the head
// at i and its continuation slot.
inline void store_arc_centre(ZumenRecord* z, int w, int i, double v)
{
    double high = std::trunc(v / kTwo31);
    if (!(high == high)) high = 0.0;
    if (high > 2147483647.0) high = 2147483647.0;
    if (high < -2147483648.0) high = -2147483648.0;
    z->slot_array[w][i + 1] = static_cast<int32_t>(high);
    z->slot_array[w][i] = host_round_nearest(v - high * kTwo31);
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
