// C82 and C81 on two lines meeting at a corner.
#include <gtest/gtest.h>

#include <string>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

// A click here lands beside the panel and closes it, so each test starts with one before its
// picks.
constexpr double kChamferCommandsBesideX = 620, kChamferCommandsBesideY = 460;

// The default colour 1 is that of a newly added line; the lines from SetUp are expected with
// colour 2.
std::string chamfer_commands_line(int x1, int y1, int x2, int y2, int colour = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.colour = colour});
}

class Chamfer : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        // With this scale the lengths in the settings can be compared directly with the dump: a
        // radius of 100 gives r=100.
        z->plot_scale = 1;
        // The corner at (100, 100): one line to the right, one downward,
        // in colour 2 so that the new primitive's active colour shows.
        host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 100, 500, 100, 0, 1, 2, 1);
        host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 100, 100, 450, 0, 1, 2, 1);
    }
};

// At a right angle the tangent distance equals the radius, so both cuts fall 100 from (100,100)
// and the centre is (200,200). The first right click ends the picking, the second the panel that
// returns.
TEST_F(Chamfer, RoundChamferCutsBothLinesToTheTangentPointsAndAddsTheArc)
{
    write_settings("drawcmds", "[C82]\r\nC82R=100\r\n");
    s.click(kChamferCommandsBesideX, kChamferCommandsBesideY).click(300, 100).click(100, 300).right_click().right_click();
    run("C82", "drawcmds.DLL");
    // The cut lines run from the kept end to the tangent point and keep colour 2, while the arc
    // takes the active colour 1.
    EXPECT_EQ(s.dump(), chamfer_commands_line(500, 100, 200, 100, 2) + chamfer_commands_line(100, 450, 100, 200, 2) +
                            "arc layer=0 group=1 color=1 style=1 link=0 centre=(200,200) r=100 angles=90..180\n");
    EXPECT_EQ(list_problem(), "");
    EXPECT_EQ(seen().warnings, 0);
    EXPECT_EQ(setting("drawcmds", "C82", "C82R", -1), 100);
}

// Unequal lengths show that the first belongs to the line picked first: x goes to 200 on one, y to
// 300 on the other.
TEST_F(Chamfer, StraightChamferCutsEachLineByItsLength)
{
    write_settings("drawcmds", "[C81]\r\nC81L1=100\r\nC81L2=200\r\n");
    s.click(kChamferCommandsBesideX, kChamferCommandsBesideY).click(300, 100).click(100, 300).right_click().right_click();
    run("C81", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), chamfer_commands_line(500, 100, 200, 100, 2) + chamfer_commands_line(100, 450, 100, 300, 2) + chamfer_commands_line(200, 100, 100, 300));
    EXPECT_EQ(list_problem(), "");
}

TEST_F(Chamfer, TheSameLineTwiceIsAskedAgainAndParallelLinesAreRefused)
{
    host_xproc()->host_add_line(nullptr, nullptr, 0, 200, 300, 500, 300, 0, 1, 2, 1);
    write_settings("drawcmds", "[C82]\r\nC82R=50\r\n");
    // The first line twice (asked again), then the parallel line.
    s.click(kChamferCommandsBesideX, kChamferCommandsBesideY).click(300, 100).click(400, 100).click(300, 300).right_click().right_click();
    run("C82", "drawcmds.DLL");
    // The repeated pick is silent; the one warning comes from the parallel pair, refused before
    // its ends could be reordered.
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), chamfer_commands_line(100, 100, 500, 100, 2) + chamfer_commands_line(100, 100, 100, 450, 2) + chamfer_commands_line(200, 300, 500, 300, 2));
}

TEST_F(Chamfer, RadiusZeroEndsTheCommandWhenThePanelCloses)
{
    write_settings("drawcmds", "[C82]\r\nC82R=0\r\n");
    s.click(kChamferCommandsBesideX, kChamferCommandsBesideY).click(300, 100).click(100, 300);
    run("C82", "drawcmds.DLL");
    // The two picks are left for the command loop.
    EXPECT_GE(s.remaining(), 2u);
    EXPECT_EQ(s.dump(), chamfer_commands_line(100, 100, 500, 100, 2) + chamfer_commands_line(100, 100, 100, 450, 2));
}

}  // namespace
