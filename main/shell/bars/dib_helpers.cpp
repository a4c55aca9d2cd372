/*
 * Turns BMP data into packed DIB blocks, measures them, and converts them to 32-bit pixels for
 * drawing. The file and path readers both end in dib_from_file_bytes(), which checks the layout
 * and copies the parts into one memory block. Painting and loading into an offscreen bitmap both
 * lock such a block, let dib_to_image() expand it to a separate image, and unlock it before
 * drawing. A block returned by a reader belongs to the caller, who releases it with
 * platform::mem_free().
 */
#include "main/shell/bars/dib_helpers.h"

#include <algorithm>
#include <cstdlib>
#include <bit>
#include <cstring>
#include <string>

#include "main/host/view/offscreen_bitmap.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

uint32_t dib_helpers_u32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
// Bytes are put together one by one, low byte first, so the fields need no alignment and the
// result does not depend on the host's byte order.
uint16_t dib_helpers_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// One colour channel of a bit-field pixel scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
    explicit Channel(uint32_t m) : mask(m)
    {
        // A zero mask leaves max at 0, and of() then returns 0 instead of dividing by it.
        if (m == 0) return;
        shift = std::countr_zero(m);
        max = m >> shift;
    }
    uint32_t of(uint32_t pixel) const
    {
        if (max == 0) return 0;
        // Half of max is added to round to the nearest value: with mask 0x7C00, shift is 10 and
        // max 31, so a channel value of 16 gives (4080 + 15) / 31 = 132 and 31 gives 255. The
        // 64-bit type keeps the product from overflowing for wide masks.
        const uint64_t v = (pixel & mask) >> shift;
        return static_cast<uint32_t>((v * 255 + max / 2) / max);
    }
};

// The trusted layout of a block made by the readers (sizes were checked when
// it was read); false for anything else.
bool block_layout(const void* dib, DibLayout& layout)
{
    // The callers have only a pointer and no length, so a nominal limit is passed. They must
    // therefore be given a complete block.
    return dib != nullptr && dib_layout(dib, SIZE_MAX / 4, layout);
}

}  // namespace

platform::MemHandle dib_from_file_bytes(const void* data, size_t size)
{
    DibLayout l;
    size_t bits_at = 0;
    if (!bmp_file_layout(data, size, l, bits_at)) return nullptr;
    const uint8_t* dib = static_cast<const uint8_t*>(data) + BMP_FILE_HEADER;
    // The file may leave a gap between the colour table and the pixels. The block leaves it out:
    // headers and table are copied first and the pixels directly after them, so bits_offset holds
    // for the block while bits_at, counted from the end of the file header, holds only for the
    // file.
    const size_t total = l.bits_offset + l.bits_bytes;
    platform::MemHandle block = platform::mem_alloc(total);
    if (block == nullptr) return nullptr;
    auto* out = static_cast<uint8_t*>(platform::mem_lock(block));
    std::memcpy(out, dib, l.bits_offset);
    std::memcpy(out + l.bits_offset, dib + bits_at, l.bits_bytes);
    platform::mem_unlock(block);
    return block;
}

platform::MemHandle read_dib_file(std::FILE* file)
{
    if (file == nullptr) return nullptr;
    // A BMP larger than the largest readable picture is not read at all.
    constexpr size_t kLimit = static_cast<size_t>(DIB_MAX_PIXELS) * 4 + (1u << 20);
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, file);
        bytes.append(chunk, n);
        // Checked after every chunk, so memory use passes the limit by no more than about one
        // chunk, however long the file is.
        if (bytes.size() > kLimit) return nullptr;
        // A short read means either the end of the file or an error; ferror() below tells them
        // apart, so a partly read picture is not used. The file stays open for the caller.
        if (n < sizeof chunk) break;
    }
    if (std::ferror(file)) return nullptr;
    return dib_from_file_bytes(bytes.data(), bytes.size());
}

platform::MemHandle read_dib_path(const char* stored_path)
{
    if (stored_path == nullptr || *stored_path == '\0') return nullptr;
    std::string bytes;
    if (!platform::read_file(platform::resolve_stored_path(stored_path), bytes)) return nullptr;
    return dib_from_file_bytes(bytes.data(), bytes.size());
}

const uint8_t* find_dib_bits(const void* dib)
{
    DibLayout l;
    if (!block_layout(dib, l)) return nullptr;
    return static_cast<const uint8_t*>(dib) + l.bits_offset;
}

int dib_width(const void* dib)
{
    if (dib == nullptr) return 0;
    const auto* p = static_cast<const uint8_t*>(dib);
    // A header size of 12 marks the old core header, with 16-bit width and height at offsets 4 and
    // 6; other headers hold signed 32-bit values at 4 and 8.
    return dib_helpers_u32(p) == 12 ? dib_helpers_u16(p + 4) : static_cast<int32_t>(dib_helpers_u32(p + 4));
}

int dib_height(const void* dib)
{
    if (dib == nullptr) return 0;
    const auto* p = static_cast<const uint8_t*>(dib);
    // The sign is kept, so a picture stored top-down gives a negative height here, unlike the
    // height of the image from dib_to_image().
    return dib_helpers_u32(p) == 12 ? dib_helpers_u16(p + 6) : static_cast<int32_t>(dib_helpers_u32(p + 8));
}

