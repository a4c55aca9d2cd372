/*
 * Turns the live primitives of a drawing into text, one line each, by reading the record's slots
 * directly. The whole-drawing function walks the slots, has the single-primitive function format
 * each head, and jumps over the slots that belong to it. Lines, arcs and texts get their own
 * layout; other kinds show their raw words. Nothing is written to the record.
 */
#include "main/drawlib/primitives/drawing_dump.h"

#include <cstdio>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "platform/text/cp932.h"

namespace {

// Angles are stored in millionths of a degree: print them exactly.
std::string millionths(int32_t v)
{
    // Trailing zeros go, then a bare point: 90000000 gives "90.000000" and then "90", -1500000
    // gives "-1.5". The point stops the trimming, so the zeros of "100" stay. Widening before the
    // negation keeps the smallest int32 value from overflowing.
    char buf[32];
    const long long a = v < 0 ? -static_cast<long long>(v) : v;
    std::snprintf(buf, sizeof buf, "%s%lld.%06lld", v < 0 ? "-" : "", a / 1000000, a % 1000000);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string quoted_utf8(const std::string& cp932)
{
    std::string utf8 = platform::cp932_to_utf8(cp932);
    std::string out = "\"";
    for (char c : utf8) {
        // A quote or backslash gets a backslash in front, so the closing quote stays unambiguous.
        // This runs after the conversion because the second byte of a CP932 character can itself
        // be a backslash.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string drawing_dump_primitive(const ZumenRecord* z, int i)
{
    if (i < 0 || i > z->mat || zumen_type16(z, i) <= 0) return {};
    const int32_t* const* w = z->slot_array;
    const int kind = zumen_kind(z, i);
    char attrs[128];
    // The group is the low half of its word read as signed, so 0xFFFF prints as -1, while the link
    // is an unsigned upper half.
    std::snprintf(attrs, sizeof attrs, "layer=%d group=%d color=%d style=%d link=%u",
                  zumen_layer(z, i), static_cast<int16_t>(w[1][i] & 0xFFFF), (w[2][i] >> 8) & 0xFF,
                  w[2][i] & 0xFF, (static_cast<uint32_t>(w[2][i]) >> 16) & 0xFFFF);
    char geo[512];
    std::string line;
    switch (kind) {
    case KIND_LINE:
        std::snprintf(geo, sizeof geo, " (%d,%d)-(%d,%d)", w[3][i], w[4][i], w[5][i], w[6][i]);
        line = std::string("line ") + attrs + geo;
        break;
    case KIND_ARC: {
        // The centre is split over two slots, the second counting units of 2^31: low word 5 with
        // high word 1 gives 2147483653.
        const long long cx = w[3][i] + static_cast<long long>(w[3][i + 1]) * 2147483648LL;
        const long long cy = w[4][i] + static_cast<long long>(w[4][i + 1]) * 2147483648LL;
        std::snprintf(geo, sizeof geo, " centre=(%lld,%lld) r=%u", cx, cy,
                      static_cast<uint32_t>(w[5][i]));
        line = std::string("arc ") + attrs + geo + " angles=" + millionths(w[5][i + 1]) + ".." +
               millionths(w[6][i + 1]);
        if (w[6][i]) line += " marker=" + std::to_string(w[6][i]);
        break;
    }
    case KIND_TEXT_SB:
    case KIND_TEXT_DB: {
        const int a = i + 1;
        std::snprintf(geo, sizeof geo, " at=(%d,%d) size=%dx%d spacing=%d", w[3][i], w[4][i],
                      w[1][a], w[2][a], w[3][a]);
        line = std::string(kind == KIND_TEXT_SB ? "text " : "ktext ") + attrs + geo +
               " angle=" + millionths(w[4][a]) + " slant=" + millionths(w[5][a]) +
               " align=" + std::to_string(w[6][a] & 0xFF) +
               " vertical=" + std::to_string((w[6][a] >> 8) & 0xFF) + " ";
        // The number format of a dimension text, when it has one.
        const uint32_t format = static_cast<uint32_t>(w[6][a]) >> 16;
        if (format != 0) line += "format=" + std::to_string(format) + " ";
        line += quoted_utf8(zumen_text_bytes(z, i));
        break;
    }
    default: {
        // Other kinds: the raw words of every slot.
        const int n = xtov_slot_count(const_cast<ZumenRecord*>(z), i);
        line = "kind" + std::to_string(kind) + " " + attrs + " slots=" + std::to_string(n);
        // At least the head slot is printed, even when the slot count is not positive.
        for (int s = 0; s < (n > 0 ? n : 1); ++s) {
            line += " [";
            for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k) {
                if (k) line += ' ';
                line += std::to_string(w[k][i + s]);
            }
            line += ']';
        }
        break;
    }
    }
    return line;
}

std::string drawing_dump(const ZumenRecord* z, const DrawingDumpOptions& options)
{
    std::string out;
    for (int i = options.start < 0 ? 0 : options.start; i <= z->mat; ++i) {
        const int t = zumen_type16(z, i);
        // Type -1 ends the walk; other types that are not positive are passed over one slot at a
        // time.
        if (t == -1) break;
        if (t <= 0) continue;
        if (options.with_index) out += std::to_string(i) + ": ";
        out += drawing_dump_primitive(z, i);
        out += '\n';
        const int n = xtov_slot_count(const_cast<ZumenRecord*>(z), i);
        // The loop adds the last step itself: a primitive of 3 slots at index 4 moves i to 6, and
        // ++i goes on to 7.
        if (n > 1) i += n - 1;
    }
    return out;
}
