// TIFF files as plain DIBs through libtiff.
#include "platform/imaging/dib_codecs.h"
#include "platform/imaging/dib_rows.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include <tiffio.h>

namespace platform {

namespace {

constexpr int kTiffCodecDefaultPels = 2834;  // 72 dpi

void tiff_codec_quiet(const char*, const char*, va_list) {}

// These handlers are global to libtiff, so the silence holds for other users of the library in the
// process too.
void tiff_codec_silence()
{
    TIFFSetErrorHandler(tiff_codec_quiet);
    TIFFSetWarningHandler(tiff_codec_quiet);
}

// Closes the TIFF when dib_read_tiff returns, whichever way the read ended.
struct TiffCodecHandle {
    TIFF* t = nullptr;
    ~TiffCodecHandle()
    {
        if (t != nullptr) TIFFClose(t);
    }
};

int tiff_codec_pels(bool has_unit, uint16_t unit, float value)
{
    if (!has_unit) return kTiffCodecDefaultPels;
    // Written as a negation so that NaN is caught as well. The upper limit keeps the results
    // within int: 1e7 per centimetre gives about 1e9 per metre.
    if (!(value >= 0) || value > 1e7f) return 0;
    // 300 per inch gives 11811, with the fraction dropped.
    if (unit == RESUNIT_INCH) return static_cast<int>(value / 0.0254);
    if (unit == RESUNIT_CENTIMETER) return static_cast<int>(value / 0.01);
    return kTiffCodecDefaultPels;
}

// A tiled file: its pixels through libtiff's whole-picture reader, as 24
// bits.
bool tiff_codec_read_tiled(TIFF* t, DibPicture& out, int width, int height, int x_ppm, int y_ppm)
{
    if (!dib_picture_create(out, width, height, 24, x_ppm, y_ppm, 0)) return false;
    std::vector<uint32_t> rgba;
    try {
        // One 32-bit value a pixel, held beside the picture. Creating the picture first bounds
        // this too, since its 24-bit rows have passed the size limit.
        rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Bottom-left order puts the lowest row first, as the DIB stores it, so row y is copied to
    // stored row y without flipping. The final 0 asks libtiff to go on after decoding errors.
    if (TIFFReadRGBAImageOriented(t, static_cast<uint32_t>(width), static_cast<uint32_t>(height), rgba.data(),
                                  ORIENTATION_BOTLEFT, 0) != 1)
        return false;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out.rows() + static_cast<std::size_t>(out.stride) * static_cast<std::size_t>(y);
        const uint32_t* in = rgba.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(TIFFGetB(in[x]));
            row[3 * x + 1] = static_cast<std::uint8_t>(TIFFGetG(in[x]));
            row[3 * x + 2] = static_cast<std::uint8_t>(TIFFGetR(in[x]));
        }
    }
    return true;
}

bool tiff_codec_read(TIFF* t, DibPicture& out)
{
    uint32_t width = 0, height = 0;
    if (TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width) != 1 || TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height) != 1)
        return false;
    if (width < 1 || height < 1 || width > 32767 || height > 32767) return false;
    uint16_t bps = 1, spp = 1, planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
    float x_res = 0, y_res = 0;
    uint16_t unit = 0;
    TIFFGetField(t, TIFFTAG_XRESOLUTION, &x_res);
    TIFFGetField(t, TIFFTAG_YRESOLUTION, &y_res);
    // Asked for without libtiff's default, so that a file with no unit is noticed and gets the
    // default resolution.
    const bool has_unit = TIFFGetField(t, TIFFTAG_RESOLUTIONUNIT, &unit) == 1;
    const int x_ppm = tiff_codec_pels(has_unit, unit, x_res);
    const int y_ppm = tiff_codec_pels(has_unit, unit, y_res);
    // The scanline calls below work only on files stored in strips.
    if (TIFFIsTiled(t)) return tiff_codec_read_tiled(t, out, static_cast<int>(width), static_cast<int>(height), x_ppm, y_ppm);

    // 16-bit samples keep their high byte: the picture is read as if it had
    // 8 bits a sample.
    const bool wide = bps == 16;
    const int sample_bits = wide ? 8 : bps;
    if (sample_bits < 1 || sample_bits > 16 || spp < 1) return false;
    const int pixel_bits = sample_bits * (planar == PLANARCONFIG_CONTIG ? spp : 1);
    // Samples beyond 32 bits are dropped: five 8-bit samples make 40 bits and are kept as the
    // first four.
    const int bits = pixel_bits > 32 ? 32 : pixel_bits;
    // The distance between pixels in the source row, which can exceed the bytes kept: 16-bit RGB
    // steps by 6 and keeps 3.
    const int source_bytes = planar == PLANARCONFIG_CONTIG ? spp * (wide ? 2 : 1) : (wide ? 2 : 1);

    uint16_t photometric = 0;
    // Without the tag the meaning is inferred: several samples are RGB, one bit is black and
    // white, a colour map means palette, and the rest is grey.
    if (TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric) != 1) {
        uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
        if (spp > 1) photometric = PHOTOMETRIC_RGB;
        else if (bps == 1) photometric = PHOTOMETRIC_MINISBLACK;
        else if (TIFFGetField(t, TIFFTAG_COLORMAP, &r, &g, &b) == 1) photometric = PHOTOMETRIC_PALETTE;
        else photometric = PHOTOMETRIC_MINISBLACK;
    }
    // Samples of more than 8 bits have no colour table, so the vectors stay empty for them.
    const int count = sample_bits <= 8 ? 1 << sample_bits : 0;
    std::vector<uint32_t> red, green, blue;
    // Builds a grey table in 16-bit values like those of a TIFF colour map. With 16 entries and
    // black first, index 1 is 4369, which becomes 17 when cut to 8 bits; with white first, index 0
    // is 65535.
    auto ramp = [&](bool white_first) {
        red.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int step = white_first ? count - 1 - i : i;
            red[static_cast<std::size_t>(i)] = count > 1 ? static_cast<uint32_t>(step * 65535 / (count - 1)) : 0;
        }
        green = blue = red;
    };
    switch (photometric) {
    case PHOTOMETRIC_MINISWHITE: ramp(true); break;
    case PHOTOMETRIC_MINISBLACK: ramp(false); break;
    case PHOTOMETRIC_PALETTE: {
        uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
        // A map has one entry for each value of the stored depth. For 16-bit samples that would
        // not match the 256 entries used here, so they get the grey ramp instead.
        if (!wide && TIFFGetField(t, TIFFTAG_COLORMAP, &r, &g, &b) == 1 && r && g && b) {
            red.assign(r, r + count);
            green.assign(g, g + count);
            blue.assign(b, b + count);
        } else {
            ramp(false);
        }
        break;
    }
    case PHOTOMETRIC_RGB: break;
    default: return false;
    }
    // Colour maps written with 8-bit values are widened to 16 bits.
    if (!red.empty()) {
        bool small = true;
        // One value above 255 in any channel shows that the map already uses the 16-bit range, and
        // it is then left alone.
        for (std::size_t i = 0; i < red.size() && small; ++i) small = red[i] <= 255 && green[i] <= 255 && blue[i] <= 255;
        if (small)
            for (std::size_t i = 0; i < red.size(); ++i) {
                // 255 becomes 65535 and 128 becomes 32896, whose high byte is 128 again.
                red[i] = red[i] * 65535 / 255;
                green[i] = green[i] * 65535 / 255;
                blue[i] = blue[i] * 65535 / 255;
            }
    }

    // Pixel sizes with no matching DIB depth, such as 2 or 12 bits, are refused here.
    if (!dib_picture_create(out, static_cast<int>(width), static_cast<int>(height), bits, x_ppm, y_ppm, 0))
        return false;
    for (int i = 0; i < out.colors && i < static_cast<int>(red.size()); ++i) {
        std::uint8_t* e = out.table() + 4 * i;
        e[0] = static_cast<std::uint8_t>(blue[static_cast<std::size_t>(i)] >> 8);
        e[1] = static_cast<std::uint8_t>(green[static_cast<std::size_t>(i)] >> 8);
        e[2] = static_cast<std::uint8_t>(red[static_cast<std::size_t>(i)] >> 8);
        e[3] = 0;
    }

    const tmsize_t line_size = TIFFScanlineSize(t);
    if (line_size <= 0) return false;
    std::vector<std::uint8_t> line;
    try {
        line.resize(static_cast<std::size_t>(line_size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const int pixel_bytes = bits / 8;
    for (uint32_t y = 0; y < height; ++y) {
        // Bytes the decoder does not fill stay zero instead of showing the row before.
        std::memset(line.data(), 0, line.size());
        // Rows are asked for from the top down, because compressed strips can only be decoded in
        // sequence.
        if (TIFFReadScanline(t, line.data(), y, 0) != 1) return false;
        std::uint8_t* row = out.row_from_top(static_cast<int>(y));
        if (wide || (bits >= 8 && pixel_bits > bits)) {
            // Whole bytes a pixel: the first samples of each, a 16-bit
            // sample by its high byte.
            for (uint32_t x = 0; x < width; ++x) {
                // For 16-bit RGB, pixel 2 starts at byte 12 and its samples lie at 12, 14 and 16.
                // The bounds checks below give 0 for samples past the end of the line.
                const std::size_t from = static_cast<std::size_t>(x) * source_bytes;
                for (int k = 0; k < pixel_bytes; ++k) {
                    std::uint8_t v = 0;
                    if (wide) {
                        const std::size_t at = from + 2 * static_cast<std::size_t>(k);
                        if (at + 1 < line.size()) {
                            uint16_t sample;
                            std::memcpy(&sample, line.data() + at, 2);
                            // libtiff delivers 16-bit samples in the host's byte order, so
                            // shifting finds the high byte on any machine.
                            v = static_cast<std::uint8_t>(sample >> 8);
                        }
                    } else if (from + k < line.size()) {
                        v = line[from + k];
                    }
                    row[static_cast<std::size_t>(x) * pixel_bytes + k] = v;
                }
            }
        } else {
            // The TIFF row has no 4-byte padding and may differ in length from the stride. The
            // shorter one limits the copy, and the rest of the row keeps its zeros.
            const std::size_t n = line.size() < static_cast<std::size_t>(out.stride) ? line.size() : out.stride;
            std::memcpy(row, line.data(), n);
        }
        // TIFF samples come red first. Swapping the first and third byte gives the DIB order and
        // leaves a fourth byte in place.
        if (bits == 32)
            for (uint32_t x = 0; x < width; ++x) std::swap(row[4 * x], row[4 * x + 2]);
        else if (bits == 24)
            for (uint32_t x = 0; x < width; ++x) std::swap(row[3 * x], row[3 * x + 2]);
    }
    return true;
}

// Weighted brightness of a blue, green, red entry in thousandths: white gives 255000, pure blue
// 29070. Only comparisons between entries matter.
int tiff_codec_lightness(const std::uint8_t* entry) { return 114 * entry[0] + 587 * entry[1] + 299 * entry[2]; }

bool tiff_codec_write(TIFF* t, const DibSource& dib, int compression)
{
    const bool rgb = dib.bits >= 24;
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(dib.height));
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(dib.width));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(rgb ? 8 : dib.bits));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(rgb ? dib.bits / 8 : 1));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // The fourth sample must be declared as extra; it is marked as alpha that has not been
    // multiplied into the colours.
    if (dib.bits == 32) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    uint16_t photometric = PHOTOMETRIC_RGB;
    if (dib.bits == 1) {
        // Index 0 is the darker colour after a BMP is read: min-is-black
        // then, so every reader shows the picture the colour table shows.
        const bool dark_first = dib.colors >= 2 && tiff_codec_lightness(dib.table) < tiff_codec_lightness(dib.table + 4);
        // The pixel bits are written unchanged and only the tag tells which index is dark. A table
        // of black then white gives min-is-black; white then black gives min-is-white.
        photometric = dark_first || dib.colors < 2 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_MINISWHITE;
    } else if (!rgb) {
        photometric = PHOTOMETRIC_PALETTE;
    }
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, photometric);
    // A negative compression picks the default: fax group 4 for 1-bit pictures, none for the
    // others.
    const int chosen = compression >= 0 ? compression : dib.bits == 1 ? COMPRESSION_CCITTFAX4 : COMPRESSION_NONE;
    // The one tag whose result is checked: a compression that libtiff cannot set up ends the write
    // here.
    if (TIFFSetField(t, TIFFTAG_COMPRESSION, static_cast<uint16_t>(chosen)) != 1) return false;
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    // Rounded to whole dots per inch: 11811 gives 300 and 2834 gives 72.
    TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(static_cast<long>(dib.x_pels_per_meter * 0.0254 + 0.5)));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(static_cast<long>(dib.y_pels_per_meter * 0.0254 + 0.5)));
    // The default strip size depends on the row size and the compression, so this comes after
    // those tags.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    if (photometric == PHOTOMETRIC_PALETTE) {
        const std::size_t n = std::size_t {1} << dib.bits;
        std::vector<uint16_t> r(n), g(n), b(n);
        for (std::size_t i = 0; i < n && i < static_cast<std::size_t>(dib.colors); ++i) {
            // Multiplying by 257 spreads 0..255 over the 16-bit range: 255 becomes 65535. The high
            // byte is the old value, so tiff_codec_read gets the same colour back. Entries past
            // the DIB's table stay black.
            b[i] = static_cast<uint16_t>(dib.table[4 * i] * 257);
            g[i] = static_cast<uint16_t>(dib.table[4 * i + 1] * 257);
            r[i] = static_cast<uint16_t>(dib.table[4 * i + 2] * 257);
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    }
    std::vector<std::uint8_t> line(static_cast<std::size_t>(dib.stride));
    // Pixel bytes without the padding: five 24-bit pixels use 15 of a 16-byte stride, so the swaps
    // below stop before the padding.
    const std::size_t used = static_cast<std::size_t>(dib.width) * dib.bits / 8;
    for (int y = 0; y < dib.height; ++y) {
        // Each row is copied because the swaps must not touch the source, and libtiff may itself
        // change the buffer it is given while encoding.
        std::memcpy(line.data(), dib_row_from_top(dib, y), line.size());
        if (dib.bits == 24)
            for (std::size_t x = 0; x + 2 < used; x += 3) std::swap(line[x], line[x + 2]);
        else if (dib.bits == 32)
            for (std::size_t x = 0; x + 3 < used; x += 4) std::swap(line[x], line[x + 2]);
        if (TIFFWriteScanline(t, line.data(), static_cast<uint32_t>(y), 0) != 1) return false;
    }
    // This writes out the remaining data and the tags. TIFFClose returns nothing, so this is the
    // last point where a failure can be seen.
    return TIFFWriteDirectory(t) == 1;
}

}  // namespace

bool dib_read_tiff(const std::string& posix_path, DibPicture& out)
{
    out.clear();
    tiff_codec_silence();
    TiffCodecHandle handle;
    handle.t = TIFFOpen(posix_path.c_str(), "r");
    if (handle.t == nullptr) return false;
    bool ok = false;
    // The vectors for the colour tables are not guarded where they grow, so running out of memory
    // there ends here as a plain failure.
    try {
        ok = tiff_codec_read(handle.t, out);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) out.clear();
    return ok;
}

bool dib_write_tiff(const std::string& posix_path, const DibSource& dib, int compression)
{
    // tiff_codec_write has no form for 5-5-5 pixels, so 16-bit sources are refused before a file
    // is created.
    if (!dib_source_valid(dib) || dib.bits == 16) return false;
    tiff_codec_silence();
    TIFF* t = TIFFOpen(posix_path.c_str(), "w");
    if (t == nullptr) return false;
    bool ok = false;
    try {
        ok = tiff_codec_write(t, dib, compression);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // The file is closed on success and failure alike, and before the removal of one that was not
    // completed.
    TIFFClose(t);
    if (!ok) std::remove(posix_path.c_str());
    return ok;
}

}  // namespace platform
