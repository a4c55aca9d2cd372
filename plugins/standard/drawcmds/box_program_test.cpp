// C60 in the program itself, without a display: typed as its J-code, run
// from the shipped icon pages with the host's own services only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/host/drawing/current_drawing.h"
#include "main/shell/app/shell_application.h"
#include "main/shell/input/command_loop.h"
#include "platform/widgets/window_system.h"
#include "plugins/standard/standard_test_support.h"

namespace {

std::string g_dump;

TEST(BoxInTheProgram, TheTypedCodeRunsTheBoxCommandFromTheStandardPlugIn)
{
    g_dump.clear();
    size_t messages = 0;
    std::string ini;
    const int status = standard_test::run_program(
        "drawcmds",
        [](standard_test::ProgramInput& input) {
            platform::MainWindow* w = shell_main_window();
            // Below the icon page in the middle of the view.
            const int px = w->view_width() / 2, py = w->view_height() - 150;
            // The command typed; a click closes its panel, a click places a
            // box, the right button goes back to the panel and ends the
            // command there.
            input.script.command_string("J60_");
            input.script.click_pixel(px, py);
            input.script.click_pixel(px, py);
            input.script.click_pixel(px, py, 2);
            input.script.click_pixel(px, py, 2);
            command_loop_body();
            g_dump = drawing_dump(host_current_drawing());
        },
        &messages, &ini);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages, 0u);
    // The settings file shipped with the plug-in: its first pattern is the
    // four sides.
    EXPECT_EQ(std::count(g_dump.begin(), g_dump.end(), '\n'), 4) << g_dump;
    EXPECT_EQ(g_dump.find("arc"), std::string::npos);
    // The settings shown were written back into the per-user copy.
    EXPECT_NE(ini.find("C60GM-0"), std::string::npos);
    EXPECT_NE(ini.find("top_sw-0= 1"), std::string::npos);
}

}  // namespace
