/*
 * Shows the jump list as a panel of clickable rows and carries out clicks until one falls outside
 * the panel or the host asks to exit. jump_list_edit keeps one Editor on its stack, and show_panel
 * gives the controls the addresses of that Editor's fields, of the list's options and of its page,
 * so the panel works on them directly. A pass of the loop waits for a click, has panel_poll turn
 * it into a key and passes the key to act. Work that opens a file dialog or prints takes the panel
 * down first and builds it again afterwards.
 */
#include "main/fileops/jumps/jump_editor.h"

#include <algorithm>
#include <string>

#include "main/base/basic_utils.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/fileops/jumps/jump_go_to.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/base/host_strings.h"
#include "main/commands/exchange/jump_list_print.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/view_surface.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/values/value_input.h"

namespace {

// Rows 0 to 3 hold the options, commands and column heads, rows 4 to 13 the list, rows 14 and 15
// the list file. kListRows has to agree with the 10 in jump_editor_entry_of_row, and the first
// list row 4 recurs in show_panel and row_of_panel_click.
constexpr int kJumpEditorRows = 16, kJumpEditorColumns = 67, kListRows = 10;
// The values that come back in panel_result and that act switches on. The three sort keys must
// stay consecutive, because act subtracts KEY_SORT_NAME to get the column, and the ten values from
// KEY_ROW up must stay free, because the row number is added to it.
enum JumpEditorKey : int {
    KEY_PRINT = 2,
    KEY_DUPLICATES = 3,
    KEY_ADD_ONE = 4,
    KEY_ADD_MANY = 5,
    KEY_DELETE_ALL = 6,
    JUMP_EDITOR_KEY_PAGE = 7,
    KEY_LOAD = 8,
    KEY_STORE = 9,
    KEY_SORT_NAME = 10,
    KEY_SORT_FOLDER = 11,
    KEY_SORT_TIME = 12,
    KEY_FIX = 102,
    KEY_ROW = 300,  // 300..309: the rows of the list
};

// Goes through the table slot when one is filled, otherwise straight to the prompt. Any answer
// other than 1 counts as a no, so a cancelled question never deletes anything.
int jump_editor_ask(const std::string& text)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->prompt_wait_input != nullptr) return t->prompt_wait_input(text.c_str()) == 1 ? 1 : 0;
    return prompt_wait_input(text.c_str()) == 1 ? 1 : 0;
}

// Stays silent when the table has no sound slot; there is no fallback.
void jump_editor_notice_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_notice_sound != nullptr) t->play_notice_sound();
}

// Puts a in place of the first "%s" and b in place of the second: "<%s><%s>" with "a.gyw" and
// "D:\w\" gives "<a.gyw><D:\w\>". A pattern with fewer marks leaves the surplus arguments out.
std::string with_paths(const char* pattern_utf8, const std::string& a, const std::string& b = {})
{
    std::string out = host_text(pattern_utf8);
    size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, a);
    // The search resumes behind the inserted text, so a "%s" that happens to be part of a path is
    // not taken for the second mark.
    at = out.find("%s", at == std::string::npos ? 0 : at + a.size());
    if (at != std::string::npos) out.replace(at, 2, b);
    return out;
}

// A host string of the panel.
struct Text {
    // Owned by this Text and freed with it. Assigning can move the string, so the controls are
    // given the address of this pointer and not the pointer itself.
    char* s = nullptr;
    ~Text() { host_string_free(s); }
    void set(const std::string& v) { s = host_string_assign(s, v.c_str(), nullptr, 0); }
};

