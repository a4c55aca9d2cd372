#include "engine/dwg/common/index_colours.h"

#include <algorithm>
#include <climits>

#include "engine/document/tovwin_doc.h"
#include "engine/exchange/kit_palette.h"
#include "engine/records/style_tables.h"

int DwgDefaultColorMap(int index)
{
    static const int first[10] = {0, 2, 6, 4, 5, 1, 3, 7, 15, 8};
    static const int hue[10] = {129, 153, 105, 177, 81, 201, 57, 225, 33, 33};
    if (index < 0 || index > 255) return 7;
    if (index < 10) return first[index];
    if (index < 250) return hue[(index - 10) % 10] + (index - 10) / 10;
    static const int greys[6] = {249, 250, 251, 252, 256, 7};
    return greys[index - 250];
}

int DwgNearestEngineColor(const CTovwinDoc& doc, int red, int green, int blue, int lowest, int highest, int skipped)
{
    lowest = std::clamp(lowest, 1, 256);
    highest = std::clamp(highest, 1, 256);
    if (highest < lowest) return -1;
    const bool grey = red == green && green == blue;
    int best = -1;
    long bestDistance = LONG_MAX;
    for (int c = lowest; c <= highest; ++c) {
        if (c == skipped) continue;
        const uint8_t* e = doc.ColorEntry(c);
        const int32_t display = LoadI32LE(e + color_entry::kDisplay);
        const int r = display & 0xFF, g = (display >> 8) & 0xFF, b = (display >> 16) & 0xFF;
        if (grey && !(r == g && g == b)) continue;
        const long d = static_cast<long>(r - red) * (r - red) + static_cast<long>(g - green) * (g - green) +
                       static_cast<long>(b - blue) * (b - blue);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

int DwgNearestColorOfIndex(const CTovwinDoc& doc, int index)
{
    if (index < 1 || index > 255) return -1;
    const uint32_t rgb = kitPaletteColor(index);
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return index <= 7 ? DwgNearestEngineColor(doc, r, g, b, 1, 7) : DwgNearestEngineColor(doc, r, g, b, 8, 256, kDwgByBlock);
}
