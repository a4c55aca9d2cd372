/*
 * Turns a table of layer fills into text lines and back, one line for each layer that has a fill.
 * Saving leaves out entries of -1. Loading first sets the whole table to -1 and then applies each
 * line that parses, so a layer without a line ends up unfilled and the last line for a layer wins.
 * Files and token splitting go through the caller's services. When the file does not open, both
 * directions give false and loading leaves the table as it was.
 */
#include "plugins/utility/chamfill/aids/layer_colour_file.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace chamfill {

namespace {

constexpr const char* kLayerColourKeyword = "&VOQ.LayCol&";

// The leading decimal integer of a token ("12" 12, "-2" -2, "x" 0), held
// within the int range.
int layer_colour_decimal(const char* token)
{
    size_t i = 0;
    while (token[i] == ' ' || token[i] == '\t') ++i;
    bool negative = false;
    if (token[i] == '-' || token[i] == '+') negative = token[i++] == '-';
    long long v = 0;
    while (token[i] >= '0' && token[i] <= '9') {
        v = v * 10 + (token[i++] - '0');
        // Held at every digit, so a long run of digits cannot overflow. The limit is one above
        // INT_MAX so that -2147483648 can still be reached.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

bool layer_colour_same_nocase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char ca = *a, cb = *b;
        if (ca >= 'a' && ca <= 'z') ca = static_cast<char>(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z') cb = static_cast<char>(cb - 'a' + 'A');
        if (ca != cb) return false;
    }
    // Equal only if both ended together, so a mere beginning of the keyword does not match.
    return *a == *b;
}

}  // namespace

// Red is in the lowest byte: layer 5 with 0x804020 gives the keyword and "5 32 64 128". Any
// negative fill other than -1 is written as -2.
std::string layer_colour_line(int layer, int32_t fill)
{
    if (fill == -1) return {};
    char buf[80];
    if (fill < 0)
        std::snprintf(buf, sizeof buf, "%s %d -2", kLayerColourKeyword, layer);
    else
        std::snprintf(buf, sizeof buf, "%s %d %d %d %d", kLayerColourKeyword, layer, fill & 0xFF, (fill >> 8) & 0xFF,
                      (fill >> 16) & 0xFF);
    return buf;
}

bool layer_colour_parse_line(const LayerColourFileServices& io, const std::string& line, int& layer, int32_t& fill)
{
    // The splitter writes into its text and token: both as large as the
    // line taken.
    std::vector<char> text(kLayerColourLineBytes + 1, '\0');
    std::vector<char> token(kLayerColourLineBytes + 1, '\0');
    const size_t n = std::min(line.size(), kLayerColourLineBytes);
    std::memcpy(text.data(), line.data(), n);
    text[n] = '\0';
    // Each call takes the next token off the text, so the order of the calls below is the order of
    // the fields.
    auto next = [&]() {
        io.input_string(text.data(), token.data(), " ", ",", "\t", nullptr, nullptr, nullptr, nullptr);
        return token.data();
    };
    if (!layer_colour_same_nocase(next(), kLayerColourKeyword)) return false;
    const int l = layer_colour_decimal(next());
    const int r = layer_colour_decimal(next());
    const int g = layer_colour_decimal(next());
    const int b = layer_colour_decimal(next());
    // A layer number outside the table addresses no fill.
    if (l < 0 || l >= kLayerColourLayers) return false;
    layer = l;
    // A negative first number is the whole fill, and the other two are ignored. Otherwise each
    // part is cut to its low byte, so 300 becomes 44.
    fill = r < 0 ? r : (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
    return true;
}

bool layer_colour_load(const LayerColourFileServices& io, const char* path, int32_t* fills)
{
    const int handle = io.open_text_file(path, "for input as", -1);
    if (handle < 0) return false;
    for (int l = 0; l < kLayerColourLayers; ++l) fills[l] = -1;
    // The host hands over at most 1023 bytes of a line; a longer line's rest
    // comes as the next read, as it did from a short line buffer.
    char buffer[1024];
    while (io.file_at_end(handle) == 0) {
        // Emptied before each read, so a read that delivers nothing does not parse the previous
        // line again.
        buffer[0] = '\0';
        io.input_line_into(buffer, "", handle);
        int layer = 0;
        int32_t fill = -1;
        if (layer_colour_parse_line(io, buffer, layer, fill)) fills[layer] = fill;
    }
    io.close_file(handle);
    return true;
}

bool layer_colour_save(const LayerColourFileServices& io, const char* path, const int32_t* fills)
{
    const int handle = io.open_text_file(path, "for output as", -1);
    if (handle < 0) return false;
    for (int l = 0; l < kLayerColourLayers; ++l) {
        const std::string line = layer_colour_line(l, fills[l]);
        if (line.empty()) continue;
        io.write_string_to_file(handle, (line + "\n").c_str(), "%s");
    }
    io.close_file(handle);
    return true;
}

}  // namespace chamfill
