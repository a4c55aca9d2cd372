/*
 * Computes the RGB values of the 256 colour numbers into a table when the first one is asked for,
 * and answers each request from that table.
 */
#include "main/files/dxf/codec/dxf_palette.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace {

std::array<uint32_t, 256> dxf_palette_make()
{
    std::array<uint32_t, 256> p{};
    const uint32_t named[10] = {0, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    for (int i = 1; i < 10; ++i) p[static_cast<std::size_t>(i)] = named[i];
    const double levels[5] = {255, 165, 127, 76, 38};
    for (int i = 10; i < 250; ++i) {
        // Tens give the hue, units the shade. For 34 the hue is 30 degrees and v is 127; halfway
        // through sector 0, up is 63.5, cut to 63, giving 7F3F00. Odd units raise the lowest
        // channel to half of v: 11 gives FF7F7F.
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
        p[static_cast<std::size_t>(i)] =
            (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
    }
    const uint32_t greys[6] = {0x000000, 0x656565, 0x666666, 0x999999, 0xCCCCCC, 0xFFFFFF};
    for (int i = 0; i < 6; ++i) p[static_cast<std::size_t>(250 + i)] = greys[i];
    return p;
}

}  // namespace

uint32_t dxf_palette_rgb(int index)
{
    static const std::array<uint32_t, 256> p = dxf_palette_make();
    // The range is tested before indexing. Black, such as number 250, also returns 0, so 0 alone
    // does not mean a bad number.
    return index >= 1 && index <= 255 ? p[static_cast<std::size_t>(index)] : 0;
}