// State of one editing session. The panel controls point into it, so it must stay at the same
// address and outlive the panel; jump_list_edit removes the panel before the Editor goes out of
// scope.
struct Editor {
    JumpList& list;
    // Index of the entry marked "*". It starts at the current entry, the one marked ">", and from
    // then on the two can differ.
    int selected;
    // Shared variable of the command options such as "重複整理". The main loop sets it back to -1
    // before each wait, so no command stays marked from the click before; act goes by the key and
    // does not read it.
    int action = -1;
    int clicked_row = 0;
    // FIX marks of the visible page only, as copies. The check boxes change these, and the KEY_FIX
    // case of act writes the clicked one back to its entry.
    int fix[kListRows] = {};
    // One per sortable column, 0 or 1, flipped by jump_editor_sort. They last as long as the
    // session, so a newly opened editor starts at 0 again.
    int sort_direction[3] = {0, 0, 0};
    Text selected_mark[kListRows], current_mark[kListRows], names[kListRows], folders[kListRows],
        stamps[kListRows];
    Text list_file;

    explicit Editor(JumpList& l) : list(l), selected(l.current) {}

    // Copies the visible page of the list into the row texts. It has to run after every change of
    // the list, page or selection and before the redraw, since the controls show these copies.
    // Rows past the end get " -" as name and blanks elsewhere: with 13 entries, page 1 fills rows
    // 0 to 2 and leaves 3 to 9 empty.
    void fill_rows()
    {
        for (int r = 0; r < kListRows; ++r) {
            const int e = jump_editor_entry_of_row(list.page, r);
            const bool there = e < list.count;
            selected_mark[r].set(there && e == selected ? "*" : "");
            current_mark[r].set(there && e == list.current ? ">" : "");
            names[r].set(there ? list.entries[e].name : " -");
            folders[r].set(there ? list.entries[e].folder : "");
            stamps[r].set(there ? list.entries[e].open_time : "");
            fix[r] = there ? list.entries[e].fix : 0;
        }
        list_file.set(list.list_file);
    }
};

void add_label(int row, int first, int last, const char* utf8)
{
    panel_add_control(row, first, last, 1, 0, host_text(utf8).c_str(), 0, 0, 0, 0, nullptr, nullptr, nullptr,
                      nullptr, nullptr, 0, -1, 0, 0, 0);
}

// The panel switches the variable itself. With the default key 1 the click reaches act's default
// case, which has nothing left to do; only the FIX boxes pass a key of their own.
void add_check(int row, int first, int last, const char* utf8, int* variable, int key = 1)
{
    panel_add_control(row, first, last, 6, 1, host_text(utf8).c_str(), 1, 0, 0, 1, variable, nullptr, nullptr,
                      nullptr, nullptr, key, -1, 0, 0, 0);
}

void add_button(int row, int first, int last, const char* utf8, int key)
{
    panel_add_control(row, first, last, 15, 1, host_text(utf8).c_str(), -1, 1, 1, 0, nullptr, nullptr, nullptr,
                      nullptr, nullptr, key, -1, 0, 0, 0);
}

// Options that share a variable form one group, and choosing one stores its value there. The view
// modes share read_view_mode, the commands share Editor::action.
void add_option(int row, int first, int last, const char* utf8, int* variable, int value, int key)
{
    panel_add_control(row, first, last, 8, 1, host_text(utf8).c_str(), value, 0, 0, 0, variable, nullptr,
                      nullptr, nullptr, nullptr, key, -1, 0, 0, 0);
}

// Takes the address of the string pointer, so a later fill_rows shows up on the next redraw
// without adding the control again.
void add_shown_text(int row, int first, int last, char** text, int key)
{
    panel_add_control(row, first, last, 11, 0, nullptr, 0, 1, 0, 0, nullptr, nullptr, nullptr, nullptr, text, key,
                      -1, 0, 0, 0);
}

