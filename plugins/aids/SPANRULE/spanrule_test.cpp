// SPANRULE in a host: ENCENTER's crosses at picked circles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/table/xproc.h"
#include "plugins/aids/SPANRULE/box_figures.h"
#include "plugins/aids/SPANRULE/division_ticks.h"
#include "plugins/aids/aids_test_support.h"

namespace {

using aids_test::AidsTest;

class Encenter : public AidsTest {
protected:
    void run_cross()
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run("ENCENTER", "SPANRULE.DLL");
    }
    void circle(double cx, double cy, double r)
    {
        xtov_set_arc(z, nullptr, 0, 0, cx, cy, r, 0, 360, 1, 1, 1, 1);
    }
};

TEST_F(Encenter, APercentageOfTheRadiusOrAFixedArmAndAMissIsRefused)
{
    circle(300, 300, 100);
    write_settings("SPANRULE", "[ENCENTER]\r\nm_percent=100\r\n");
    s.click(620, 470);                           // leave the panel for the picks
    s.click(50, 50);                             // nothing there
    s.click(400, 300);                           // the circle
    s.right_click(400, 300);                     // back to the panel
    s.right_click(620, 470);                     // end
    run_cross();
    const std::string dump = s.dump();
    EXPECT_NE(dump.find(plugin_test::line_row(200, 300, 400, 300)), std::string::npos) << dump;
    EXPECT_NE(dump.find(plugin_test::line_row(300, 200, 300, 400)), std::string::npos) << dump;
    EXPECT_EQ(plugin_test::seen().warnings, 1);

    // A fixed arm of 30 mm in a drawing of 1 unit a mm.
    write_settings("SPANRULE", "[ENCENTER]\r\nmen_mode=1\r\nm_length=30\r\n");
    z->slot_array[0][0] = 0xFFFF;
    circle(300, 300, 100);
    s.click(620, 470);
    s.click(300, 200);
    s.right_click(300, 200);
    s.right_click(620, 470);
    run_cross();
    const std::string fixed = s.dump();
    EXPECT_NE(fixed.find(plugin_test::line_row(270, 300, 330, 300)), std::string::npos) << fixed;
    EXPECT_EQ(setting("SPANRULE", "ENCENTER", "men_mode", -1), 1);
}

}  // namespace

namespace {

class Tline : public aids_test::AidsTest {
protected:
    void run_tline()
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run("TLINE", "SPANRULE.DLL");
    }
};

TEST_F(Tline, FromTheFarEndOfAPickedLineAndTheMiddleTakesTheStart)
{
    xtov_set_line(z, nullptr, 0, 0, 100, 400, 300, 400, 1, 1, 1, 1);
    s.click(620, 470);                        // leave the panel
    s.click(120, 400);                        // near the start: from the end (300, 400)
    s.click(300, 100);                        // a line to here
    s.right_click(300, 100);                  // back to the pick
    s.click(200, 400);                        // the middle: from the start
    s.click(100, 100);
    s.right_click(100, 100);
    s.right_click(100, 100);                  // back to the panel
    s.right_click(620, 470);                  // end
    run_tline();
    const std::string dump = s.dump();
    EXPECT_NE(dump.find(plugin_test::line_row(300, 400, 300, 100)), std::string::npos) << dump;
    EXPECT_NE(dump.find(plugin_test::line_row(100, 400, 100, 100)), std::string::npos) << dump;
}

TEST_F(Tline, FromTheCrossingOfTwoLinesAndParallelLinesAreRefused)
{
    write_settings("SPANRULE", "[TLINE]\r\na_mode=1\r\n");
    xtov_set_line(z, nullptr, 0, 0, 100, 200, 200, 200, 1, 1, 1, 1);  // y = 200 from 100 to 200
    xtov_set_line(z, nullptr, 0, 0, 400, 100, 400, 150, 1, 1, 1, 1);  // x = 400, above the first's line
    xtov_set_line(z, nullptr, 0, 0, 100, 300, 200, 300, 1, 1, 1, 1);  // parallel to the first
    s.click(620, 470);
    s.click(150, 200);   // 線１
    s.click(150, 300);   // 線２: parallel, refused
    s.click(400, 120);   // 線２
    s.click(500, 400);   // a line from the crossing (400, 200)
    s.right_click(500, 400);
    s.right_click(500, 400);
    s.right_click(620, 470);
    run_tline();
    const std::string dump = s.dump();
    EXPECT_NE(dump.find(plugin_test::line_row(400, 200, 500, 400)), std::string::npos) << dump;
    EXPECT_EQ(plugin_test::seen().warnings, 1);
}

}  // namespace

