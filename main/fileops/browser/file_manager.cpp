/*
 * Runs the file management command: a drawing file is picked in the browser, opened or saved
 * through a small panel, or looked up in the drawing list of its folder. The choice travels in the
 * host state's sel_folder, sel_file and sel_ext, which cmd_manage_files fills itself from the
 * current drawing when the list comes first. file_panel copies them into a FilePanel, whose
 * strings are bound to the text controls, while the switches are bound straight to the host state.
 * Opening and saving take the panel down first and put it up again from the same FilePanel when
 * the step fails or is declined.
 */
#include "main/fileops/browser/file_manager.h"

#include <cstdio>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/fileops/browser/drawing_list.h"
#include "main/fileops/browser/drawing_list_model.h"
#include "main/fileops/browser/drawing_summary.h"
#include "main/fileops/browser/file_browser.h"
#include "main/fileops/open_save/drawing_formats.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/view_surface.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/view/view_zoom.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

// A control's key comes back in panel_result and also selects it for panel_enable_keyed,
// panel_disable_keyed and panel_redraw_keyed. Several controls may share one key.
enum FileManagerKey : int { KEY_OPEN = 101, KEY_CANCEL = 102, KEY_REGISTER = 103, KEY_LIST = 200, KEY_DUAL = 7,
                 KEY_START = 1700, KEY_CURRENT = 1704 };

// The prompt in the host table goes first and the built-in one is the fallback. Any answer other
// than 1 counts as no, so callers need only compare with 1.
int file_manager_ask(const std::string& text)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->prompt_wait_input != nullptr) return t->prompt_wait_input(text.c_str()) == 1 ? 1 : 0;
    return prompt_wait_input(text.c_str()) == 1 ? 1 : 0;
}

std::string file_manager_with(const char* pattern_utf8, const std::string& value)
{
    std::string out = host_text(pattern_utf8);
    const size_t at = out.find("%s");
    // Only the first marker is replaced and the inserted value is not searched again, so a path
    // that itself holds "%s" comes out unchanged.
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
}

void fill_slots(Xproc* t)
{
    t->file_browse = file_browse;                     // 516
    t->file_list_drawings = file_list_drawings_slot;  // 518
}

// The panel's fields.  The folder and the two path fields show the paths
// as the user knows them on this system (their POSIX form); path() and the
// settings behind the fields keep the stored form.
struct FilePanel {
    // These strings belong to the struct, and the controls are given the addresses of the
    // pointers. The struct must therefore stay in place until the panel is closed.
    char* name = nullptr;
    char* comment = nullptr;
    char* folder = nullptr;
    char* start_file = nullptr;   // shows start_file_name2
    char* dual_folder = nullptr;  // shows dual_save_path_00
    // Path of the current drawing in stored form, taken when the panel starts. KEY_CURRENT makes
    // it the start file.
    std::string own_path;
    ~FilePanel()
    {
        host_string_free(name);
        host_string_free(comment);
        host_string_free(folder);
        host_string_free(start_file);
        host_string_free(dual_folder);
    }
    std::string path() const
    {
        // No separator is put between the parts, so the folder field has to end in one. Only the
        // folder is converted back; the name is appended as typed.
        return shell_stored_from_shown(folder != nullptr ? folder : "") + (name != nullptr ? name : "");
    }
};

// The field's string may be replaced by the assignment, so the caller must store the returned
// pointer back into the field.
char* manager_shown_path_field(char* field, const char* stored)
{
    return host_string_assign(field, shell_shown_path(stored != nullptr ? stored : "").c_str(), nullptr, 0);
}

// The settings take what the path fields hold now.
void manager_take_path_fields(Xval* x, const FilePanel& f)
{
    x->start_file_name2 = host_string_assign(
        x->start_file_name2, shell_stored_from_shown(f.start_file != nullptr ? f.start_file : "").c_str(), nullptr, 0);
    x->dual_save_path_00 = host_string_assign(
        x->dual_save_path_00, shell_stored_from_shown(f.dual_folder != nullptr ? f.dual_folder : "").c_str(), nullptr,
        0);
}

