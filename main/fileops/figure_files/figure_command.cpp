// The settings panel and the command loop of J119.
#include "main/fileops/figure_files/figure_files.h"

#include <algorithm>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/fileops/browser/file_browser.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/fields/attribute_fields.h"
#include "main/shell/fields/selection_mode_fields.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/prompts/prompts.h"

namespace {

// A key both names a result for copy_paste_panel and groups controls: those sharing one are
// enabled and disabled together. KEY_PASTE_ONLY spans the rows from the layer down to the
// enlargement.
enum FigureCommandKey : int {
    KEY_PASTE_ONLY = 102,
    FIGURE_COMMAND_KEY_NAME = 103,
    FIGURE_COMMAND_KEY_NUMBER = 104,
    KEY_MODE = 105,
    KEY_NAMING = 106,
    KEY_ALL_ON = 107,
    KEY_ALL_OFF = 108,
    KEY_ACTIVE = 109,
    KEY_CHOOSE = 201,
    FIGURE_COMMAND_KEY_BROWSE = 202,
};

// Converts the label with host_text, keeps a null label null, and fills the arguments this panel
// has no use for. The control receives the addresses of the caller's variables, so these must
// outlive the panel.
void add(int row, int c1, int c2, int type, int style, const char* label_utf8, double n1, double n2, double low,
         double high, int* var, double* real, char** text, int key)
{
    const char* label = label_utf8 != nullptr ? host_text(label_utf8).c_str() : nullptr;
    panel_add_control(row, c1, c2, type, style, label, n1, n2, low, high, var, nullptr, real, nullptr, text, key, -1,
                      0, 0, 0);
}

// Matches the usable controls to the settings: the name or the number group by file_type, and the
// paste attributes with their three buttons only in mode 1.
void enable_groups(const FigureFileSettings& s)
{
    if (s.file_type == 1) {
        panel_disable_keyed(FIGURE_COMMAND_KEY_NAME);
        panel_enable_keyed(FIGURE_COMMAND_KEY_NUMBER);
    } else {
        panel_enable_keyed(FIGURE_COMMAND_KEY_NAME);
        panel_disable_keyed(FIGURE_COMMAND_KEY_NUMBER);
    }
    for (int key : {KEY_PASTE_ONLY, KEY_ALL_ON, KEY_ALL_OFF, KEY_ACTIVE}) {
        if (s.mode == 1)
            panel_enable_keyed(key);
        else
            panel_disable_keyed(key);
    }
}

void figure_command_build(FigureFileSettings& s)
{
    panel_begin(12, 24, -1, -1);
    Xproc* t = host_xproc();
    if (t != nullptr && t->panel_add_selection_modes != nullptr) t->panel_add_selection_modes(0);
    // Both buttons write to s.mode, and the number after the label is the value each stands for: 0
    // copy, 1 paste. The GYP and GYW pair works the same way on s.ext_type.
    add(1, 0, 11, 8, 1, "コピー（作成）", 0, 0, 0, 0, &s.mode, nullptr, nullptr, KEY_MODE);
    add(1, 12, 23, 8, 1, "ペースト（張付）", 1, 0, 0, 0, &s.mode, nullptr, nullptr, KEY_MODE);
    add(2, 0, 1, 1, 1, nullptr, 1, 1, 0, 1, &s.file_type, nullptr, nullptr, KEY_NAMING);
    add(2, 2, 3, 6, 1, nullptr, 0, 0, 1, 2, &s.increment, nullptr, nullptr, 0);
    // The name box and the number controls take the same columns of row 2, so only one set is
    // added. A change of file_type therefore needs the panel built again, not just redrawn.
    if (s.file_type == 0) {
        add(2, 4, 5, 15, 98, "名", -1, 0, 0, 0, nullptr, nullptr, nullptr, FIGURE_COMMAND_KEY_NAME);
        add(2, 6, 17, 11, -1, nullptr, 0, 0, 0, 0, nullptr, nullptr, &s.name, FIGURE_COMMAND_KEY_NAME);
    } else {
        add(2, 4, 7, 1, 0, "番号", 1, 0, 0, 99000, &s.num_number, nullptr, nullptr, FIGURE_COMMAND_KEY_NUMBER);
        add(2, 8, 9, 5, 1, nullptr, 0, 0, 0, 0, &s.num_number, nullptr, nullptr, FIGURE_COMMAND_KEY_NUMBER);
        add(2, 10, 17, 11, -1, nullptr, 1, 0, 0, 99000, &s.num_number, nullptr, nullptr, FIGURE_COMMAND_KEY_NUMBER);
    }
    add(2, 18, 20, 8, 1, "GYP", 0, 0, 0, 0, &s.ext_type, nullptr, nullptr, 0);
    add(2, 21, 23, 8, 1, "GYW", 1, 0, 0, 0, &s.ext_type, nullptr, nullptr, 0);
    add(3, 0, 3, 15, 1, "<小>", -1, 1, 1, 0, nullptr, nullptr, nullptr, FIGURE_COMMAND_KEY_BROWSE);
    add(3, 4, 7, 15, 1, "参照", -1, 1, 1, 0, nullptr, nullptr, nullptr, KEY_CHOOSE);
    add(3, 8, 23, 11, -1, nullptr, 0, 0, 0, 0, nullptr, nullptr, &s.path, 0);
    add(4, 0, 5, 15, 1, "全設定", -1, 1, 1, 0, nullptr, nullptr, nullptr, KEY_ALL_ON);
    add(4, 6, 11, 15, 1, "全解除", -1, 1, 1, 0, nullptr, nullptr, nullptr, KEY_ALL_OFF);
    add(4, 12, 23, 15, 1, "アクティブ", -1, 1, 1, 0, nullptr, nullptr, nullptr, KEY_ACTIVE);
    panel_add_layer_field(5, &s.layer, &s.layer_switch, 3, 0, 24, KEY_PASTE_ONLY);
    panel_add_group_field(6, &s.group, &s.group_switch, 4, 0, 24, KEY_PASTE_ONLY);
    panel_add_color_field(7, &s.colour, &s.colour_switch, 2, 0, 24, KEY_PASTE_ONLY);
    panel_add_line_style_field(8, &s.style, &s.style_switch, 2, 0, 24, KEY_PASTE_ONLY);
    add(9, 0, 11, 6, 0, "スケール調整", 0, 0, 0, 1, &s.scale_adjust, nullptr, nullptr, KEY_PASTE_ONLY);
    panel_add_real_row_keyed(10, host_text("回転").c_str(), 0, &s.rotate_switch, 0, 1, &s.rotate_value, nullptr,
                             -1e9, 1e9, 0, 1e10, 3, 0, 23, KEY_PASTE_ONLY);
    panel_add_real_row_keyed(11, host_text("倍率").c_str(), 0, &s.kakudai_switch, 0, 1, &s.kakudai_value, nullptr,
                             -1e9, 1e9, 0, 1e10, 1, 0, 23, KEY_PASTE_ONLY);
    // Done once the controls exist and before the first drawing, so that the panel appears with
    // the right ones greyed.
    enable_groups(s);
    panel_activate();
    panel_redraw_all();
}

void figure_command_close_panel()
{
    panel_reset();
    panel_clear_controls();
}

// A chosen file: its name, the extension type and the folder.
void take_choice(FigureFileSettings& s, const std::string& folder, const std::string& file, const std::string& ext)
{
    s.set_name(file);
    // Case does not matter, and whatever is not .GYP counts as GYW: ".gyp" gives 0, ".GYW" and
    // ".txt" both give 1.
    s.ext_type = host_compare_nocase(ext.c_str(), ".GYP") == 0 ? 0 : 1;
    s.set_path(folder);
}

// Runs the file dialog through the shared sel_ fields: the request is written there before the
// call and the answer is read from the same place afterwards.
void choose_files(FigureFileSettings& s)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    x->sel_use_ini = 1;
    xval_set_text(x->sel_ext, ".GYW");
    xval_set_text(x->sel_title, "COPY&PASTE");
    xval_set_text(x->sel_filter, host_text("TOV(gyp,gyw)|*.gyp;*.gyw|α(gyw)|*.gyw|V2(gyp)|*.gyp|All(*.*)|*.*||"));
    x->sel_mode = 11;
    // The table's entry goes first, and the direct call serves only when the table or the entry is
    // absent.
    if (t != nullptr && t->file_run_select_dialog != nullptr)
        t->file_run_select_dialog();
    else
        file_run_select_dialog();
    // Without a choice the name, the folder and the earlier list of chosen files all stay as they
    // were.
    if (x->sel_result != 1) return;
    s.chosen.clear();
    // Null entries are skipped, so a position in chosen, which name_number counts, can be lower
    // than the position in the dialog's list. At most 1024 entries are looked at.
    for (int i = 0; i < x->sel_file_count && i < 1024; ++i)
        if (x->sel_file_list[i] != nullptr) s.chosen.emplace_back(x->sel_file_list[i]);
    take_choice(s, xval_text(x->sel_folder), xval_text(x->sel_file), xval_text(x->sel_ext));
}

