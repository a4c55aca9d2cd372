// DRAGVIEW in the program itself, from the shipped icon pages: started by
// the middle button's key while the sample two-point line waits for its
// second point, a drag pans the view, the right button ends the pan, and
// the next click finishes the line at the panned place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/shell/app/shell_application.h"
#include "main/shell/input/command_loop.h"
#include "platform/widgets/window_system.h"
#include "plugins/testing/plugin_test_support.h"

namespace {

std::string g_pan_dump;
long g_pan_expected[4];

TEST(DragviewInTheProgram, APanWhileTheLineWaitsMovesWhereTheSecondClickLands)
{
    g_pan_dump.clear();
    size_t messages = 0;
    const int status = plugin_test::run_program(
        "aids", std::vector<std::string>{"DRAGVIEW", "sampleline"},
        [](plugin_test::ProgramInput& input) {
            platform::MainWindow* w = shell_main_window();
            Xproc* t = host_xproc();
            const int py = w->view_height() / 2;
            const int first = w->view_width() / 2 - 200, second = w->view_width() / 2 + 150;
            auto wx = [&](double px) { return t->screen_to_world_x(px); };
            auto wy = [&](double px) { return t->screen_to_world_y(px); };
            // The world distance of 100 pixels to the right.
            const double shift = wx(first + 100) - wx(first);
            g_pan_expected[0] = std::lround(wx(first));
            g_pan_expected[1] = std::lround(wy(py));
            g_pan_expected[2] = std::lround(wx(second) - shift);
            g_pan_expected[3] = std::lround(wy(py));
            input.script.command_string("SAMPLE2P_");
            input.script.click_pixel(first, py);
            // The middle button types DRAGVIEW_.
            input.script.command_string("DRAGVIEW_");
            input.script.press(wx(second), wy(py + 100));
            input.script.move(wx(second + 50), wy(py + 100));
            input.script.move(wx(second + 100), wy(py + 100));
            input.script.release(wx(second + 100), wy(py + 100));
            input.script.click_pixel(second, py + 100, 2);
            input.script.click_pixel(second, py);
            input.script.click_pixel(second, py, 2);
            command_loop_body();
            g_pan_dump = drawing_dump(host_current_drawing());
        },
        &messages);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages, 0u);
    ASSERT_NE(g_pan_dump.find("line "), std::string::npos) << g_pan_dump;
    // One line: from the first click to the second click's point after the pan.
    EXPECT_EQ(std::count(g_pan_dump.begin(), g_pan_dump.end(), '\n'), 1) << g_pan_dump;
    const std::string ends = "(" + std::to_string(g_pan_expected[0]) + "," + std::to_string(g_pan_expected[1]) +
                             ")-(" + std::to_string(g_pan_expected[2]) + "," + std::to_string(g_pan_expected[3]) + ")";
    EXPECT_NE(g_pan_dump.find(ends), std::string::npos) << ends << "\n" << g_pan_dump;
}

}  // namespace
