// Resizing and turning pictures held as packed DIBs (a 40-byte header, the
// colour table, bottom-up rows padded to 4 bytes) in movable memory blocks,
// by the window system's image scaling and painting.  The engine's raster
// image hands its pictures here in place of an outside imaging kit.
#pragma once

#include "platform/files/memory_blocks.h"

namespace platform {

// The bit count and size of a packed DIB; false when it is none.
bool dib_image_type(MemHandle dib, int* bits, int* width, int* height);
// A new block with the picture at the new size (mode 0 nearest pixel, else
// smooth), or null.  Grey 8-bit pictures stay grey 8-bit pictures, 32-bit
// ones keep 32 bits; the others come back with 24 bits.
MemHandle dib_resize(MemHandle dib, int width, int height, int mode);
// A new block with the picture turned anticlockwise by the angle in
// hundredths of a degree on a fill of the colour (grey pictures take its
// red), large enough for the whole turned picture; or null.
MemHandle dib_rotate(MemHandle dib, int hundredths, int red, int green, int blue);

}  // namespace platform
