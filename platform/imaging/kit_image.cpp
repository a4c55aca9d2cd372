/*
 * Builds, checks and converts packed bitmaps: a header, a colour table and bottom-up pixel rows in
 * one block. Creation writes the header and table, reads them back through the same check that
 * callers use, and then fills the rows. That check yields the stride, table size and pixel offset
 * on which both conversions rely without testing them again, so it has to succeed before either is
 * called. The conversions work between the block and a flat array of pixels, top row first, using
 * small helpers that pack or unpack one pixel. Nothing is kept between calls except a constant
 * colour table.
 */
#include "platform/imaging/kit_image.h"

#include <cstring>
#include <unordered_map>

namespace platform {

namespace {

constexpr std::size_t kHeader = 40;

void put16(unsigned char* p, unsigned v)
{
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}
void put32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}
std::uint32_t get32(const unsigned char* p)
{
    // The top byte is cast before its shift because a plain unsigned char would become an int, and
    // a value of 0x80 or more would shift into its sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
unsigned get16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// The fixed palettes: 2 entries black and white; 16 the standard colours;
// 256 the standard colours, a 6 x 6 x 6 cube and 24 greys.  0x00RRGGBB.
std::vector<std::uint32_t> palette_for(int bits)
{
    static const std::uint32_t kStandard[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<std::uint32_t> p;
    if (bits == 1) return {0x000000, 0xFFFFFF};
    p.assign(kStandard, kStandard + 16);
    if (bits == 4) return p;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) p.push_back((r * 51u) << 16 | (g * 51u) << 8 | (b * 51u));
    for (int i = 0; i < 24; ++i) {
        // The greys run 8, 18 and so on to 238. Black and white are in the table already, and 16 +
        // 216 + 24 makes exactly the 256 entries an 8-bit index can reach.
        const std::uint32_t v = 8 + i * 10;
        p.push_back(v << 16 | v << 8 | v);
    }
    return p;
}

// Linear search by squared distance in red, green and blue. An empty palette gives 0, so callers
// must not take the result as proof that the entry exists.
int nearest(const std::vector<std::uint32_t>& palette, std::uint32_t rgb)
{
    int best = 0;
    long best_d = -1;
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = r - static_cast<int>((palette[i] >> 16) & 0xFF);
        const int dg = g - static_cast<int>((palette[i] >> 8) & 0xFF);
        const int db = b - static_cast<int>(palette[i] & 0xFF);
        const long d = static_cast<long>(dr) * dr + static_cast<long>(dg) * dg + static_cast<long>(db) * db;
        // A negative best_d means that nothing has been measured yet. The strict comparison keeps
        // the first of equal entries: black is at 0 and again at 16 in the 8-bit palette, and 0
        // wins.
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Writes one pixel and leaves its neighbours in the same byte alone. The leftmost pixel sits in
// the highest bits: at 1 bit, x = 9 is mask 0x40 of byte 1; at 4 bits, an even x is the high half.
void put_index(unsigned char* row, int x, int bits, int index)
{
    switch (bits) {
    case 1: {
        const unsigned char mask = static_cast<unsigned char>(0x80 >> (x & 7));
        if (index) row[x >> 3] |= mask; else row[x >> 3] &= static_cast<unsigned char>(~mask);
        break;
    }
    case 4: {
        unsigned char& byte = row[x >> 1];
        if (x & 1) byte = static_cast<unsigned char>((byte & 0xF0) | (index & 0x0F));
        else byte = static_cast<unsigned char>((byte & 0x0F) | ((index & 0x0F) << 4));
        break;
    }
    default: row[x] = static_cast<unsigned char>(index);
    }
}

// Mirrors put_index; the two must agree on the bit order.
int get_index(const unsigned char* row, int x, int bits)
{
    switch (bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default: return row[x];
    }
}

// 16 bits: 5-5-5 (x, red, green, blue), little-endian; five bits widen to
// eight as a reader of the file widens them.
std::uint32_t rgb_of_555(const unsigned char* row, int x)
{
    const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
    const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    // The top bits of each channel are repeated below it, so that 31 becomes 248 + 7 = 255 and not
    // 248, and 0 stays 0.
    return ((r << 3) | (r >> 2)) << 16 | ((g << 3) | (g >> 2)) << 8 | ((b << 3) | (b >> 2));
}

void put_555(unsigned char* row, int x, std::uint32_t rgb)
{
    // Keeps the top five bits of each channel and drops the rest: 0xFFFF00 becomes 0x7FE0. A
    // colour that came from rgb_of_555 goes back to the same 15 bits.
    const unsigned v = (((rgb >> 19) & 31) << 10) | (((rgb >> 11) & 31) << 5) | ((rgb >> 3) & 31);
    row[2 * x] = static_cast<unsigned char>(v & 0xFF);
    row[2 * x + 1] = static_cast<unsigned char>(v >> 8);
}

// Depths without a colour table.
bool kit_direct_depth(int bits) { return bits == 16 || bits == 24; }

// Reads as many entries as info says without a bounds check, so info has to come from
// kit_image_info for this same block. Direct depths have no entries and give an empty vector.
std::vector<std::uint32_t> palette_of(const unsigned char* dib, const KitImageInfo& info)
{
    std::vector<std::uint32_t> p(static_cast<size_t>(info.colors));
    for (int i = 0; i < info.colors; ++i) {
        const unsigned char* e = dib + kHeader + 4 * i;  // blue, green, red, 0
        p[i] = static_cast<std::uint32_t>(e[2]) << 16 | static_cast<std::uint32_t>(e[1]) << 8 | e[0];
    }
    return p;
}

}  // namespace

MemHandle kit_create_image(int width, int height, int bits, int red, int green, int blue)
{
    if (width < 1 || height < 1 || width > 32767 || height > 32767) return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24) return nullptr;
    const std::vector<std::uint32_t> palette = kit_direct_depth(bits) ? std::vector<std::uint32_t>() : palette_for(bits);
    // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
    // 4 words, 16 bytes. kit_image_info computes the stride the same way, and the two must stay in
    // step.
    const std::size_t stride = (static_cast<std::size_t>(bits) * width + 31) / 32 * 4;
    const std::size_t size = kHeader + 4 * palette.size() + stride * static_cast<std::size_t>(height);
    MemHandle h = mem_alloc(size);
    if (h == nullptr) return nullptr;
    auto* dib = static_cast<unsigned char*>(mem_lock(h));
    put32(dib, kHeader);
    put32(dib + 4, static_cast<std::uint32_t>(width));
    put32(dib + 8, static_cast<std::uint32_t>(height));
    put16(dib + 12, 1);
    put16(dib + 14, static_cast<unsigned>(bits));
    // The side limit keeps this in 32 bits: the largest image has rows of 98304 bytes, and 32767
    // of them make 3221127168.
    put32(dib + 20, static_cast<std::uint32_t>(stride * height));
    put32(dib + 24, 3780);  // 96 dots per inch
    put32(dib + 28, 3780);
    put32(dib + 32, static_cast<std::uint32_t>(palette.size()));
    // An entry 0x00RRGGBB stored lowest byte first comes out as blue, green, red, 0, the order
    // palette_of reads.
    for (size_t i = 0; i < palette.size(); ++i) put32(dib + kHeader + 4 * i, palette[i]);
    KitImageInfo info;
    // The pixel offset is taken from the header just written, so the fields above have to be
    // filled in before this call.
    kit_image_info(dib, size, info);
    const std::uint32_t back = static_cast<std::uint32_t>(red & 0xFF) << 16 |
                               static_cast<std::uint32_t>(green & 0xFF) << 8 | (blue & 0xFF);
    unsigned char* pixels = dib + info.bits_offset;
    if (bits == 24) {
        for (int x = 0; x < width; ++x) {
            pixels[3 * x] = static_cast<unsigned char>(blue);
            pixels[3 * x + 1] = static_cast<unsigned char>(green);
            pixels[3 * x + 2] = static_cast<unsigned char>(red);
        }
    } else if (bits == 16) {
        for (int x = 0; x < width; ++x) put_555(pixels, x, back);
    } else {
        const int index = nearest(palette, back);
        for (int x = 0; x < width; ++x) put_index(pixels, x, bits, index);
    }
    // Only the first stored row is painted pixel by pixel; the others are copies of it, padding
    // included.
    for (int y = 1; y < height; ++y) std::memcpy(pixels + stride * y, pixels, stride);
    mem_unlock(h);
    return h;
}

void kit_free_image(MemHandle image)
{
    if (image != nullptr) mem_free(image);
}

// Fills info only on success; on false the caller's struct keeps what it held. A true result means
// that the header, the table and all rows fit in size bytes.
bool kit_image_info(const void* data, std::size_t size, KitImageInfo& info)
{
    const auto* dib = static_cast<const unsigned char*>(data);
    if (dib == nullptr || size < kHeader || get32(dib) != kHeader) return false;
    const auto width = static_cast<std::int32_t>(get32(dib + 4));
    const auto height = static_cast<std::int32_t>(get32(dib + 8));
    const int bits = static_cast<int>(get16(dib + 14));
    // The sides are read as signed, so a negative height, the mark of a top-down bitmap, is
    // refused here along with compressed data (a non-zero field at 16).
    if (width < 1 || height < 1 || width > 32767 || height > 32767 || get32(dib + 16) != 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24) return false;
    std::uint32_t used = get32(dib + 32);
    if (kit_direct_depth(bits)) used = 0;
    else if (used == 0) used = 1u << bits;
    if (used > (kit_direct_depth(bits) ? 0u : (1u << bits))) return false;
    const std::size_t stride = (static_cast<std::size_t>(bits) * width + 31) / 32 * 4;
    const std::size_t offset = kHeader + 4 * used;
    // A 12 x 8 image of 4 bits has rows of 8 bytes and pixels from 40 + 4 * 16 = 104, so it needs
    // at least 168 bytes.
    if (offset + stride * static_cast<std::size_t>(height) > size) return false;
    info = {width, height, bits, static_cast<int>(used), stride, offset};
    return true;
}

std::vector<std::uint32_t> kit_dib_to_pixels(const void* data, const KitImageInfo& info)
{
    const auto* dib = static_cast<const unsigned char*>(data);
    std::vector<std::uint32_t> out(static_cast<size_t>(info.width) * info.height);
    const std::vector<std::uint32_t> palette = palette_of(dib, info);
    for (int y = 0; y < info.height; ++y) {
        // Rows are stored bottom first, so the output's row 0 is the last one in the block.
        const unsigned char* row = dib + info.bits_offset + info.stride * (info.height - 1 - y);
        std::uint32_t* o = out.data() + static_cast<size_t>(y) * info.width;
        for (int x = 0; x < info.width; ++x) {
            std::uint32_t rgb;
            if (info.bits == 24) {
                rgb = static_cast<std::uint32_t>(row[3 * x + 2]) << 16 |
                      static_cast<std::uint32_t>(row[3 * x + 1]) << 8 | row[3 * x];
            } else if (info.bits == 16) {
                rgb = rgb_of_555(row, x);
            } else {
                const int i = get_index(row, x, info.bits);
                // A table may be shorter than the depth allows; an index past its end reads as
                // black instead of running off the vector.
                rgb = i < static_cast<int>(palette.size()) ? palette[i] : 0;
            }
            o[x] = 0xFF000000u | rgb;
        }
    }
    return out;
}

void kit_pixels_to_dib(const std::uint32_t* pixels, void* data, const KitImageInfo& info,
                       std::uint32_t background)
{
    auto* dib = static_cast<unsigned char*>(data);
    const std::vector<std::uint32_t> palette = palette_of(dib, info);
    // Remembers the entry chosen for each colour, so the palette is searched once per distinct
    // colour and not once per pixel.
    std::unordered_map<std::uint32_t, int> found;
    const std::uint32_t back = background & 0xFFFFFF;
    const int back_index = palette.empty() ? 0 : nearest(palette, back);
    for (int y = 0; y < info.height; ++y) {
        unsigned char* row = dib + info.bits_offset + info.stride * (info.height - 1 - y);
        const std::uint32_t* in = pixels + static_cast<size_t>(y) * info.width;
        for (int x = 0; x < info.width; ++x) {
            // The top byte of the input is ignored, so pixels are never blended with the
            // background.
            const std::uint32_t rgb = in[x] & 0xFFFFFF;
            if (info.bits == 24) {
                row[3 * x] = static_cast<unsigned char>(rgb & 0xFF);
                row[3 * x + 1] = static_cast<unsigned char>((rgb >> 8) & 0xFF);
                row[3 * x + 2] = static_cast<unsigned char>((rgb >> 16) & 0xFF);
                continue;
            }
            if (info.bits == 16) {
                put_555(row, x, rgb);
                continue;
            }
            int index;
            if (info.bits == 1) {
                // Both forms of the background count: with yellow asked for, the nearer entry is
                // white, and yellow and white pixels alike take index 1 while red takes index 0.
                // Without the second test, an image read back and stored again would turn its
                // white background black.
                const bool is_back = rgb == back || rgb == (palette[back_index] & 0xFFFFFF);
                index = is_back ? back_index : 1 - back_index;
            } else {
                auto it = found.find(rgb);
                if (it == found.end()) it = found.emplace(rgb, nearest(palette, rgb)).first;
                index = it->second;
            }
            put_index(row, x, info.bits, index);
        }
    }
}

}  // namespace platform
