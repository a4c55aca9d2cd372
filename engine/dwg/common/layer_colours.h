// A layer's colour as the engine document keeps it for DWG and DXF: the
// layer entry's colour is the file's colour index as it stands (what the
// export writes and what the program sets through value 142: DWG colour
// numbers, not engine colours), and a layer of a true colour keeps it in
// the entry's spare 32-bit word, beside the index it came with.  A colour
// index set afterwards (the program's, a ByLayer conversion) no longer
// matches that index, and the layer then goes out in the index alone.
#pragma once

#include <cstdint>

// The DWG colour index a file's layer colour is kept as: its absolute
// value (the sign says "off", which the layer's hidden flag keeps), 7 for
// an index a layer cannot have.
int DwgLayerColourIndex(int fileIndex);

// Keeps the true colour (0xRRGGBB, or -1 for none) of a layer entry whose
// colour index is the one given.
void DwgSetLayerTrueColour(uint8_t* layerEntry, int index, int64_t rgb);

// The true colour of a layer entry (0xRRGGBB), or -1 when it has none or
// its colour index is no longer the one the true colour came with.
int64_t DwgLayerTrueColour(const uint8_t* layerEntry);
