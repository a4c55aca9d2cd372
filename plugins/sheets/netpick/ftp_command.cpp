// FTPSELFILE: the selector for the location, then a small panel with the
// host's read and write options that opens the chosen drawing ("呼び出し")
// or stores the current one there ("登　録").
#include <cstdio>
#include <cstring>

#include "plugins/common/host_services.h"
#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/netpick/netpick_run.h"
#include "plugins/sheets/netpick/netpick_state.h"
#include "plugins/sheets/netpick/transfers.h"
#include "setup/ftp/ftp_easy.h"

namespace netpick {

namespace {

constexpr int kActionRows = 7, kActionColumns = 42;
constexpr int kOpenKey = 101, kCancelKey = 102, kStoreKey = 103, kBrowseKey = 231;

void action_text_field(int row, int first, int last, char** text, bool editable, int key)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, 11, 1, "", 0.0, editable ? 0.0 : 1.0, 0.0, 0.0,
                                             static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr), text, key,
                                             -1.0, -1.0, -1.0, -1.0);
}

struct ActionTexts {
    char* file = nullptr;    // name + extension, editable
    char* folder = nullptr;  // display only
};

void action_build(ActionTexts& t)
{
    using namespace plugkit;
    Xval* x = xv();
    ZumenRecord* z = drawing();
    const int cw = panel_cell_width() > 0 ? panel_cell_width() : 8;
    const int rh = panel_row_height() > 0 ? panel_row_height() : 16;
    const int left = static_cast<int>(z->dvxmax) / 2 - 18 * cw;
    const int top = static_cast<int>(z->dvymax) / 2 - 5 * rh / 2;
    host<&Xproc::panel_clear_controls>();
    host<&Xproc::panel_begin>(kActionRows, kActionColumns, left, top);
    const int columns = x->panel_columns > 0 ? x->panel_columns : kActionColumns;
    add_options(0, 2, 7, &x->read_view_mode, 0, 0,
                {"\x8D\xC5\x91\xE5" /* 最大 */, "\x8C\xBB\x8D\xDD" /* 現在 */, "\x90}\x96\xCA" /* 図面 */});
    add_control(0, 9, 11, kCheckBox, 1, "GYW", 0, 0, 0, 1, &x->read_ext_change_sw, nullptr, 0);
    add_control(0, 16, 22, kCheckBox, 1, "\x8Ag\x92\xA3""DXF" /* 拡張DXF */, 0, 0, 0, 1, &x->dxf_extention_sw, nullptr, 0);
    add_control(0, 30, 31, kCheckBox, 1, "\x96\x84" /* 埋 */, 0, 0, 0, 1, &x->control_text_write, nullptr, 0);
    add_control(0, 36, 39, kCheckBox, 1, "\x88\xB3\x8Fk" /* 圧縮 */, 0, 0, 0, 1, &state().compress, nullptr, 0);
    add_control(1, 2, 11, kPushButton, 1, "\x8C\xC4\x82\xD1\x8Fo\x82\xB5" /* 呼び出し */, 0, 0, 0, 0, nullptr, nullptr, kOpenKey);
    add_control(1, 16, 25, kPushButton, 1, "\x83L\x83\x83\x83\x93\x83Z\x83\x8B" /* キャンセル */, 0, 0, 0, 0, nullptr, nullptr, kCancelKey);
    add_control(1, 30, 39, kPushButton, 1, "\x93o\x81@\x98^" /* 登　録 */, 0, 0, 0, 0, nullptr, nullptr, kStoreKey);
    add_control(2, 2, 3, kCheckBox, 1, "\x96\x84" /* 埋 */, 0, 0, 0, 1, &x->control_text_read, nullptr, 0);
    add_control(2, 30, 39, kCheckBox, 1, "\xCA\xDE\xAF\xB8\xB1\xAF\xCC\xDF" /* ﾊﾞｯｸｱｯﾌﾟ */, 0, 0, 0, 1, &x->back_up_sw, nullptr, 0);
    add_control(3, 2, 5, kPushButton, 98, "\xCC\xA7\xB2\xD9" /* ﾌｧｲﾙ */, 0, 0, 0, 0, nullptr, nullptr, 0);
    action_text_field(3, 6, columns - 3, &t.file, true, 0);
    action_text_field(4, 2, columns - 3, &t.folder, false, 104);
    add_control(5, 2, 5, kPushButton, 98, "\xBA\xD2\xDD\xC4" /* ｺﾒﾝﾄ */, 0, 0, 0, 0, nullptr, nullptr, 0);
    action_text_field(5, 6, columns - 3, &state().comment, true, 0);
    add_control(6, 2, 11, kCheckBox, 0, "\x93\xAF\x8E\x9E\x8F\x91\x8D\x9E" /* 同時書込 */, 0, 0, 0, 1, &x->dual_save_sw_00, nullptr, 888);
    action_text_field(6, 12, columns - 10, &x->dual_save_path_00, true, 888);
    add_control(6, columns - 9, columns - 6, kPushButton, 1, "\x8EQ\x8F\xC6" /* 参照 */, 0, 0, 0, 0, nullptr, nullptr, kBrowseKey);
    host<&Xproc::panel_redraw_all>();
}

// The view after a successful open, as read_view_mode says.
void action_view_after_open(const double (&before)[4])
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    // The window the drawing file records (x min, y min, x max), as the
    // reader keeps it in the header block.
    const double* stored = z->header + 47;
    if (x->read_view_mode == 1) {
        plugkit::host<&Xproc::host_set_view_window>(z, before[0], before[1], before[2], before[3], 0);
    } else if (x->read_view_mode == 2 && stored[2] - stored[0] > 1) {
        plugkit::host<&Xproc::host_set_view_window>(z, stored[0], stored[1], stored[2], stored[1], 0);
    } else {
        plugkit::host<&Xproc::host_fit_view_to_drawing>();
    }
    plugkit::host<&Xproc::host_redraw_view>();
}

