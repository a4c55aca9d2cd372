// C106 as a user runs it: the panel left with a click beside it, a pick,
// then the destinations; the primitive checked in the drawing dump.
#include <gtest/gtest.h>

#include <string>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::PlainAttributesTest;
using standard_test::seen;

// Every pick and destination in these tests stays at 400 or less in x and y, so this point is well
// clear of them.
constexpr double kTweezersCommandBesideX = 620, kTweezersCommandBesideY = 460;

std::string tweezers_command_line(int x1, int y1, int x2, int y2)
{
    return standard_test::line_row(x1, y1, x2, y2);
}

class Tweezers : public PlainAttributesTest {
protected:
    // Call it before run(). Mode 1 drags an end or the radius, 2 moves, 3 places copies; the value
    // stays in the file for later runs of the same test.
    void mode(int m) { write_settings("editcmds", "[C106]\r\nC106_Mode=" + std::to_string(m) + "\r\n"); }
};

TEST_F(Tweezers, CopiesFollowOneAnotherFromTheLastDestination)
{
    host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 100, 200, 100, 0, 1, 1, 1);
    mode(3);
    // The line is picked at x 150 and the destinations follow 10 apart, so each copy lies 10 right
    // of the one before and the original stays.
    s.click(kTweezersCommandBesideX, kTweezersCommandBesideY).click(150, 100).click(160, 100).click(170, 100).click(180, 100);
    s.right_click().right_click().right_click();
    run("C106", "editcmds.DLL");
    EXPECT_EQ(s.dump(), tweezers_command_line(100, 100, 200, 100) + tweezers_command_line(110, 100, 210, 100) + tweezers_command_line(120, 100, 220, 100) +
                            tweezers_command_line(130, 100, 230, 100));
    EXPECT_EQ(list_problem(), "");
}

TEST_F(Tweezers, TheRubberBandMovesTheNearerEndAndRefusesTheFixedOne)
{
    struct Case {
        const char* name;
        double pick_x;
        double to_x, to_y;
        std::string dump;
        int warnings;
    };
    // A pick at x 280 is 20 from the end at 300 and 180 from the one at 100, so the second end
    // moves; at x 120 the distances swap.
    const Case cases[] = {
        {"the second end", 280, 300, 200, tweezers_command_line(100, 100, 300, 200), 0},
        // The first end moves: the line now starts at its fixed end.
        {"the first end", 120, 120, 200, tweezers_command_line(300, 100, 120, 200), 0},
        // A click on the fixed end is refused; the next click is taken.
        {"the fixed end", 280, 100, 100, tweezers_command_line(100, 100, 250, 250), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 100, 300, 100, 0, 1, 1, 1);
        mode(1);
        // The count runs on through the cases, so each is judged by its increase.
        const int warnings = seen().warnings;
        s.click(kTweezersCommandBesideX, kTweezersCommandBesideY).click(c.pick_x, 100).click(c.to_x, c.to_y);
        if (c.warnings > 0) s.click(250, 250);
        s.right_click().right_click();
        run("C106", "editcmds.DLL");
        EXPECT_EQ(s.dump(), c.dump);
        EXPECT_EQ(seen().warnings - warnings, c.warnings);
        EXPECT_EQ(list_problem(), "");
        // An end marker in the first slot empties the list, so the next case's dump holds its own
        // line alone.
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Tweezers, ARadiusOfZeroIsRefused)
{
    host_xproc()->host_add_arc(nullptr, nullptr, 0, 300, 250, 50, 0, 360, 0, 1, 1, 1);
    mode(1);
    // The pick is on the circle, the next click on its centre, which would make the radius 0. The
    // click at x 400 is then taken: 400 - 300 = 100.
    s.click(kTweezersCommandBesideX, kTweezersCommandBesideY).click(350, 250).click(300, 250).click(400, 250).right_click().right_click();
    run("C106", "editcmds.DLL");
    EXPECT_EQ(s.dump(), "arc layer=0 group=1 color=1 style=1 link=0 centre=(300,250) r=100 angles=0..360\n");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(list_problem(), "");
}

TEST_F(Tweezers, AMoveAndARightClickThatLeavesThePrimitiveWhereItWas)
{
    host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 100, 200, 100, 0, 1, 1, 1);
    mode(2);
    s.click(kTweezersCommandBesideX, kTweezersCommandBesideY).click(150, 100).click(150, 200);  // moved 100 down
    s.click(150, 200).right_click();                              // picked again, then not moved
    s.right_click().right_click();
    run("C106", "editcmds.DLL");
    EXPECT_EQ(s.dump(), tweezers_command_line(100, 200, 200, 200));
    EXPECT_EQ(list_problem(), "");
    // A pick in empty space warns.
    EXPECT_EQ(seen().warnings, 0);
    // Mode 2 still holds from above. The line now lies at y 200, far from this pick.
    s.click(kTweezersCommandBesideX, kTweezersCommandBesideY).click(400, 400).right_click().right_click();
    run("C106", "editcmds.DLL");
    EXPECT_EQ(seen().warnings, 1);
}

}  // namespace