void show_panel(Editor& e)
{
    Xval* x = host_xval();
    int32_t* o = e.list.options;
    e.fill_rows();
    // At the pointer, kept inside the view.
    const int width = kJumpEditorColumns * panel_cell_width(), height = kJumpEditorRows * panel_row_height();
    // The inner max keeps the upper bound from falling below 0 in a view smaller than the panel,
    // which std::clamp does not allow. With cells 12 wide the panel takes 67 x 12 = 804, so in a
    // view 1000 wide a pointer at 500 gives left = 196.
    const int left = std::clamp(static_cast<int>(x->cursor_x), 0, std::max(0, host_view_client_width() - width));
    const int top = std::clamp(static_cast<int>(x->cursor_y), 0, std::max(0, host_view_client_height() - height));
    panel_begin(kJumpEditorRows, kJumpEditorColumns, left, top);
    add_check(0, 0, 7, "飛先確認", &o[JUMP_CONFIRM]);
    add_check(0, 14, 17, "登録する", &o[JUMP_REGISTER_BEFORE]);
    add_check(0, 18, 21, "条件", &o[JUMP_REGISTER_CONDITION]);
    add_check(0, 22, 25, "確認", &o[JUMP_REGISTER_CONFIRM]);
    add_button(0, 30, 37, "連続印刷", KEY_PRINT);
    add_check(1, 0, 7, "新規作成", &o[JUMP_CREATE_MISSING]);
    add_check(1, 8, 11, "確認", &o[JUMP_CREATE_CONFIRM]);
    // The view mode lives in Xval and not in the list; jump_list_go_to_drawing reads it after a
    // drawing has been opened.
    add_option(1, 14, 17, "最大", &x->read_view_mode, 0, 1);
    add_option(1, 18, 21, "現在", &x->read_view_mode, 1, 1);
    add_option(1, 22, 25, "図面", &x->read_view_mode, 2, 1);
    add_check(1, 27, 38, "同ﾚｲﾔで表示", &o[JUMP_SAME_LAYERS]);
    add_option(2, 0, 7, "重複整理", &e.action, KEY_DUPLICATES, KEY_DUPLICATES);
    add_option(2, 8, 15, "直接追加", &e.action, KEY_ADD_ONE, KEY_ADD_ONE);
    add_option(2, 16, 23, "全行削除", &e.action, KEY_DELETE_ALL, KEY_DELETE_ALL);
    add_option(2, 24, 31, "複数追加", &e.action, KEY_ADD_MANY, KEY_ADD_MANY);
    // Both page controls work on list.page itself, so by the time act sees JUMP_EDITOR_KEY_PAGE
    // the page has already changed.
    panel_add_control(3, 0, 4, 1, 0, host_text("ﾍﾟｰｼﾞ").c_str(), 1, 1, 0, 99, &e.list.page, nullptr, nullptr,
                      nullptr, nullptr, JUMP_EDITOR_KEY_PAGE, -1, 0, 0, 0);
    panel_add_control(3, 5, 8, 11, -1, nullptr, 1, 0, 0, 99, &e.list.page, nullptr, nullptr, nullptr, nullptr,
                      JUMP_EDITOR_KEY_PAGE, -1, 0, 0, 0);
    add_button(3, 11, 16, "ﾌｧｲﾙ名", KEY_SORT_NAME);
    add_button(3, 31, 38, "ﾃﾞｨﾚｸﾄﾘ", KEY_SORT_FOLDER);
    add_button(3, 53, 60, "Read日時", KEY_SORT_TIME);
    for (int r = 0; r < kListRows; ++r) {
        const int row = 4 + r;
        // The click area under the row's texts records the clicked row.
        panel_add_control(row, 0, kJumpEditorColumns - 1, 9, 99, nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                          nullptr, KEY_ROW + r, -1, 0, 0, 0);
        add_shown_text(row, 2, 3, &e.selected_mark[r].s, KEY_ROW + r);
        add_shown_text(row, 4, 4, &e.current_mark[r].s, KEY_ROW + r);
        add_shown_text(row, 5, 24, &e.names[r].s, KEY_ROW + r);
        // All ten FIX boxes report the same key, so the row has to be worked out from the click
        // position in row_of_panel_click.
        panel_add_control(row, 25, 26, 6, 1, host_text("・").c_str(), 1, 0, 0, 1, &e.fix[r], nullptr, nullptr,
                          nullptr, nullptr, KEY_FIX, -1, 0, 0, 0);
        add_shown_text(row, 29, 48, &e.folders[r].s, KEY_ROW + r);
        add_shown_text(row, 51, kJumpEditorColumns - 1, &e.stamps[r].s, KEY_ROW + r);
    }
    add_option(14, 0, 9, "リスト読込", &e.action, KEY_LOAD, KEY_LOAD);
    add_option(14, 12, 21, "リスト登録", &e.action, KEY_STORE, KEY_STORE);
    add_label(15, 0, 3, "ﾌｧｲﾙ");
    add_shown_text(15, 4, kJumpEditorColumns - 1, &e.list_file.s, 0);
    panel_activate();
    panel_redraw_all();
}

