// Group fills: control texts give a group its colour ("&VOQ.RGB&" r,g,b),
// or define a named colour ("&VOQ.NAME&" name,r,g,b, also in full-width
// characters) that a group takes when one of its texts is the name; the
// outlines of the group's lines and arcs are filled with it.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "main/drawlib/display/display.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/display/fill_outlines.h"
#include "main/drawlib/primitives/library_strings.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/base/basic_utils.h"

namespace {

// Works in passes over the primitives: colour texts are read and name definitions counted, names
// are resolved, lines and arcs are listed by group, and the lists are filled. An explicit RGB text
// wins over a name, because names are matched just for groups that have no colour yet. Group
// numbers index flat arrays, so those at or above this limit take no part.
constexpr int kGroups = 33000;
const char kRgbKeyword[] = "&VOQ.RGB&";
const char kNameKeyword[] = "&VOQ.NAME&";
// "＆ＶＯＱ．ＮＡＭＥ＆" in CP932.
const char kWideNameKeyword[] =
    "\x81\x95\x82\x75\x82\x6e\x82\x70\x81\x44\x82\x6d\x82\x60\x82\x6c\x82\x64\x81\x95";

bool group_fills_starts_with_nocase(const std::string& text, const char* keyword)
{
    const std::size_t n = std::strlen(keyword);
    if (text.size() < n) return false;
    // The casts keep bytes above 127, common in CP932 text, from reaching toupper as negative
    // values.
    for (std::size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(keyword[i])))
            return false;
    return true;
}

// Each split takes the next token off rest, so the buffer is consumed. Red goes into the low byte:
// 255,128,0 gives 255 + 32768 = 33023. A part that is no number counts as 0, and 300 is cut to
// 255.
int xtov_parse_rgb(char* rest)
{
    int v[3] = {0, 0, 0};
    char token[1024];
    for (int& c : v) {
        xtov_split_token(rest, token);
        c = std::clamp(static_cast<int>(std::strtol(token, nullptr, 10)), 0, 255);
    }
    return v[0] + 256 * v[1] + 65536 * v[2];
}

struct NamedColor {
    std::string name;
    int color;
};

// A name definition in a text, or false when the text is none.
bool name_definition(int kind, const std::string& text, NamedColor& out)
{
    char rest[2048];
    char token[2048];
    if (kind == KIND_TEXT_SB && group_fills_starts_with_nocase(text, kNameKeyword)) {
        // The copy is needed because splitting changes its input; text beyond 2047 bytes is cut.
        std::snprintf(rest, sizeof rest, "%s", text.c_str() + std::strlen(kNameKeyword));
        xtov_split_token(rest, token);
        xtov_trim_quotes(token);
        out.name = token;
        out.color = xtov_parse_rgb(rest);
        return true;
    }
    // Unlike the single-byte keyword, this one is compared byte for byte, without regard to letter
    // case.
    if (kind == KIND_TEXT_DB && text.compare(0, std::strlen(kWideNameKeyword), kWideNameKeyword) == 0) {
        std::snprintf(rest, sizeof rest, "%s", text.c_str() + std::strlen(kWideNameKeyword));
        xtov_split_token_wide(rest, token);
        out.name = token;
        char half[2048];
        // The name stays full-width so that it can match full-width texts, but the numbers have to
        // become half-width before strtol can read them.
        host_to_halfwidth_into(rest, half);
        out.color = xtov_parse_rgb(half);
        return true;
    }
    return false;
}

bool is_text(int kind) { return kind == KIND_TEXT_SB || kind == KIND_TEXT_DB; }

}  // namespace

