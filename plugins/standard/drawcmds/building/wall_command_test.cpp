// C58 as a user runs it: the panel left with a click beside it, the axis
// clicked, the right button back to the panel and again to end.
#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

constexpr double kWallCommandBesideX = 620, kWallCommandBesideY = 460;

std::string wall_command_line(int x1, int y1, int x2, int y2, int layer = 0, int group = 1, int colour = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.layer = layer, .group = group, .colour = colour});
}

std::string c58_settings(const std::string& lines)
{
    std::string text = "[C58]\r\n";
    for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return text + "\r\n";
}

class Wall : public PlainAttributesTest {
protected:
    // A line already in the drawing, in its own attributes.
    void existing(int x1, int y1, int x2, int y2, int layer = 3, int group = 7, int colour = 5)
    {
        ASSERT_GE(xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, layer, group, colour, 1), 0);
    }
    // Slots held by an axis (0xFFFE) below the end marker.
    int held_slots() const
    {
        int n = 0;
        for (int i = 0; i <= z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i)
            if ((z->slot_array[0][i] & 0xFFFF) == 0xFFFE) ++n;
        return n;
    }
    void single_wall(const std::string& settings, double x0, double y0, double x1, double y1)
    {
        write_settings("drawcmds", c58_settings(settings));
        s.click(kWallCommandBesideX, kWallCommandBesideY).click(x0, y0).click(x1, y1).right_click().right_click();
        run("C58", "drawcmds.DLL");
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(held_slots(), 0);
    }
};

TEST_F(Wall, AWallEndingAcrossALineCutsItOpen)
{
    existing(600, 0, 600, 400);
    single_wall("C58AT=100\nrenzoku_sw=0\nhouraku_syori=1", 100, 200, 600, 200);
    // The first piece takes the freed slot of the line cut open.
    EXPECT_EQ(s.dump(), wall_command_line(600, 0, 600, 150, 3, 7, 5) + wall_command_line(100, 150, 600, 150) + wall_command_line(100, 250, 600, 250) +
                            wall_command_line(600, 250, 600, 400, 3, 7, 5));
    // A checkpoint for each panel round; every setting written back.
    EXPECT_EQ(seen().undo_checkpoints, 2);
    const char* const keys[] = {"C58AT", "C58HD", "renzoku_sw", "C58HS", "houraku_syori", "m58_tyokkou_yuusen_sw",
                                "m58_second_snap_sw", "m58_second_snap_code", "hanare_sw", "hanare_type",
                                "hanare_kyori", "husagi_sw", "siage_sw", "siage_dist", "siage_layer_sw",
                                "siage_layer_num", "siage_color_sw", "siage_color_num", "extend_sw", "chg_group_sw"};
    for (const char* key : keys) EXPECT_NE(setting("drawcmds", "C58", key, -12345), -12345) << key;
}

// Points typed while the panel waits (its wait takes any input): the first
// closes the panel and is the axis' start, whatever the pointer stands on;
// the second its end.
TEST_F(Wall, TypedPointsLeaveThePanelAndGiveTheAxis)
{
    z->gentenx = z->genteny = 0;
    write_settings("drawcmds", c58_settings("C58AT=100"));
    s.move(kWallCommandBesideX, kWallCommandBesideY);
    s.type("*100,-200").enter().type("400,0").enter().right_click().right_click();
    run("C58", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), wall_command_line(100, 150, 500, 150) + wall_command_line(100, 250, 500, 250));
    EXPECT_EQ(list_problem(), "");
    EXPECT_EQ(held_slots(), 0);
}

