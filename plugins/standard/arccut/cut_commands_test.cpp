// C51, C59, C26 and C32 run as a user runs them: picks and clicks at world
// points, the drawing compared by its dump.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

// Beside the panel that opens at the origin.
constexpr double kCutCommandsBesideX = 620, kCutCommandsBesideY = 460;

std::string cut_commands_line(int x1, int y1, int x2, int y2, int layer = 0, int group = 1, int colour = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.layer = layer, .group = group, .colour = colour});
}

class LineEdit : public PlainAttributesTest {
protected:
    int add_line(double x1, double y1, double x2, double y2, int layer = 0, int colour = 1)
    {
        return host_xproc()->host_add_line(nullptr, nullptr, 0, x1, y1, x2, y2, layer, 1, colour, 1);
    }
    int add_arc(double cx, double cy, double r, double s, double e)
    {
        return host_xproc()->host_add_arc(nullptr, nullptr, 0, cx, cy, r, s, e, 0, 1, 1, 1);
    }
};

// ---- C51 ----

TEST_F(LineEdit, ExtendCutOfALine)
{
    struct Case {
        double position, direction;
        std::string expected;
        int warnings;
    } cases[] = {
        {150, 120, cut_commands_line(300, 100, 150, 100), 0},  // towards the first point: up to the cut goes
        {400, 450, cut_commands_line(100, 100, 400, 100), 0},  // beyond the second end: extended
        {400, 350, cut_commands_line(400, 100, 300, 100), 0},  // pointing back: the nearer end to the cut
        {298, 200, cut_commands_line(100, 100, 300, 100), 1},  // 2 units left: refused
    };
    for (const Case& c : cases) {
        seen() = {};
        const int l = add_line(100, 100, 300, 100);
        s.click(200, 100).click(c.position, 100).click(c.direction, 100).right_click();
        run("C51", "arccut.DLL");
        EXPECT_EQ(s.dump(), c.expected) << c.position << " " << c.direction;
        EXPECT_EQ(seen().warnings, c.warnings);
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(seen().undo_checkpoints, 2);
        z->slot_array[0][l] = 0xFFFF;
    }
}

TEST_F(LineEdit, ExtendCutOfACircleAndAnArc)
{
    // A full circle cut at 90 degrees, the direction a little ahead: 0..90.
    add_arc(300, 200, 100, 0, 360);
    s.click(400, 200).click(300, 50).click(250, 110).right_click();
    // An arc 0..90 extended to 135 degrees.
    add_arc(300, 200, 50, 0, 90);
    run("C51", "arccut.DLL");
    s.click(350, 200).click(200, 100).click(240, 140).right_click();
    run("C51", "arccut.DLL");
    EXPECT_EQ(s.dump(),
              "arc layer=0 group=1 color=1 style=1 link=0 centre=(300,200) r=100 angles=0..90\n"
              "arc layer=0 group=1 color=1 style=1 link=0 centre=(300,200) r=50 angles=0..135\n");
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(LineEdit, ExtendCutRefusesADirectionOnTheCutPoint)
{
    add_arc(300, 200, 100, 0, 360);
    // Cut at (400, 200), direction on the same point, then a right click
    // back to the cut position and one more back to the pick.
    s.click(300, 100).click(500, 200).click(400, 200).right_click().right_click().right_click();
    run("C51", "arccut.DLL");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), "arc layer=0 group=1 color=1 style=1 link=0 centre=(300,200) r=100 angles=0..360\n");
}

// ---- C59 ----

TEST_F(LineEdit, BreakALineInEitherOrder)
{
    add_line(100, 100, 300, 100);
    s.click(200, 100).click(250, 100).click(150, 100).right_click();
    run("C59", "arccut.DLL");
    EXPECT_EQ(s.dump(), cut_commands_line(100, 100, 150, 100) + cut_commands_line(300, 100, 250, 100));
    EXPECT_EQ(list_problem(), "");
}

