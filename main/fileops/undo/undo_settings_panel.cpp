/*
 * Runs the undo settings as a modal panel. Working copies of the switch, the count and the folder
 * are taken from the settings in force, the controls edit those copies, and a left click outside
 * the panel carries them back. The keep switch and the days count are bound straight to the Xval
 * fields, so a discard does not restore them. A click the panel takes comes back as a key in
 * panel_result, on which the loop refreshes a text, deletes old files or opens the folder dialog.
 */
#include "main/fileops/undo/undo_settings_panel.h"

#include <cstdio>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/fileops/undo/undo_cleanup.h"
#include "main/fileops/undo/undo_ring.h"
#include "main/host/settings/undo_settings.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xval_fields.h"
#include "main/host/input/input_source.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_poll.h"
#include "platform/system/message_box.h"
#include "platform/text/ascii_case.h"

namespace {

// The command brings a stored value into this range before the panel shows it, and the day
// controls are given the same limits.
constexpr int kDaysLow = 1, kDaysHigh = 3720;

const std::string& caption() { return host_text("アンドゥファイル"); }

// Only the format goes through host_text; string arguments are inserted as they stand, so they
// must already be in the host's encoding. Text beyond 2047 bytes is cut.
std::string format(const char* utf8_format, auto... values)
{
    char text[2048];
    std::snprintf(text, sizeof text, host_text(utf8_format).c_str(), values...);
    return text;
}

// The folder as the panel shows it and the user types it: its POSIX path
// ("/home/.../undo/", CP932), not the stored form ("Z:\home\...").
std::string undo_panel_shown_folder(const std::string& stored)
{
    std::string shown = shell_shown_path(stored);
    if (!shown.empty() && shown.back() != '/') shown += '/';
    return shown;
}

// The stored form of what the panel holds, ending in its separator.
std::string undo_panel_stored_folder(const char* shown)
{
    std::string stored = shell_stored_from_shown(shown != nullptr ? shown : "");
    // A plain look at the last byte would not do: in CP932 the second byte of a two-byte character
    // can be 0x5C, the code of the backslash. An empty result becomes a lone backslash.
    const int n = static_cast<int>(stored.size());
    if (n == 0 || !host_is_backslash_at(stored.c_str(), n - 1)) stored += '\\';
    return stored;
}

// What the panel edits: working copies of the switch, the count and the
// folder (as shown), and the cut-off of the days setting.
struct Work {
    int undo_on = 0;
    int generations = 0;
    // Work owns these three strings and its destructor frees them. A copied Work would free them
    // twice, so the helpers take it by reference.
    char* folder = nullptr;
    char* cutoff_text = nullptr;
    char* run_text = nullptr;
    int cutoff = 0, year = 0, month = 0, day = 0;

