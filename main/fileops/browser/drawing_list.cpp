/*
 * Runs a panel that lists the GYP or GYW drawings of a folder and lets the user open, register,
 * delete, preview and comment them. file_list_drawings fills a ListPanel, shows it and loops: it
 * waits for input, panel_poll turns a press on the panel into a key, and on_key acts on it. The
 * entries in p.list are the data; fill_lines copies the visible ones into strings the controls
 * display. Edited comments wait in the entries until flush writes them, which has to happen while
 * p.list still names the folder they belong to. The choice goes back to the caller through fields
 * of Xval.
 */
#include "main/fileops/browser/drawing_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/fileops/browser/drawing_list_model.h"
#include "main/fileops/browser/drawing_summary.h"
#include "main/fileops/browser/file_browser.h"
#include "main/fileops/folder_choice/folder_choice.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/settings/settings_services.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/host/view/view_surface.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/values/value_input.h"
#include "main/shell/view/view_zoom.h"
#include "platform/files/file_system.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"

namespace {

enum Key : int {
    KEY_KIND = 1,
    KEY_FOLDER = 2,
    KEY_CHOOSE_FOLDER = 3,
    KEY_ACTION = 4,
    KEY_MEMORIES = 5,
    KEY_BROWSER = 6,
    KEY_DUAL_FOLDER = 7,
    KEY_UP = 11,
    KEY_DOWN = 12,
    KEY_PAGE = 13,
    KEY_SORT = 53,  // 53..56: name, comment, date, count
    KEY_NAME_WIDTH = 57,
    KEY_NUMBER = 61,
    KEY_MARKER = 62,
    KEY_NAME = 63,
    KEY_COMMENT = 64,
    KEY_PREVIEW = 100,
};
// Values the action buttons put into ListPanel::action, all under the single key KEY_ACTION.
enum Action : int { ACT_OPEN = 72, ACT_REGISTER = 73, ACT_DELETE = 74, ACT_END = 76, ACT_COPY = 78 };
constexpr int kName = 13, kDate = 9, kCount = 7;  // default column widths

// Prefers the prompt of the host's table and falls back to the built-in one. Only an answer of 1
// counts as yes; others become 0.
int drawing_list_ask(const std::string& text)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->prompt_wait_input != nullptr) return t->prompt_wait_input(text.c_str()) == 1 ? 1 : 0;
    return prompt_wait_input(text.c_str()) == 1 ? 1 : 0;
}

// Replaces the first "%s" by plain insertion, so a percent sign in a file name is not taken as a
// format. Only the pattern goes through host_text; the value is put in as it is.
std::string with(const char* pattern_utf8, const std::string& value)
{
    std::string out = host_text(pattern_utf8);
    const size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
}

// Owns one host string. The panel's text controls get the address of s, so they follow whatever
// set puts there, and the object must outlive the controls.
struct HostText {
    char* s = nullptr;
    ~HostText() { host_string_free(s); }
    // The assignment may give back another pointer than it got, so s takes the result.
    void set(const std::string& v) { s = host_string_assign(s, v.c_str(), nullptr, 0); }
    std::string get() const { return s != nullptr ? s : ""; }
};

// All the state of one run of the list. Controls hold addresses of its members, so the panel is
// closed before the strings are resized.
struct ListPanel {
    DrawingList list;
    ZumenRecord* z = nullptr;
    // Bit 1 allows opening, 2 registering, 4 shows the first-choice switch, 8 adds the switch for
    // using embedded settings when opening, and 16 the one for embedding them when registering.
    int flags = 0;
    int kind = 0;  // 0 Gyp, 1 Gyw
    int lines = 10;
    int comment_width = 40;
    int name_width = kName;
    OffscreenBitmap* preview = nullptr;
    // Counted from the top visible line, while list.selected counts entries.
    int selected_line = 0;
    // Line that shows the drawing being edited, -1 when it is not in view. The markers of the
    // lines share this variable.
    int current_line = -1;
    int action = -1;
    std::string current_name;
    HostText folder;
    std::vector<HostText> numbers, names, marks, comments, dates, counts;

    ~ListPanel() { offscreen_free(preview); }
    // Width in cells. With the default widths it is 2 + 4 + 1 + 13 + 1 + 9 + 7 + 40 + 1 = 78;
    // names then start at 8, marks at 21, comments at 22, dates at 62 and counts at 71. lay_out
    // repeats these parts in its own sum, so change both together.
    int columns() const { return 2 + 4 + 1 + name_width + 1 + kDate + kCount + comment_width + 1; }
    int name_column() const { return 1 + 2 + 4 + 1; }
    int mark_column() const { return name_column() + name_width; }
    int comment_column() const { return mark_column() + 1; }
    int date_column() const { return comment_column() + comment_width; }
    int count_column() const { return date_column() + kDate; }

