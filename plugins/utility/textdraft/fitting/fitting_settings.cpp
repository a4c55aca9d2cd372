/*
 * Turns the element attributes and the text height into lines of text and back, and holds the
 * element defaults and limits. Fields are addressed by number 0 to 5, and the default table, the
 * range table, the key table and both field accessors share that order, so a change to one must be
 * made in all. Parsing takes a tag word, then for ATTRIB an element number and six values, each
 * clamped before it is stored. A line with another tag, or with an element number outside 1 to 11,
 * leaves the record as it was.
 */
#include "plugins/utility/textdraft/fitting/fitting_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>


namespace textdraft {

namespace {

// laysw, layer, grpsw, group, color, style of elements 1 .. 11.
constexpr int kFittingDefaultTable[kFittingElements][6] = {
    {1, 26, 1, 26, 6, 1},  {1, 26, 1, 26, 1, 1},  {1, 25, 1, 125, 6, 1}, {1, 25, 1, 25, 5, 1},
    {1, 63, 1, 63, 4, 1},  {1, 25, 1, 25, 5, 1},  {1, 27, 1, 27, 6, 1},  {1, 27, 1, 27, 4, 1},
    {1, 27, 1, 13, 5, 1},  {1, 27, 1, 12, 4, 1},  {1, 26, 1, 26, 3, 1},
};
constexpr int kFittingFieldRange[6][2] = {{0, 1}, {1, 200}, {0, 2}, {1, 32000}, {1, 15}, {1, 8}};
constexpr const char* kFittingFieldKey[6] = {"f_laysw", "f_layer", "f_grpsw", "f_group", "f_color", "f_style"};

// A decimal token as the file means it: its leading number, 0 when none.
long fitting_token_integer(const char* token)
{
    const double v = std::strtod(token, nullptr);
    // Written as a negated range test so that NaN, which fails both comparisons, also stops here
    // instead of reaching the cast; it comes out as the lowest value. A token of 3e9 gives
    // 2147483647, while 3.9 goes on to be cut to 3.
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return v > 0 ? 2147483647L : -2147483647L - 1;
    return static_cast<long>(v);
}

bool fitting_same_word(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char ca = *a, cb = *b;
        if (ca >= 'a' && ca <= 'z') ca = static_cast<char>(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z') cb = static_cast<char>(cb - 'a' + 'A');
        if (ca != cb) return false;
    }
    // Both words must have ended: ATTRIBS against ATTRIB leaves the loop with S against the
    // terminator and is refused.
    return *a == *b;
}

}  // namespace

FittingElement fitting_default_element(int i)
{
    FittingElement e;
    if (i < 1 || i > kFittingElements) return e;
    for (int f = 0; f < 6; ++f) fitting_set_element_field(e, f, kFittingDefaultTable[i - 1][f]);
    return e;
}

void fitting_restore_defaults(FittingSettings& s)
{
    for (int i = 1; i <= kFittingElements; ++i) s.elements[i] = fitting_default_element(i);
}

int fitting_clamp_element_field(int field, int value)
{
    if (field < 0 || field > 5) return value;
    if (value < kFittingFieldRange[field][0]) return kFittingFieldRange[field][0];
    if (value > kFittingFieldRange[field][1]) return kFittingFieldRange[field][1];
    return value;
}

void fitting_set_element_field(FittingElement& e, int field, int value)
{
    int* fields[6] = {&e.laysw, &e.layer, &e.grpsw, &e.group, &e.color, &e.style};
    if (field >= 0 && field < 6) *fields[field] = value;
}

int fitting_element_field(const FittingElement& e, int field)
{
    const int fields[6] = {e.laysw, e.layer, e.grpsw, e.group, e.color, e.style};
    return field >= 0 && field < 6 ? fields[field] : 0;
}

std::string fitting_element_key(int field, int i)
{
    if (field < 0 || field > 5) return {};
    return std::string(kFittingFieldKey[field]) + "[" + std::to_string(i) + "]";
}

std::string fitting_attrib_line(const FittingSettings& s, int i)
{
    const FittingElement& e = s.elements[i];
    char line[160];
    std::snprintf(line, sizeof line, "ATTRIB\t%d\t%d\t%d\t%d\t%d\t%d\t%d", i, e.laysw, e.layer, e.grpsw, e.group,
                  e.color, e.style);
    return line;
}

std::string fitting_height_line(const FittingSettings& s)
{
    char line[400];
    // The buffer has room for the largest finite double, for which %f writes 309 digits before the
    // point.
    std::snprintf(line, sizeof line, "MOJIH\t%f", s.f_kakikomi_height);
    return line;
}

void fitting_parse(FittingSettings& s, FittingLines& lines, FittingTakeToken take)
{
    while (!lines.at_end()) {
        const std::string text = lines.read();
        // The token service writes at most the line's length into the token.
        std::vector<char> line(text.begin(), text.end());
        line.push_back('\0');
        std::vector<char> token(line.size() + 1, '\0');
        // Each call overwrites the token before it, which is why the tag is copied into a string.
        // Clearing first means that a call which writes nothing yields an empty token, and that
        // reads as 0.
        auto next = [&]() -> const char* {
            token[0] = '\0';
            take(line.data(), token.data());
            return token.data();
        };
        const std::string word = next();
        if (fitting_same_word(word.c_str(), "ATTRIB")) {
            const long i = fitting_token_integer(next());
            // Slot 0 belongs to the working wall, so a file must not reach it.
            if (i < 1 || i > kFittingElements) continue;
            for (int f = 0; f < 6; ++f) {
                const long v = fitting_token_integer(next());
                const int clamped = fitting_clamp_element_field(
                    f, v > 2147483647L ? 2147483647 : v < -2147483647L ? -2147483647 : static_cast<int>(v));
                fitting_set_element_field(s.elements[i], f, clamped);
            }
        } else if (fitting_same_word(word.c_str(), "MOJIH")) {
            const double h = std::strtod(next(), nullptr);
            // A height that is no finite number reads as 0, as a missing one does.
            s.f_kakikomi_height = h >= -1e300 && h <= 1e300 ? h : 0;
        }
    }
}

}  // namespace textdraft
