#include "main/commands/iconpages/key_assignment.h"

#include <cstdio>
#include <string>
#include <vector>

#include "main/base/host_strings.h"
#include "main/commands/command_support.h"
#include "main/commands/iconpages/gbutton_setup.h"
#include "main/host/input/input_source.h"
#include "main/host/input/type_ahead.h"
#include "main/host/runner/command_runner.h"
#include "main/host/settings/key_tables.h"
#include "main/shell/panels/panel_controls.h"

using namespace builtin_cmd;

namespace {

constexpr int kTextField = 11;

// Working copies of one table, put back only when asked.
class TableCopy {
public:
    explicit TableCopy(HostKeyTable table) : table_(table), texts_(static_cast<size_t>(host_key_table_size(table)), nullptr)
    {
        for (size_t n = 0; n < texts_.size(); ++n) {
            const char* raw = host_key_raw(table, static_cast<int>(n));
            texts_[n] = host_string_assign(nullptr, raw != nullptr ? raw : "", nullptr, 0);
        }
    }
    ~TableCopy()
    {
        for (char*& t : texts_) t = static_cast<char*>(host_string_free(t));
    }
    TableCopy(const TableCopy&) = delete;
    TableCopy& operator=(const TableCopy&) = delete;
    char** entry(int n) { return &texts_[static_cast<size_t>(n)]; }
    void keep()
    {
        for (size_t n = 0; n < texts_.size(); ++n) host_set_key_raw(table_, static_cast<int>(n), texts_[n]);
    }

private:
    HostKeyTable table_;
    std::vector<char*> texts_;
};

void key_assignment_text_field(int row, int first, int last, char** text, int key)
{
    hw_panel_add_control(row, first, last, kTextField, -1, "", 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, text, key,
                         -1, -1, -1, -1);
}

void label(int row, int first, int last, const std::string& text)
{
    add_control(row, first, last, kLabel, 0, text.c_str(), 0, 0, 0, 0, nullptr, 0);
}

// Runs the panel built by the caller until an input outside it; true when
// it was left with a left click (keep the edits).
bool key_assignment_run_panel()
{
    t()->panel_redraw_all();
    while (panel_input()) {
    }
    const bool keep = xv()->input_result == 1 && !host_exit_requested();
    t()->panel_reset();
    return keep;
}

void function_key_panel()
{
    TableCopy copy(KEYS_FUNCTION);
    const int columns = 30;
    hw_panel_begin(16, columns, -1, -1);
    label(0, 0, columns - 1, sj("ﾌｧﾝｸｼｮﾝｷｰ 設定"));
    for (int n = 1; n <= 15; ++n) {
        char number[8];
        std::snprintf(number, sizeof number, "%d", n);
        label(n, 0, 2, number);
        key_assignment_text_field(n, 3, columns - 1, copy.entry(n), 1000 + n);
    }
    if (key_assignment_run_panel()) copy.keep();
}

// The rows of a page of the keyboard or CTRL-key panel.
void key_page_rows(TableCopy& copy, int page, int columns)
{
    for (int row = 1; row <= 10; ++row) {
        const int c = 10 * page + row;
        if (c >= 256) {
            label(row, 0, columns - 1, "-");
            continue;
        }
        char code[16];
        std::snprintf(code, sizeof code, "%3.0f", static_cast<double>(c));
        std::string shown = code;
        shown += "  ";
        if (c >= 0x20 && c < 0x7F) shown += static_cast<char>(c);
        label(row, 0, 5, shown);
        key_assignment_text_field(row, 6, columns - 1, copy.entry(c), 2000 + c);
    }
}

// "直接": the next key pressed, as the view's key handlers put it into the
// type-ahead buffer (a byte, or a Ctrl key as 254 and its code).  The
// keyboard panel takes a plain key; the CTRL panel only a Ctrl key and
// plays the error sound for anything else, waiting on.  Esc, a right
// click or the closing program end the wait: -1.  Pending keys and clicks
// are dropped first, so only a key pressed now counts.
int read_direct_key(bool ctrl)
{
    host_clear_typeahead();
    host_clear_input_event();
    for (;;) {
        if (host_exit_requested()) return -1;
        if (host_typeahead_length() == 0) host_pump_message(0);
        HostButtonEvent e;
        bool right = false;
        while (host_take_button_event(e))
            if ((e.buttons & 2) != 0) right = true;
        if (right) {
            host_clear_input_event();
            return -1;
        }
        if (host_typeahead_length() == 0) continue;
        const int first = host_pop_typeahead_key();
        int code = first;
        if (first == 254 || first == 255) code = host_pop_typeahead_key();
        if (first == 27) return -1;
        if (ctrl ? first == 254 && code > 0 : first != 254 && first != 255 && code > 0) return code;
        t()->play_error_sound();
    }
}

// "直接" asks for a key (click 1 left: to set, 2 right: to clear); its code,
// or -1 when the wait was ended.
int ask_direct_key(bool ctrl, int click)
{
    const std::string asked = sj(click == 1 ? "設定したい キーを押して下さい。" : "設定を消去したい キーを押して下さい。");
    t()->message_line_show(asked.c_str());
    const int c = read_direct_key(ctrl);
    t()->message_line_clear();
    host_clear_input_event();
    return c > 0 && c < 256 ? c : -1;
}

// With the key's page shown: its entry offered for editing in the message
// line (a non-empty line replaces it), or after a question emptied.
void edit_direct_entry(TableCopy& copy, int c, int click)
{
    Xval* x = xv();
    char** entry = copy.entry(c);
    const std::string old = *entry != nullptr ? *entry : "";
    if (click == 1) {
        char code[16];
        std::snprintf(code, sizeof code, "[%d]", c);
        xval_set_text(x->prompt_text2, code);
        xval_set_text(x->prompt_text, old);
        x->message_input_kind = 0;
        hw_input_value_in_message_line(-1, -1, -1, -1);
        const std::string typed = xval_text(x->prompt_text);
        if (!typed.empty() && x->input_result == 1) *entry = host_string_assign(*entry, typed.c_str(), nullptr, 0);
    } else {
        const std::string ask = sj("削除 [") + old + "]";
        if (hw_prompt_wait_confirm(ask.c_str()) == 1) *entry = host_string_assign(*entry, "", nullptr, 0);
    }
    host_clear_input_event();
}

void key_panel(HostKeyTable table)
{
    TableCopy copy(table);
    const bool ctrl = table == KEYS_CTRL;
    const int columns = 30;
    constexpr int kDirect = 701;
    int page = 0;
    int direct_code = -1, direct_click = 0;  // a key taken by "直接", edited once its page shows
    // Turning the page keeps the panel where it opened.
    const int at_x = static_cast<int>(xv()->cursor_x), at_y = static_cast<int>(xv()->cursor_y);
    for (;;) {
        hw_panel_begin(11, columns, at_x, at_y);
        label(0, 0, 7, sj("キー割付"));
        // The page number, typed (0 to 25).
        add_control(0, 8, 12, kTextField, -1, "%2.0f", 1, 0, 0, 25, &page, 700);
        const std::string direct = sj("直接");
        add_control(0, columns - 5, columns - 1, kButton, 1, direct.c_str(), 0, 0, 0, 0, nullptr, kDirect);
        key_page_rows(copy, page, columns);
        t()->panel_redraw_all();
        if (direct_code > 0) {
            edit_direct_entry(copy, direct_code, direct_click);
            direct_code = -1;
            t()->panel_reset();
            continue;
        }
        const int shown = page;
        bool again = false;
        while (panel_input()) {
            if (xv()->panel_result == kDirect) {
                direct_click = xv()->input_result == 2 ? 2 : 1;
                direct_code = ask_direct_key(ctrl, direct_click);
                if (direct_code > 0) page = (direct_code - 1) / 10;
                again = true;
                break;
            }
            if (page != shown) {
                again = true;
                break;
            }
        }
        if (host_exit_requested()) again = false;
        if (again) {
            t()->panel_reset();
            continue;
        }
        const bool keep = xv()->input_result == 1 && !host_exit_requested();
        t()->panel_reset();
        if (keep) copy.keep();
        return;
    }
}

void wheel_panel()
{
    TableCopy copy(KEYS_WHEEL);
    const int columns = 35;
    int drag = xv()->drag_zoom_sw;
    hw_panel_begin(8, columns, -1, -1);
    label(0, 0, columns - 1, sj("マウスホイールの設定"));
    const char* names[5] = {"前回転", "後回転", "クﾘｯク", "前回転+CTRL", "後回転+CTRL"};
    for (int n = 0; n < 5; ++n) {
        label(1 + n, 0, 10, sj(names[n]));
        key_assignment_text_field(1 + n, 11, columns - 1, copy.entry(n), 3000 + n);
    }
    label(6, 0, columns - 1, sj("ダウンドラッグで"));
    const std::string none = sj("何もしない"), zoom = sj("ズーム"), pan = sj("パンニング");
    hw_panel_add_option_buttons(7, 0, 29, &drag, 0, 3100, none.c_str(), zoom.c_str(), pan.c_str(), nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr);
    // The drag choice is kept like the other edits: a right click drops it.
    if (key_assignment_run_panel()) {
        copy.keep();
        xv()->drag_zoom_sw = drag;
    }
}

}  // namespace