    // Refreshes the displayed strings from the entries. Scrolling and selecting may leave top and
    // selected out of range; they are brought back here, before they are used as indexes.
    void fill_lines()
    {
        list.top = drawing_list_wrap(list.top);
        list.selected = drawing_list_wrap(list.selected);
        // When the selected entry is scrolled out of view this exceeds the last line, and no line
        // gets the ">".
        selected_line = drawing_list_wrap(list.selected - list.top);
        current_line = -1;
        for (int i = 0; i < lines; ++i) {
            const int j = drawing_list_wrap(list.top + i);
            const DrawingListEntry& e = list.entries[j];
            char number[16];
            // The selected line is marked before its number.
            std::snprintf(number, sizeof number, i == selected_line ? ">%3d" : "%4d", j + 1);
            numbers[i].set(number);
            names[i].set(e.name);
            static const char* kMarks = "-*? ";
            // Mark 0 shows "-", 1 "*", 2 "?" and 3 a blank; other values show "/". The legend
            // under the list explains the first two.
            marks[i].set(e.mark >= 0 && e.mark <= 3 ? std::string(1, kMarks[e.mark]) : "/");
            comments[i].set(e.comment);
            dates[i].set(e.date);
            counts[i].set(e.count);
            if (!current_name.empty() && e.name == current_name) current_line = i;
        }
    }
};