// Also called to bring the panel back after file_manager_close_panel. Name, folder and comment
// then show what the user typed, because they live in f; the two settings paths are filled again
// from the host state.
void file_manager_show(FilePanel& f)
{
    Xval* x = host_xval();
    panel_begin(13, 46, host_view_client_width() / 2 - 18 * panel_cell_width(),
                host_view_client_height() / 2 - (5 * panel_row_height()) / 2);
    auto add = [](int row, int c1, int c2, int type, int style, const char* label_utf8, double n1, double n2,
                  double low, double high, int* var, char** text, int key, double height = 0) {
        // The converted label is a local string that ends with this call. A control without a
        // label gets null, not an empty text.
        const std::string label = label_utf8 != nullptr ? host_text(label_utf8) : std::string();
        panel_add_control(row, c1, c2, type, style, label_utf8 != nullptr ? label.c_str() : nullptr, n1, n2, low, high,
                          var, nullptr, nullptr, nullptr, text, key, -1, 0, 0, height);
    };
    // Three controls share read_view_mode and differ in the value 0, 1 or 2. The chosen one goes
    // to zoom_view_by_mode after a successful open.
    add(0, 2, 5, 8, 1, "最大", 0, 0, 0, 0, &x->read_view_mode, nullptr, 0);
    add(0, 6, 9, 8, 1, "現在", 1, 0, 0, 0, &x->read_view_mode, nullptr, 0);
    add(0, 10, 13, 8, 1, "図面", 2, 0, 0, 0, &x->read_view_mode, nullptr, 0);
    add(0, 30, 45, 6, 0, "設定を埋め込む", 0, 0, 0, 1, &x->control_text_write, nullptr, 0);
    add(1, 2, 11, 15, 1, "呼び出し", -1, 1, 1, 0, nullptr, nullptr, KEY_OPEN);
    add(1, 16, 25, 15, 1, "キャンセル", -1, 1, 1, 0, nullptr, nullptr, KEY_CANCEL);
    add(1, 30, 39, 15, 1, "登　録", -1, 1, 1, 0, nullptr, nullptr, KEY_REGISTER);
    add(3, 2, 17, 6, 0, "埋込み設定を使う", 0, 0, 0, 1, &x->control_text_read, nullptr, 0);
    add(3, 30, 43, 6, 0, "ﾊﾞｯｸｱｯﾌﾟを取る", 0, 0, 0, 1, &x->back_up_sw, nullptr, 0);
    add(5, 2, 5, 15, 98, "ﾌｧｲﾙ", -1, 0, 0, 0, nullptr, nullptr, 0);
    add(5, 6, 43, 11, -1, nullptr, 0, 0, 0, 0, nullptr, &f.name, 0);
    add(6, 2, 35, 11, 0, nullptr, 0, 1, 0, 0, nullptr, &f.folder, 104);
    add(6, 36, 43, 15, 1, "ﾌｧｲﾙ管理", -1, 1, 1, 0, nullptr, nullptr, KEY_LIST);
    add(7, 2, 5, 15, 98, "ｺﾒﾝﾄ", -1, 0, 0, 0, nullptr, nullptr, 0);
    add(7, 6, 43, 11, -1, nullptr, 0, 0, 0, 0, nullptr, &f.comment, 0);
    add(9, 2, 11, 6, 0, "同時書込", 0, 0, 0, 1, &x->dual_save_sw_00, nullptr, 888);
    // Both path strings are filled before the controls that take their addresses are added.
    f.start_file = manager_shown_path_field(f.start_file, x->start_file_name2);
    f.dual_folder = manager_shown_path_field(f.dual_folder, x->dual_save_path_00);
    add(9, 12, 36, 11, -1, nullptr, 0, 0, 0, 0, nullptr, &f.dual_folder, 888);
    add(9, 37, 40, 15, 1, "参照", -1, 1, 1, 0, nullptr, nullptr, KEY_DUAL);
    // The four controls share LOAD_ON_EXEC and KEY_START, so a change through any of them reaches
    // the same case in file_panel, which adapts the start file controls.
    add(11, 1, 14, 1, 0, "起動時読み込み", 1, 1, 0, 2, &x->LOAD_ON_EXEC, nullptr, KEY_START);
    add(11, 15, 24, 8, 1, "最後のﾌｧｲﾙ", 1, 0, 0, 0, &x->LOAD_ON_EXEC, nullptr, KEY_START);
    add(11, 25, 32, 8, 1, "指定ﾌｧｲﾙ", 2, 0, 0, 0, &x->LOAD_ON_EXEC, nullptr, KEY_START);
    add(11, 33, 38, 8, 1, "しない", 0, 0, 0, 0, &x->LOAD_ON_EXEC, nullptr, KEY_START);
    add(12, 1, 36, 11, -1, nullptr, 0, 0, 0, 0, nullptr, &f.start_file, 1702);
    add(12, 41, 44, 15, 1, "現図", -1, 1, 1, 0, nullptr, nullptr, KEY_CURRENT);
    // The start file matters only for the value 2. The first state has to be set here, since
    // KEY_START is handled only after a change.
    if (x->LOAD_ON_EXEC != 2) {
        panel_disable_keyed(1702);
        panel_disable_keyed(KEY_CURRENT);
    }
    panel_activate();
    panel_redraw_all();
}

