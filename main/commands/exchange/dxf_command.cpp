/*
 * Lets the user choose between reading and writing a DXF file on a small panel, then picks the
 * file in a dialog and hands the path to the open or save service. The dialog and the command
 * share the sel_ fields of the global state: choose_file fills them in, and the path is put
 * together from them afterwards. The chosen direction is kept in the settings for the next run.
 */
#include "main/commands/exchange/dxf_command.h"

#include <cstdio>

#include "main/base/basic_utils.h"
#include "main/commands/command_support.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/input/input_source.h"

using namespace builtin_cmd;

const char* const kDxfDialogFilter = "DXF(dxf)|*.dxf|TOV(gyp,gyw)|*.gyp;*.gyw|Gyw(gyw)|*.gyw|Gyp(gyp)|*.gyp|All(*.*)|*.*||";

namespace {

// The format must hold exactly one %s, which takes the path. A message too long for the buffer is
// cut, not overrun.
void show_failure(const char* format_utf8, const std::string& path)
{
    t()->play_error_sound();
    const std::string format = sj(format_utf8);
    char text[1400];
    std::snprintf(text, sizeof text, format.c_str(), path.c_str());
    set_prompt(text);
    t()->prompt_wait_current();
}

// Runs the dialog from the current drawing's folder and name; true with
// the chosen folder, name and extension in the selection fields.
bool choose_file(const char* title, int mode)
{
    Xval* x = xv();
    const ZumenRecord* z = drawing();
    char drive[512] = "", folder[512] = "", name[512] = "";
    // An untitled drawing leaves the three buffers empty, so the dialog is given no folder or
    // name.
    if (z->file_path[0] != '\0') host_split_path_into(z->file_path, drive, folder, name, nullptr);
    x->sel_use_ini = 0;
    xval_set_text(x->sel_folder, (std::string(drive) + folder).c_str());
    xval_set_text(x->sel_file, name);
    xval_set_text(x->sel_ext, ".DXF");
    xval_set_text(x->sel_title, title);
    xval_set_text(x->sel_filter, kDxfDialogFilter);
    x->sel_mode = mode;
    // A dialog supplied through the service table goes before the built-in one; the outcome is
    // read from sel_result in both cases.
    if (t()->file_run_select_dialog != nullptr)
        t()->file_run_select_dialog();
    else
        file_run_select_dialog();
    return x->sel_result == 1;
}

}  // namespace

void cmd_dxf_exchange()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return;
    int action = static_cast<int>(t()->host_ini_read_double("c100_action", nullptr, nullptr, 0));
    // A stored value other than 0 or 1 counts as reading.
    if (action != 0 && action != 1) action = 0;
    const int width = 20;
    const std::string read_label = sj(" 読み込み"), write_label = sj(" 書き込み"), backup_label = sj("ﾊﾞｯｸｱｯﾌﾟ"),
                      extended_label = sj("拡張ＤＸＦ変換");
    hw_panel_begin(3, width, -1, -1);
    add_control(0, 0, width - 6, kOptionButton, 1, read_label.c_str(), 0, 0, 0, 0, &action, 0);
    add_control(0, width - 4, width - 1, kCheckBox, 1, "GYW", 0, 0, 0, 1, &x->read_ext_change_sw, 0);
    add_control(1, 0, width - 11, kOptionButton, 1, write_label.c_str(), 1, 0, 0, 0, &action, 0);
    add_control(1, width - 10, width - 1, kCheckBox, 1, backup_label.c_str(), 0, 0, 0, 1, &x->back_up_sw, 0);
    add_control(2, 0, width - 1, kCheckBox, 1, extended_label.c_str(), 0, 0, 0, 1, &x->dxf_extention_sw, 0);
    t()->panel_redraw_all();
    while (panel_input()) {
    }
    t()->panel_reset();
    const bool go = x->input_result == 1 && !host_exit_requested();
    if (go && action == 0 && choose_file("DXF IN", 1)) {
        const std::string path = std::string(x->sel_folder) + x->sel_file + x->sel_ext;
        z->control_text_read = x->control_text_read;
        const int result = file_open_drawing(z, path.c_str(), 0, 0);
        // Results 1 and 200 both pass without a message.
        if (result != 1 && result != 200) show_failure("[%s]の呼び出しに失敗しました。", path);
        t()->host_view_whole_drawing();
    } else if (go && action == 1 && choose_file("DXF OUT", 2)) {
        // The extension from the dialog is dropped: choosing "a.txt" writes "a.DXF".
        const std::string path = std::string(x->sel_folder) + x->sel_file + ".DXF";
        z->control_text_write = x->control_text_write;
        if (file_save_drawing(z, path.c_str(), 0, -1.0, 0) == 0) show_failure("「%s」の登録に失敗しました", path);
    }
    // Reached after a right click or a cancelled dialog as well, so the direction is remembered
    // then too.
    t()->host_ini_write_double("c100_action", action, nullptr, nullptr);
}