// Builds the panel from nothing, centred in the view. The rows are four of headings, p.lines of
// entries and three for the buttons, hence lines + 7.
void show(ListPanel& p)
{
    Xval* x = host_xval();
    p.fill_lines();
    const int rows = p.lines + 7, cols = p.columns();
    panel_begin(rows, cols, (host_view_client_width() - cols * panel_cell_width()) / 2,
                (host_view_client_height() - rows * panel_row_height()) / 2);
    // Shortens the calls below. var and text are addresses the panel keeps using, not values taken
    // once; an empty label becomes null.
    auto add = [](int row, int c1, int c2, int type, int style, const std::string& label, double n1, double n2,
                  int* var, char** text, int key) {
        panel_add_control(row, c1, c2, type, style, label.empty() ? nullptr : label.c_str(), n1, n2, 0, 1, var,
                          nullptr, nullptr, nullptr, text, key, -1, 0, 0, 0);
    };
    // Controls of type 8 sharing one variable form a choice, each with its own value in n1: here 0
    // for GYP and 1 for GYW.
    add(0, 9, 11, 8, 1, "GYP", 0, 0, &p.kind, nullptr, KEY_KIND);
    add(0, 12, 14, 8, 1, "GYW", 1, 0, &p.kind, nullptr, KEY_KIND);
    // The preview box in the top-left corner, clickable as a whole.
    for (int r = 0; r < 4; ++r) add(r, 0, 8, 15, 99, "", -1, 0, nullptr, nullptr, KEY_PREVIEW);
    add(0, 16, 19, 15, 1, host_text("<小>"), -1, 1, nullptr, nullptr, KEY_BROWSER);
    add(0, 21, 24, 15, 1, host_text("参照"), -1, 1, nullptr, nullptr, KEY_CHOOSE_FOLDER);
    add(0, 25, cols - 6, 11, -1, "", 0, 0, nullptr, &p.folder.s, KEY_FOLDER);
    if ((p.flags & 4) != 0) add(0, cols - 5, cols - 2, 6, 1, host_text("優先"), 1, 0, &drawing_list_first_switch(), nullptr, 888);
    add(1, 16, 19, 15, 1, host_text("<Ｍ>"), -1, 1, nullptr, nullptr, KEY_MEMORIES);
    add(1, 26, 35, 6, 0, host_text("同時書込"), 0, 0, &x->dual_save_sw_00, nullptr, 888);
    if (cols - 10 >= 36) add(1, 36, cols - 10, 11, -1, "", 0, 0, nullptr, &x->dual_save_path_00, 888);
    add(1, cols - 9, cols - 6, 15, 1, host_text("参照"), -1, 1, nullptr, nullptr, KEY_DUAL_FOLDER);
    add(3, p.name_column(), p.mark_column() - 1, 15, 1, host_text("名称"), -1, 0, nullptr, nullptr, KEY_SORT);
    add(3, p.mark_column(), p.mark_column(), 15, 1, " ", -1, 0, nullptr, nullptr, KEY_NAME_WIDTH);
    add(3, p.comment_column(), p.date_column() - 1, 15, 1, host_text("コメント"), -1, 0, nullptr, nullptr, KEY_SORT + 1);
    add(3, p.date_column(), p.count_column() - 1, 15, 1, host_text("日付"), -1, 0, nullptr, nullptr, KEY_SORT + 2);
    add(3, p.count_column(), cols - 1, 15, 1, host_text("本数"), -1, 0, nullptr, nullptr, KEY_SORT + 3);
    add(4, 1, 2, 15, 1, host_text("▲"), -1, 0, nullptr, nullptr, KEY_UP);
    add(4 + p.lines - 1, 1, 2, 15, 1, host_text("▼"), -1, 0, nullptr, nullptr, KEY_DOWN);
    // The rows between the two arrows form one paging area. With 10 lines the arrows are in rows 4
    // and 13 and the area covers 5 to 12.
    for (int r = 5; r < 4 + p.lines - 1; ++r) add(r, 1, 2, 9, 99, "", 0, 0, nullptr, nullptr, KEY_PAGE);
    for (int i = 0; i < p.lines; ++i) {
        const int row = 4 + i;
        add(row, 3, 6, 11, 0, "", 0, 1, nullptr, &p.numbers[i].s, KEY_NUMBER + 100 * i);
        // The marker of line i has the value i, so the one equal to current_line is shown as
        // chosen.
        add(row, 7, 7, 8, 0, "", i, 0, &p.current_line, nullptr, KEY_MARKER + 100 * i);
        add(row, p.name_column(), p.mark_column() - 1, 11, -1, "", 0, 1, nullptr, &p.names[i].s, KEY_NAME + 100 * i);
        add(row, p.mark_column(), p.mark_column(), 11, 0, "", 0, 1, nullptr, &p.marks[i].s, 0);
        add(row, p.comment_column(), p.date_column() - 1, 11, -1, "", 0, 1, nullptr, &p.comments[i].s,
            KEY_COMMENT + 100 * i);
        add(row, p.date_column(), p.count_column() - 1, 11, -1, "", 0, 1, nullptr, &p.dates[i].s, 65 + 100 * i);
        add(row, p.count_column(), cols - 1, 11, -1, "", 0, 1, nullptr, &p.counts[i].s, 66 + 100 * i);
    }
    const int r = 4 + p.lines;
    add(r, p.mark_column(), std::min(cols - 1, p.mark_column() + 31), 15, 98, host_text("↑（*:埋込有　-:埋込無）"), -1, 0,
        nullptr, nullptr, 0);
    if ((p.flags & 1) != 0) {
        add(r, 2, 3, 8, 1, host_text("最大"), 0, 0, &x->read_view_mode, nullptr, 0);
        add(r, 4, 5, 8, 1, host_text("現在"), 1, 0, &x->read_view_mode, nullptr, 0);
        add(r, 6, 7, 8, 1, host_text("図面"), 2, 0, &x->read_view_mode, nullptr, 0);
        add(r + 1, 2, 7, 8, 1, host_text(" 呼 出"), ACT_OPEN, 0, &p.action, nullptr, KEY_ACTION);
        if ((p.flags & 8) != 0)
            add(r + 1, 8, 19, 6, 1, host_text("埋込設定使う"), 1, 0, &x->control_text_read, nullptr, 0);
    }
    if ((p.flags & 2) != 0) {
        add(r + 1, 22, 27, 8, 1, host_text(" 登 録"), ACT_REGISTER, 0, &p.action, nullptr, KEY_ACTION);
        add(r + 2, 22, 31, 6, 1, host_text("ﾊﾞｯｸｱｯﾌﾟ"), 1, 0, &x->back_up_sw, nullptr, 0);
        if ((p.flags & 16) != 0)
            add(r + 1, 28, 39, 6, 1, host_text("図面設定埋込"), 1, 0, &x->control_text_write, nullptr, 0);
    }
    add(r + 1, 42, 47, 8, 1, host_text("削 除"), ACT_DELETE, 0, &p.action, nullptr, KEY_ACTION);
    add(r + 2, 42, 47, 8, 1, host_text("ﾘｽﾄｺﾋﾟｰ"), ACT_COPY, 0, &p.action, nullptr, KEY_ACTION);
    add(r + 1, 49, 54, 8, 1, host_text("終 了"), ACT_END, 0, &p.action, nullptr, KEY_ACTION);
    panel_activate();
    panel_redraw_all();
    const FloatBar* bar = x->panel_bar;
    // Nine cells by four rows, like the clickable box, less 3 pixels on each side; blit_preview
    // adds the same 3. The previous bitmap is passed in and its replacement stored, as the panel
    // may be shown several times.
    p.preview = offscreen_create(p.preview, std::max(1, 9 * panel_cell_width() - 6),
                                 std::max(1, 4 * panel_row_height() - 6), bar != nullptr ? bar->submenu_big : 0xC0C0C0,
                                 OFFSCREEN_SAME_SIZE);
}