    // Sets the value that selects the files together with the date shown to the user. It has to
    // run after each change of the days, or the question and the deletion would go by the old age.
    void compute_cutoff(const Xval* x)
    {
        cutoff = date_days_before(x->undo_file_nokosu_nissuu, &year, &month, &day);
        cutoff_text = host_string_assign(
            cutoff_text, format("%d年%d月%d日以前のｱﾝﾄﾞｩﾌｧｲﾙを", year, month, day).c_str(), nullptr, 0);
    }
    ~Work()
    {
        host_string_free(folder);
        host_string_free(cutoff_text);
        host_string_free(run_text);
    }
};

// The controls are given addresses inside w and x, so both must outlive the panel.
void undo_settings_panel_show_panel(Work& w, Xval* x)
{
    panel_begin(5, 32, -1, -1);
    panel_add_int_row_keyed(0, host_text("ｱﾝﾄﾞｩ回数").c_str(), 1, &w.undo_on, 0, 1, &w.generations, nullptr,
                            0, 99, 1, 0, 1, 0, 15, 0);
    // Labels are step labels without a variable: shown, inert.
    panel_add_control(0, 18, 31, 1, 0, w.run_text, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                      0, -1, 0, 0, 0);
    // The first three numbers are the row and its first and last column: this button covers
    // columns 0 to 3 of row 1, and the folder text 4 to 31.
    panel_add_control(1, 0, 3, 15, 1, host_text("参照").c_str(), -1, 1, 1, 0, nullptr, nullptr, nullptr,
                      nullptr, nullptr, UNDO_KEY_BROWSE, -1, 0, 0, 0);
    panel_add_control(1, 4, 31, 11, -1, nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, &w.folder,
                      UNDO_KEY_FOLDER, -1, 0, 0, 0);
    panel_add_control(2, 0, 23, 6, 1, host_text("アンドゥファイルを残す").c_str(), 1, 0, 0, 1,
                      &x->undo_file_nokosu_kazu, nullptr, nullptr, nullptr, nullptr, UNDO_KEY_KEEP, -1, 0,
                      0, 0);
    // The three controls of this row share one variable and one key, so a change through any of
    // them leads to the same new cut-off.
    int* days = &x->undo_file_nokosu_nissuu;
    panel_add_control(3, 0, 1, 1, 1, nullptr, 1, 0, kDaysLow, kDaysHigh, days, nullptr, nullptr, nullptr,
                      nullptr, UNDO_KEY_DAYS, -1, 0, 0, 0);
    panel_add_control(3, 2, 7, 11, -1, nullptr, 1, 0, kDaysLow, kDaysHigh, days, nullptr, nullptr, nullptr,
                      nullptr, UNDO_KEY_DAYS, -1, 0, 0, 0);
    panel_add_control(3, 8, 31, 1, 0, host_text("日前(1ヶ月を31日で計算)").c_str(), 1, 0, kDaysLow, kDaysHigh,
                      days, nullptr, nullptr, nullptr, nullptr, UNDO_KEY_DAYS, -1, 0, 0, 0);
    // Passed by address, since compute_cutoff may put another string in its place while the panel
    // is up.
    panel_add_control(4, 0, 26, 11, 0, nullptr, 0, 1, 0, 0, nullptr, nullptr, nullptr, nullptr, &w.cutoff_text,
                      UNDO_KEY_CUTOFF, -1, 0, 0, 0);
    panel_add_control(4, 28, 31, 15, 1, host_text("消す").c_str(), -1, 1, 1, 0, nullptr, nullptr, nullptr,
                      nullptr, nullptr, UNDO_KEY_DELETE, -1, 0, 0, 0);
    panel_activate();
    panel_redraw_all();
}

void undo_settings_panel_remove_panel()
{
    panel_reset();
    panel_clear_controls();
}

// "消す": the old snapshot files of the undo folder in force.
void delete_old_files(const Work& w, const Xval* x)
{
    // A folder typed or chosen but not yet applied plays no part here.
    const int found = static_cast<int>(undo_old_snapshots(x->undo_folder, w.cutoff).size());
    if (found == 0) {
        platform::message_box(host_text("対象となるファイルはありません。"), caption(), platform::MB_OK_ONLY);
        return;
    }
    const std::string question =
        format("%s\nにある\n%d年%d月%d日以前の\nｱﾝﾄﾞｩﾌｧｲﾙ\n%d個を削除します。\n注意：削除したﾌｧｲﾙの復活はできません。",
               undo_panel_shown_folder(x->undo_folder).c_str(), w.year, w.month, w.day, found);
    if (platform::message_box(question, caption(), platform::MB_OK_CANCEL) != platform::ID_OK) return;
    // The deletion selects by folder and cut-off again instead of taking the list counted above,
    // so the number reported is its own.
    const int deleted = undo_delete_old_snapshots(x->undo_folder, w.cutoff);
    platform::message_box(format("全部で%d個の\nファイルを削除しました。", deleted), caption(), platform::MB_OK_ONLY);
}

// "参照": the folder through the file dialog; the placeholder name lets
// the dialog be confirmed in any folder.
void browse_folder(Work& w, Xval* x)
{
    x->sel_use_ini = 0;
    xval_set_text(x->sel_folder, undo_panel_stored_folder(w.folder));
    xval_set_text(x->sel_file, "UNDOxxxx");
    xval_set_text(x->sel_ext, "");
    xval_set_text(x->sel_title, host_text("アンドゥパス"));
    xval_set_text(x->sel_filter, host_text("TOV(gyp,gyw)|*.gyp;*.gyw|α(gyw)|*.gyw|V2(gyp)|*.gyp|All(*.*)|*.*||"));
    x->sel_mode = 1;
    file_run_select_dialog();
    // Only the working copy changes, so a right click can still discard the chosen folder.
    if (x->sel_result == 1)
        w.folder = host_string_assign(w.folder, undo_panel_shown_folder(x->sel_folder).c_str(), nullptr, 0);
}

// A folder typed into the panel, shown as the user knows it again.
void end_folder_with_separator(Work& w)
{
    // A round trip through the stored form: "/home/a/undo" gains its closing backslash there and
    // comes back as "/home/a/undo/".
    w.folder = host_string_assign(w.folder, undo_panel_shown_folder(undo_panel_stored_folder(w.folder)).c_str(),
                                  nullptr, 0);
}

void undo_settings_panel_apply(const Work& w, Xval* x)
{
    UndoSettings& undo = host_undo_settings();
    const std::string folder = undo_panel_stored_folder(w.folder);
    // Applying unchanged settings must stop here, because the steps below throw away this run's
    // undo history.
    if (platform::equal_ascii_nocase(folder, x->undo_folder) && w.undo_on == undo.undo_switch &&
        w.generations == undo.undo_depth)
        return;
    // Has to come before the assignments: the files lie in the old folder, under the old number of
    // generations.
    undo_delete_run_snapshots(x->undo_folder, undo.undo_depth);
    xval_set_text(x->undo_folder, folder);
    undo.undo_switch = w.undo_on;
    undo.undo_depth = w.generations;
    // Generation 0 restarts the ring, now with the new folder, switch and count.
    undo_save_generation(0);
}

}  // namespace

