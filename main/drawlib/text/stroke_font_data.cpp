// Checking, converting and looking up stroke-font data.  Everything here
// works on bytes that come from files: every size and offset is checked
// before it is used.
#include <algorithm>
#include <cstring>

#include "main/drawlib/text/stroke_fonts.h"

namespace {

std::uint32_t le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t le32(const std::uint8_t* p)
{
    // The top byte is widened to unsigned before the shift, so values from 0x80 up do not run into
    // the sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A whole stroke list starts at offset.
bool stroke_list_fits(std::size_t offset, std::size_t size, const std::uint8_t* data)
{
    if (offset >= size) return false;
    // A list is a count byte followed by four bytes per stroke: a count of 3 at offset 100 takes
    // 13 bytes and needs a size of at least 113.
    return offset + 1 + 4 * static_cast<std::size_t>(data[offset]) <= size;
}

// The kanji header once decoded: the index size in bytes, the inclusive ranges of both code bytes,
// and the number of index cells they span.
struct KanjiLayout {
    std::uint32_t index_size;
    unsigned low_min, low_max, high_min, high_max;
    std::size_t cells;
};

bool kanji_layout(const std::uint8_t* data, std::size_t size, KanjiLayout& k)
{
    if (!data || size < STROKE_KANJI_HEADER) return false;
    k.index_size = le32(data);
    k.low_min = data[4];
    k.low_max = data[5];
    k.high_min = data[6];
    k.high_max = data[7];
    if (k.low_min > k.low_max || k.high_min > k.high_max) return false;
    // Subtracting from size cannot wrap, because the header length was checked above; adding to
    // index_size could where size_t is 32 bits.
    if (k.index_size > size - STROKE_KANJI_HEADER) return false;
    // Both ranges are inclusive. With 0x21 to 0x7E for each byte this is 94 * 94 = 8836 cells,
    // which need 35344 index bytes.
    k.cells = static_cast<std::size_t>(k.high_max - k.high_min + 1) * (k.low_max - k.low_min + 1);
    return k.cells * 4 <= k.index_size;
}

}  // namespace

bool stroke_ank_data_valid(const std::uint8_t* data, std::size_t size)
{
    if (!data || size < STROKE_ANK_TABLE) return false;
    for (int c = 0; c < 256; ++c) {
        const std::size_t off = le16(data + 2 * c);
        if (off == 0) continue;
        // Zero means no glyph; any other offset must point behind the table, so that table bytes
        // are never taken for strokes.
        if (off < STROKE_ANK_TABLE || !stroke_list_fits(off, size, data)) return false;
    }
    return true;
}

bool stroke_kanji_data_valid(const std::uint8_t* data, std::size_t size)
{
    KanjiLayout k;
    if (!kanji_layout(data, size, k)) return false;
    const std::size_t area = STROKE_KANJI_HEADER + k.index_size;
    for (std::size_t i = 0; i < k.cells; ++i) {
        const std::uint32_t e = le32(data + STROKE_KANJI_HEADER + 4 * i);
        if (e == 0) continue;
        // Entries count from 1 so that 0 can mean an empty cell: entry 1 is the first byte after
        // the index.
        if (!stroke_list_fits(area + e - 1, size, data)) return false;
    }
    return true;
}

std::vector<std::uint8_t> tovfont_convert_bin(const std::uint8_t* bytes, std::size_t size)
{
    // Two unused bytes, 160 offsets, then at least nothing: a shorter file
    // has no table to read.
    if (!bytes || size < 322) return {};
    // The 320-byte offset table of the file grows to 512 bytes and the strokes follow it, leaving
    // 64 zero bytes at the end.
    std::vector<std::uint8_t> out(size - 2 + 256, 0);
    std::memcpy(out.data() + STROKE_ANK_TABLE, bytes + 322, size - 322);
    auto put = [&](int code, std::uint32_t entry) -> bool {
        if (entry == 0) return true;
        // Stroke data moves from file byte 322 to byte 512. An entry of 320, counted from file
        // byte 2, thus becomes 512.
        const std::uint32_t v = entry + 192;  // from file byte 2 to the new block's start
        // Offsets are stored in 16 bits, so one entry above 65343 makes the whole conversion
        // return an empty block.
        if (v > 0xFFFF) return false;
        out[2 * code] = static_cast<std::uint8_t>(v & 0xFF);
        out[2 * code + 1] = static_cast<std::uint8_t>(v >> 8);
        return true;
    };
    for (int code = 0x20; code <= 0x7F; ++code)
        if (!put(code, le16(bytes + 2 + 2 * (code - 0x20)))) return {};
    // These 64 codes use offsets 96 to 159, right behind the 96 of the first range. Codes in
    // neither range keep a zero offset and have no glyph.
    for (int code = 0xA0; code <= 0xDF; ++code)
        if (!put(code, le16(bytes + 2 + 2 * (code - 0x40)))) return {};
    return out;
}

std::vector<std::uint8_t> stroke_join_idx_dat(const std::uint8_t* idx, std::size_t idx_size,
                                             const std::uint8_t* dat, std::size_t dat_size)
{
    if (!idx || !idx_size || !dat || !dat_size) return {};
    std::vector<std::uint8_t> out(STROKE_KANJI_HEADER + STROKE_IDX_SIZE + dat_size + 158, 0);
    const std::uint32_t t = STROKE_IDX_SIZE;
    out[0] = static_cast<std::uint8_t>(t & 0xFF);
    out[1] = static_cast<std::uint8_t>((t >> 8) & 0xFF);
    out[2] = static_cast<std::uint8_t>((t >> 16) & 0xFF);
    out[3] = static_cast<std::uint8_t>(t >> 24);
    out[4] = 0x21;
    out[5] = 0x7E;
    out[6] = 0x21;
    out[7] = 0x7E;
    // A short index leaves zero entries, which read as empty cells; a long one is cut so that the
    // stroke data starts where the header's index size says.
    std::memcpy(out.data() + STROKE_KANJI_HEADER, idx, std::min<std::size_t>(idx_size, STROKE_IDX_SIZE));
    std::memcpy(out.data() + STROKE_KANJI_HEADER + STROKE_IDX_SIZE, dat, dat_size);
    return out;
}

// Expects data that holds the whole offset table. The stroke list is checked on each call, and
// null stands for both an empty code and a list that does not fit.
const std::uint8_t* stroke_ank_glyph(const StrokeFontRecord* font, unsigned char code)
{
    if (!font || !font->data) return nullptr;
    const std::size_t off = le16(font->data + 2 * code);
    if (off == 0 || !stroke_list_fits(off, static_cast<std::size_t>(font->size), font->data))
        return nullptr;
    return font->data + off;
}

// Returns 1 with strokes set, 0 when there is no usable data or glyph, and -1 when the code lies
// outside the font's ranges. In the last two cases strokes is null.
int stroke_kanji_glyph(const StrokeFontRecord* font, unsigned jis, const std::uint8_t** strokes)
{
    *strokes = nullptr;
    if (!font || !font->data) return 0;
    KanjiLayout k;
    const std::size_t size = static_cast<std::size_t>(font->size);
    if (!kanji_layout(font->data, size, k)) return 0;
    const unsigned high = (jis >> 8) & 0xFF, low = jis & 0xFF;
    if (jis > 0xFFFF || high < k.high_min || high > k.high_max || low < k.low_min || low > k.low_max)
        return -1;
    // Cells run row by row over the high byte. With both ranges 0x21 to 0x7E, code 0x3021 is cell
    // 15 * 94 + 0 = 1410, at index byte 5640.
    const std::size_t cell = static_cast<std::size_t>(high - k.high_min) * (k.low_max - k.low_min + 1) +
                             (low - k.low_min);
    const std::uint32_t e = le32(font->data + STROKE_KANJI_HEADER + 4 * cell);
    if (e == 0) return 0;
    const std::size_t off = STROKE_KANJI_HEADER + k.index_size + e - 1;
    if (!stroke_list_fits(off, size, font->data)) return 0;
    *strokes = font->data + off;
    return 1;
}
