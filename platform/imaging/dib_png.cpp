// PNG files as plain DIBs through libpng.
#include "platform/imaging/dib_codecs.h"
#include "platform/imaging/dib_rows.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>
#include <sys/stat.h>

namespace platform {

namespace {

// Deflate gives back at most about 1032 bytes for one it takes: a file
// claiming more rows than its bytes can hold is refused before the rows are
// made.
constexpr long long kPngMostInflation = 1100;

void png_codec_quiet(png_structp, png_const_charp) {}
// libpng requires that its error handler does not return. The jump goes to the setjmp in
// png_codec_read or png_codec_write.
[[noreturn]] void png_codec_fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Closes the file on each way out of dib_read_png, including the early returns before libpng is
// set up.
struct PngCodecFile {
    std::FILE* f = nullptr;
    ~PngCodecFile()
    {
        if (f != nullptr) std::fclose(f);
    }
};

// Widens the 2-bit indices of a row to 4-bit ones in place (from the end,
// so no index is overwritten before it is read).
void png_codec_widen_2_to_4(std::uint8_t* row, int width)
{
    // Pixel 5 is read from byte 1 (shift 4) and written to the low half of byte 2. The other half
    // of each target byte must be kept: when pixel 1 is written into byte 0, the high half still
    // holds pixel 0, which is read last.
    for (int x = width - 1; x >= 0; --x) {
        const int index = (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
        std::uint8_t& out = row[x >> 1];
        if (x & 1) out = static_cast<std::uint8_t>((out & 0xF0) | index);
        else out = static_cast<std::uint8_t>((out & 0x0F) | index << 4);
    }
}

bool png_codec_read(png_structp png, png_infop info, std::FILE* f, DibPicture& out, std::vector<png_bytep>& rows)
{
    // A libpng error in any later call lands here. rows is the caller's, so a jump does not skip
    // its release.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    // dib_read_png has already consumed the 8 signature bytes; without this call libpng would look
    // for them again and fail.
    png_set_sig_bytes(png, 8);
    png_set_user_limits(png, 32767, 32767);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, type = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &type, &interlace, nullptr, nullptr);
    if (depth == 16) png_set_strip_16(png);
    // DIBs have no 2-bit depth. Palette indices keep their values and are widened after reading,
    // while 2-bit greys are expanded to 8 bits by libpng.
    const bool widen = depth == 2 && type == PNG_COLOR_TYPE_PALETTE;
    if (depth == 2 && type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_color_16p background = nullptr;
    // With a background colour in the file, transparency is blended onto it and the alpha channel
    // is dropped, so such a picture with alpha arrives as 24 bits. The 1 says that the colour is
    // given in the file's own format.
    if (png_get_bKGD(png, info, &background) != 0 && background != nullptr)
        png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    double gamma = 0;
    if (png_get_gAMA(png, info, &gamma) != 0 && gamma > 0) png_set_gamma(png, 2.2 * 1.0, gamma);
    png_set_bgr(png);
    // Interlaced files deliver their rows in several passes over the same memory; png_read_image
    // runs them all.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Read again because the header now describes the rows as they will be delivered: a 16-bit
    // grey picture with alpha has become 8-bit RGB with alpha. widen was settled earlier, from the
    // depth in the file.
    png_get_IHDR(png, info, &width, &height, &depth, &type, &interlace, nullptr, nullptr);
    const int x_ppm = static_cast<int>(png_get_x_pixels_per_meter(png, info));
    const int y_ppm = static_cast<int>(png_get_y_pixels_per_meter(png, info));
    const std::size_t row_bytes = png_get_rowbytes(png, info);
    const int channels = png_get_channels(png, info);

    png_colorp palette = nullptr;
    int palette_count = 0;
    if (type == PNG_COLOR_TYPE_PALETTE) png_get_PLTE(png, info, &palette, &palette_count);
    int bits;
    if (type == PNG_COLOR_TYPE_RGB) bits = 24;
    else if (type == PNG_COLOR_TYPE_RGB_ALPHA) bits = 32;
    else bits = widen ? 4 : depth;
    // The channel count must match the DIB pixel size, or the rows would not line up with the
    // picture.
    if ((bits == 24 && channels != 3) || (bits == 32 && channels != 4) || (bits < 24 && channels != 1)) return false;

    struct stat st {};
    if (fstat(fileno(f), &st) != 0) return false;
    // Each row carries one extra filter byte. A 1000 x 1000 picture of 24 bits needs 3001000
    // bytes, so the file must have at least 2669; the 65536 leaves room for tiny files.
    const long long raw = (static_cast<long long>(row_bytes) + 1) * height;
    if (raw > static_cast<long long>(st.st_size) * kPngMostInflation + 65536) return false;

    if (!dib_picture_create(out, static_cast<int>(width), static_cast<int>(height), bits, x_ppm, y_ppm,
                            type == PNG_COLOR_TYPE_PALETTE ? palette_count : 0))
        return false;
    // libpng writes row_bytes into each row without knowing the stride, so a longer row would run
    // into its neighbour.
    if (row_bytes > static_cast<std::size_t>(out.stride)) return false;
    if (type == PNG_COLOR_TYPE_PALETTE) {
        // Both bounds matter: a short palette leaves the remaining table entries black, and a long
        // one must not run into the rows that follow the table.
        for (int i = 0; i < palette_count && i < out.colors; ++i) {
            std::uint8_t* e = out.table() + 4 * i;
            e[0] = palette[i].blue, e[1] = palette[i].green, e[2] = palette[i].red, e[3] = 0;
        }
    } else if (out.colors > 0) {
        for (int i = 0; i < out.colors; ++i) {
            // Evenly spaced greys. With 16 entries, index 1 gives 17 and index 15 gives 256, cut
            // to 255; with 2 entries the table is 0 and 255.
            int v = i * 256 / (out.colors - 1);
            if (v > 255) v = 255;
            std::uint8_t* e = out.table() + 4 * i;
            e[0] = e[1] = e[2] = static_cast<std::uint8_t>(v), e[3] = 0;
        }
    }
    // The rows go straight into the picture, bottom row first; libpng gives
    // colour pixels as blue, green, red (and alpha).
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.row_from_top(static_cast<int>(y));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    // Widening waits until all passes are done, since each pass of an interlaced file merges its
    // pixels into the 2-bit rows left by the one before.
    if (widen)
        for (png_uint_32 y = 0; y < height; ++y) png_codec_widen_2_to_4(rows[y], static_cast<int>(width));
    return true;
}

// Looks at each pixel of a 1, 4 or 8-bit picture. The result is at least 0, so the palette written
// from it has at least one entry.
int png_codec_highest_index(const DibSource& dib)
{
    int highest = 0;
    for (int y = 0; y < dib.height; ++y) {
        const std::uint8_t* row = dib_row_from_top(dib, y);
        for (int x = 0; x < dib.width; ++x) {
            int i;
            if (dib.bits == 1) i = (row[x >> 3] >> (7 - (x & 7))) & 1;
            else if (dib.bits == 4) i = (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
            else i = row[x];
            if (i > highest) highest = i;
        }
    }
    return highest;
}

bool png_codec_write(png_structp png, png_infop info, std::FILE* f, const DibSource& dib,
                     std::vector<png_color>& colors)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    const bool paletted = dib.bits <= 8;
    // PNG counts bits per channel: a colour DIB is written with depth 8 and three or four
    // channels, a paletted one with its own depth and one channel.
    png_set_IHDR(png, info, static_cast<png_uint_32>(dib.width), static_cast<png_uint_32>(dib.height),
                 paletted ? dib.bits : 8,
                 paletted ? PNG_COLOR_TYPE_PALETTE : dib.bits == 24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (paletted) {
        // 0 stands for the full table. An 8-bit picture that states 10 colours but uses index 12
        // ends up with 13 entries; those past the DIB's own table are black.
        int count = dib.colors_used > 0 ? dib.colors_used : 1 << dib.bits;
        if (count > (1 << dib.bits)) count = 1 << dib.bits;
        // A palette shorter than the indices the rows use would make a file
        // other readers refuse: it covers every index used.
        const int used = png_codec_highest_index(dib) + 1;
        if (count < used) count = used;
        for (int i = 0; i < count; ++i) {
            png_color c {0, 0, 0};
            // Table entries are blue, green, red, but png_color takes red first.
            if (i < dib.colors) c = {dib.table[4 * i + 2], dib.table[4 * i + 1], dib.table[4 * i]};
            colors.push_back(c);
        }
        png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    }
    if (dib.x_pels_per_meter > 0 && dib.y_pels_per_meter > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(dib.x_pels_per_meter),
                     static_cast<png_uint_32>(dib.y_pels_per_meter), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // Colour rows are stored blue, green, red (alpha) as the DIB keeps them.
    if (!paletted) png_set_bgr(png);
    // Rows are passed without a copy. libpng takes only the bytes the width needs, so the padding
    // is not written.
    for (int y = 0; y < dib.height; ++y) png_write_row(png, const_cast<png_bytep>(dib_row_from_top(dib, y)));
    png_write_end(png, info);
    return true;
}

}  // namespace

bool dib_read_png(const std::string& posix_path, DibPicture& out)
{
    out.clear();
    PngCodecFile file;
    file.f = std::fopen(posix_path.c_str(), "rb");
    if (file.f == nullptr) return false;
    png_byte signature[8];
    // Files that are not PNG are turned away before any libpng struct exists.
    if (std::fread(signature, 1, 8, file.f) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_codec_fail, png_codec_quiet);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers both failures: png may be null here, which png_destroy_read_struct accepts.
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    const bool ok = png_codec_read(png, info, file.f, out, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) out.clear();
    return ok;
}

bool dib_write_png(const std::string& posix_path, const DibSource& dib)
{
    // 16-bit DIBs are refused, as PNG has no packed 5-5-5 pixels.
    if (!dib_source_valid(dib) || (dib.bits != 1 && dib.bits != 4 && dib.bits != 8 && dib.bits != 24 &&
                                   dib.bits != 32))
        return false;
    std::FILE* f = std::fopen(posix_path.c_str(), "wb");
    if (f == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_codec_fail, png_codec_quiet);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<png_color> colors;
    bool ok = info != nullptr && png_codec_write(png, info, f, dib, colors);
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    // The libpng struct is gone before its file is closed. fclose runs whatever ok holds, and its
    // failure counts as a failed write, which removes the file.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::remove(posix_path.c_str());
    return ok;
}

}  // namespace platform
