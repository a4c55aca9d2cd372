// JPEG files as plain DIBs through libjpeg: rows read and written straight
// as blue, green, red.
#include "platform/imaging/dib_codecs.h"
#include "platform/imaging/dib_rows.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace platform {

namespace {

// The codec's working memory beyond the picture (progressive files keep
// all coefficients): a damaged header cannot make it take more.
constexpr long kJpegCodecMemory = 1L << 30;

// libjpeg knows only the base part and hands it back as info->err. base has to stay the first
// member, because the handlers cast that pointer to the whole struct to reach jump and truncated.
struct JpegCodecError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool truncated = false;
};

// libjpeg requires that error_exit does not return. The jump lands at the setjmp in
// jpeg_codec_read or jpeg_codec_write, which then returns false to a caller that still owns the
// codec struct and the buffers.
void jpeg_codec_fail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegCodecError*>(info->err)->jump, 1); }

// Warnings are not printed; a file that ends before its last row counts as
// a failure (libjpeg would fill the rest with grey).
void jpeg_codec_message(j_common_ptr info, int level)
{
    auto* error = reinterpret_cast<JpegCodecError*>(info->err);
    if (level < 0 && error->base.msg_code == JWRN_JPEG_EOF) error->truncated = true;
}

struct JpegCodecFile {
    std::FILE* f = nullptr;
    ~JpegCodecFile()
    {
        if (f != nullptr) std::fclose(f);
    }
};

// Density as pixels per metre, with the fraction dropped: unit 1 is per inch, so 300 gives 11811;
// unit 2 is per centimetre, so 118 gives 11800. Other units give 0, meaning no known resolution.
int jpeg_codec_pels(int unit, unsigned density)
{
    if (unit == 1) return static_cast<int>(density / 0.0254);
    if (unit == 2) return static_cast<int>(density * 100);
    return 0;
}

// CMYK rows (Adobe files store them inverted) as blue, green, red.
void jpeg_codec_cmyk_to_bgr(const std::uint8_t* in, std::uint8_t* out, int width, bool inverted)
{
    for (int x = 0; x < width; ++x) {
        int c = in[4 * x], m = in[4 * x + 1], y = in[4 * x + 2], k = in[4 * x + 3];
        // From here on 255 means no ink for both kinds of file, so each product with k is the
        // light that is left. Inverted c 255, m 128, y 0, k 255 gives blue 0, green 128, red 255.
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        out[3 * x] = static_cast<std::uint8_t>(y * k / 255);
        out[3 * x + 1] = static_cast<std::uint8_t>(m * k / 255);
        out[3 * x + 2] = static_cast<std::uint8_t>(c * k / 255);
    }
}

bool jpeg_codec_read(jpeg_decompress_struct& d, JpegCodecError& error, std::FILE* f, DibPicture& out,
                     std::vector<std::uint8_t>& cmyk)
{
    // libjpeg errors raised further down come back here. cmyk belongs to the caller, so its memory
    // is still released after a jump.
    if (setjmp(error.jump)) return false;
    jpeg_create_decompress(&d);
    d.mem->max_memory_to_use = kJpegCodecMemory;
    jpeg_stdio_src(&d, f);
    if (jpeg_read_header(&d, TRUE) != JPEG_HEADER_OK) return false;
    // libjpeg turns YCCK into CMYK but not into RGB, so both kinds are fetched as four channels
    // and converted row by row below.
    const bool four = d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
    d.out_color_space = four ? JCS_CMYK : JCS_EXT_BGR;
    // The density fields mean something only when a JFIF marker was present; otherwise the
    // resolution stays 0.
    const int x_ppm = d.saw_JFIF_marker ? jpeg_codec_pels(d.density_unit, d.X_density) : 0;
    const int y_ppm = d.saw_JFIF_marker ? jpeg_codec_pels(d.density_unit, d.Y_density) : 0;
    if (d.image_width > 32767 || d.image_height > 32767) return false;
    if (!dib_picture_create(out, static_cast<int>(d.image_width), static_cast<int>(d.image_height), 24, x_ppm, y_ppm,
                            0))
        return false;
    jpeg_start_decompress(&d);
    // The loop writes output_width pixels into rows sized from the header, so the sizes and the
    // channel count must agree before the first row is read.
    if (d.output_width != d.image_width || d.output_height != d.image_height ||
        d.output_components != (four ? 4 : 3))
        return false;
    if (four) cmyk.resize(static_cast<std::size_t>(d.output_width) * 4);
    const bool inverted = d.saw_Adobe_marker;
    while (d.output_scanline < d.output_height) {
        std::uint8_t* row = out.row_from_top(static_cast<int>(d.output_scanline));
        JSAMPROW target = four ? cmyk.data() : row;
        if (jpeg_read_scanlines(&d, &target, 1) != 1) return false;
        if (four) jpeg_codec_cmyk_to_bgr(cmyk.data(), row, static_cast<int>(d.output_width), inverted);
        if (error.truncated) return false;
    }
    jpeg_finish_decompress(&d);
    // jpeg_finish_decompress reads on to the end marker and can still raise the end-of-file
    // warning, so the flag is checked once more.
    return !error.truncated;
}