void close_panel()
{
    panel_reset();
    panel_clear_controls();
}

// Copies the panel's kind and folder into the list before reading it. From then on p.list names
// the new place, so comments edited in the old one must be flushed earlier.
void scan(ListPanel& p)
{
    p.list.extension = p.kind == 0 ? ".GYP" : ".GYW";
    p.list.folder = p.folder.get();
    drawing_list_scan(p.list, p.current_name);
}

// Writes the edited comments back. The first callback asks the user and reports yes or no; the
// second plays the notice sound, if the host has one, and shows a message.
void flush(ListPanel& p)
{
    drawing_list_flush_comments(
        p.list, [](const std::string& q) { return drawing_list_ask(q) == 1; },
        [](const std::string& m) {
            Xproc* t = host_xproc();
            if (t != nullptr && t->play_notice_sound != nullptr) t->play_notice_sound();
            drawing_list_ask(m);
        });
}

void redraw(ListPanel& p)
{
    p.fill_lines();
    panel_redraw_all();
}

// The preview box shown on the panel at its place.
void blit_preview(ListPanel& p)
{
    const Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (p.preview != nullptr && t != nullptr && t->host_blit_bitmap_in_view != nullptr)
        t->host_blit_bitmap_in_view(x->panel_rect[0] + 3, x->panel_rect[1] + 3, p.preview, 0);
}

// The selected entry's drawing in the preview box; the warning sound when
// the selected line is empty.
void show_preview(ListPanel& p)
{
    const DrawingListEntry& e = p.list.entries[p.list.selected];
    if (e.name.empty() || p.preview == nullptr) {
        host_warning_sound();
        return;
    }
    drawing_file_preview(p.preview, (p.list.folder + e.name).c_str());
    blit_preview(p);
}

// The preview box emptied to the view's background.
void clear_preview(ListPanel& p)
{
    if (p.preview == nullptr) return;
    offscreen_clear(p.preview, static_cast<int>(p.z->back_color));
    blit_preview(p);
}

// Lays the panel out for the view: lines, comment width (after the name
// column's width).
void lay_out(ListPanel& p)
{
    // 24 stands in for a row height that is not known yet and keeps the division below from
    // dividing by zero.
    const int row_height = panel_row_height() > 0 ? panel_row_height() : 24;
    // A view 600 high with rows of 24 gives 25 - 1 = 24 rows, so 17 lines. The limits 10 and 32
    // mean 3 to 25 lines.
    const int rows = std::clamp(host_view_client_height() / row_height - 1, 10, 32);
    p.lines = rows - 7;
    const int available = host_view_client_width() / std::max(1, panel_cell_width()) - 5;
    const int fixed = 2 + 4 + 1 + p.name_width + kDate + kCount + 2;
    // The comments get what is left, at least 5 and at most 80 cells. With 95 cells available and
    // the default name width, fixed is 38 and the comments get 57, so the panel is 95 wide.
    p.comment_width = available < fixed + 80 ? std::max(5, available - fixed) : 80;
    // fill_lines and show index these by line up to p.lines, so their sizes have to follow it.
    p.numbers.resize(p.lines);
    p.names.resize(p.lines);
    p.marks.resize(p.lines);
    p.comments.resize(p.lines);
    p.dates.resize(p.lines);
    p.counts.resize(p.lines);
}

// The heading over the marks: a click in the list gives the name column's
// new right end.  1 when the panel was laid out again.
int widen_name_column(ListPanel& p)
{
    Xval* x = host_xval();
    const int left = x->panel_rect[0];
    x->track_kind = 1;
    x->rubber_kind = 0;
    xval_set_text(x->prompt_text, host_text("ファイル名表示欄の拡張位置"));
    Xproc* t = host_xproc();
    if (t == nullptr || t->host_wait_input == nullptr) return 0;
    t->host_wait_input();
    // Anything but a left press leaves the panel as it was.
    if (x->input_result != 1) return 0;
    const int cw = std::max(1, panel_cell_width());
    // The press counts in whole cells from the panel's left edge: 200 pixels at 8 a cell is 25,
    // less the name column's start at 8, which makes 17.
    const int width = static_cast<int>((x->cursor_x - left) / cw) - p.name_column();
    // The inner max keeps the upper limit from falling below 8, as std::clamp requires.
    p.name_width = std::clamp(width, 8, std::max(8, p.columns() - p.name_column() - 4));
    // The controls still refer to the line strings, so the panel is closed before lay_out resizes
    // them, and built again at the end.
    close_panel();
    lay_out(p);
    scan(p);
    show(p);
    return 1;
}