void file_manager_close_panel()
{
    panel_reset();
    panel_clear_controls();
}

// The path without a final ".bak" and with a format the program knows;
// empty when the user cancelled the format question.
std::string register_path(const std::string& typed)
{
    std::string path = typed;
    // "plan.gyw.bak" becomes "plan.gyw", so the extension found below is ".gyw". The length test
    // keeps the offset size - 4 from running below zero.
    if (path.size() > 4 && host_compare_nocase(path.c_str() + path.size() - 4, ".bak") == 0) path.resize(path.size() - 4);
    const size_t dot = path.rfind('.');
    const size_t sep = path.find_last_of("\\/");
    std::string stem = path, extension;
    // A dot before the last separator belongs to a folder: in "Z:\a.b\plan" the dot is at 4 and
    // the separator at 6, so the whole path is the stem and the extension stays empty.
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) {
        stem = path.substr(0, dot);
        extension = path.substr(dot);
    }
    // A writable copy for file_choose_format, whose text is appended to the stem afterwards. It
    // holds 15 characters and the terminator; a longer extension is cut.
    char buffer[16] = {};
    std::snprintf(buffer, sizeof buffer, "%s", extension.c_str());
    int own = 0;
    // The question comes up only when drawing_format_is_own gives a negative value. The empty
    // result sends the caller back to the panel.
    if (drawing_format_is_own(buffer) < 0 && file_choose_format(buffer, &own) != 1) return {};
    return stem + buffer;
}

// The file panel; 1 goes on to the drawing list, 0 ends the command.
int file_panel()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    FilePanel f;
    f.folder = manager_shown_path_field(nullptr, x->sel_folder);
    const std::string file = std::string(x->sel_file) + x->sel_ext;
    f.name = host_string_assign(nullptr, file.c_str(), nullptr, 0);
    char comment[80] = {};
    // The comment comes from the file named by f.path(), so folder and name must be set before
    // this. The zeroed buffer gives an empty field if nothing is read into it.
    drawing_file_read_comment_and_mark(comment, f.path().c_str(), 0, nullptr);
    f.comment = host_string_assign(nullptr, comment, nullptr, 0);
    f.own_path = z->file_path;
    file_manager_show(f);
    for (;;) {
        prompt_wait_through_table();
        if (host_exit_requested()) break;
        if (x->input_result != 1 && x->input_result != 2) continue;
        int key = 0;
        const int polled = panel_poll();
        // Runs before the input is judged, so edited path settings are kept even when the panel is
        // cancelled.
        manager_take_path_fields(x, f);
        // No control was used: input 2 leaves the panel, and input 1 offers to open the named
        // file, a yes being treated like KEY_OPEN.
        if (polled != 1) {
            if (x->input_result == 2) break;
            if (file_manager_ask(file_manager_with("呼び出しますか？[%s]", shell_shown_path(f.path()))) != 1) continue;
            key = KEY_OPEN;
        } else {
            key = x->panel_result;
        }
        // Built anew in each round, so the folder and name as edited by now count, not those first
        // picked.
        const std::string path = f.path();
        switch (key) {
        case KEY_START:
            if (x->LOAD_ON_EXEC == 2) {
                panel_enable_keyed(1702);
                panel_enable_keyed(KEY_CURRENT);
            } else {
                panel_disable_keyed(1702);
                panel_disable_keyed(KEY_CURRENT);
            }
            panel_redraw_all();
            break;
        case KEY_CURRENT:
            x->start_file_name2 = host_string_assign(x->start_file_name2, f.own_path.c_str(), nullptr, 0);
            // The field must follow the setting at once. Otherwise manager_take_path_fields would
            // write the old field text back over it in the next round.
            f.start_file = manager_shown_path_field(f.start_file, x->start_file_name2);
            panel_redraw_keyed(1702);
            break;
        case KEY_DUAL:
            file_choose_dual_save_folder();
            // Shown again for the same reason as the start file: the next round copies this field
            // into the setting.
            f.dual_folder = manager_shown_path_field(f.dual_folder, x->dual_save_path_00);
            panel_redraw_all();
            break;
        case KEY_OPEN: {
            file_manager_close_panel();
            z->control_text_read = x->control_text_read;
            // The extents are read before the open, which works on the same record z, and handed
            // to the zoom afterwards.
            const double l = z->dwxmin, b = z->dwymin, r = z->dwxmax, t = z->dwymax;
            const int result = file_open_drawing(z, path.c_str(), 0, 0);
            if (result == FILE_DONE) {
                zoom_view_by_mode(x->read_view_mode, l, b, r, t, 1);
                return 0;
            }
            // A cancelled open brings the panel back silently; only other failures sound the
            // warning and name the file.
            if (result != FILE_CANCELLED) {
                host_warning_sound();
                file_manager_ask(file_manager_with("[%s]の呼び出しに失敗しました", shell_shown_path(path)));
            }
            file_manager_show(f);
            break;
        }
        case KEY_CANCEL: file_manager_close_panel(); return 0;
        case KEY_REGISTER: {
            file_manager_close_panel();
            const std::string target = register_path(path);
            if (target.empty()) {
                file_manager_show(f);
                break;
            }
            // The test uses the final target, not the typed path: for "plan.gyw.bak" it asks about
            // "plan.gyw".
            if (platform::file_exists(platform::resolve_stored_path(target)) &&
                file_manager_ask(file_manager_with("「%s」はすでに存在します。上書きしてもよいですか？", shell_shown_path(target))) != 1) {
                file_manager_show(f);
                break;
            }
            const std::string fitted = drawing_comment_fitted(f.comment != nullptr ? f.comment : "");
            // Comment and embed switch are put into the drawing record before the save is called
            // with it. The size limit cuts a text that is still too long for the field.
            std::snprintf(z->drawing_comment, sizeof z->drawing_comment, "%s", fitted.c_str());
            z->control_text_write = x->control_text_write;
            // Only FILE_FAILED returns to the panel; any other result ends the command.
            if (file_save_with_dual_copy(z, target.c_str(), 0, -1.0, 0) == FILE_FAILED) {
                host_warning_sound();
                file_manager_ask(file_manager_with("[%s]書き込みに失敗しました", shell_shown_path(target)));
                file_manager_show(f);
                break;
            }
            return 0;
        }
        case KEY_LIST: file_manager_close_panel(); return 1;
        // Keys without a case, such as 888 of the dual save fields, need no action here because
        // their paths were taken right after the poll.
        default: break;
        }
    }
    file_manager_close_panel();
    return 0;
}

}  // namespace

