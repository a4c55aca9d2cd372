// Link data of lines and texts, linking a dimension line with its text,
// rewriting the text with the line's length, and the number formatter.
#include <cmath>
#include <cstring>
#include <string>

#include "main/drawlib/primitives/linked_texts.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/library_strings.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/text_display.h"
#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"

namespace {

// The link data of a text, unpacked from the bit fields that text_link reads and
// xtov_set_link_attribute writes.
struct LinkValues {
    int link = 0;
    int numeric = 0, grouping = 0, no_padding = 0, rounding = 0, unit = 0, decimals = 0;
};

// The range is tested before the slot is read. Requiring index + 1 to be in range as well lets
// callers read the second slot of a text without another check.
bool is_head(const ZumenRecord* z, int index)
{
    return z != nullptr && index >= 0 && index + 1 <= z->max && zumen_type16(z, index) > 0;
}

bool is_line(const ZumenRecord* z, int index)
{
    return is_head(z, index) && zumen_kind(z, index) == KIND_LINE;
}

bool linked_texts_is_text(const ZumenRecord* z, int index)
{
    if (!is_head(z, index)) return false;
    const int kind = zumen_kind(z, index);
    return kind == KIND_TEXT_SB || kind == KIND_TEXT_DB;
}

uint32_t high(int32_t word) { return static_cast<uint32_t>(word) >> 16; }

// Replaces only the upper 16 bits. The lower half of word 2 holds colour and style and must
// survive a change of link. Values above 65535 lose their upper bits.
void set_high(int32_t& word, uint32_t value)
{
    word = static_cast<int32_t>((static_cast<uint32_t>(word) & 0xFFFFu) | ((value & 0xFFFFu) << 16));
}

// The index must already be known to be a text, since the attributes sit in the upper half of word
// 6 of its second slot. A packed value of 0x0213 reads as numeric 1, grouping 1, no_padding 0,
// rounding 2, unit 0 and decimals 2.
LinkValues text_link(const ZumenRecord* z, int index)
{
    LinkValues v;
    v.link = static_cast<int>(pw::link_of(z, index));
    const uint32_t a = high(z->slot_array[6][index + 1]);
    v.numeric = a & 1;
    v.grouping = (a >> 1) & 1;
    v.no_padding = (a >> 2) & 1;
    v.rounding = (a >> 3) & 3;
    v.unit = (a >> 5) & 7;
    v.decimals = (a >> 8) & 0xFF;
    return v;
}

// The coordinates are subtracted as doubles, because the difference of two distant 32-bit values
// can overflow an int.
double line_length(const ZumenRecord* z, int index)
{
    const double dx = static_cast<double>(z->slot_array[5][index]) - z->slot_array[3][index];
    const double dy = static_cast<double>(z->slot_array[6][index]) - z->slot_array[4][index];
    return std::sqrt(dx * dx + dy * dy);
}

// A number that is not negative comes with a leading blank, which insert_grouping has to respect
// and dim_number_text removes at the end.
std::string number_text(double value)
{
    char text[512];
    return xtov_str_string(value, 0, text);
}

// The text up to (not including) its decimal point.
std::string whole_part(const std::string& text)
{
    const size_t dot = text.find('.');
    return dot == std::string::npos ? text : text.substr(0, dot);
}

// Works leftwards from the decimal point, or from the end if there is none, so positions still to
// be visited do not shift: " 1234567.5" becomes " 1,234,567.5".
void insert_grouping(std::string& text)
{
    size_t pos = text.find('.');
    if (pos == std::string::npos) pos = text.size();
    while (pos > 3) {
        const size_t before = pos - 3;
        const char c = text[before - 1];
        // Stops before a blank or sign, so "-123456" becomes "-123,456" with no comma after the
        // minus.
        if (c == ' ' || c == '-' || c == '+') break;
        text.insert(before, ",");
        pos = before;
    }
}

}  // namespace

