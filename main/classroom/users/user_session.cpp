#include "main/classroom/users/user_session.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "main/base/host_strings.h"
#include "main/host/input/input_source.h"
#include "main/host/input/type_ahead.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/runner/command_runner.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_paths.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/classroom/link/block_fetch.h"
#include "main/classroom/users/attendance_log.h"
#include "main/classroom/users/user_info_file.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_poll.h"
#include "platform/system/message_box.h"

namespace {

constexpr int kUserNumberKeyField = 101;
constexpr int kUserFieldKey = 200;  // + the detail
constexpr int kUserChoiceKey = 300;

long g_user_login_seconds = 0;

void user_warning_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_error_sound != nullptr) t->play_error_sound();
}

size_t user_name_bytes(const Xval* x) { return std::strlen(user_detail_text(x, USER_NAME)); }

void user_set_detail(Xval* x, int detail, const std::string& text)
{
    char** field = user_detail_field(x, detail);
    if (field != nullptr) *field = host_string_assign(*field, text.c_str(), nullptr, 0);
}

void user_hide_panel()
{
    panel_reset();
    panel_clear_controls();
}

void user_add_label(int row, int first, int last, const char* utf8)
{
    panel_add_control(row, first, last, 1, 0, host_text(utf8).c_str(), 0, 0, 0, 0, nullptr, nullptr, nullptr,
                      nullptr, nullptr, 0, -1, 0, 0, 0);
}

void user_add_text_field(Xval* x, int row, int first, int last, int detail, int kind)
{
    panel_add_control(row, first, last, 11, -1, nullptr, kind, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                      user_detail_field(x, detail), kUserFieldKey + detail, -1, 0, 0, 0);
}

// Where the roster holds the student its fields are shown, not edited: an
// edit is put back at once.
void user_redraw_roster_fields()
{
    for (int d : {USER_NAME, USER_COMPANY, USER_DEPARTMENT, USER_POSTAL}) panel_redraw_keyed(kUserFieldKey + d);
}

bool user_take_roster(Xval* x)
{
    RosterEntry e;
    if (x->student_number <= 0 || roster_lookup(x->student_number, e) != 1) return false;
    user_set_detail(x, USER_NAME, e.name);
    user_set_detail(x, USER_COMPANY, e.school);
    user_set_detail(x, USER_DEPARTMENT, e.course);
    user_set_detail(x, USER_POSTAL, e.klass);
    return true;
}

// -1 no roster can be read, 0 the number is not in it, 1 found.
int user_roster_state(long number)
{
    std::string p2;
    if (!classroom_log_folder(host_program_folder(), p2)) return -1;
    RosterEntry e;
    return roster_lookup_in(p2, number, e);
}

void user_normal_panel(Xval* x, Xproc* t)
{
    panel_begin(14, 40, -1, -1);
    user_add_label(0, 0, 39, "Quorvel-CAD バージョンとユーザー情報");
    char version[64];
    std::snprintf(version, sizeof version, "Ver.%5.3f", x->host_version - 100.0 * static_cast<int>(x->host_version / 100.0));
    panel_add_control(1, 0, 39, 1, 0, version, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    const std::string link = user_info_link_line();
    panel_add_control(2, 0, 39, 1, 0, link.c_str(), 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, -1,
                      0, 0, 0);
    const char* labels[USER_DETAIL_COUNT] = {"氏名", "会社", "部署", "〒　", "住所１", "住所２", "TEL ", "FAX "};
    for (int d = 0; d < USER_DETAIL_COUNT; ++d) {
        user_add_label(3 + d, 0, 5, labels[d]);
        const bool half = d == USER_POSTAL || d == USER_TEL || d == USER_FAX;
        user_add_text_field(x, 3 + d, 6, 39, d, half ? 11 : 0);
    }
    panel_activate();
    panel_redraw_all();
    for (;;) {
        x->input_result = 0;
        t->host_wait_input();
        if (host_exit_requested()) break;
        if (x->input_result != 1 && x->input_result != 2) continue;
        if (panel_poll() == 1) continue;
        // A click outside ends the panel once a name is there.
        if (user_name_bytes(x) >= 2) break;
        user_warning_sound();
    }
    user_hide_panel();
    user_info_write(x, user_info_file_path());
}

void user_school_panel(Xval* x, Xproc* t)
{
    int choice = 0;
    panel_begin(7, 24, -1, -1);
    user_add_label(0, 0, 16, "ログイン");
    panel_add_control(0, 17, 23, 15, 1, host_text("ＯＫ").c_str(), -1, 1, 1, 0, &choice, nullptr, nullptr, nullptr,
                      nullptr, kUserChoiceKey, -1, 0, 0, 0);
    panel_add_control(1, 17, 23, 15, 1, host_text("ｷｬﾝｾﾙ").c_str(), -1, 2, 1, 0, &choice, nullptr, nullptr,
                      nullptr, nullptr, kUserChoiceKey, -1, 0, 0, 0);
    user_add_label(1, 0, 8, "学籍番号*");
    panel_add_control(1, 9, 16, 11, -1, nullptr, 1, 0, 0, 1999999999, &x->student_number, nullptr, nullptr, nullptr,
                      nullptr, kUserNumberKeyField, -1, 0, 0, 0);
    const struct {
        int detail;
        const char* label;
    } rows[] = {{USER_NAME, "氏名"}, {USER_COMPANY, "学校"}, {USER_DEPARTMENT, "学科"}, {USER_POSTAL, "クラス"}};
    for (int r = 0; r < 4; ++r) {
        user_add_label(2 + r, 0, 5, rows[r].label);
        user_add_text_field(x, 2 + r, 6, 23, rows[r].detail, 0);
    }
    panel_activate();
    panel_redraw_all();
    bool from_roster = x->student_number > 0 && user_take_roster(x);
    if (from_roster) user_redraw_roster_fields();
    for (;;) {
        x->input_result = 0;
        t->host_wait_input();
        if (host_exit_requested()) {
            user_hide_panel();
            return;
        }
        if (x->input_result != 1 && x->input_result != 2) continue;
        if (panel_poll() != 1) {
            user_warning_sound();
            continue;
        }
        if (x->panel_result == kUserNumberKeyField) {
            from_roster = user_take_roster(x);
            user_redraw_roster_fields();
            continue;
        }
        if (from_roster && x->panel_result >= kUserFieldKey && x->panel_result < kUserFieldKey + USER_DETAIL_COUNT) {
            user_take_roster(x);
            user_redraw_roster_fields();
            continue;
        }
        if (choice == 2) {
            user_hide_panel();
            host_request_exit();
            return;
        }
        if (choice != 1) continue;
        // A readable roster must hold the number, and its fields count.
        const int roster = x->student_number > 0 ? user_roster_state(x->student_number) : 0;
        if (roster == 1) user_take_roster(x);
        if (x->student_number <= 0 || user_name_bytes(x) < 2 || roster == 0) {
            user_warning_sound();
            choice = 0;
            panel_redraw_keyed(kUserChoiceKey);
            continue;
        }
        break;
    }
    user_hide_panel();
    user_info_write(x, user_info_file_path());
    if (attendance_log_write(0) != 1)
        platform::message_box(host_text("出席記録を書き込めませんでした。"), "", platform::MB_OK_ONLY);
    // SYUSSEKI is the installation's own command, when it has one.
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.find_icon_button != nullptr) {
        const int index = hooks.find_icon_button("SYUSSEKI");
        if (index >= 0 && index < XVAL_ICON_BUTTONS && x->icon_buttons[index] != nullptr) host_queue_command("SYUSSEKI_");
    }
    host_command_run_count() = 0;
}