int dib_palette_size(const void* dib)
{
    DibLayout l;
    // This is the size of the colour table in bytes; dib_num_colors() gives the number of entries.
    return block_layout(dib, l) ? static_cast<int>(l.palette_bytes) : 0;
}

int dib_num_colors(const void* dib)
{
    DibLayout l;
    return block_layout(dib, l) ? l.colors : 0;
}

bool dib_to_image(const void* data, size_t size, platform::RasterImage& image)
{
    DibLayout l;
    // The image is touched only after this check, so on false it keeps its former contents.
    if (!dib_layout(data, size, l)) return false;
    const auto* dib = static_cast<const uint8_t*>(data);
    const uint8_t* table = dib + l.header_size + l.mask_bytes;
    // Core tables have three bytes an entry, blue, green, red; the others have a fourth byte,
    // which is not used.
    const size_t entry = l.core ? 3 : 4;
    auto palette = [&](uint32_t index) -> uint32_t {
        // A pixel may hold an index past a short colour table; it becomes black rather than
        // reading beyond the table.
        if (index >= static_cast<uint32_t>(l.colors)) return 0xFF000000u;  // black
        const uint8_t* q = table + index * entry;
        return 0xFF000000u | static_cast<uint32_t>(q[2]) << 16 | static_cast<uint32_t>(q[1]) << 8 | q[0];
    };
    const Channel red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]);
    image.width = l.width;
    image.height = l.height;
    image.pixels.assign(static_cast<size_t>(l.width) * l.height, 0xFF000000u);
    const uint8_t* bits = dib + l.bits_offset;
    for (int row = 0; row < l.height; ++row) {
        // Rows run bottom-up unless the height field was negative.
        const uint8_t* src = bits + l.stride * static_cast<size_t>(l.top_down ? row : l.height - 1 - row);
        uint32_t* out = image.pixels.data() + static_cast<size_t>(row) * l.width;
        for (int col = 0; col < l.width; ++col) {
            uint32_t v = 0;
            switch (l.bits_per_pixel) {
            // The leftmost pixel is in the highest bit: column 10 is in byte 1, shifted right by
            // 5.
            case 1: v = palette((src[col >> 3] >> (7 - (col & 7))) & 1); break;
            // Even columns use the high half of the byte, odd columns the low half.
            case 4: v = palette((src[col >> 1] >> ((col & 1) ? 0 : 4)) & 0xF); break;
            case 8: v = palette(src[col]); break;
            case 16: {
                const uint32_t p = dib_helpers_u16(src + 2 * col);
                v = 0xFF000000u | red.of(p) << 16 | green.of(p) << 8 | blue.of(p);
                break;
            }
            case 24: {
                const uint8_t* q = src + 3 * col;
                v = 0xFF000000u | static_cast<uint32_t>(q[2]) << 16 | static_cast<uint32_t>(q[1]) << 8 | q[0];
                break;
            }
            case 32: {
                const uint32_t p = dib_helpers_u32(src + 4 * col);
                v = 0xFF000000u | red.of(p) << 16 | green.of(p) << 8 | blue.of(p);
                break;
            }
            default: break;
            }
            out[col] = v;
        }
    }
    return true;
}

int paint_dib(platform::DeviceContext* dc, const DibRect& destination, platform::MemHandle dib,
              const DibRect& source, const void* /*palette*/)
{
    if (dib == nullptr || dc == nullptr) return 0;
    const void* data = platform::mem_lock(dib);
    if (data == nullptr) return 0;
    platform::RasterImage image;
    const bool ok = dib_to_image(data, platform::mem_size(dib), image);
    // The image holds its own copy of the pixels, so the block can be unlocked before drawing and
    // on the failure path alike.
    platform::mem_unlock(dib);
    if (!ok) return 0;
    // Only the sizes are compared. For a 100-line picture, a 20-line source drawn at its own size
    // returns 100, while the same source stretched to 40 lines returns 20.
    const bool same = destination.width() == source.width() && destination.height() == source.height();
    const bool drawn = dc->stretch_image(destination.left, destination.top, destination.width(),
                                         destination.height(), image, source.left, source.top,
                                         source.width(), source.height(), platform::BLT_SRCCOPY);
    if (!drawn) return 0;
    // A copy at 1:1 sets every scan line of the picture; a stretch reports
    // the lines of the source rectangle.
    return same ? image.height : std::abs(source.height());
}

OffscreenBitmap* dib_load_bmp_file(OffscreenBitmap* bitmap, const char* stored_path)
{
    platform::MemHandle dib = read_dib_path(stored_path);
    if (dib == nullptr) return nullptr;
    const void* data = platform::mem_lock(dib);
    platform::RasterImage image;
    const bool ok = dib_to_image(data, platform::mem_size(dib), image);
    platform::mem_unlock(dib);
    platform::mem_free(dib);
    if (!ok) return nullptr;
    // The bitmap is first touched here, after reading and conversion have succeeded, which keeps
    // it unchanged when the file is bad. Clearing can be skipped because the copy below covers the
    // full picture size.
    OffscreenBitmap* b = offscreen_create(bitmap, image.width, image.height, OFFSCREEN_NO_CLEAR,
                                          OFFSCREEN_SAME_SIZE);
    if (b == nullptr || b->dc == nullptr) return b;
    b->dc->stretch_image(0, 0, image.width, image.height, image, 0, 0, image.width, image.height,
                         platform::BLT_SRCCOPY);
    return b;
}