TEST_F(Wall, FacesOffsetGapsAndFinish)
{
    struct Case {
        const char* settings;
        std::string dump;
    };
    const Case cases[] = {
        // Centred on the axis.
        {"C58AT=100", wall_command_line(100, 150, 500, 150) + wall_command_line(100, 250, 500, 250)},
        // Finish faces 16 outside the main faces, on their own layer; at
        // the end they come first.
        {"C58AT=100\nextend_sw=1\nsiage_sw=1\nsiage_dist=32\nsiage_layer_sw=1\nsiage_layer_num=101",
         wall_command_line(100, 134, 500, 134, 101) + wall_command_line(100, 266, 500, 266, 101) + wall_command_line(100, 150, 500, 150) +
             wall_command_line(100, 250, 500, 250)},
        // The finish layer switch off: the active layer.
        {"C58AT=100\nextend_sw=1\nsiage_sw=1\nsiage_dist=32\nsiage_layer_sw=0\nsiage_color_sw=1\nsiage_color_num=2",
         wall_command_line(100, 134, 500, 134, 0, 1, 2) + wall_command_line(100, 266, 500, 266, 0, 1, 2) + wall_command_line(100, 150, 500, 150) +
             wall_command_line(100, 250, 500, 250)},
        // Closing lines at both ends: the start one first.
        {"C58AT=100\nextend_sw=1\nhusagi_sw=1", wall_command_line(100, 150, 100, 250) + wall_command_line(100, 150, 500, 150) +
                                                     wall_command_line(100, 250, 500, 250) + wall_command_line(500, 150, 500, 250)},
        // A gap without clean-up shortens both faces along themselves.
        {"C58AT=100\nextend_sw=1\nhanare_sw=1\nhanare_kyori=20",
         wall_command_line(120, 150, 480, 150) + wall_command_line(120, 250, 480, 250)},
        // The extended features are not in force while the rows are hidden.
        {"C58AT=100\nextend_sw=0\nhanare_sw=1\nhanare_kyori=20\nhusagi_sw=1",
         wall_command_line(100, 150, 500, 150) + wall_command_line(100, 250, 500, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        single_wall(c.settings, 100, 200, 500, 200);
        EXPECT_EQ(s.dump(), c.dump);
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Wall, AnOffsetWallLeansToThePickedSide)
{
    struct Case {
        const char* settings;
        double side_x, side_y;
        std::string dump;
    };
    const Case cases[] = {
        // Face A (above on the screen) 75 from the axis, face B 25.
        {"C58AT=100\nC58HS=1\nC58HD=25", 300, 150, wall_command_line(100, 125, 500, 125) + wall_command_line(100, 225, 500, 225)},
        // Picked below: the other way.
        {"C58AT=100\nC58HS=1\nC58HD=25", 300, 260, wall_command_line(100, 175, 500, 175) + wall_command_line(100, 275, 500, 275)},
        // A click on the axis keeps the wall centred.
        {"C58AT=100\nC58HS=1\nC58HD=25", 300, 200, wall_command_line(100, 150, 500, 150) + wall_command_line(100, 250, 500, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side_y);
        write_settings("drawcmds", c58_settings(c.settings));
        s.click(kWallCommandBesideX, kWallCommandBesideY).click(100, 200).click(500, 200).click(c.side_x, c.side_y).right_click().right_click();
        run("C58", "drawcmds.DLL");
        EXPECT_EQ(s.dump(), c.dump);
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(held_slots(), 0);
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Wall, TheHalfButtonPutsOneFaceOnTheAxis)
{
    write_settings("drawcmds", c58_settings("C58AT=150\nC58HS=0\nC58HD=0"));
    // The panel opens at the pointer where the command started (the origin).
    const auto half = standard_test::panel_cell(6, 22, 2);
    s.click(half.x, half.y).click(kWallCommandBesideX, kWallCommandBesideY).click(100, 200).click(500, 200).click(300, 120).right_click()
        .right_click();
    run("C58", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), wall_command_line(100, 50, 500, 50) + wall_command_line(100, 200, 500, 200));
    EXPECT_EQ(setting("drawcmds", "C58", "C58HD", -1), 75);
    EXPECT_EQ(setting("drawcmds", "C58", "C58HS", -1), 1);
}

TEST_F(Wall, StoppingAtALineMetAtFortyFiveDegrees)
{
    struct Case {
        const char* settings;
        std::string faces;
    };
    const Case cases[] = {
        // Trimmed to the line, which stays whole.
        {"houraku_syori=2", wall_command_line(100, 150, 350, 150) + wall_command_line(100, 250, 450, 250)},
        // A gap of 20 along the faces (also at the free start).
        {"houraku_syori=2\nextend_sw=1\nhanare_sw=1\nhanare_kyori=20\nhanare_type=0",
         wall_command_line(120, 150, 330, 150) + wall_command_line(120, 250, 430, 250)},
        // Square to the line: 20 / sin 45 along the faces at the end; the
        // free start is square to the faces, so 20 there.
        {"houraku_syori=2\nextend_sw=1\nhanare_sw=1\nhanare_kyori=20\nhanare_type=1",
         wall_command_line(120, 150, 322, 150) + wall_command_line(120, 250, 422, 250)},
        // Closing lines with "する": never.
        {"houraku_syori=1\nextend_sw=1\nhusagi_sw=1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        existing(300, 100, 500, 300);
        single_wall(std::string("C58AT=100\n") + c.settings, 100, 200, 400, 200);
        if (std::string(c.settings).find("houraku_syori=1") == std::string::npos) {
            EXPECT_EQ(s.dump(), wall_command_line(300, 100, 500, 300, 3, 7, 5) + c.faces);
        } else {
            EXPECT_EQ(s.dump(), wall_command_line(300, 100, 350, 150, 3, 7, 5) + wall_command_line(100, 150, 350, 150) +
                                    wall_command_line(100, 250, 450, 250) + wall_command_line(450, 250, 500, 300, 3, 7, 5));
        }
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Wall, PreferringTheSquarerLine)
{
    // Two lines within reach of the wall's end: the nearer one slanted 30
    // degrees from square, the farther one square to the wall.
    for (int square_first = 0; square_first <= 1; ++square_first) {
        SCOPED_TRACE(square_first);
        existing(342, 100, 458, 300);
        existing(420, 100, 420, 300);
        single_wall("C58AT=100\nhouraku_syori=2\nm58_tyokkou_yuusen_sw=" + std::to_string(square_first), 100, 200,
                    400, 200);
        const std::string lines = wall_command_line(342, 100, 458, 300, 3, 7, 5) + wall_command_line(420, 100, 420, 300, 3, 7, 5);
        EXPECT_EQ(s.dump(), lines + (square_first == 1 ? wall_command_line(100, 150, 420, 150) + wall_command_line(100, 250, 420, 250)
                                                       : wall_command_line(100, 150, 371, 150) + wall_command_line(100, 250, 429, 250)));
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Wall, ALineNearlyParallelIsNeverTaken)
{
    existing(380, 195, 600, 205);
    single_wall("C58AT=100\nhouraku_syori=1", 100, 200, 400, 200);
    EXPECT_EQ(s.dump(), wall_command_line(380, 195, 600, 205, 3, 7, 5) + wall_command_line(100, 150, 400, 150) + wall_command_line(100, 250, 400, 250));
}

TEST_F(Wall, ALockedLineStopsTheWallButStaysWhole)
{
    existing(600, 0, 600, 400);
    z->lock_layer[3] = 1;
    single_wall("C58AT=100\nhouraku_syori=1", 100, 200, 600, 200);
    EXPECT_EQ(s.dump(), wall_command_line(600, 0, 600, 400, 3, 7, 5) + wall_command_line(100, 150, 600, 150) + wall_command_line(100, 250, 600, 250));
}

TEST_F(Wall, AContinuousWallIsMitredAndEndsOnTheEndButton)
{
    const int cw = standard_test::panel_cell_width(), rh = standard_test::panel_row_height();
    const double end_x = 640 - 2 * cw - 1, end_y = rh / 2.0;
    struct Case {
        double x2, y2;
        std::string dump;
    };
    const Case cases[] = {
        // Collinear: each segment's faces apart, without a corner.
        {500, 200, wall_command_line(100, 150, 300, 150) + wall_command_line(300, 150, 500, 150) + wall_command_line(100, 250, 300, 250) +
                       wall_command_line(300, 250, 500, 250)},
        // A right angle downwards: mitred corners.
        {300, 400, wall_command_line(100, 150, 350, 150) + wall_command_line(350, 150, 350, 400) + wall_command_line(100, 250, 250, 250) +
                       wall_command_line(250, 250, 250, 400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x2);
        write_settings("drawcmds", c58_settings("C58AT=100\nrenzoku_sw=1"));
        s.click(kWallCommandBesideX, kWallCommandBesideY).click(100, 200).click(300, 200).click(c.x2, c.y2).click(end_x, end_y).right_click()
            .right_click();
        run("C58", "drawcmds.DLL");
        EXPECT_EQ(s.dump(), c.dump);
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(held_slots(), 0);
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Wall, AZeroThicknessKeepsThePanel)
{
    write_settings("drawcmds", c58_settings("C58AT=0"));
    s.click(kWallCommandBesideX, kWallCommandBesideY).right_click();
    run("C58", "drawcmds.DLL");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), "");
}

// Every label of the panel shows whole within its cells and the panel.
TEST_F(Wall, ThePanelLabelsFitTheirCells)
{
    seen().panel_polls.clear();
    s.right_click();
    run("C58", "drawcmds.DLL");
    ASSERT_FALSE(seen().panel_polls.empty());
    EXPECT_EQ(standard_test::labels_cut(seen().panel_polls[0].controls, 24), "");
}

}  // namespace
