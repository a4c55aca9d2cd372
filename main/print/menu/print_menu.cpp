/*
 * Runs the print settings menu and prints the current drawing from it. The command loop shows one
 * of three tabs, and the code a page returns decides what follows: rebuild, print, move the
 * plotter origin, handle the marked files of the jump list, or leave. Pages get a pointer to the
 * tab number, so a click on the tab row changes which page the next pass builds. Actions that
 * reset the panel also ask for it to be opened again. The last tab is kept in the ini file.
 */
#include "main/print/menu/print_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/commands/command_support.h"
#include "main/commands/exchange/jump_list_print.h"
#include "main/commands/origins.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/host/input/input_source.h"
#include "main/host/table/float_bar_record.h"
#include "main/print/menu/print_menu_pages.h"
#include "main/print/menu/print_tab.h"
#include "main/print/output/print_jobs.h"
#include "platform/system/message_box.h"

using namespace builtin_cmd;

// Both pages stay null until other code sets them; while null, their tab shows the note that the
// function is not available.
PrintMenuPage print_menu_pen_page = nullptr;
PrintMenuPage print_menu_text_page = nullptr;

namespace {

int read_menu_tab()
{
    Xval* x = xv();
    t()->host_ini_cache_open(x->host_ini_path);
    const int tab = static_cast<int>(t()->host_ini_cache_read_double("c38tag", nullptr, nullptr, 0));
    t()->host_ini_cache_close("");
    // A stored value outside 0..2 opens the first tab, so the loop can rely on a valid page
    // number.
    return tab < 0 || tab > 2 ? 0 : tab;
}

void write_menu_tab(int tab)
{
    Xval* x = xv();
    t()->host_ini_cache_open(x->host_ini_path);
    t()->host_ini_cache_write_double("c38tag", tab, nullptr, nullptr);
    t()->host_ini_cache_close(x->host_ini_path);
}

// The tab row across row 0, bound to the menu's tab variable.
void add_print_menu_tab_row(int* tab)
{
    add_control(0, 1, 16, kOptionButton, 1, sj("印刷関連").c_str(), 0, 0, 0, 0, tab, 3800);
    add_control(0, 17, 32, kOptionButton, 1, sj("線の設定").c_str(), 1, 0, 0, 0, tab, 3800);
    add_control(0, 33, 48, kOptionButton, 1, sj("文字設定").c_str(), 2, 0, 0, 0, tab, 3800);
    t()->panel_redraw_all();
}

// A tab whose page is not installed: the tab row and a note on the message
// line; another tab rebuilds, anything else leaves.
int unavailable_page(int* tab)
{
    // Remembered because the tab row writes through the pointer; a click that leaves the tab
    // unchanged just shows the note again.
    const int start = *tab;
    add_print_menu_tab_row(tab);
    const std::string note = sj("この機能はまだ使用できません");
    for (;;) {
        hw_prompt_wait_confirm(note.c_str());
        if (host_exit_requested() || t()->panel_poll() != 1) return 0;
        if (*tab != start) return 1;
    }
}

// The pen or the text page of the settings menu under the menu's tab row.
int run_settings_page(PrintMenuPage page, int* tab)
{
    if (page == nullptr) return unavailable_page(tab);
    add_print_menu_tab_row(tab);
    return page(tab);
}

// "原点変更": the clicked point (unsnapped) becomes the plotter origin.
void change_plotter_origin()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    t()->panel_reset();
    double* origin = zumen_plotter_origin(z);
    // The mark is shown while the point is asked for. A cancel draws it over with colour -1 and
    // leaves the origin as it was.
    draw_origin_mark(origin[0], origin[1], z->origin_mark_colours[2], kPlotterOriginMark);
    set_prompt(sj("プロッタ原点の指定"));
    set_input(2, -1, 0);
    t()->host_get_point();
    if (x->input_result == 1) {
        // Erase first, while origin still holds the old position; the pointer leads to the stored
        // origin, so the next two lines already move it.
        draw_origin_mark(origin[0], origin[1], -1, kPlotterOriginMark);
        origin[0] = x->click_x;
        origin[1] = x->click_y;
        draw_origin_mark(origin[0], origin[1], z->origin_mark_colours[2], kPlotterOriginMark);
        t()->set_base_point_from_click();
        x->changed_flag = 1;
    } else {
        draw_origin_mark(origin[0], origin[1], -1, kPlotterOriginMark);
    }
}

// A message box of the print menu.
void print_menu_tell(const std::string& text_cp932)
{
    if (t()->host_message_box == nullptr) return;
    const std::string caption = sj("ＰＤＦ作成");
    t()->host_message_box(text_cp932.c_str(), caption.c_str(), static_cast<int>(platform::MB_OK_ONLY));
}

}  // namespace

