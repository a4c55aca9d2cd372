/*
 * Converts a BatchTable to and from the strings of the settings file. Both loaders first reset the
 * entries they cover to mark 0 and value 1, then fill in what the strings supply, so short or
 * empty input leaves those defaults. Both storers replace their output strings with a full set of
 * entries.
 */
#include "plugins/utility/laytools/batch/batch_memories.h"

#include <cstdlib>

namespace laytools {

namespace {

int32_t memories_mark(char c) { return c == '0' || c == '1' ? c - '0' : 0; }

int32_t memories_colour(char c)
{
    // Values above 9 follow '9' in character order: ':' is 10 and '?' is 15.
    const int v = c - '0';
    return v >= 1 && v <= 15 ? v : 1;
}

bool memories_separator(char c) { return c == ',' || c == ' ' || c == '\t'; }

// The next comma-, blank- or tab-separated token of `s` from `at` (double
// quotes group), as the host's token service takes it; empty when none.
std::string memories_token(const std::string& s, size_t& at)
{
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
    std::string token;
    bool quoted = false;
    while (at < s.size()) {
        const char c = s[at];
        if (c == '"') {
            quoted = !quoted;
            ++at;
            continue;
        }
        if (!quoted && memories_separator(c)) break;
        token += c;
        ++at;
    }
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
    // Blanks before the comma are already passed, so "201 ,0" has one separator there, while ",,"
    // gives an empty token and later entries keep their places.
    if (at < s.size() && s[at] == ',') ++at;
    return token;
}

int32_t memories_layer(const std::string& token)
{
    const char* p = token.c_str();
    char* end = nullptr;
    // Text after the digits is ignored, so "12x" gives 12; end stays at p when there is no number.
    const long v = std::strtol(p, &end, 10);
    return end != p && v >= 1 && v <= 200 ? static_cast<int32_t>(v) : 1;
}

}  // namespace

void load_layer_memory(BatchTable& t, const std::string& marks, const std::string& colours)
{
    for (int i = 0; i < 256; ++i) {
        t.mark(i) = 0;
        t.value(i) = 1;
    }
    for (size_t c = 0; c < 256 && c < marks.size() && c < colours.size(); ++c) {
        t.mark(static_cast<int>(c)) = memories_mark(marks[c]);
        t.value(static_cast<int>(c)) = memories_colour(colours[c]);
    }
}

void store_layer_memory(BatchTable& t, std::string& marks, std::string& colours)
{
    marks.assign(256, '0');
    colours.assign(256, '0');
    for (int i = 0; i < 256; ++i) {
        marks[i] = static_cast<char>('0' + (t.mark(i) & 0x3F));
        colours[i] = static_cast<char>('0' + (t.value(i) & 0x3F));
    }
}

void load_colour_memory(BatchTable& t, const std::string& marks, const std::string& layers)
{
    // Entries from 16 up in either half keep their old contents.
    for (int i = 0; i < 16; ++i) {
        t.mark(i) = 0;
        t.value(i) = 1;
    }
    size_t at = 0;
    for (size_t j = 0; j < 16 && j < marks.size(); ++j) {
        t.mark(static_cast<int>(j)) = memories_mark(marks[j]);
        // A token is consumed even for an unchecked colour, which keeps each layer paired with its
        // colour.
        t.value(static_cast<int>(j)) = memories_layer(memories_token(layers, at));
    }
}

void store_colour_memory(BatchTable& t, std::string& marks, std::string& layers)
{
    marks.assign(16, '0');
    layers.clear();
    for (int i = 0; i < 16; ++i) {
        marks[i] = static_cast<char>('0' + (t.mark(i) & 0x3F));
        layers += (i == 0 ? "" : ",") + std::to_string(t.value(i));
    }
}

}  // namespace laytools
