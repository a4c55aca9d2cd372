// PIERSEC's section builders apart from a host: bars at the corners and
// along the faces, the open hoop corners, the bar marks, the slab cases,
// the web-bar stages and the top bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plugins/detail/piersec/rc_sections.h"

namespace {

using piersec::RcPrimitive;

// Keeps the builder's order, which lets the tests below address a primitive by its index among
// those of the same part and kind.
std::vector<RcPrimitive> rc_of_part(const std::vector<RcPrimitive>& all, piersec::RcPart part, bool arcs)
{
    std::vector<RcPrimitive> out;
    for (const RcPrimitive& p : all)
        if (p.part == part && p.arc == arcs) out.push_back(p);
    return out;
}

TEST(RcSections, ColumnBarsAtTheCornersAndEvenlyAlongTheFaces)
{
    piersec::ColumnSection c;  // 500 x 500, cover 40, bar 20, 4 x 4
    std::vector<RcPrimitive> all;
    piersec::column_section(c, 1, 0, 0, all);
    const auto circles = rc_of_part(all, piersec::kRcCircleMark, true);
    // Four corners plus two bars on each of the four faces.
    ASSERT_EQ(circles.size(), 12u);
    // Corners first, at ±200 (250 - 40 - 10).
    EXPECT_EQ(circles[0].x1, -200);
    EXPECT_EQ(circles[0].y1, -200);
    // The corners are listed going round, so index 2 is diagonally opposite index 0.
    EXPECT_EQ(circles[2].x1, 200);
    EXPECT_EQ(circles[2].y1, 200);
    // Two bars on each face, 133.33 mm apart.
    EXPECT_NEAR(circles[4].x1, -200 + 133.333333, 1e-5);
    // Each step of the builder's loop adds a bar on one face and then its partner on the opposite
    // face; neighbours on the same face are therefore two indices apart.
    EXPECT_NEAR(circles[6].x1 - circles[4].x1, 133.333333, 1e-5);
    // Index 8 is the first bar of the second loop, where y varies and x stays on the face.
    EXPECT_NEAR(circles[8].y1, -200 + 133.333333, 1e-5);
    for (const RcPrimitive& p : circles) EXPECT_EQ(p.radius, 10);
    // The default line code is 1, so each of the 12 bars has a single stroke.
    EXPECT_EQ(rc_of_part(all, piersec::kRcLineMark, false).size(), 12u);
    // 2 x 2: the corner bars alone.
    c.rf_x_num = c.rf_y_num = 2;
    // The builder appends, so without this the 12 earlier circles would be counted again.
    all.clear();
    piersec::column_section(c, 1, 0, 0, all);
    EXPECT_EQ(rc_of_part(all, piersec::kRcCircleMark, true).size(), 4u);
}

TEST(RcSections, HoopStopsHalfABarShortOfEachCorner)
{
    piersec::ColumnSection c;
    std::vector<RcPrimitive> all;
    // A scale other than 1 and a centre away from the origin make a missing division by u or a
    // missing offset show up in the numbers.
    piersec::column_section(c, 0.5, 1000, 2000, all);  // 0.5 mm a unit
    const auto hoop = rc_of_part(all, piersec::kRcHoop, false);
    ASSERT_EQ(hoop.size(), 4u);
    // Inner half side 210 mm = 420 units, half a bar 10 mm = 20 units.
    EXPECT_EQ(hoop[0].x1, 1000 - 420 + 20);
    EXPECT_EQ(hoop[0].x2, 1000 + 420 - 20);
    EXPECT_EQ(hoop[0].y1, 2000 + 420);
    // hoop[1] is the side at x + 420; it too stops 20 units short of the corner at both ends.
    EXPECT_EQ(hoop[1].x1, 1000 + 420);
    EXPECT_EQ(hoop[1].y1, 2000 + 420 - 20);
    EXPECT_EQ(hoop[1].y2, 2000 - 420 + 20);
    const auto outline = rc_of_part(all, piersec::kRcOutline, false);
    ASSERT_EQ(outline.size(), 4u);
    // Half of 500 mm at 0.5 mm a unit is 500 units, outside the hoop's 420 by the 40 mm cover.
    EXPECT_EQ(outline[0].x1, 1000 - 500);
    EXPECT_EQ(outline[0].y1, 2000 + 500);
}

TEST(RcSections, BarMarks)
{
    struct Case {
        int code1, code2;
        size_t circles, lines;
    };
    // Covers each circle code with and without strokes: a code of 2 gives two primitives of its
    // kind, and 0 gives none.
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}, {0, 1, 0, 1}, {2, 2, 2, 2}};
    for (const Case& c : cases) {
        std::vector<RcPrimitive> all;
        piersec::bar_symbol({c.code1, c.code2, 20, 2.4}, 1, 0, 0, all);
        EXPECT_EQ(rc_of_part(all, piersec::kRcCircleMark, true).size(), c.circles);
        const auto lines = rc_of_part(all, piersec::kRcLineMark, false);
        ASSERT_EQ(lines.size(), c.lines);
        // The circles are added before the strokes, outer ring first, so all[0] and all[1] are the
        // two rings only for code 2.
        if (c.code1 == 2) {
            EXPECT_EQ(all[0].radius, 10);
            EXPECT_EQ(all[1].radius, 5);
        }
        if (!lines.empty()) {
            // The slash rises to the right on the sheet (stored y down).
            const double k = 20 * 2.4 * 17 / 48;
            // k is 17 here. Code 2 adds the same stroke first and the crossing one after it, so
            // this check holds for both codes.
            EXPECT_DOUBLE_EQ(lines[0].x1, -k);
            EXPECT_DOUBLE_EQ(lines[0].y1, k);
            EXPECT_DOUBLE_EQ(lines[0].x2, k);
            EXPECT_DOUBLE_EQ(lines[0].y2, -k);
        }
    }
}

