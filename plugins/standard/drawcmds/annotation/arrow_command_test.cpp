// C89 as a user runs it: the panel left with a click beside it, then the
// arrows of the chosen mode; the heads checked in the drawing dump.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::panel_cell;
using standard_test::PlainAttributesTest;
using standard_test::seen;

// A click at this point falls beside the panel and leaves it for the drawing, so the tests that
// draw arrows send it before their first point or pick.
constexpr double kArrowCommandBesideX = 620, kArrowCommandBesideY = 460;
constexpr double kArrowCommandPi = 3.14159265358979323846;

// Gives the dump row expected for one line. The tests join such rows and compare the whole dump,
// so the order of the lines and the direction of each one count, not just their positions.
std::string arrow_command_line(int x1, int y1, int x2, int y2, int group = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.group = group});
}

// Builds the settings text for memory set 0 from short "key=value" lines: "C89MD=0\nC89TOJ=1"
// becomes "[C89-0]", "C89MD=0" and "C89TOJ=1", each ended with CR LF. Keys left out take the
// command's defaults.
std::string settings_of(const std::string& lines)
{
    std::string text = "[C89-0]\r\n";
    for (size_t at = 0; at < lines.size();) {
        size_t end = lines.find('\n', at);
        // The last line has no newline behind it; its end is then the end of the text, and at =
        // end + 1 stops the loop.
        if (end == std::string::npos) end = lines.size();
        text += lines.substr(at, end - at) + "\r\n";
        at = end + 1;
    }
    return text;
}

class Arrow : public PlainAttributesTest {};

