// The words of a text primitive (kinds 5 and 6) as they stand in the
// drawing's slots, read and written without a host, so tests and fuzz
// targets can use them on a bare drawing record:
//   first slot:  word 0 type (layer byte, kind byte), byte 1 of word 2 the
//                font number, words 3 and 4 the origin point, word 5 the
//                character count;
//   second slot: word 1 width, word 2 height, word 3 spacing (drawing
//                units), word 4 angle and word 5 slant (millionths of a
//                degree), word 6: low 4 bits the origin code, bit 8
//                vertical writing, high 16 bits kept.
// The origin code names a point of the text's box: column code mod 4
// (0, 1, 2 along the text), row code div 4 (0, 1, 2 across it); codes 3, 7
// and above 10 name none.
#pragma once

#include <cstdint>

#include "main/host/table/plugin_abi.h"

namespace plugkit {

constexpr int kSingleByteText = 5;
constexpr int kDoubleByteText = 6;

inline int slot_kind(const ZumenRecord* z, int i) { return (z->slot_array[0][i] >> 8) & 0xFF; }
inline int slot_type16(const ZumenRecord* z, int i)
{
    return static_cast<int16_t>(static_cast<uint16_t>(z->slot_array[0][i] & 0xFFFF));
}
// A live text at the index (type > 0, kind 5 or 6).
inline bool is_text(const ZumenRecord* z, int i)
{
    if (z == nullptr || i < 0 || i + 1 > z->mat) return false;
    const int k = slot_kind(z, i);
    return slot_type16(z, i) > 0 && (k == kSingleByteText || k == kDoubleByteText);
}
// Slots a text of n characters takes: (n - 1) / 6 + 3.
constexpr int text_slot_count(int characters) { return (characters - 1) / 6 + 3; }

inline int32_t text_characters(const ZumenRecord* z, int i) { return z->slot_array[5][i]; }
inline int text_font(const ZumenRecord* z, int i)
{
    return static_cast<int8_t>(static_cast<uint8_t>((z->slot_array[2][i] >> 8) & 0xFF));
}
inline int32_t& text_x(ZumenRecord* z, int i) { return z->slot_array[3][i]; }
inline int32_t& text_y(ZumenRecord* z, int i) { return z->slot_array[4][i]; }
inline int32_t& text_width(ZumenRecord* z, int i) { return z->slot_array[1][i + 1]; }
inline int32_t& text_height(ZumenRecord* z, int i) { return z->slot_array[2][i + 1]; }
inline int32_t& text_spacing(ZumenRecord* z, int i) { return z->slot_array[3][i + 1]; }
// Angle and slant in millionths of a degree.
inline int32_t& text_angle(ZumenRecord* z, int i) { return z->slot_array[4][i + 1]; }
inline int32_t& text_slant(ZumenRecord* z, int i) { return z->slot_array[5][i + 1]; }
inline int32_t& text_flags(ZumenRecord* z, int i) { return z->slot_array[6][i + 1]; }
inline int text_origin_code(const ZumenRecord* z, int i) { return z->slot_array[6][i + 1] & 15; }
inline void set_text_origin_code(ZumenRecord* z, int i, int code)
{
    z->slot_array[6][i + 1] = (z->slot_array[6][i + 1] & ~15) | (code & 15);
}
inline bool text_vertical(const ZumenRecord* z, int i) { return (z->slot_array[6][i + 1] >> 8) & 1; }
// Word 6 of the second slot with a new origin code and vertical flag, the
// high 16 bits kept.
constexpr int32_t text_flags_with(int32_t old, int code, int vertical)
{
    return static_cast<int32_t>((static_cast<uint32_t>(old) & 0xFFFF0000u) |
                                (static_cast<uint32_t>(vertical & 1) << 8) | static_cast<uint32_t>(code & 15));
}
// True for an origin code that names a point of the box.
constexpr bool origin_code_names_point(int code) { return code >= 0 && code <= 10 && code != 3 && code != 7; }

// The words of an arc over its two slots: centre x = word 3 of the second
// slot x 2^31 + word 3 of the first (hi and lo parts), centre y likewise
// with the words 4; radius word 5 of the first slot (unsigned); start and
// end angle words 5 and 6 of the second slot (millionths of a degree).
struct ArcWords {
    double cx = 0, cy = 0, radius = 0, start = 0, end = 0;  // angles in degrees
};
inline ArcWords arc_words(const ZumenRecord* z, int i)
{
    ArcWords a;
    a.cx = static_cast<double>(z->slot_array[3][i + 1]) * 2147483648.0 + z->slot_array[3][i];
    a.cy = static_cast<double>(z->slot_array[4][i + 1]) * 2147483648.0 + z->slot_array[4][i];
    a.radius = static_cast<double>(static_cast<uint32_t>(z->slot_array[5][i]));
    a.start = z->slot_array[5][i + 1] / 1000000.0;
    a.end = z->slot_array[6][i + 1] / 1000000.0;
    return a;
}

}  // namespace plugkit