void action_failed(const char* pattern, const std::string& path)
{
    plugkit::host<&Xproc::play_error_sound>();
    plugkit::set_prompt_with(pattern, plugkit::shown_path(path).c_str());
    plugkit::host<&Xproc::prompt_wait_current>();
}

// The action panel's loop; returns when the command ends.
void action_panel(const std::string& folder, const std::string& file)
{
    ActionTexts t;
    set_host_string(t.file, file);
    set_host_string(t.folder, folder);
    const std::string full = folder + file;
    action_build(t);
    for (;;) {
        int key = 0;
        if (!plugkit::panel_input("")) {
            if (plugkit::input_result() != 1) break;
            plugkit::set_prompt_with("\x8C\xC4\x82\xD1\x8Fo\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H[%s]" /* 呼び出しますか？[%s] */, plugkit::shown_path(full).c_str());
            plugkit::host<&Xproc::prompt_wait_current>();
            if (plugkit::input_result() != 1) continue;
            key = kOpenKey;
        } else {
            key = plugkit::panel_key();
        }
        if (key == kCancelKey) break;
        if (key == kBrowseKey) {
            choose_dual_save_folder();
            continue;
        }
        if (key == kOpenKey) {
            plugkit::panel_close();
            ZumenRecord* z = plugkit::drawing();
            z->control_text_read = plugkit::xv()->control_text_read;
            const double before[4] = {z->dwxmin, z->dwymin, z->dwxmax, z->dwymax};
            const int result = open_drawing_from_path(full, 0, 0);
            if (result == 1) {
                action_view_after_open(before);
                break;
            }
            if (result != 200) action_failed("[%s]\x82\xCC\x8C\xC4\x82\xD1\x8Fo\x82\xB5\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD" /* [%s]の呼び出しに失敗しました */, full);
            action_build(t);
            continue;
        }
        if (key == kStoreKey) {
            plugkit::panel_close();
            const std::string target = folder + host_string_text(t.file);
            if (drawing_path_exists(target)) {
                plugkit::set_prompt_with("\x81u%s\x81v\x82\xCD\x82\xB7\x82\xC5\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81""B\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xC4\x82\xE0\x82\xE6\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81H" /* 「%s」はすでに存在します。上書きしてもよいですか？ */,
                                         plugkit::shown_path(target).c_str());
                plugkit::host<&Xproc::prompt_wait_current>();
                if (plugkit::input_result() != 1) {
                    action_build(t);
                    continue;
                }
            }
            ZumenRecord* z = plugkit::drawing();
            const std::string comment = comment_for_store(host_string_text(state().comment));
            plugkit::copy_whole_characters(z->drawing_comment, sizeof z->drawing_comment, comment.c_str());
            z->control_text_write = plugkit::xv()->control_text_write;
            const int result = store_drawing_to_path(target, 0, -1.0, 0);
            if (result == 1 || result == 200) break;
            action_failed("[%s]\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD" /* [%s]書き込みに失敗しました */, target);
            action_build(t);
        }
    }
    plugkit::panel_close();
    free_host_string(t.file);
    free_host_string(t.folder);
}

}  // namespace

std::string comment_for_store(const std::string& comment)
{
    size_t used = 0;
    while (used < comment.size()) {
        const size_t len = plugkit::cp932_lead_byte(static_cast<unsigned char>(comment[used])) ? 2 : 1;
        if (used + len > 80) break;
        used += len;
    }
    return comment.substr(0, used);
}

void run_ftpselfile()
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    if (x == nullptr || z == nullptr) return;
    CommandState& s = state();
    s.connected_host = "*.*";
    s.compress = 0;
    const std::string stored_login = read_setting_text("ftp_login_name", kCommandSection, "");
    std::string stored_password = read_setting_text("ftp_login_pass", kCommandSection, "");
    set_host_string(s.login, stored_login);
    s.password = read_password_setting("ftp_login_pass", kCommandSection);
    std::string original_password = s.password;
    set_host_string(s.entry, "");
    set_host_string(s.mask, "");
    set_host_string(s.comment, comment_for_store(z->drawing_comment));
    PathParts parts;
    split_drawing_path(z->file_path, parts);
    const bool accepted = ftp_file_selector(static_cast<int>(x->cursor_x), static_cast<int>(x->cursor_y), parts.drive,
                                            parts.folder, parts.name, parts.ext);
    // The login is written back when the selector ended on an FTP location;
    // a local one empties the panel's login, which must not erase the stored
    // one (a clear password of old settings is still written back protected).
    PathParts last;
    if (split_drawing_path(s.selector_path, last) == PathClass::Ftp) {
        write_setting_text("ftp_login_name", host_string_text(s.login), kCommandSection);
        write_password_setting("ftp_login_pass", s.password, kCommandSection);
    } else if (!stored_password.empty() && stored_password.rfind("QVSEC1:", 0) != 0) {
        write_password_setting("ftp_login_pass", original_password, kCommandSection);
    }
    plugkit::wipe_secret(original_password);
    plugkit::wipe_secret(stored_password);
    if (accepted) action_panel(x->sel_folder, std::string(x->sel_file) + x->sel_ext);
    free_host_string(s.login);
    free_host_string(s.entry);
    free_host_string(s.mask);
    free_host_string(s.comment);
    plugkit::wipe_secret(s.password);
    plugkit::host<&Xproc::host_panel_at_cursor>();
}

}  // namespace netpick
