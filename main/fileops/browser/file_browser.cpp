/*
 * Runs a modal panel with a folder list, a file list, type filters and an optional preview, and
 * keeps its layout and last path in a settings file. file_browse reads the settings into a
 * Browser, builds the panel and loops: wait for a click, let the panel find the control, let
 * file_browser_on_key act on it. Controls write straight into the Browser's fields, so a handler
 * finds the new value already there and only refills the lists or rebuilds. Another panel can be
 * shown only after close, and build must follow it. The choice leaves through the sel_ fields of
 * the shared host state.
 */
#include "main/fileops/browser/file_browser.h"

#include <algorithm>
#include <cstdio>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/fileops/browser/drawing_summary.h"
#include "main/fileops/folder_choice/folder_choice.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/host/input/input_source.h"
#include "main/host/settings/settings_services.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_startup.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/host/view/view_surface.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/values/value_input.h"
#include "main/shell/widgets/widget_lists.h"
#include "main/shell/widgets/widgets.h"
#include "platform/files/file_entries.h"
#include "platform/files/file_system.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"
#include "platform/system/message_box.h"

namespace {

// The order is shared with kForeignLabels, the foreign flags of the settings and kForeignPatterns
// in browser_patterns; index i means the same kind in all four, so a new kind must be added to
// each at the same place.
const char* const kForeignKeys[7] = {"file_type_gyz", "file_type_dwg", "file_type_jwc", "file_type_jww",
                                     "file_type_dxf", "file_type_p21", "file_type_sfc"};
const char* const kForeignLabels[7] = {"GYZ", "DWG", "JWC", "JWW", "DXF", "P21", "SFC"};

// The codes the panel's controls carry and file_browser_on_key switches on. Controls with the same
// effect share one code, as the type boxes do with KEY_TYPES.
enum FileBrowserKey : int {
    FILE_BROWSER_KEY_MEMORIES = 104,
    KEY_LEFT = 110,
    KEY_BROWSE = 200,
    KEY_PATH = 201,
    KEY_LARGE = 203,
    KEY_TYPES = 301,
    KEY_FILE_ROWS = 303,
    KEY_ANY = 304,
    KEY_VIEW = 305,
    KEY_PARENT = 401,
    KEY_MAKE = 402,
    KEY_FOLDER_ROWS = 403,
};

int read_int(const char* key, int fallback, const char* file, const char* section)
{
    // Numbers are read as doubles and the cast drops any fraction: 22.9 becomes 22.
    return static_cast<int>(host_ini_read_double(key, file, section, fallback));
}

std::string read_text(const char* key, const char* fallback, const char* file, const char* section)
{
    char buffer[1024] = {};
    host_ini_read_string(key, buffer, sizeof buffer, file, section, fallback);
    return buffer;
}

int file_browser_ask(const std::string& text)
{
    Xproc* t = host_xproc();
    // A prompt in the host table takes precedence over the built-in one. Every answer but 1
    // becomes 0, so callers can compare with 1.
    if (t != nullptr && t->prompt_wait_input != nullptr) return t->prompt_wait_input(text.c_str()) == 1 ? 1 : 0;
    return prompt_wait_input(text.c_str()) == 1 ? 1 : 0;
}

// The extension of a file name with its dot, or empty.
std::string path_extension_of_name(const std::string& name)
{
    // The last dot counts: "a.b.gyw" gives ".gyw". The result is thus a true tail of the name, and
    // callers cut the name by its length.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The home folder as a stored folder ending in "\" (the default place).
std::string home_stored_folder()
{
    std::string home = platform::to_stored_path(platform::home_folder());
    if (home.empty() || home.back() != '\\') home += "\\";
    return home;
}

bool ends_with_separator(const std::string& s)
{
    return !s.empty() && host_is_backslash_at(s.c_str(), static_cast<int>(s.size()) - 1);
}

// The state of one run of the browser. The panel's controls hold the addresses of its members, so
// it must stay in place while the panel is open.
struct Browser {
    BrowserSettings s;
    // The folder ends in a backslash and the name may be empty, so folder + name is a path at any
    // time. The other two are the file patterns of the first two type boxes.
    std::string folder, name, first, second;
    char* full_path = nullptr;  // host string of the path field, as shown
    char* any_pattern = nullptr;
    // One int for each type box, because a control needs an int to write to; the type_bits of the
    // settings are put together from them.
    int bits[4] = {};
    int result = 0;
    int left = 0, top = 0;
    // The entry to pick out in the folder list at its next filling, so that the folder just left
    // is found again after going up.
    std::string select_folder;
    Widget* folders = nullptr;
    Widget* files = nullptr;
    OffscreenBitmap* preview = nullptr;

    ~Browser()
    {
        host_string_free(full_path);
        host_string_free(any_pattern);
        offscreen_free(preview);
    }
    // The path field shows the path as the user knows it on this system;
    // set_path takes and path() gives the stored form.
    void set_path(const std::string& p)
    {
        full_path = host_string_assign(full_path, shell_shown_path(p).c_str(), nullptr, 0);
        // The path is also set before the first build and while the panel is closed; there is no
        // field to redraw then.
        if (panel_find_control(201, 0) != nullptr) panel_redraw_keyed(201);
    }
    // Taken from the field's text, not from folder and name, so a path typed by the user is seen
    // here before it has been split.
    std::string path() const { return shell_stored_from_shown(full_path != nullptr ? full_path : ""); }
    // Columns left of the lists: 8 with the foreign type boxes, 4 without.
    int width_left() const { return s.wide_left == 1 ? 8 : 4; }
};

void unlink_lists(Browser& b)
{
    if (b.folders != nullptr) b.folders = widget_unlink(b.folders);
    if (b.files != nullptr) b.files = widget_unlink(b.files);
}

void fill_files(Browser& b)
{
    if (b.files == nullptr) return;
    widget_list_clear(b.files);
    // The boxes hold the current choice and the settings follow: first and second box on, the
    // others off, gives 1 + 2 = 3.
    b.s.type_bits = b.bits[0] | b.bits[1] << 1 | b.bits[2] << 2 | b.bits[3] << 3;
    b.s.any_pattern = b.any_pattern != nullptr ? b.any_pattern : "*.*";
    // Each pattern adds its files to the same list, which is why the list is cleared once before
    // the loop and not inside it.
    for (const std::string& p : browser_patterns(b.s, b.first, b.second))
        widget_list_fill_files(b.files, b.folder.c_str(), p.c_str(), b.name.c_str());
    widget_draw(b.files, 0);
}

void fill_folders(Browser& b)
{
    if (b.folders == nullptr) return;
    widget_list_fill_folders(b.folders, b.folder.c_str(), "*.*", b.select_folder.c_str());
    widget_draw(b.folders, 0);
    // Good for one filling only; a later refill must not pick out a folder that was left long
    // before.
    b.select_folder.clear();
}

void file_browser_show_preview(Browser& b)
{
    if (b.s.preview == 0 || b.preview == nullptr) return;
    drawing_file_preview(b.preview, b.path().c_str());
    const Xval* x = host_xval();
    Xproc* t = host_xproc();
    // The box lies under the file rows: with 4 folder and 7 file rows it starts at row 2 + 4 + 7 =
    // 13. The 2 pixels each way are the margin left by the bitmap, which is 4 pixels smaller than
    // the box.
    if (t != nullptr && t->host_blit_bitmap_in_view != nullptr)
        t->host_blit_bitmap_in_view(x->panel_rect[0] + 2,
                                    x->panel_rect[1] + (2 + b.s.folder_rows + b.s.file_rows) * panel_row_height() + 2,
                                    b.preview, 0);
}

// Builds the panel anew from the Browser, on opening and after each change of size or contents.
// The old lists go first, then come the controls, and the list widgets are created only when the
// panel is active. Filling them and showing the preview come last, since both need what was
// created before.
void build(Browser& b)
{
    unlink_lists(b);
    BrowserSettings& s = b.s;
    // The limits are applied before any size is computed, because rows and columns follow from
    // these values and the row controls write to them directly.
    s.list_width = std::max(s.list_width, 22);
    s.folder_rows = std::clamp(s.folder_rows, 3, 32);
    s.file_rows = std::clamp(s.file_rows, 7, 32);
    // W is the width of the button columns, C and R the whole panel in cells, D and F the rows of
    // the two lists.
    const int W = b.width_left(), C = browser_columns(s), R = browser_rows(s), D = s.folder_rows, F = s.file_rows;
    // The first row of the file part, below two head rows and the folder rows; the type boxes and
    // the file list start here.
    const int r0 = 2 + D;
    // Kept inside the view.
    const int left = std::clamp(b.left, 0, std::max(0, host_view_client_width() - C * panel_cell_width()));
    const int top = std::clamp(b.top, 0, std::max(0, host_view_client_height() - R * panel_row_height()));
    panel_begin(R, C, left, top);
    // Passes on what these controls differ in; an empty label becomes a null pointer.
    auto add = [](int row, int c1, int c2, int type, int style, const std::string& label, double n1, double n2,
                  double low, double high, int* var, char** text, int key) {
        panel_add_control(row, c1, c2, type, style, label.empty() ? nullptr : label.c_str(), n1, n2, low, high, var,
                          nullptr, nullptr, nullptr, text, key, -1, 0, 0, 0);
    };
    // Paths here are the file system's own: one root, no drive letters to
    // choose from.  The first row holds the folder memories and the move
    // handle.
    add(0, 0, 3, 15, 1, host_text("<Ｍ>"), -1, 1, 1, 0, nullptr, nullptr, FILE_BROWSER_KEY_MEMORIES);
    add(1, 0, 3, 15, 1, host_text("参照"), -1, 1, 1, 0, nullptr, nullptr, KEY_BROWSE);
    add(1, 4, C - 5, 11, -1, "", 0, 1, 0, 0, nullptr, &b.full_path, KEY_PATH);
    add(1, C - 4, C - 1, 15, 1, host_text("<大>"), -1, 1, 1, 0, nullptr, nullptr, KEY_LARGE);
    add(2, 0, 3, 15, 1, "..", -1, 1, 1, 0, nullptr, nullptr, KEY_PARENT);
    add(3, 0, 3, 15, 1, "MK", -1, 1, 1, 0, nullptr, nullptr, KEY_MAKE);
    // The control changes folder_rows itself, within 3 to 32; its key then only has to cause a
    // rebuild.
    add(4, 0, 1, 1, 1, "", 1, 0, 3, 32, &s.folder_rows, nullptr, KEY_FOLDER_ROWS);
    // Shortens a pattern to fit its four-column box: "*.GYW" shows as ".GYW".
    auto tail = [](const std::string& p) { return p.size() > 4 ? p.substr(p.size() - 4) : p; };
    add(r0, 0, 3, 6, 1, tail(b.first), 1, 0, 0, 1, &b.bits[0], nullptr, KEY_TYPES);
    add(r0 + 1, 0, 3, 6, 1, tail(b.second), 1, 0, 0, 1, &b.bits[1], nullptr, KEY_TYPES);
    add(r0 + 2, 0, 3, 6, 1, host_text("全て"), 1, 0, 0, 1, &b.bits[2], nullptr, KEY_TYPES);
    add(r0 + 3, 0, 3, 6, 1, host_text("任意"), 1, 0, 0, 1, &b.bits[3], nullptr, KEY_TYPES);
    add(r0 + 4, 0, 3, 11, -1, "", 0, 0, 0, 0, nullptr, &b.any_pattern, KEY_ANY);
    add(r0 + 5, 0, 1, 1, 1, "", 1, 0, 7, 32, &s.file_rows, nullptr, KEY_FILE_ROWS);
    add(r0 + 5, 2, 3, 1, 0, s.wide_left == 1 ? host_text("←") : host_text("→"), 1, 1, 0, 1, &s.wide_left, nullptr,
        KEY_LEFT);
    if (s.wide_left == 1) {
        // Only the first five kinds go in the loop: row r0 + 5 is taken by the next box, so the
        // last two follow below it.
        for (int i = 0; i < 5; ++i) add(r0 + i, 4, 7, 6, 1, kForeignLabels[i], 1, 0, 0, 1, &s.foreign[i], nullptr, KEY_TYPES);
        // This box and "gyw" below switch host settings directly. They have key 0, since neither
        // changes what is listed.
        add(r0 + 5, 6, 7, 6, 1, host_text("拡"), 1, 0, 0, 1, &host_xval()->dxf_extention_sw, nullptr, 0);
        add(r0 + 6, 4, 7, 6, 1, "P21", 1, 0, 0, 1, &s.foreign[5], nullptr, KEY_TYPES);
        add(r0 + 7, 4, 7, 6, 1, "SFC", 1, 0, 0, 1, &s.foreign[6], nullptr, KEY_TYPES);
        add(r0 + 8, 5, 7, 6, 1, "gyw", 1, 0, 0, 1, &host_xval()->read_ext_change_sw, nullptr, 0);
    }
    add(r0 + 6, 0, 3, 6, 1, "VIEW", 1, 0, 0, 1, &s.preview, nullptr, KEY_VIEW);
    add(R - 1, 0, 9, 15, 1, "Auto<->TOV", -1, 1, 1, 0, nullptr, nullptr, 311);
    // Drag handles: the rest of the first row and a label in the last row
    // move the panel, "//" in the corner resizes it.
    add(0, 4, C - 1, 15, 0, " ", -1, 0, 0, 0, nullptr, nullptr, -1);
    add(R - 1, C - 6, C - 3, 15, 0, " ", -1, 0, 0, 0, nullptr, nullptr, -1);
    add(R - 1, C - 2, C - 1, 15, 98, "//", -1, 0, 0, 0, nullptr, nullptr, -2);
    panel_activate();
    panel_redraw_all();

    const Xval* x = host_xval();
    const int cw = panel_cell_width(), rh = panel_row_height();
    // Positions are in pixels from the panel's origin. With list_width 22 and the wide left side C
    // is 30 and W is 8, so both lists are 22 cells wide.
    b.folders = widget_create(nullptr, W * cw, 2 * rh, (C - W) * cw, D * rh, 7, -1, -1);
    b.files = widget_create(nullptr, W * cw, r0 * rh, (C - W) * cw, F * rh, 7, -1, -1);
    for (Widget* w : {b.folders, b.files})
        if (w != nullptr) w->anchor_mode = 2;
    (void)x;
    // The bitmap covers 12 cells by 4 rows less 4 pixels each way; the lower bound of 1 keeps a
    // tiny cell size from giving an empty bitmap. The old bitmap is handed in and replaced by the
    // result.
    if (s.preview != 0)
        b.preview = offscreen_create(b.preview, std::max(1, 12 * cw - 4), std::max(1, 4 * rh - 4), 0xFFFFFF,
                                     OFFSCREEN_SAME_SIZE);
    fill_folders(b);
    fill_files(b);
    file_browser_show_preview(b);
}

void close(Browser& b)
{
    unlink_lists(b);
    panel_reset();
    panel_clear_controls();
}

// Makes a folder current and brings path field, lists, preview and message line in step with it.
// Callers may pass b.folder itself to refresh everything, and set name and select_folder
// beforehand.
void change_folder(Browser& b, const std::string& folder)
{
    b.folder = folder;
    b.set_path(b.folder + b.name);
    fill_folders(b);
    fill_files(b);
    file_browser_show_preview(b);
    // The text told about a file shown before; left alone, it would appear again at the next wait.
    host_xval()->prompt_text[0] = '\0';
}

void split_into(Browser& b, const std::string& path)
{
    jump_split_path(path, b.folder, b.name);
    // A last part without a dot is not taken for a file, so the name is either empty or has an
    // extension after this.
    if (b.name.find('.') == std::string::npos) b.name.clear();
}

void make_folder(Browser& b)
{
    // Asked first, since a click on the button alone should not open the name input.
    if (file_browser_ask(host_text("新しいホルダーを作成します。")) != 1) return;
    Xval* x = host_xval();
    xval_set_text(x->prompt_text2, host_text("ﾎﾙﾀﾞｰ新規作成"));
    xval_set_text(x->prompt_text, host_text("新しいﾌｫﾙﾀﾞ"));
    x->message_input_kind = 0;
    Xproc* t = host_xproc();
    if (t != nullptr && t->input_value_in_message_line != nullptr)
        t->input_value_in_message_line(-1, 0, 0, 0);
    else
        input_value_in_message_line(-1, 0, 0, 0);
    x->prompt_text2[0] = '\0';
    // Result 2 means the input was cancelled, which counts as an empty name and ends without a
    // message.
    const std::string name = x->input_result == 2 ? std::string() : std::string(x->prompt_text);
    if (name.empty()) return;
    // Empty both for a name that is refused and for a folder that could not be made; the same
    // message serves both.
    const std::string made = browser_make_folder(b.folder, name);
    if (made.empty()) {
        file_browser_ask(host_text("ﾎﾙﾀﾞｰの作成に失敗しました。"));
        return;
    }
    // The file belongs to the old folder; kept, its name would be joined to the new one.
    b.name.clear();
    change_folder(b, made);
}

void show_summary(Browser& b)
{
    // 80 bytes is the size the summary fills, so it must not be made smaller.
    char comment[80] = {};
    long date = 0, count = 0;
    int mark = 0;
    Xval* x = host_xval();
    if (drawing_file_summary(b.folder.c_str(), b.name.c_str(), comment, &date, &count, &mark) != 1) {
        xval_set_text(x->prompt_text, host_text("ファイルがありません。"));
        return;
    }
    const char* pattern = mark == 0   ? "%ld  %ld 本(埋-)ｺﾒﾝﾄ[ %s ]"
                          : mark == 1 ? "%ld  %ld 本(埋*)ｺﾒﾝﾄ[ %s ]"
                                      : "%ld  %ld 本(埋?)ｺﾒﾝﾄ[ %s ]";
    char text[512];
    // Only the pattern passes through host_text; the comment's bytes are put in afterwards as the
    // file holds them. A longer result is cut at the buffer's size.
    std::snprintf(text, sizeof text, host_text(pattern).c_str(), date, count, comment);
    xval_set_text(x->prompt_text, text);
}

// A click on the folder list or the file list.
void list_click(Browser& b)
{
    Xval* x = host_xval();
    if (b.folders != nullptr && widget_handle_click(b.folders, x->cursor_x, x->cursor_y, 0) == 1) {
        // A click the folder list took without an entry being chosen ends here; the file list is
        // not asked.
        if (b.folders->chosen != 1 || b.folders->chosen_text == nullptr) return;
        // Copied, because change_folder refills the list that owns this text.
        const std::string item = b.folders->chosen_text;
        if (x->input_result == 2) {
            if (item == "..") {
                file_browser_ask(host_text("[..]は削除できません。"));
            } else if (platform::message_box(host_text("[") + item + host_text("]\nを削除します。"),
                                             host_text("ホルダーの削除"), platform::MB_OK_CANCEL) == platform::ID_OK) {
                // Only an empty folder goes; one with contents ends in the failure message. After
                // success only the folder list needs refilling, as the current folder is the same.
                if (!browser_remove_empty_folder(b.folder + item + "\\"))
                    file_browser_ask(host_text("ﾎﾙﾀﾞｰの削除に失敗しました。"));
                else
                    fill_folders(b);
            }
        } else if (item == "..") {
            std::string left;
            const std::string parent = browser_parent_folder(b.folder, &left);
            // Set before the change, as fill_folders uses it and clears it.
            b.select_folder = left;
            change_folder(b, parent);
        } else {
            change_folder(b, b.folder + item + "\\");
        }
        x->prompt_text[0] = '\0';
        return;
    }
    if (b.files != nullptr && widget_handle_click(b.files, x->cursor_x, x->cursor_y, 0) == 1) {
        if (b.files->chosen != 1 || b.files->chosen_text == nullptr) return;
        // Name and path field change before the question about deleting, so the question and the
        // removal both work from path().
        b.name = b.files->chosen_text;
        b.set_path(b.folder + b.name);
        if (x->input_result == 2) {
            // The user reads the path in its shown form, while the removal below needs the stored
            // form resolved to a real file.
            const std::string question = host_text("[") + shell_shown_path(b.path()) + host_text("]\nを削除");
            if (platform::message_box(question, host_text("ファイルの削除"), platform::MB_OK_CANCEL) == platform::ID_OK) {
                if (std::remove(platform::resolve_stored_path(b.path()).c_str()) != 0) {
                    file_browser_ask(host_text("ファイルを削除できませんでした。"));
                    return;
                }
                // The name is cleared before the refill and the preview, which would otherwise
                // still look for the removed file.
                b.name.clear();
                b.set_path(b.folder);
                fill_files(b);
                file_browser_show_preview(b);
                x->prompt_text[0] = '\0';
                return;
            }
        }
        // Also reached when the deletion was declined: the entry is then selected as by the left
        // button.
        show_summary(b);
        file_browser_show_preview(b);
    }
}

}  // namespace

// Edits local copies of three values and stores them only when the panel is left with the left
// button. Returns 1 when stored, 0 when left in another way. It uses the one panel of the host, so
// a caller must have closed its own.
int dwg_output_options_panel()
{
    Xval* x = host_xval();
    const std::string file = host_settings_folder() + "GYZCADBV.INI";
    const char* section = "DWGWrite";
    int version = static_cast<int>(host_ini_read_double("DwgVersion", file.c_str(), section, 3));
    int by_layer_color = static_cast<int>(host_ini_read_double("bUseByLayerColor", file.c_str(), section, 0));
    int by_layer_type = static_cast<int>(host_ini_read_double("bUseByLayerLType", file.c_str(), section, 0));
    const int columns = 70;
    panel_begin(12, columns, -1, -1);
    auto add = [](int row, int c1, int c2, int type, int style, const char* label_utf8, double n1, int* var, int key) {
        panel_add_control(row, c1, c2, type, style, host_text(label_utf8).c_str(), n1, 0, 0, 1, var, nullptr,
                          nullptr, nullptr, nullptr, key, -1, 0, 0, 0);
    };
    add(0, 0, columns - 1, 15, 0, "ＧＹＺ・ＤＷＧの出力形式指定", -1, nullptr, 0);
    add(2, 1, 11, 15, 98, "ﾃﾞｰﾀﾊﾞｰｼﾞｮﾝ", -1, nullptr, 0);
    const char* const versions[7] = {"0:KT3", "1:KT5/R12", "2:R13", "3:R14", "4:2000", "5:2004", "6:2007"};
    // The seven boxes share one variable and box i stands for value i, the number its label begins
    // with. Each is 8 columns wide; the last spans 60 to 67 and fits the 70 columns.
    for (int i = 0; i < 7; ++i) add(2, 12 + 8 * i, 19 + 8 * i, 8, 1, versions[i], i, &version, 101);
    add(4, 1, 18, 15, 98, "BYLAYERの色の処理", -1, nullptr, 0);
    add(4, 19, columns - 1, 6, 0, "レイヤの色と図形の色が同じならBYLAYERを使う", 0, &by_layer_color, 0);
    add(5, 1, 18, 15, 98, "BYLAYERの線種の処理", -1, nullptr, 0);
    add(5, 19, columns - 1, 6, 0, "レイヤの線種と図形の線種が同じならBYLAYERを使う", 0, &by_layer_type, 0);
    panel_activate();
    panel_redraw_all();
    for (;;) {
        prompt_wait_through_table();
        // A request to end the program counts as a cancel, so nothing is written.
        if (host_exit_requested()) {
            x->input_result = 2;
            break;
        }
        if (x->input_result != 1 && x->input_result != 2) continue;
        // Any poll result but 1 ends the panel, and the button that caused it decides below
        // between storing and dropping.
        if (panel_poll() != 1) break;
    }
    panel_reset();
    panel_clear_controls();
    if (x->input_result != 1) return 0;
    host_ini_write_double("DwgVersion", version, file.c_str(), section);
    host_ini_write_double("bUseByLayerColor", by_layer_color, file.c_str(), section);
    host_ini_write_double("bUseByLayerLType", by_layer_type, file.c_str(), section);
    return 1;
}

namespace {

// 1 when the browser ends.
int file_browser_on_key(Browser& b, int key)
{
    Xval* x = host_xval();
    switch (key) {
    case KEY_MAKE: make_folder(b); break;
    case KEY_FOLDER_ROWS:
    case KEY_FILE_ROWS:
    case KEY_LEFT:
    // The control has already changed its value, so a rebuild is all that is left to do. The click
    // is not passed on, because the lists are new and may lie where the control was.
    case KEY_VIEW: build(b); return 0;
    case KEY_PARENT: {
        std::string left;
        const std::string parent = browser_parent_folder(b.folder, &left);
        // At a root the parent is the folder itself, and nothing has to be refilled.
        if (parent == b.folder) break;
        b.select_folder = left;
        change_folder(b, parent);
        break;
    }
    case FILE_BROWSER_KEY_MEMORIES: {
        // The memories open a panel of their own, so this one is closed first and built again even
        // when nothing was chosen.
        close(b);
        char* chosen = host_string_assign(nullptr, b.path().c_str(), nullptr, 0);
        // The string is handed over and the returned pointer takes its place; only that one is
        // freed below. Null means no choice, and folder and name stay.
        chosen = folder_memories_panel(chosen, b.left, b.top, nullptr, nullptr);
        if (chosen != nullptr) split_into(b, chosen);
        host_string_free(chosen);
        b.set_path(b.folder + b.name);
        build(b);
        return 0;
    }
    case KEY_BROWSE: {
        const std::string ext = path_extension_of_name(b.name);
        x->sel_use_ini = 0;
        xval_set_text(x->sel_folder, b.folder);
        xval_set_text(x->sel_file, b.name.empty() ? std::string("xxxxx") : b.name.substr(0, b.name.size() - ext.size()));
        xval_set_text(x->sel_ext, b.name.empty() ? std::string(".GYW") : ext);
        x->sel_title[0] = '\0';
        xval_set_text(x->sel_filter,
                      host_text("TOV(gyp,gyw)|*.gyp;*.gyw|α(gyw)|*.gyw|V2(gyp)|*.gyp|All(*.*)|*.*||"));
        x->sel_mode = 1;
        Xproc* t = host_xproc();
        if (t != nullptr && t->file_run_select_dialog != nullptr) t->file_run_select_dialog();
        if (x->sel_result == 1) {
            split_into(b, std::string(x->sel_folder) + x->sel_file + x->sel_ext);
            // The split has already set the folder; the call is there for the refill.
            change_folder(b, b.folder);
        }
        break;
    }
    case KEY_PATH:
        // The right button on the path field drops the file name and keeps the folder; the left
        // one takes over the text as edited.
        if (x->input_result == 2) {
            b.name.clear();
            change_folder(b, b.folder);
        } else {
            split_into(b, b.path());
            if (!b.folder.empty() && !ends_with_separator(b.folder)) b.folder += "\\";
            change_folder(b, b.folder);
        }
        break;
    case 311:
        close(b);
        dwg_output_options_panel();
        build(b);
        return 0;
    case KEY_LARGE:
        // Only the left button ends the browser with result 1; the other one just sounds.
        if (x->input_result == 1) {
            b.result = 1;
            return 1;
        }
        host_warning_sound();
        break;
    case KEY_TYPES: fill_files(b); break;
    case KEY_ANY:
        // Editing the free pattern also ticks its box, as the pattern would have no effect
        // otherwise. The redraw shows the tick.
        b.bits[3] = 1;
        fill_files(b);
        panel_redraw_all();
        break;
    case -1:
        // The panel was dragged: the following rebuilds keep its place.
        b.left = x->panel_rect[0] - 2;
        // build takes these as the place of the new panel and keeps it inside the view.
        b.top = x->panel_rect[1] - 2;
        return 0;
    case -2:
        // The distance from the panel's corner to the cursor gives the new size in cells. Adding
        // 0.5 before the cast rounds instead of cutting, and the lower bound of 1 rules out a
        // division by zero.
        browser_resize(b.s, static_cast<int>((x->cursor_x - x->panel_rect[0]) / std::max(1, panel_cell_width()) + 0.5),
                       static_cast<int>((x->cursor_y - x->panel_rect[1]) / std::max(1, panel_row_height()) + 0.5));
        build(b);
        return 0;
    default: break;
    }
    // The lists are widgets beside the panel's controls, so a click on them has no key above and
    // is found by its position.
    list_click(b);
    return 0;
}

}  // namespace

std::string& browser_last_path()
{
    // Empty until a browser has ended; file_browse sets it on every way out of its loop, cancel
    // included. The caller gets a reference to the one shared string.
    static std::string path;
    return path;
}

// Brings every value into its range, so that a damaged or hand-edited entry cannot give an
// impossible panel: dir_jsize 100 becomes 32, and any switch other than 0 becomes 1.
BrowserSettings browser_read_settings(const char* file, const char* section)
{
    BrowserSettings s;
    s.list_width = std::max(22, read_int("fil_wsize", 22, file, section));
    s.folder_rows = std::clamp(read_int("dir_jsize", 4, file, section), 3, 32);
    s.file_rows = std::clamp(read_int("fil_jsize", 7, file, section), 7, 32);
    s.wide_left = read_int("left_size_sw", 1, file, section) == 0 ? 0 : 1;
    for (int i = 0; i < 7; ++i) s.foreign[i] = read_int(kForeignKeys[i], 0, file, section) != 0 ? 1 : 0;
    s.preview = read_int("preview_sw", 0, file, section) != 0 ? 1 : 0;
    s.full_name = read_text("full_name", "", file, section);
    if (s.full_name.empty()) s.full_name = home_stored_folder();
    // Without a stored value both drawing kinds are listed, so that a first
    // use shows the drawings of the folder.
    s.type_bits = read_int("file_type_sw", 3, file, section) & 15;
    s.any_pattern = read_text("file_type_any", "*.*", file, section);
    return s;
}

// Uses the same keys as browser_read_settings; a key changed in one must be changed in the other,
// or the value falls back to its default at the next start.
void browser_write_settings(const BrowserSettings& s, const char* file, const char* section)
{
    auto put = [&](const char* key, int v) { host_ini_write_double(key, v, file, section); };
    put("fil_wsize", s.list_width);
    put("dir_jsize", s.folder_rows);
    put("fil_jsize", s.file_rows);
    put("left_size_sw", s.wide_left);
    for (int i = 0; i < 7; ++i) put(kForeignKeys[i], s.foreign[i]);
    put("preview_sw", s.preview);
    host_ini_write_string("full_name", s.full_name.c_str(), file, section);
    put("file_type_sw", s.type_bits);
    host_ini_write_string("file_type_any", s.any_pattern.c_str(), file, section);
}

std::vector<std::string> browser_patterns(const BrowserSettings& s, const std::string& first,
                                          const std::string& second)
{
    std::vector<std::string> out;
    if ((s.type_bits & 1) != 0) out.push_back(first);
    if ((s.type_bits & 2) != 0) out.push_back(second);
    if ((s.type_bits & 4) != 0) out.push_back("*.*");
    if ((s.type_bits & 8) != 0) out.push_back(s.any_pattern);
    // The foreign boxes are visible only with the wide left side. With the narrow one their flags
    // are kept but add no pattern, so no hidden box has an effect.
    if (s.wide_left != 1) return out;
    // Two places for each kind; null fills the second where there is only one pattern.
    static const char* const kForeignPatterns[7][2] = {{"*.gyx", "*.gyz"}, {"*.dwg", nullptr}, {"*.jwc", nullptr},
                                                        {"*.jww", nullptr}, {"*.dxf", nullptr}, {"*.p21", nullptr},
                                                        {"*.sfc", nullptr}};
    for (int i = 0; i < 7; ++i) {
        if (s.foreign[i] == 0) continue;
        for (const char* p : kForeignPatterns[i])
            if (p != nullptr) out.push_back(p);
    }
    return out;
}

// Cuts off the last part of a folder: "C:\a\b\" gives the folder above, and `left` becomes "b". At
// a root the folder itself comes back with `left` empty, which callers recognise by comparing.
std::string browser_parent_folder(const std::string& folder, std::string* left)
{
    if (left != nullptr) left->clear();
    std::string f = folder;
    if (!ends_with_separator(f)) f += "\\";
    // Without its closing backslash the last folder stands where a file name would, so the path
    // splitter can separate it.
    std::string inner = f.substr(0, f.size() - 1);
    std::string parent, name;
    jump_split_path(inner, parent, name);
    // Nothing above or nothing to cut off, or just a drive such as "C:": this is a root.
    if (parent.empty() || name.empty() || (inner.size() == 2 && inner[1] == ':')) return f;
    if (left != nullptr) *left = name;
    return parent;
}

int browser_columns(const BrowserSettings& s) { return std::max(s.list_width, 22) + (s.wide_left == 1 ? 8 : 4); }

int browser_rows(const BrowserSettings& s)
{
    // Two head rows and the bottom row make the 3. With 4 folder and 7 file rows that is 14, and
    // 18 with the preview.
    return s.file_rows + s.folder_rows + 3 + (s.preview != 0 ? 4 : 0);
}

void browser_resize(BrowserSettings& s, int columns, int rows)
{
    const int left = s.wide_left == 1 ? 8 : 4;
    const int extra = s.preview != 0 ? 4 : 0;
    columns = std::max(columns, left + 22);
    // 13 is the smallest panel: 3 folder rows, 7 file rows and the 3 fixed ones.
    rows = std::max(rows, 13 + extra);
    s.list_width = columns - left;
    // The folder rows keep their number and the file rows take the rest: 30 rows with 4 folder
    // rows and no preview give 23. With 13 rows the rest would be 6, and the limit makes it 7.
    s.file_rows = std::clamp(rows - s.folder_rows - 3 - extra, 7, 32);
}

std::string browser_make_folder(const std::string& folder, const std::string& name)
{
    // A separator or ".." would lead out of the given folder, so the name must be a single plain
    // part. The other characters are those Windows does not allow in names.
    if (name.empty() || name.find_first_of("\\/:*?\"<>|") != std::string::npos || name == "." || name == "..")
        return {};
    const std::string made = folder + name;
    if (!platform::make_new_folder(platform::to_posix_path(made))) return {};
    // Closed with a backslash, so the caller can use it as the current folder directly.
    return made + "\\";
}

bool browser_remove_empty_folder(const std::string& folder)
{
    return platform::remove_empty_folder(platform::resolve_stored_path(folder));
}

// Opens the browser and returns 1 only when it was ended with the "<大>" button. Settings and last
// path are stored on every way out of the loop, even after a cancel.
int file_browse(int x, int y, const char* folder, const char* file, const char* first, const char* second,
                const char* /*title*/, const char* settings_file, const char* settings_section)
{
    Xval* xv = host_xval();
    if (xv == nullptr) return 0;
    Browser b;
    b.s = browser_read_settings(settings_file, settings_section);
    // The remembered path comes first, then folder and file given by the caller replace their part
    // separately. A file given without a folder is thus looked for in the remembered folder.
    split_into(b, b.s.full_name);
    if (folder != nullptr && folder[0] != '\0') b.folder = folder;
    if (!b.folder.empty() && !ends_with_separator(b.folder)) b.folder += "\\";
    if (file != nullptr && file[0] != '\0') b.name = file;
    b.set_path(b.folder + b.name);
    b.first = first != nullptr && first[0] != '\0' ? first : "*.GYP";
    b.second = second != nullptr && second[0] != '\0' ? second : "*.GYW";
    for (int i = 0; i < 4; ++i) b.bits[i] = (b.s.type_bits >> i) & 1;
    // The panel's text field needs a host string it can replace, so the pattern is copied out of
    // the settings.
    b.any_pattern = host_string_assign(nullptr, b.s.any_pattern.c_str(), nullptr, 0);
    b.left = x;
    b.top = y;
    build(b);
    xval_set_text(xv->prompt_text, host_text("ファイル選択"));
    for (;;) {
        // The message line shows the prompt text (the summary of the file
        // clicked last).
        const std::string shown = xv->prompt_text;
        Xproc* t = host_xproc();
        if (t != nullptr && t->prompt_wait_confirm != nullptr)
            t->prompt_wait_confirm(shown.c_str());
        else
            prompt_wait_confirm(shown.c_str());
        if (host_exit_requested()) {
            xv->input_result = 2;
            break;
        }
        if (xv->input_result != 1 && xv->input_result != 2) continue;
        // The poll did not assign the click to the panel, which ends the browser with the button
        // pressed.
        if (panel_poll() != 1) break;
        if (file_browser_on_key(b, xv->panel_result) == 1) break;
    }
    // Taken before the panel is closed, since it still decides below whether the choice is handed
    // out.
    const int button = xv->input_result;
    close(b);
    // The boxes and the pattern field have the last word, as their text and ticks may be newer
    // than the settings.
    b.s.type_bits = b.bits[0] | b.bits[1] << 1 | b.bits[2] << 2 | b.bits[3] << 3;
    b.s.any_pattern = b.any_pattern != nullptr ? b.any_pattern : "*.*";
    b.s.full_name = b.path();
    browser_write_settings(b.s, settings_file, settings_section);
    browser_last_path() = b.path();
    // A left click that ends the loop hands out the choice too, although the return value stays 0;
    // callers that need to tell the two apart must look at the result.
    if (b.result == 1 || button == 1) {
        const std::string ext = path_extension_of_name(b.name);
        xval_set_text(xv->sel_folder, b.folder);
        // Name and extension are handed out apart: "plan.gyw" gives "plan" and ".gyw", and an
        // empty name gives two empty texts.
        xval_set_text(xv->sel_file, b.name.substr(0, b.name.size() - ext.size()));
        xval_set_text(xv->sel_ext, ext);
    }
    return b.result;
}
