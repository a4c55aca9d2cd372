// MAS_EXEC: starts a program the user chose with the current drawing's
// file as its one argument.  The program is started from an argument list
// by the host's program starter, never through a shell, so a path with
// blanks stays one argument and nothing in it is read as a command.
#include <cstdio>
#include <string>
#include <vector>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/mass/mass_commands.h"
#include "plugins/detail/mass/mass_settings.h"

namespace mass {

namespace {

constexpr int kLaunchRows = 4, kLaunchColumns = 42, kReferKey = 301;
constexpr size_t kLaunchPathLimit = 1023;
// The default: a program beside the plug-in.
const char* const kLaunchDefault = "vorn32.exe";

std::string launch_default_program()
{
    std::string folder = plugkit::xv()->dll_folder;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder + kLaunchDefault;
}

void launch_refused(const std::string& program)
{
    plugkit::warning_sound();
    char text[1200];
    std::snprintf(text, sizeof text, "[%s]\x82\xF0\x8B\x4E\x93\xAE\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42"
                  /* [%s]を起動できませんでした。 */,
                  plugkit::shown_path(program).c_str());
    plugkit::host<&Xproc::host_message_box>(text, "MAS_EXEC", 0x30);
}

}  // namespace

void run_program_launch()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    char* program = nullptr;
    std::string stored = mass_read_text("exec_string", kLaunchPathLimit);
    // Paths show as the user knows them ("/home/..."); the starter takes
    // either form.
    mass_assign(program, plugkit::shown_path(stored.empty() ? launch_default_program() : stored));
    char* data = nullptr;
    mass_assign(data, plugkit::shown_path(plugkit::drawing()->file_path));
    const plugkit::Point at = plugkit::cursor_point();
    plugkit::host<&Xproc::panel_begin>(kLaunchRows, kLaunchColumns, static_cast<int>(at.x), static_cast<int>(at.y));
    mass_caption(0, 0, kLaunchColumns - 1, "\x8B\x4E\x93\xAE\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80" /* 起動プログラム */);
    mass_text_field(1, 0, kLaunchColumns - 4, &program, 0);
    plugkit::add_control(1, kLaunchColumns - 3, kLaunchColumns - 1, plugkit::kPushButton, 1, "REF", -1, 0, 0, 0,
                         nullptr, nullptr, kReferKey);
    mass_caption(2, 0, kLaunchColumns - 1, "\x83\x66\x81\x5B\x83\x5E\x83\x74\x83\x40\x83\x43\x83\x8B" /* データファイル */);
    mass_text_field(3, 0, kLaunchColumns - 1, &data, 0, false);
    plugkit::panel_show();
    while (plugkit::panel_input("")) {
        if (plugkit::panel_key() != kReferKey) continue;
        // Programs here carry no extension: every file may be chosen.
        char* chosen = plugkit::host<&Xproc::file_show_common_dialog>(
            static_cast<char*>(nullptr), 1, "\x8B\x4E\x93\xAE\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x8E\x77\x92\xE8" /* 起動プログラム指定 */,
            static_cast<const char*>(nullptr), "All(*.*)|*.*||", static_cast<const char*>(nullptr), "Kidou_Program",
            static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), "");
        if (chosen != nullptr) {
            mass_assign(program, plugkit::shown_path(chosen));
            plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr),
                                                                static_cast<double*>(nullptr), &program);
        }
        mass_release(chosen);
    }
    plugkit::panel_close();
    const std::string path = program != nullptr ? program : "";
    if (plugkit::input_result() == 1) {
        const std::vector<std::string> args{data != nullptr ? data : ""};
        if (path.empty() || !plugkit::start_program(path.c_str(), args)) launch_refused(path);
    }
    mass_write_text("exec_string", path);
    mass_release(program);
    mass_release(data);
}

}  // namespace mass
