// The DXF colour index palette (indices 1..255 as the format defines them)
// and the search for the index nearest to a true colour, for versions and
// readers that know only colour indices.
#pragma once

#include <cstdint>

// The colour of an index 1..255 as 0xRRGGBB (0 for an index outside).
uint32_t kitPaletteColor(int index);
// The index 1..255 whose colour is nearest to 0xRRGGBB by squared RGB
// distance; an exact match wins at once, ties keep the lower index.
int kitNearestColorIndex(uint32_t rgb);
