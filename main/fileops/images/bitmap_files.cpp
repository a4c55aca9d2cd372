/*
 * Moves pixels between BMP files and off-screen bitmaps. Loading goes to the DIB helpers once the
 * path is known not to be null. Saving builds the whole file in one string: the headers are
 * written byte by byte, the wanted pixels are collected top row first, and a temporary kit image
 * packs them into the palette and rows that are copied in. The finished string then goes out in
 * one atomic write.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "main/fileops/images/image_services.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/bars/dib_helpers.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/kit_image.h"

namespace {

void put16(std::string& b, size_t at, unsigned v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
// Low byte first whatever the machine's own order, as BMP fields require: 126 becomes 7E 00 00 00.
// The caller keeps at + 3 inside the string.
void put32(std::string& b, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

OffscreenBitmap* bitmap_load_bmp_file(OffscreenBitmap* bitmap, const char* path)
{
    if (path == nullptr) return nullptr;
    return dib_load_bmp_file(bitmap, path);
}

int bitmap_save_bmp_file(const char* path, OffscreenBitmap* bitmap, int x, int y, int width, int height)
{
    if (path == nullptr || path[0] == '\0') return 0;
    const int bits = width < 0 ? 24 : 8;
    // Widened before the sign is dropped, since the negative of the lowest int does not fit an
    // int; the range check below then turns it away.
    const long long w = width < 0 ? -static_cast<long long>(width) : width;
    const long long h = height < 0 ? -static_cast<long long>(height) : height;
    if (w < 1 || h < 1 || w > 32767 || h > 32767) return 0;
    const size_t header = bits == 24 ? 40 : 40 + 256 * 4;
    // The pixel area: ((width - 1) / 4 + 1) x height x 12 (24 bits) or x 4
    // (8 bits); the rows lie at their padded length, the rest stays zero.
    const size_t area = static_cast<size_t>((w - 1) / 4 + 1) * static_cast<size_t>(h) * (bits == 24 ? 12 : 4);
    // Width 5 and height 3 at 24 bits reserve 2 x 3 x 12 = 72 bytes, so the file has 14 + 40 + 72
    // = 126. Rows padded to four bytes fill only 16 x 3 = 48 of them. The zero fill also supplies
    // the header fields not set below, among them the compression field, where 0 means none.
    std::string file(14 + header + area, '\0');
    file[0] = 'B';
    file[1] = 'M';
    put32(file, 2, static_cast<std::uint32_t>(file.size()));
    put32(file, 10, static_cast<std::uint32_t>(14 + header));
    put32(file, 14, 40);
    put32(file, 18, static_cast<std::uint32_t>(w));
    // A positive height tells BMP readers that the bottom row comes first.
    put32(file, 22, static_cast<std::uint32_t>(h));
    put16(file, 26, 1);
    put16(file, 28, static_cast<unsigned>(bits));
    put32(file, 38, 2000);
    put32(file, 42, 2000);

    // The rectangle's pixels (outside the bitmap: black), top row first.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w * h), 0xFF000000u);
    const platform::Bitmap* surface = bitmap != nullptr ? bitmap->bitmap : nullptr;
    if (surface != nullptr) {
        for (long long r = 0; r < h; ++r)
            for (long long c = 0; c < w; ++c) {
                // The sums are long long, so a large x or y cannot wrap. With x = -2 the first two
                // columns fail the test and stay black.
                const long long sx = x + c, sy = y + r;
                if (sx >= 0 && sy >= 0 && sx < surface->width() && sy < surface->height())
                    pixels[static_cast<size_t>(r * w + c)] = surface->pixels()[sy * surface->width() + sx];
            }
    }
    // The DIB part goes through the kit's packing (8 bits: its fixed palette).
    platform::MemHandle image = platform::kit_create_image(static_cast<int>(w), static_cast<int>(h), bits, 0, 0, 0);
    if (image == nullptr) return 0;
    auto* dib = static_cast<unsigned char*>(platform::mem_lock(image));
    platform::KitImageInfo info;
    platform::kit_image_info(dib, platform::mem_size(image), info);
    platform::kit_pixels_to_dib(pixels.data(), dib, info, 0);
    // The palette follows the 40-byte info header in both places, so it lands at file offset 54.
    if (bits == 8) file.replace(14 + 40, 1024, reinterpret_cast<const char*>(dib + 40), 1024);
    file.replace(14 + header, info.stride * info.height,
                 reinterpret_cast<const char*>(dib + info.bits_offset), info.stride * info.height);
    platform::mem_unlock(image);
    platform::kit_free_image(image);
    return platform::write_file_atomic(platform::resolve_stored_path(path), file) ? 1 : 0;
}
