// Reading and writing PNG (libpng), JPEG (libjpeg) and TIFF (libtiff) files
// as plain device-independent bitmaps: a 40-byte header, the colour table
// (blue, green, red, 0 entries) and the pixel rows bottom row first, each
// padded to 4 bytes.  The engine's raster image and the imaging kit's
// writers both use these, so there is one reader and one writer per format.
//
// Resolutions are pixels per metre.  JPEG density unit 1 (dots per inch)
// reads as density / 0.0254, unit 2 (per centimetre) as density x 100, no
// unit as 0; TIFF inches as value / 0.0254, centimetres as value / 0.01, no
// unit as 2834 (72 dpi).  Both writers store dots per inch, pixels per
// metre x 0.0254 + 0.5.
//
// A reader that fails (a file that is not of its kind, truncated or damaged,
// sides above 32767 or more than 1 GiB of rows, a depth it does not take) answers false and leaves the
// picture empty; nothing is read past the file's bytes.  A writer that fails
// removes what it wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A picture read from a file: header, colour table and rows in one block.
struct DibPicture {
    std::vector<std::uint8_t> packed;
    int width = 0, height = 0, bits = 0;
    int colors = 0;  // colour table entries: 2, 16, 256 for 1, 4, 8 bits, else 0
    int stride = 0;
    int x_pels_per_meter = 0, y_pels_per_meter = 0;

    std::uint8_t* table() { return packed.data() + 40; }
    std::uint8_t* rows() { return packed.data() + 40 + 4 * static_cast<std::size_t>(colors); }
    // Row y counted from the top.
    std::uint8_t* row_from_top(int y)
    {
        return rows() + static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1 - y);
    }
    void clear() { *this = DibPicture(); }
};

// Makes a zero-filled picture with its header (planes 1, no compression,
// the image size, the resolutions, the colours used): false for a depth
// other than 1, 4, 8, 16, 24 and 32, sides below 1 or above 32767, rows of
// more than 1 GiB, or when memory is short.
bool dib_picture_create(DibPicture& picture, int width, int height, int bits, int x_pels_per_meter,
                        int y_pels_per_meter, int colors_used);

// What a writer reads: a picture anywhere in memory.
struct DibSource {
    const std::uint8_t* table = nullptr;  // colors entries of 4 bytes
    int colors = 0;
    int colors_used = 0;  // the header's count (0: all the depth has)
    const std::uint8_t* rows = nullptr;  // bottom row first
    int stride = 0;
    int width = 0, height = 0, bits = 0;
    int x_pels_per_meter = 0, y_pels_per_meter = 0;
};

// PNG: 16-bit samples come out as 8; 2-bit palette indices as 4-bit ones
// with the file's palette; 2-bit grey as 8-bit grey; grey with alpha as 32
// bits; a background chunk is composed on, a gamma chunk corrected for a
// screen of 2.2.  Palettes and greys as 1, 4 or 8 bits, RGB as 24, RGB with
// alpha as 32 bits.
bool dib_read_png(const std::string& posix_path, DibPicture& out);
// 1, 4 and 8-bit pictures with their palette, 24 as RGB, 32 as RGB with
// alpha, the resolution in pixels per metre; false for other depths.
bool dib_write_png(const std::string& posix_path, const DibSource& dib);

// JPEG: every picture comes out with 24 bits (grey and CMYK ones too).
bool dib_read_jpeg(const std::string& posix_path, DibPicture& out);
// Any depth is written as 24-bit colour (16-bit pixels as 5-5-5); quality
// 1..100 (75 is the codec's default).  Without both resolutions the density
// is 1:1 without unit.
bool dib_write_jpeg(const std::string& posix_path, const DibSource& dib, int quality = 75);

// TIFF: 1, 4 and 8 bits of palette, grey (min-is-black and min-is-white)
// and RGB with 8 bits a sample; 16-bit samples keep their high byte.  Colour
// maps written with 8-bit values are widened.  Other photometric kinds
// answer false.
bool dib_read_tiff(const std::string& posix_path, DibPicture& out);
// Compression -1: CCITT Group 4 for 1 bit, none otherwise; else the TIFF
// compression code.  1-bit pictures are written min-is-black when colour 0
// is the darker one, else min-is-white; 4 and 8 bits with their palette;
// 24 and 32 bits as RGB (32 with its alpha as an extra sample).  False for
// 16 bits.
bool dib_write_tiff(const std::string& posix_path, const DibSource& dib, int compression = -1);

// The source of a read picture.
DibSource dib_source_of(const DibPicture& picture);

}  // namespace platform
