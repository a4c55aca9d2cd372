// The twelve rainbow colours.
#include "solid/text/rainbow_color.h"

#include <climits>

namespace {

// Red sits in the lowest byte: Rgb(255, 128, 0) is 0x0080FF.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); }

constexpr std::uint32_t kHues[12] = {
    Rgb(255, 0, 0),   Rgb(255, 128, 0), Rgb(255, 255, 0), Rgb(192, 255, 0), Rgb(0, 255, 0),   Rgb(0, 255, 192),
    Rgb(0, 255, 255), Rgb(0, 128, 255), Rgb(0, 0, 255),   Rgb(128, 0, 255), Rgb(255, 0, 255), Rgb(255, 0, 128),
};

}  // namespace

std::uint32_t GetRainbowColor(int n) {
    // Negating INT_MIN would overflow an int, so it is caught before the magnitude is taken.
    if (n == INT_MIN) return 0;
    // -13 becomes 13 and gives hue 1.
    return kHues[(n < 0 ? -n : n) % 12];
}
