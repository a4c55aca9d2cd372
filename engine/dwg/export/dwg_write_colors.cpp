// Colours and lineweights of the export: the default map of engine colours
// to DWG colour indices, the nearest index of an RGB colour, the nearest
// colours of the document's table, the colour a text or dimension takes,
// and the nearest standard lineweight.
#include <climits>
#include <cstdlib>

#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/common/index_colours.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_palette.h"

namespace {

const int kDwgColorsLow[8] = {7, 5, 1, 6, 3, 4, 2, 7};
const int kDwgColors8To32[25] = {9, 172, 12, 212, 92, 132, 51, 8, 250, 132, 250, 92, 51,
                                 212, 5, 176, 230, 232, 35, 30, 93, 150, 183, 9, 8};
// The nine runs of 24 colours from 33 on, each counting up by 10.
const int kDwgColorRunStarts[9] = {18, 16, 14, 12, 10, 11, 13, 15, 17};
const int kDwgColorsLast[8] = {250, 251, 252, 253, 250, 251, 252, 254};

const int kDwgLineWeights[28] = {0,  0,  5,  9,   13,  15,  18,  20,  25,  30,  35,  40,  50, 53,
                                 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};

// The document colour's RGB (red in the low byte).
void dwgcolors_rgb(const CTovwinDoc& doc, int c, int* r, int* g, int* b)
{
    const int32_t display = LoadI32LE(doc.ColorEntry(c) + color_entry::kDisplay);
    *r = display & 0xFF;
    *g = (display >> 8) & 0xFF;
    *b = (display >> 16) & 0xFF;
}

}  // namespace

int DwgExportDefaultColor(int engine)
{
    if (engine < 0 || engine > 256) return 7;
    if (engine < 8) return kDwgColorsLow[engine];
    if (engine <= 32) return kDwgColors8To32[engine - 8];
    if (engine <= 248) {
        const int run = (engine - 33) / 24, step = (engine - 33) % 24;
        return kDwgColorRunStarts[run] + 10 * step;
    }
    return kDwgColorsLast[engine - 249];
}

int DwgNearestLineWeight(int hundredths)
{
    int best = -1, bestDistance = INT_MAX;
    for (int w : kDwgLineWeights) {
        if (w < 0) continue;
        const int d = std::abs(hundredths - w);
        if (d < bestDistance) {
            bestDistance = d;
            best = w;
        }
    }
    return best;
}

int CDwgWrite::NearestColorIndex(int r, int g, int b, int first, int last)
{
    if (first < 1) first = 1;
    if (last > 255) last = 255;
    if (first > last) return -1;
    const bool grey = r == g && g == b;
    int best = -1;
    long bestDistance = LONG_MAX;
    for (int e = first; e <= last; ++e) {
        const uint32_t rgb = kitPaletteColor(e);
        const int R = static_cast<int>((rgb >> 16) & 0xFF), G = static_cast<int>((rgb >> 8) & 0xFF),
                  B = static_cast<int>(rgb & 0xFF);
        if (grey && !(R == G && G == B)) continue;
        const long d = static_cast<long>(r - R) * (r - R) + static_cast<long>(g - G) * (g - G) +
                       static_cast<long>(b - B) * (b - B);
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    return best;
}

int CDwgWrite::UseNearestColors()
{
    for (int c = 1; c <= 256 && c < static_cast<int>(pColors.size()); ++c) {
        int r, g, b;
        dwgcolors_rgb(*pDocument, c, &r, &g, &b);
        const int n = c <= 7 ? NearestColorIndex(r, g, b, 1, 7) : NearestColorIndex(r, g, b, 8, 255);
        if (n <= 0) continue;
        pColors[static_cast<size_t>(c)].dwgIndex = n;
        if (c <= 7) pColors[static_cast<size_t>(c)].standardIndex = n;
    }
    return 1;
}

int CDwgWrite::GetDwgColor(int c, int layer) const
{
    if (c == 255) return 0;
    if (c < 0 || c > 256 || pColors.empty()) return 7;
    const int mapped = pColors[static_cast<size_t>(c)].dwgIndex;
    if (bUseByLayerColor && FollowsLayerColor(layer, c, mapped)) return 256;
    return mapped;
}

bool CDwgWrite::FollowsLayerColor(int layer, int colour, int mapped) const
{
    if (layer < 0 || layer > 256 || pLayers.empty()) return false;
    int index = 0;
    if (layer == 0) {
        const auto* zero = kitCast<OdDbLayerTableRecord>(idLayer0.openObject());
        if (!zero) return false;
        index = zero->colorIndex();
    } else {
        if (pLayers[static_cast<size_t>(layer)].written.empty()) return false;
        index = LoadI16LE(pDocument->LayerEntry(layer) + layer_entry::kColor);
    }
    if (index == mapped) return true;
    // A colour by layer came in as the engine's colour of the layer's index,
    // which the engine's colours may share with other indices: it goes out
    // by layer though that colour maps back to another index (unless a
    // "Color%d" key names the index it goes out as).
    const int c = colour == 0 ? 256 : colour, i = std::abs(index);
    if (c < 1 || c > 256 || c >= static_cast<int>(pColors.size()) || pColors[static_cast<size_t>(c)].named) return false;
    if (i < 1 || i > 255) return false;
    if (DwgDefaultColorMap(i) == c) return true;
    // The nearest colours of the indices, found once for the export.
    if (nearestOfIndex_.empty()) {
        nearestOfIndex_.assign(256, -1);
        for (int k = 1; k <= 255; ++k) nearestOfIndex_[static_cast<size_t>(k)] = DwgNearestColorOfIndex(*pDocument, k);
    }
    return nearestOfIndex_[static_cast<size_t>(i)] == c;
}

int CDwgWrite::NearestPaletteColor(int rgb) const
{
    const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    int best = 1;
    long bestDistance = LONG_MAX;
    for (int c = 1; c <= 256; ++c) {
        int R, G, B;
        dwgcolors_rgb(*pDocument, c, &R, &G, &B);
        const long d = static_cast<long>(r - R) * (r - R) + static_cast<long>(g - G) * (g - G) +
                       static_cast<long>(b - B) * (b - B);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}