TEST(RcSections, BeamOutlineForEachSlabSide)
{
    // Defaults: 400 x 700, slab 180; centre (0, 0): top -350, bottom 350,
    // faces ±200, slab underside -170, projections to ±333.
    struct Line {
        double x1, y1, x2, y2;
    };
    // Indexed by surab_de. The lines in each row stand in the order beam_section adds them, so
    // reordering the builder's calls fails this test even when the drawing looks the same.
    const std::vector<Line> expected[4] = {
        {{-200, -350, 200, -350}, {-200, -350, -200, 350}, {200, -350, 200, 350}, {-200, 350, 200, 350}},
        {{-333, -350, 200, -350}, {-333, -170, -200, -170}, {-200, -170, -200, 350}, {200, -350, 200, 350},
         {-200, 350, 200, 350}},
        {{-333, -350, 333, -350}, {-333, -170, -200, -170}, {200, -170, 333, -170}, {-200, -170, -200, 350},
         {200, -170, 200, 350}, {-200, 350, 200, 350}},
        {{-200, -350, 333, -350}, {200, -170, 333, -170}, {-200, -350, -200, 350}, {200, -170, 200, 350},
         {-200, 350, 200, 350}},
    };
    // Runs one step past the table: 4 is no slab case and must give no outline. The continue below
    // keeps expected[4] from being read.
    for (int side = 0; side < 5; ++side) {
        SCOPED_TRACE(side);
        piersec::BeamSection b;
        b.surab_de = side;
        std::vector<RcPrimitive> all;
        piersec::beam_section(b, 1, 0, 0, all);
        const auto outline = rc_of_part(all, piersec::kRcOutline, false);
        if (side == 4) {
            EXPECT_TRUE(outline.empty());
            continue;
        }
        // Has to stop the test on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(outline.size(), expected[side].size());
        for (size_t i = 0; i < outline.size(); ++i) {
            EXPECT_EQ(outline[i].x1, expected[side][i].x1) << i;
            EXPECT_EQ(outline[i].y1, expected[side][i].y1) << i;
            EXPECT_EQ(outline[i].x2, expected[side][i].x2) << i;
            EXPECT_EQ(outline[i].y2, expected[side][i].y2) << i;
        }
    }
}