// A negative start means the first primitive, and a group_key of -1 means all groups.
int xtov_paint_groups(ZumenRecord* z, DrawDC* dc, int start, int group_key)
{
    z->draw_counter = 0;
    if (start < 0) start = 0;
    // A separate flag is needed because colour 0 is a valid black.
    std::vector<char> has(kGroups, 0);
    std::vector<int> color(kGroups, 0);
    int definitions = 0;
    auto live = [&](int i) { return zumen_type16(z, i) > 0; };
    auto group_of = [&](int i) { return pw::group_of(z, i); };
    // The list ends at the row count or at a type of -1, whichever comes first; other types that
    // are not positive are skipped by live.
    auto end_at = [&](int i) { return i >= z->mat || zumen_type16(z, i) == -1; };

    for (int i = start; !end_at(i); ++i) {
        if (!live(i) || group_of(i) < 0) continue;
        const int kind = zumen_kind(z, i);
        if (!is_text(kind)) continue;
        const std::string text = zumen_text_bytes(z, i);
        if (kind == KIND_TEXT_SB && !text.empty() && text[0] == '&') {
            if (group_fills_starts_with_nocase(text, kRgbKeyword)) {
                char rest[2048];
                std::snprintf(rest, sizeof rest, "%s", text.c_str() + std::strlen(kRgbKeyword));
                const int g = group_of(i);
                if (g < kGroups) {
                    // A later RGB text in the same group replaces an earlier one.
                    color[g] = xtov_parse_rgb(rest);
                    has[g] = 1;
                }
            } else if (group_fills_starts_with_nocase(text, kNameKeyword)) {
                ++definitions;
            }
        } else if (kind == KIND_TEXT_DB && text.compare(0, 2, "\x81\x95") == 0) {
            NamedColor unused;
            if (name_definition(kind, text, unused)) ++definitions;
        }
    }

    if (definitions > 0) {
        std::vector<NamedColor> named;
        // Stops as soon as the counted definitions have been collected, so the rest of the drawing
        // need not be read again.
        for (int i = start; !end_at(i) && static_cast<int>(named.size()) < definitions; ++i) {
            if (!live(i) || group_of(i) < 0 || !is_text(zumen_kind(z, i))) continue;
            NamedColor d;
            if (name_definition(zumen_kind(z, i), zumen_text_bytes(z, i), d)) named.push_back(d);
        }
        for (int i = start; !end_at(i); ++i) {
            if (!live(i) || group_of(i) < 0 || !is_text(zumen_kind(z, i))) continue;
            const int g = group_of(i);
            // Once a group has a colour its further texts are ignored, so the first text that
            // matches a name decides.
            if (g >= kGroups || has[g]) continue;
            const std::string text = zumen_text_bytes(z, i);
            // The whole text has to equal the name byte for byte; of two definitions with one
            // name, the earlier is taken.
            for (const auto& d : named)
                if (d.name == text) {
                    color[g] = d.color;
                    has[g] = 1;
                    break;
                }
        }
    }
    // Other groups are dropped only after the names are resolved, since the definition of a name
    // may sit in a different group from the one being painted.
    if (group_key != -1)
        for (int g = 0; g < kGroups; ++g)
            if (g != group_key) has[g] = 0;
    if (std::find(has.begin(), has.end(), 1) == has.end()) return 1;

    std::vector<std::vector<int>> lists(kGroups);
    std::vector<char> locked(kGroups, 0);
    for (int i = start; !end_at(i); ++i) {
        if (!live(i)) continue;
        const int kind = zumen_kind(z, i);
        if (kind != KIND_LINE && kind != KIND_ARC) continue;
        const int g = group_of(i);
        if (g < 0 || g >= kGroups || !has[g] || !xtov_disp_or_not(z, i)) continue;
        const int layer = pw::layer_of(z, i);
        if (z->disp_layer_number != -1 && z->disp_layer_number != layer) continue;
        lists[g].push_back(i);
        // Overwritten for each listed primitive, so the layer of the last one decides whether the
        // group counts as locked.
        locked[g] = z->lock_layer[layer] == 1;
    }

    platform::Pen* pen = fill_outline_pen(z);
    platform::Pen* old_pen = dc->select_pen(
        pen ? pen : static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)));
    // Later fills cover earlier ones: ascending order leaves the highest group on top, descending
    // order leaves group 0 on top.
    const bool up = z->group_paint_jun == 1;
    for (int n = 0; n < kGroups; ++n) {
        const int g = up ? n : kGroups - 1 - n;
        if (lists[g].empty()) continue;
        int c = xtov_paint_color(z, color[g]);
        // The lock colour comes last and so also beats the display override.
        if (locked[g]) c = static_cast<int>(z->lock_layer_color);
        platform::Brush* brush = platform::create_solid_brush(static_cast<platform::ColorRef>(c));
        platform::Brush* old_brush = dc->select_brush(brush);
        // With -1 the filler keeps the group brush selected here and ignores the pen colours held
        // in the pieces.
        if (fill_extents_visible(z, lists[g])) xtov_fill_polygons(z, dc, xtov_fill_pieces(z, lists[g]), -1);
        dc->select_brush(old_brush);
        platform::delete_object(brush);
        // Checked between groups, so the group that passes the limit is still filled whole.
        if (z->draw_limit > 0 && z->draw_counter > z->draw_limit) break;
    }
    dc->select_pen(old_pen);
    platform::delete_object(pen);
    return 1;
}
