// C104 in the program itself, without a display: a boundary drawn and
// taken back leaves the drawing as it was, unmodified.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/view_points.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/shell/app/shell_application.h"
#include "main/shell/input/command_loop.h"
#include "platform/widgets/window_system.h"
#include "plugins/standard/standard_test_support.h"

namespace {

struct HatchProgramSeen {
    std::string dump;
    int changed_flag = -1;
    int edit_flag = -1;
};
HatchProgramSeen g_hatch_seen;

TEST(HatchInTheProgram, ABoundaryLineTakenBackLeavesTheDrawingUnmodified)
{
    g_hatch_seen = {};
    size_t messages = 0;
    const int status = standard_test::run_program(
        "drawcmds",
        [](standard_test::ProgramInput& input) {
            platform::MainWindow* w = shell_main_window();
            const int px = w->view_width() / 4, py = w->view_height() - 150;
            // The command typed; a click closes its panel (the boundary
            // drawn, selection type 0), a click starts the boundary and one
            // more draws its first line.  The right button takes the line
            // back, leaves the chain, the region input and the panel.
            input.script.command_string("J104_");
            input.script.click_pixel(px, py);
            input.script.click_pixel(px, py);
            input.script.click_pixel(px + 80, py - 40);
            for (int i = 0; i < 4; ++i) input.script.click_pixel(px + 80, py - 40, 2);
            command_loop_body();
            const ZumenRecord* z = host_current_drawing();
            g_hatch_seen.dump = drawing_dump(z);
            g_hatch_seen.changed_flag = host_xval()->changed_flag;
            g_hatch_seen.edit_flag = z->edit_flag;
        },
        &messages);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages, 0u);
    EXPECT_EQ(g_hatch_seen.dump, "");
    EXPECT_EQ(g_hatch_seen.changed_flag, 0);
    EXPECT_EQ(g_hatch_seen.edit_flag, 0);
}

// Line mode with the pattern ﾊｯﾁﾝｸﾞ: a click on a circle and the end button
// hatch the circle's inside.
TEST(HatchInTheProgram, AClickedCircleAndTheEndButtonHatchTheCircle)
{
    g_hatch_seen = {};
    size_t messages = 0;
    const int status = standard_test::run_program(
        "drawcmds",
        [](standard_test::ProgramInput& input) {
            platform::MainWindow* w = shell_main_window();
            ZumenRecord* z = host_current_drawing();
            // A circle of 60 pixels' radius below the icon page.
            const int px = w->view_width() / 4, py = w->view_height() - 200;
            const double cx = host_screen_to_world_x(px), cy = host_screen_to_world_y(py);
            const double r = std::fabs(host_screen_to_world_x(px + 60) - cx);
            xtov_en_set(z, -z->last_end, cx, cy, r, 0, 360);
            // J104: sizes on paper (a pitch of 1 mm at 1:100), its pattern
            // ﾊｯﾁﾝｸﾞ (row 1), selection type Line (the first button of row
            // 0); a click closes the panel, a click on the circle starts a
            // chain, the end button ends it; the right button leaves the
            // region input and the panel.
            const auto paper = standard_test::panel_cell(10, 24, 2);
            const auto plain = standard_test::panel_cell(10, 2, 1);
            const auto line_mode = standard_test::panel_cell(10, 1, 0);
            input.script.command_string("J104_");
            input.script.click_pixel(static_cast<int>(paper.x), static_cast<int>(paper.y));
            input.script.click_pixel(static_cast<int>(plain.x), static_cast<int>(plain.y));
            input.script.click_pixel(static_cast<int>(line_mode.x), static_cast<int>(line_mode.y));
            input.script.click_pixel(px, py);
            input.script.click_pixel(px + 60, py);
            const int cell = standard_test::panel_cell_width(), row = standard_test::panel_row_height();
            input.script.click_pixel(w->view_width() - 1 - 2 * cell, row / 2);
            for (int i = 0; i < 2; ++i) input.script.click_pixel(px, py, 2);
            command_loop_body();
            g_hatch_seen.dump = drawing_dump(host_current_drawing());
        },
        &messages);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages, 0u);
    // The circle and the hatch lines, their ends on it.
    const std::string& dump = g_hatch_seen.dump;
    EXPECT_EQ(dump.rfind("arc", 0), 0u) << dump;
    double cx = 0, cy = 0, r = 0;
    ASSERT_EQ(std::sscanf(dump.c_str() + dump.find("centre="), "centre=(%lf,%lf) r=%lf", &cx, &cy, &r), 3) << dump;
    int lines = 0;
    for (size_t at = 0; (at = dump.find("\nline", at)) != std::string::npos; ++at) {
        double x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(dump.c_str() + dump.find(" (", at) + 1, "(%lf,%lf)-(%lf,%lf)", &x1, &y1, &x2, &y2), 4);
        EXPECT_NEAR(std::hypot(x1 - cx, y1 - cy), r, 2);
        EXPECT_NEAR(std::hypot(x2 - cx, y2 - cy), r, 2);
        ++lines;
    }
    EXPECT_GT(lines, 5) << dump;
}

}  // namespace