// The tip at (100,200) points away from the second click, so its wings lie at x = 200 and y = 200
// ± 26.79, stored as 227 and 173. At the other tip the direction is turned by 180 degrees, which
// swaps the order of the wings: 173 comes before 227.
TEST_F(Arrow, TwoPointsWithTheHeadsAndTheShaftTheSettingsAsk)
{
    struct Case {
        const char* name;
        std::string settings;
        double print_scale;
        std::string dump;
    };
    // tan 15 degrees x 100 = 26.79.
    const Case cases[] = {
        {"defaults: an open head at the first point", "C89MD=0", 100,
         arrow_command_line(100, 200, 200, 227) + arrow_command_line(100, 200, 200, 173)},
        {"both closed heads and the shaft", "C89MD=0\nm89_nemoto=2\nC89TOJ=1\nc89_draw_line_sw=1", 100,
         arrow_command_line(100, 200, 200, 227) + arrow_command_line(100, 200, 200, 173) + arrow_command_line(200, 227, 200, 173) + arrow_command_line(500, 200, 400, 173) +
             arrow_command_line(500, 200, 400, 227) + arrow_command_line(400, 173, 400, 227) + arrow_command_line(100, 200, 500, 200)},
        {"the shaft from the backs of the triangles",
         "C89MD=0\nm89_nemoto=2\nC89TOJ=1\nc89_draw_line_sw=1\nc89_draw_line_back_sw=1", 100,
         arrow_command_line(100, 200, 200, 227) + arrow_command_line(100, 200, 200, 173) + arrow_command_line(200, 227, 200, 173) + arrow_command_line(500, 200, 400, 173) +
             arrow_command_line(500, 200, 400, 227) + arrow_command_line(400, 173, 400, 227) + arrow_command_line(200, 200, 400, 200)},
        {"print size: 2 mm at 1/50", "C89MD=0\nm89_pscale=1\nC89OKU=2", 50,
         arrow_command_line(100, 200, 200, 227) + arrow_command_line(100, 200, 200, 173)},
        {"an opening of 180 leaves the heads out, the shaft stays", "C89MD=0\nC89KAK=180\nc89_draw_line_sw=1", 100,
         arrow_command_line(100, 200, 500, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the print size switched on, the depth is multiplied by this scale: 2 mm x 50 = 100
        // units, the same head as the default depth gives at real size.
        z->print_scale = c.print_scale;
        write_settings("drawcmds", settings_of(c.settings));
        // The first right click ends the input of points and brings the panel back, the second
        // leaves the panel and with it the command.
        s.click(kArrowCommandBesideX, kArrowCommandBesideY).click(100, 200).click(500, 200).right_click().right_click();
        run("C89", "drawcmds.DLL");
        EXPECT_EQ(s.dump(), c.dump);
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(seen().warnings, 0);
        // An end marker in slot 0 empties the drawing. Without it the next case's dump would still
        // hold the lines of this one.
        z->slot_array[0][0] = 0xFFFF;
    }
}

// The picked line runs from x = 100 to x = 500, so its middle is x = 300. A pick at 450 is nearer
// the second end and one at 120 nearer the first; at exactly 300 both are equally far and the
// second end is taken.
TEST_F(Arrow, PickedLinesGetHeadsAtTheNearerEndOrAtBoth)
{
    struct Case {
        const char* name;
        const char* settings;
        double pick_x;
        std::string heads;
    };
    const Case cases[] = {
        // Each head: from the first wing to the tip, from the tip to the
        // other wing (the wings turn counter-clockwise from the line).
        {"the nearer end", "C89MD=2", 450, arrow_command_line(400, 273, 500, 300) + arrow_command_line(500, 300, 400, 327)},
        {"halfway: the second end", "C89MD=2", 300, arrow_command_line(400, 273, 500, 300) + arrow_command_line(500, 300, 400, 327)},
        {"near the first end", "C89MD=2", 120, arrow_command_line(200, 327, 100, 300) + arrow_command_line(100, 300, 200, 273)},
        {"both ends, closed", "C89MD=1\nC89TOJ=1", 300,
         arrow_command_line(200, 327, 100, 300) + arrow_command_line(100, 300, 200, 273) + arrow_command_line(200, 273, 200, 327) + arrow_command_line(400, 273, 500, 300) +
             arrow_command_line(500, 300, 400, 327) + arrow_command_line(400, 327, 400, 273)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 300, 500, 300, 0, 1, 1, 1);
        write_settings("drawcmds", settings_of(c.settings));
        s.click(kArrowCommandBesideX, kArrowCommandBesideY).click(c.pick_x, 300).right_click().right_click();
        run("C89", "drawcmds.DLL");
        // The picked line must still be there, unchanged and in front, with the heads written
        // behind it.
        EXPECT_EQ(s.dump(), arrow_command_line(100, 300, 500, 300) + c.heads);
        EXPECT_EQ(list_problem(), "");
        z->slot_array[0][0] = 0xFFFF;
    }
}

// The arc has its centre at (100,400), a radius of 200 and runs from 0 to 90 degrees. As y grows
// downwards, its ends are (300,400) and (100,200). Each head aims from its end at a point on the
// arc a little further in, not along the tangent.
TEST_F(Arrow, HeadsOnAnArcAimAlongTheArcByTheRatio)
{
    struct Case {
        const char* name;
        const char* settings;
        double depth;   // of the head
        double along;   // arc length to the direction point
        int warnings;
    };
    const Case cases[] = {
        {"ratio 1", "C89MD=1\nC89OKU=20", 20, 20, 0},
        // A ratio of 0 in the file is read as 0.001: 2000 x 0.001 = 2 units
        // along the arc.
        {"ratio 0 read as 0.001", "C89MD=1\nC89OKU=2000\nm89_okuratio=0", 2000, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_xproc()->host_add_arc(nullptr, nullptr, 0, 100, 400, 200, 0, 90, 0, 1, 1, 1);
        write_settings("drawcmds", settings_of(c.settings));
        // The counter of warnings runs on through the cases, so only the difference belongs to
        // this one.
        const int warnings = seen().warnings;
        // Picks the arc at 45 degrees, half way between its ends; the sine is subtracted because y
        // grows downwards.
        s.click(kArrowCommandBesideX, kArrowCommandBesideY).click(100 + 200 * std::cos(kArrowCommandPi / 4), 400 - 200 * std::sin(kArrowCommandPi / 4));
        s.right_click().right_click();
        run("C89", "drawcmds.DLL");
        EXPECT_EQ(seen().warnings - warnings, c.warnings);
        // Two open heads: the midpoint of each pair of wings lies at the
        // depth from the tip, towards the arc point `along` inside the arc.
        std::vector<std::array<int, 4>> wings;
        const std::string dump = s.dump();
        // Reads the four coordinates of the dump's line rows, going on from the end of each row,
        // so the arc's own row adds nothing to the wings.
        for (size_t at = 0; (at = dump.find("line ", at)) != std::string::npos; at = dump.find('\n', at)) {
            std::array<int, 4> g{};
            std::sscanf(dump.c_str() + dump.find('(', at), "(%d,%d)-(%d,%d)", &g[0], &g[1], &g[2], &g[3]);
            wings.push_back(g);
        }
        // The loop below indexes entries 0 to 3, so a wrong count has to stop the test here.
        ASSERT_EQ(wings.size(), 4u) << dump;
        // Arc length divided by the radius: 20 / 200 = 0.1 radians for the first case, 2 / 200 =
        // 0.01 for the second.
        const double step = c.along / 200;  // radians
        const double tips[2][2] = {{300, 400}, {100, 200}};
        // Both aims lie inside the arc: the first end moves forward from 0, the second back from
        // 90 degrees.
        const double aims[2] = {step, kArrowCommandPi / 2 - step};
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            // The first line runs from a wing to the tip, the second from the
            // tip to the other wing.
            const auto& a = wings[static_cast<size_t>(2 * k)];
            const auto& b = wings[static_cast<size_t>(2 * k + 1)];
            EXPECT_NEAR(a[2], tips[k][0], 0.5);
            EXPECT_NEAR(a[3], tips[k][1], 0.5);
            // The wings lie evenly on both sides of the head's axis, so the middle between them,
            // taken from the tip, gives the axis itself: its length is the depth and its angle the
            // direction.
            const double mx = (a[0] + b[2]) / 2.0 - tips[k][0], my = (a[1] + b[3]) / 2.0 - tips[k][1];
            const double ax = 100 + 200 * std::cos(aims[k]) - tips[k][0], ay = 400 - 200 * std::sin(aims[k]) - tips[k][1];
            // The coordinates in the dump are whole numbers, which is why the length and the angle
            // are compared with some room. Neither direction is near the jump of atan2 at ±pi, so
            // the angles can be compared directly.
            EXPECT_NEAR(std::hypot(mx, my), c.depth, 1.5);
            EXPECT_NEAR(std::atan2(my, mx), std::atan2(ay, ax), 0.02);
        }
        z->slot_array[0][0] = 0xFFFF;
    }
}

// Each end gets just the wing on the side of the second click: y = 350 gives 300 + 27 = 327, y =
// 250 gives 300 - 27 = 273. A closed half head adds a line from the wing straight back to the
// picked line, at x = 200 and x = 400.
TEST_F(Arrow, HalfHeadsOnTheClickedSide)
{
    struct Case {
        const char* name;
        const char* settings;
        double side_y;
        std::string heads;
    };
    const Case cases[] = {
        {"below the line", "C89MD=3", 350, arrow_command_line(100, 300, 200, 327) + arrow_command_line(500, 300, 400, 327)},
        {"above the line", "C89MD=3", 250, arrow_command_line(100, 300, 200, 273) + arrow_command_line(500, 300, 400, 273)},
        {"closed", "C89MD=3\nC89TOJ=1", 350,
         arrow_command_line(100, 300, 200, 327) + arrow_command_line(200, 327, 200, 300) + arrow_command_line(500, 300, 400, 327) + arrow_command_line(400, 327, 400, 300)},
        // On the line itself neither wing is drawn, nor a back line.
        {"on the line, closed", "C89MD=3\nC89TOJ=1", 300, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 300, 500, 300, 0, 1, 1, 1);
        write_settings("drawcmds", settings_of(c.settings));
        // The click at (300,300) picks the line and the next one chooses the side.
        s.click(kArrowCommandBesideX, kArrowCommandBesideY).click(300, 300).click(300, c.side_y).right_click().right_click();
        run("C89", "drawcmds.DLL");
        EXPECT_EQ(s.dump(), arrow_command_line(100, 300, 500, 300) + c.heads);
        EXPECT_EQ(list_problem(), "");
        z->slot_array[0][0] = 0xFFFF;
    }
}

// The memo button copies the set in use, here number 2 with a depth of 55, to set 8, while set 2
// stays the current one.
TEST_F(Arrow, TheMemoButtonKeepsTheSetAndTheDepthOfZeroAsksNoPoints)
{
    write_settings("drawcmds", "[C89]\r\nm_quick_mem_number=2\r\n[C89-2]\r\nC89OKU=55\r\n");
    const auto memo = panel_cell(8, 18.5, 7);  // "Ｍ"
    s.click(memo.x, memo.y).right_click();
    run("C89", "drawcmds.DLL");
    EXPECT_EQ(setting("drawcmds", "C89-8", "C89OKU", 0), 55);
    EXPECT_EQ(setting("drawcmds", "C89", "m_quick_mem_number", -1), 2);

    // A depth of 0 in the file goes back to the panel at once: the click
    // that would be a point ends up at the panel's right button.
    write_settings("drawcmds", settings_of("C89MD=0\nC89OKU=0"));
    s.click(kArrowCommandBesideX, kArrowCommandBesideY).right_click();
    run("C89", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), "");
    // The count covers both runs, as it is not reset between them.
    EXPECT_EQ(seen().undo_checkpoints, 3);
}

TEST_F(Arrow, TheRubberBandOfTwoPointsDrawsTheArrowAndTakesItBack)
{
    write_settings("drawcmds", settings_of("C89MD=0\nm89_nemoto=2\nc89_draw_line_sw=1"));
    // The moves between the two clicks make the hook draw a preview to the pointer, which has to
    // be taken back before the next one and before the arrow is written.
    s.click(kArrowCommandBesideX, kArrowCommandBesideY).click(100, 200).move(300, 250).move(400, 220).click(500, 200).right_click().right_click();
    run("C89", "drawcmds.DLL");
    EXPECT_GT(seen().hook_draws, 0);
    EXPECT_GT(seen().visible_draws, 0);
    EXPECT_EQ(seen().unbalanced, 0);
    // The arrow itself: two open heads and the shaft; nothing of the
    // preview is left in the drawing.
    EXPECT_EQ(s.dump(), "line layer=0 group=1 color=1 style=1 link=0 (100,200)-(200,227)\n"
                        "line layer=0 group=1 color=1 style=1 link=0 (100,200)-(200,173)\n"
                        "line layer=0 group=1 color=1 style=1 link=0 (500,200)-(400,173)\n"
                        "line layer=0 group=1 color=1 style=1 link=0 (500,200)-(400,227)\n"
                        "line layer=0 group=1 color=1 style=1 link=0 (100,200)-(500,200)\n");
    EXPECT_EQ(list_problem(), "");
}

// Every label of the panel shows whole within its cells and the panel.
TEST_F(Arrow, ThePanelLabelsFitTheirCells)
{
    // Polls of earlier panels are dropped so that entry 0 below belongs to this run.
    seen().panel_polls.clear();
    s.right_click();
    run("C89", "drawcmds.DLL");
    ASSERT_FALSE(seen().panel_polls.empty());
    EXPECT_EQ(standard_test::labels_cut(seen().panel_polls[0].controls, 28), "");
}

}  // namespace
