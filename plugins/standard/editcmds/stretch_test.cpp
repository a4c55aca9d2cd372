// STRETCH and STRETCHXY as a user runs them: a box spanned, the vector
// dragged or typed, dimension texts following their lines.
#include <gtest/gtest.h>

#include <string>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::PlainAttributesTest;
using standard_test::seen;

// The first click of each run goes here, outside the panel; it closes the panel and is not taken
// as a corner of the box.
constexpr double kStretchBesideX = 620, kStretchBesideY = 460;

std::string stretch_line(int x1, int y1, int x2, int y2)
{
    return standard_test::line_row(x1, y1, x2, y2, {.colour = 2});
}

class Stretch : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        // At scale 1 a stored unit counts as one millimetre, so a drag of 50 units is remembered
        // as 50.
        z->plot_scale = 1;
    }
    int add(int x1, int y1, int x2, int y2)
    {
        return host_xproc()->host_add_line(nullptr, nullptr, 0, x1, y1, x2, y2, 0, 1, 2, 1);
    }
    // Puts an end marker into slot 0, which leaves the list empty for the next round of a loop.
    void clear() { z->slot_array[0][0] = 0xFFFF; }
    void check_sound()
    {
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(seen().unbalanced, 0);
    }
};

TEST_F(Stretch, EndsInsideTheBoxMoveAndTheBoxMayBeDrawnEitherWay)
{
    struct Case {
        double x1, y1, x2, y2;
    } boxes[] = {{180, 180, 220, 220}, {220, 220, 180, 180}};
    // Both rounds span the same box from opposite corners and must give the same drawing.
    for (const Case& b : boxes) {
        SCOPED_TRACE(b.x1);
        clear();
        add(100, 200, 200, 200);
        add(190, 190, 210, 190);  // wholly inside: moves whole
        write_settings("editcmds", "[C92]\r\nc92_drag_sw=0\r\nc92_dim_sw=1\r\n");
        s.click(kStretchBesideX, kStretchBesideY).click(b.x1, b.y1).click(b.x2, b.y2);
        s.click(300, 300).click(350, 300);
        // The first right click leaves the box prompt for the panel, the second leaves the
        // command.
        s.right_click().right_click();
        run("C92", "editcmds.DLL");
        EXPECT_EQ(s.dump(), stretch_line(100, 200, 250, 200) + stretch_line(240, 190, 260, 190));
        // The drag of STRETCH leaves its displacement in memory set 0 of the typed command, under
        // that command's names.
        EXPECT_EQ(setting("editcmds", "C80", "c80_DistX-0", 0), 50);
        check_sound();
    }
}

// With the preview on, a stretched working copy follows the pointer; each
// picture is taken away again and the working copy never joins the
// drawing.
TEST_F(Stretch, ThePreviewFollowsThePointerAndLeavesNothingBehind)
{
    add(100, 200, 200, 200);
    add(190, 190, 210, 190);
    add(400, 400, 450, 400);  // outside the box: neither previewed nor changed
    // The counters are shared between tests, so they start from zero here.
    seen().hook_draws = seen().visible_draws = seen().unbalanced = seen().largest_preview = 0;
    write_settings("editcmds", "[C92]\r\nc92_drag_sw=1\r\nc92_dim_sw=1\r\n");
    s.click(kStretchBesideX, kStretchBesideY).click(180, 180).click(220, 220);
    s.click(300, 300).move(320, 300).move(360, 340).move(340, 290).click(350, 300);
    s.right_click().right_click();
    run("C92", "editcmds.DLL");
    // The untouched line comes first although it was added last: gathering moves the other two
    // behind it.
    EXPECT_EQ(s.dump(), stretch_line(400, 400, 450, 400) + stretch_line(100, 200, 250, 200) + stretch_line(240, 190, 260, 190));
    EXPECT_GE(seen().hook_draws, 4);
    EXPECT_GE(seen().visible_draws, 4);
    // The preview may hold the two gathered lines and no more; a 3 would mean that a figure from
    // outside the box was drawn too.
    EXPECT_EQ(seen().largest_preview, 2);
    check_sound();
}

TEST_F(Stretch, LinkedDimensionTextsMoveHalfwayAndShowTheNewLength)
{
    for (int dims : {1, 0}) {
        SCOPED_TRACE(dims);
        clear();
        const int l = add(100, 200, 200, 200);
        // The text stands at x 150, outside the box, so it isn't gathered and can move through its
        // link alone.
        const int t = host_xproc()->host_add_text(nullptr, nullptr, 0, "100", 0, 150, 190, 10, 10, 0, 0, 0, 0, 0, 1,
                                                  2, 1);
        ASSERT_GE(host_xproc()->dim_link_text(nullptr, 0, l, t, 1, 0, 0, 0, 0, -1, 0), 0);
        write_settings("editcmds", "[C92]\r\nc92_drag_sw=0\r\nc92_dim_sw=" + std::to_string(dims) + "\r\n");
        s.click(kStretchBesideX, kStretchBesideY).click(180, 180).click(220, 220);
        s.click(300, 300).click(350, 300);
        s.right_click().right_click();
        run("C92", "editcmds.DLL");
        const std::string d = s.dump();
        if (dims == 1) {
            // The line's end goes from x 200 to 250, so its midpoint and the text move by 25, and
            // the new length is 150.
            EXPECT_NE(d.find("at=(175,190)"), std::string::npos) << d;
            EXPECT_NE(d.find("\"150"), std::string::npos) << d;
        } else {
            EXPECT_NE(d.find("at=(150,190)"), std::string::npos) << d;
            EXPECT_NE(d.find("\"100\""), std::string::npos) << d;
        }
        check_sound();
    }
}

TEST_F(Stretch, TypedDistancesAreMillimetresWithYUp)
{
    z->plot_scale = 0.001;
    add(100, 200, 200, 200);
    write_settings("editcmds", "[C80]\r\nc92_dim_sw=0\r\nc80_ModeX-0=0\r\nc80_ModeY-0=1\r\nc80_DistY-0=10\r\n");
    s.click(kStretchBesideX, kStretchBesideY).click(180, 180).click(220, 220);
    s.right_click().right_click();
    run("C80", "editcmds.DLL");
    // The x distance is switched off. 10 mm at scale 0.001 are 10000 units, and upwards means a
    // smaller y: 200 - 10000 = -9800.
    EXPECT_EQ(s.dump(), stretch_line(100, 200, 200, -9800));
    check_sound();
}

}  // namespace