TEST(RcSections, BeamWebStagesAndTopBars)
{
    piersec::BeamSection b;  // hara_num 2, top 3, bottom 4
    std::vector<RcPrimitive> all;
    piersec::beam_section(b, 1, 0, 0, all);
    const auto hoop_lines = rc_of_part(all, piersec::kRcHoop, false);
    const auto hoop_circles = rc_of_part(all, piersec::kRcHoop, true);
    // The stirrup's four lines, then per stage a tie and two hooks.
    ASSERT_EQ(hoop_lines.size(), 4u + 2 * 3);
    ASSERT_EQ(hoop_circles.size(), 2u * 4);
    // Half the inner height is 310 and the web bar's radius 8.5.
    const double ih = (700 - 80) / 2.0, s = 17 / 2.0;
    for (int stage = 1; stage <= 2; ++stage) {
        // Two stages make three gaps of 206.67, so the levels are -103.33 and 103.33.
        const double level = -ih + stage * 2 * ih / 3;
        // Skips the stirrup's four lines, then three lines per stage: the tie at 4 and 7, its
        // hooks directly after it.
        const RcPrimitive& tie = hoop_lines[4 + 3 * (stage - 1)];
        EXPECT_EQ(tie.style, 2);
        EXPECT_NEAR(tie.y1, level - s, 1e-9);
        EXPECT_NEAR(tie.x1, -160 + s, 1e-9);
        EXPECT_NEAR(tie.x2, 160 - s, 1e-9);
        EXPECT_EQ(hoop_lines[5 + 3 * (stage - 1)].style, 2);
        // Each stage adds four circles, left outer, left inner, right outer and right inner, so
        // index 0 of a group is the full ring and index 1 the one at 0.6 of its radius.
        EXPECT_NEAR(hoop_circles[4 * (stage - 1)].y1, level, 1e-9);
        EXPECT_EQ(hoop_circles[4 * (stage - 1)].radius, s);
        EXPECT_NEAR(hoop_circles[4 * (stage - 1) + 1].radius, 0.6 * s, 1e-12);
    }
    // Bars: 4 corners, one top bar midway, two bottom bars.
    const auto bars = rc_of_part(all, piersec::kRcCircleMark, true);
    ASSERT_EQ(bars.size(), 7u);
    // The middle one of three top bars: -150 + 300 / 2 = 0. Its y of -300 is the top, because y
    // runs down.
    EXPECT_EQ(bars[4].x1, 0);
    EXPECT_EQ(bars[4].y1, -(700 - 80 - 20) / 2.0);
    // With no stages the circles of the hoop part disappear altogether, as the stirrup itself
    // consists of lines.
    b.hara_num = 0;
    all.clear();
    piersec::beam_section(b, 1, 0, 0, all);
    EXPECT_EQ(rc_of_part(all, piersec::kRcHoop, true).size(), 0u);
}

TEST(RcSections, CountsFromTheSettingsAreBroughtIntoRange)
{
    piersec::ColumnSection c;
    // Zero and a negative count both end at the floor of 2.
    c.rf_x_num = 0, c.rf_y_num = -3;
    piersec::usable_counts(c);
    EXPECT_EQ(c.rf_x_num, 2);
    EXPECT_EQ(c.rf_y_num, 2);
    piersec::BeamSection b;
    // Covers a value just below each limit, with 0 for the bottom bars as well.
    b.top_num = 1, b.bottom_num = 0, b.hara_num = -1;
    piersec::usable_counts(b);
    EXPECT_EQ(b.top_num, 2);
    EXPECT_EQ(b.bottom_num, 2);
    EXPECT_EQ(b.hara_num, 0);
    std::vector<RcPrimitive> all;
    piersec::beam_section(b, 1, 0, 0, all);
    // Builds a section from the adjusted counts to show that no division in the spacing yields an
    // infinity or NaN.
    for (const RcPrimitive& p : all) EXPECT_TRUE(std::isfinite(p.x1) && std::isfinite(p.y1));
}

}  // namespace
