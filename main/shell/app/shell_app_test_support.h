// Helpers of the shell's window tests: the application object for windows
// made before any test runs, and a host started in a temporary install that
// holds the system folder's files we ship (icon pages, cursor pictures).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cmake/test_dirs.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_test_support.h"
#include "main/host/view/view_surface.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/shell_application.h"
#include "main/shell/app/shell_services_install.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/surface/view_surface.h"
#include "platform/widgets/window_system.h"

namespace shell_test {

class WindowSystemEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "qv_shell_tests";
        static char* argv[] = {name, nullptr};
        platform::start_window_system(argc, argv);
    }
};
inline ::testing::Environment* const kWindowSystem =
    ::testing::AddGlobalTestEnvironment(new WindowSystemEnvironment);

// The shipped system-folder file of data/.
inline std::string shipped(const std::string& name)
{
    return platform::test::read_text(std::string(QV_SOURCE_DIR) + "/data/system/STD_SYS/" + name);
}

// A temporary install with the shipped icon pages; the host is started the
// way the view starts it when `start` is called.
class AppInstall {
public:
    AppInstall()
    {
        for (const char* f : {"PopUpA.BMP", "PopUpA.CTL", "Gpatt.BMP", "TOV_V3.INI"})
            platform::test::write_text(install.system + f, shipped(f));
        shell_install_services();
    }
    ~AppInstall()
    {
        if (host_xval() != nullptr) main_view_destroy();
        view_surface().release();
    }
    // The view's creation with a view of the size.
    void create(int width = 800, int height = 600)
    {
        main_view_create();
        host_set_view_client_size(width, height);
        view_surface().resize(width, height);
    }
    std::string user_ini() const { return install.user + "STD_SYS/TOV_V3.INI"; }

    host_test::TempInstall install;
};

// The whole program run through steps: each step runs from the window's
// event loop while the program waits (also inside a command's wait); a step
// that returns false is tried again on the next round, and one that never
// finishes (3000 rounds) stops the run and is named in `stuck`.
struct ProgramSession {
    std::vector<std::pair<std::string, std::function<bool()>>> steps;
    size_t next = 0;
    int tries = 0;
    std::string stuck;
};
inline ProgramSession*& program_session()
{
    static ProgramSession* session = nullptr;
    return session;
}
inline void program_session_step()
{
    ProgramSession& s = *program_session();
    if (host_exit_requested()) return;
    if (s.next >= s.steps.size()) {
        host_request_exit();
        return;
    }
    if (s.steps[s.next].second()) {
        ++s.next;
        s.tries = 0;
    } else if (++s.tries > 3000) {
        s.stuck = s.steps[s.next].first;
        host_request_exit();
        return;
    }
    platform::post_to_event_loop(program_session_step);
}
inline void program_session_start()
{
    command_loop_start_tail();
    if (host_xval() == nullptr || host_exit_requested()) return;
    platform::post_to_event_loop(program_session_step);
    command_loop_body();
    command_loop_write_bar_settings();
    shell_window().post_close();
}
// One run of the program through the session's steps, message boxes kept
// out of the window; `install` (the file services, say) is called first.
// The program's exit status.
inline int run_program_session(ProgramSession& s, void (*install)() = nullptr)
{
    if (install != nullptr) install();
    program_session() = &s;
    main_view_set_start_call(program_session_start);
    ShellOptions options;
    options.window_message_boxes = false;
    const int status = shell_run({}, options);
    main_view_set_start_call(nullptr);
    program_session() = nullptr;
    host_clear_builtin_handlers();
    return status;
}

}  // namespace shell_test
