// Device-independent bitmaps (DIBs): a BMP file read into a movable memory
// block as a packed DIB (header, bit-field masks, colour table, pixel rows,
// as in the file after its 14-byte file header), its measures, and painting
// it onto a device context.  The icon pages, the picture strips and the
// image code use them.
//
// Every size in a file is checked before it is used: a header of an unknown
// size, a colour count beyond what the pixel depth can index, a colour
// table, mask block or pixel rows that run past the end of the file, or
// pixel data placed inside the headers make the file unreadable (null),
// never a read past the data.  Plain (BI_RGB) and bit-field pictures of 1,
// 4, 8, 16, 24 and 32 bits are read; compressed ones are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "main/host/table/xval.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/image_files.h"
#include "platform/files/memory_blocks.h"

struct DibRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// What a checked DIB holds and where.
struct DibLayout {
    uint32_t header_size = 0;  // 12 (core header) or 40, 52, 56, 108, 124
    bool core = false;         // the 12-byte header with 16-bit sides
    int width = 0;
    int height = 0;            // rows, always positive
    bool top_down = false;     // rows stored from the top (a negative height field)
    int bits_per_pixel = 0;
    uint32_t compression = 0;  // 0 plain, 3 bit fields
    uint32_t masks[3] = {};    // red, green, blue masks (16 and 32 bits)
    int colors = 0;            // colour-table entries
    size_t mask_bytes = 0;     // masks stored after a 40-byte header
    size_t palette_bytes = 0;
    size_t bits_offset = 0;    // from the start of the DIB
    size_t stride = 0;         // bytes per row (a multiple of 4)
    size_t bits_bytes = 0;     // stride x height
};

// Largest side and pixel count of a picture that is read.
constexpr int DIB_MAX_SIDE = 32767;
constexpr int64_t DIB_MAX_PIXELS = 256LL * 1024 * 1024;

// Checks a packed DIB of `size` bytes; true with the layout filled when all
// of it lies within the bytes.
bool dib_layout(const void* dib, size_t size, DibLayout& layout);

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
