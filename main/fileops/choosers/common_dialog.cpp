/*
 * Shows the platform's file dialog and turns the answer into a stored path in a host string. The
 * start path comes from the argument or, with a settings key, from the settings, and chooser_start
 * splits it for the request. Chosen files must pass the extension test, and a multiple choice also
 * fills sel_file_list. The caller's old result is replaced or freed on every way out, so only the
 * returned pointer may be used afterwards.
 */
#include "main/fileops/choosers/common_dialog.h"

#include <string>
#include <vector>

#include "main/base/host_strings.h"
#include "main/fileops/choosers/chooser_start.h"
#include "main/host/settings/settings_services.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/shell/surface/message_line.h"
#include "platform/files/win_paths.h"
#include "platform/system/file_dialog.h"
#include "platform/text/ascii_case.h"

namespace {

// Must not exceed the length of sel_file_list, since free_selected_files visits every slot up to
// it.
constexpr int kFileListCapacity = 1024;

void free_selected_files(Xval* x)
{
    for (int i = 0; i < kFileListCapacity; ++i)
        x->sel_file_list[i] = static_cast<char*>(host_string_free(x->sel_file_list[i]));
    x->sel_file_count = 0;
}

// The extension of a stored path, with its dot ("" when none).
std::string extension_of(const std::string& path)
{
    const std::string::size_type dot = path.rfind('.');
    const std::string::size_type sep = path.find_last_of("\\/");
    // In "Z:\a.b\plan" the dot at 4 lies before the separator at 6, so the file has no extension.
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return "";
    return path.substr(dot);
}

bool wanted(const std::string& path, const std::string& required)
{
    // Letter case is ignored: ".GMN" also accepts "c.gmn".
    return required.empty() || platform::equal_ascii_nocase(extension_of(path), required);
}

platform::FileDialogMode dialog_mode(int mode)
{
    switch (mode) {
    case 2: return platform::FileDialogMode::Save;
    case 11: return platform::FileDialogMode::OpenMultiple;
    default: return platform::FileDialogMode::Open;
    }
}

void clear_pending_input()
{
    if (host_neighbours().clear_pending_mouse != nullptr) host_neighbours().clear_pending_mouse();
}

}  // namespace

char* file_show_common_dialog(char* old_result, int mode, const char* title, const char* start_path,
                              const char* filter, const char* extension, const char* key,
                              const char* file, const char* section, const char* default_text)
{
    Xval* x = host_xval();
    if (x == nullptr) return static_cast<char*>(host_string_free(old_result));
    message_line_show(title != nullptr ? title : "");
    const bool remembered = key != nullptr && key[0] != '\0';
    std::string start = start_path != nullptr ? start_path : "";
    if (remembered) {
        char buffer[1024];
        host_ini_read_string(key, buffer, sizeof buffer, file, section,
                             default_text != nullptr ? default_text : "");
        start = buffer;
    }
    // The start path is already copied into start, so it survives even if the argument pointed
    // into this list.
    free_selected_files(x);
    const ChooserStart where = chooser_start(start.c_str(), x->dll_folder);

    platform::FileDialogRequest request;
    request.mode = dialog_mode(mode);
    request.title = title != nullptr ? title : "";
    request.folder = where.posix;
    request.name = where.name;
    request.filter = filter != nullptr && filter[0] != '\0' ? filter : "ALL|*.*||";
    const std::string required = extension != nullptr ? extension : "";
    request.default_extension = required;
    std::vector<std::string> chosen;
    std::string result;
    bool have = false;
    if (platform::show_file_dialog(request, chosen)) {
        // A single file is only returned; sel_file_count stays 0, even in mode 11.
        if (chosen.size() == 1) {
            result = platform::to_stored_path(chosen.front());
            have = wanted(result, required);
        } else {
            for (const std::string& c : chosen) {
                const std::string stored = platform::to_stored_path(c);
                // Refused files leave no gap in the list, and files beyond its capacity are
                // dropped.
                if (!wanted(stored, required) || x->sel_file_count >= kFileListCapacity) continue;
                x->sel_file_list[x->sel_file_count++] = host_string_assign(nullptr, stored.c_str(), nullptr, 0);
            }
            if (x->sel_file_count > 0) {
                result = x->sel_file_list[0];
                have = true;
            }
        }
    }
    clear_pending_input();
    char* out;
    if (have) {
        out = host_string_assign(old_result, result.c_str(), nullptr, 0);
        // Written only for an accepted file, so a cancelled or refused choice keeps the remembered
        // path.
        if (remembered) host_ini_write_string(key, result.c_str(), file, section);
    } else {
        out = static_cast<char*>(host_string_free(old_result));
    }
    message_line_clear();
    return out;
}
