#include "engine/support/vector_font.h"

#include <cstring>

#include "engine/support/vector_font_image.h"
#include "platform/text/sjis_chars.h"

namespace {

constexpr std::size_t kHeaderBytes = 30;

struct FontState {
    const uint8_t* image = nullptr;
    std::size_t size = 0;
    bool loaded = false;
    unsigned firstCell = 0, lastCell = 0, firstRow = 0, lastRow = 0;
    unsigned lowestCode = 0, highestCode = 0;
    unsigned cellsPerRow = 0;
    std::size_t tableBytes = 0;
    std::size_t glyphArea = 0;
    int useCount = 0;
};

FontState g_font;

uint32_t VectorFontReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Codes drawn with the glyph of another: the symbols that the extension
// rows (lead byte 0x87) also hold, and variant forms of kanji whose glyph
// is that of the common form.  Pairs that only swapped two kanji of the
// older code order are not needed: the glyphs are kept in the standard
// order.
struct Substitute {
    uint16_t from, to;
};
constexpr Substitute kSubstitutes[] = {
    {0x81BE, 0x879C},  // ∪
    {0x81BF, 0x879B},  // ∩
    {0x81DA, 0x8797},  // ∠
    {0x81DB, 0x8796},  // ⊥
    {0x81DF, 0x8791},  // ≡
    {0x81E0, 0x8790},  // ≒
    {0x81E3, 0x8795},  // √
    {0x81E6, 0x879A},  // ∵
    {0x81E7, 0x8792},  // ∫
    {0xEAA0, 0x968A},  // 槇 -> 槙
    {0xFAB1, 0x8DE8},  // 﨑 -> 崎
    {0xEA9F, 0x8BC4},  // 堯 -> 尭
    {0xEAA1, 0x9779},  // 遙 -> 遥
    {0xEAA2, 0xE0F4},  // 瑤 -> 瑶
    {0xFBFC, 0x8D82},  // 髙 -> 高
    {0xEAA3, 0x997A},  // 凜 -> 凛
    {0xEAA4, 0xE086},  // 熙 -> 煕
};

}  // namespace

int LoadVectorFontFrom(const uint8_t* image, std::size_t size)
{
    g_font.loaded = false;
    g_font.image = nullptr;
    g_font.size = 0;
    if (image == nullptr || size < kHeaderBytes) return 0;
    FontState f = g_font;
    f.tableBytes = VectorFontReadU32(image);
    f.firstCell = image[4];
    f.lastCell = image[5];
    f.firstRow = image[6];
    f.lastRow = image[7];
    if (f.lastCell < f.firstCell || f.lastRow < f.firstRow) return 0;
    f.cellsPerRow = f.lastCell - f.firstCell + 1;
    const std::size_t entries = static_cast<std::size_t>(f.lastRow - f.firstRow + 1) * f.cellsPerRow;
    // The table must hold every code of the header's range and lie inside
    // the image.
    if (f.tableBytes / 4 < entries || f.tableBytes > size - kHeaderBytes) return 0;
    f.glyphArea = kHeaderBytes + f.tableBytes;
    f.lowestCode = f.firstRow * 256 + f.firstCell;
    f.highestCode = f.lastRow * 256 + f.lastCell;
    f.image = image;
    f.size = size;
    f.loaded = true;
    g_font = f;
    return 1;
}

int LoadVectorFont() { return LoadVectorFontFrom(kBuiltInVectorFont, kBuiltInVectorFontSize); }

void UnloadVectorFont() { g_font = FontState{}; }

int VectorFontAcquire()
{
    if (!g_font.loaded) return 0;
    ++g_font.useCount;
    return 1;
}

int VectorFontRelease()
{
    if (g_font.useCount <= 0) return 0;
    --g_font.useCount;
    return 1;
}

int VectorFontGetGlyph(unsigned code, uint8_t* out)
{
    if (g_font.useCount <= 0 || out == nullptr) return 0;
    for (const Substitute& s : kSubstitutes) {
        if (s.from == code) {
            code = s.to;
            break;
        }
    }
    const unsigned jis = platform::sjis_to_jis(code) & 0xFFFF;
    if (!g_font.loaded || jis < g_font.lowestCode || jis > g_font.highestCode) return 0;
    const unsigned row = jis >> 8, cell = jis & 0xFF;
    if (row < g_font.firstRow || row > g_font.lastRow || cell < g_font.firstCell || cell > g_font.lastCell) return 0;
    const std::size_t index = (row - g_font.firstRow) * g_font.cellsPerRow + (cell - g_font.firstCell);
    const uint32_t entry = VectorFontReadU32(g_font.image + kHeaderBytes + index * 4);
    if (entry == 0) return 0;
    // The glyph, its count and strokes must lie inside the image.
    const std::size_t at = g_font.glyphArea + entry - 1;
    if (at >= g_font.size) return 0;
    const std::size_t bytes = 1 + 4 * static_cast<std::size_t>(g_font.image[at]);
    if (bytes > g_font.size - at) return 0;
    std::memcpy(out, g_font.image + at, bytes);
    return 1;
}
