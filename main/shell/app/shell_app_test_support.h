// Helpers of the shell's window tests: the application object for windows
// made before any test runs, and a host started in a temporary install that
// holds the system folder's files we ship (icon pages, cursor pictures).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cmake/test_dirs.h"
#include "main/host/state/host_test_support.h"
#include "main/host/view/view_surface.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/shell_services_install.h"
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

}  // namespace shell_test
