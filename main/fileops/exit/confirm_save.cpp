/*
 * Asks whether to save a changed drawing before it is left, and returns 1 when the caller may go
 * on and 0 when it may not. file_confirm_save builds a panel whose controls are bound to the
 * settings in Xval and to the texts in Working, then loops over panel_poll until a key ends it.
 * The path texts are copied back to the settings after each poll, so the settings are current
 * before a key is handled. Saving goes through save_and_end, which runs a file dialog and then the
 * dual-copy save, and answers 1 only for FILE_DONE.
 */
#include "main/fileops/exit/confirm_save.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/base/sjis_byte_class.h"
#include "main/fileops/exit/exit_panels.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/view_surface.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/prompts/prompts.h"
#include "platform/files/win_paths.h"
#include "platform/widgets/window_system.h"

namespace {

// Keys given to the controls when the panel is built; after panel_poll the one used is in
// x->panel_result, which the loop switches on.
constexpr int kEnd = 997, kCancel = 998, kSaveAndEnd = 999;
constexpr int kStartMode = 1700, kStartFile = 1702, kBrowse = 1703, kCurrent = 1704;
constexpr int kDual = 888, kDualFolder = 7;
constexpr int kConfirmSaveRows = 13, kConfirmSaveColumns = 40;
constexpr size_t kConfirmSaveCommentBytes = 80;

constexpr const char* kFilter =
    "TOV(gyp,gyw)|*.gyp;*.gyw|α(gyw)|*.gyw|V2(gyp)|*.gyp|TOV-Win(gyz)|*.gyz|DXFﾌｧｲﾙ|*.dxf|"
    "Auto-CAD(dwg)|*.dwg|JW-CAD(jwc)|*.jwc|JW-CAD(jww)|*.jww|P21(iso)|*.p21|SFC(iso-japan)|*.sfc|All(*.*)|*.*||";

// The dialog works with POSIX paths and the save with stored ones, so the path is converted both
// ways; chosen_stored is untouched when the dialog answers false.
bool window_save_dialog(const std::string& start_stored, std::string& chosen_stored)
{
    std::string chosen;
    if (!platform::file_dialog(true, "名前を付けて保存", platform::to_posix_path(start_stored), host_text(kFilter),
                               chosen))
        return false;
    chosen_stored = platform::to_stored_path(chosen);
    return true;
}

// The working values of the panel (host strings, freed at the end).  The
// path fields show the paths as the user knows them on this system (their
// POSIX form); the settings behind them keep the stored form.
struct Working {
    char* file = nullptr;
    char* comment = nullptr;
    char* start_file = nullptr;  // shows start_file_name2
    char* dual_folder = nullptr;  // shows dual_save_path_00
    ~Working()
    {
        host_string_free(file);
        host_string_free(comment);
        host_string_free(start_file);
        host_string_free(dual_folder);
    }
};

void exit_show_path(char*& field, const char* stored)
{
    // host_string_assign returns the string to keep, so its result must go back into field; a null
    // path is shown as empty text.
    field = host_string_assign(field, shell_shown_path(stored != nullptr ? stored : "").c_str(), nullptr, 0);
}

void exit_take_path(char*& setting, const char* field)
{
    setting = host_string_assign(setting, shell_stored_from_shown(field != nullptr ? field : "").c_str(), nullptr, 0);
}

// The settings take what the path fields hold now.
void exit_take_path_fields(Xval* x, const Working& w)
{
    exit_take_path(x->start_file_name2, w.start_file);
    exit_take_path(x->dual_save_path_00, w.dual_folder);
}

void text_field(int row, int first, int last, char** text, int key)
{
    panel_add_control(row, first, last, 11, -1, nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, text, key,
                      -1, 0, 0, 0);
}

// A button two rows high.
void tall_button(int row, int first, int last, const char* label, int key)
{
    // The rectangle is given outright because the row argument names a single row: at row 1 the
    // button covers rows 1 and 2, so the captions start at row 3.
    const double cw = panel_cell_width(), rh = panel_row_height();
    panel_add_control(row, first, last, 15, 1, label, -1, 0, 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, key,
                      first * cw, row * rh, (last - first + 1) * cw, 2 * rh);
}

void set_start_file_controls(const Xval* x, int redraw)
{
    // The start file matters only in mode 2 (a given file), so its field and both buttons are
    // enabled in that mode alone.
    panel_set_controls_enabled(x->LOAD_ON_EXEC == 2 ? 1 : 0, kStartFile, redraw);
    panel_set_controls_enabled(x->LOAD_ON_EXEC == 2 ? 1 : 0, kBrowse, redraw);
    panel_set_controls_enabled(x->LOAD_ON_EXEC == 2 ? 1 : 0, kCurrent, redraw);
}

bool classroom()
{
    // The hook may be missing, which counts as not being in classroom mode.
    const HostNeighbours& hooks = host_neighbours();
    return hooks.is_classroom_mode != nullptr && hooks.is_classroom_mode() == 1;
}

void confirm_save_build_panel(Xval* x, Working& w)
{
    // Centred in the view: with a client width of 1000 and cells 10 wide, the left edge is at
    // (1000 - 400) / 2 = 300.
    panel_begin(kConfirmSaveRows, kConfirmSaveColumns, (host_view_client_width() - kConfirmSaveColumns * panel_cell_width()) / 2,
                (host_view_client_height() - kConfirmSaveRows * panel_row_height()) / 2);
    tall_button(1, 1, 10, host_text("終　了").c_str(), kEnd);
    tall_button(1, 13, 22, host_text("キャンセル").c_str(), kCancel);
    tall_button(1, 25, 34, host_text("登録終了").c_str(), kSaveAndEnd);
    exit_panel_caption(3, 1, 10, host_text("ﾌｧｲﾙ名↓").c_str());
    panel_add_control(3, 25, 38, 6, 1, host_text("ﾊﾞｯｸｱｯﾌﾟを取る").c_str(), 0, 0, 0, 1, &x->back_up_sw, nullptr,
                      nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    text_field(4, 1, 38, &w.file, 0);
    exit_panel_caption(5, 1, 10, host_text("ｺﾒﾝﾄ↓").c_str());
    text_field(6, 1, 38, &w.comment, 0);
    panel_add_control(8, 1, 14, 1, 1, host_text("起動時読み込み").c_str(), 1, 1, 0, 2, &x->LOAD_ON_EXEC, nullptr,
                      nullptr, nullptr, nullptr, kStartMode, -1, 0, 0, 0);
    // The three choices are bound to LOAD_ON_EXEC and share the key kStartMode, so one case in the
    // loop updates the start file controls for all of them.
    const struct {
        const char* label;
        int mode, first, last;
    } options[] = {{"最後のﾌｧｲﾙ", 1, 15, 24}, {"指定ﾌｧｲﾙ", 2, 25, 32}, {"しない", 0, 33, 38}};
    for (const auto& o : options)
        panel_add_control(8, o.first, o.last, 8, 1, host_text(o.label).c_str(), o.mode, 0, 0, 0, &x->LOAD_ON_EXEC,
                          nullptr, nullptr, nullptr, nullptr, kStartMode, -1, 0, 0, 0);
    // The path fields are filled from the settings at each build, so a file chosen in the browser
    // shows up when the panel is built again.
    exit_show_path(w.start_file, x->start_file_name2);
    exit_show_path(w.dual_folder, x->dual_save_path_00);
    text_field(9, 1, 30, &w.start_file, kStartFile);
    exit_panel_button(9, 31, 34, host_text("参照").c_str(), kBrowse);
    exit_panel_button(9, 35, 38, host_text("現図").c_str(), kCurrent);
    panel_add_control(11, 1, 10, 6, 1, host_text("同時書込").c_str(), 0, 0, 0, 1, &x->dual_save_sw_00, nullptr,
                      nullptr, nullptr, nullptr, kDual, -1, 0, 0, 0);
    text_field(11, 11, 30, &w.dual_folder, kDual);
    exit_panel_button(11, 31, 34, host_text("参照").c_str(), kDualFolder);
    // Must come before set_start_file_controls: with the mode forced to 0, that call also disables
    // the start file's controls.
    if (classroom()) {
        x->LOAD_ON_EXEC = 0;
        panel_disable_controls(kStartMode, 0);
    }
    set_start_file_controls(x, 0);
    panel_redraw_all();
}

// The start file chosen in the file browser (slot 516); the warning sound
// while there is none.
void browse_start_file(Xval* x)
{
    Xproc* t = host_xproc();
    if (t == nullptr || t->file_browse == nullptr) {
        exit_panel_sound(false);
        return;
    }
    const std::string start = x->start_file_name2 != nullptr ? x->start_file_name2 : "";
    const int chosen = t->file_browse(static_cast<int>(x->cursor_x), static_cast<int>(x->cursor_y), start.c_str(),
                                      nullptr, "*.GYP", "*.GYW", host_text("起動ﾌｧｲﾙ指定").c_str(), nullptr, nullptr);
    if (chosen == 1 && x->file_browse_path != nullptr)
        x->start_file_name2 = host_string_assign(x->start_file_name2, x->file_browse_path, nullptr, 0);
}

// The first bytes of a text, cut on a character boundary.
std::string first_bytes(const char* text, size_t limit)
{
    std::string s = text != nullptr ? text : "";
    size_t n = 0;
    while (n < s.size()) {
        // A two-byte character is taken whole or not at all: with a limit of 80 and one starting
        // at offset 79, n stays 79 because 79 + 2 exceeds 80.
        const size_t step = sjis_byte_class(static_cast<unsigned char>(s[n])) == 2 && n + 1 < s.size() ? 2 : 1;
        if (n + step > limit) break;
        n += step;
    }
    s.resize(n);
    return s;
}

int save_and_end(Xval* x, ZumenRecord* z, const Working& w)
{
    const std::string comment = first_bytes(w.comment, kConfirmSaveCommentBytes);
    const std::string start = std::string(z->file_drive) + z->file_dir + z->file_name + z->file_ext;
    std::string chosen;
    if (!window_save_dialog(start, chosen)) {
        exit_panel_sound(false);
        return 0;
    }
    // The comment goes into the drawing only once a target is chosen, so cancelling the dialog
    // leaves it unchanged, and before the save, which is handed the drawing.
    xval_set_text(z->drawing_comment, comment);
    z->control_text_write = x->control_text_write;
    const int result = file_save_with_dual_copy(z, chosen.c_str(), 0, -1.0, 0);
    // A cancelled save ends quietly, while a failed one sounds and shows a message; both answer 0,
    // so the caller does not go on.
    if (result == FILE_CANCELLED) return 0;
    if (result != FILE_DONE) {
        exit_panel_sound(false);
        char text[1200];
        std::snprintf(text, sizeof text, host_text("「%s」の登録に失敗しました").c_str(),
                      shell_shown_path(chosen).c_str());
        prompt_wait_input(text);
        return 0;
    }
    return 1;
}

}  // namespace

int file_confirm_save()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return 1;
    // With neither flag set there is nothing to ask, and the caller may go on.
    if (x->changed_flag == 0 && z->edit_flag == 0) return 1;
    Working w;
    exit_show_path(w.file, z->file_path);
    w.comment = host_string_assign(nullptr, z->drawing_comment, nullptr, 0);
    confirm_save_build_panel(x, w);
    for (;;) {
        prompt_wait_confirm("");
        const int polled = panel_poll();
        // Done before the result is looked at, so paths typed in the panel reach the settings even
        // when it is then cancelled.
        exit_take_path_fields(x, w);
        if (polled != 1) {
            if (x->input_result == 2) {
                exit_panel_close();
                return 0;
            }
            exit_panel_sound(false);
            continue;
        }
        switch (x->panel_result) {
        case kStartMode: set_start_file_controls(x, 2); break;
        case kBrowse:
            // The panel is closed while the browser runs; the file and comment texts live in w, so
            // what was typed there survives the rebuild.
            exit_panel_close();
            browse_start_file(x);
            confirm_save_build_panel(x, w);
            break;
        case kCurrent:
            exit_take_path(x->start_file_name2, w.file);
            exit_show_path(w.start_file, x->start_file_name2);
            panel_refresh_bound_controls(nullptr, nullptr, &w.start_file);
            break;
        case kDualFolder:
            file_choose_dual_save_folder();
            exit_show_path(w.dual_folder, x->dual_save_path_00);
            panel_refresh_bound_controls(nullptr, nullptr, &w.dual_folder);
            break;
        case kCancel: exit_panel_close(); return 0;
        case kEnd:
            // Ending without a save is possible only while the comment is as it was; an edited
            // comment falls through to the save.
            if (std::strcmp(w.comment != nullptr ? w.comment : "", z->drawing_comment) == 0) {
                exit_panel_close();
                return 1;
            }
            [[fallthrough]];
        case kSaveAndEnd: exit_panel_close(); return save_and_end(x, z, w);
        default: break;
        }
    }
}
