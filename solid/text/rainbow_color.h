// Twelve hues of the rainbow for numbering things by colour.
#pragma once

#include <cstdint>

#include "solid/base/solid_export.h"

// Hue |n| mod 12 (red, orange, yellow, ... crimson) as a colour value
// 0x00BBGGRR; 0 for the most negative int, whose magnitude has no int.
SOLIDCORE_API std::uint32_t GetRainbowColor(int n);
