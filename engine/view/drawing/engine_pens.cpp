/*
 * Keeps the engine's shared pens and brushes in tables indexed by slot, with one pen for each line
 * style. Slot 0 and slots 257 to 262 are built together from the engine settings, while the
 * document's colour slots are filled one at a time by SetPenColor and SetBrushColor. Those two get
 * their colour from ResolveDisplayColour, which chooses between screen and print values. The
 * colour is fixed when the pen is made, so a change of colour table, settings or print mode needs
 * the slot set again. The palette is built separately and stored in the settings.
 */
#include "engine/view/drawing/engine_pens.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/support/drawing_tables.h"
#include "engine/support/engine_settings.h"
#include "engine/records/style_tables.h"

namespace {

// Red goes in the low byte: (255, 192, 0) gives 0x0000C0FF. Nothing is masked, so a component
// outside 0 to 255 would spill into its neighbours.
uint32_t PensRgb(int r, int g, int b)
{
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

// Red, green and blue of a 0x00BBGGRR colour weighted to one grey level.
double PensLuminance(int r, int g, int b) { return 0.587 * g + 0.299 * r + 0.114 * b; }

// Pen and brush colours are separate because the optional slots can need a plain pen beside a
// palette-relative brush. The tables take ownership of what is created.
void PensMakeSlot(int slot, uint32_t penColour, uint32_t brushColour)
{
    for (int style = 0; style < kEnginePenStyleCount; ++style)
        g_EnginePens.Set(EnginePenIndex(slot, style),
                         std::unique_ptr<platform::Pen>(platform::create_pen(style, 0, penColour)));
    g_EngineBrushes.Set(slot, std::unique_ptr<platform::Brush>(platform::create_solid_brush(brushColour)));
}

void PensMakeFixedSlots(bool plainGreys)
{
    const uint32_t grey1 = PensRgb(0x80, 0x80, 0x80);
    const uint32_t grey2 = PensRgb(0xC0, 0xC0, 0xC0);
    PensMakeSlot(0, engineSettings.m_clrBackground, engineSettings.m_clrBackground);
    PensMakeSlot(257, engineSettings.m_clrSelect, engineSettings.m_clrSelect);
    PensMakeSlot(258, engineSettings.m_clrGrip, engineSettings.m_clrGrip);
    // plainGreys matters only when the option colour is unset, and then only for the pens; the
    // brush is palette-relative either way.
    const auto optional = [&](int slot, uint32_t colour, uint32_t grey) {
        if (colour != 0xFFFFFFFFu) {
            PensMakeSlot(slot, colour, colour);
            return;
        }
        // All bits set: the record's own colour; the slot itself is grey.
        PensMakeSlot(slot, plainGreys ? grey : grey | kEnginePaletteRelative, grey | kEnginePaletteRelative);
    };
    optional(259, engineSettings.m_clrOption1, grey1);
    optional(260, engineSettings.m_clrOption2, grey2);
    PensMakeSlot(261, engineSettings.m_clrExtra, engineSettings.m_clrExtra);
    PensMakeSlot(262, engineSettings.m_clrOption3, engineSettings.m_clrOption3);
}

// Slot 0 and the fixed slots are refused, so the setters below cannot overwrite them with a
// document colour.
bool PensColourSlot(int slot) { return slot >= 1 && slot < kColorCount; }

}  // namespace

// Mode 1 gives a grey ramp. Any other mode gives a cube of six levels per channel, then 16 greys
// from entry 216 to 231, and leaves the rest at zero, which is black. In the cube, pure red has r
// = 5 and sits at 36 * 5 = 180.
std::vector<uint32_t> MakeEnginePalette(int printMode)
{
    std::vector<uint32_t> entries(kEnginePaletteEntries);
    if (printMode == 1) {
        for (int i = 0; i < kEnginePaletteEntries; ++i) entries[static_cast<std::size_t>(i)] = PensRgb(i, i, i);
        return entries;
    }
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                entries[static_cast<std::size_t>(36 * r + 6 * g + b)] = PensRgb(r * 51, g * 51, b * 51);
    for (int k = 0; k < 16; ++k) {
        const int level = std::min(k * 17, 255);
        entries[static_cast<std::size_t>(216 + k)] = PensRgb(level, level, level);
    }
    return entries;
}

void CreateDisplayPalette() { engineSettings.m_Palette = MakeEnginePalette(2); }
void CreateDisplayPaletteEx(int printMode) { engineSettings.m_Palette = MakeEnginePalette(printMode); }

// A missing table or a slot outside the document's colours gives black. Printing uses the entry's
// own colour and skips the background test, which applies only to the screen.
uint32_t ResolveDisplayColour(const uint8_t* colorTable, int slot, int printFlag, int printMode)
{
    if (colorTable == nullptr || !PensColourSlot(slot)) return kEnginePaletteRelative;
    const uint8_t* e = colorTable + static_cast<std::size_t>(slot) * kColorEntryBytes;
    const uint8_t* display = e + color_entry::kDisplay;
    const uint8_t* print = e + color_entry::kOwn;
    if (printFlag) {
        if (printMode == 0) return kEnginePaletteRelative;
        if (printMode == 1) {
            // Pure red weighs 0.299 * 255 = 76.245, cut to 76 or 0x4C, and the multiplication
            // repeats that byte as 0x4C4C4C. The clamp keeps the level within one byte, so no
            // channel carries into the next.
            const double l = std::clamp(PensLuminance(print[0], print[1], print[2]), 0.0, 255.0);
            return kEnginePaletteRelative + static_cast<uint32_t>(l) * 0x010101u;
        }
        return kEnginePaletteRelative | PensRgb(print[0], print[1], print[2]);
    }
    const uint32_t background = engineSettings.m_clrBackground;
    const int br = background & 0xFF, bg = (background >> 8) & 0xFF, bb = (background >> 16) & 0xFF;
    // Only an exact match in the three channels is replaced. A white background has a luminance
    // far above 128, so white lines on it turn black; on a black one, black lines turn white.
    if (engineSettings.m_bBackgroundSubstitute == 1 && display[0] == br && display[1] == bg && display[2] == bb) {
        // A colour the background would swallow turns black or white.
        const int l = static_cast<int>(PensLuminance(br, bg, bb));
        return l < 128 ? kEnginePaletteRelative | 0xFFFFFFu : kEnginePaletteRelative;
    }
    return kEnginePaletteRelative | PensRgb(display[0], display[1], display[2]);
}

void CreateColorPens(const uint8_t* /*colorTable*/, int /*printFlag*/, int /*printMode*/)
{
    // The colour slots are made when first selected (SetPenColor).
    PensMakeFixedSlots(false);
}

void CreateColorPensPlain(int /*printMode*/, const uint8_t* /*colorTable*/) { PensMakeFixedSlots(true); }

// Empties the fixed slots as well as the colour slots, so both kinds have to be made again before
// their next use.
void DeleteColorPens()
{
    g_EnginePens.Clear();
    g_EngineBrushes.Clear();
}

// Returns 0 without touching the table when the slot is not a document colour or no valid index
// results. Otherwise it makes a new pen on each call, so the colour follows the current table and
// print mode.
int SetPenColor(const uint8_t* colorTable, int slot, int style, int printFlag, int printMode)
{
    const int index = PensColourSlot(slot) ? EnginePenIndex(slot, style) : -1;
    if (index < 0) return 0;
    const uint32_t colour = ResolveDisplayColour(colorTable, slot, printFlag, printMode);
    return g_EnginePens.Set(index, std::unique_ptr<platform::Pen>(platform::create_pen(style, 0, colour)));
}

// Follows the same slot rule as SetPenColor, but a slot has a single brush, so there is no style
// to index.
int SetBrushColor(const uint8_t* colorTable, int slot, int printFlag, int printMode)
{
    if (!PensColourSlot(slot)) return 0;
    const uint32_t colour = ResolveDisplayColour(colorTable, slot, printFlag, printMode);
    return g_EngineBrushes.Set(slot, std::unique_ptr<platform::Brush>(platform::create_solid_brush(colour)));
}