namespace {

class Spanrule : public aids_test::AidsTest {
protected:
    void run_spanrule()
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run("SPANRULE", "SPANRULE.DLL");
    }
};

TEST_F(Spanrule, ByAngleThroughEachClickAndThroughTwoPoints)
{
    write_settings("SPANRULE", "[SPANRULE]\r\nm_angle=90\r\n");
    s.click(620, 470);          // leave the panel
    s.click(300, 200);          // a vertical line through here
    s.right_click(300, 200);    // back to the panel
    s.right_click(620, 470);    // end
    run_spanrule();
    const std::string dump = s.dump();
    EXPECT_NE(dump.find(plugin_test::line_row(300, 2147482647, 300, -2147482647)), std::string::npos) << dump;
    // The preview behind the end is gone: one line in the drawing.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 1) << dump;

    write_settings("SPANRULE", "[SPANRULE]\r\nm_mode=1\r\n");
    z->slot_array[0][0] = 0xFFFF;
    s.click(620, 470);
    s.click(100, 100).click(200, 100);  // through the middle of both, along them
    s.click(100, 100).right_click(150, 150);  // the right button at the second point goes back
    s.right_click(150, 150);
    s.right_click(620, 470);
    run_spanrule();
    const std::string two = s.dump();
    EXPECT_EQ(two, plugin_test::line_row(-2147482647, 100, 2147482647, 100)) << two;
}

}  // namespace

namespace {

class Footline : public aids_test::AidsTest {
protected:
    void run_foot()
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run("FOOTLINE", "SPANRULE.DLL");
    }
};

TEST_F(Footline, ThePerpendicularFromAPointOfALineToTheFootOfTheClick)
{
    xtov_set_line(z, nullptr, 0, 0, 100, 300, 500, 300, 1, 1, 1, 1);  // horizontal
    s.click(50, 50);                        // a miss
    s.click(200, 300);                      // the line
    s.click(250, 300);                      // from here ...
    s.move(300, 150).move(320, 100);        // the preview follows
    s.click(320, 100);                      // ... up to the foot of this point: (250, 100)
    s.right_click(600, 400);                // no further line
    run_foot();
    const std::string dump = s.dump();
    EXPECT_NE(dump.find(plugin_test::line_row(250, 300, 250, 100)), std::string::npos) << dump;
    EXPECT_EQ(plugin_test::seen().warnings, 1);
    EXPECT_GT(plugin_test::seen().hook_draws, 0);
    EXPECT_EQ(plugin_test::seen().unbalanced, 0);
}

}  // namespace

namespace {

TEST(DivisionTicks, CountsSidesAndLengthsOnLinesAndCircles)
{
    using spanrule::arc_ticks;
    using spanrule::line_ticks;
    EXPECT_EQ(line_ticks({0, 0}, {400, 0}, 4, false, 100, 1).size(), 3u);
    EXPECT_EQ(line_ticks({0, 0}, {400, 0}, 4, true, 100, 1).size(), 5u);
    EXPECT_TRUE(line_ticks({5, 5}, {5, 5}, 4, true, 100, 1).empty());
    // One-sided ticks on a line are half as long; both sides the whole.
    const auto one = line_ticks({0, 0}, {400, 0}, 4, false, 100, 1);
    EXPECT_DOUBLE_EQ(one[0].a.x, 100);
    EXPECT_DOUBLE_EQ(one[0].b.y, 50);
    const auto other = line_ticks({0, 0}, {400, 0}, 4, false, 100, 2);
    EXPECT_DOUBLE_EQ(other[0].b.y, -50);
    const auto both = line_ticks({0, 0}, {400, 0}, 4, false, 100, 3);
    EXPECT_DOUBLE_EQ(both[0].a.y, -50);
    EXPECT_DOUBLE_EQ(both[0].b.y, 50);
    // A full circle with the ends: the tick at the start angle twice; a
    // one-sided tick has the full length.
    const auto circle = arc_ticks({0, 0}, 200, 0, 360, 4, true, 100, 1);
    ASSERT_EQ(circle.size(), 5u);
    EXPECT_NEAR(circle[0].a.x, 100, 1e-9);
    EXPECT_NEAR(circle[0].b.x, 200, 1e-9);
    EXPECT_NEAR(circle[4].a.x, circle[0].a.x, 1e-6);
    EXPECT_NEAR(circle[4].a.y, circle[0].a.y, 1e-6);
    const auto outside = arc_ticks({0, 0}, 200, 0, 0, 4, false, 100, 2);
    ASSERT_EQ(outside.size(), 3u);
    EXPECT_NEAR(std::hypot(outside[1].b.x, outside[1].b.y), 300, 1e-9);
}

class Sui2 : public aids_test::AidsTest {
protected:
    void run_sui2()
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run("SUI2", "SPANRULE.DLL");
    }
};

