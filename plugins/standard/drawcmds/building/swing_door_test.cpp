// C120 as a user runs it: the panel left with a click beside it, the two
// placement points across the wall, the direction click, the right button
// back to the panel and again to end.  10 mm to a stored unit; the wall is
// 150 mm thick with faces at y 200 and 215, the points at x 300.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

constexpr double kSwingDoorBesideX = 620, kSwingDoorBesideY = 460;
// The group the leaves and arcs take: the first free one.
constexpr int kDoorGroup = 2;

std::string swing_door_line(int x1, int y1, int x2, int y2, int layer = 0, int group = kDoorGroup, int colour = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.layer = layer, .group = group, .colour = colour});
}
std::string swing_door_wall(int x1, int y1, int x2, int y2) { return swing_door_line(x1, y1, x2, y2, 3, 7, 5); }
std::string swing_door_arc(int cx, int cy, int r, const char* angles)
{
    return "arc layer=0 group=" + std::to_string(kDoorGroup) + " color=1 style=1 link=0 centre=(" +
           std::to_string(cx) + "," + std::to_string(cy) + ") r=" + std::to_string(r) + " angles=" + angles + "\n";
}

std::vector<std::string> swing_door_sorted(const std::string& dump)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < dump.size()) {
        const size_t end = dump.find('\n', at);
        out.push_back(dump.substr(at, end - at + 1));
        at = end + 1;
    }
    std::sort(out.begin(), out.end());
    return out;
}

class SwingDoor : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        z->plot_scale = 10;
    }
    void faces(int top_left = 0, int top_right = 600)
    {
        ASSERT_GE(xtov_set_line(z, nullptr, 0, 0, top_left, 200, top_right, 200, 3, 7, 5, 1), 0);
        ASSERT_GE(xtov_set_line(z, nullptr, 0, 0, 0, 215, 600, 215, 3, 7, 5, 1), 0);
    }
    void door(const std::string& settings, double cx, double cy)
    {
        std::string text = "[C120]\r\n";
        for (char c : settings) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("drawcmds", text + "\r\n");
        s.click(kSwingDoorBesideX, kSwingDoorBesideY).click(300, 200).click(300, 215).move(cx, cy).click(cx, cy).right_click()
            .right_click();
        run("C120", "drawcmds.DLL");
        EXPECT_EQ(list_problem(), "");
    }
};

const char* const kCentredSingle = "m120_fig->f_type-0=0\nm120_fig->f_origin-0=1\nm120_fig->pA-0=900\n";
const std::string kWhole = swing_door_wall(0, 200, 600, 200) + swing_door_wall(0, 215, 600, 215);