// "参照" beside the folder: the folder of a file chosen in the dialog.
void choose_folder(ListPanel& p)
{
    Xval* x = host_xval();
    // The dialog takes its starting folder and extension from these Xval fields and leaves its
    // choice in the same ones.
    xval_set_text(x->sel_folder, p.list.folder);
    xval_set_text(x->sel_ext, p.list.extension);
    if (file_manager_choose_folder() == 1) {
        // Comes before the scan, while p.list still has the old folder the edited comments belong
        // to.
        flush(p);
        p.folder.set(xval_text(x->sel_folder));
        const std::string ext = xval_text(x->sel_ext);
        // An extension other than these two leaves the kind as it is.
        if (host_compare_nocase(ext.c_str(), ".GYP") == 0) p.kind = 0;
        if (host_compare_nocase(ext.c_str(), ".GYW") == 0) p.kind = 1;
    }
    scan(p);
}

// "<Ｍ>": a remembered folder; "<小>": the file browser.  Comment edits not
// yet written are dropped; the panel is built again.
void other_folder(ListPanel& p, bool memories)
{
    Xval* x = host_xval();
    // Read while the panel is still up, so the other panel opens below the button that was
    // pressed.
    const int left = x->panel_rect[0] + 16 * panel_cell_width();
    const int top = x->panel_rect[1] + (memories ? 1 : 0) * panel_row_height();
    close_panel();
    if (memories) {
        char* folder = host_string_assign(nullptr, p.folder.get().c_str(), nullptr, 0);
        // The string is handed over and the returned pointer takes its place; that one is freed
        // here.
        folder = folder_memories_panel(folder, left, top, nullptr, nullptr);
        if (folder != nullptr) p.folder.set(folder);
        host_string_free(folder);
    } else {
        const std::string start = p.folder.get();
        file_browse(left, top, start.c_str(), "", "*.GYP", "*.GYW", nullptr, nullptr, nullptr);
        // Taken only after a confirmed choice with a folder; otherwise the list comes back with
        // the folder it had.
        if (x->input_result == 1 && !xval_text(x->sel_folder).empty()) {
            p.folder.set(xval_text(x->sel_folder));
            char kind_text[32] = {};
            host_ini_read_string("file_type_c", kind_text, sizeof kind_text, nullptr, nullptr, ".GYP");
            const size_t n = std::strlen(kind_text);
            // Looks at the last four characters only, so "*.GYP" counts as GYP. Anything else, a
            // shorter text included, means GYW.
            p.kind = n >= 4 && host_compare_nocase(kind_text + n - 4, ".GYP") == 0 ? 0 : 1;
        }
    }
    scan(p);
    show(p);
}

// " 呼 出": 1 when the drawing was opened and the list ends.
int open_selected(ListPanel& p, const char* failure_utf8)
{
    const DrawingListEntry& e = p.list.entries[p.list.selected];
    if (e.name.empty()) {
        host_warning_sound();
        return 0;
    }
    if (drawing_list_ask(with("[%s]を呼び出します", e.name)) != 1) return 0;
    Xval* x = host_xval();
    const std::string path = p.list.folder + e.name;
    p.z->control_text_read = x->control_text_read;
    // The range on display is read before opening, because the file is loaded into the same
    // record. zoom_view_by_mode gets it along with the chosen mode.
    const double l = p.z->dwxmin, b = p.z->dwymin, r = p.z->dwxmax, t = p.z->dwymax;
    const int result = file_open_drawing(p.z, path.c_str(), 0, 0);
    if (result == FILE_DONE) {
        // Pending comments are written only once the drawing is open. After a failure or a cancel
        // the list stays up and keeps them.
        flush(p);
        close_panel();
        zoom_view_by_mode(x->read_view_mode, l, b, r, t, 1);
        return 1;
    }
    // A cancel by the user passes without a sound or a message.
    if (result != FILE_CANCELLED) {
        host_warning_sound();
        drawing_list_ask(with(failure_utf8, path));
    }
    return 0;
}

