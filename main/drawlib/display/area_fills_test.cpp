/*
 * Builds small drawings of squares, a circle and control texts, paints them on a 400 by 300 image
 * and compares single pixels inside and outside the outlines. Most tests go through the whole
 * display with its paint mode on; others call the exported fills directly, which paint without
 * drawing the lines. Colours are written with red in the low byte, so 0x0000FF is red and 0xFF0000
 * is blue. A pixel that no fill reached is expected to be white.
 */
#include <gtest/gtest.h>

#include "main/drawlib/display/display_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "platform/text/cp932.h"

namespace {

using display_test::Drawing;
using platform::ImageDC;

constexpr platform::ColorRef kWhite = 0xFFFFFF;

int area_fills_line(ZumenRecord* z, double x1, double y1, double x2, double y2, int layer = 1, int group = 1,
         int color = 2)
{
    return xtov_line_set_d(z, nullptr, 0, layer, group, color, 1, x1, y1, x2, y2, 0);
}

// The sides run end to end, so that they chain into one outline. An open square lacks the side
// from (x, y + s) back to (x, y).
void square(ZumenRecord* z, double x, double y, double s, int layer = 1, int group = 1, bool open = false)
{
    area_fills_line(z, x, y, x + s, y, layer, group);
    area_fills_line(z, x + s, y, x + s, y + s, layer, group);
    area_fills_line(z, x + s, y + s, x, y + s, layer, group);
    if (!open) area_fills_line(z, x, y + s, x, y, layer, group);
}

void area_fills_text(ZumenRecord* z, const char* s, int group)
{
    // The text stands at (300, 280), away from the sampled pixels, so its glyphs cannot be taken
    // for a fill.
    xtov_text_set_attr(z, 0, 1, group, 2, 1, 300, 280, 5, 5, 0, 0, 0, 0, s, 0);
}

platform::ColorRef shown(Drawing& d, int x, int y, int paint_mode = 1)
{
    // A new image for each call, so that paint from an earlier call cannot show in the pixel read.
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, paint_mode);
    return dc.get_pixel(x, y);
}

TEST(AreaFillsTest, LayerOutlinesOpenOrClosed)
{
    for (int strict : {0, 1}) {
        Drawing d;
        square(d.z, 50, 50, 40, 3, 1, true);  // one side missing
        d.z->paint_layer_color[3] = 0x0000FF;
        d.z->not_paint_close_sw = strict;
        // (70, 70) is the middle of the square from 50 to 90: with the switch at 0 the missing
        // side is bridged and it fills, with 1 the open outline stays empty.
        EXPECT_EQ(shown(d, 70, 70), strict ? kWhite : 0x0000FFu) << strict;
    }
    Drawing d;
    square(d.z, 50, 50, 40, 3);
    square(d.z, 200, 100, 40, 3);
    d.z->paint_layer_color[3] = 0x0000FF;
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 1);
    EXPECT_EQ(dc.get_pixel(70, 70), 0x0000FFu);
    EXPECT_EQ(dc.get_pixel(220, 120), 0x0000FFu);
    // The point lies between the squares, which end at x = 90 and begin at x = 200, so paint here
    // would mean the two were joined into one outline.
    EXPECT_EQ(dc.get_pixel(150, 80), kWhite);
    // Without paint mode bit 0 nothing is filled.
    EXPECT_EQ(shown(d, 70, 70, 0), kWhite);
}

TEST(AreaFillsTest, CircleIsFilledAsChords)
{
    Drawing d;
    const int i = xtov_yoyaku(d.z, 0, 2);
    xtov_arc_write(d.z, i, 5, 1, 2, 1, 200, 150, 60, 0, 360);
    d.z->paint_layer_color[5] = 0x00FF00;
    EXPECT_EQ(shown(d, 200, 150), 0x00FF00u);
    // This point is 55 above the centre of a circle of radius 60, so coarse chords could miss it:
    // the flat side of a hexagon would come only to about 52.
    EXPECT_EQ(shown(d, 200, 95), 0x00FF00u);
    EXPECT_EQ(shown(d, 100, 150), kWhite);
}

TEST(AreaFillsTest, PaintLayerRangeInOneColour)
{
    Drawing d;
    square(d.z, 20, 20, 40, 3);
    square(d.z, 120, 20, 40, 4);
    square(d.z, 220, 20, 40, 5);
    d.z->paint_layer_color[3] = 0x0000FF;
    d.z->paint_layer_color[4] = -1;  // never filled
    d.z->paint_layer_color[5] = 0xFF0000;
    ImageDC dc(400, 300);
    // The colour given here replaces the red of layer 3 and the blue of layer 5, but does not
    // bring back layer 4 with its -1.
    EXPECT_EQ(xtov_paint_layer(d.z, &dc, 0, 13, 3, 5, 0x00FF00), 1);
    EXPECT_EQ(dc.get_pixel(40, 40), 0x00FF00u);
    EXPECT_EQ(dc.get_pixel(140, 40), kWhite);
    EXPECT_EQ(dc.get_pixel(240, 40), 0x00FF00u);
}

