// C65 as a user runs it: the panel left with a click beside it, then a
// start and an end point per leader; the lines checked in the drawing dump.
#include <gtest/gtest.h>

#include <string>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::PlainAttributesTest;
using standard_test::seen;

// A point off the panel; the click there is what leaves it, before the leader's own points are
// given.
constexpr double kLeaderCommandBesideX = 620, kLeaderCommandBesideY = 460;

std::string leader_command_line(int x1, int y1, int x2, int y2)
{
    return standard_test::line_row(x1, y1, x2, y2);
}

class Leader : public PlainAttributesTest {
protected:
    // Runs one leader from (200, 300) to (ex, ey) under the given settings. The whole input is
    // scripted before the command starts, so the clicks must stand in the order in which C65 asks
    // for them.
    void leader(const std::string& settings, double ex, double ey)
    {
        write_settings("drawcmds", "[C65]\r\n" + settings);
        s.click(kLeaderCommandBesideX, kLeaderCommandBesideY).click(200, 300).click(ex, ey).right_click().right_click();
        run("C65", "drawcmds.DLL");
        EXPECT_EQ(list_problem(), "");
    }
};

TEST_F(Leader, TypeOneEndsOnTheNearerOfTheVerticalAndTheHorizontalThroughTheEnd)
{
    struct Case {
        const char* name;
        std::string settings;
        double ex, ey;
        std::string dump;
    };
    // Stored y grows downward, so an end at y 260 lies 40 above the start. At 45 degrees the line
    // has gone 40 across when it reaches that height, hence (240, 260); the vertical at x 300
    // would need 100. At 0 and 90 degrees only one of the two can be met.
    const Case cases[] = {
        // 40 up and 100 right at 45 degrees: the horizontal through E is met
        // first.
        {"45 degrees", "C65QD=45\r\nC65M=0\r\nC65M2=0\r\n", 300, 260, leader_command_line(200, 300, 240, 260)},
        {"45 degrees with the leader", "C65QD=45\r\nC65M=0\r\nC65M2=1\r\n", 300, 260,
         leader_command_line(200, 300, 240, 260) + leader_command_line(240, 260, 300, 260)},
        {"0 degrees", "C65QD=0\r\nC65M=0\r\nC65M2=1\r\n", 300, 260, leader_command_line(200, 300, 300, 300) + leader_command_line(300, 300, 300, 260)},
        {"90 degrees", "C65QD=90\r\nC65M=0\r\nC65M2=1\r\n", 300, 260, leader_command_line(200, 300, 200, 260) + leader_command_line(200, 260, 300, 260)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leader(c.settings, c.ex, c.ey);
        EXPECT_EQ(s.dump(), c.dump);
        // Ends the list at slot 0, so that the next case's dump holds nothing but its own lines.
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Leader, TypeTwoMirrorsTheSlopeIntoThePointersQuadrant)
{
    struct Case {
        double ex, ey;
        int px, py;
    };
    // The pointer is 40 above or below the start in each case, so a 45 degree slope moves x by 40
    // towards the pointer: 240 on the right, 160 on the left.
    const Case cases[] = {{300, 340, 240, 340}, {300, 260, 240, 260}, {100, 260, 160, 260}, {100, 340, 160, 340}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ex) + "," + std::to_string(c.ey));
        leader("C65QD=45\r\nC65M=1\r\nC65M2=1\r\n", c.ex, c.ey);
        EXPECT_EQ(s.dump(), leader_command_line(200, 300, c.px, c.py) + leader_command_line(c.px, c.py, static_cast<int>(c.ex), static_cast<int>(c.ey)));
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Leader, ASlopeAlongTheBaseHasNoObliqueLineAndWarns)
{
    // The parallel to the base through the pointer is 40 away from the start, and a line at 180
    // degrees never reaches it. The leader is left out too, although C65M2 asks for it.
    leader("C65QD=180\r\nC65M=1\r\nC65M2=1\r\n", 300, 340);
    EXPECT_EQ(s.dump(), "");
    EXPECT_EQ(seen().warnings, 1);
    // The settings are written back after the panel.
    EXPECT_EQ(setting("drawcmds", "C65", "C65QD", 0), 180);
    EXPECT_EQ(setting("drawcmds", "C65", "C65M", 0), 1);
}

TEST_F(Leader, TheRubberBandAndTheCursorOfTypeTwoAreTakenBack)
{
    write_settings("drawcmds", "[C65]\r\nC65QD=30\r\nC65M=1\r\nC65B=1\r\nC65Q2=20\r\n");
    // The two moves between start and end make the hooks draw at changing places, so the balance
    // check below covers more than one position.
    s.click(kLeaderCommandBesideX, kLeaderCommandBesideY).click(200, 300).move(260, 280).move(320, 330).click(300, 340).right_click().right_click();
    run("C65", "drawcmds.DLL");
    EXPECT_GT(seen().visible_draws, 0);
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_EQ(list_problem(), "");
    // One oblique line written.
    EXPECT_EQ(s.dump().find("line"), 0u);
}

}  // namespace
