// Images of the imaging kit: packed device-independent bitmaps (a 40-byte
// header, the colour table, bottom-up rows padded to 4 bytes) in movable
// memory blocks (platform/files/memory_blocks.h), which callers lock to
// reach the header and the pixels.  Depths 1, 4, 8 (with fixed palettes), 16
// (5-5-5: red, green and blue of five bits each, the top bit unused) and 24
// bits (blue, green, red).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/files/memory_blocks.h"

namespace platform {

// A new image filled with the background colour (the palette's nearest
// entry for 1, 4 and 8 bits); null for another depth, a side below 1 or
// above 32767, or when memory runs out.
MemHandle kit_create_image(int width, int height, int bits_per_pixel, int red, int green, int blue);
// Frees the image (a null handle is ignored).
void kit_free_image(MemHandle image);

// What a locked image holds.
struct KitImageInfo {
    int width = 0, height = 0, bits = 0;
    int colors = 0;            // colour-table entries
    std::size_t stride = 0;    // bytes per row
    std::size_t bits_offset = 0;  // pixels from the start of the DIB
};
// Checks a packed DIB made by kit_create_image; false when it is not one.
bool kit_image_info(const void* dib, std::size_t size, KitImageInfo& info);

// The pixels of a DIB as 0xFFRRGGBB, top row first, and back (colours of
// palette images go to the nearest entry; a 1-bit image keeps the
// background's entry for pixels of the background colour (as asked, or as
// that entry shows it) and takes the other one for everything else, so that
// nothing drawn disappears).
std::vector<std::uint32_t> kit_dib_to_pixels(const void* dib, const KitImageInfo& info);
void kit_pixels_to_dib(const std::uint32_t* pixels, void* dib, const KitImageInfo& info,
                       std::uint32_t background);

}  // namespace platform