// Any output pointer may be null. A line carries only a link, so for a line the other outputs are
// left untouched and the caller should preset them. Returns 0 if the index is neither a line nor a
// text.
int xtov_get_link_attribute(ZumenRecord* z, int index, int* link, int* numeric, int* grouping,
                            int* no_padding, int* rounding, int* unit, int* decimals)
{
    if (is_line(z, index)) {
        if (link != nullptr) *link = static_cast<int>(pw::link_of(z, index));
        return 1;
    }
    if (!linked_texts_is_text(z, index)) return 0;
    const LinkValues v = text_link(z, index);
    if (link != nullptr) *link = v.link;
    if (numeric != nullptr) *numeric = v.numeric;
    if (grouping != nullptr) *grouping = v.grouping;
    if (no_padding != nullptr) *no_padding = v.no_padding;
    if (rounding != nullptr) *rounding = v.rounding;
    if (unit != nullptr) *unit = v.unit;
    if (decimals != nullptr) *decimals = v.decimals;
    return 1;
}

// Negative arguments keep the stored value, and so does a decimals value above 255. The other
// fields are masked to their width when packed, so a rounding of 5 is stored as 1.
int xtov_set_link_attribute(ZumenRecord* z, int index, int link, int numeric, int grouping,
                            int no_padding, int rounding, int unit, int decimals)
{
    if (is_line(z, index)) {
        if (link >= 0) set_high(z->slot_array[2][index], static_cast<uint32_t>(link));
        return 1;
    }
    if (!linked_texts_is_text(z, index)) return 0;
    // Link 0 on a text dissolves the link and also clears all its number attributes, whatever the
    // other arguments say.
    if (link == 0) {
        set_high(z->slot_array[2][index], 0);
        set_high(z->slot_array[6][index + 1], 0);
        return 1;
    }
    // Starts from the stored values, because all fields share one half word and are written back
    // together.
    LinkValues v = text_link(z, index);
    if (link > 0) v.link = link;
    if (decimals >= 0 && decimals <= 255) v.decimals = decimals;
    if (numeric >= 0) v.numeric = numeric;
    if (grouping >= 0) v.grouping = grouping;
    if (no_padding >= 0) v.no_padding = no_padding;
    if (rounding >= 0) v.rounding = rounding;
    if (unit >= 0) v.unit = unit;
    const uint32_t packed = (v.numeric & 1u) | ((v.grouping & 1u) << 1) |
                            ((v.no_padding & 1u) << 2) | ((v.rounding & 3u) << 3) |
                            ((v.unit & 7u) << 5) | ((v.decimals & 0xFFu) << 8);
    set_high(z->slot_array[6][index + 1], packed);
    set_high(z->slot_array[2][index], static_cast<uint32_t>(v.link));
    return 1;
}

// Gives the line and the text the same link number, and the number attributes to the text alone.
// Returns the text's index, which after a rewrite is that of a new text, so the caller must not go
// on using the old one. Returns -1 if either index has the wrong kind.
int xtov_set_dimstring(ZumenRecord* z, void* dc, int, int rewrite, int line, int text,
                       int format, int decimals, int grouping, int unit, int no_padding, int link)
{
    if (!is_line(z, line) || !linked_texts_is_text(z, text)) return -1;
    if (link < 0) link = xtov_get_aki(z, "LINK", 0);
    xtov_set_link_attribute(z, line, link, 0, 0, 0, 0, 0, 0);
    // format carries two values: bit 0 is numeric and bits 1 and 2 are the rounding, so 5 means
    // numeric with rounding 2.
    xtov_set_link_attribute(z, text, link, format & 1, grouping, no_padding, (format >> 1) & 3,
                            unit, decimals);
    if (rewrite == 1) return xtov_change_dimstring_d(z, dc, 0, line, text, -1);
    return text;
}

