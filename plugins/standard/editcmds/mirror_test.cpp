// MIRROR as a user runs it: about a horizontal, vertical or oblique axis,
// in place or as a copy, texts kept readable on request.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::PlainAttributesTest;
using standard_test::seen;

// A spot away from the panel and the test figures; clicking it ends the panel step.
constexpr double kMirrorBesideX = 620, kMirrorBesideY = 460;

// The dump row expected of a line with the attributes that add() gives; only the group differs
// between the cases.
std::string mirror_line(int x1, int y1, int x2, int y2, int group = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.group = group, .colour = 2});
}

class Mirror : public PlainAttributesTest {
protected:
    // The base class sets up the drawing first, then these values are laid over it.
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
    void arc(double start, double end)
    {
        host_xproc()->host_add_arc(nullptr, nullptr, 0, 300, 300, 50, start, end, 0, 1, 2, 1);
    }
    // 0xFFFF is -1 as a 16-bit value and ends the list at its first slot, which empties the
    // drawing between cases.
    void clear() { z->slot_array[0][0] = 0xFFFF; }
    // The group number is not written, so the command's default of 1 applies. "Gp" is ticked
    // throughout; cases that need it off write their own settings.
    void settings(int erase, int direction, int texts_too = 0, int change_group = 0)
    {
        write_settings("editcmds", "[C66]\r\nc66_DeleteSW=" + std::to_string(erase) +
                                       "\r\nc66_Direction=" + std::to_string(direction) +
                                       "\r\ndisp_text_angle_sw=" + std::to_string(texts_too) +
                                       "\r\nc66_ChangeGroup=" + std::to_string(change_group) + "\r\ngroup_fix=1\r\n");
    }
    // Three clicks in the order the command asks for them: one to leave the panel, then the two
    // corners of the selection window.
    void select(double x1, double y1, double x2, double y2)
    {
        s.click(kMirrorBesideX, kMirrorBesideY).click(x1, y1).click(x2, y2);
    }
    // The first right click declines the next selection and brings the panel back, the second one
    // ends the command there.
    void finish() { s.right_click().right_click(); }
    void check_sound()
    {
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(seen().unbalanced, 0);
    }
};

TEST_F(Mirror, UpDownAboutAHorizontalThroughTheClickedPoint)
{
    // With the axis at y 100 the ends go from 120 to 80 and from 140 to 60. The x of the axis
    // click, 400, has no influence.
    add(10, 120, 30, 140);
    settings(1, 1);
    select(0, 110, 50, 150);
    s.click(400, 100);
    finish();
    run("C66", "editcmds.DLL");
    EXPECT_EQ(s.dump(), mirror_line(10, 80, 30, 60));
    check_sound();
}

TEST_F(Mirror, KeepingTheOriginalsAddsACopyWithNewGroups)
{
    add(10, 120, 30, 140);
    // Change mode 3 gives new group numbers: the original keeps group 1 and the copy gets 2. About
    // x 100 the ends go from 10 to 190 and from 30 to 170.
    settings(0, 2, 0, 3);
    select(0, 110, 50, 150);
    s.click(100, 400);
    finish();
    run("C66", "editcmds.DLL");
    EXPECT_EQ(s.dump(), mirror_line(10, 120, 30, 140) + mirror_line(190, 120, 170, 140, 2));
    check_sound();
}