TEST_F(Sui2, TwoPointsGiveTheLineAndItsTicksOnConfirmation)
{
    write_settings("SPANRULE", "[SUI2]\r\nm_bunkatu=4\r\nm_side=1\r\nm_length=40\r\n");
    s.click(620, 470);                     // leave the panel
    s.click(100, 300).click(500, 300);     // the two points
    s.move(300, 250).move(310, 240);       // the preview follows
    s.click(310, 240);                     // confirmed
    s.right_click(600, 400);               // back to the first point
    s.right_click(600, 400);               // back to the panel
    s.right_click(620, 470);               // end
    run_sui2();
    const std::vector<std::string> lines = plugin_test::sorted_lines(s.dump());
    const std::vector<std::string> expected = plugin_test::sorted(
        {plugin_test::line_row(100, 300, 500, 300).substr(0, plugin_test::line_row(100, 300, 500, 300).size() - 1),
         plugin_test::line_row(200, 280, 200, 320).substr(0, plugin_test::line_row(200, 280, 200, 320).size() - 1),
         plugin_test::line_row(300, 280, 300, 320).substr(0, plugin_test::line_row(300, 280, 300, 320).size() - 1),
         plugin_test::line_row(400, 280, 400, 320).substr(0, plugin_test::line_row(400, 280, 400, 320).size() - 1)});
    EXPECT_EQ(lines, expected) << s.dump();
    EXPECT_EQ(plugin_test::seen().unbalanced, 0);
    EXPECT_GT(plugin_test::seen().hook_draws, 0);
}

}  // namespace

namespace {

TEST_F(Sui2, APickedCircleTakesOutsideTicksInItsAttributesAndTheActiveOnesStay)
{
    write_settings("SPANRULE", "[SUI2]\r\nm_mode=1\r\nm_bunkatu=4\r\nm_edge=1\r\nm_length=50\r\nm_atr=1\r\n");
    xtov_set_arc(z, nullptr, 0, 0, 300, 240, 100, 0, 360, 3, 7, 5, 2);
    const int layer = z->active_layer, colour = z->active_color;
    s.click(620, 470);          // leave the panel
    s.click(400, 240);          // the circle
    s.move(600, 240);           // outside it
    s.click(600, 240);          // confirmed
    s.right_click(600, 400);    // back to the panel
    s.right_click(620, 470);
    run("SUI2", "SPANRULE.DLL");
    const std::string dump = s.dump();
    // Five ticks (the start angle twice), outward from the circle.
    plugin_test::LineAttrs a;
    a.layer = 3;
    a.group = 7;
    a.colour = 5;
    a.style = 2;
    EXPECT_NE(dump.find(plugin_test::line_row(400, 240, 450, 240, a)), std::string::npos) << dump;
    EXPECT_NE(dump.find(plugin_test::line_row(300, 140, 300, 90, a)), std::string::npos) << dump;
    int lines = 0;
    for (size_t at = dump.find("line "); at != std::string::npos; at = dump.find("line ", at + 1)) ++lines;
    EXPECT_EQ(lines, 5) << dump;
    EXPECT_EQ(z->active_layer, layer);
    EXPECT_EQ(z->active_color, colour);
}

}  // namespace

