/*
 * Checks how a world rectangle is fitted into a device rectangle, how points and lengths convert
 * between the two, and how the scale, raster mode, pens and resolution of a drawing record change.
 * Each test builds its own Drawing and works through its record z, so no expectation relies on
 * another test. Inside a test the order matters, because most calls change fields that later calls
 * and expectations read.
 */
#include <gtest/gtest.h>

#include "main/drawlib/display/display_test_support.h"
#include "main/drawlib/display/view_window.h"

namespace {

using display_test::Drawing;

TEST(ViewWindowTest, FittingKeepsTheAspectByMode)
{
    // The world is 1000 by 500 and the device 400 by 400, so the smaller ratio, 400 / 1000 = 0.4,
    // wins. At 0.4 the device shows 1000 units in height, 500 more than asked for, and the mode
    // decides where they go: below 500, split 250 and 250, or before 0.
    const struct {
        int mode;
        double xmin, ymin, xmax, ymax;
    } cases[] = {
        {0, 0, 0, 1000, 1000},   // left, top
        {5, 0, -250, 1000, 750}, // centred
        {10, 0, -500, 1000, 500},  // right, bottom
        {3, 0, 0, 1000, 1000},   // 3 counts as 0
    };
    for (const auto& c : cases) {
        Drawing d;
        EXPECT_EQ(xtov_make_window_d(d.z, c.mode, 0, 0, 1000, 500, 0, 0, 400, 400), 1);
        EXPECT_DOUBLE_EQ(d.z->disp_bscale, 0.4);
        EXPECT_DOUBLE_EQ(d.z->dwxmin, c.xmin) << c.mode;
        EXPECT_DOUBLE_EQ(d.z->dwymin, c.ymin) << c.mode;
        EXPECT_DOUBLE_EQ(d.z->dwxmax, c.xmax) << c.mode;
        EXPECT_DOUBLE_EQ(d.z->dwymax, c.ymax) << c.mode;
        EXPECT_DOUBLE_EQ(d.z->dw_width, 1000);
        EXPECT_DOUBLE_EQ(d.z->dv_width, 400);
    }
}

TEST(ViewWindowTest, DegenerateAndExtremeRectangles)
{
    Drawing d;
    // Equal ends: 100 units; swapped ends are put in order.
    EXPECT_EQ(xtov_make_window_d(d.z, 0, 50, 50, 50, 50, 400, 400, 0, 0), 1);
    // The 100 substituted units across 400 pixels give 4.
    EXPECT_DOUBLE_EQ(d.z->disp_bscale, 4.0);
    EXPECT_DOUBLE_EQ(d.z->dvxmin, 0);
    EXPECT_DOUBLE_EQ(d.z->dvxmax, 400);
    // A tiny rectangle: the scale stops at 10.
    EXPECT_EQ(xtov_make_window_d(d.z, 0, 0, 0, 1, 1, 0, 0, 400, 400), 0);
    EXPECT_DOUBLE_EQ(d.z->disp_bscale, 10.0);
    // At scale 10 the 400 pixels show 40 units. The window is set even though the call returned 0.
    EXPECT_DOUBLE_EQ(d.z->dwxmax, 40.0);
    EXPECT_EQ(xtov_make_window_d(nullptr, 0, 0, 0, 1, 1, 0, 0, 4, 4), 0);
}

TEST(ViewWindowTest, WorldDeviceRoundTrip)
{
    Drawing d;
    xtov_make_window_d(d.z, 5, -12345, 700, 98765, 43210, 10, 20, 810, 620);
    // One pixel covers about 139 units here (111110 / 800), so a tolerance of 1e-6 holds only if
    // mcxr and mcyr do not round.
    for (double x : {-12345.0, 0.0, 4321.5, 98765.0}) {
        EXPECT_NEAR(xtov_fn_gcx(d.z, xtov_fn_mcxr(d.z, x)), x, 1e-6);
        EXPECT_NEAR(xtov_fn_gcy(d.z, xtov_fn_mcyr(d.z, x)), x, 1e-6);
    }
    // Starting from whole pixels, the rounding conversion must land on the same pixel again.
    for (int px : {10, 77, 810}) EXPECT_EQ(xtov_fn_mcx(d.z, xtov_fn_gcx(d.z, px)), px);
    EXPECT_DOUBLE_EQ(xtov_fn_mcl(d.z, 100.0), 100.0 * d.z->disp_bscale);
    // Far outside: clamped, never wrapped.
    EXPECT_EQ(xtov_fn_mcx(d.z, 1e300), 2147483647);
    EXPECT_EQ(xtov_fn_mcy(d.z, -1e300), -2147483647 - 1);
}

TEST(ViewWindowTest, ScaleWordsAndLengths)
{
    Drawing d;
    platform::ImageDC dc(10, 10);
    d.z->disp_bscale = 2.5;
    // This call keeps 2.5 as the saved scale; the 7 assigned next is lost when BACK restores it.
    EXPECT_EQ(xtov_disp_bscale(d.z, &dc, "create"), 0);
    d.z->disp_bscale = 7;
    EXPECT_EQ(xtov_disp_bscale(d.z, &dc, "BACK"), 0);
    EXPECT_DOUBLE_EQ(d.z->disp_bscale, 2.5);
    EXPECT_EQ(xtov_disp_bscale(d.z, &dc, "Other"), -1);
    int units = 0;
    EXPECT_EQ(xtov_length_to_units(d.z, 5.0, &units), 1);
    EXPECT_EQ(units, 5000);
    // 1e12 would need 1e15 units, so the result stops at the largest int and the return value 0
    // reports it.
    EXPECT_EQ(xtov_length_to_units(d.z, 1e12, &units), 0);
    EXPECT_EQ(units, 2147483647);
    EXPECT_EQ(xtov_length_to_units(d.z, 1.0, nullptr), 1);
}

TEST(ViewWindowTest, RasterOperationPhases)
{
    Drawing d;
    platform::ImageDC dc(10, 10);
    d.z->back_color = 0;
    // Erasing: copy in the background colour.
    int r = 1, c = d.z->disp_line_color;
    xtov_disp_rop(d.z, &dc, &r, &c, 1);
    EXPECT_EQ(d.z->disp_mode, 13);
    EXPECT_EQ(d.z->disp_line_color, 0);
    EXPECT_EQ(d.z->disp_paint_color, 0);
    EXPECT_EQ(dc.rop2(), 13);
    EXPECT_EQ(r, 15);  // the previous values come back
    EXPECT_EQ(c, -1);
    xtov_disp_rop(d.z, &dc, &r, &c, 0);
    EXPECT_EQ(d.z->disp_mode, 15);
    EXPECT_EQ(d.z->disp_line_color, -1);
    EXPECT_EQ(d.z->disp_paint_color, -1);
    // Merge on a non-black background becomes copy; phase 3 does not erase.
    d.z->back_color = 0xFFFFFF;
    r = 15;
    c = -1;
    xtov_disp_rop(d.z, &dc, &r, &c, 1);
    EXPECT_EQ(d.z->disp_mode, 13);
    xtov_disp_rop(d.z, &dc, &r, &c, 0);
    // Operation 1 became 13 in phase 1 above; in phase 3 it has to stay 1.
    r = 1;
    xtov_disp_rop(d.z, &dc, &r, &c, 3);
    EXPECT_EQ(d.z->disp_mode, 1);
    xtov_disp_rop(d.z, &dc, &r, &c, 0);
    r = 99;
    xtov_disp_rop(d.z, &dc, &r, &c, 2);
    EXPECT_EQ(d.z->disp_mode, 13);  // out of range: 15, then copy on white
    EXPECT_EQ(xtov_disp_rop(nullptr, &dc, &r, &c, 1), 0);
}

TEST(ViewWindowTest, PenWidthsByDevice)
{
    Drawing d;
    // With -1 here the width of each colour counts; the 1 set further down overrides them, so
    // colour 4 drops from 3 to 1.
    d.z->disp_pen_width = -1;
    d.z->pen_width[2] = 0;
    d.z->pen_width[3] = -1;
    d.z->pen_width[4] = 3;
    d.z->print_device = 0;
    EXPECT_EQ(xtov_color_pen_width(d.z, 2), 1);
    EXPECT_EQ(xtov_color_pen_width(d.z, 3), 0);
    EXPECT_EQ(xtov_color_pen_width(d.z, 4), 3);
    d.z->print_device = 1;
    EXPECT_EQ(xtov_color_pen_width(d.z, 2), 0);
    EXPECT_EQ(xtov_color_pen_width(d.z, 3), 0);
    d.z->print_device = 0;
    d.z->disp_pen_width = 1;
    EXPECT_EQ(xtov_color_pen_width(d.z, 4), 1);

    // Millimetre widths: 0.5 mm at 1:100 with 0.001 mm units and one pixel
    // per unit.
    d.z->pen_width_sw = 1;
    // 0.5 mm at 1:100 is 50 mm, or 50000 units, and times 0.0001 this makes 5 pixels.
    d.z->pen_width_mili[4] = 0.5;
    d.z->disp_bscale = 0.0001;
    d.z->disp_pen_width = -1;
    EXPECT_EQ(xtov_disp_black_pen_width(d.z, 4), 5);
    int32_t saved[16];
    // The first call puts the computed widths into the record and hands out the old ones; the
    // second call puts the old ones back.
    xtov_pen_width_swap(d.z, nullptr, saved);
    EXPECT_EQ(d.z->pen_width[4], 5);
    EXPECT_EQ(saved[4], 3);
    xtov_pen_width_swap(d.z, saved, nullptr);
    EXPECT_EQ(d.z->pen_width[4], 3);
}

TEST(ViewWindowTest, PenCacheWrapsColoursAndRows)
{
    Drawing d;
    platform::ImageDC dc(10, 10);
    int color = 0;
    // Colour -1 wraps to entry 15 and, below, 16 wraps to 0. The returned pen is the one selected
    // before and is kept for the end.
    platform::Pen* old = xtov_select_pen(d.z, &dc, -1, 1, 0, 0, &color);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(color, d.z->pen_color[15]);
    EXPECT_NE(d.z->pen_cache[15][1], nullptr);
    xtov_select_pen(d.z, &dc, 16, 9, 0, 0, &color);
    EXPECT_EQ(color, d.z->pen_color[0]);
    EXPECT_NE(d.z->pen_cache[0][0], nullptr);  // style 9 wraps to 0
    d.z->lock_layer[7] = 1;
    xtov_select_pen(d.z, &dc, 2, 3, 7, 1, &color);
    EXPECT_EQ(color, static_cast<int>(d.z->lock_layer_color));
    EXPECT_NE(d.z->pen_cache[18][1], nullptr);  // locked row, solid column
    // The first pen goes back into the device before the flush, so that no cached pen is still
    // selected when the cache is emptied.
    dc.select_pen(old);
    xtov_pen_cache_flush(d.z);
    EXPECT_EQ(d.z->pen_cache[15][1], nullptr);
    EXPECT_EQ(d.z->pen_row_color[15], 0);
    // A hidden colour selects nothing.
    d.z->pen_width[6] = -1;
    // A display width of 0 or more could override the -1 of colour 6, and the colour would not be
    // hidden.
    d.z->disp_pen_width = -1;
    EXPECT_EQ(xtov_select_pen(d.z, &dc, 6, 1, 0, 0, nullptr), nullptr);
}

TEST(ViewWindowTest, PreparationSetsTheResolution)
{
    Drawing d;
    platform::ImageDC dc(10, 10, 600);
    // Both layers are switched off first to show that the preparation switches them on again.
    d.z->disp_layer[0] = 0;
    d.z->disp_layer[255] = 0;
    d.z->disp_bscale = 3;
    EXPECT_DOUBLE_EQ(xtov_disp_prepare(d.z, &dc), 3);
    EXPECT_EQ(d.z->disp_layer[0], 1);
    EXPECT_EQ(d.z->disp_layer[255], 1);
    EXPECT_DOUBLE_EQ(d.z->device_dpi, 254.0);
    d.z->print_device = 1;
    xtov_disp_prepare(d.z, &dc);
    EXPECT_DOUBLE_EQ(d.z->device_dpi, 600.0);
    d.z->print_device = 2;
    xtov_disp_prepare(d.z, &dc);
    EXPECT_DOUBLE_EQ(d.z->device_dpi, 2540.0);
    // An unknown device is reset to 0 and takes the 600 dpi given to the ImageDC.
    d.z->print_device = 9;
    xtov_disp_prepare(d.z, &dc);
    EXPECT_EQ(d.z->print_device, 0);
    EXPECT_DOUBLE_EQ(d.z->device_dpi, 600.0);
    // Paper size on the screen: 400 units of 0.001 mm at 1:100 are 0.004 mm
    // of paper.
    d.z->disp_pen_width = 0;
    xtov_disp_prepare(d.z, &dc);
    // 0.004 mm is about 0.000157 inch, and 400 pixels on it make 2540000 dpi.
    EXPECT_NEAR(d.z->device_dpi, 400.0 / (400 * 0.001 / 100 / 25.4), 1e-6);
    EXPECT_DOUBLE_EQ(xtov_disp_prepare(nullptr, &dc), 1.0);
    // dc is declared after d and destroyed before it, so the record must not keep a pointer to it.
    d.z->device_dc = nullptr;
}

}  // namespace
