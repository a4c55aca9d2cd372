/*
 * Builds and reads uncompressed DIBs held in one packed buffer: a 40-byte header, a colour table
 * of 4-byte entries, then rows stored bottom first and padded to 4 bytes. dib_picture_create lays
 * out that buffer for the readers to fill, and dib_source_of gives a view into it for the writers.
 * Writers check a view with dib_source_valid before they fetch rows, because the row functions do
 * no checks of their own. Callers count rows from the top, and dib_row_from_top turns that into
 * the stored order.
 */
#include "platform/imaging/dib_codecs.h"
#include "platform/imaging/dib_rows.h"

#include <cstring>
#include <new>

namespace platform {

namespace {

// At this width a 32-bit row takes 131068 bytes, so the stride always fits an int.
constexpr int kDibPictureMaxSide = 32767;
// Pictures read from files hold at most 1 GiB of rows.
constexpr long long kDibPictureMostBytes = 1LL << 30;

// Little-endian whatever the host: 40 is stored as 28 00 00 00 in hex.
void dib_picture_put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// 0 is a valid answer for depths without a table, so an unknown depth is told apart by -1.
int dib_picture_table_entries(int bits)
{
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 16: case 24: case 32: return 0;
    default: return -1;
    }
}

}  // namespace

bool dib_picture_create(DibPicture& picture, int width, int height, int bits, int x_pels_per_meter,
                        int y_pels_per_meter, int colors_used)
{
    picture.clear();
    const int colors = dib_picture_table_entries(bits);
    if (colors < 0 || width < 1 || height < 1 || width > kDibPictureMaxSide || height > kDibPictureMaxSide)
        return false;
    // Bits are rounded up to bytes, then bytes to a multiple of 4. Five pixels of 24 bits take 15
    // bytes and a stride of 16; ten pixels of 1 bit take 2 bytes and a stride of 4.
    const long long stride = ((static_cast<long long>(width) * bits + 7) / 8 + 3) / 4 * 4;
    const long long image = stride * height;
    if (image > kDibPictureMostBytes) return false;
    try {
        // The zero fill also sets the header fields not written below, among them compression (0,
        // plain rows), and leaves row padding and unset table entries at zero.
        picture.packed.assign(40 + 4 * static_cast<std::size_t>(colors) + static_cast<std::size_t>(image), 0);
    } catch (const std::bad_alloc&) {
        picture.clear();
        return false;
    }
    std::uint8_t* h = picture.packed.data();
    dib_picture_put32(h, 40);
    dib_picture_put32(h + 4, static_cast<std::uint32_t>(width));
    dib_picture_put32(h + 8, static_cast<std::uint32_t>(height));
    // Two 16-bit fields in one write: one plane in the low half, the depth in the high half, so 24
    // bits gives 0x00180001.
    dib_picture_put32(h + 12, 1u | static_cast<std::uint32_t>(bits) << 16);
    dib_picture_put32(h + 20, static_cast<std::uint32_t>(image));
    dib_picture_put32(h + 24, static_cast<std::uint32_t>(x_pels_per_meter));
    dib_picture_put32(h + 28, static_cast<std::uint32_t>(y_pels_per_meter));
    dib_picture_put32(h + 32, static_cast<std::uint32_t>(colors_used));
    picture.width = width;
    picture.height = height;
    picture.bits = bits;
    picture.colors = colors;
    picture.stride = static_cast<int>(stride);
    picture.x_pels_per_meter = x_pels_per_meter;
    picture.y_pels_per_meter = y_pels_per_meter;
    return true;
}

// The view points into picture.packed and owns nothing: it must not be used after the picture is
// cleared, created anew or destroyed. An empty picture gives a default DibSource.
DibSource dib_source_of(const DibPicture& picture)
{
    DibSource s;
    if (picture.packed.empty()) return s;
    const std::uint8_t* h = picture.packed.data();
    s.table = h + 40;
    s.colors = picture.colors;
    // colors is the size of the table, while colors_used is the count stated in the header, where
    // 0 stands for the full table.
    s.colors_used = static_cast<int>(h[32] | h[33] << 8 | h[34] << 16 | static_cast<std::uint32_t>(h[35]) << 24);
    s.rows = h + 40 + 4 * static_cast<std::size_t>(picture.colors);
    s.stride = picture.stride;
    s.width = picture.width;
    s.height = picture.height;
    s.bits = picture.bits;
    s.x_pels_per_meter = picture.x_pels_per_meter;
    s.y_pels_per_meter = picture.y_pels_per_meter;
    return s;
}

bool dib_source_valid(const DibSource& dib)
{
    if (dib.rows == nullptr || dib.width < 1 || dib.height < 1) return false;
    if (dib.bits != 1 && dib.bits != 4 && dib.bits != 8 && dib.bits != 16 && dib.bits != 24 && dib.bits != 32)
        return false;
    if (dib.colors < 0 || (dib.colors > 0 && dib.table == nullptr)) return false;
    // Compared in bits to avoid rounding: ten 1-bit pixels pass with a stride of 2 and fail with
    // 1. A negative stride fails too, which dib_row_from_top relies on when it casts to size_t.
    return static_cast<long long>(dib.stride) * 8 >= static_cast<long long>(dib.width) * dib.bits;
}

const std::uint8_t* dib_row_from_top(const DibSource& dib, int y)
{
    // With height 3, y 0 is the third stored row and y 2 the first. y must lie in 0..height - 1.
    return dib.rows + static_cast<std::size_t>(dib.stride) * static_cast<std::size_t>(dib.height - 1 - y);
}

void dib_row_to_bgr(const DibSource& dib, int y, std::uint8_t* out)
{
    const std::uint8_t* row = dib_row_from_top(dib, y);
    switch (dib.bits) {
    case 24: std::memcpy(out, row, static_cast<std::size_t>(dib.width) * 3); return;
    case 32:
        for (int x = 0; x < dib.width; ++x) std::memcpy(out + 3 * x, row + 4 * x, 3);
        return;
    case 16:
        for (int x = 0; x < dib.width; ++x) {
            const unsigned v = row[2 * x] | row[2 * x + 1] << 8;
            const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            // The top bits are repeated in the low ones so that the full range is reached: 31
            // becomes 255, 16 becomes 132, 0 stays 0.
            out[3 * x] = static_cast<std::uint8_t>(b << 3 | b >> 2);
            out[3 * x + 1] = static_cast<std::uint8_t>(g << 3 | g >> 2);
            out[3 * x + 2] = static_cast<std::uint8_t>(r << 3 | r >> 2);
        }
        return;
    default: break;
    }
    for (int x = 0; x < dib.width; ++x) {
        int i;
        // The leftmost pixel sits in the highest bits: for 1-bit pixels, x 9 is byte 1 shifted
        // right by 6; for 4-bit ones, even x is the high half.
        if (dib.bits == 1) i = (row[x >> 3] >> (7 - (x & 7))) & 1;
        else if (dib.bits == 4) i = (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
        else i = row[x];
        if (i < dib.colors) std::memcpy(out + 3 * x, dib.table + 4 * i, 3);
        else std::memset(out + 3 * x, 0, 3);
    }
}

}  // namespace platform
