#include <gtest/gtest.h>

#include <cstring>

#include "engine/api/app/engine_environ.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/support/drawing_tables.h"
#include "engine/api/app/engine_app.h"
#include "engine/records/style_tables.h"

namespace {

// A colour table of 257 entries with one display and one print colour set.
struct PensColourTable {
    uint8_t bytes[kColorCount][kColorEntryBytes] = {};
    void Set(int slot, uint32_t display, uint32_t print)
    {
        std::memcpy(bytes[slot] + color_entry::kDisplay, &display, 4);
        std::memcpy(bytes[slot] + color_entry::kOwn, &print, 4);
    }
    const uint8_t* data() const { return &bytes[0][0]; }
};

class EnginePens : public ::testing::Test {
protected:
    void TearDown() override { DeleteColorPens(); }
    ScopedEngineSettings settings_;
};

TEST_F(EnginePens, ThePaletteIsTheCubeAndTheGreys)
{
    const std::vector<uint32_t> palette = MakeEnginePalette(2);
    ASSERT_EQ(palette.size(), 232u);
    EXPECT_EQ(palette[0], 0x000000u);
    EXPECT_EQ(palette[36 * 5 + 6 * 2 + 1], 0x3366FFu);  // r 255, g 102, b 51
    EXPECT_EQ(palette[215], 0xFFFFFFu);
    EXPECT_EQ(palette[216], 0x000000u);
    EXPECT_EQ(palette[217], 0x111111u);
    EXPECT_EQ(palette[231], 0xFFFFFFu);
    const std::vector<uint32_t> grey = MakeEnginePalette(1);
    EXPECT_EQ(grey[100], 0x646464u);
    EXPECT_EQ(grey[231], 0xE7E7E7u);
}

TEST_F(EnginePens, ColoursResolveByPrintModeAndBackground)
{
    PensColourTable table;
    table.Set(3, 0xFFFFFF, 0x0000FF);  // white on screen, red in print
    table.Set(4, 0x123456, 0x654321);
    struct Case {
        int slot, printFlag, printMode, substitute;
        uint32_t background, expect;
    };
    const Case cases[] = {
        {3, 0, 2, 1, 0xFFFFFF, 0x02000000},  // white on white turns black
        {3, 0, 2, 0, 0xFFFFFF, 0x02FFFFFF},  // unless substitution is off
        {3, 0, 2, 1, 0x000000, 0x02FFFFFF},  // on black it stays
        {4, 0, 2, 1, 0x123456, 0x02FFFFFF},  // a dark background gives white
        {3, 1, 1, 1, 0xFFFFFF, 0x024C4C4C},  // grey 76 of pure red (76.245 truncated)
        {3, 1, 0, 1, 0xFFFFFF, 0x02000000},  // print mode 0: black
        {4, 1, 2, 1, 0xFFFFFF, 0x02654321},  // the print colour
        {4, 0, 2, 1, 0xFFFFFF, 0x02123456},
        {0, 0, 2, 1, 0xFFFFFF, 0x02000000},  // not a colour slot
    };
    for (const Case& c : cases) {
        engineSettings.m_clrBackground = c.background;
        engineSettings.m_bBackgroundSubstitute = c.substitute;
        EXPECT_EQ(ResolveDisplayColour(table.data(), c.slot, c.printFlag, c.printMode), c.expect)
            << c.slot << " " << c.printFlag << " " << c.printMode << " " << c.substitute;
    }
}

TEST_F(EnginePens, TheFixedSlotsAndTheSlotsMadeOnSelection)
{
    ASSERT_EQ(EngineEnvironSet(108, -1.0), 1);
    CreateColorPens(nullptr, 0, 2);
    // Seven fixed slots of six pens and a brush.
    EXPECT_EQ(g_EnginePens.HeldCount(), 42);
    EXPECT_EQ(g_EngineBrushes.HeldCount(), 7);
    ASSERT_NE(g_EnginePens.At(EnginePenIndex(259, 0)), nullptr);
    // The device contexts have no palettes: palette-relative colours are
    // made as their RGB.
    EXPECT_EQ(g_EnginePens.At(EnginePenIndex(259, 0))->color(), 0x808080u);
    EXPECT_EQ(g_EngineBrushes.At(259)->color(), 0x808080u);
    EXPECT_EQ(g_EnginePens.At(EnginePenIndex(257, 3))->style(), platform::PEN_DASHDOT);
    EXPECT_EQ(g_EnginePens.At(EnginePenIndex(257, 5))->style(), platform::PEN_NULL);
    EXPECT_EQ(g_EnginePens.At(EnginePenIndex(257, 0))->color(), 0x00C0FFu);
    EXPECT_EQ(g_EnginePens.At(EnginePenIndex(0, 0))->width(), 0);
    CreateColorPensPlain(2, nullptr);
    EXPECT_EQ(g_EnginePens.At(EnginePenIndex(259, 1))->color(), 0x808080u);
    EXPECT_EQ(g_EngineBrushes.At(259)->color(), 0x808080u);

    DeleteColorPens();
    EXPECT_EQ(g_EnginePens.HeldCount(), 0);
    EXPECT_EQ(g_EngineBrushes.HeldCount(), 0);
    PensColourTable table;
    table.Set(5, 0x00FF00, 0);
    EXPECT_EQ(SetPenColor(table.data(), 5, 2, 0, 2), 1);
    EXPECT_EQ(g_EnginePens.HeldCount(), 1);
    ASSERT_NE(g_EnginePens.At(EnginePenIndex(5, 2)), nullptr);
    EXPECT_EQ(g_EnginePens.At(EnginePenIndex(5, 2))->color(), 0x00FF00u);
    EXPECT_EQ(SetBrushColor(table.data(), 5, 0, 2), 1);
    EXPECT_EQ(g_EngineBrushes.HeldCount(), 1);
    EXPECT_EQ(SetPenColor(table.data(), 257, 0, 0, 2), 0);  // a fixed slot
    EXPECT_EQ(SetPenColor(table.data(), 5, 6, 0, 2), 0);    // no such style
}

}  // namespace
