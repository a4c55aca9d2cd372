// ROTATE and SCALE as a user runs them: the panel left with a click beside
// it, the figures chosen by an area, the points clicked.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/edit_box.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::PlainAttributesTest;
using standard_test::seen;

constexpr double kRotateScaleBesideX = 620, kRotateScaleBesideY = 460;

std::string rotate_scale_line(int x1, int y1, int x2, int y2, int group = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.group = group, .colour = 2});
}

class RotateScale : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        z->plot_scale = 1;
        x->TAGMD = 1;
        x->TAGCH = 0;
    }
    void add(int x1, int y1, int x2, int y2)
    {
        host_xproc()->host_add_line(nullptr, nullptr, 0, x1, y1, x2, y2, 0, 1, 2, 1);
    }
    void clear() { z->slot_array[0][0] = 0xFFFF; }
    void select(double x1, double y1, double x2, double y2)
    {
        s.click(kRotateScaleBesideX, kRotateScaleBesideY).click(x1, y1).click(x2, y2);
    }
    void finish() { s.right_click().right_click(); }
    void rotate_settings(int mode, double angle, int keep = 0, int group_mode = 0)
    {
        write_settings("editcmds", "[C91]\r\nc91_Mode-0=" + std::to_string(mode) + "\r\nc91_Angle-0=" +
                                       std::to_string(angle) + "\r\nc91_MoveMode-0=" + std::to_string(keep) +
                                       "\r\nC91_GroupMode-0=" + std::to_string(group_mode) + "\r\n");
    }
    void scale_settings(int mode, double fx, double fy)
    {
        write_settings("editcmds", "[C95]\r\nc95_Mode-0=" + std::to_string(mode) + "\r\nc95_BairituX-0=" +
                                       std::to_string(fx) + "\r\nc95_BairituY-0=" + std::to_string(fy) + "\r\n");
    }
    void check_sound()
    {
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(seen().unbalanced, 0);
    }
};

TEST_F(RotateScale, TypedAngleTurnsCounterClockwiseOnTheScreen)
{
    add(200, 200, 300, 200);
    rotate_settings(0, 90);
    select(150, 150, 350, 250);
    s.click(200, 200);  // the centre
    finish();
    run("C91", "editcmds.DLL");
    EXPECT_EQ(s.dump(), rotate_scale_line(200, 200, 200, 100));
    check_sound();
}

TEST_F(RotateScale, KeepingTheOriginalAddsATurnedCopyWithNewGroups)
{
    add(200, 200, 300, 200);
    rotate_settings(0, 90, 1, 3);
    select(150, 150, 350, 250);
    s.click(200, 200);
    finish();
    run("C91", "editcmds.DLL");
    EXPECT_EQ(s.dump(), rotate_scale_line(200, 200, 300, 200) + rotate_scale_line(200, 200, 200, 100, 2));
    check_sound();
}

TEST_F(RotateScale, TwoPointsStoreMinus270AndTurnAsNinetyDegrees)
{
    add(200, 200, 300, 200);
    rotate_settings(1, 0);
    select(150, 150, 350, 250);
    // Centre, P1 right of it, P2 straight above it on the screen.
    s.click(200, 200).click(300, 200).click(200, 100);
    finish();
    run("C91", "editcmds.DLL");
    EXPECT_EQ(s.dump(), rotate_scale_line(200, 200, 200, 100));
    EXPECT_EQ(setting("editcmds", "C91", "c91_Angle-0", 0), -270);
    check_sound();
}

// An angle typed into the panel's 角度 field turns by that angle, though
// another source was chosen before.
TEST_F(RotateScale, AnAngleTypedOnThePanelChoosesTheAngle)
{
    add(200, 200, 300, 200);
    rotate_settings(3, 0);
    platform::ScriptedEditBoxes boxes;
    platform::set_edit_box_backend(&boxes);
    boxes.queue("90", 1);
    const plugin_test::PanelPoint field = plugin_test::panel_cell(7, 12, 2);
    s.click(field.x, field.y);
    select(150, 150, 350, 250);
    s.click(200, 200);  // the centre: the turn follows at once
    finish();
    run("C91", "editcmds.DLL");
    platform::set_edit_box_backend(nullptr);
    EXPECT_EQ(boxes.made.size(), 1u);
    EXPECT_EQ(s.dump(), rotate_scale_line(200, 200, 200, 100));
    EXPECT_EQ(setting("editcmds", "C91", "c91_Mode-0", -1), 0);
    EXPECT_EQ(setting("editcmds", "C91", "c91_Angle-0", 0), 90);
    check_sound();
}

