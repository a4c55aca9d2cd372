/*
 * Holds the dialog texts of the two settings file types and turns a user's choice into a path. An
 * empty string stands for a cancelled dialog as well as for a missing host slot, so callers need
 * one test.
 */
#include "main/settings/settings_file_choice.h"

#include "main/base/host_strings.h"
#include "main/commands/command_support.h"

namespace qv_settings {

const SettingsFileKind kZmnFiles = {"図面設定呼び出し", "図面設定書き込み", "図面設定(.ZMN)|*.zmn|All(*.*)|*.*||",
                                    ".ZMN", "Zumen_Settei_File_Name"};
const SettingsFileKind kGmnFiles = {"画面設定呼び出し", "画面設定書き込み", "画面設定(.GMN)|*.gmn|All(*.*)|*.*||",
                                    ".GMN", "Gamen_Settei_File_Name"};

std::string choose_settings_file(const SettingsFileKind& kind, bool save)
{
    Xproc* t = builtin_cmd::t();
    if (t == nullptr || t->file_show_common_dialog == nullptr) return {};
    const std::string title = builtin_cmd::sj(save ? kind.save_title : kind.open_title);
    const std::string filter = builtin_cmd::sj(kind.filter);
    // Mode 2 asks for a name to save, 1 for a file to open. The returned string belongs to this
    // function and is freed once copied.
    char* chosen = t->file_show_common_dialog(nullptr, save ? 2 : 1, title.c_str(), nullptr, filter.c_str(), nullptr,
                                              kind.key, nullptr, nullptr, "");
    if (chosen == nullptr) return {};
    std::string path = chosen;
    host_string_free(chosen);
    if (save) {
        const size_t slash = path.find_last_of("\\/");
        const size_t dot = path.rfind('.');
        // A dot counts only after the last separator: "C:\a.b\plan" gets the extension,
        // "C:\a\plan.txt" stays as typed.
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) path += kind.extension;
    }
    return path;
}

}  // namespace qv_settings
