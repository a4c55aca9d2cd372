// Two small services of the engine: the palette-relative colour form of the
// drawing device and the Escape poll of long operations.
#pragma once

#include <cstdint>

// (colour & 0xFFFFFF) | 0x02000000: the palette-relative form of a
// 0x00BBGGRR colour.
constexpr uint32_t ToPaletteRGB(uint32_t color) { return (color & 0xFFFFFFu) | 0x02000000u; }

// 0 when the Escape key is not down; otherwise waits until it is released
// (a key source that never reports the release is given up on after two
// seconds) and returns 1.
int EscapePressed();