void remove_panel()
{
    panel_reset();
    panel_clear_controls();
}

void jump_editor_redraw(Editor& e)
{
    e.fill_rows();
    panel_redraw_all();
}

// A text typed in the message line under a label, starting from a text;
// empty when cancelled.
std::string type_text(const char* label_utf8, const std::string& start)
{
    Xval* x = host_xval();
    // Label and starting text go in through Xval, and the typed text comes back in prompt_text,
    // overwriting the start.
    xval_set_text(x->prompt_text2, host_text(label_utf8));
    xval_set_text(x->prompt_text, start);
    x->message_input_kind = 0;
    Xproc* t = host_xproc();
    if (t != nullptr && t->input_value_in_message_line != nullptr)
        t->input_value_in_message_line(-1, 0, 0, 0);
    else
        input_value_in_message_line(-1, 0, 0, 0);
    // Cleared before either return, so the label does not linger for the next prompt.
    x->prompt_text2[0] = '\0';
    if (x->input_result == 2) return {};
    return x->prompt_text;
}

// Asks for a name and then a folder, offering those of the selected entry; if that one has no name
// or is out of range the current entry serves, and failing that a blank one. Leaving either text
// empty gives up without touching the list.
void add_one(Editor& e)
{
    JumpList& list = e.list;
    const int from = e.selected >= 0 && e.selected < list.count && !list.entries[e.selected].name.empty()
                         ? e.selected
                         : list.current;
    const JumpListEntry none;
    const JumpListEntry& start = from >= 0 && from < list.count ? list.entries[from] : none;
    const std::string name = type_text("ﾌｧｲﾙ名", start.name);
    if (name.empty()) return;
    std::string folder = type_text("パス", start.folder);
    if (folder.empty()) return;
    // Folder and name are joined without a separator, so "D:\w" has to become "D:\w\" first.
    if (!host_is_backslash_at(folder.c_str(), static_cast<int>(folder.size()) - 1)) folder += "\\";
    const int index = jump_list_register(list, folder + name, 0, 0);
    // A negative index means nothing was registered, and the selection then stays where it was.
    if (index >= 0) e.selected = index;
}

void add_many(Editor& e)
{
    JumpList& list = e.list;
    Xval* x = host_xval();
    const int from = e.selected >= 0 && e.selected < list.count ? e.selected : list.current;
    const std::string start = from >= 0 && from < list.count ? list.entries[from].folder : std::string();
    char* chosen = file_show_common_dialog(
        nullptr, 11, host_text("ジャンプリストへ追加").c_str(), start.c_str(),
        host_text("TOV(gyp,gyw)|*.gyp;*.gyw|α(gyw)|*.gyw|V2(gyp)|*.gyp|TOV-Win(gyz)|*.gyz|DXFﾌｧｲﾙ|*.dxf|"
                  "Auto-CAD(dwg)|*.dwg|JW-CAD(jwc)|*.jwc|JW-CAD(jww)|*.jww|P21(iso)|*.p21|"
                  "SFC(iso-japan)|*.sfc|All(*.*)|*.*||")
            .c_str(),
        nullptr, nullptr, nullptr, nullptr, nullptr);
    if (chosen == nullptr) return;
    const int n = x->sel_file_count;
    // With no count of selected files the returned path is the single choice; otherwise the paths
    // are in sel_file_list and the loop below takes them in order, leaving the last one registered
    // as the selected entry.
    if (n <= 0) {
        const int index = jump_list_register(list, chosen, 0, 0);
        if (index >= 0) e.selected = index;
    }
    for (int i = 0; i < n; ++i) {
        if (x->sel_file_list[i] == nullptr) continue;
        const int index = jump_list_register(list, x->sel_file_list[i], 0, 0);
        if (index >= 0) e.selected = index;
    }
    host_string_free(chosen);
}

