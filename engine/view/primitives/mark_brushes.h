// The brush of a mark (vertex marks, the round marks of frames) by the
// display mode: its slot in the shared pen and brush cache, and the
// application's colour of a fixed slot for a brush the cache does not hold.
#pragma once

#include <cstdint>

#include "engine/records/record_cell.h"

class CTovwinDoc;
namespace platform {
class Brush;
}

// The cache slot of the display mode (the colour argument for modes it
// does not name), or -1 for a brush of the record's own colour (mode 6).
int MarkBrushSlot(const Cgyz* rec, int displayMode, int colourArg);
uint32_t MarkFixedSlotColour(int slot);
// The brush of a mark: the cache's (a drawing colour's slot filled from
// the document's table first), or one made for it and handed over in `own`,
// which the caller deletes; null when there is none.
platform::Brush* MarkBrush(const CTovwinDoc* doc, const Cgyz* rec, int displayMode, int colourArg,
                           platform::Brush** own);
