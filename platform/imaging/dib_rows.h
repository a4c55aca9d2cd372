// Rows of plain DIBs shared by the codecs (dib_codecs.h): a row of any
// depth as blue, green, red bytes, and the quiet file handling of writers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/imaging/dib_codecs.h"

namespace platform {

// Row y (from the top) of the picture.
const std::uint8_t* dib_row_from_top(const DibSource& dib, int y);
// Row y (from the top) as width x 3 bytes of blue, green, red: palette
// indices through the colour table (black past it), 16-bit pixels as
// 5-5-5, 32-bit pixels without their alpha.
void dib_row_to_bgr(const DibSource& dib, int y, std::uint8_t* out);
// True when the source describes whole rows of a depth the writers know.
bool dib_source_valid(const DibSource& dib);

}  // namespace platform
