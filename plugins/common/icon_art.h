// Button pictures of the plug-in commands, drawn as pixel tables: sixteen
// rows of sixteen characters, one character per pixel, turned into the
// 256 COLORREF values (0x00BBGGRR) of a 16 x 16 button picture at compile
// time.  The top-left pixel's colour is the transparent one, so every table
// starts with '.'.  The icon-page tool of data/tools draws the same tables
// onto the shipped icon pages.
#pragma once

#include <cstdint>

namespace plugkit {

constexpr int kIconSide = 16;

// The colours a table may use.
constexpr uint32_t icon_colour(char c)
{
    switch (c) {
    case '.': return 0x00FF00FF;  // transparent
    case 'w': return 0x00FFFFFF;  // white
    case 'k': return 0x00000000;  // black
    case 'g': return 0x00808080;  // grey
    case 'l': return 0x00C0C0C0;  // light grey
    case 'r': return 0x000000D0;  // red
    case 'm': return 0x00000080;  // dark red
    case 'b': return 0x00D00000;  // blue
    case 'n': return 0x00800000;  // navy
    case 'c': return 0x00C0A000;  // teal blue
    case 'G': return 0x00009000;  // green
    case 'y': return 0x0000C0E0;  // yellow
    case 'o': return 0x000070F0;  // orange
    case 'p': return 0x00A000A0;  // purple
    default: return 0x00FF00FF;
    }
}

struct IconPixels {
    uint32_t pixels[kIconSide * kIconSide];
};

// The picture of a table (rows shorter than sixteen characters are padded
// with the transparent colour).
constexpr IconPixels icon_from_rows(const char* const (&rows)[kIconSide])
{
    IconPixels icon{};
    for (int y = 0; y < kIconSide; ++y) {
        bool ended = false;
        for (int x = 0; x < kIconSide; ++x) {
            const char c = ended ? '.' : rows[y][x];
            if (c == '\0') ended = true;
            icon.pixels[y * kIconSide + x] = icon_colour(ended ? '.' : c);
        }
    }
    return icon;
}

}  // namespace plugkit