// "リスト読込" and "リスト登録".
void list_file(Editor& e, int key)
{
    JumpList& list = e.list;
    Xval* x = host_xval();
    std::string folder, name;
    jump_split_path(list.list_file, folder, name);
    x->sel_use_ini = 0;
    xval_set_text(x->sel_folder, folder);
    xval_set_text(x->sel_file, name);
    xval_set_text(x->sel_ext, ".TVJ");
    xval_set_text(x->sel_title, host_text("ジャンプファイル"));
    xval_set_text(x->sel_filter, host_text("JUMP(TVJ)|*.tvj|TOV(gyp,gyw)|*.gyp;*.gyw|ALL(*.*)|*.*||"));
    x->sel_mode = key == KEY_STORE ? 2 : 0;
    Xproc* t = host_xproc();
    if (t != nullptr && t->file_run_select_dialog != nullptr)
        t->file_run_select_dialog();
    else
        file_run_select_dialog();
    if (x->sel_result != 1) return;
    std::string chosen = std::string(x->sel_folder) + x->sel_file;
    const std::string extension = path_extension_of(chosen);
    // Whatever extension was chosen is replaced: "D:\w\site.txt" and "D:\w\site" both become
    // "D:\w\site.tvj". path_extension_of includes the dot, so the lengths match.
    chosen = chosen.substr(0, chosen.size() - extension.size()) + ".tvj";
    list.list_file = chosen;
    if (key == KEY_STORE) {
        jump_list_write(list, chosen);
        return;
    }
    if (jump_list_read(list, chosen) != 1) {
        host_warning_sound();
        jump_editor_ask(with_paths("<%s>の呼び出しに失敗しました。", chosen));
    }
    // The open drawing is registered in the list just read, and both the current and the selected
    // entry move to it. A drawing without a path is left out.
    const ZumenRecord* z = host_current_drawing();
    if (z != nullptr && z->file_path[0] != '\0') {
        const int index = jump_list_register(list, z->file_path, 0, 0);
        if (index >= 0) list.current = e.selected = index;
    }
    list.page = 0;
}

// Handles a click on a list row: a left click selects, any other button goes to
// jump_editor_right_click, where 2 means the removal still needs the user's consent. A row past
// the end only sounds.
void row_click(Editor& e, int row)
{
    JumpList& list = e.list;
    const int entry = jump_editor_entry_of_row(list.page, row);
    if (entry >= list.count) {
        jump_editor_notice_sound();
        return;
    }
    if (host_xval()->input_result == 1) {
        e.selected = entry;
    } else if (jump_editor_right_click(list, e.selected, entry) == 2) {
        const JumpListEntry& it = list.entries[entry];
        if (jump_editor_ask(with_paths("リストから削除<%s><%s>", it.name, it.folder)) == 1) jump_list_remove_entry(list, entry);
    }
    jump_editor_redraw(e);
}