void register_selected(ListPanel& p)
{
    DrawingListEntry& e = p.list.entries[p.list.selected];
    if (e.name.empty()) {
        host_warning_sound();
        return;
    }
    if (drawing_list_ask(with("[%s]で登録します。", e.name)) != 1) return;
    Xval* x = host_xval();
    const std::string path = p.list.folder + e.name;
    // The comment shown in the list becomes the drawing's own before saving. It is shortened to
    // fit first, and snprintf keeps it terminated within the field.
    std::snprintf(p.z->drawing_comment, sizeof p.z->drawing_comment, "%s", drawing_comment_fitted(e.comment).c_str());
    p.z->control_text_write = x->control_text_write;
    const int result = file_save_with_dual_copy(p.z, path.c_str(), 0, -1.0, 0);
    if (result == FILE_DONE) {
        // This comment has just been saved with the drawing, so the flush below is left with the
        // other edited ones.
        e.changed = 0;
        flush(p);
        long date = 0, count = 0;
        int mark = 0;
        // The saved file is read back: its summary both confirms the save and supplies the new
        // date, count and mark for the line.
        if (drawing_file_summary(p.list.folder.c_str(), e.name.c_str(), nullptr, &date, &count, &mark) == 1) {
            e.date = std::to_string(date);
            e.count = std::to_string(count);
            e.mark = mark;
            redraw(p);
            drawing_list_ask(with("[%s]の登録を完了しました。", path));
        } else {
            host_warning_sound();
            drawing_list_ask(with("[%s]の登録に失敗したようです。", path));
        }
    } else if (result == FILE_FAILED) {
        host_warning_sound();
        drawing_list_ask(with("[%s]の登録に失敗しました", path));
    }
}

void delete_selected(ListPanel& p)
{
    DrawingListEntry& e = p.list.entries[p.list.selected];
    if (e.name.empty()) {
        host_warning_sound();
        return;
    }
    if (drawing_list_ask(with("%sを削除します", e.name)) != 1) return;
    const std::string path = p.list.folder + e.name;
    if (std::remove(platform::resolve_stored_path(path).c_str()) == 0) {
        // The entry is emptied in place, so the entries after it keep their numbers until the next
        // scan or sort. Any unsaved comment of the deleted file goes with it.
        e = DrawingListEntry{};
        redraw(p);
    } else {
        host_warning_sound();
        drawing_list_ask(with("[%s]を削除できませんでした。", path));
    }
}

void copy_list(ListPanel& p)
{
    int lines = 0;
    const std::string text = drawing_list_clipboard_text(p.list, &lines);
    Xproc* t = host_xproc();
    // lines counts the copied rows; with none, or without a clipboard in the host, the second
    // message is shown.
    if (lines > 0 && t != nullptr && t->clipboard_put_text != nullptr) {
        t->clipboard_put_text(text.c_str(), 1);
        drawing_list_ask(host_text("クリップボードにリストをコピーしました。"));
    } else {
        drawing_list_ask(host_text("コピーする行がありません。"));
    }
}

// A cell edited in the one-line edit box; the typed text, or `start` when
// the box was left otherwise.
std::string edit_cell(const std::string& start, int column, int line, int width)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    // The edit box gets a host string of its own and returns the one to use from then on, which is
    // freed below. Null means there is no text, and start is returned.
    char* text = host_string_assign(nullptr, start.c_str(), nullptr, 0);
    const int left = x->panel_rect[0] + column * panel_cell_width();
    // The list lines begin in panel row 4, below the headings.
    const int top = x->panel_rect[1] + (4 + line) * panel_row_height();
    char* result = t != nullptr && t->input_text_in_edit_box != nullptr
                       ? t->input_text_in_edit_box(text, left, top, width * panel_cell_width(), panel_row_height())
                       : input_text_in_edit_box(text, left, top, width * panel_cell_width(), panel_row_height());
    std::string out = result != nullptr ? result : start;
    host_string_free(result);
    return out;
}

void edit_name(ListPanel& p)
{
    DrawingListEntry& e = p.list.entries[p.list.selected];
    // Only an empty line takes a typed name, which gives a new drawing to register; existing files
    // are not renamed here.
    if (!e.name.empty()) return;
    const std::string typed = edit_cell("", p.name_column() + 1, p.selected_line, p.name_width - 1);
    if (typed.empty()) return;
    std::string refused;
    // A name that is already in the list is refused and comes back in refused for the message.
    if (!drawing_list_set_typed_name(p.list, p.list.selected, typed, &refused)) {
        host_warning_sound();
        drawing_list_ask(with("%sはすでに存在します", refused));
        return;
    }
    redraw(p);
}