namespace {

TEST(BoxFigures, OutlinesOfTheThreeShapesAlongALine)
{
    using spanrule::BoxShape;
    using spanrule::box_figure;
    // The arrow between points 100 apart, W = 10: the head from 95 to 100,
    // W wide; the shaft W/2 wide.
    const auto arrow = box_figure(BoxShape::Arrow, {0, 0}, {100, 0}, 10);
    ASSERT_EQ(arrow.size(), 7u);
    EXPECT_NEAR(arrow[0].a.x, 0, 1e-9);
    EXPECT_NEAR(arrow[0].a.y, -2.5, 1e-9);
    EXPECT_NEAR(arrow[0].b.y, 2.5, 1e-9);
    EXPECT_NEAR(arrow[2].a.x, 95, 1e-9);
    EXPECT_NEAR(arrow[2].b.y, 5, 1e-9);
    EXPECT_NEAR(arrow[3].b.x, 100, 1e-9);
    EXPECT_NEAR(arrow[3].b.y, 0, 1e-9);
    EXPECT_NEAR(arrow[4].b.y, -5, 1e-9);
    EXPECT_NEAR(arrow[6].b.x, arrow[0].a.x, 1e-9);
    EXPECT_NEAR(arrow[6].b.y, arrow[0].a.y, 1e-9);
    // Closed outlines: a box of four lines, a triangle of three to B.
    const auto box = box_figure(BoxShape::Box, {0, 0}, {0, 50}, 20);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_NEAR(box[1].b.x, -10, 1e-9);
    EXPECT_NEAR(box[1].b.y, 50, 1e-9);
    EXPECT_NEAR(box[3].b.x, box[0].a.x, 1e-9);
    const auto triangle = box_figure(BoxShape::Triangle, {0, 0}, {100, 0}, 20);
    ASSERT_EQ(triangle.size(), 3u);
    EXPECT_NEAR(triangle[1].b.x, 100, 1e-9);
    EXPECT_NEAR(triangle[1].b.y, 0, 1e-9);
}

TEST(BoxFigures, DivisionsShiftsFlipsAndArcs)
{
    using spanrule::box_figures_on_arc;
    using spanrule::box_figures_on_line;
    spanrule::BoxFigureSettings s;
    s.shape = spanrule::BoxShape::Triangle;
    s.parts = 4;
    s.width = 10;
    s.length = 20;
    s.shift = 30;
    // One figure over the whole line, shifted to side 1 (a quarter turn
    // clockwise of the line's angle); Ctrl turns it to point back.
    auto whole = box_figures_on_line({0, 0}, {100, 0}, 1, s);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_NEAR(whole[0][1].b.x, 100, 1e-9);
    EXPECT_NEAR(whole[0][1].b.y, 30, 1e-9);
    s.flip = true;
    whole = box_figures_on_line({0, 0}, {100, 0}, 3, s);
    EXPECT_NEAR(whole[0][1].b.x, 0, 1e-9);
    EXPECT_NEAR(whole[0][1].b.y, 0, 1e-9);
    s.flip = false;
    EXPECT_TRUE(box_figures_on_line({5, 5}, {5, 5}, 3, s).empty());
    // Figures of length 20 at the division points, the ends only with `edge`.
    s.at_divisions = true;
    auto at = box_figures_on_line({0, 0}, {400, 0}, 3, s);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0][0].a.x, 90, 1e-9);
    EXPECT_NEAR(at[0][1].b.x, 110, 1e-9);
    s.edge = true;
    EXPECT_EQ(box_figures_on_line({0, 0}, {400, 0}, 3, s).size(), 5u);
    // Across a circle of radius 100 outside by 30: the figure at angle 0
    // stands at x = 130, across the radius from one side to the other.
    const auto arc = box_figures_on_arc({0, 0}, 100, 0, 0, 2, s);
    ASSERT_EQ(arc.size(), 5u);
    EXPECT_NEAR(arc[0][0].a.x, 130 + 5, 1e-9);
    EXPECT_NEAR(arc[0][1].b.x, 130, 1e-9);
    EXPECT_NEAR(std::fabs(arc[0][1].b.y), 10, 1e-9);
}