TEST(AreaFillsTest, LockedLayersInTheLockColour)
{
    Drawing d;
    square(d.z, 50, 50, 40, 3);
    d.z->paint_layer_color[3] = 0x0000FF;
    d.z->lock_layer[3] = 1;
    d.z->lock_paint_same_color_sw = 0;
    d.z->lock_layer_color = 0x123456;
    EXPECT_EQ(shown(d, 70, 70), 0x123456u);
    // Only the switch changes between the two displays: at 0 the locked layer takes the lock
    // colour, at 1 it keeps its own.
    d.z->lock_paint_same_color_sw = 1;
    EXPECT_EQ(shown(d, 70, 70), 0x0000FFu);
}

TEST(AreaFillsTest, EachOutlineTakesItsOwnPenColour)
{
    // Two squares whose lines alternate in the drawing: while the first
    // outline is chained, pieces of the second move about.
    Drawing d;
    const double a[4][4] = {{20, 20, 80, 20}, {80, 20, 80, 80}, {80, 80, 20, 80}, {20, 80, 20, 20}};
    for (int k = 0; k < 4; ++k) {
        area_fills_line(d.z, a[k][0], a[k][1], a[k][2], a[k][3], 6, 1, 2);
        area_fills_line(d.z, a[k][0] + 200, a[k][1], a[k][2] + 200, a[k][3], 6, 1, 4);
    }
    // With -2 the layer has no single colour: each square is expected in the colour of the pen its
    // lines were drawn with, 2 on the left and 4 on the right.
    d.z->paint_layer_color[6] = -2;
    ImageDC dc(400, 300);
    xtov_paint_all_layer(d.z, &dc, 0, 13);
    EXPECT_EQ(dc.get_pixel(50, 50), static_cast<platform::ColorRef>(d.z->pen_color[2]));
    EXPECT_EQ(dc.get_pixel(250, 50), static_cast<platform::ColorRef>(d.z->pen_color[4]));
}

TEST(AreaFillsTest, GroupColoursFromControlTexts)
{
    // The second case shows that the keyword may be in small letters, that a space may follow it,
    // and that parts out of range are cut to 0..255: 300 becomes 255 and -5 becomes 0.
    const struct {
        const char* keyword;
        platform::ColorRef want;
    } cases[] = {
        {"&VOQ.RGB&255,0,0", 0x0000FF},
        {"&voq.rgb& 300,-5,0", 0x0000FF},
        {"&VOQ.RGB&0,0,255", 0xFF0000},
    };
    for (const auto& c : cases) {
        Drawing d;
        square(d.z, 50, 50, 40, 1, 7);
        area_fills_text(d.z, c.keyword, 7);
        EXPECT_EQ(shown(d, 70, 70), c.want) << c.keyword;
    }
}

TEST(AreaFillsTest, NamedColours)
{
    for (bool wide : {false, true}) {
        Drawing d;
        square(d.z, 50, 50, 40, 1, 7);
        square(d.z, 150, 50, 40, 1, 8);
        const std::string def = wide ? platform::utf8_to_cp932("＆ＶＯＱ．ＮＡＭＥ＆ｈａｌｌ，０，２５５，０")
                                     : std::string("&VOQ.NAME&hall,0,255,0");
        // The name is defined in group 9, which has no square, and used from group 7, so a
        // definition holds beyond its own group.
        area_fills_text(d.z, def.c_str(), 9);
        area_fills_text(d.z, wide ? platform::utf8_to_cp932("ｈａｌｌ").c_str() : "hall", 7);
        area_fills_text(d.z, wide ? platform::utf8_to_cp932("Ｈａｌｌ").c_str() : "Hall", 8);
        ImageDC dc(400, 300);
        xtov_gdisp(d.z, &dc, 0, 13, 1);
        EXPECT_EQ(dc.get_pixel(70, 70), 0x00FF00u) << wide;
        // "Hall" differs from the defined "hall" only by its capital, and group 8 stays unpainted:
        // names are matched by case, in both half and full width.
        EXPECT_EQ(dc.get_pixel(170, 70), kWhite) << wide;
        // Only the group asked for.
        ImageDC one(400, 300);
        xtov_paint_group(d.z, &one, 0, 13, 8, 0);
        // Group 7 would be green in a full display; it stays white because only group 8 was asked
        // for.
        EXPECT_EQ(one.get_pixel(70, 70), kWhite);
    }
}

}  // namespace