// The panel's full redraws (every control drawn from its variable).
int g_rotate_redraws = 0;
void (*g_rotate_redraw_kept)() = nullptr;
void rotate_count_redraw()
{
    ++g_rotate_redraws;
    g_rotate_redraw_kept();
}

// The typed angle chooses 角度 while the panel is still open: the panel is
// drawn again to show it, and leaving the panel with the right button keeps
// it.
TEST_F(RotateScale, AnAngleTypedOnThePanelChoosesTheAngleAtOnce)
{
    Xproc* t = host_xproc();
    g_rotate_redraw_kept = t->panel_redraw_all;
    t->panel_redraw_all = &rotate_count_redraw;
    g_rotate_redraws = 0;
    rotate_settings(3, 0);
    platform::ScriptedEditBoxes boxes;
    platform::set_edit_box_backend(&boxes);
    boxes.queue("90", 1);
    const plugin_test::PanelPoint field = plugin_test::panel_cell(7, 12, 2);
    s.click(field.x, field.y);
    s.right_click(kRotateScaleBesideX, kRotateScaleBesideY);
    run("C91", "editcmds.DLL");
    platform::set_edit_box_backend(nullptr);
    t->panel_redraw_all = g_rotate_redraw_kept;
    EXPECT_EQ(g_rotate_redraws, 2);  // built, then drawn again with 角度
    EXPECT_EQ(setting("editcmds", "C91", "c91_Mode-0", -1), 0);
    EXPECT_EQ(setting("editcmds", "C91", "c91_Angle-0", 0), 90);
}

// Two points in one direction from the centre turn nothing, and the
// message says why (by points and while turning alike).
TEST_F(RotateScale, PointsInOneDirectionSayWhyNothingTurns)
{
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        clear();
        seen().messages.clear();
        const int warnings = seen().warnings;
        add(200, 200, 300, 200);
        rotate_settings(mode, 0);
        select(150, 150, 350, 250);
        s.click(200, 200).click(300, 200).click(300, 200);
        s.right_click();  // the message read
        finish();
        run("C91", "editcmds.DLL");
        EXPECT_EQ(s.dump(), rotate_scale_line(200, 200, 300, 200));
        EXPECT_EQ(seen().warnings, warnings + 1);
        ASSERT_EQ(seen().messages.size(), 1u);
        // 回転角が0°のため回転しません...
        EXPECT_EQ(seen().messages[0].rfind("\x89\xF1\x93]\x8Ap\x82\xAA" "0", 0), 0u);
    }
}

// While turning: the hook shows the turned working copy at every pointer
// move and takes each picture away again; the drawing keeps one turned
// figure, and a right button at the second point puts the figure back
// before a new first point.
TEST_F(RotateScale, LiveTurnShowsTheTurnedFigureAndLeavesNothingBehind)
{
    for (int keep : {0, 1}) {
        SCOPED_TRACE(keep);
        clear();
        seen().hook_draws = seen().visible_draws = seen().unbalanced = seen().largest_preview = 0;
        add(200, 200, 300, 200);
        rotate_settings(3, 0, keep);
        select(150, 150, 350, 250);
        s.click(200, 200).click(300, 200).move(250, 150).move(200, 120).right_click();
        s.click(300, 200).move(260, 130).move(210, 110).click(200, 100);
        finish();
        run("C91", "editcmds.DLL");
        EXPECT_EQ(s.dump(), (keep == 1 ? rotate_scale_line(200, 200, 300, 200) : "") + rotate_scale_line(200, 200, 200, 100));
        EXPECT_EQ(setting("editcmds", "C91", "c91_Angle-0", 0), -270);
        EXPECT_GE(seen().hook_draws, 4);
        EXPECT_GE(seen().visible_draws, 4);
        EXPECT_EQ(seen().largest_preview, 1);
        check_sound();
    }
}

