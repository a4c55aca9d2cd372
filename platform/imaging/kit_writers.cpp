/*
 * Writes a locked bitmap to disk in one of five formats. The public save function locks the block,
 * checks its header and picks a writer; BMP and GIF are written here, while JPEG, TIFF and PNG go
 * to shared codecs through a description that points into the locked block. A 16-bit image bound
 * for anything but BMP is first copied into a temporary 24-bit one, and the save function calls
 * itself on the copy. Writers report failure by returning false, and the save function then
 * removes whatever stands at the path.
 */
#include "platform/imaging/kit_writers.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <gif_lib.h>
#include <tiffio.h>

#include "platform/imaging/dib_codecs.h"
#include "platform/imaging/kit_image.h"

namespace platform {

namespace {

// Holds a block locked for as long as the object lives, so each early return unlocks it. data is
// null when the lock failed, and then nothing is unlocked. Copying is barred because two objects
// would unlock the same lock twice.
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
    // With 8 rows, y = 0 lies 7 strides past the start of the pixels and y = 7 lies right at it.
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
        // The table stores blue, green, red and a zero byte; the order is turned round here.
        p[i] = {e[2], e[1], e[0]};
    }
    return p;
}

// One row as red, green, blue bytes.
void row_rgb(const unsigned char* dib, const KitImageInfo& info, const std::vector<Rgb>& palette, int y,
             unsigned char* out)
{
    // out must hold 3 * width bytes. 16-bit rows are not understood here: they would be taken for
    // 8-bit indices, which is why kit_save_image widens them beforehand.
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
    // The length follows from the geometry and not from the size of the block, so spare bytes at
    // the end of the block stay out of the file.
    const size_t used = info.bits_offset + info.stride * info.height;
    unsigned char header[14] = {'B', 'M'};
    const auto file_size = static_cast<std::uint32_t>(14 + used);
    // The offset counts from the start of the file, 14 bytes before the bitmap. A 12 x 8 image of
    // 24 bits has 36-byte rows, so its pixels start at 54 and the file is 14 + 40 + 288 = 342
    // bytes long.
    const auto offset = static_cast<std::uint32_t>(14 + info.bits_offset);
    for (int i = 0; i < 4; ++i) {
        header[2 + i] = static_cast<unsigned char>((file_size >> (8 * i)) & 0xFF);
        header[10 + i] = static_cast<unsigned char>((offset >> (8 * i)) & 0xFF);
    }
    bool ok = std::fwrite(header, 1, 14, f) == 14 && std::fwrite(dib, 1, used, f) == used;
    // Buffered bytes may reach the disk only now, so a failed close counts as a failed write. It
    // stands first in the condition so that the file is closed even when ok is already false.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

// The kit image as a source of the codecs (dib_codecs.h).
DibSource kit_source_of(const unsigned char* dib, const KitImageInfo& info)
{
    // Copies no pixels: table and rows point into the block, so the result may be used only while
    // the block stays locked.
    DibSource s;
    s.table = dib + 40;
    s.colors = info.colors;
    s.colors_used = info.colors;
    s.rows = dib + info.bits_offset;
    s.stride = static_cast<int>(info.stride);
    s.width = info.width;
    s.height = info.height;
    s.bits = info.bits;
    // The two resolution fields of the header, at bytes 24 and 28; kit_create_image sets both to
    // 3780.
    s.x_pels_per_meter = static_cast<int>(dib[24] | dib[25] << 8 | dib[26] << 16 | dib[27] << 24);
    s.y_pels_per_meter = static_cast<int>(dib[28] | dib[29] << 8 | dib[30] << 16 | dib[31] << 24);
    return s;
}

// Gathers one index per pixel, top row first, plus a colour map, then writes them out. 24-bit
// images get both from giflib's quantizer; palette images keep their own indices. Each way out
// after the open has to close gif and free the map.
bool save_gif(const unsigned char* dib, const KitImageInfo& info, const std::string& path)
{
    int error = 0;
    // The false lets giflib overwrite a file that already exists.
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) return false;
    const size_t count = static_cast<size_t>(info.width) * info.height;
    std::vector<GifByteType> indices(count);
    ColorMapObject* map = nullptr;
    const std::vector<Rgb> palette = palette_rgb(dib, info);
    if (info.bits == 24) {
        // GifQuantizeBuffer wants each channel as a separate plane, so the rows are split up here.
        // It fills both the indices and the colours of the map.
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
        // giflib accepts only powers of two as map sizes, so the map gets the full 2, 16 or 256
        // entries, and a shorter colour table is filled up with black.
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
    // The map goes in as the screen's global one; the null in the image descriptor means that the
    // image has no map of its own.
    bool ok = EGifPutScreenDesc(gif, info.width, info.height, map->BitsPerPixel, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, info.width, info.height, false, nullptr) == GIF_OK;
    for (int y = 0; y < info.height && ok; ++y)
        ok = EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * info.width, info.width) == GIF_OK;
    // EGifPutScreenDesc has made its own copy of the map, so this one is still ours to free,
    // whether or not the writing worked.
    GifFreeMapObject(map);
    // Runs after a failure too, as it also releases gif; an error while finishing the file turns
    // the result false.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok;
}

