// The player of metafile records shared by the loader (its bounds pass)
// and the play into a rectangle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/document/pictures/metafile.h"

namespace platform {
struct RasterImage;
}

// Plays the records mapped so that the picture fills the rectangle: true
// when it reached the end record (or the end of the bits), false when a
// damaged record ended it.
// With degrees, the placed picture is turned on the device (anticlockwise
// as seen) about the pivot.
bool MetafilePlay(const Metafile& m, platform::DeviceContext* dc, int left, int top, int right, int bottom,
                  double degrees = 0, double pivotX = 0, double pivotY = 0);
// A Windows metafile's logical box (its window when it sets one, else what
// it draws) and its bounds in device units of the reference device.
void MetafileBoundsPass(Metafile& m);
// A packed DIB (header, colour table, bits; 1, 4, 8, 16, 24 or 32 bits,
// uncompressed) as an image; false when it is not one or its bits are short.
bool MetafileDecodePackedDib(const uint8_t* dib, std::size_t size, platform::RasterImage& out);