// Writes the measured length as a new text that takes over the old one's position, look and link
// data, then deletes the old one. Returns the new index or a negative value.
int xtov_change_dimstring_d(ZumenRecord* z, void* dc, int, int line, int text, int target)
{
    if (!is_line(z, line) || !linked_texts_is_text(z, text)) return -1;
    TextValues t;
    if (!text_values_of(z, text, t)) return -1;
    const LinkValues v = text_link(z, text);
    const double length = line_length(z, line) * z->plot_scale;
    // Joins rounding and numeric back into the format number that xtov_set_dimstring took apart.
    // The area argument is 0, so the unit divides the length once.
    const std::string shown = dim_number_text(length, v.rounding * 2 + v.numeric, v.decimals,
                                              v.unit, v.grouping, 0, v.no_padding);
    const int group = pw::group_of(z, text);
    // Taken from the old text now and put on the new one below; without them the rewritten text
    // would lose its link to the line and its number format.
    const int32_t head_word2 = z->slot_array[2][text];
    const int32_t attribute_word6 = z->slot_array[6][text + 1];
    const int packed = t.mode | (t.vertical << 8);
    // No dc is passed, because the new text is complete only after the two saved words are
    // restored; drawing follows then.
    const int made = xtov_set_text(z, nullptr, 15, target < 0 ? -1 : -target, shown.c_str(), -1,
                                   t.x, t.y, t.width, t.height, t.spacing, t.rotation, t.slant,
                                   packed, t.layer, group, t.color, t.style);
    // On failure the old text is still in place and unchanged.
    if (made < 0) return made;
    z->slot_array[2][made] = head_word2;
    z->slot_array[6][made + 1] = attribute_word6;
    if (dc != nullptr) {
        // The old text is drawn in mode 1 while its record still exists, so the deletion has to
        // come after it.
        drawlib_draw_one(z, dc, text, 1);
        drawlib_draw_one(z, dc, made, 15);
    }
    xtov_delete_primitive(z, text);
    return made;
}

// Turns a value into dimension text in fixed steps: unit, rounding, cut or padded decimals,
// grouping, and last the removal of the leading blank. With format 7, b 2, u 0, g 1, a 0 and p 0,
// the value 1234.56 becomes "1,234.55".
std::string dim_number_text(double v, int format, int b, int u, int g, int a, int p)
{
    static const double kUnits[4] = {1.0, 10.0, 1000.0, 1000000.0};
    if (u >= 1 && u <= 3) {
        v /= kUnits[u];
        // An area needs the factor squared: 2500000 with u 2 is divided by 1000 twice and gives
        // 2.5.
        if (a == 1) v /= kUnits[u];
    }
    std::string text;
    // Without bit 0 the number keeps its own decimals, and b, p and the rounding are ignored; unit
    // and grouping still apply.
    if ((format & 1) == 0) {
        text = number_text(v);
    } else {
        const int mode = (format >> 1) & 3;
        const double s = std::pow(10.0, b);
        // Rounds the magnitude and restores the sign afterwards, so 1.25 and -1.25 round to the
        // same digits.
        double w = std::fabs(v * s);
        if (mode == 3) {
            // The last digit becomes 0 or 5: the nearest multiple of five
            // units of the last decimal (halves upwards).
            w = std::floor((w + 2.5) / 5.0) * 5.0;
        } else {
            // Mode 0 rounds to nearest, mode 1 down and mode 2 up. For 1.125 with b 1, w is 11.25
            // and becomes 11, 11 and 12, shown as 1.1, 1.1 and 1.2. The 0.001 in mode 1 keeps a
            // product that falls just short of a whole number from losing a unit.
            w += mode == 0 ? 0.5 : mode == 1 ? 0.001 : 0.99999999;
            w = std::trunc(w);
        }
        if (v < 0) w = -w;
        const double whole = std::strtod(whole_part(number_text(w)).c_str(), nullptr);
        text = number_text(whole / s);
        const size_t dot = text.find('.');
        if (b < 1) {
            text = whole_part(text);
        } else if (dot != std::string::npos && text.size() > dot + 1 + static_cast<size_t>(b)) {
            text.resize(dot + 1 + static_cast<size_t>(b));
        }
        // Fills up with zeros to b decimals, adding the point if it is missing: 2 with b 2 becomes
        // "2.00". With p equal to 1 the text stays short.
        if (p != 1 && b >= 1) {
            size_t point = text.find('.');
            if (point == std::string::npos) {
                text += '.';
                point = text.size() - 1;
            }
            const size_t have = text.size() - point - 1;
            if (have < static_cast<size_t>(b)) text.append(static_cast<size_t>(b) - have, '0');
        }
    }
    if (g == 1) insert_grouping(text);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    return text;
}

// The old block leaves the registry before host_string_build may reuse or release it, and the
// result is entered afterwards; otherwise the registry could keep a dead pointer. The caller
// continues with the returned string only.
char* xtov_new_marume(char* old, double value, int format, int decimals, int unit, int grouping,
                      int area, int no_padding)
{
    const std::string text =
        dim_number_text(value, format, decimals, unit, grouping, area, no_padding);
    host_untrack_block(old);
    char* made = host_string_build(old, text.c_str(), nullptr, 0);
    host_track_block(made);
    return made;
}
