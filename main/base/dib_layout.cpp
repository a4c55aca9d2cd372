#include "main/base/dib_layout.h"

namespace {

constexpr uint32_t kPlain = 0;      // BI_RGB
constexpr uint32_t kBitFields = 3;  // BI_BITFIELDS

uint32_t u32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool info_header_size(uint32_t size)
{
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Everything but the pixel rows: the headers, masks and colour table must
// lie within the bytes; the rows' size is computed.
bool dib_head_layout(const void* data, size_t size, DibLayout& l)
{
    l = DibLayout{};
    const auto* dib = static_cast<const uint8_t*>(data);
    if (dib == nullptr || size < 12) return false;
    l.header_size = u32(dib);
    int64_t height_field = 0;
    uint32_t colors_used = 0;
    if (l.header_size == 12) {
        l.core = true;
        l.width = u16(dib + 4);
        height_field = u16(dib + 6);
        if (u16(dib + 8) != 1) return false;
        l.bits_per_pixel = u16(dib + 10);
        if (l.bits_per_pixel != 1 && l.bits_per_pixel != 4 && l.bits_per_pixel != 8 &&
            l.bits_per_pixel != 24)
            return false;
    } else if (info_header_size(l.header_size)) {
        if (size < l.header_size) return false;
        l.width = static_cast<int32_t>(u32(dib + 4));
        height_field = static_cast<int32_t>(u32(dib + 8));
        if (u16(dib + 12) != 1) return false;
        l.bits_per_pixel = u16(dib + 14);
        l.compression = u32(dib + 16);
        colors_used = u32(dib + 32);
        switch (l.bits_per_pixel) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return false;
        }
        if (l.compression != kPlain && l.compression != kBitFields) return false;
        if (l.compression == kBitFields && l.bits_per_pixel != 16 && l.bits_per_pixel != 32)
            return false;
    } else {
        return false;
    }
    l.top_down = height_field < 0;
    const int64_t rows = height_field < 0 ? -height_field : height_field;
    if (l.width <= 0 || l.width > DIB_MAX_SIDE || rows == 0 || rows > DIB_MAX_SIDE) return false;
    l.height = static_cast<int>(rows);
    if (static_cast<int64_t>(l.width) * l.height > DIB_MAX_PIXELS) return false;

    // The colour table: the colours-used count must be one the depth can
    // index (the table itself must then fit in the data, as everything else).
    if (l.bits_per_pixel <= 8) {
        const uint32_t most = 1u << l.bits_per_pixel;
        if (colors_used > most) return false;
        l.colors = colors_used != 0 ? static_cast<int>(colors_used) : static_cast<int>(most);
    } else {
        if (colors_used > 0xFFFF) return false;
        l.colors = static_cast<int>(colors_used);
    }
    l.palette_bytes = static_cast<size_t>(l.colors) * (l.core ? 3 : 4);

    // Bit-field masks: after a 40-byte header, or inside the longer ones.
    if (l.compression == kBitFields) {
        const uint8_t* m = nullptr;
        if (l.header_size == 40) {
            l.mask_bytes = 12;
            if (size < 40 + 12) return false;
            m = dib + 40;
        } else {
            m = dib + 40;  // every longer header holds them at 40
        }
        for (int k = 0; k < 3; ++k) l.masks[k] = u32(m + 4 * k);
    } else if (l.bits_per_pixel == 16) {
        l.masks[0] = 0x7C00;
        l.masks[1] = 0x03E0;
        l.masks[2] = 0x001F;
    } else if (l.bits_per_pixel == 32) {
        l.masks[0] = 0xFF0000;
        l.masks[1] = 0x00FF00;
        l.masks[2] = 0x0000FF;
    }
    l.bits_offset = l.header_size + l.mask_bytes + l.palette_bytes;
    l.stride = (static_cast<size_t>(l.width) * l.bits_per_pixel + 31) / 32 * 4;
    l.bits_bytes = l.stride * static_cast<size_t>(l.height);
    return l.bits_offset <= size;
}

}  // namespace

bool dib_layout(const void* data, size_t size, DibLayout& l)
{
    return dib_head_layout(data, size, l) && l.bits_bytes <= size - l.bits_offset;
}

bool bmp_file_layout(const void* data, size_t size, DibLayout& l, size_t& bits_at)
{
    const auto* file = static_cast<const uint8_t*>(data);
    if (file == nullptr || size < BMP_FILE_HEADER + 12) return false;
    if (u16(file) != 19778) return false;  // "BM"
    const uint8_t* dib = file + BMP_FILE_HEADER;
    const size_t dib_size = size - BMP_FILE_HEADER;
    if (!dib_head_layout(dib, dib_size, l)) return false;
    const uint32_t offset = u32(file + 10);
    bits_at = l.bits_offset;
    if (offset != 0) {
        if (offset < BMP_FILE_HEADER + l.bits_offset) return false;
        bits_at = offset - BMP_FILE_HEADER;
    }
    return bits_at <= dib_size && l.bits_bytes <= dib_size - bits_at;
}
