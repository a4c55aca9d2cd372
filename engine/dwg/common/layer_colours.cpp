/*
 * Packs a layer's true colour into one word of its entry together with its colour index, and gives
 * it back only while the entry still holds that index.
 */
#include "engine/dwg/common/layer_colours.h"

#include <cstdlib>

#include "engine/records/record_cell.h"
#include "engine/records/style_tables.h"

int DwgLayerColourIndex(int fileIndex)
{
    const int index = std::abs(fileIndex);
    return index >= 1 && index <= 255 ? index : 7;
}

// The word: the index in the top byte (1..255, so 0 is "none"), the
// colour in the low three.
void DwgSetLayerTrueColour(uint8_t* layerEntry, int index, int64_t rgb)
{
    const bool kept = rgb >= 0 && index >= 1 && index <= 255;
    // Index 1 with 0xFF8000 gives 0x01FF8000; the mask keeps higher bits of rgb out of the index
    // byte.
    const uint32_t word = kept ? (static_cast<uint32_t>(index) << 24) | (static_cast<uint32_t>(rgb) & 0xFFFFFF) : 0;
    StoreI32LE(layerEntry + layer_entry::kValue, static_cast<int32_t>(word));
}

int64_t DwgLayerTrueColour(const uint8_t* layerEntry)
{
    const uint32_t word = static_cast<uint32_t>(LoadI32LE(layerEntry + layer_entry::kValue));
    const int index = static_cast<int>(word >> 24);
    if (index == 0 || index != std::abs(LoadI16LE(layerEntry + layer_entry::kColor))) return -1;
    return word & 0xFFFFFF;
}
