// The palette and the group fill texts of V3PAINT, apart from a host (the
// texts read with the program's own token splitter).
#include <gtest/gtest.h>

#include "main/host/services/small_services.h"
#include "plugins/utility/chamfill/aids/paint_colours.h"

namespace {

using chamfill::paint_colour;
using chamfill::paint_palette_colour;

TEST(PaintColours, PaletteCellsFollowTheirBaseAndPage)
{
    struct Case {
        int base, page, column, row;
        int want;
    } cases[] = {
        {0, 2, 1, 3, paint_colour(128, 64, 192)},  // R: page, column, row
        {1, 2, 1, 3, paint_colour(192, 128, 64)},  // G: row, page, column
        {2, 2, 1, 3, paint_colour(64, 192, 128)},  // B: column, row, page
        {0, 4, 4, 4, 0xFFFFFF},
        {0, 0, 0, 0, 0},
        {3, 0, 1, 0, paint_colour(16, 16, 16)},
        {3, 0, 3, 3, paint_colour(240, 240, 240)},
        {3, 0, 0, 4, 0xFFFFFF},
        {3, 0, 4, 1, 0},
        {9, 9, 9, 9, 0},  // held to base W, cell (4, 4)
    };
    for (const Case& c : cases)
        EXPECT_EQ(paint_palette_colour(c.base, c.page, c.column, c.row), c.want)
            << c.base << " " << c.page << " " << c.column << " " << c.row;
    // Under base W the grey table shows on every page.
    for (int page = 0; page < chamfill::kPaintPages; ++page)
        for (int cell = 0; cell < 25; ++cell)
            EXPECT_EQ(paint_palette_colour(3, page, cell % 5, cell / 5), paint_palette_colour(3, 0, cell % 5, cell / 5));
}

TEST(PaintColours, AClickFindsItsPaletteCell)
{
    struct Case {
        double dx, dy;
        int column, row;
    } cases[] = {
        {0, 0, 0, 0},     {31.4, 9.4, 0, 0}, {31.6, 9.6, 1, 1},  // rounded before the division
        {100, 45, 3, 4},  {-3, -2, 0, 0},    {1e12, 1e300, 4, 4},
    };
    for (const Case& c : cases) {
        int column = -1, row = -1;
        chamfill::paint_palette_cell(c.dx, c.dy, 8, 10, column, row);
        EXPECT_EQ(column, c.column) << c.dx;
        EXPECT_EQ(row, c.row) << c.dy;
    }
}

TEST(PaintColours, GroupFillTextsReadBackTheirColour)
{
    EXPECT_EQ(chamfill::paint_group_text(paint_colour(10, 200, 255)), "&VOQ.RGB& 10,200,255");
    struct Case {
        const char* text;
        bool fill_text;
        int colour;
    } cases[] = {
        {"&VOQ.RGB& 10,200,255", true, paint_colour(10, 200, 255)},
        {"&voq.rgb& 1 2 3", true, paint_colour(1, 2, 3)},
        {"&Voq.Rgb&\t1,\t2,3", true, paint_colour(1, 2, 3)},
        {"&VOQ.RGB& 256,-1,513", true, paint_colour(0, 255, 1)},  // each masked to 8 bits
        {"&VOQ.RGB& 7", true, paint_colour(7, 0, 0)},             // missing ones 0
        {"&VOQ.RGB&", true, 0},
        {"&VOQ.RG", false, 0},
        {"VOQ.RGB& 1,2,3", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chamfill::paint_is_group_text(c.text), c.fill_text) << c.text;
        if (c.fill_text) {
            EXPECT_EQ(chamfill::paint_group_text_colour(c.text, host_take_token), c.colour) << c.text;
        }
    }
}

}  // namespace
