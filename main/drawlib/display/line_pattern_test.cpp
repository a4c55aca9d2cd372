/*
 * Checks the line-pattern drawer by drawing single horizontal pieces into an image and reading the
 * pixels back. The fixture gives each test a fresh drawing and a white image, and its helpers turn
 * a pixel row into runs of black, which are compared with runs worked out from the pattern
 * lengths. Some tests make two calls in a row on one drawing, because the pattern position left by
 * the first is what the second continues from or resets.
 */
#include <gtest/gtest.h>

#include "main/drawlib/display/display_test_support.h"
#include "main/drawlib/display/line_drawing.h"

namespace {

using display_test::Drawing;

struct PatternCase : ::testing::Test {
    Drawing d;
    platform::ImageDC dc{300, 20};
    PatternCase()
    {
        d.z->device_dpi = 254.0;  // ten pixels a millimetre
        d.z->pattern_style = 2;   // 4, -1
        // With a limit of 0, pieces that fall on a single pixel are drawn at once instead of being
        // thinned.
        d.z->dot_skip_limit = 0;
    }
    bool on(int x, int y = 10) const { return dc.get_pixel(x, y) == 0; }
    // The runs of set pixels along row y from x0 up to x1.
    std::vector<std::pair<int, int>> runs(int x0, int x1, int y = 10) const
    {
        std::vector<std::pair<int, int>> out;
        for (int x = x0; x < x1; ++x) {
            if (!on(x, y)) continue;
            if (!out.empty() && out.back().second == x - 1)
                out.back().second = x;
            else
                out.emplace_back(x, x);
        }
        return out;
    }
};

using Runs = std::vector<std::pair<int, int>>;

TEST_F(PatternCase, DashesAreMillimetresAtTheDeviceResolution)
{
    xtov_draw_pattern_line(d.z, &dc, 0, 10, 100, 10, 0, 1);
    // 40 drawn, 10 skipped, 40 drawn, 10 skipped, and the end point shown.
    EXPECT_EQ(runs(0, 120), (Runs{{0, 39}, {50, 89}, {100, 100}}));
    EXPECT_EQ(d.z->pattern_pos, 0);

    // Twice the resolution: twice as many pixels a dash.
    platform::ImageDC big(300, 20);
    d.z->device_dpi = 508.0;
    xtov_draw_pattern_line(d.z, &big, 0, 10, 200, 10, 0, 0);
    int first_gap = -1;
    for (int x = 0; x < 200 && first_gap < 0; ++x)
        if (big.get_pixel(x, 10) != 0) first_gap = x;
    EXPECT_EQ(first_gap, 80);
}

TEST_F(PatternCase, ShortLinesAreCentredOnTheirFirstDash)
{
    // The line is 3 mm, shorter than dash, gap and dash together (9 mm), so the pattern starts (9
    // - 3) / 2 = 3 mm in: 1 mm of the first dash, the gap, then 1 mm of the next dash.
    xtov_draw_pattern_line(d.z, &dc, 0, 10, 30, 10, 0, 0);
    EXPECT_EQ(runs(0, 40), (Runs{{0, 9}, {20, 29}}));
}

TEST_F(PatternCase, PatternRunsOnAcrossPieces)
{
    xtov_draw_pattern_line(d.z, &dc, 0, 10, 95, 10, 0, 0);
    xtov_draw_pattern_line(d.z, &dc, 95, 10, 150, 10, 1, 1);
    // The gap begun in the first piece ends in the second.
    EXPECT_EQ(runs(0, 160), (Runs{{0, 39}, {50, 89}, {100, 139}, {150, 150}}));
    // A piece that starts afresh begins with a dash again.
    platform::ImageDC fresh(300, 20);
    xtov_draw_pattern_line(d.z, &fresh, 0, 10, 95, 10, 0, 0);
    // Not continuing, 5.5 mm starts (9 - 5.5) / 2 = 1.75 mm into the dash, so pixel 96 is black
    // where the run-on pattern had its gap.
    xtov_draw_pattern_line(d.z, &fresh, 95, 10, 150, 10, 0, 1);
    EXPECT_EQ(fresh.get_pixel(96, 10), 0u);
}

TEST_F(PatternCase, TinyPiecesDrawNothing)
{
    d.z->pattern_pos = 2.5;
    d.z->pattern_index = 1;
    // The pattern state is reset before the zero length makes the drawer return, so the index goes
    // back to 0 although nothing is drawn.
    xtov_draw_pattern_line(d.z, &dc, 5, 10, 5, 10, 0, 1);
    EXPECT_EQ(display_test::ink(dc), 0);
    EXPECT_EQ(d.z->pattern_index, 0);
    d.z->device_dpi = 0;
    xtov_draw_pattern_line(d.z, &dc, 5, 10, 200, 10, 0, 1);
    EXPECT_EQ(display_test::ink(dc), 0);
}

TEST_F(PatternCase, SolidPiecesShowTheirEnd)
{
    d.z->pattern_style = 1;
    xtov_draw_pattern_line(d.z, &dc, 10, 10, 20, 10, 0, 1);
    EXPECT_EQ(runs(0, 40), (Runs{{10, 20}}));
    d.z->last_win_dot_sw = 0;
    platform::ImageDC other(300, 20);
    // A line leaves out its end pixel; with the switch off it is not extended by one, so pixel 20
    // stays white.
    xtov_draw_pattern_line(d.z, &other, 10, 10, 20, 10, 0, 1);
    EXPECT_NE(other.get_pixel(19, 10), 0xFFFFFFu);
    EXPECT_EQ(other.get_pixel(20, 10), 0xFFFFFFu);
}

TEST_F(PatternCase, DotsAreThinned)
{
    d.z->pattern_style = 1;
    d.z->dot_skip_limit = 2;
    // Each piece is 0.2 pixels long and rounds to one pixel, so it passes through the dot counter:
    // 0 and 1 are below the limit of 2, the third call is not.
    for (int k = 0; k < 3; ++k) xtov_draw_pattern_line(d.z, &dc, 50 + 10 * k, 10, 50.2 + 10 * k, 10, 0, 1);
    // Two skipped, the third drawn.
    EXPECT_FALSE(on(50));
    EXPECT_FALSE(on(60));
    EXPECT_TRUE(on(70));
}

}  // namespace
