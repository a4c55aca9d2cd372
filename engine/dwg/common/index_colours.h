// DWG colour indices as the engine's colours, as the import maps them:
// the default colour map and the nearest colour of the document's table
// ("bUseNearestColor" of section "DWGRead"); the export asks them whether a
// record's colour is the one its layer's index comes in as (a colour by
// layer, which the records keep as the layer's colour).
#pragma once

#include <cstdint>

class CTovwinDoc;

// A record's colour or line type by block (a file's BYBLOCK inside a
// block's definition): the reference's, as its expansion gives it; the
// export writes it by block again.  No index comes in as that colour.
constexpr uint8_t kDwgByBlock = 255;

// The engine colour of a DWG index by the default map (7 outside 0..255).
int DwgDefaultColorMap(int index);
// The engine colour lowest..highest (1..256), but never the one skipped,
// whose display colour is nearest to the RGB (a grey only by greys); -1
// when the range holds none.
int DwgNearestEngineColor(const CTovwinDoc& doc, int red, int green, int blue, int lowest, int highest,
                          int skipped = -1);
// The engine colour of a DWG index 1..255 by the nearest colour (indices
// 1..7 among colours 1..7, the others among 8..256 but 255, which a record
// holds as its colour by block); -1 when none.
int DwgNearestColorOfIndex(const CTovwinDoc& doc, int index);
