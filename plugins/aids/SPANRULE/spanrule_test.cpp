// SPANRULE in a host: ENCENTER's crosses at picked circles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/table/xproc.h"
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
