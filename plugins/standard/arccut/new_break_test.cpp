// NEW_NAKANUKI as a user runs it: base lines or a circle picked, the
// targets chosen with a crossing line.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::sorted;
using standard_test::sorted_lines;
using standard_test::PlainAttributesTest;

// A point away from the panel. Each scripted run starts with a click here, which ends the panel
// input and starts the break with the modes from the settings.
constexpr double kNewBreakBesideX = 620, kNewBreakBesideY = 460;

// A line's dump row without its line end, as the dump's split lines are.
std::string new_break_line(int x1, int y1, int x2, int y2, int colour = 2)
{
    std::string row = standard_test::line_row(x1, y1, x2, y2, {.colour = colour});
    row.pop_back();
    return row;
}

// Scripts whole command runs: the clicks are queued first and run() then plays them, so a test has
// to queue enough right clicks to leave every level.
class NewBreakSession : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        x->TAGMD = 4;  // crossing line
        x->TAGCH = 0;
    }
    void add(int x1, int y1, int x2, int y2)
    {
        // Colour 2 differs from the active colour 1 that kept pieces receive, so a dump row shows
        // which attributes a piece was written with.
        host_xproc()->host_add_line(nullptr, nullptr, 0, x1, y1, x2, y2, 0, 1, 2, 1);
    }
    void modes(int automatic, int outer, int keep)
    {
        // The modes go in through set 0 of the settings, which the command loads at its start, so
        // no test has to press the panel's buttons.
        write_settings("arccut", "[NEW_NAKANUKI]\r\nquick_mem_number=0\r\nauto_mode-0=" + std::to_string(automatic) +
                                     "\r\nin_out_mode-0=" + std::to_string(outer) +
                                     "\r\nnokosu_mode-0=" + std::to_string(keep) + "\r\n");
    }
    // Three horizontal lines and two vertical base lines at x 200 and 300.
    void band()
    {
        for (int y : {100, 120, 140}) add(100, y, 500, y);
        add(200, 50, 200, 300);
        add(300, 50, 300, 300);
    }
    // Base lines picked, the three lines crossed at x 150, then the right
    // button back to the panel and out.
    void run_band()
    {
        // The two feet have their midpoint at (250,250), which makes x 200..300 the inner part.
        s.click(kNewBreakBesideX, kNewBreakBesideY).click(200, 250).click(300, 250);
        s.click(150, 90).click(150, 150);
        // One right click ends the target selection, one the base line pick and one the panel.
        s.right_click().right_click().right_click();
        run("NEW_NAKANUKI", "arccut.DLL");
    }
};

TEST_F(NewBreakSession, InnerAndOuterBetweenParallelBaseLines)
{
    struct Case {
        int outer, keep;
        std::vector<std::string> pieces;  // per horizontal line at y
    } cases[] = {
        {0, 0, {"100..200", "500..300"}},
        {1, 0, {"200..300"}},
        {0, 1, {"100..200", "500..300", "kept 200..300"}},
    };
    for (const Case& c : cases) {
        // An end marker in slot 0 empties the drawing, since the three cases share one fixture.
        z->slot_array[0][0] = 0xFFFF;
        band();
        modes(0, c.outer, c.keep);
        run_band();
        std::vector<std::string> expected = {new_break_line(200, 50, 200, 300), new_break_line(300, 50, 300, 300)};
        for (int y : {100, 120, 140})
            for (const std::string& p : c.pieces) {
                // The labels are compared, not parsed: 500..300 stands for the row from 300 to
                // 500, and a label without a branch here would add no expected row.
                if (p == "100..200") expected.push_back(new_break_line(100, y, 200, y));
                if (p == "500..300") expected.push_back(new_break_line(300, y, 500, y));
                if (p == "200..300") expected.push_back(new_break_line(200, y, 300, y));
                if (p == "kept 200..300") expected.push_back(new_break_line(200, y, 300, y, 1));
            }
        EXPECT_EQ(sorted_lines(s.dump()), sorted(expected)) << c.outer << c.keep;
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(setting("arccut", "NEW_NAKANUKI", "in_out_mode-0", -1), c.outer);
    }
}

TEST_F(NewBreakSession, ByACircleLinesAreCutWhereTheyEnterAndLeaveIt)
{
    host_xproc()->host_add_arc(nullptr, nullptr, 0, 300, 300, 50, 0, 360, 0, 1, 2, 1);
    add(200, 300, 400, 300);
    add(200, 400, 400, 400);  // misses the circle
    modes(0, 0, 0);
    s.click(kNewBreakBesideX, kNewBreakBesideY).click(350, 300);
    // The crossing line at x 220 passes left of the circle, which spans x 250 to 350, so both
    // lines are targets and the circle is not. The line at y 300 runs through the centre and is
    // cut at 300 - 50 and 300 + 50.
    s.click(220, 250).click(220, 450);
    s.right_click().right_click().right_click();
    run("NEW_NAKANUKI", "arccut.DLL");
    EXPECT_EQ(sorted_lines(s.dump()),
              sorted({"arc layer=0 group=1 color=2 style=1 link=0 centre=(300,300) r=50 angles=0..360",
                      new_break_line(200, 300, 250, 300), new_break_line(350, 300, 400, 300), new_break_line(200, 400, 400, 400)}));
    EXPECT_EQ(list_problem(), "");
}

TEST_F(NewBreakSession, AutomaticBetweenTheNearestCrossings)
{
    add(100, 100, 500, 100);
    add(100, 200, 500, 200);
    for (int xv : {200, 300, 400}) add(xv, 50, xv, 250);
    modes(1, 0, 0);
    // The cut line at x 250 lies between the crossings at 200 and 300, so that stretch goes. The
    // crossing at 400 is not the nearest, and 300..500 stays one piece.
    s.click(kNewBreakBesideX, kNewBreakBesideY).click(250, 80).click(250, 220);
    // Two right clicks are enough, as there is no base line pick to leave.
    s.right_click().right_click();
    run("NEW_NAKANUKI", "arccut.DLL");
    EXPECT_EQ(sorted_lines(s.dump()),
              sorted({new_break_line(200, 50, 200, 250), new_break_line(300, 50, 300, 250), new_break_line(400, 50, 400, 250),
                      new_break_line(100, 100, 200, 100), new_break_line(300, 100, 500, 100), new_break_line(100, 200, 200, 200),
                      new_break_line(300, 200, 500, 200)}));
    EXPECT_EQ(list_problem(), "");
}

}  // namespace
