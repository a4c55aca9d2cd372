// Writing text primitives: kind 5 (single-byte characters, one byte per
// character word) and kind 6 (double-byte characters as JIS codes).
#include <cmath>
#include <cstring>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/base/basic_utils.h"

namespace {

// Turns a C string into the slots of a text primitive: a head slot, an attribute slot, then one
// slot for each six characters or part of six. xtov_text_layout runs first, since it settles the
// kind, the converted bytes and the slot count by which room is found. xtov_text_write then fills
// the slots, but neither reserves them nor places an end marker. xtov_text_set_active and
// xtov_text_set_attr join the two steps, one with the drawing's active attributes, the other with
// given ones.
constexpr int kMaxTextBytes = 1024;  // texts of this many bytes or more are refused
// If each of 1023 bytes becomes two, the 2046 bytes and their terminator still fit.
constexpr int kConvertSize = 2 * kMaxTextBytes + 2;

// Angles are kept in millionths of a degree: 30.25 becomes 30250000. Adding 0.5 before truncating
// rounds to nearest only for angles from zero up.
int32_t text_write_angle_word(double degrees)
{
    return static_cast<int32_t>(std::trunc(degrees * 1000000.0 + 0.5));
}

// NaN fails both comparisons and so counts as out of range.
bool in_int32(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

int character_slots(int characters) { return (characters - 1) / 6 + 1; }

}  // namespace

// Returns the slots needed, or 0 for a refused text, with both outputs then untouched. Seven
// single-byte characters take 2 + 2 = 4 slots.
int xtov_text_layout(const char* text, int* kind, char* converted, int converted_size)
{
    if (!text || !text[0]) return 0;
    const int bytes = static_cast<int>(std::strlen(text));
    if (bytes >= kMaxTextBytes) return 0;
    bool has_double = false;
    // One lead byte sends the whole text through the conversion, because a primitive has a single
    // kind for all its characters.
    for (int i = 0; i < bytes; ++i)
        if (host_sjis_byte_class(static_cast<unsigned char>(text[i])) == SJIS_LEAD) {
            has_double = true;
            break;
        }
    if (!has_double) {
        if (bytes >= converted_size) return 0;
        std::memcpy(converted, text, static_cast<size_t>(bytes) + 1);
        *kind = KIND_TEXT_SB;
        return 2 + character_slots(bytes);
    }
    char work[kConvertSize];
    int n = host_to_fullwidth_into(text, work);
    n &= ~1;  // whole characters only
    work[n] = 0;
    // The limit is applied again because conversion can lengthen the text; at most 1022 bytes, or
    // 511 characters, get through.
    if (n == 0 || n >= kMaxTextBytes || n >= converted_size) return 0;
    std::memcpy(converted, work, static_cast<size_t>(n) + 1);
    *kind = KIND_TEXT_DB;
    return 2 + character_slots(n / 2);
}

// Makes all its checks before the first write, so a result of 0 leaves the drawing unchanged. The
// text must already be in the form that xtov_text_layout produced for this kind.
int xtov_text_write(ZumenRecord* z, int index, int kind, int layer, int group, int color,
                    int style, double x, double y, double width, double height, double spacing,
                    double rotation, double slant, int alignment, const char* text, int vertical)
{
    if (index < 0 || !text || !text[0]) return 0;
    int len = static_cast<int>(std::strlen(text));
    if (len >= kMaxTextBytes) return 0;
    int characters = len;
    if (kind == KIND_TEXT_DB) {
        len &= ~1;
        characters = len / 2;
        if (characters == 0) return 0;
    }
    const int slots = 2 + character_slots(characters);
    if (index + slots + 10 > z->mat) return 0;
    if (!in_int32(x) || !in_int32(y)) return 0;
    if (width < 0.5) width = 0.5;
    if (height < 0.5) height = 0.5;
    // Written as negated comparisons so that a NaN size, which slips past the 0.5 minimum, is
    // refused too.
    if (!(width <= 2147483647.0) || !(height <= 2147483647.0)) return 0;

    int32_t* const* w = z->slot_array;
    const int h = index;
    w[0][h] = ((kind & 0xFF) << 8) | (layer & 0xFF);
    w[1][h] = group & 0xFFFF;
    w[2][h] = (style & 0xFF) | ((color & 0xFF) << 8);
    w[3][h] = host_round_nearest(x);
    w[4][h] = host_round_nearest(y);
    w[5][h] = characters;
    w[6][h] = 0;

    const int a = h + 1;
    w[0][a] = SLOT_CONTINUATION;
    w[1][a] = host_round_nearest(width);
    w[2][a] = host_round_nearest(height);
    w[3][a] = host_round_nearest(spacing);
    w[4][a] = text_write_angle_word(normalize_angle_deg(rotation));
    w[5][a] = text_write_angle_word(xtov_readable_angle(slant));
    w[6][a] = vertical * 256 + alignment;

    const auto* s = reinterpret_cast<const unsigned char*>(text);
    for (int c = 0; c < characters; ++c) {
        // Word 0 of a slot holds its type, so characters use words 1 to 6: character 7 goes to
        // slot h + 3, word 2.
        const int slot = h + 2 + c / 6;
        const int word = 1 + c % 6;
        if (word == 1) {
            w[0][slot] = SLOT_CONTINUATION;
            for (int k = 2; k <= 6; ++k) w[k][slot] = 0;
        }
        int32_t code;
        if (kind == KIND_TEXT_DB) {
            const unsigned pair = (static_cast<unsigned>(s[2 * c]) << 8) | s[2 * c + 1];
            const unsigned jis = host_sjis_to_jis(pair);
            // A pair without a JIS code is stored as its raw two bytes.
            code = static_cast<int32_t>(jis ? jis : pair);
        } else {
            code = s[c];
        }
        w[word][slot] = code;
    }
    return 1;
}

int xtov_text_set_active(ZumenRecord* z, int index, const char* text, double x, double y,
                         double width, double height, double spacing, double rotation,
                         double slant, int alignment, int vertical)
{
    char converted[kConvertSize];
    int kind = 0;
    const int slots = xtov_text_layout(text, &kind, converted, sizeof converted);
    if (slots == 0) return -1;
    int i = index;
    if (i <= 0) {
        i = xtov_yoyaku(z, -index, slots);
        if (i < 0) return -1;
    }
    if (i + slots + 10 > z->mat) return -1;
    // Writing over the end marker would lose the end of the list, so a new one is set first: a
    // 3-slot text at marker 10 puts it at 13.
    if (zumen_type16(z, i) == -1) z->slot_array[0][i + slots] = SLOT_END;
    xtov_text_write(z, i, kind, z->active_layer, z->active_group, z->active_color,
                    z->active_style, x, y, width, height, spacing, rotation, slant, alignment,
                    converted, vertical);
    return i;
}

int xtov_moji_set(ZumenRecord* z, int index, const char* text, double x, double y, double packed,
                  double width, double height, double spacing, double rotation, double slant)
{
    const double p = std::trunc(packed);
    // The low four bits are the alignment and bit 8 is vertical writing, so 258 means alignment 2,
    // vertical. Values outside 32 bits count as 0.
    const int bits = in_int32(p) ? static_cast<int>(p) : 0;
    return xtov_text_set_active(z, index, text, x, y, width, height, spacing,
                                normalize_angle_deg(rotation), xtov_readable_angle(slant),
                                bits & 0x0F, (bits >> 8) & 1);
}

int xtov_text_set_attr(ZumenRecord* z, int start, double layer, double group, double color,
                       double style, double x, double y, double width, double height,
                       double spacing, double rotation, double slant, int alignment,
                       const char* text, int vertical)
{
    char converted[kConvertSize];
    int kind = 0;
    int slots = xtov_text_layout(text, &kind, converted, sizeof converted);
    const bool refused = slots == 0;
    if (refused) slots = 3;  // the slots of an empty text stay free
    const int i = xtov_yoyaku(z, -start, slots);
    if (i < 0) return -1;
    // Marked free before writing, so the slot stays free if xtov_text_write refuses, for example
    // for an x beyond 32 bits.
    z->slot_array[0][i] = SLOT_FREE;
    if (refused) return i;

    // An attribute outside its range, or NaN, falls back to the active one: colour 0 gives the
    // active colour, 3.7 gives 3.
    auto pick = [](double v, int lo, int hi, int active) {
        return v >= lo && v <= hi ? static_cast<int>(v) : active;
    };
    const int l = pick(layer, 0, 255, z->active_layer);
    const int g = pick(group, 1, 32000, z->active_group);
    const int c = pick(color, 1, 15, z->active_color);
    const int s = pick(style, 1, 8, z->active_style);
    xtov_text_write(z, i, kind, l, g, c, s, x, y, width, height, spacing, rotation, slant,
                    alignment, converted, vertical);
    return i;
}
