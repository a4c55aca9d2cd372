/*
 * Turns palette cells, clicks and group texts into packed colours and back, without keeping any
 * state. Palette lookups and parsed texts both end in `paint_colour`, which masks the components.
 * `paint_group_text_colour` skips the first token unchecked, so a caller tests the text with
 * `paint_is_group_text` first.
 */
#include "plugins/utility/chamfill/aids/paint_colours.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace chamfill {

namespace {

constexpr int kPaintLevels[kPaintPaletteSide] = {0, 64, 128, 192, 255};
constexpr int kPaintGreys[kPaintPaletteSide * kPaintPaletteSide] = {
    0,   16,  32,  48,  0,  //
    64,  80,  96,  112, 0,  //
    128, 144, 160, 176, 0,  //
    192, 208, 224, 240, 0,  //
    255, 0,   0,   0,   0,
};

int paint_held(int v, int last) { return std::clamp(v, 0, last); }

// A token's leading decimal integer within the int range ("x" 0).
int paint_decimal(const char* token)
{
    size_t i = 0;
    while (token[i] == ' ' || token[i] == '\t') ++i;
    bool negative = false;
    if (token[i] == '-' || token[i] == '+') negative = token[i++] == '-';
    long long v = 0;
    while (token[i] >= '0' && token[i] <= '9') {
        v = v * 10 + (token[i++] - '0');
        // Held one above INT_MAX: a long digit run cannot overflow, and INT_MIN still comes out
        // exactly once negated.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    return static_cast<int>(std::min<long long>(v, INT_MAX));
}

}  // namespace

int paint_colour(int red, int green, int blue) { return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16; }

int paint_palette_colour(int base, int page, int column, int row)
{
    const int b = paint_held(base, kPaintBaseGrey);
    const int p = paint_held(page, kPaintPages - 1);
    const int c = paint_held(column, kPaintPaletteSide - 1);
    const int r = paint_held(row, kPaintPaletteSide - 1);
    // Base 0, page 2, column 1, row 3 gives the levels 128, 64 and 192; the base decides which of
    // them is red, green or blue.
    const int lp = kPaintLevels[p], lc = kPaintLevels[c], lr = kPaintLevels[r];
    switch (b) {
    case 0: return paint_colour(lp, lc, lr);
    case 1: return paint_colour(lr, lp, lc);
    case 2: return paint_colour(lc, lr, lp);
    default: {
        const int g = kPaintGreys[c + kPaintPaletteSide * r];
        return paint_colour(g, g, g);
    }
    }
}

void paint_palette_cell(double dx, double dy, int cell_width, int cell_height, int& column, int& row)
{
    auto rounded = [](double v) {
        // `llround` has no defined result for values it cannot represent, so far values are
        // replaced first; NaN fails both comparisons and becomes 0.
        if (!(v > -1e9 && v < 1e9)) return v > 0 ? 1000000000LL : 0LL;
        return static_cast<long long>(std::llround(v));
    };
    // At least 1, so the division below never divides by zero. With a cell width of 8 a column
    // spans 32 pixels: 31.4 rounds to 31 and gives column 0, 31.6 rounds to 32 and gives column 1.
    const long long w = std::max(1, 4 * cell_width), h = std::max(1, cell_height);
    column = static_cast<int>(std::clamp(rounded(dx) / w, 0LL, static_cast<long long>(kPaintPaletteSide - 1)));
    row = static_cast<int>(std::clamp(rounded(dy) / h, 0LL, static_cast<long long>(kPaintPaletteSide - 1)));
}

std::string paint_group_text(int colour)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "&VOQ.RGB& %d,%d,%d", paint_red(colour), paint_green(colour), paint_blue(colour));
    return buf;
}

bool paint_is_group_text(const char* text)
{
    static const char kKey[] = "&voq.rgb&";
    for (size_t i = 0; i + 1 < sizeof kKey; ++i) {
        char c = text[i];
        // A text shorter than the keyword ends the comparison here, before anything behind its end
        // is read.
        if (c == '\0') return false;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kKey[i]) return false;
    }
    return true;
}

int paint_group_text_colour(const char* text, PaintTakeToken take_token)
{
    // The splitter writes into the line and the token: both as large as
    // the text.
    const size_t n = std::strlen(text);
    std::vector<char> line(text, text + n + 1);
    std::vector<char> token(n + 1, '\0');
    auto next = [&]() {
        // Emptied before each call, so a splitter that finds nothing more leaves 0 and not the
        // previous number.
        token[0] = '\0';
        take_token(line.data(), token.data());
        return paint_decimal(token.data());
    };
    next();  // the keyword
    // Separate statements fix the order red, green, blue; as arguments of one call the three could
    // be evaluated in any order.
    const int r = next();
    const int g = next();
    const int b = next();
    return paint_colour(r, g, b);
}

}  // namespace chamfill
