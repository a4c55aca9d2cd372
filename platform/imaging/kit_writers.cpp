#include "platform/imaging/kit_writers.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include "platform/imaging/kit_image.h"

namespace platform {

namespace {

struct Locked {
    explicit Locked(MemHandle h) : handle(h), data(static_cast<unsigned char*>(mem_lock(h))) {}
    ~Locked()
    {
        if (data != nullptr) mem_unlock(handle);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    MemHandle handle;
    unsigned char* data;
};

// Row y counted from the top.
const unsigned char* row_of(const unsigned char* dib, const KitImageInfo& info, int y)
{
    return dib + info.bits_offset + info.stride * static_cast<size_t>(info.height - 1 - y);
}

// The colour table as red, green, blue.
struct Rgb {
    unsigned char r, g, b;
};
std::vector<Rgb> palette_rgb(const unsigned char* dib, const KitImageInfo& info)
{
    std::vector<Rgb> p(static_cast<size_t>(info.colors));
    for (int i = 0; i < info.colors; ++i) {
        const unsigned char* e = dib + 40 + 4 * i;
        p[i] = {e[2], e[1], e[0]};
    }
    return p;
}

// One row as red, green, blue bytes.
void row_rgb(const unsigned char* dib, const KitImageInfo& info, const std::vector<Rgb>& palette, int y,
             unsigned char* out)
{
    const unsigned char* row = row_of(dib, info, y);
    for (int x = 0; x < info.width; ++x) {
        if (info.bits == 24) {
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
            continue;
        }
        int i;
        if (info.bits == 1) i = (row[x >> 3] >> (7 - (x & 7))) & 1;
        else if (info.bits == 4) i = (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
        else i = row[x];
        const Rgb c = i < static_cast<int>(palette.size()) ? palette[i] : Rgb{0, 0, 0};
        out[3 * x] = c.r;
        out[3 * x + 1] = c.g;
        out[3 * x + 2] = c.b;
    }
}

bool save_bmp(const unsigned char* dib, size_t size, const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    KitImageInfo info;
    kit_image_info(dib, size, info);
    const size_t used = info.bits_offset + info.stride * info.height;
    unsigned char header[14] = {'B', 'M'};
    const auto file_size = static_cast<std::uint32_t>(14 + used);
    const auto offset = static_cast<std::uint32_t>(14 + info.bits_offset);
    for (int i = 0; i < 4; ++i) {
        header[2 + i] = static_cast<unsigned char>((file_size >> (8 * i)) & 0xFF);
        header[10 + i] = static_cast<unsigned char>((offset >> (8 * i)) & 0xFF);
    }
    bool ok = std::fwrite(header, 1, 14, f) == 14 && std::fwrite(dib, 1, used, f) == used;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool save_png(const unsigned char* dib, const KitImageInfo& info, const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pinfo = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (pinfo == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(f);
        return false;
    }
    std::vector<unsigned char> rgb;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &pinfo);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    const std::vector<Rgb> palette = palette_rgb(dib, info);
    if (info.bits == 24) {
        png_set_IHDR(png, pinfo, info.width, info.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    } else {
        std::vector<png_color> colors(palette.size());
        for (size_t i = 0; i < palette.size(); ++i) colors[i] = {palette[i].r, palette[i].g, palette[i].b};
        png_set_IHDR(png, pinfo, info.width, info.height, info.bits, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, pinfo, colors.data(), static_cast<int>(colors.size()));
    }
    png_write_info(png, pinfo);
    rgb.resize(static_cast<size_t>(info.width) * 3);
    for (int y = 0; y < info.height; ++y) {
        if (info.bits == 24) {
            row_rgb(dib, info, palette, y, rgb.data());
            png_write_row(png, rgb.data());
        } else {
            // Palette rows are packed from the high bits, as in a DIB.
            png_write_row(png, const_cast<unsigned char*>(row_of(dib, info, y)));
        }
    }
    png_write_end(png, pinfo);
    png_destroy_write_struct(&png, &pinfo);
    return std::fclose(f) == 0;
}

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void jpeg_fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

bool save_jpeg(const unsigned char* dib, const KitImageInfo& info, const std::string& path, int quality)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    jpeg_compress_struct c;
    JpegError error;
    c.err = jpeg_std_error(&error.base);
    error.base.error_exit = jpeg_fail;
    std::vector<unsigned char> rgb(static_cast<size_t>(info.width) * 3);
    const std::vector<Rgb> palette = palette_rgb(dib, info);
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&c);
        std::fclose(f);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(info.width);
    c.image_height = static_cast<JDIMENSION>(info.height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    for (int y = 0; y < info.height; ++y) {
        row_rgb(dib, info, palette, y, rgb.data());
        JSAMPROW row = rgb.data();
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

void tiff_quiet(const char*, const char*, va_list) {}

bool save_tiff(const unsigned char* dib, const KitImageInfo& info, const std::string& path)
{
    TIFFSetErrorHandler(tiff_quiet);
    TIFFSetWarningHandler(tiff_quiet);
    TIFF* t = TIFFOpen(path.c_str(), "w");
    if (t == nullptr) return false;
    const std::vector<Rgb> palette = palette_rgb(dib, info);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(info.width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(info.height));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(info.height));
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 96.0f);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, 96.0f);
    const bool black_white = info.bits == 1 && palette.size() == 2 && palette[0].r == 0 && palette[1].r == 255;
    std::vector<unsigned char> line;
    if (info.bits == 24) {
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        line.resize(static_cast<size_t>(info.width) * 3);
    } else {
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, info.bits);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
        if (black_white) {
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
            TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        } else {
            const size_t n = size_t{1} << info.bits;
            std::vector<uint16_t> r(n), g(n), b(n);
            for (size_t i = 0; i < n && i < palette.size(); ++i) {
                r[i] = static_cast<uint16_t>(palette[i].r * 257);
                g[i] = static_cast<uint16_t>(palette[i].g * 257);
                b[i] = static_cast<uint16_t>(palette[i].b * 257);
            }
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
            TIFFSetField(t, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
            TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        }
        line.resize(info.stride);
    }
    bool ok = true;
    for (int y = 0; y < info.height && ok; ++y) {
        if (info.bits == 24) row_rgb(dib, info, palette, y, line.data());
        else std::memcpy(line.data(), row_of(dib, info, y), info.stride);
        ok = TIFFWriteScanline(t, line.data(), static_cast<uint32_t>(y), 0) == 1;
    }
    TIFFClose(t);
    return ok;
}

bool save_gif(const unsigned char* dib, const KitImageInfo& info, const std::string& path)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) return false;
    const size_t count = static_cast<size_t>(info.width) * info.height;
    std::vector<GifByteType> indices(count);
    ColorMapObject* map = nullptr;
    const std::vector<Rgb> palette = palette_rgb(dib, info);
    if (info.bits == 24) {
        std::vector<GifByteType> r(count), g(count), b(count);
        std::vector<unsigned char> rgb(static_cast<size_t>(info.width) * 3);
        for (int y = 0; y < info.height; ++y) {
            row_rgb(dib, info, palette, y, rgb.data());
            for (int x = 0; x < info.width; ++x) {
                const size_t k = static_cast<size_t>(y) * info.width + x;
                r[k] = rgb[3 * x];
                g[k] = rgb[3 * x + 1];
                b[k] = rgb[3 * x + 2];
            }
        }
        map = GifMakeMapObject(256, nullptr);
        int size = 256;
        if (map == nullptr ||
            GifQuantizeBuffer(info.width, info.height, &size, r.data(), g.data(), b.data(), indices.data(),
                              map->Colors) == GIF_ERROR) {
            GifFreeMapObject(map);
            EGifCloseFile(gif, &error);
            return false;
        }
    } else {
        const int n = 1 << (info.bits == 1 ? 1 : info.bits);
        map = GifMakeMapObject(n, nullptr);
        if (map == nullptr) {
            EGifCloseFile(gif, &error);
            return false;
        }
        for (int i = 0; i < n; ++i) {
            const Rgb c = i < static_cast<int>(palette.size()) ? palette[i] : Rgb{0, 0, 0};
            map->Colors[i] = {c.r, c.g, c.b};
        }
        for (int y = 0; y < info.height; ++y) {
            const unsigned char* row = row_of(dib, info, y);
            for (int x = 0; x < info.width; ++x) {
                int i;
                if (info.bits == 1) i = (row[x >> 3] >> (7 - (x & 7))) & 1;
                else if (info.bits == 4) i = (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
                else i = row[x];
                indices[static_cast<size_t>(y) * info.width + x] = static_cast<GifByteType>(i);
            }
        }
    }
    bool ok = EGifPutScreenDesc(gif, info.width, info.height, map->BitsPerPixel, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, info.width, info.height, false, nullptr) == GIF_OK;
    for (int y = 0; y < info.height && ok; ++y)
        ok = EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * info.width, info.width) == GIF_OK;
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok;
}

}  // namespace

bool kit_save_image(MemHandle image, const std::string& path, KitFormat format, int quality)
{
    if (image == nullptr || path.empty()) return false;
    Locked locked(image);
    if (locked.data == nullptr) return false;
    const size_t size = mem_size(image);
    KitImageInfo info;
    if (!kit_image_info(locked.data, size, info)) return false;
    bool ok = false;
    switch (format) {
    case KitFormat::Bmp: ok = save_bmp(locked.data, size, path); break;
    case KitFormat::Jpeg: ok = save_jpeg(locked.data, info, path, quality); break;
    case KitFormat::Tiff: ok = save_tiff(locked.data, info, path); break;
    case KitFormat::Png: ok = save_png(locked.data, info, path); break;
    case KitFormat::Gif: ok = save_gif(locked.data, info, path); break;
    }
    if (!ok) std::remove(path.c_str());
    return ok;
}

bool imaging_kit_present() { return true; }

}  // namespace platform
