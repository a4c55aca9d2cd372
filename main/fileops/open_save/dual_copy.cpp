// The save with a copy in the simultaneous-write folder, the folder's
// chooser button and the overwrite-save command J258.
#include <cstdio>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/fileops/folder_choice/folder_choice.h"
#include "main/fileops/open_save/open_save.h"
#include "main/fileops/open_save/open_save_steps.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/app/menu_commands.h"

using namespace open_save;

namespace {

// A folder as stored: with its final backslash (a typed folder often lacks
// it, and the file name is appended to it as it stands).
std::string folder_with_separator(const char* folder)
{
    std::string f = folder != nullptr ? folder : "";
    if (!f.empty() && !(f.back() == '\\' && host_is_backslash_at(f.c_str(), static_cast<int>(f.size()) - 1)) &&
        f.back() != '/')
        f += '\\';
    return f;
}

}  // namespace

int file_save_with_dual_copy(ZumenRecord* z, const char* path, int start, double gyp_unit, int jump_mode)
{
    const Xval* x = host_xval();
    if (x != nullptr && path != nullptr && x->dual_save_sw_00 == 1 && x->dual_save_path_00 != nullptr &&
        x->dual_save_path_00[0] != '\0') {
        const PathParts parts = split_path(path);
        const std::string copy = folder_with_separator(x->dual_save_path_00) + parts.name + parts.extension;
        if (file_save_drawing(z, copy.c_str(), start, gyp_unit, -1) == 0) {
            warning_sound();
            char text[1200];
            std::snprintf(text, sizeof text, host_text("同時書込[%s]に失敗しました").c_str(),
                          shell_shown_path(copy).c_str());
            ask(text);
        }
    }
    return file_save_drawing(z, path, start, gyp_unit, jump_mode);
}

int file_choose_dual_save_folder()
{
    Xval* x = host_xval();
    if (x == nullptr) return 1;
    xval_set_text(x->sel_folder, x->dual_save_path_00 != nullptr ? x->dual_save_path_00 : "");
    xval_set_text(x->sel_ext, ".GYW");
    if (file_manager_choose_folder() == 1) {
        x->dual_save_path_00 = host_string_assign(x->dual_save_path_00, x->sel_folder, nullptr, 0);
        panel_refresh_bound_controls(nullptr, nullptr, &x->dual_save_path_00);
    }
    return 1;
}

void cmd_overwrite_save()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    const std::string path = std::string(z->file_drive) + z->file_dir + z->file_name + z->file_ext;
    z->control_text_write = x->control_text_write;
    if (file_save_with_dual_copy(z, path.c_str(), 0, -1.0, 0) == 0) {
        warning_sound();
        char text[1200];
        std::snprintf(text, sizeof text, host_text("「%s」の登録に失敗しました").c_str(),
                      shell_shown_path(path).c_str());
        ask(text);
    }
}