int cmd_manage_files()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return 0;
    const std::string own_folder = std::string(z->file_drive) + z->file_dir;
    const std::string title = host_text("ファイル管理");
    // The list comes first: no browser or panel runs, so the selection fields are filled from the
    // current drawing. "Z:\home\plan.gyw" gives the file "plan" and the extension ".gyw".
    if (drawing_list_first_switch() != 0) {
        std::string folder, name;
        xval_set_text(x->sel_folder, own_folder);
        const std::string own = z->file_path;
        const size_t sep = own.find_last_of('\\');
        name = sep == std::string::npos ? own : own.substr(sep + 1);
        const size_t dot = name.rfind('.');
        xval_set_text(x->sel_file, dot == std::string::npos ? name : name.substr(0, dot));
        xval_set_text(x->sel_ext, dot == std::string::npos ? std::string() : name.substr(dot));
    } else {
        const std::string own = z->file_path;
        // The name is what follows the folder: "Z:\home\" has 8 characters, so "Z:\home\plan.gyw"
        // leaves "plan.gyw". A path no longer than its folder gives an empty name.
        const std::string name = own.size() > own_folder.size() ? own.substr(own_folder.size()) : std::string();
        const int result = file_browse(static_cast<int>(x->cursor_x), static_cast<int>(x->cursor_y),
                                       own_folder.c_str(), name.c_str(), "*.GYP", "*.GYW", title.c_str(), nullptr,
                                       nullptr);
        if (x->input_result == 2) return 0;
        // The panel runs only when the browser returned 0 and a file is selected. With another
        // result or no file the command goes straight on to the list.
        if (result == 0 && x->sel_file[0] != '\0' && file_panel() == 0) return 0;
    }
    // Read only now, so both branches above feed the list through the same fields.
    const std::string folder = x->sel_folder;
    const std::string file = std::string(x->sel_file) + x->sel_ext;
    file_list_drawings(z, 255, folder.c_str(), file.c_str(), title.c_str(), 0, 0);
    return 1;
}

void files_browser_install()
{
    host_add_table_filler(fill_slots);
    // The dispatcher does not get the command's result; the lambda drops it.
    host_register_builtin_handler(37, [] { cmd_manage_files(); });
}
