// C42: parallel copies and moves of lines, concentric copies of circles.
#include <gtest/gtest.h>

#include <string>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

// Every scripted input starts with a click at this point, which lies clear of all the figures the
// tests add, so it can't pick one of them.
constexpr double kParallelCopyBesideX = 620, kParallelCopyBesideY = 460;

// The default colour 1 is what the copies are expected to get. Originals are added with colour 2,
// so a dump tells the two apart.
std::string parallel_copy_line(int x1, int y1, int x2, int y2, int colour = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.colour = colour});
}
// The centre is fixed at (300,300), so this row fits concentric copies; a shifted circle has to be
// written out in full.
std::string parallel_copy_circle(int r, int colour = 1)
{
    return "arc layer=0 group=1 color=" + std::to_string(colour) + " style=1 link=0 centre=(300,300) r=" +
           std::to_string(r) + " angles=0..360\n";
}

class ParallelCopy : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        // With a scale of 1 the configured distance equals drawing units: 10 takes a line from y
        // 300 to y 290.
        z->plot_scale = 1;
    }
    void settings(int move, double distance, int count, int base = 0)
    {
        write_settings("editcmds", "[C42]\r\nc42_MoveMode-0=" + std::to_string(move) +
                                       "\r\nc42_distance-0=" + std::to_string(distance) +
                                       "\r\nc42_Count-0=" + std::to_string(count) +
                                       "\r\nc42_BaseLine-0=" + std::to_string(base) + "\r\n");
    }
};

TEST_F(ParallelCopy, ThreeCopiesAboveAHorizontalLine)
{
    host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 300, 400, 300, 0, 1, 2, 1);
    settings(0, 10, 3);
    // After the click beside the figures come the pick on the line and the side. The side click at
    // y 250 lies below 300, so three copies at distance 10 land on 290, 280 and 270.
    s.click(kParallelCopyBesideX, kParallelCopyBesideY).click(250, 300).click(250, 250).right_click().right_click();
    run("C42", "editcmds.DLL");
    EXPECT_EQ(s.dump(), parallel_copy_line(100, 300, 400, 300, 2) + parallel_copy_line(100, 290, 400, 290) + parallel_copy_line(100, 280, 400, 280) +
                            parallel_copy_line(100, 270, 400, 270));
    EXPECT_EQ(list_problem(), "");
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(ParallelCopy, AMoveKeepsThePickedAttributesAndDeletesTheOriginal)
{
    host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 300, 400, 300, 0, 1, 2, 1);
    // A negative distance goes away from the clicked side.
    settings(1, -10, 3);
    s.click(kParallelCopyBesideX, kParallelCopyBesideY).click(250, 300).click(250, 250).right_click().right_click();
    run("C42", "editcmds.DLL");
    // Distance -10 with the side click at y 250 gives 300 + 10 = 310. A count of 3 still yields
    // one line when moving, and it keeps colour 2.
    EXPECT_EQ(s.dump(), parallel_copy_line(100, 310, 400, 310, 2));
    EXPECT_EQ(list_problem(), "");
}

TEST_F(ParallelCopy, ConcentricCopiesInsideStopBeforeRadiusZero)
{
    host_xproc()->host_add_arc(nullptr, nullptr, 0, 300, 300, 20, 0, 360, 0, 1, 2, 1);
    settings(0, 5, 2);
    // The side click (305,300) is 5 from the centre, inside radius 20, so the radii shrink.
    s.click(kParallelCopyBesideX, kParallelCopyBesideY).click(320, 300).click(305, 300).right_click().right_click();
    run("C42", "editcmds.DLL");
    EXPECT_EQ(s.dump(), parallel_copy_circle(20, 2) + parallel_copy_circle(15) + parallel_copy_circle(10));
    EXPECT_EQ(seen().warnings, 0);
    // Five more inward from r 20: 15, 10, 5, then radius 0 stops them.
    z->slot_array[0][2] = 0xFFFF;
    settings(0, 5, 5);
    s.click(kParallelCopyBesideX, kParallelCopyBesideY).click(320, 300).click(305, 300).right_click().right_click();
    run("C42", "editcmds.DLL");
    EXPECT_EQ(s.dump(), parallel_copy_circle(20, 2) + parallel_copy_circle(15) + parallel_copy_circle(10) + parallel_copy_circle(5));
    // The fourth copy would have radius 20 - 4 * 5 = 0, so a single warning stands for both copies
    // left out.
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(list_problem(), "");
}

TEST_F(ParallelCopy, WithABaseLineACircleIsShiftedPerpendicularToIt)
{
    host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 100, 100, 400, 0, 1, 2, 1);
    host_xproc()->host_add_arc(nullptr, nullptr, 0, 300, 300, 20, 0, 360, 0, 1, 2, 1);
    settings(0, 30, 1, 1);
    // The vertical base line, the right side, then the circle.
    s.click(kParallelCopyBesideX, kParallelCopyBesideY).click(100, 200).click(150, 200).click(320, 300).right_click().right_click();
    run("C42", "editcmds.DLL");
    // The side click lies to the right of the base line x = 100, so the centre moves from 300 to
    // 330 and the radius stays 20.
    EXPECT_EQ(s.dump(), parallel_copy_line(100, 100, 100, 400, 2) + parallel_copy_circle(20, 2) +
                            "arc layer=0 group=1 color=1 style=1 link=0 centre=(330,300) r=20 angles=0..360\n");
}

TEST_F(ParallelCopy, DistanceZeroOpensThePanelAgain)
{
    host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 300, 400, 300, 0, 1, 2, 1);
    s.click(kParallelCopyBesideX, kParallelCopyBesideY).right_click();
    run("C42", "editcmds.DLL");
    // The drawing does not change, so the return to the panel is seen through the second undo
    // checkpoint.
    EXPECT_EQ(seen().undo_checkpoints, 2);
    EXPECT_EQ(s.dump(), parallel_copy_line(100, 300, 400, 300, 2));
}

}  // namespace