TEST_F(RotateScale, TwoLinesOfferTheAngleAndItsOppositeByButton)
{
    struct Case {
        bool left;
        double angle;
        std::string turned;
    } cases[] = {
        {true, 30, rotate_scale_line(200, 200, 287, 150)},
        {false, -150, rotate_scale_line(200, 200, 113, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        clear();
        add(200, 200, 300, 200);
        // Line B at 30 degrees on the screen, outside the selection.
        add(400, 400, 487, 350);
        rotate_settings(2, 0);
        select(150, 150, 350, 250);
        s.click(200, 200).click(250, 200).click(443, 375);
        if (c.left)
            s.click(700, 700);
        else
            s.right_click();
        finish();
        run("C91", "editcmds.DLL");
        EXPECT_NE(s.dump().find(c.turned), std::string::npos) << s.dump();
        // Line B of whole units lies 0.11 degrees off 30.
        EXPECT_NEAR(setting("editcmds", "C91", "c91_Angle-0", 0), c.angle, 0.2);
        check_sound();
    }
}

TEST_F(RotateScale, ZeroOrAFullTurnLeavesEveryWord)
{
    for (double a : {0.0, 360.0}) {
        SCOPED_TRACE(a);
        clear();
        add(201, 203, 307, 211);
        rotate_settings(0, a);
        select(150, 150, 350, 250);
        s.click(213, 217);
        finish();
        run("C91", "editcmds.DLL");
        EXPECT_EQ(s.dump(), rotate_scale_line(201, 203, 307, 211));
    }
}

TEST_F(RotateScale, TypedFactorsScaleAboutTheBasePoint)
{
    struct Case {
        double fx, fy;
        std::string result;
    } cases[] = {
        {2, 2, rotate_scale_line(100, 100, 300, 100) + rotate_scale_line(100, 100, 100, 300)},
        // -1 on x mirrors about the vertical through the base point.
        {-1, 1, rotate_scale_line(100, 100, 0, 100) + rotate_scale_line(100, 100, 100, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fx);
        clear();
        add(100, 100, 200, 100);
        add(100, 100, 100, 200);
        scale_settings(0, c.fx, c.fy);
        select(50, 50, 250, 250);
        s.click(100, 100);
        finish();
        run("C95", "editcmds.DLL");
        EXPECT_EQ(s.dump(), c.result);
        EXPECT_EQ(setting("editcmds", "C95", "c95_BairituX-0", 0), c.fx);
        check_sound();
    }
}

TEST_F(RotateScale, MeasuredFactorsEqualOrPerAxis)
{
    struct Case {
        int mode;
        std::string result;
        double fx, fy;
    } cases[] = {
        {1, rotate_scale_line(100, 100, 140, 140), 2, 2},
        {2, rotate_scale_line(100, 100, 140, 160), 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        clear();
        add(100, 100, 120, 120);
        scale_settings(c.mode, 1, 1);
        select(50, 50, 150, 150);
        // Base, P1 at (+100, +50), P2 at (+200, +150).
        s.click(100, 100).click(200, 150).click(300, 250);
        finish();
        run("C95", "editcmds.DLL");
        EXPECT_EQ(s.dump(), c.result);
        EXPECT_EQ(setting("editcmds", "C95", "c95_BairituX-0", 0), c.fx);
        EXPECT_EQ(setting("editcmds", "C95", "c95_BairituY-0", 0), c.fy);
        check_sound();
    }
}

// While the second point is sought the hook shows the block scaled by the
// factors the pointer would give; every picture is taken away again and
// the result is that of the clicked points alone.
TEST_F(RotateScale, MeasuringShowsTheScaledFigureWhileThePointerMoves)
{
    struct Case {
        int mode;
        std::string result;
    } cases[] = {
        {1, rotate_scale_line(100, 100, 140, 140)},
        {2, rotate_scale_line(100, 100, 140, 160)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        clear();
        seen().hook_draws = seen().visible_draws = seen().unbalanced = seen().largest_preview = 0;
        add(100, 100, 120, 120);
        write_settings("editcmds", "[C95]\r\nc95_Mode-0=" + std::to_string(c.mode) +
                                       "\r\nc95_drag_mode-0=1\r\nc95_drag_mode=1\r\n");
        select(50, 50, 150, 150);
        s.click(100, 100).click(200, 150).move(250, 200).move(180, 120).move(240, 260).click(300, 250);
        finish();
        run("C95", "editcmds.DLL");
        EXPECT_EQ(s.dump(), c.result);
        EXPECT_GE(seen().hook_draws, 4);
        EXPECT_GE(seen().visible_draws, 4);
        EXPECT_EQ(seen().largest_preview, 1);
        check_sound();
    }
}

TEST_F(RotateScale, AFirstPointLevelWithTheBaseIsAskedAgain)
{
    add(100, 100, 120, 120);
    scale_settings(1, 1, 1);
    select(50, 50, 150, 150);
    s.click(100, 100).click(200, 100).click(200, 150).click(300, 250);
    finish();
    run("C95", "editcmds.DLL");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), rotate_scale_line(100, 100, 140, 140));
}

TEST_F(RotateScale, RatioOfTwoLinesAndTheSameLineTwiceRefused)
{
    add(100, 100, 200, 100);
    add(400, 400, 650, 400);
    scale_settings(3, 1, 1);
    select(50, 50, 250, 150);
    // Base point; the same line twice (refused), then the 250 line.
    s.click(100, 100).click(150, 100).click(150, 100).click(500, 400);
    finish();
    run("C95", "editcmds.DLL");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_NE(s.dump().find(rotate_scale_line(100, 100, 350, 100)), std::string::npos) << s.dump();
    check_sound();
}

}  // namespace
