// C117 as a user runs it: the panel left with a click beside it, the two
// reference points across the wall and the direction point, the right
// button back to the panel and again to end.  10 mm to a stored unit; the
// wall is 150 mm thick with faces at y 200 and 215.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

constexpr double kSlidingDoorBesideX = 620, kSlidingDoorBesideY = 460;

std::string sliding_door_line(int x1, int y1, int x2, int y2, int layer = 0, int group = 1, int colour = 1, int style = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.layer = layer, .group = group, .colour = colour, .style = style});
}
// A line of the wall's attributes.
std::string wall(int x1, int y1, int x2, int y2) { return sliding_door_line(x1, y1, x2, y2, 3, 7, 5); }

// The dump's lines in sorted order (the slots the pieces take are the
// host's business).
std::vector<std::string> sorted(const std::string& dump)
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

class SlidingDoor : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        z->plot_scale = 10;
    }
    void faces(int top_right = 600, int bottom_right = 600)
    {
        ASSERT_GE(xtov_set_line(z, nullptr, 0, 0, 0, 200, top_right, 200, 3, 7, 5, 1), 0);
        ASSERT_GE(xtov_set_line(z, nullptr, 0, 0, 0, 215, bottom_right, 215, 3, 7, 5, 1), 0);
    }
    void door(const std::string& settings)
    {
        std::string text = "[C117]\r\n";
        for (char c : settings) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("drawcmds", text + "\r\n");
        s.click(kSlidingDoorBesideX, kSlidingDoorBesideY).click(300, 200).click(300, 215).click(400, 203).right_click().right_click();
        run("C117", "drawcmds.DLL");
        EXPECT_EQ(list_problem(), "");
    }
};

// The wall cut at x 215 and 385 and the jambs there (1700 mm centred).
const std::string kCutWall = wall(215, 200, 0, 200) + wall(385, 200, 600, 200) + wall(215, 215, 0, 215) +
                             wall(385, 215, 600, 215) + wall(385, 200, 385, 215) + wall(215, 200, 215, 215);

TEST_F(SlidingDoor, ADoublePairCentredInTheOpening)
{
    faces();
    door("C117_0=0\nC117_3=0\nC117_V1=1700");
    // Panels 25 mm either side of the wall's middle (207.5), each 25 mm past
    // the middle of the opening; the middle mark 250 mm long.
    EXPECT_EQ(sorted(s.dump()), sorted(kCutWall + sliding_door_line(215, 205, 303, 205) + sliding_door_line(385, 210, 298, 210) +
                                       sliding_door_line(300, 220, 300, 195)));
    EXPECT_EQ(seen().undo_checkpoints, 2);
}

TEST_F(SlidingDoor, ASinglePanelOutsideTheFaceWithItsOpenPosition)
{
    faces();
    door("C117_0=1\nC117_V2=50\nC117_3=0\nC117_V1=1700");
    // 50 mm out of the face on the direction point's side, the open
    // position dashed for one opening width beyond the edge on that side.
    EXPECT_EQ(sorted(s.dump()), sorted(kCutWall + sliding_door_line(215, 195, 385, 195) + sliding_door_line(555, 195, 385, 195, 0, 1, 1, 2)));
}

TEST_F(SlidingDoor, EndAlignmentAndLeavingTheWallWhole)
{
    struct Case {
        const char* settings;
        std::string dump;
    };
    const Case cases[] = {
        // From A-B 1700 mm towards the direction point.
        {"C117_0=1\nC117_V2=0\nC117_3=1\nC117_V1=1700",
         wall(0, 200, 300, 200) + wall(470, 200, 600, 200) + wall(0, 215, 300, 215) + wall(470, 215, 600, 215) +
             wall(470, 200, 470, 215) + wall(300, 200, 300, 215) + sliding_door_line(300, 200, 470, 200) +
             sliding_door_line(640, 200, 470, 200, 0, 1, 1, 2)},
        // " 包絡しない ": the faces stay whole, the jambs take the active
        // attributes and the reference points' ends.
        {"C117_0=1\nC117_V2=0\nC117_3=1\nC117_V1=1700\nC117_5=1",
         wall(0, 200, 600, 200) + wall(0, 215, 600, 215) + sliding_door_line(470, 200, 470, 215) + sliding_door_line(300, 200, 300, 215) +
             sliding_door_line(300, 200, 470, 200) + sliding_door_line(640, 200, 470, 200, 0, 1, 1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        faces();
        door(c.settings);
        EXPECT_EQ(sorted(s.dump()), sorted(c.dump));
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(SlidingDoor, AFaceLineEndingAtOrInsideTheOpeningLeavesNoPieceInIt)
{
    // The top face ends on the far jamb, the bottom face inside the
    // opening: neither leaves a piece across the opening.
    faces(385, 300);
    door("C117_0=1\nC117_V2=50\nC117_3=0\nC117_V1=1700");
    EXPECT_EQ(sorted(s.dump()), sorted(wall(0, 200, 215, 200) + wall(0, 215, 215, 215) + wall(385, 200, 385, 215) +
                                       wall(215, 200, 215, 215) + sliding_door_line(215, 195, 385, 195) +
                                       sliding_door_line(555, 195, 385, 195, 0, 1, 1, 2)));
}

}  // namespace