void cmd_assign_keys()
{
    Xval* x = xv();
    if (x == nullptr) return;
    int use = x->key_assign_on;
    const std::string rows[5] = {sj("ﾌｧﾝｸｼｮﾝｷｰ　　割付　→"), sj("キーボード　　割付　→"), sj("ＣＴＲＬキー　割付　→"),
                                 sj("Ｇﾎﾞﾀﾝ(ﾂｰﾙﾊﾞｰ)割付　→"), sj("ホイール割付　→")};
    const std::string use_label = sj("上記割付を使う");
    for (;;) {
        hw_panel_begin(6, 24, -1, -1);
        for (int r = 0; r < 5; ++r) add_control(r, 0, 23, kButton, 1, rows[r].c_str(), 0, 0, 0, 0, nullptr, 991 + r);
        add_control(5, 0, 23, kCheckBox, 1, use_label.c_str(), 1, 0, 0, 1, &use, 996);
        t()->panel_redraw_all();
        int chosen = 0;
        while (panel_input()) {
            if (x->panel_result >= 991 && x->panel_result <= 995) {
                chosen = x->panel_result;
                break;
            }
        }
        const bool left = x->input_result == 1 && !host_exit_requested();
        t()->panel_reset();
        if (chosen == 0) {
            if (left) x->key_assign_on = use;
            break;
        }
        switch (chosen) {
        case 991: function_key_panel(); break;
        case 992: key_panel(KEYS_CHAR); break;
        case 993: key_panel(KEYS_CTRL); break;
        case 994: cmd_gbutton_setup(); break;
        case 995: wheel_panel(); break;
        default: break;
        }
        if (host_exit_requested()) break;
    }
    host_convert_key_tables();
}
