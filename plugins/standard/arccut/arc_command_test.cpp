// C12: the arc follows the way the cursor goes round the centre.
#include <gtest/gtest.h>

#include <string>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

class Arc : public PlainAttributesTest {
protected:
    // Centre (300, 300), start (400, 300), the cursor moved over the top
    // (screen y below 300) or the bottom, end click at (200, 300); then the
    // centre of the next arc is asked.
    void arc_through(bool top)
    {
        s.click(300, 300).click(400, 300);
        if (top)
            s.move(380, 240).move(300, 200).move(230, 240);
        else
            s.move(395, 310).move(380, 360).move(300, 400).move(230, 360);
        s.click(200, 300);
    }
};

TEST_F(Arc, TheArcRunsTheWayTheCursorWentRoundTheCentre)
{
    arc_through(true);
    arc_through(false);
    s.right_click();
    run("C12", "arccut.DLL");
    EXPECT_EQ(s.dump(),
              "arc layer=0 group=1 color=1 style=1 link=0 centre=(300,300) r=100 angles=0..180\n"
              "arc layer=0 group=1 color=1 style=1 link=0 centre=(300,300) r=100 angles=180..0\n");
    EXPECT_EQ(list_problem(), "");
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_GT(seen().visible_draws, 4);
    EXPECT_EQ(seen().undo_checkpoints, 2);
}

// The plug-in is loaded afresh for every run: a second run in the same
// program starts with no direction left from the first.
TEST_F(Arc, ASecondRunStartsFresh)
{
    arc_through(false);
    s.right_click();
    run("C12", "arccut.DLL");
    arc_through(true);
    s.right_click();
    run("C12", "arccut.DLL");
    EXPECT_EQ(s.dump(),
              "arc layer=0 group=1 color=1 style=1 link=0 centre=(300,300) r=100 angles=180..0\n"
              "arc layer=0 group=1 color=1 style=1 link=0 centre=(300,300) r=100 angles=0..180\n");
}

TEST_F(Arc, AStartOnTheCentreIsRefusedAndAnEndOnTheStartAngleIsTheWholeCircle)
{
    s.click(300, 300).click(300, 300).click(350, 300).click(450, 300).right_click().right_click();
    run("C12", "arccut.DLL");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), "arc layer=0 group=1 color=1 style=1 link=0 centre=(300,300) r=50 angles=0..360\n");
}

TEST_F(Arc, TheRightButtonStepsBackOnePrompt)
{
    // At the end: back to the start; at the start: back to the centre.
    s.click(100, 100).click(200, 100).right_click().right_click();
    s.click(300, 300).click(400, 300).click(300, 200).right_click().right_click();
    run("C12", "arccut.DLL");
    EXPECT_EQ(s.dump(), "arc layer=0 group=1 color=1 style=1 link=0 centre=(300,300) r=100 angles=0..90\n");
}

}  // namespace
