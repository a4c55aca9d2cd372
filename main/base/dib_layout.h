// The headers of Windows bitmaps: a BMP file (a 14-byte file header, then a
// packed DIB) and a packed DIB (bitmap header, bit-field masks, colour
// table, pixel rows).  The one reader of them: the DIB helpers of the shell
// read pictures with it, and the host's bitmap check asks it whether a
// picture file can be read.
//
// Every size is checked before it is used: a header of an unknown size, a
// colour count beyond what the pixel depth can index, a colour table, mask
// block or pixel rows that run past the end of the data, or pixel data
// placed inside the headers make the picture unreadable, never a read past
// the data.  Headers: the 12-byte core header (16-bit sides; 1, 4, 8 or 24
// bits) and the info headers of 40, 52, 56, 108 and 124 bytes; plain
// (BI_RGB) pictures of 1, 4, 8, 16, 24 and 32 bits and bit-field ones of 16
// and 32 bits are read, compressed ones refused.
#pragma once

#include <cstddef>
#include <cstdint>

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
constexpr size_t BMP_FILE_HEADER = 14;

// Checks a packed DIB of `size` bytes; true with the layout filled when all
// of it, pixel rows included, lies within the bytes.
bool dib_layout(const void* dib, size_t size, DibLayout& layout);

// Checks a BMP file of `size` bytes: the "BM" signature, the DIB's headers
// after the file header, and the pixel rows where the file header's offset
// puts them (right after the colour table when it gives none), never inside
// the headers and never past the end.  bits_at is their offset from the
// start of the DIB (the file's byte 14).
bool bmp_file_layout(const void* file, size_t size, DibLayout& layout, size_t& bits_at);