// A 16-bit image as a 24-bit one with the same pixels (null when memory
// runs out): the formats other than BMP take 16 bits as 24.
MemHandle kit_widened_to_24(const unsigned char* dib, const KitImageInfo& info)
{
    MemHandle wide = kit_create_image(info.width, info.height, 24, 255, 255, 255);
    if (wide == nullptr) return nullptr;
    void* target = mem_lock(wide);
    KitImageInfo wide_info;
    if (target == nullptr || !kit_image_info(target, mem_size(wide), wide_info)) {
        // The block is unlocked before it is freed, and only if the lock was obtained.
        if (target != nullptr) mem_unlock(wide);
        kit_free_image(wide);
        return nullptr;
    }
    const std::vector<std::uint32_t> pixels = kit_dib_to_pixels(dib, info);
    // The background matters only for palette depths, so at 24 bits this value has no effect.
    kit_pixels_to_dib(pixels.data(), target, wide_info, 0xFFFFFF);
    // A new image carries the default resolution; these 8 bytes are both fields of the original,
    // so the saved file keeps its print size.
    std::memcpy(static_cast<unsigned char*>(target) + 24, dib + 24, 8);  // the resolution
    mem_unlock(wide);
    return wide;
}

}  // namespace

bool kit_save_image(MemHandle image, const std::string& path, KitFormat format, int quality)
{
    if (image == nullptr || path.empty()) return false;
    // Stays locked until the function returns, which covers every use of info and of the codec
    // source below.
    Locked locked(image);
    if (locked.data == nullptr) return false;
    const size_t size = mem_size(image);
    KitImageInfo info;
    if (!kit_image_info(locked.data, size, info)) return false;
    if (info.bits == 16 && format != KitFormat::Bmp) {
        MemHandle wide = kit_widened_to_24(locked.data, info);
        if (wide == nullptr) return false;
        // Goes one level deep only, because the copy has 24 bits. The inner call has dropped its
        // lock by the time it returns, so the copy can be freed next.
        const bool written = kit_save_image(wide, path, format, quality);
        kit_free_image(wide);
        return written;
    }
    bool ok = false;
    switch (format) {
    case KitFormat::Bmp: ok = save_bmp(locked.data, size, path); break;
    case KitFormat::Jpeg: ok = dib_write_jpeg(path, kit_source_of(locked.data, info), quality); break;
    // Black and white pages with Group 4, the others with LZW.
    case KitFormat::Tiff:
        ok = dib_write_tiff(path, kit_source_of(locked.data, info), info.bits == 1 ? -1 : COMPRESSION_LZW);
        break;
    case KitFormat::Png: ok = dib_write_png(path, kit_source_of(locked.data, info)); break;
    case KitFormat::Gif: ok = save_gif(locked.data, info, path); break;
    }
    // Reached only after a writer has run. A bad handle or header returns earlier, before a writer
    // opens the path, and so leaves an existing file alone.
    if (!ok) std::remove(path.c_str());
    return ok;
}

bool imaging_kit_present() { return true; }

}  // namespace platform