// Acts on the control that took the click; -2 goes on, other values end the
// editor with that result.
int act(Editor& e, int key)
{
    Xval* x = host_xval();
    JumpList& list = e.list;
    switch (key) {
    case KEY_PRINT: {
        // The FIX entries printed one after another (the list's own marks).
        remove_panel();
        // The printing works on the list's stored marks; the KEY_FIX case has already written each
        // clicked box back to its entry.
        jump_list_print_fixed_to_pdf();
        show_panel(e);
        return -2;
    }
    case KEY_DUPLICATES: jump_list_remove_duplicates(list); break;
    case KEY_ADD_ONE: add_one(e); break;
    case KEY_DELETE_ALL:
        if (jump_editor_ask(host_text("・マーク以外のファイルを全て削除。")) == 1) jump_editor_delete_unfixed(list);
        break;
    case KEY_ADD_MANY:
        remove_panel();
        add_many(e);
        show_panel(e);
        return -2;
    case KEY_LOAD:
    case KEY_STORE:
        remove_panel();
        list_file(e, key);
        show_panel(e);
        return -2;
    case JUMP_EDITOR_KEY_PAGE: break;
    case KEY_SORT_NAME:
    case KEY_SORT_FOLDER:
    // Keys 10, 11 and 12 become columns 0, 1 and 2, which also index the direction kept for each
    // column.
    case KEY_SORT_TIME: jump_editor_sort(list, key - KEY_SORT_NAME, e.sort_direction[key - KEY_SORT_NAME]); break;
    case KEY_FIX: {
        const int entry = jump_editor_entry_of_row(list.page, e.clicked_row);
        // The panel has already switched the box, so only the stored mark has to follow and no
        // redraw is needed.
        if (entry < list.count) list.entries[entry].fix = e.fix[e.clicked_row];
        return -2;
    }
    default:
        if (key >= KEY_ROW && key < KEY_ROW + kListRows) {
            e.clicked_row = key - KEY_ROW;
            row_click(e, e.clicked_row);
            return -2;
        }
        return -2;
    }
    (void)x;
    jump_editor_redraw(e);
    return -2;
}

// The row a FIX box lies in: the row of the panel cursor.
int row_of_panel_click()
{
    const Xval* x = host_xval();
    const int h = panel_row_height();
    // List rows begin at panel row 4: with rows 24 high, an offset of 132 lies in panel row 5 and
    // gives list row 1. A row height of 0 yields row 0 instead of a division by zero.
    return h > 0 ? x->panel_cursor_offset[1] / h - 4 : 0;
}

}  // namespace

// Page 12, row 3 shows entry 123. Page 99, row 9 reaches 999, so the modulo takes effect only for
// pages above 99.
int jump_editor_entry_of_row(int page, int row) { return (page * 10 + row) % JumpList::kCapacity; }

// The first call with direction 0 passes false to the sort and leaves 1; the next passes true and
// leaves 0, so repeated clicks on a column head alternate.
void jump_editor_sort(JumpList& list, int column, int& direction)
{
    jump_list_sort(list, column, direction == 1);
    direction = direction == 1 ? 0 : 1;
}

void jump_editor_delete_unfixed(JumpList& list)
{
    // Runs backwards so that removing entry i does not shift the entries still to be looked at.
    for (int i = list.count - 1; i >= 0; --i)
        if (list.entries[i].fix == 0) jump_list_remove_entry(list, i);
}

int jump_editor_right_click(JumpList& list, int& selected, int entry)
{
    // Without a valid selection there is nothing to swap with, and the click is then treated like
    // one on the selected entry itself.
    if (entry != selected && selected >= 0 && selected < list.count) {
        jump_list_swap_entries(list, selected, entry);
        selected = entry;
        return 1;
    }
    // Tested before the FIX mark, so a current entry that is also marked gives the notice sound
    // and not the warning.
    if (entry == list.current) {
        jump_editor_notice_sound();
        return 0;
    }
    if (list.entries[entry].fix != 0) {
        host_warning_sound();
        return 0;
    }
    return 2;
}

int jump_list_edit()
{
    JumpList* list = jump_list_of_host();
    Xval* x = host_xval();
    if (list == nullptr || x == nullptr) return -1;
    // Brings a page outside 0 to 99 back to the first, so that the entry numbers computed for the
    // rows start from a valid page.
    if (list->page < 0 || list->page > 99) list->page = 0;
    Editor e(*list);
    show_panel(e);
    for (;;) {
        e.action = -1;
        prompt_wait_through_table();
        if (host_exit_requested()) break;
        // Anything but a left (1) or right (2) click is ignored and the wait starts again.
        if (x->input_result != 1 && x->input_result != 2) continue;
        // The click was not on the panel, which is how the user leaves the editor; input_result
        // still holds the button for the caller.
        if (panel_poll() != 1) break;
        const int key = x->panel_result;
        if (key == KEY_FIX) e.clicked_row = row_of_panel_click();
        const int result = act(e, key);
        if (result != -2) {
            remove_panel();
            return result;
        }
    }
    remove_panel();
    return e.selected;
}