bool jpeg_codec_write(jpeg_compress_struct& c, JpegCodecError& error, std::FILE* f, const DibSource& dib,
                      int quality, std::vector<std::uint8_t>& line)
{
    if (setjmp(error.jump)) return false;
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(dib.width);
    c.image_height = static_cast<JDIMENSION>(dib.height);
    c.input_components = 3;
    c.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
    // Unit 0 with 1:1 says only that pixels are square. It stays that way unless both resolutions
    // are known.
    c.density_unit = 0;
    c.X_density = c.Y_density = 1;
    if (dib.x_pels_per_meter != 0 && dib.y_pels_per_meter != 0) {
        auto dpi = [](int ppm) {
            // Rounding undoes the fraction lost on reading: 11811 gives 300 again. The result is
            // held to 1..65535 because the JFIF field has 16 bits.
            const long v = static_cast<long>(ppm * 0.0254 + 0.5);
            return static_cast<UINT16>(v < 1 ? 1 : v > 65535 ? 65535 : v);
        };
        c.density_unit = 1;
        c.X_density = dpi(dib.x_pels_per_meter);
        c.Y_density = dpi(dib.y_pels_per_meter);
    }
    jpeg_start_compress(&c, TRUE);
    for (int y = 0; y < dib.height; ++y) {
        JSAMPROW row;
        if (dib.bits == 24) {
            // A 24-bit row already has the byte order asked for above and is passed without a
            // copy; other depths go through line, which holds width x 3 bytes.
            row = const_cast<JSAMPROW>(dib_row_from_top(dib, y));
        } else {
            dib_row_to_bgr(dib, y, line.data());
            row = line.data();
        }
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    return true;
}

}  // namespace

bool dib_read_jpeg(const std::string& posix_path, DibPicture& out)
{
    out.clear();
    JpegCodecFile file;
    file.f = std::fopen(posix_path.c_str(), "rb");
    if (file.f == nullptr) return false;
    // Zeroed so that jpeg_destroy_decompress finds nothing to free if creating the decompressor
    // fails. The error manager must be attached before that creation, as it can already report
    // errors.
    jpeg_decompress_struct d {};
    JpegCodecError error;
    d.err = jpeg_std_error(&error.base);
    error.base.error_exit = jpeg_codec_fail;
    error.base.emit_message = jpeg_codec_message;
    std::vector<std::uint8_t> cmyk;
    const bool ok = jpeg_codec_read(d, error, file.f, out, cmyk);
    jpeg_destroy_decompress(&d);
    if (!ok) out.clear();
    return ok;
}

bool dib_write_jpeg(const std::string& posix_path, const DibSource& dib, int quality)
{
    if (!dib_source_valid(dib)) return false;
    std::FILE* f = std::fopen(posix_path.c_str(), "wb");
    if (f == nullptr) return false;
    jpeg_compress_struct c {};
    JpegCodecError error;
    c.err = jpeg_std_error(&error.base);
    error.base.error_exit = jpeg_codec_fail;
    error.base.emit_message = jpeg_codec_message;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(dib.width) * 3);
    bool ok = jpeg_codec_write(c, error, f, dib, quality, line);
    jpeg_destroy_compress(&c);
    // fclose stands first so that it runs after a failed write too; buffered bytes may fail to
    // reach the disk only at this point. A file that is not complete is removed.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::remove(posix_path.c_str());
    return ok;
}

}  // namespace platform
