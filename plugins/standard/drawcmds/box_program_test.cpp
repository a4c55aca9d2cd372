// C60 in the program itself, without a display: typed as its J-code, run
// from the shipped icon pages with the host's own services only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/input/scripted_input.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/app/shell_application.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/input/command_loop.h"
#include "platform/widgets/window_system.h"
#include "plugins/standard/standard_test_support.h"

namespace {

// The script, with the window's events handled in between.
class PumpingScript final : public HostInputSource {
public:
    ScriptedInput script;
    bool pending() override { return script.pending(); }
    void dispatch_one(bool wait) override { script.dispatch_one(wait); }
    void idle() override { platform::process_window_events(false); }
};

struct ProgramRun {
    PumpingScript input;
    std::string dump;
};
ProgramRun* g_run = nullptr;

void scripted_start()
{
    command_loop_start_tail();
    if (host_xval() == nullptr || host_exit_requested()) return;
    platform::MainWindow* w = shell_main_window();
    const int px = w->view_width() / 2, py = w->view_height() - 150;
    // The command typed; a click closes its panel, a click places a box,
    // the right button goes back to the panel and ends the command there.
    g_run->input.script.command_string("J60_");
    g_run->input.script.click_pixel(px, py);
    g_run->input.script.click_pixel(px, py);
    g_run->input.script.click_pixel(px, py, 2);
    g_run->input.script.click_pixel(px, py, 2);
    command_loop_body();
    g_run->dump = drawing_dump(host_current_drawing());
    shell_window().post_close();
}

TEST(BoxInTheProgram, TheTypedCodeRunsTheBoxCommandFromTheStandardPlugIn)
{
    shell_test::AppInstall app;
    platform::test::make_dir(app.install.program + "plugins");
    platform::test::make_dir(app.install.program + "plugins/standard");
    platform::test::write_text(app.install.program + "plugins/standard/drawcmds.so",
                               platform::test::read_text(standard_test::built_plugin("drawcmds")));
    // The settings file shipped beside the plug-in: its first pattern is
    // the four sides; the per-user copy is made on first use.
    platform::test::write_text(
        app.install.program + "plugins/standard/drawcmds.INI",
        platform::test::read_text(std::string(QV_SOURCE_DIR) + "/data/system/plugins/standard/drawcmds.INI"));
    platform::test::write_text(app.install.user + "Quorvel-CAD.ini", "[WindowPosition]\r\ncs.cx=1024\r\ncs.cy=768\r\n");
    ProgramRun run;
    g_run = &run;
    main_view_set_start_call(scripted_start);
    ShellOptions options;
    options.input = &run.input;
    options.window_message_boxes = false;
    const int status = shell_run({}, options);
    main_view_set_start_call(nullptr);
    g_run = nullptr;
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(app.install.messages.shown.empty());
    EXPECT_EQ(std::count(run.dump.begin(), run.dump.end(), '\n'), 4) << run.dump;
    EXPECT_EQ(run.dump.find("arc"), std::string::npos);
    // The settings shown were written back into the per-user copy.
    const std::string ini = platform::test::read_text(app.install.user + "plugins/standard/drawcmds.INI");
    EXPECT_NE(ini.find("C60GM-0"), std::string::npos);
    EXPECT_NE(ini.find("top_sw-0= 1"), std::string::npos);
}

}  // namespace
