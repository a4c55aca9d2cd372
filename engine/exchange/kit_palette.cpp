#include "engine/exchange/kit_palette.h"

#include <array>
#include <cmath>

namespace {

// Indices 10..249: 24 hues 15 degrees apart, each in five levels of
// brightness, full and half saturation in turn; 1..9 the named colours;
// 250..255 greys.
std::array<uint32_t, 256> kit_palette_make()
{
    std::array<uint32_t, 256> p{};
    const uint32_t named[10] = {0, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    for (int i = 1; i < 10; ++i) p[i] = named[i];
    const double levels[5] = {255, 165, 127, 76, 38};
    for (int i = 10; i < 250; ++i) {
        const double hue = (i / 10 - 1) * 15.0;
        const int shade = i % 10;
        const double v = levels[shade / 2];
        const double low = shade % 2 == 0 ? 0 : v * 0.5;
        const double h = hue / 60.0;
        const int sector = static_cast<int>(h) % 6;
        const double f = h - std::floor(h);
        const double up = low + (v - low) * f;
        const double down = v - (v - low) * f;
        double r = v, g = low, b = low;
        switch (sector) {
        case 0: r = v, g = up, b = low; break;
        case 1: r = down, g = v, b = low; break;
        case 2: r = low, g = v, b = up; break;
        case 3: r = low, g = down, b = v; break;
        case 4: r = up, g = low, b = v; break;
        default: r = v, g = low, b = down; break;
        }
        p[i] = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
    }
    const uint32_t greys[6] = {0x000000, 0x656565, 0x666666, 0x999999, 0xCCCCCC, 0xFFFFFF};
    for (int i = 0; i < 6; ++i) p[250 + i] = greys[i];
    return p;
}

const std::array<uint32_t, 256>& kit_palette()
{
    static const std::array<uint32_t, 256> p = kit_palette_make();
    return p;
}

}  // namespace

uint32_t kitPaletteColor(int index)
{
    return index >= 1 && index <= 255 ? kit_palette()[static_cast<size_t>(index)] : 0;
}

int kitNearestColorIndex(uint32_t rgb)
{
    const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    int best = 1;
    long best_d = -1;
    for (int i = 1; i <= 255; ++i) {
        const uint32_t c = kit_palette()[static_cast<size_t>(i)];
        const long dr = r - static_cast<int>((c >> 16) & 0xFF), dg = g - static_cast<int>((c >> 8) & 0xFF),
                   db = b - static_cast<int>(c & 0xFF);
        const long d = dr * dr + dg * dg + db * db;
        if (d == 0) return i;
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}