void browse_files(FigureFileSettings& s)
{
    Xval* x = host_xval();
    // Starts at the folder of the settings. The choice is taken when the call returns 1 or
    // input_result is 1, and then only if a file name is there.
    if (file_browse(-1, -1, s.path_text().c_str(), "", "*.GYP", "*.GYW", "COPY&PASTE", x->ini_path,
                    x->command_name) != 1 &&
        x->input_result != 1)
        return;
    if (xval_text(x->sel_file).empty()) return;
    s.chosen.clear();
    take_choice(s, xval_text(x->sel_folder), xval_text(x->sel_file), xval_text(x->sel_ext));
}

}  // namespace

void copy_paste_panel(FigureFileSettings& s)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    // Each showing of the panel starts a series again at the first chosen file. num_number is left
    // alone, so numbering goes on where it stopped.
    s.name_number = 0;
    figure_command_build(s);
    for (;;) {
        prompt_wait_through_table();
        // Tested before input_result is looked at, because a request to end the program must not
        // be handled as a click. The command asks again after the panel returns.
        if (host_exit_requested()) break;
        if (x->input_result != 1 && x->input_result != 2) continue;
        // An input outside the panel ends it, and input_result stays at 1 or 2 for the command to
        // read.
        if (panel_poll() != 1) break;
        switch (x->panel_result) {
        case KEY_MODE:
        case KEY_NAMING:
            // Both choices change which controls exist or are enabled, so the panel is built anew
            // from s.
            figure_command_close_panel();
            figure_command_build(s);
            break;
        case KEY_ALL_ON:
        case KEY_ALL_OFF: {
            const int on = x->panel_result == KEY_ALL_ON ? 1 : 0;
            // 1 sets the panel's value on the pasted figures, 0 keeps their own. The values
            // themselves are not changed.
            s.layer_switch = s.group_switch = s.colour_switch = s.style_switch = on;
            panel_redraw_all();
            break;
        }
        case KEY_ACTIVE:
            if (z != nullptr) {
                // Takes over the drawing's active attributes but not the switches, so an attribute
                // switched off stays off.
                s.layer = z->active_layer;
                s.group = z->active_group;
                s.colour = z->active_color;
                s.style = z->active_style;
            }
            panel_redraw_all();
            break;
        case KEY_CHOOSE:
            // The panel is down while the dialog runs; building it again shows the new name,
            // folder and extension type.
            figure_command_close_panel();
            choose_files(s);
            figure_command_build(s);
            break;
        case FIGURE_COMMAND_KEY_BROWSE:
            figure_command_close_panel();
            browse_files(s);
            figure_command_build(s);
            break;
        default: break;
        }
    }
    figure_command_close_panel();
}