TEST_F(LineEdit, BreakACircleKeepsTheLongerArcAndAnArcStaysWithinItsEnds)
{
    add_arc(300, 200, 100, 0, 360);
    s.click(400, 200).click(400, 200).click(300, 100).right_click();
    run("C59", "arccut.DLL");
    EXPECT_EQ(s.dump(), "arc layer=0 group=1 color=1 style=1 link=0 centre=(300,200) r=100 angles=90..0\n");
    // The arc 90..0 broken from 180 degrees to a point beyond its end (at
    // 30 degrees, nearer its end than its start): the piece 90..180 alone.
    s.click(200, 200).click(200, 200).click(387, 150).right_click();
    run("C59", "arccut.DLL");
    const std::string d = s.dump();
    EXPECT_NE(d.find("angles=90..180\n"), std::string::npos) << d;
    EXPECT_EQ(d.find('\n'), d.size() - 1) << d;
    EXPECT_EQ(list_problem(), "");
}

// ---- C26 ----

TEST_F(LineEdit, UnifyNearestAndPickedEnds)
{
    struct Case {
        int mode;
        double x1, y1, x2, y2;  // the two picks
        std::string expected;
        int warnings;
    } cases[] = {
        {0, 150, 100, 250, 100, cut_commands_line(100, 100, 300, 100), 0},
        {1, 110, 100, 290, 100, cut_commands_line(200, 100, 210, 100), 0},
    };
    for (const Case& c : cases) {
        seen() = {};
        const int first = add_line(100, 100, 200, 100);
        add_line(210, 100, 300, 100);
        write_settings("arccut", "[C26]\r\nconnect_mode=" + std::to_string(c.mode) + "\r\n");
        s.click(kCutCommandsBesideX, kCutCommandsBesideY).click(c.x1, c.y1).click(c.x2, c.y2).right_click().right_click();
        run("C26", "arccut.DLL");
        EXPECT_EQ(s.dump(), c.expected);
        // The first line's slot holds the result; the second is deleted.
        EXPECT_EQ(z->slot_array[3][first], c.mode == 0 ? 100 : 200);
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(setting("arccut", "C26", "connect_mode", -1), c.mode);
        z->slot_array[0][first] = 0xFFFF;
    }
}

TEST_F(LineEdit, UnifyRefusesFarEndsThreeUnitsApartAndMakesArcsWhole)
{
    add_line(100, 100, 200, 100);
    add_line(200, 102, 102, 102);  // merged, the far ends would be 2.8 apart
    add_arc(400, 300, 50, 0, 90);
    s.click(kCutCommandsBesideX, kCutCommandsBesideY).click(150, 100).click(150, 102).click(435, 265).right_click().right_click();
    run("C26", "arccut.DLL");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), cut_commands_line(100, 100, 200, 100) + cut_commands_line(200, 102, 102, 102) +
                            "arc layer=0 group=1 color=1 style=1 link=0 centre=(400,300) r=50 angles=0..360\n");
}

// ---- C32 ----

TEST_F(LineEdit, JoinTwoCrossingLinesAndALockedPartner)
{
    add_line(100, 100, 300, 100);
    add_line(200, 50, 200, 300, 3);
    z->lock_layer[3] = 1;
    // First pick on the left part, second on the lower part of the locked line.
    s.click(120, 100).click(200, 250).right_click();
    run("C32", "arccut.DLL");
    EXPECT_EQ(s.dump(), cut_commands_line(100, 100, 200, 100) + cut_commands_line(200, 50, 200, 300, 3));
    z->lock_layer[3] = 0;
}

TEST_F(LineEdit, JoinLinesThatDoNotReachAndACircleWithALine)
{
    add_line(100, 100, 150, 100);
    add_line(200, 150, 200, 300);
    add_arc(400, 300, 50, 0, 360);
    add_line(400, 400, 400, 450);
    s.click(120, 100).click(200, 250);
    // The circle picked right of its centre, the line below it: a quarter
    // from the crossing at 270 degrees to 360.
    s.click(450, 300).click(400, 420).right_click();
    run("C32", "arccut.DLL");
    EXPECT_EQ(s.dump(), cut_commands_line(100, 100, 200, 100) + cut_commands_line(200, 100, 200, 300) +
                            "arc layer=0 group=1 color=1 style=1 link=0 centre=(400,300) r=50 angles=270..360\n" +
                            cut_commands_line(400, 350, 400, 450));
}

TEST_F(LineEdit, JoinRefusesParallelLines)
{
    add_line(100, 100, 300, 100);
    add_line(100, 200, 300, 200);
    s.click(150, 100).click(150, 200).right_click();
    run("C32", "arccut.DLL");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), cut_commands_line(100, 100, 300, 100) + cut_commands_line(100, 200, 300, 200));
}

}  // namespace
