// Default contents of a new document's style tables, the colour display
// modes and copying the style tables of another document.
#include <cstring>

#include "engine/records/extension_records.h"
#include "engine/document/tovwin_doc.h"

namespace {

// Red is the lowest byte: (255, 128, 0) gives 0x0080FF plus the flag. Each part has to be 0..255,
// or it would spill into its neighbour.
int32_t Rgb(int r, int g, int b) { return kPaletteFlag | (b << 16) | (g << 8) | r; }

// One ring of 24 hues: full level f, base level b, intermediate levels.
void Ring(int32_t* out, int f, int b, int m1, int m2, int m3)
{
    // Every fourth row is a pure hue: red, yellow, green, cyan, blue, magenta. The three rows
    // between raise or lower one part through m1, m2 and m3.
    const int rgb[24][3] = {
        {f, b, b},   {f, m1, b},  {f, m2, b},  {f, m3, b},  {f, f, b},   {m3, f, b},  {m2, f, b},  {m1, f, b},
        {b, f, b},   {b, f, m1},  {b, f, m2},  {b, f, m3},  {b, f, f},   {b, m3, f},  {b, m2, f},  {b, m1, f},
        {b, b, f},   {m1, b, f},  {m2, b, f},  {m3, b, f},  {f, b, f},   {f, b, m3},  {f, b, m2},  {f, b, m1},
    };
    for (int i = 0; i < 24; ++i) out[i] = Rgb(rgb[i][0], rgb[i][1], rgb[i][2]);
}

// The default palette of colours 0..256.
void DefaultPalette(int32_t* p)
{
    // The only entry without the palette flag.
    p[0] = 0;
    const int first16[16][3] = {
        {0, 0, 255},   {255, 0, 0},   {255, 0, 255}, {0, 255, 0},   {0, 255, 255}, {255, 255, 0},
        {255, 255, 255}, {192, 192, 192}, {0, 0, 192}, {192, 0, 0}, {192, 0, 192}, {0, 192, 0},
        {0, 192, 192}, {192, 192, 0}, {128, 128, 128}, {0, 0, 0},
    };
    for (int i = 0; i < 16; ++i) p[1 + i] = Rgb(first16[i][0], first16[i][1], first16[i][2]);
    const int next16[16][3] = {
        {0, 192, 192}, {0, 0, 0},     {0, 192, 0},   {192, 192, 0}, {192, 0, 192}, {0, 0, 255},
        {0, 128, 128}, {255, 0, 128}, {192, 0, 128}, {192, 128, 64}, {255, 128, 0}, {128, 192, 128},
        {0, 128, 255}, {128, 64, 255}, {192, 192, 192}, {128, 128, 128},
    };
    for (int i = 0; i < 16; ++i) p[17 + i] = Rgb(next16[i][0], next16[i][1], next16[i][2]);
    // Each row is f, b, m1, m2, m3 for Ring: five rings from dark to full brightness with base 0,
    // then four paler ones with a raised base.
    const int rings[9][5] = {
        {0x4C, 0, 0x13, 0x26, 0x39},    {0x7F, 0, 0x1F, 0x3F, 0x5F},    {0x99, 0, 0x26, 0x4C, 0x72},
        {0xCC, 0, 0x33, 0x66, 0x99},    {0xFF, 0, 0x3F, 0x7F, 0xBF},    {0xFF, 0x7F, 0x9F, 0xBF, 0xDF},
        {0xCC, 0x66, 0x7F, 0x99, 0xB2}, {0x99, 0x4C, 0x5F, 0x72, 0x85}, {0x7F, 0x3F, 0x4F, 0x5F, 0x6F},
    };
    // Ring r starts at 33 + 24 * r, so the nine rings fill 33..248 and the greys follow at
    // 249..256. The caller's array therefore needs 257 entries.
    for (int r = 0; r < 9; ++r) Ring(p + 33 + 24 * r, rings[r][0], rings[r][1], rings[r][2], rings[r][3], rings[r][4]);
    const int greys[8] = {0x2A, 0x54, 0x7E, 0xA8, 0x42, 0x6C, 0x96, 0xD2};
    for (int i = 0; i < 8; ++i) p[249 + i] = Rgb(greys[i], greys[i], greys[i]);
}

}  // namespace