void edit_comment(ListPanel& p)
{
    DrawingListEntry& e = p.list.entries[p.list.selected];
    const std::string typed = edit_cell(e.comment, p.comment_column() + 1, p.selected_line, p.comment_width - 1);
    // An existing comment counts as changed only when it differs by more than upper and lower
    // case. Where there was none, any typed text counts.
    const bool differs = e.has_comment ? host_compare_nocase(typed.c_str(), e.comment.c_str()) != 0 : !typed.empty();
    if (!differs) return;
    e.comment = typed;
    e.has_comment = true;
    // Marks the comment for the next flush; nothing is written to the file here.
    e.changed = 1;
    redraw(p);
}

// Acts on a key of the panel; 1 ends the list.
int on_key(ListPanel& p, int key, int old_kind, const std::string& old_folder)
{
    Xval* x = host_xval();
    // The left button moves forward and the right one backward, so a right press on an arrow or
    // the paging area scrolls the opposite way.
    const int step = x->input_result == 1 ? 1 : -1;
    // The panel has already put the new kind into p.kind. The old extension is set for the flush,
    // so the comments go to the files they were read from, and only then is the new kind scanned.
    if (key == KEY_KIND && p.kind != old_kind) {
        const int kind = p.kind;
        p.list.extension = old_kind == 0 ? ".GYP" : ".GYW";
        flush(p);
        p.kind = kind;
        scan(p);
        redraw(p);
        return 0;
    }
    p.list.selected = drawing_list_wrap(p.selected_line + p.list.top);
    if (key == KEY_PREVIEW) {
        show_preview(p);
        return 0;
    }
    const int base = key % 100;
    if (key >= 100 && (base == KEY_NUMBER || base == KEY_NAME || base == KEY_COMMENT || base == 65 || base == 66)) {
        p.selected_line = key / 100;
        p.list.selected = drawing_list_wrap(p.selected_line + p.list.top);
    }
    switch (base) {
    case KEY_FOLDER: {
        std::string folder = p.folder.get();
        if (host_compare_nocase(folder.c_str(), old_folder.c_str()) == 0) break;
        // Paths are made by joining folder and name, so the separator has to be there. A Shift_JIS
        // trail byte can also have the value of a backslash, so comparing the last byte alone
        // would not do.
        if (folder.empty() || !host_is_backslash_at(folder.c_str(), static_cast<int>(folder.size()) - 1)) folder += "\\";
        // Must come before the folder is replaced and scanned, or the edited comments would be
        // looked for in the new folder.
        flush(p);
        p.folder.set(folder);
        scan(p);
        break;
    }
    case KEY_CHOOSE_FOLDER: choose_folder(p); break;
    case KEY_MEMORIES: other_folder(p, true); break;
    case KEY_BROWSER: other_folder(p, false); break;
    case KEY_DUAL_FOLDER:
        file_choose_dual_save_folder();
        panel_redraw_all();
        return 0;
    // The panel has been rebuilt when the width changed and is untouched otherwise, so the common
    // redraw is skipped.
    case KEY_NAME_WIDTH:
        widen_name_column(p);
        return 0;
    case KEY_NUMBER:
        redraw(p);
        show_preview(p);
        return 0;
    case KEY_MARKER:
    case 65:
    case 66:
        clear_preview(p);
        break;
    case KEY_UP: p.list.top -= step; break;
    case KEY_DOWN: p.list.top += step; break;
    // A page is the number of visible lines: with 17 of them the top moves by 17 or -17.
    // fill_lines wraps the result in the redraw below.
    case KEY_PAGE: p.list.top += step * p.lines; break;
    case KEY_SORT:
    case KEY_SORT + 1:
    case KEY_SORT + 2:
    // Turns the four heading keys into 0 to 3, for name, comment, date and count.
    case KEY_SORT + 3: drawing_list_sort(p.list, key - KEY_SORT); break;
    case KEY_NAME:
        clear_preview(p);
        edit_name(p);
        break;
    case KEY_COMMENT:
        clear_preview(p);
        edit_comment(p);
        break;
    case KEY_ACTION: {
        const int action = p.action;
        // Cleared before acting, so no button stays chosen on the redrawn panel and the action
        // does not run again with a later key.
        p.action = -1;
        switch (action) {
        case ACT_OPEN:
            if (open_selected(p, "[%s]の呼び出しに失敗しました") == 1) return 1;
            break;
        case ACT_REGISTER: register_selected(p); break;
        case ACT_DELETE: delete_selected(p); break;
        case ACT_COPY: copy_list(p); break;
        case ACT_END:
            flush(p);
            return 1;
        default: break;
        }
        break;
    }
    default: break;
    }
    // Cases that break rather than return share this redraw, which also brings top and selected
    // back into range.
    redraw(p);
    return 0;
}

}  // namespace