int cmd_manage_undo_files()
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr || t->host_wait_input == nullptr) return 1;
    const UndoSettings& undo = host_undo_settings();
    Work w;
    w.undo_on = undo.undo_switch;
    w.generations = undo.undo_depth;
    w.folder = host_string_assign(nullptr, undo_panel_shown_folder(x->undo_folder).c_str(), nullptr, 0);
    char run[64];
    std::snprintf(run, sizeof run, "UNDO_%d_...", command_loop_undo_run_number());
    w.run_text = host_string_assign(nullptr, run, nullptr, 0);
    // For example 0 becomes 1 and 5000 becomes 3720. The corrected value stays even when the panel
    // is discarded.
    if (x->undo_file_nokosu_nissuu < kDaysLow) x->undo_file_nokosu_nissuu = kDaysLow;
    if (x->undo_file_nokosu_nissuu > kDaysHigh) x->undo_file_nokosu_nissuu = kDaysHigh;
    w.compute_cutoff(x);
    undo_settings_panel_show_panel(w, x);
    for (;;) {
        // Cleared so that a click already handled is not taken for a new one.
        x->input_result = 0;
        t->host_wait_input();
        if (host_exit_requested()) {
            // An exit request counts as a right click, so nothing is applied.
            x->input_result = 2;
            break;
        }
        if (x->input_result != 1 && x->input_result != 2) continue;
        // Input taken by the panel never ends the loop; a click elsewhere falls through to the
        // break, with input_result telling apply from discard.
        if (panel_poll() == 1) {
            switch (x->panel_result) {
            case UNDO_KEY_FOLDER:
                end_folder_with_separator(w);
                panel_redraw_keyed(UNDO_KEY_FOLDER);
                break;
            case UNDO_KEY_DAYS:
                w.compute_cutoff(x);
                panel_redraw_keyed(UNDO_KEY_CUTOFF);
                break;
            case UNDO_KEY_DELETE: delete_old_files(w, x); break;
            case UNDO_KEY_BROWSE:
                // The panel is down while the dialog runs, then built anew from w, which holds the
                // chosen folder or, after a cancel, the earlier one.
                undo_settings_panel_remove_panel();
                browse_folder(w, x);
                undo_settings_panel_show_panel(w, x);
                break;
            default: break;
            }
            continue;
        }
        break;
    }
    undo_settings_panel_remove_panel();
    if (x->input_result == 1) undo_settings_panel_apply(w, x);
    return 1;
}