// Clears each table before filling it, so a field not set here is 0, and calling it again discards
// earlier contents. It returns 1 in every case.
int CTovwinDoc::SetTableDefaults()
{
    std::memset(m_Layers, 0, sizeof m_Layers);
    std::memset(m_NoteTable, 0, sizeof m_NoteTable);

    // Line types: 0 and 1 solid, 2..5 patterned (symmetric dashes), the rest empty.
    std::memset(m_LineTypes, 0, sizeof m_LineTypes);
    // Rows shorter than 8 are filled up with zeros, and the first 0 ends the pattern when it is
    // copied: the second row yields the three lengths 40, 80, 40.
    const uint16_t patterns[4][8] = {
        {100, 200, 200, 200, 100},
        {40, 80, 40},
        {500, 80, 40, 80, 500},
        {500, 80, 40, 80, 40, 80, 500},
    };
    for (int t = 0; t < 4; ++t) {
        uint8_t* e = m_LineTypes[2 + t];
        // Entries 2..5 get the kinds 1..4; entries 0 and 1 keep kind 0 from the memset.
        StoreU16LE(e + line_type_entry::kKind, static_cast<uint16_t>(t + 1));
        for (int k = 0; k < 8 && patterns[t][k]; ++k) StoreU16LE(e + line_type_entry::kLengths + 2 * k, patterns[t][k]);
    }

    // Colours: own and display colour from the palette, pen widths, no names.
    std::memset(m_Colors, 0, sizeof m_Colors);
    int32_t palette[kColorCount];
    DefaultPalette(palette);
    for (int c = 0; c < kColorCount; ++c) {
        uint8_t* e = m_Colors[c];
        StoreI32LE(e + color_entry::kDisplay, palette[c]);
        StoreI32LE(e + color_entry::kOwn, palette[c]);
        // Colour 0 gets 1, colours 1..9 get 10, 15 and so on up to 50, and the rest stay at 10.
        uint16_t pen = 10;
        if (c == 0) pen = 1;
        else if (c <= 9) pen = static_cast<uint16_t>(10 + 5 * (c - 1));
        StoreU16LE(e + color_entry::kPenWidth, pen);
    }

    // Widths: 0 and 1 are 1; 2..11 are 5..50; 12..16 are 60..100; the rest 0.
    std::memset(m_Widths, 0, sizeof m_Widths);
    for (int w = 0; w < kWidthCount; ++w) {
        uint16_t value = 0;
        if (w <= 1) value = 1;
        else if (w <= 11) value = static_cast<uint16_t>(5 * (w - 1));
        else if (w <= 16) value = static_cast<uint16_t>(60 + 10 * (w - 12));
        StoreU16LE(m_Widths[w] + width_entry::kValue, value);
    }

    // Layers: shown, unlocked, unused; colour 7, line type 1, their number.
    for (int l = 0; l < kLayerCount; ++l) {
        // Shown, unlocked and unused are the zeros left by the memset at the top, so only the
        // other three values are stored.
        uint8_t* e = m_Layers[l];
        StoreU16LE(e + layer_entry::kColor, 7);
        StoreU16LE(e + layer_entry::kLineType, 1);
        StoreU16LE(e + layer_entry::kNumber, static_cast<uint16_t>(l));
    }

    // The extension tables: lights (entry 0 kept) and materials, the
    // settings and the path set.
    InitExtensionTableRecords(&m_LightDefinitions[0][0], kExtensionTableEntries, &m_MaterialDefinitions[0][0],
                              kExtensionTableEntries);
    SetSettingsRecordDefaults(m_MmlSettings);
    SetPathSetRecordDefaults(m_MmlPathSet);
    return 1;
}

// Rebuilds each display colour from the own colour, which is never changed here, so modes can be
// switched in any order without loss. Mode 0 makes everything black, mode 1 grey, and any other
// value restores the own colours.
int CTovwinDoc::SetColorMode(int mode)
{
    for (int c = 0; c < kColorCount; ++c) {
        uint8_t* e = m_Colors[c];
        const int32_t own = LoadI32LE(e + color_entry::kOwn);
        int32_t display = own;
        if (mode == 0) {
            display = kPaletteFlag;
        } else if (mode == 1) {
            // Takes apart what Rgb put together, red from the lowest byte; the palette flag plays
            // no part in the grey level.
            const int r = own & 0xFF, g = (own >> 8) & 0xFF, b = (own >> 16) & 0xFF;
            // The weights add up to 1, as in the usual luma formula. Pure red gives 0.299 * 255 =
            // 76.245, cut to level 76.
            double l = 0.299 * r + 0.587 * g + 0.114 * b;
            int level = l < 0.0 ? 0 : (l > 255.0 ? 255 : static_cast<int>(l));
            // Rgb adds the palette flag, so colour 0, whose own value is a plain 0, is displayed
            // with the flag in this mode.
            display = Rgb(level, level, level);
        }
        StoreI32LE(e + color_entry::kDisplay, display);
    }
    return 1;
}

int CTovwinDoc::CopyStyleTables(const CTovwinDoc& other)
{
    // Copying a document onto itself would hand memcpy overlapping memory, which is undefined.
    if (&other == this) return 1;
    // The counts here and below are fixed numbers of leading entries. Entries past them, such as
    // colour 256, keep this document's values, and so do the layers, notes and materials, which
    // are not copied at all.
    std::memcpy(m_Colors, other.m_Colors, 256 * sizeof m_Colors[0]);
    std::memcpy(m_LineTypes, other.m_LineTypes, 32 * sizeof m_LineTypes[0]);
    std::memcpy(m_Widths, other.m_Widths, 16 * sizeof m_Widths[0]);
    std::memcpy(m_LightDefinitions, other.m_LightDefinitions, 200 * sizeof m_LightDefinitions[0]);
    return 1;
}