TEST_F(Mirror, ObliqueAxisMirrorsLinesAndArcs)
{
    struct Case {
        const char* name;
        double start, end;
        double ax1, ay1, ax2, ay2;
        std::string arc_after;
    } cases[] = {
        // At 45 degrees: the arc from 0 to 90, symmetric about the axis,
        // keeps its angles; the centre (300,300) lands on (100,100).
        {"45", 0, 90, 100, 300, 300, 100, "centre=(100,100) r=50 angles=0..90"},
        // A horizontal axis at y 400: 10..50 turns into 310..350.
        {"level", 10, 50, 100, 400, 500, 400, "centre=(300,500) r=50 angles=310..350"},
        {"circle", 0, 360, 100, 400, 500, 400, "centre=(300,500) r=50 angles=0..360"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        arc(c.start, c.end);
        settings(1, 3);
        select(240, 240, 360, 360);
        s.click(c.ax1, c.ay1).click(c.ax2, c.ay2);
        finish();
        run("C66", "editcmds.DLL");
        // The dump is searched for a part only, since just the centre, radius and angles matter
        // here.
        EXPECT_NE(s.dump().find(c.arc_after), std::string::npos) << s.dump();
        check_sound();
    }
    clear();
    // A line through the same 45 degree axis: (100,250) lands on (150,300) and (200,250) on
    // (150,200), so a level line becomes an upright one.
    add(100, 250, 200, 250);
    settings(1, 3);
    select(50, 200, 250, 300);
    s.click(100, 300).click(300, 100);
    finish();
    run("C66", "editcmds.DLL");
    EXPECT_EQ(s.dump(), mirror_line(150, 300, 150, 200));
}

TEST_F(Mirror, CoincidentAxisPointsAreRefused)
{
    add(100, 250, 200, 250);
    settings(1, 3);
    select(50, 200, 250, 300);
    // The second click repeats the first and is refused with one warning. The two clicks after it
    // are a complete new axis, as the first point is asked for again too.
    s.click(300, 300).click(300, 300).click(100, 300).click(300, 100);
    finish();
    run("C66", "editcmds.DLL");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), mirror_line(150, 300, 150, 200));
}

TEST_F(Mirror, TextsKeepTheirPlacementOrStayReadable)
{
    struct Case {
        int texts_too;
        // The left placement 0 has to become 2 when texts are kept readable. In both cases the
        // insertion point moves from x 100 to 300 about the axis at 200.
        const char* align;
    } cases[] = {{0, "align=0"}, {1, "align=2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts_too);
        clear();
        z->disp_text_angle_sw = 0;
        host_xproc()->host_add_text(nullptr, nullptr, 0, "AB", 0, 100, 200, 10, 10, 0, 0, 0, 0, 0, 1, 2, 1);
        // Direction 2 goes through the host's transform, so this checks the flag lent to the
        // drawing, not the placement code of the oblique mirror.
        settings(1, 2, c.texts_too);
        select(90, 150, 150, 210);
        s.click(200, 400);
        finish();
        run("C66", "editcmds.DLL");
        const std::string d = s.dump();
        EXPECT_NE(d.find("at=(300,200)"), std::string::npos) << d;
        EXPECT_NE(d.find(" angle=0 "), std::string::npos) << d;
        EXPECT_NE(d.find(c.align), std::string::npos) << d;
        // The drawing's own flag is back.
        EXPECT_EQ(z->disp_text_angle_sw, 0);
    }
}

// The group field applies to every mirrored copy; mirroring in place it
// is greyed unless "Gp" is ticked, and "Gp" itself only counts then.
TEST_F(Mirror, GroupFieldIsEnabledForCopiesOrWithGp)
{
    struct Case {
        int erase, group_fix;
        const char* field_state;
        const char* gp_state;
    } cases[] = {{0, 0, "1 ", "2 "}, {1, 0, "2 ", "1 "}, {1, 1, "1 ", "1 "}};
    // The first character of a control's row is its state: 1 for enabled, 2 for greyed.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.erase) + "/" + std::to_string(c.group_fix));
        seen().panel_polls.clear();
        write_settings("editcmds", "[C66]\r\nc66_DeleteSW=" + std::to_string(c.erase) +
                                       "\r\nc66_Direction=1\r\ngroup_fix=" + std::to_string(c.group_fix) + "\r\n");
        // One right click leaves at the panel, before anything is selected; the empty drawing is
        // never touched.
        s.right_click();
        run("C66", "editcmds.DLL");
        ASSERT_FALSE(seen().panel_polls.empty());
        // The first poll shows the state set up when the panel opens, before any key has had an
        // effect.
        std::istringstream in(seen().panel_polls[0].controls);
        int fields = 0, boxes = 0;
        for (std::string l; std::getline(in, l);) {
            if (l.find(" k100 ") != std::string::npos) {
                ++fields;
                EXPECT_EQ(l.substr(0, 2), c.field_state) << l;
            }
            if (l.find(" k102 ") != std::string::npos) {
                ++boxes;
                EXPECT_EQ(l.substr(0, 2), c.gp_state) << l;
            }
        }
        // The group field is made of several controls sharing one key, and all of them must carry
        // the expected state.
        EXPECT_GT(fields, 2);
        EXPECT_EQ(boxes, 1);
    }
}

}  // namespace
