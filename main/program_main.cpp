// Entry point of the program quorvel: the main window with its view and the
// command loop.  Usage: quorvel [drawing]  or  quorvel plugin.DLL COMMAND
#include <cstdio>
#include <string>
#include <vector>

#include "main/commands/builtin_commands.h"
#include "main/fileops/browser/file_manager.h"
#include "main/fileops/converters/exchange_install.h"
#include "main/fileops/figure_files/figure_files.h"
#include "main/fileops/jumps/jumps_install.h"
#include "main/fileops/services/files_services_install.h"
#include "main/fileops/undo/undo_install.h"
#include "main/print/output/print_install.h"
#include "main/settings/settings_install.h"
#include "main/shell/app/shell_application.h"
#include "platform/process/freed_memory.h"
#include "platform/system/instance_lock.h"
#include "platform/text/numeric_locale.h"
#include "platform/widgets/window_system.h"

int main(int argc, char** argv)
{
    platform::keep_freed_memory();
    platform::use_c_numeric_locale();
    if (!platform::window_system_available()) {
        std::fprintf(stderr,
                     "quorvel: no display was found (DISPLAY or WAYLAND_DISPLAY is not set).\n"
                     "quorvel: run it on a desktop, under xvfb-run, or without a screen as\n"
                     "         QT_QPA_PLATFORM=offscreen %s [drawing]\n"
                     "quorvel: 画面が見つかりません。デスクトップで起動するか、xvfb-run で起動してください。\n",
                     argc > 0 ? argv[0] : "quorvel");
        return 2;
    }
    if (!platform::start_window_system(argc, argv)) {
        std::fprintf(stderr, "quorvel: the window system could not be started.\n");
        return 2;
    }
    // Tells the updater that a copy of the program runs (it replaces no
    // file while one does); a program started during an update runs
    // without it.
    static platform::InstanceLock running;
    running.hold_shared(platform::running_lock_path());
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    exchange_install_services();
    files_install_services();
    files_undo_install();
    files_jumps_install();
    files_browser_install();
    commands_register_builtin_handlers();
    files_figure_files_install();
    print_settings_install();
    print_install();
    return shell_run(arguments);
}
