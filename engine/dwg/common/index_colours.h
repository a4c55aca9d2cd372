// DWG colour indices as the engine's colours, as the import maps them:
// the default colour map, the nearest colour of the document's table
// ("bUseNearestColor" of section "DWGRead"), and whether a record's colour
// is the one its layer's index comes in as (a colour by layer, which the
// records keep as the layer's colour).
#pragma once

class CTovwinDoc;

// The engine colour of a DWG index by the default map (7 outside 0..255).
int DwgDefaultColorMap(int index);
// The engine colour lowest..highest (1..256) whose display colour is
// nearest to the RGB (a grey only by greys); -1 when the range is empty.
int DwgNearestEngineColor(const CTovwinDoc& doc, int red, int green, int blue, int lowest, int highest);
// The engine colour of a DWG index 1..255 by the nearest colour (indices
// 1..7 among colours 1..7, the others among 8..256); -1 when none.
int DwgNearestColorOfIndex(const CTovwinDoc& doc, int index);
// Whether the engine colour (1..256) is the one a colour by layer on a
// layer of the DWG index comes in as, by either map.
bool DwgComesInAsIndex(const CTovwinDoc& doc, int colour, int index);