// Returns true once the job has been ended, and false when nothing was printed: no file path, a
// cancelled or refused PDF name, or a job that did not begin. The menu closes on true and opens
// its panel again on false.
bool print_menu_print_current()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr || z->file_path[0] == '\0') return false;
    t()->panel_reset();
    char drive[512] = "", folder[512] = "", name[512] = "", ext[512] = "";
    host_split_path_into(z->file_path, drive, folder, name, ext);
    std::string document = name;
    std::snprintf(x->pdf_output_folder, sizeof x->pdf_output_folder, "%s", folder);
    if (x->pdf_output_sw == 1) {
        const std::string proposed = std::string(drive) + folder + name + ".pdf";
        const std::string title = sj("ＰＤＦ作成");
        char* chosen = file_show_common_dialog(nullptr, 2, title.c_str(), proposed.c_str(),
                                               "PDF(pdf)|*.pdf|ALL(*.*)|*.*||", nullptr, nullptr, nullptr, nullptr,
                                               nullptr);
        if (chosen == nullptr) return false;
        const std::string chosen_path = chosen;
        // The path is copied before the string is freed; chosen must not be read after this.
        host_string_free(chosen);
        // The folder is everything before the file's name, taken whole: a
        // folder longer than the output folder field is refused, never cut
        // (a cut folder would put the PDF somewhere else).
        char d[512], f[512], n[512], e[512];
        host_split_path_into(chosen_path.c_str(), d, f, n, e);
        const std::string file_name = std::string(n) + e;
        // The length of the path without the file name: "C:\out\plan.pdf" has 15 characters, the
        // name 8, so 7 remain, closing backslash included. The min keeps the unsigned subtraction
        // from wrapping if the split returned a name longer than the path.
        const size_t folder_length = chosen_path.size() - std::min(chosen_path.size(), file_name.size());
        if (file_name.empty()) return false;  // no file chosen: as cancelled
        // Equality is refused too, since the terminating zero needs a place. The comparison makes
        // sure the path really ends in the name from the split; otherwise the computed folder
        // length would be wrong.
        if (folder_length >= sizeof x->pdf_output_folder ||
            chosen_path.compare(folder_length, std::string::npos, file_name) != 0) {
            print_menu_tell(sj("保存先のパスが長すぎます。"));
            return false;
        }
        std::memcpy(x->pdf_output_folder, chosen_path.data(), folder_length);
        x->pdf_output_folder[folder_length] = '\0';
        document = file_name;
    }
    if (x->pdf_output_sw != 1) print_propose_file_beside(z->file_path);
    x->pdf_page_count = 1;
    HostDC dc = print_job_begin(document.c_str());
    // A null dc normally means that no job began. For PDF output it is accepted as long as a job
    // is open, and print_page is then called with the null dc.
    if (dc == nullptr && (x->pdf_output_sw != 1 || !print_job_open())) return false;
    print_job_start_page();
    print_page(dc, z);
    print_job_end_page();
    print_job_end();
    return true;
}

void cmd_print_menu()
{
    Xval* x = xv();
    if (x == nullptr || drawing() == nullptr) return;
    t()->undo_save_generation(1);
    int tab = read_menu_tab();
    // Saved before any click, because choosing controls or an origin moves the cursor and the
    // panel must reopen where it first stood.
    const double pointer_x = x->cursor_x, pointer_y = x->cursor_y;
    // The panel opens once at the pointer and keeps its place while the tabs
    // change; it opens there again after something hid it.
    bool open_panel = true;
    for (;;) {
        if (open_panel) {
            hw_panel_begin(25, 50, static_cast<int>(pointer_x), static_cast<int>(pointer_y));
            open_panel = false;
        } else {
            t()->panel_clear_controls();
            // The page before it may have drawn pictures of its own.
            const FloatBar* panel = x->panel_bar;
            // Without a panel record the pictures are cleared with colour 0.
            hw_host_clear_panel_bitmaps(panel != nullptr ? panel->back_colour : 0);
        }
        int result = 0;
        if (tab == 0) {
            result = print_settings_tab(&tab);
        } else {
            PrintMenuPage page = tab == 1 ? print_menu_pen_page : print_menu_text_page;
            result = run_settings_page(page, &tab);
        }
        // Tested before the result, so that a closing program starts no print or further input.
        if (host_exit_requested()) break;
        if (result == kPrintTabRebuild) continue;
        // A click outside the panel prints just as the print button does.
        if (result == kPrintTabPrint || result == kPrintTabClickOutside) {
            if (print_menu_print_current()) break;
            open_panel = true;
            continue;
        }
        if (result == kPrintTabOriginChange) {
            change_plotter_origin();
            open_panel = true;
            continue;
        }
        if (result == kPrintTabSeries) {
            // Set before the question, so that a refusal brings the panel back on the next pass.
            open_panel = true;
            t()->panel_reset();
            const std::string ask = sj(x->pdf_output_sw == 1 ? "JUMPリスト中の[・]マークのファイルを全てＰＤＦにする"
                                                             : "JUMPリスト中の[・]マークのファイルを全て印刷する");
            t()->prompt_wait_input(ask.c_str());
            if (x->input_result == 1) {
                jump_list_print_fixed_to_pdf();
                break;
            }
            continue;
        }
        break;
    }
    // Each way out of the loop passes here, so the tab is stored after printing and on program
    // exit as well.
    t()->panel_reset();
    write_menu_tab(tab);
    t()->undo_save_generation(1);
}