void user_info_load_hook()
{
    Xval* x = host_xval();
    if (x != nullptr) user_info_read(x, user_info_file_path());
}

void user_info_start_hook()
{
    if (is_classroom_mode() == 1 || user_info_complete() == 0) user_info_fresh_panel();
}

void user_classroom_log_event(int what)
{
    if (what == 1 && attendance_log_write(1) != 1)
        platform::message_box(host_text("出席記録を書き込めませんでした。"), "", platform::MB_OK_ONLY);
}

}  // namespace

int is_classroom_mode() { return classroom_marker_present(host_program_folder()) ? 1 : 0; }

int user_info_complete()
{
    const Xval* x = host_xval();
    if (x == nullptr || user_name_bytes(x) < 2) return 0;
    if (is_classroom_mode() == 1 && x->student_number <= 0) return 0;
    return 1;
}

int roster_lookup(long number, RosterEntry& out)
{
    std::string p2;
    if (!classroom_log_folder(host_program_folder(), p2)) return 0;
    return roster_lookup_in(p2, number, out) == 1 ? 1 : 0;
}

int attendance_log_write(int kind)
{
    const Xval* x = host_xval();
    if (x == nullptr) return 0;
    std::string p2;
    if (!classroom_log_folder(host_program_folder(), p2)) return 0;
    AttendanceEntry who;
    who.number = x->student_number;
    who.name = user_detail_text(x, USER_NAME);
    who.klass = user_detail_text(x, USER_POSTAL);
    return attendance_log_write_in(p2, who, kind, attendance_clock_now(), host_command_run_count(),
                                   g_user_login_seconds);
}

std::string user_info_link_line()
{
    const Xval* x = host_xval();
    if (x == nullptr || x->winsock_use != 1) return host_text("通信機能 ＯＦＦ");
    const LanLink* link = lan_program_link();
    char text[160];
    const bool running = link != nullptr && link->status() == LanLinkStatus::kRunning;
    std::snprintf(text, sizeof text, running ? "IP:%s Port:%d 使用中" : "IP:%s Port:%d エラー",
                  link != nullptr ? link->own_address_text().c_str() : "", link != nullptr ? link->own_port() : 0);
    return host_text(text);
}

void run_user_info_panel()
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr || t->host_wait_input == nullptr) return;
    if (is_classroom_mode() == 1)
        user_school_panel(x, t);
    else
        user_normal_panel(x, t);
}

void user_info_fresh_panel()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    if (is_classroom_mode() == 1)
        for (int d : {USER_NAME, USER_COMPANY, USER_DEPARTMENT, USER_POSTAL}) user_set_detail(x, d, "");
    run_user_info_panel();
}

void user_info_relogin()
{
    if (is_classroom_mode() == 1) user_classroom_log_event(1);
    run_user_info_panel();
}

void users_install()
{
    HostNeighbours& hooks = host_neighbours();
    hooks.is_classroom_mode = is_classroom_mode;
    hooks.classroom_log_event = user_classroom_log_event;
    hooks.user_info_load = user_info_load_hook;
    hooks.user_info_start = user_info_start_hook;
    host_register_builtin_handler(199, user_info_relogin);
}