class Boxline : public aids_test::AidsTest {
protected:
    void run_boxline()
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run("BOXLINE", "SPANRULE.DLL");
    }
};

TEST_F(Boxline, ABoxBetweenTwoPointsFollowsThePointerAndIsWrittenInANewGroup)
{
    write_settings("SPANRULE", "[BOXLINE]\r\nm_width=40\r\n");
    xtov_set_line(z, nullptr, 0, 0, 100, 100, 200, 100, 1, 1, 1, 1);  // group 1 taken
    const int group = z->active_group;
    s.click(620, 470);                     // leave the panel
    s.click(100, 300);                     // the first point
    s.move(300, 300).move(400, 300);       // the box follows the pointer
    s.click(500, 300);                     // the second point
    s.move(310, 240);                      // the preview waits for the confirmation
    s.click(310, 240);                     // confirmed
    s.right_click(600, 400);               // back to the first point
    s.right_click(600, 400);               // back to the panel
    s.right_click(620, 470);               // end
    run_boxline();
    const std::string dump = s.dump();
    const std::vector<std::string> lines = plugin_test::sorted_lines(dump);
    ASSERT_EQ(lines.size(), 5u) << dump;
    // The box in the first free group after the taken 1.
    plugin_test::LineAttrs a;
    a.group = 2;
    auto row = [&](int x1, int y1, int x2, int y2) {
        const std::string r = plugin_test::line_row(x1, y1, x2, y2, a);
        return r.substr(0, r.size() - 1);
    };
    plugin_test::LineAttrs own;
    own.layer = 1;
    const std::string taken = plugin_test::line_row(100, 100, 200, 100, own);
    const std::vector<std::string> expected =
        plugin_test::sorted({taken.substr(0, taken.size() - 1), row(100, 280, 100, 320), row(100, 320, 500, 320), row(500, 320, 500, 280),
                             row(500, 280, 100, 280)});
    EXPECT_EQ(lines, expected) << dump;
    EXPECT_EQ(z->active_group, group);
    EXPECT_GT(plugin_test::seen().hook_draws, 0);
    EXPECT_EQ(plugin_test::seen().unbalanced, 0);
    EXPECT_EQ(setting("SPANRULE", "BOXLINE", "m_width", -1), 40);
}

TEST_F(Boxline, ArrowsAtTheDivisionsOfAPickedLineEachInAGroupAndCtrlTurnsThem)
{
    write_settings("SPANRULE",
                   "[BOXLINE]\r\nm_type=2\r\nm_mode=1\r\nm_bunkatu=2\r\nm_edge=1\r\nm_width=20\r\nm_length_sw=1\r\n"
                   "m_length=60\r\n");
    xtov_set_line(z, nullptr, 0, 0, 100, 300, 500, 300, 1, 1, 1, 1);
    const int group = z->active_group;
    s.click(620, 470);                    // leave the panel
    s.click(50, 50);                      // a miss
    s.click(200, 300);                    // the line
    s.click(300, 250, false, true);       // confirmed with Ctrl: pointing back
    s.right_click(600, 400);              // back to the panel
    s.right_click(620, 470);
    run_boxline();
    const std::string dump = s.dump();
    // Three arrows (N = 2 with the ends) of seven lines, each in a group
    // of its own after the taken 1; the middle one from 330 back to 270:
    // its tip at (270, 300), its tail across at x = 330.
    const std::vector<std::string> lines = plugin_test::sorted_lines(dump);
    ASSERT_EQ(lines.size(), 22u) << dump;
    for (const char* g : {"group=2 ", "group=3 ", "group=4 "}) {
        int n = 0;
        for (size_t at = dump.find(g); at != std::string::npos; at = dump.find(g, at + 1)) ++n;
        EXPECT_EQ(n, 7) << g << dump;
    }
    plugin_test::LineAttrs a;
    a.group = 3;
    EXPECT_NE(dump.find(plugin_test::line_row(330, 305, 330, 295, a)), std::string::npos) << dump;
    EXPECT_NE(dump.find(plugin_test::line_row(280, 290, 270, 300, a)), std::string::npos) << dump;
    EXPECT_EQ(plugin_test::seen().warnings, 1);
    EXPECT_EQ(z->active_group, group);
}

}  // namespace
