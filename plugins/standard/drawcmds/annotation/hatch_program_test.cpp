// C104 in the program itself, without a display: a boundary drawn and
// taken back leaves the drawing as it was, unmodified.
#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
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

}  // namespace
