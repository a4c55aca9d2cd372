#include "engine/exchange/kit_palette.h"

#include <cstddef>

#include "main/files/dxf/codec/dxf_palette.h"

// The palette is the DXF codec's, shared with the program's DXF reader.
uint32_t kitPaletteColor(int index) { return dxf_palette_rgb(index); }

int kitNearestColorIndex(uint32_t rgb)
{
    const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    int best = 1;
    long best_d = -1;
    for (int i = 1; i <= 255; ++i) {
        const uint32_t c = dxf_palette_rgb(i);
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