// One switch for the whole program run; it keeps its setting from one list to the next, since the
// panel's control works on it directly.
int& drawing_list_first_switch()
{
    static int on = 0;
    return on;
}

// Runs the list until the user ends it. The return value is 1 on every path, so the outcome is in
// Xval: sel_folder, sel_ext and sel_file, and input_result 2 after a cancel. Of file only the
// extension is used, to choose the kind.
int file_list_drawings(ZumenRecord* z, int flags, const char* folder, const char* file, const char* /*title*/,
                       int /*unused1*/, int /*unused2*/)
{
    Xval* x = host_xval();
    if (x == nullptr) return 1;
    if (z == nullptr) z = host_current_drawing();
    if (z == nullptr) return 1;
    ListPanel p;
    p.z = z;
    p.flags = flags;
    // The name part of the current drawing's path, for marking its line. For a drawing without a
    // path it stays empty, and fill_lines then marks no line.
    p.current_name = std::string(z->file_path).empty() ? std::string() : [&] {
        std::string f, n;
        jump_split_path(z->file_path, f, n);
        return n;
    }();
    const std::string start_folder =
        folder != nullptr && folder[0] != '\0' ? std::string(folder) : platform::to_stored_path(platform::home_folder());
    p.folder.set(start_folder);
    char kind_text[32] = {};
    host_ini_read_string("file_type_c", kind_text, sizeof kind_text, nullptr, nullptr, ".GYP");
    p.kind = host_compare_nocase(kind_text, ".GYP") == 0 ? 0 : 1;
    const std::string wanted = file != nullptr ? file : "";
    // The extension of the wanted file outranks the remembered kind: "A.GYW" shows the GYW list
    // even if GYP was used last. Names under four characters have no such tail to cut.
    if (wanted.size() >= 4) {
        const std::string tail = wanted.substr(wanted.size() - 4);
        if (host_compare_nocase(tail.c_str(), ".GYP") == 0) p.kind = 0;
        if (host_compare_nocase(tail.c_str(), ".GYW") == 0) p.kind = 1;
    }
    // As many lines as the view holds, 3 to 25.
    lay_out(p);
    scan(p);
    show(p);
    bool cancelled = false;
    for (;;) {
        // Taken before the wait, because the panel writes the kind and folder into p while input
        // is handled; on_key needs the earlier values to notice a change.
        const int old_kind = p.kind;
        const std::string old_folder = p.folder.get();
        prompt_wait_through_table();
        // Checked first, so a closing host ends the list whatever the last input was.
        if (host_exit_requested()) {
            cancelled = true;
            break;
        }
        if (x->input_result != 1 && x->input_result != 2) continue;
        if (panel_poll() == 1) {
            if (on_key(p, x->panel_result, old_kind, old_folder) == 1) break;
            continue;
        }
        // Past this point the press was not on a control: the right button cancels the list, the
        // left one opens the selected drawing if flag bit 1 allows it.
        if (x->input_result == 2) {
            cancelled = true;
            break;
        }
        if ((flags & 1) == 0) {
            host_warning_sound();
            continue;
        }
        if (open_selected(p, "[%s]の呼び出しに失敗しました。") == 1) break;
    }
    close_panel();
    xval_set_text(x->sel_folder, p.list.folder);
    xval_set_text(x->sel_ext, p.list.extension);
    // A cancel gives an empty name. Otherwise the selected name goes out without its extension,
    // which sel_ext carries.
    std::string name = cancelled ? std::string() : p.list.entries[drawing_list_wrap(p.list.selected)].name;
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    xval_set_text(x->sel_file, name);
    // Set last, since prompts answered during the list may have left another result.
    if (cancelled) x->input_result = 2;
    // Remembered for the next list, after a cancel too.
    host_ini_write_string("file_type_c", p.list.extension.c_str(), nullptr, nullptr);
    return 1;
}

// Passes its arguments on unchanged and returns the same result.
int file_list_drawings_slot(ZumenRecord* z, int flags, const char* folder, const char* file, const char* title,
                            int unused1, int unused2)
{
    return file_list_drawings(z, flags, folder, file, title, unused1, unused2);
}
