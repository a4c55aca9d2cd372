/*
 * Splits a marker text into its fields by cutting them off the front of a view, using no state
 * beyond its arguments. marker_role looks at the prefix alone; parse_marker builds on it and then
 * reads the fields in their fixed order, options last. Bad input raises no error: a field that
 * cannot be read leaves its default. The scale stays text until update_scale or preview_scale
 * turns it into a number, because the two treat negative values differently.
 */
#include "plugins/aids/BLKLINK/marker_text.h"

#include <cmath>
#include <cstdlib>

namespace blklink {

namespace {

char marker_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool marker_starts_with(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    return same_name(text.substr(0, prefix.size()), prefix);
}

// The field up to the next ";;" (all of the rest without one), taken off
// the front of the text.
std::string_view marker_next_field(std::string_view& text)
{
    const size_t cut = text.find(";;");
    std::string_view field = text.substr(0, cut);
    text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 2);
    return field;
}

// A decimal integer that fills the whole text; false for anything else.
bool marker_integer(std::string_view text, long& value)
{
    // Nine characters at most keep the value below 2147483648, so it fits a long of 32 bits.
    if (text.empty() || text.size() > 9) return false;
    std::string s(text);
    char* stop = nullptr;
    value = std::strtol(s.c_str(), &stop, 10);
    // Both tests together refuse a text without digits and one with anything after them.
    return stop != s.c_str() && *stop == '\0';
}

double marker_number(const std::string& text, bool& given)
{
    given = false;
    if (text.empty()) return 0;
    char* stop = nullptr;
    const double v = std::strtod(text.c_str(), &stop);
    // Text behind the number is ignored, so "2x" gives 2; "x", "nan" and "inf" count as not given.
    if (stop == text.c_str() || !std::isfinite(v)) return 0;
    given = true;
    return v;
}

}  // namespace

bool same_name(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (marker_lower(a[i]) != marker_lower(b[i])) return false;
    return true;
}

MarkerRole marker_role(std::string_view text)
{
    if (marker_starts_with(text, "DEF;;")) return MarkerRole::Definition;
    if (marker_starts_with(text, "REF;;")) return MarkerRole::Reference;
    if (marker_starts_with(text, "DED;;")) return MarkerRole::Detached;
    return MarkerRole::None;
}

MarkerFields parse_marker(std::string_view text)
{
    MarkerFields m;
    m.role = marker_role(text);
    if (m.role == MarkerRole::None) return m;
    // The three prefixes are all five characters long.
    std::string_view rest = text.substr(5);
    m.name_field = std::string(marker_next_field(rest));
    const size_t comma = m.name_field.find(',');
    m.name = m.name_field.substr(0, comma);
    if (comma != std::string::npos) {
        const std::string rule = m.name_field.substr(comma + 1);
        // "door,1" gives rule 1, "door," gives 0 and "door,1002" gives 2; values outside 0 to 2
        // are not refused here.
        m.rule = static_cast<int>(std::strtol(rule.c_str(), nullptr, 10) % 1000);
    }
    if (m.role == MarkerRole::Definition) return m;
    m.scale = std::string(marker_next_field(rest));
    m.file = std::string(marker_next_field(rest));
    while (!rest.empty()) {
        const std::string_view option = marker_next_field(rest);
        if (option.empty()) continue;
        if (marker_starts_with(option, "CopyLayer=")) {
            m.copy_layers = true;
            // The flags add up when the option occurs twice, as the list is applied over what is
            // already set.
            parse_layer_list(option.substr(10), m.layers.data(), 256);
        } else if (marker_starts_with(option, "SetLayer=")) {
            long layer = -1;
            if (marker_integer(option.substr(9), layer) && layer >= 0 && layer <= 255) m.set_layer = static_cast<int>(layer);
        }
    }
    return m;
}

void parse_layer_list(std::string_view list, uint8_t* flags, int count)
{
    while (!list.empty()) {
        const size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        uint8_t value = 1;
        // The sign is removed before the search for a range dash, else "-5" would split into an
        // empty first number and 5.
        if (!item.empty() && item[0] == '-') {
            value = 0;
            item.remove_prefix(1);
        }
        const size_t dash = item.find('-');
        long first = 0, last = 0;
        if (!marker_integer(item.substr(0, dash), first)) continue;
        last = first;
        if (dash != std::string_view::npos && !marker_integer(item.substr(dash + 1), last)) continue;
        if (last < first) last = first;
        // A range that leaves the limits is dropped whole, not trimmed: "1-300" sets nothing.
        if (first < 0 || last > 255 || last >= count) continue;
        for (long l = first; l <= last; ++l) flags[l] = value;
    }
}

double update_scale(const MarkerFields& m)
{
    bool given = false;
    const double s = marker_number(m.scale, given);
    return (!given || s == 0) ? 1 : s;
}

double preview_scale(const MarkerFields& m)
{
    bool given = false;
    const double s = marker_number(m.scale, given);
    return (!given || !(s > 0)) ? 1 : s;
}

bool names_drawing_file(std::string_view file)
{
    // For a shorter text the subtraction below would wrap around and substr would throw.
    if (file.size() < 4) return false;
    const std::string_view ext = file.substr(file.size() - 4);
    return same_name(ext, ".gyw") || same_name(ext, ".gyp");
}

}  // namespace blklink