void cmd_copy_paste_via_files()
{
    Xval* x = host_xval();
    if (x == nullptr || host_current_drawing() == nullptr) return;
    Xproc* t = host_xproc();
    if (t != nullptr && t->undo_save_generation != nullptr) t->undo_save_generation(1);
    // Copied before the loop, so that the settings go back to the file and section they came from,
    // whatever the Xval fields hold by then.
    const std::string file = xval_text(x->ini_path), section = xval_text(x->command_name);
    FigureFileSettings s;
    figure_files_read_settings(s, file.c_str(), section.c_str());
    for (;;) {
        copy_paste_panel(s);
        if (host_exit_requested() || x->input_result == 2) break;
        if (s.mode == 0) {
            // Goes on without the panel only when numbering with the increment on: from 7, two
            // written files leave 8 and then 9. At 99000 the number stops rising. In other cases
            // one copy leads back to the panel.
            while (copy_to_file(s) == 1 && s.file_type == 1 && s.increment == 2)
                s.num_number = std::min(s.num_number + 1, 99000);
        } else {
            // Goes on as long as the paste asks for the next file, moving the number or, by name,
            // the position in the chosen list. With the increment off the same file is taken
            // again.
            while (paste_from_files(s) == 1) {
                if (s.increment != 2) continue;
                if (s.file_type == 1)
                    s.num_number = std::min(s.num_number + 1, 99000);
                else
                    ++s.name_number;
            }
        }
        if (host_exit_requested()) break;
    }
    // Both a right click at the panel and the end of the program leave the loop by break, so the
    // settings are kept either way.
    figure_files_write_settings(s, file.c_str(), section.c_str());
    if (t != nullptr && t->undo_save_generation != nullptr) t->undo_save_generation(1);
}

// Must run before the dispatcher can find the command; the test does so before it runs "C119".
void files_figure_files_install() { host_register_builtin_handler(119, cmd_copy_paste_via_files); }
