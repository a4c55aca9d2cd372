// C118 as a user runs it: the panel left with a click beside it, two
// corners per placement, the right button back to the panel and again to
// end.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp932.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

constexpr double kAreaBoxBesideX = 620, kAreaBoxBesideY = 460;

std::string area_box_line(int x1, int y1, int x2, int y2, int group = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.group = group});
}

// The rectangle as C118 writes it: bottom, right, top, left from (l, b).
std::string rect(int l, int b, int r, int t, int group = 1)
{
    return area_box_line(l, b, r, b, group) + area_box_line(r, b, r, t, group) + area_box_line(r, t, l, t, group) + area_box_line(l, t, l, b, group);
}

std::string c118_settings(const std::string& lines)
{
    std::string text = "[C118]\r\n";
    for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return text + "\r\n";
}

class AreaBox : public PlainAttributesTest {
protected:
    void place(const std::string& settings, double x0, double y0, double x1, double y1)
    {
        write_settings("drawcmds", c118_settings(settings));
        s.click(kAreaBoxBesideX, kAreaBoxBesideY).click(x0, y0).click(x1, y1).right_click().right_click();
        run("C118", "drawcmds.DLL");
        EXPECT_EQ(list_problem(), "");
    }
};

TEST_F(AreaBox, TheAreaOfTheCornerRectangleFollowsThePlacement)
{
    // 364 stored units at 10 mm a unit: 3640 mm either way.
    z->plot_scale = 10;
    place("c118_group_mode-0=0", 100, 100, 464, 464);
    ASSERT_GE(seen().point_prompts.size(), 3u);
    EXPECT_EQ(seen().point_prompts[0], platform::utf8_to_cp932("ＢＯＸ始点 "));
    EXPECT_EQ(seen().point_prompts[1], platform::utf8_to_cp932("ＢＯＸ終点"));
    EXPECT_EQ(seen().point_prompts[2], platform::utf8_to_cp932("ＢＯＸ始点 面積 13.249600㎡（4.089383坪）"));
    EXPECT_EQ(s.dump(), rect(100, 100, 464, 464));
}

TEST_F(AreaBox, MarginsCornerOrderAndTheSwitches)
{
    struct Case {
        const char* settings;
        double x0, y0, x1, y1;
        std::string dump;
    };
    const Case cases[] = {
        // Both rectangles: the corner one and one 50 inside.
        {"c118_group_mode-0=0\nc118_line_mode[1]-0=1\nc118_line_nori[1]-0=50", 100, 100, 300, 250,
         rect(100, 100, 300, 250) + rect(150, 150, 250, 200)},
        // Corners upper right to lower left, order kept: the margin moves
        // the sides outward.
        {"c118_group_mode-0=0\nc118_kakijun_mushi-0=0\nc118_line_nori[0]-0=20", 300, 250, 100, 100,
         rect(320, 270, 80, 80)},
        // The same with the order ignored: inward.
        {"c118_group_mode-0=0\nc118_kakijun_mushi-0=1\nc118_line_nori[0]-0=20", 300, 250, 100, 100,
         rect(120, 120, 280, 230)},
        // A negative margin enlarges the rectangle.
        {"c118_group_mode-0=0\nc118_line_nori[0]-0=-10", 100, 100, 300, 250, rect(90, 90, 310, 260)},
        // Two corners on one horizontal line: the two sides of zero length
        // are refused and the other two follow one another.
        {"c118_group_mode-0=0", 100, 100, 300, 100, area_box_line(100, 100, 300, 100) + area_box_line(300, 100, 100, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        place(c.settings, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(s.dump(), c.dump);
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(AreaBox, BothRectanglesOffSwitchesAOnAgain)
{
    // Only B is on; its check box switched off on the panel leaves none,
    // and A comes back on.
    write_settings("drawcmds", c118_settings("c118_group_mode-0=0\nc118_line_mode[0]-0=0\nc118_line_mode[1]-0=1\n"
                                             "c118_line_nori[1]-0=50"));
    const auto check_b = standard_test::panel_cell(5, 0, 1);
    s.click(check_b.x, check_b.y).click(kAreaBoxBesideX, kAreaBoxBesideY).click(100, 100).click(200, 200).right_click().right_click();
    run("C118", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), rect(100, 100, 200, 200));
    EXPECT_EQ(setting("drawcmds", "C118", "c118_line_mode[0]-0", -1), 1);
    EXPECT_EQ(setting("drawcmds", "C118", "c118_line_mode[1]-0", -1), 0);
}

TEST_F(AreaBox, EveryPlacementTakesTheNextFreeGroup)
{
    write_settings("drawcmds", c118_settings("c118_group_mode-0=1"));
    s.click(kAreaBoxBesideX, kAreaBoxBesideY).click(100, 100).click(200, 200).click(300, 100).click(400, 200).right_click().right_click();
    run("C118", "drawcmds.DLL");
    // The host gives the first free group after the active one.
    EXPECT_EQ(s.dump(), rect(100, 100, 200, 200, 2) + rect(300, 100, 400, 200, 3));
    EXPECT_EQ(list_problem(), "");
    EXPECT_EQ(setting("drawcmds", "C118", "m_quick_mem_number", -1), 0);
}

TEST_F(AreaBox, ThePreviewWhileTheSecondCornerIsDraggedLeavesNothingBehind)
{
    write_settings("drawcmds", c118_settings("c118_group_mode-0=0\nc118_line_mode[1]-0=1"));
    s.click(kAreaBoxBesideX, kAreaBoxBesideY).click(100, 100).move(150, 180).move(250, 220).move(280, 240).click(300, 250).right_click().right_click();
    run("C118", "drawcmds.DLL");
    EXPECT_GE(seen().hook_draws, 3);
    // The area takes the place of the prompt on the message line at the
    // first drawing call, and the erasing call clears it: only that first
    // pair leaves the view other than it found it.
    EXPECT_LE(seen().unbalanced, 1);
    EXPECT_EQ(s.dump(), rect(100, 100, 300, 250) + rect(150, 150, 250, 200));
    EXPECT_EQ(list_problem(), "");
}

}  // namespace