TEST_F(SwingDoor, TheCursorChoosesTheSideAndTheSwing)
{
    struct Case {
        const char* name;
        double cx, cy;
        std::string door;
        std::string jambs = swing_door_wall(255, 200, 255, 215) + swing_door_wall(345, 200, 345, 215);
    };
    const Case cases[] = {
        // Right of the points and above the wall: the leaf stands 900 up on
        // the left jamb, its arc reaching the right jamb.
        {"right, above", 350, 150, swing_door_arc(255, 200, 90, "0..90") + swing_door_line(255, 200, 255, 110)},
        // Left of them: mirrored along the wall.
        {"left, above", 250, 150, swing_door_arc(345, 200, 90, "90..180") + swing_door_line(345, 200, 345, 110)},
        // Below the wall: out of the other face.
        {"right, below", 350, 260, swing_door_arc(255, 215, 90, "270..0") + swing_door_line(255, 215, 255, 305),
         swing_door_wall(255, 215, 255, 200) + swing_door_wall(345, 215, 345, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faces();
        door(kCentredSingle, c.cx, c.cy);
        // The jambs 450 either side, across the wall, in the wall line's
        // attributes.
        EXPECT_EQ(swing_door_sorted(s.dump()), swing_door_sorted(kWhole + c.door + c.jambs));
        z->slot_array[0][0] = 0xFFFF;
    }
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(SwingDoor, DoubleActingDoorsSwingAboutTheMiddleOfTheWall)
{
    struct Case {
        const char* settings;
        std::string door;
    };
    const Case cases[] = {
        {"m120_fig->f_type-0=2\nm120_fig->f_origin-0=1\nm120_fig->pA-0=900",
         swing_door_arc(255, 208, 90, "270..90") + swing_door_line(255, 117, 255, 298) + swing_door_wall(255, 200, 255, 215) +
             swing_door_wall(345, 200, 345, 215)},
        // A pair of 400 and 500: the jambs 450 either side.
        {"m120_fig->f_type-0=3\nm120_fig->f_origin-0=1\nm120_fig->pA-0=400\nm120_fig->pB-0=500",
         swing_door_arc(255, 208, 40, "270..90") + swing_door_line(255, 167, 255, 248) + swing_door_arc(345, 208, 50, "90..270") +
             swing_door_line(345, 157, 345, 258) + swing_door_wall(255, 200, 255, 215) + swing_door_wall(345, 200, 345, 215)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        faces();
        door(c.settings, 350, 150);
        EXPECT_EQ(swing_door_sorted(s.dump()), swing_door_sorted(kWhole + c.door));
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(SwingDoor, TheWallFacesAreCutAtTheJambs)
{
    faces();
    door(std::string(kCentredSingle) + "m120_fig->f_houraku-0=1", 350, 150);
    EXPECT_EQ(swing_door_sorted(s.dump()),
              swing_door_sorted(swing_door_wall(600, 200, 345, 200) + swing_door_wall(255, 200, 0, 200) + swing_door_wall(600, 215, 345, 215) +
                     swing_door_wall(255, 215, 0, 215) + swing_door_arc(255, 200, 90, "0..90") + swing_door_line(255, 200, 255, 110) +
                     swing_door_wall(255, 200, 255, 215) + swing_door_wall(345, 200, 345, 215)));
}

TEST_F(SwingDoor, AFaceLineEndingInsideTheOpeningShrinksToTheJambOrGoes)
{
    struct Case {
        int left, right;
        std::string top;
    };
    const Case cases[] = {
        // Ends inside the opening: only the part up to the near jamb stays.
        {0, 300, swing_door_wall(255, 200, 0, 200)},
        // Starts inside it: only the part beyond the far jamb.
        {300, 600, swing_door_wall(600, 200, 345, 200)},
        // Lies within it: gone.
        {270, 330, ""},
        // Ends just past the point: the same.
        {0, 310, swing_door_wall(255, 200, 0, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left * 1000 + c.right);
        faces(c.left, c.right);
        door(std::string(kCentredSingle) + "m120_fig->f_houraku-0=1", 350, 150);
        EXPECT_EQ(swing_door_sorted(s.dump()),
                  swing_door_sorted(c.top + swing_door_wall(600, 215, 345, 215) + swing_door_wall(255, 215, 0, 215) + swing_door_arc(255, 200, 90, "0..90") +
                         swing_door_line(255, 200, 255, 110) + swing_door_wall(255, 200, 255, 215) + swing_door_wall(345, 200, 345, 215)));
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(SwingDoor, PointsCloserThanAMillimetreAreRefused)
{
    write_settings("drawcmds", std::string("[C120]\r\n") + "m120_fig->f_type-0=0\r\n\r\n");
    // 0.05 units is half a millimetre: refused, then a proper point.
    s.click(kSwingDoorBesideX, kSwingDoorBesideY).click(300, 200).click(300, 200).click(300, 215).click(350, 150).right_click()
        .right_click();
    run("C120", "drawcmds.DLL");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(list_problem(), "");
}

// Every label of the panel shows whole within its cells and the panel.
TEST_F(SwingDoor, ThePanelLabelsFitTheirCells)
{
    seen().panel_polls.clear();
    s.right_click();
    run("C120", "drawcmds.DLL");
    ASSERT_FALSE(seen().panel_polls.empty());
    EXPECT_EQ(standard_test::labels_cut(seen().panel_polls[0].controls, 24), "");
}

}  // namespace
