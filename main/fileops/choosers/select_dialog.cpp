/*
 * Runs the file chooser from the running command's selection fields and puts the answer back into
 * them. The start path comes from those fields, refreshed from the settings first when sel_use_ini
 * is 1. A chosen path is split, stored in the same fields and written to the settings, so a later
 * run can start there. The outcome is in sel_result, 1 for a choice and 2 for none, because the
 * return value is 0 either way.
 */
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/host/settings/settings_services.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xval_fields.h"

namespace {

// The keys of the remembered selection in the running command's settings.
constexpr const char* kFolderKey = "SEL_D_STRING";
constexpr const char* kNameKey = "SEL_F_STRING";
constexpr const char* kExtensionKey = "SEL_EX_STRING";

// N is deduced from the array, so the size passed is the field's own; a pointer would not compile.
template <size_t N>
void read_key(char (&field)[N], const char* key, const char* default_text)
{
    host_ini_read_string(key, field, static_cast<int>(N), nullptr, nullptr, default_text);
}

}  // namespace

int file_run_select_dialog()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    if (x->sel_use_ini == 1) {
        read_key(x->sel_folder, kFolderKey, x->dll_folder);
        read_key(x->sel_file, kNameKey, "*");
        read_key(x->sel_ext, kExtensionKey, ".*");
    }
    // Nothing is put between the parts: a folder "C:\D\", name "*" and extension ".*" give
    // "C:\D\*.*".
    const std::string start = std::string(x->sel_folder) + x->sel_file + x->sel_ext;
    char* chosen = file_show_common_dialog(nullptr, x->sel_mode, x->sel_title, start.c_str(),
                                           x->sel_filter, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (chosen != nullptr) {
        x->sel_result = 1;
        char drive[512], folder[512], name[512], ext[512];
        host_split_path_into(chosen, drive, folder, name, ext);
        xval_set_text(x->sel_folder, (std::string(drive) + folder).c_str());
        xval_set_text(x->sel_file, name);
        xval_set_text(x->sel_ext, ext);
        host_ini_write_string(kFolderKey, x->sel_folder, nullptr, nullptr);
        host_ini_write_string(kNameKey, x->sel_file, nullptr, nullptr);
        host_ini_write_string(kExtensionKey, x->sel_ext, nullptr, nullptr);
        // Freed only here, after the split and the copies into the fields.
        host_string_free(chosen);
    } else {
        x->sel_result = 2;
    }
    x->sel_filter[0] = '\0';
    if (host_neighbours().clear_pending_mouse != nullptr) host_neighbours().clear_pending_mouse();
    x->sel_done_code = 9;
    x->sel_mode = 0;
    return 0;
}
