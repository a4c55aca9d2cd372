// The whole program with its window and the file services, as a new user
// meets it: File > New (and Ctrl+N, the same menu command) runs the
// new-drawing command with its question, and the start-up modes of the
// exit panel decide what the next start opens.  Everything goes through the
// window's real event queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/base/host_strings.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/services/files_services_install.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_state.h"
#include "main/shell/app/document_object.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/app/shell_application.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/panels/panel_controls.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"
#include "platform/widgets/window_system.h"

namespace {

using NewSession = shell_test::ProgramSession;

// One run of the program with the file services, through the steps.
void run_program(NewSession& s)
{
    EXPECT_EQ(shell_test::run_program_session(s, files_install_services), 0);
    EXPECT_EQ(s.stuck, "") << "this step never finished";
}

// A fast click in the view: press and release posted together.
void new_session_click(int x, int y)
{
    platform::MainWindow* w = shell_main_window();
    w->post_view_button(1, true, x, y);
    w->post_view_button(1, false, x, y);
}

bool waiting_idle()
{
    const Xval* x = host_xval();
    return x != nullptr && x->command_depth == 0 && x->panel_active == 0;
}

class NewDrawingSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::test::write_text(app.install.user + "Quorvel-CAD.ini",
                                   "[WindowPosition]\r\ncs.cx=1000\r\ncs.cy=700\r\n");
        platform::test::make_dir(home);
        platform::test::make_dir(documents);
    }
    // A drawing with one line of the length.
    void write_drawing(const std::string& posix, int length)
    {
        ScopedDrawing d;
        xtov_line_set(d.get(), -d->last_end, 0, 0, length, 0);
        ASSERT_EQ(xtov_write(d.get(), platform::to_stored_path(posix).c_str(), 0, 0), 1);
    }
    static std::string line_of(int length)
    {
        return "line layer=1 group=1 color=5 style=1 link=0 (0,0)-(" + std::to_string(length) + ",0)\n";
    }

    shell_test::AppInstall app;
    const std::string home = app.install.scratch / "home";
    const std::string documents = home + "/Documents/";
    platform::test::HomeFolderGuard guard{home};
};

TEST_F(NewDrawingSession, FileNewAsksFirstAndStartsANewDrawing)
{
    // Ctrl+N is the File menu's 新規作成.
    bool ctrl_n = false;
    for (const auto& a : main_accelerators())
        if (a.keys == "Ctrl+N") ctrl_n = a.id == CMD_NEW;
    EXPECT_TRUE(ctrl_n);

    NewSession s;
    std::string dump_before_ok, dump_after, new_path;
    int panel_x = 0, panel_y = 0, cw = 0, rh = 0;
    s.steps = {
        {"the view has the focus", [] { return shell_main_window()->view_has_focus(); }},
        {"a line drawn", [&] {
             xtov_line_set(host_current_drawing(), -host_current_drawing()->last_end, 0, 0, 5000, 0);
             host_xval()->changed_flag = 1;
             return true;
         }},
        {"File > New", [] {
             menu_command(CMD_NEW);
             return true;
         }},
        {"the question of the new-drawing command is up", [&] {
             const Xval* x = host_xval();
             if (x->command_depth == 0 || x->panel_active != 1) return false;
             platform::MainWindow* w = shell_main_window();
             cw = panel_cell_width();
             rh = panel_row_height();
             panel_x = (w->view_width() - 20 * cw) / 2 + 2;
             panel_y = (w->view_height() - 3 * rh) / 2 + 2;
             dump_before_ok = drawing_dump(host_current_drawing());
             return true;
         }},
        {"a click on ＯＫ", [&] {
             new_session_click(panel_x + 4 * cw + cw / 2, panel_y + rh + rh / 2);
             return true;
         }},
        {"the new drawing", [&] {
             if (!waiting_idle()) return false;
             dump_after = drawing_dump(host_current_drawing());
             new_path = platform::to_posix_path(host_current_drawing()->file_path);
             return dump_after.empty();
         }},
    };
    run_program(s);
    EXPECT_EQ(dump_before_ok, "line layer=1 group=1 color=5 style=1 link=0 (0,0)-(5000,0)\n");
    EXPECT_EQ(dump_after, "");
    // The untitled drawing of the documents folder, as at the start: saving
    // it never writes into whatever folder is current.
    EXPECT_EQ(new_path, documents + "untitled.gyw");
}

// After J39 and the end of the program the next start opens what the
// start-up mode of the exit panel says.
TEST_F(NewDrawingSession, TheNextStartOpensWhatTheStartUpModeSays)
{
    const std::string plan = documents + "plan.gyw", other = documents + "other.gyw";
    write_drawing(plan, 1000);
    write_drawing(other, 2000);
    const struct {
        int mode;
        std::string dump;
    } cases[] = {
        {1, line_of(1000)},  // 最後のﾌｧｲﾙ: the drawing saved last, not the new one
        {2, line_of(2000)},  // 指定ﾌｧｲﾙ
        {0, ""},             // しない
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        NewSession first;
        first.steps = {
            {"the view has the focus", [] { return shell_main_window()->view_has_focus(); }},
            {"the plan opened and saved", [&] {
                 document_on_open(platform::to_stored_path(plan).c_str());
                 Xval* x = host_xval();
                 x->LOAD_ON_EXEC = c.mode;  // as the exit panel sets them
                 x->start_file_name2 = host_string_assign(x->start_file_name2,
                                                          platform::to_stored_path(other).c_str(), nullptr, 0);
                 return true;
             }},
            {"File > New", [] {
                 menu_command(CMD_NEW);
                 return true;
             }},
            {"the new drawing", [] {
                 return waiting_idle() && drawing_dump(host_current_drawing()).empty() &&
                        !platform::file_exists(platform::resolve_stored_path(host_current_drawing()->file_path));
             }},
            {"終了", [] {
                 shell_window().post_close();  // the window's close: the exit command
                 return true;
             }},
        };
        run_program(first);

        NewSession second;
        std::string dump = "(not started)", path;
        second.steps = {
            {"the view has the focus", [] { return shell_main_window()->view_has_focus(); }},
            {"what the start opened", [&] {
                 dump = drawing_dump(host_current_drawing());
                 path = platform::to_posix_path(host_current_drawing()->file_path);
                 return true;
             }},
        };
        run_program(second);
        EXPECT_EQ(dump, c.dump);
        if (c.mode == 1) { EXPECT_EQ(path, plan); }
        if (c.mode == 2) { EXPECT_EQ(path, other); }
    }
}

}  // namespace
