// Small builders of drawings for the tests of the searches, gathers,
// transforms, repair and cuts.
#pragma once

#include <set>
#include <string>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"

namespace drawlib_test {

// A line appended with the given attributes; returns its index.
inline int line(ZumenRecord* z, double x1, double y1, double x2, double y2, int layer = 1,
                int group = 1, int color = 5, int style = 1)
{
    return xtov_line_set_d(z, nullptr, 0, layer, group, color, style, x1, y1, x2, y2, 0);
}

// An arc (equal angles: a full circle) appended with the active attributes.
inline int arc(ZumenRecord* z, double cx, double cy, double r, double start, double end)
{
    return xtov_en_set(z, 0, cx, cy, r, start, end);
}

// A text appended with character width and height `size`, no spacing.
inline int text(ZumenRecord* z, const char* s, double x, double y, double size = 10,
                double rotation = 0, int alignment = 0)
{
    return xtov_moji_set(z, 0, s, x, y, alignment, size, size, 0, rotation, 0);
}

// A kind-15 frame: reference point (rx, ry), local box (x0, y0)-(x1, y1),
// turned by `angle` degrees; two slots appended.
inline int frame(ZumenRecord* z, int rx, int ry, int x0, int y0, int x1, int y1, int angle = 0,
                 int layer = 1)
{
    const int i = xtov_yoyaku(z, 0, 2);
    int32_t* const* w = z->slot_array;
    w[0][i] = (KIND_MULTI << 8) | layer;
    w[1][i] = 1;
    w[2][i] = (5 << 8) | 1;
    w[3][i] = rx, w[4][i] = ry, w[5][i] = x0, w[6][i] = y0;
    w[0][i + 1] = SLOT_CONTINUATION;
    w[1][i + 1] = 2;
    w[2][i + 1] = 0;
    w[3][i + 1] = angle * 1000000, w[4][i + 1] = 0, w[5][i + 1] = x1, w[6][i + 1] = y1;
    return i;
}

inline int link_of(const ZumenRecord* z, int i)
{
    return static_cast<int>(static_cast<uint32_t>(z->slot_array[2][i]) >> 16);
}

inline void set_link(ZumenRecord* z, int i, int link)
{
    z->slot_array[2][i] = static_cast<int32_t>((static_cast<uint32_t>(z->slot_array[2][i]) & 0xFFFFu) |
                                               (static_cast<uint32_t>(link) << 16));
}

// Why the list from start to its end marker is not what a repaired drawing
// must be, or "" when it is: every slot is free or belongs to a primitive of
// a known kind whose continuation slots are all there; no orphan
// continuation slot, delimit code or stray type bits; colours 0..15,
// styles 1..8; every line link pairs with a text (or the other way round),
// counting the linked primitives of the whole drawing.
inline std::string list_problem(const ZumenRecord* z, int start)
{
    std::set<unsigned> line_links, text_links;
    int end = -1;
    for (int i = 0; i <= z->mat; ++i) {
        const int t = zumen_type16(z, i);
        if (t == -1) {
            end = i;
            break;
        }
        if (t <= 0) continue;
        const unsigned link = static_cast<uint32_t>(z->slot_array[2][i]) >> 16;
        const int kind = zumen_kind(z, i);
        if (link && kind == KIND_LINE) line_links.insert(link);
        if (link && (kind == KIND_TEXT_SB || kind == KIND_TEXT_DB)) text_links.insert(link);
    }
    if (end < 0) return "no end marker";
    std::set<unsigned> lines_seen;
    for (int i = start; i < end;) {
        const int32_t type = z->slot_array[0][i];
        const int t = zumen_type16(z, i);
        const std::string at = " at " + std::to_string(i);
        if (t == 0) {
            if (type != 0) return "stray bits in a free slot" + at;
            ++i;
            continue;
        }
        if (t < 0) return "orphan continuation or delimit code" + at;
        if (type >> 16) return "stray upper bits" + at;
        const int kind = zumen_kind(z, i);
        int n = 0;
        if (kind == KIND_LINE) n = 1;
        if (kind == KIND_ARC) n = 2;
        if (kind == KIND_TEXT_SB || kind == KIND_TEXT_DB || kind == KIND_TEXT_LIKE)
            n = 3 + ((z->slot_array[5][i] & 0xFFFF) - 1) / 6;
        if (kind == KIND_MULTI) n = z->slot_array[1][i + 1];
        if (kind == 0) n = 1;  // a layer number alone: left as it is
        if (n < 1) return "unknown kind " + std::to_string(kind) + at;
        if (i + n > end) return "primitive runs over the end" + at;
        for (int k = 1; k < n; ++k)
            if ((z->slot_array[0][i + k] & 0xFFFF) != SLOT_CONTINUATION) return "missing continuation" + at;
        if (kind != 0) {
            const int color = (z->slot_array[2][i] >> 8) & 0xFF, style = z->slot_array[2][i] & 0xFF;
            if (color > 15 || style < 1 || style > 8) return "attributes out of range" + at;
            const unsigned link = static_cast<uint32_t>(z->slot_array[2][i]) >> 16;
            if (link && kind == KIND_LINE && !text_links.count(link)) return "unpaired line link" + at;
            if (link && kind == KIND_LINE && !lines_seen.insert(link).second) return "second line link" + at;
            if (kind == KIND_ARC) {
                const int32_t a1 = z->slot_array[5][i + 1], a2 = z->slot_array[6][i + 1];
                if (a1 < 0 || a1 > 360000000 || a2 < 0 || a2 > 360000000) return "arc angles" + at;
            }
            if (link && (kind == KIND_TEXT_SB || kind == KIND_TEXT_DB) && !line_links.count(link))
                return "unpaired text link" + at;
        }
        i += n;
    }
    return "";
}

}  // namespace drawlib_test
