// A new user saves the first drawing under the name the program gave it
// (untitled.gyw in the documents folder), starts again or makes a new
// drawing, and saves that with J258 (Ctrl+S): the drawing saved before must
// still be there.  The whole program with its window and file services; the
// save is typed, as the user types it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/services/files_services_install.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_state.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/app/shell_application.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/input/command_loop.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"
#include "platform/widgets/window_system.h"

namespace {

using UntitledSession = shell_test::ProgramSession;

void untitled_run_program(UntitledSession& s)
{
    EXPECT_EQ(shell_test::run_program_session(s, files_install_services), 0);
    EXPECT_EQ(s.stuck, "") << "this step never finished";
}

bool untitled_idle()
{
    const Xval* x = host_xval();
    return x != nullptr && x->command_depth == 0 && x->panel_active == 0;
}

std::string untitled_line(int length)
{
    return "line layer=1 group=1 color=5 style=1 link=0 (0,0)-(" + std::to_string(length) + ",0)\n";
}

void untitled_write_drawing(const std::string& posix, int length)
{
    ScopedDrawing d;
    xtov_line_set(d.get(), -d->last_end, 0, 0, length, 0);
    ASSERT_EQ(xtov_write(d.get(), platform::to_stored_path(posix).c_str(), 0, 0), 1);
}

std::string untitled_file_dump(const std::string& posix)
{
    ScopedDrawing d;
    if (xtov_read(d.get(), platform::to_stored_path(posix).c_str(), 0) != 1) return "(not readable)";
    return drawing_dump(d.get());
}

}  // namespace

TEST(UntitledNameSession, SavingANewDrawingNeverReplacesTheDrawingSavedAsUntitled)
{
    shell_test::AppInstall app;
    platform::test::write_text(app.install.user + "Quorvel-CAD.ini",
                               "[WindowPosition]\r\ncs.cx=1000\r\ncs.cy=700\r\n");
    const std::string home = app.install.scratch / "home";
    const std::string documents = home + "/Documents/";
    platform::test::HomeFolderGuard guard{home};
    platform::test::make_dir(home);
    platform::test::make_dir(documents);
    // The drawing of the first session, saved under the name it was given.
    untitled_write_drawing(documents + "untitled.gyw", 1000);

    UntitledSession s;
    std::string start_path, new_path, saved_path;
    s.steps = {
        {"the view has the focus", [] { return shell_main_window()->view_has_focus(); }},
        {"the drawing of this start", [&] {
             start_path = platform::to_posix_path(host_current_drawing()->file_path);
             return true;
         }},
        {"a line drawn and Ctrl+S", [&] {
             xtov_line_set(host_current_drawing(), -host_current_drawing()->last_end, 0, 0, 5000, 0);
             host_xval()->changed_flag = 1;
             menu_command(CMD_SAVE);  // Ctrl+S, which types J258
             return true;
         }},
        {"saved", [&] {
             // The save takes the modified marks off.
             if (!untitled_idle() || host_xval()->changed_flag != 0 || host_current_drawing()->edit_flag != 0)
                 return false;
             saved_path = platform::to_posix_path(host_current_drawing()->file_path);
             return true;
         }},
        {"File > New", [] {
             host_xval()->changed_flag = 0;
             host_current_drawing()->edit_flag = 0;
             menu_command(CMD_NEW);
             return true;
         }},
        {"the new drawing", [&] {
             if (!untitled_idle() || host_current_drawing()->last_end != 0) return false;
             new_path = platform::to_posix_path(host_current_drawing()->file_path);
             return true;
         }},
    };
    untitled_run_program(s);

    // The drawing of this start and the next new one take the first free
    // untitled names; the drawing saved as untitled.gyw is as it was.
    EXPECT_EQ(start_path, documents + "untitled(2).gyw");
    EXPECT_EQ(saved_path, documents + "untitled(2).gyw");
    EXPECT_EQ(new_path, documents + "untitled(3).gyw");
    EXPECT_EQ(untitled_file_dump(documents + "untitled.gyw"), untitled_line(1000));
    EXPECT_EQ(untitled_file_dump(documents + "untitled(2).gyw"), untitled_line(5000));
}
