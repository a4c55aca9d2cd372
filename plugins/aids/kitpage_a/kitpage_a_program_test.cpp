// kitpage_a in the program itself, without a display, from the shipped
// icon pages: its snap keyword sets the host's snap mode, and the sample
// two-point line then ends at circle centres.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/shell/app/shell_application.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/view/screen_coordinates.h"
#include "platform/widgets/window_system.h"
#include "plugins/testing/plugin_test_support.h"

namespace {

// The script lambda captures nothing, so these file-level variables carry its results out to the
// checks that follow run_program.
std::string g_dump;
// Starts at -1, which is no snap mode, so a script that never ran cannot pass for one that set the
// mode.
int g_snap_mode = -1;
// The two circle centres in world units, as x, y, x, y.
long g_centres[4];

TEST(KitpageAInTheProgram, TheCentreSnapMakesTheTwoPointLineJoinTwoCircleCentres)
{
    g_dump.clear();
    size_t messages = 0;
    const int status = plugin_test::run_program(
        "aids", std::vector<std::string>{"kitpage_a", "sampleline"},
        [](plugin_test::ProgramInput& input) {
            platform::MainWindow* w = shell_main_window();
            const int py = w->view_height() - 200;
            const int left = w->view_width() / 2 - 150, right = w->view_width() / 2 + 150;
            Xproc* t = host_xproc();
            auto world_x = [&](int px) { return std::lround(t->screen_to_world_x(px)); };
            auto world_y = [&](int px) { return std::lround(t->screen_to_world_y(px)); };
            // The world length of 60 pixels, so a click 60 pixels from a centre lands on that
            // circle's rim. The centres are 300 pixels apart, which keeps the circles from
            // touching.
            const long r = std::labs(world_x(left + 60) - world_x(left));
            g_centres[0] = world_x(left), g_centres[1] = world_y(py);
            g_centres[2] = world_x(right), g_centres[3] = world_y(py);
            ZumenRecord* z = host_current_drawing();
            xtov_set_arc(z, nullptr, 0, 0, g_centres[0], g_centres[1], r, 0, 360, 1, 1, 1, 1);
            xtov_set_arc(z, nullptr, 0, 0, g_centres[2], g_centres[3], r, 0, 360, 1, 1, 1, 1);
            // The snap keyword of kitpage_a, then the sample line: one click
            // on each circle's rim, the right button to end.
            input.script.command_string("SNC_");
            input.script.command_string("SAMPLE2P_");
            input.script.click_pixel(left + 60, py);
            input.script.click_pixel(right, py - 60);
            input.script.click_pixel(right, py - 60, 2);
            // The script above is only queued; this runs it, so the mode and the drawing are read
            // afterwards.
            command_loop_body();
            g_snap_mode = host_xval()->snap_mode;
            g_dump = drawing_dump(host_current_drawing());
        },
        &messages);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages, 0u);
    // 7 is the mode SnapCenterOfArc sets.
    EXPECT_EQ(g_snap_mode, 7);
    const std::string line = "(" + std::to_string(g_centres[0]) + "," + std::to_string(g_centres[1]) + ")-(" +
                             std::to_string(g_centres[2]) + "," + std::to_string(g_centres[3]) + ")";
    EXPECT_NE(g_dump.find("line "), std::string::npos) << g_dump;
    // The clicks were on the rims, so without the snap the line's ends would lie a radius away
    // from these centres and the text would not match.
    EXPECT_NE(g_dump.find(line), std::string::npos) << line << "\n" << g_dump;
}

}  // namespace
