// Device-independent bitmaps (DIBs): a BMP file read into a movable memory
// block as a packed DIB (header, bit-field masks, colour table, pixel rows,
// as in the file after its 14-byte file header), its measures, and painting
// it onto a device context.  The icon pages, the picture strips and the
// image code use them.
//
// The headers are read and checked by main/base/dib_layout.h: a picture it
// refuses gives null, never a read past the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "main/base/dib_layout.h"
#include "main/host/table/xval.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/image_files.h"
#include "platform/files/memory_blocks.h"

struct DibRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// A BMP file's bytes as a packed DIB in a new memory block (bits right after
// the colour table); null when the file is not a readable BMP.
platform::MemHandle dib_from_file_bytes(const void* data, size_t size);
// Reads an open file from its current position to its end (read_dib_file).
platform::MemHandle read_dib_file(std::FILE* file);
// Reads the file at a stored path.
platform::MemHandle read_dib_path(const char* stored_path);

// Measures of a locked DIB (one made by the readers above).
const uint8_t* find_dib_bits(const void* dib);
int dib_width(const void* dib);
int dib_height(const void* dib);
int dib_palette_size(const void* dib);
int dib_num_colors(const void* dib);

// The DIB's pixels, top row first (0xFFRRGGBB); false when it does not check.
bool dib_to_image(const void* dib, size_t size, platform::RasterImage& image);

// Draws the source rectangle of the DIB (top-down pixel coordinates) into
// the destination rectangle, 1:1 when the sizes agree, else stretched.  The
// palette argument is accepted for the callers' sake: surfaces are true
// colour.  Returns the number of scan lines drawn; 0 for a null block or a
// failure.
int paint_dib(platform::DeviceContext* dc, const DibRect& destination, platform::MemHandle dib,
              const DibRect& source, const void* palette = nullptr);

// Reads the BMP file at a stored path into the bitmap (made or remade at the
// picture's size by the same-size rule) and returns it; null when the file
// cannot be read, the given bitmap then being left as it was.
OffscreenBitmap* dib_load_bmp_file(OffscreenBitmap* bitmap, const char* stored_path);
