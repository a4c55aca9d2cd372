/*
 * Tests the two conversions directly and the scale command through scripted panel clicks. Each
 * command test sets a known plot scale, queues the clicks and typed values, runs command 34 and
 * compares the scale left in the drawing. The last click of a script decides whether the value is
 * kept.
 */
#include "main/commands/drawing_scale.h"

#include "main/commands/commands_test_support.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;
using commands_test::sounds;

class DrawingScale : public CommandTest {
protected:
    // A click on the value field of a number row (0 scale, 1 range).
    void type_into_row(int row, const char* text, double px = 0, double py = 0)
    {
        // Column 16 lies in the value field of the 24-column panel. The queued text answers the
        // edit box that this click opens.
        const auto p = panel_cell(3, 16, row, px, py);
        s.click(p.x, p.y);
        boxes.queue(text);
    }
};

TEST_F(DrawingScale, ScaleAndRangeFollowEachOther)
{
    EXPECT_DOUBLE_EQ(scale_to_range(0.001), 0.001 * 4294967295.0);
    EXPECT_DOUBLE_EQ(range_to_scale(4294967295.0), 1.0);
}

TEST_F(DrawingScale, ATypedScaleIsKeptByALeftClick)
{
    z->plot_scale = 1;
    type_into_row(0, "0.001");
    s.click(600, 400);
    run(34);
    EXPECT_DOUBLE_EQ(z->plot_scale, 0.001);
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(DrawingScale, ATypedRangeGivesItsScale)
{
    z->plot_scale = 0.001;
    type_into_row(1, "4294967295");
    s.click(600, 400);
    run(34);
    EXPECT_DOUBLE_EQ(z->plot_scale, 1.0);
}

TEST_F(DrawingScale, TwoPointsAndTheirRealDistance)
{
    z->plot_scale = 1;
    const auto button = panel_cell(3, 10, 2);
    // Two identical points are refused once, then the second point.
    s.click(button.x, button.y).click(100, 100).click(100, 100).click(100, 1100 - 500);
    boxes.queue("250");
    // The panel opens again where the pointer stood last.
    s.click(600, 400);
    run(34);
    EXPECT_DOUBLE_EQ(z->plot_scale, 0.5);
    EXPECT_EQ(sounds().warnings, 1);
}

TEST_F(DrawingScale, ARightClickKeepsTheScale)
{
    z->plot_scale = 0.25;
    type_into_row(0, "0.001");
    s.right_click(600, 400);
    run(34);
    EXPECT_DOUBLE_EQ(z->plot_scale, 0.25);
    EXPECT_EQ(x->changed_flag, 0);
}

}  // namespace
