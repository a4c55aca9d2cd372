// Help mode: a command started with the right button while help mode is on
// opens its help files and waits for one input; a second right click cancels
// the command.  The help files of a command are the files named after the
// DLL and the command with "_HELP." and any extension, in the DLL's folder
// (for a built-in command: "_C", the number and "_HELP" in STD_SYS below the
// program folder).  Only document types are opened, each with the desktop's
// viewer; nothing is executed and the current folder is never changed.
#include "main/host/runner/command_help.h"

#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/host/runner/command_runner.h"
#include "main/host/state/host_state.h"
#include "platform/files/file_system.h"
#include "platform/process/open_document.h"
#include "main/host/table/xval_fields.h"
#include "platform/files/win_paths.h"

namespace {

const char* const kHelpTypes[] = {".txt", ".htm", ".html", ".pdf", ".png", ".jpg", ".jpeg",
                                  ".gif", ".bmp", ".rtf", ".wav", ".mp3", ".mp4"};

std::string command_help_without_extension(const std::string& file)
{
    size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

bool host_help_file_type_allowed(const char* file_name)
{
    if (file_name == nullptr) return false;
    const char* dot = std::strrchr(file_name, '.');
    if (dot == nullptr) return false;
    for (const char* type : kHelpTypes)
        if (host_compare_nocase(dot, type) == 0) return true;
    return false;
}

std::string host_help_pattern(const Xval* x)
{
    std::string folder = xval_text(x->request_dll_folder);
    std::string file = command_help_without_extension(xval_text(x->request_dll_file));
    std::string path = (folder.empty() ? std::string(".\\STD_SYS\\") : folder) + file;
    std::string prefix = host_path_is_absolute(folder.c_str()) ? "" : xval_text(x->exe_folder);
    return prefix + path + "_" + xval_text(x->request_code) + "_HELP.*";
}

int host_open_help_files(const std::string& stored_pattern)
{
    std::string posix = platform::to_posix_path(stored_pattern);
    size_t slash = posix.rfind('/');
    if (slash == std::string::npos) return 0;
    std::string folder = platform::find_existing_nocase(posix.substr(0, slash + 1));
    if (!folder.empty() && folder.back() != '/') folder += '/';
    int opened = 0;
    for (const platform::DirEntry& e : platform::list_matching(posix)) {
        if (e.is_dir || !host_help_file_type_allowed(e.name.c_str())) continue;
        if (platform::open_document(folder + e.name)) ++opened;
    }
    return opened;
}

bool host_show_command_help()
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr) return false;
    std::string pattern = host_help_pattern(x);
    host_open_help_files(pattern);
    std::string text =
        xval_text(x->plugin_title) + " / " + xval_text(x->plugin_description) + " / " + pattern;
    if (t == nullptr || t->prompt_wait_input == nullptr) return false;
    t->prompt_wait_input(text.c_str());
    if (x->input_result == 2) {
        x->keep_waiting = 1;
        return true;
    }
    return false;
}
