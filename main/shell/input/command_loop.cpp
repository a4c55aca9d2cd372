/*
 * Brings the host from its start-up state to the idle prompt and then runs the command loop until
 * an exit is requested. command_loop_run calls the start tail, the loop and the saving of the bar
 * settings in that order. The loop alternates between waiting for an event and handing it to the
 * handler of the screen zone under the cursor, with input_result, command_pending and
 * typed_key_pending telling what arrived. Several steps prefer a function from the callback table
 * and fall back to a built-in path when its entry is null.
 */
#include "main/shell/input/command_loop.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"
#include "main/host/runner/command_runner.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_date.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_startup.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/host/state/host_texts.h"
#include "main/host/input/input_source.h"
#include "main/host/table/plugin_abi.h"
#include "main/host/settings/settings_cache.h"
#include "main/host/settings/settings_services.h"
#include "main/host/input/type_ahead.h"
#include "main/host/view/view_services.h"
#include "main/host/view/view_surface.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/app/document_object.h"
#include "main/shell/surface/double_buffer.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/input/input_wait.h"
#include "main/shell/input/screen_zones.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/sheet/sheet_sizes.h"
#include "main/shell/view/view_zoom.h"
#include "platform/imaging/kit_writers.h"
#include "platform/files/file_system.h"
#include "platform/system/message_box.h"
#include "platform/process/random_source.h"
#include "platform/files/win_paths.h"

namespace {

// True from the start of a wait until the event is dispatched, false while a command runs.
bool g_waiting = false;
int g_info_mode = 3;
int g_undo_run = 0;
double g_version_fraction = 0;

// The fraction is cut off: a default of 1000 / 3.0 comes back as 333.
int read_config_int(const char* key, double def)
{
    return static_cast<int>(host_ini_cache_read_double(key, nullptr, "CONFIG", def));
}

void write_start_up(const char* key, int value)
{
    Xval* x = host_xval();
    host_ini_write_double(key, value, x->host_ini_path, "START_UP");
}

// The table's generator comes first, as in seed_random; the two must agree, or the generator drawn
// from would not be the one seeded.
double random_unit()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->host_random != nullptr) return t->host_random(0);
    return platform::random_next() / 32768.0;
}

void seed_random()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->host_seed_random != nullptr)
        t->host_seed_random(0);
    else
        platform::random_seed(static_cast<unsigned>(std::time(nullptr)));
}

// The name of the first undo snapshot file of this run (slot 539, which
// names it with the run number now in force), so the run number drawn is
// tested against the name the snapshots will really have.
std::string first_undo_file_name()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->undo_make_file_name != nullptr) {
        const char* name = t->undo_make_file_name(0, ".GYW");
        // A null name falls through to the built-in pattern, such as UNDO_100002_0000.GYW.
        if (name != nullptr) return name;
    }
    char name[64];
    std::snprintf(name, sizeof name, "UNDO_%d_0000.GYW", g_undo_run);
    return std::string(host_xval()->undo_folder) + name;
}

void hide_info_sheet()
{
    Xproc* t = host_xproc();
    Xval* x = host_xval();
    if (t != nullptr && t->infosheet_bar_hide != nullptr) {
        t->infosheet_bar_hide();
    } else if (x->infosheet_bar != nullptr) {
        floatbar_show_at(5, x->infosheet_bar->x, x->infosheet_bar->y, -1);
        // This value is also what command_loop_write_bar_settings saves as INFO_ON, so the sheet
        // stays hidden at the next start.
        x->infosheet_bar->shown = 0;
    }
}

void hide_snap_bar()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->snap_bar_hide != nullptr)
        t->snap_bar_hide();
    else
        snap_bar_hide();
}

bool drawing_empty(const ZumenRecord* z)
{
    // The order matters: the type is looked up only when the first slot exists. A type of -1 at
    // the start counts as an empty drawing.
    return z == nullptr || z->slot_array[0] == nullptr || zumen_type16(z, 0) == -1;
}

bool extension_is(const std::string& path, const char* ext)
{
    // Only the part from the last dot counts: plan.GYW.bak is compared as .bak. ext must include
    // the dot.
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return false;
    return host_compare_nocase(path.c_str() + dot, ext) == 0;
}

// Step 17: the start drawing; true when one was loaded.
bool load_start_drawing(Xval* x, int load_on_exec)
{
    const HostNeighbours& hooks = host_neighbours();
    const bool classroom = hooks.is_classroom_mode != nullptr && hooks.is_classroom_mode() == 1;
    // Stored as 0 before the load and put back by command_loop_start_tail afterwards; if the run
    // ends during the load, the setting stays 0.
    write_start_up("LOAD_ON_EXEC", 0);
    if (classroom || !drawing_empty(host_current_drawing())) return false;
    std::string file;
    bool ask = false;
    if (load_on_exec == 1 && x->start_file_name1 != nullptr && x->start_file_name1[0] != '\0') {
        file = x->start_file_name1;
        // Mode 1 asks before loading any other format; mode 2 loads its file without asking.
        ask = !extension_is(file, ".GYP") && !extension_is(file, ".GYW");
    } else if (load_on_exec == 2 && x->start_file_name2 != nullptr && x->start_file_name2[0] != '\0') {
        file = x->start_file_name2;
    }
    // A start file that is not there is no error: there is nothing to load.
    if (file.empty() || !platform::file_exists(platform::resolve_stored_path(file))) return false;
    if (ask) {
        char text[1200];
        std::snprintf(text, sizeof text,
                      host_text("%s\nの読み込みには時間がかかる恐れがあります。\n呼び出しますか？").c_str(),
                      shell_shown_path(file).c_str());
        if (platform::message_box(text, host_text("確認"), platform::MB_YES_NO) != platform::ID_YES) return false;
    }
    return document_open_drawing(file.c_str(), false) == 1;
}

void start_command(Xval* x)
{
    if (x->queued_command != nullptr && x->queued_command[0] != '\0') {
        // With a start DLL the queued commands are run at once. Otherwise the text is queued first
        // and emptied after that, so no old command stays behind.
        if (x->start_dll_path != nullptr && x->start_dll_path[0] != '\0') {
            host_run_queued_commands();
        } else {
            host_queue_command(x->queued_command);
            x->queued_command = host_string_assign(x->queued_command, "", nullptr, 0);
        }
        return;
    }
    host_queue_command_file(
        platform::resolve_stored_path(std::string(x->system_folder) + "START_COMMAND.TXT").c_str());
}

}  // namespace

bool command_loop_waiting() { return g_waiting; }
void command_loop_set_waiting(bool waiting) { g_waiting = waiting; }
int command_loop_info_mode() { return g_info_mode; }
int command_loop_undo_run_number() { return g_undo_run; }
double command_loop_version_fraction() { return g_version_fraction; }

void command_loop_set_info_mode(int mode) { g_info_mode = mode >= 0 && mode < INFO_SHEET_MODES ? mode : 3; }

// Uses the same fallback to mode 3 as command_loop_set_info_mode, so the size lookup gets an index
// within 0..INFO_SHEET_MODES - 1.
void info_sheet_cells(int mode, int& columns, int& rows)
{
    const InfoSheetSize size = info_sheet_size(mode >= 0 && mode < INFO_SHEET_MODES ? mode : 3);
    columns = size.columns;
    rows = size.rows;
}

// For r from 0 up to but not including 1 the result has six digits: 0 gives 100002, 0.5 gives
// 549997 and the highest is 999991.
int undo_run_number_for(double r) { return static_cast<int>(std::trunc(r * 899990 + 100002)); }

// The numbered steps depend on their order: the generator is seeded before the run number is
// drawn, settings are read before the bars are placed, and the view is zoomed after the drawing is
// loaded.
void command_loop_start_tail()
{
    Xval* x = host_xval();
    ShellWindow& w = shell_window();
    // 1-2.
    bool maximized = false;
    if (w.placement_maximized && w.placement_maximized()) {
        if (w.maximize) w.maximize();
        maximized = true;
    }
    if (x == nullptr || host_startup_failed()) {
        // The close is posted here, so command_loop_run returns without posting a second one.
        host_request_exit();
        if (w.post_close) w.post_close();
        return;
    }
    ZumenRecord* z = host_current_drawing();
    // 3. Our image codecs are built in, so the image features are on.
    x->image_kit_on = platform::imaging_kit_present() ? 1 : 0;
    if (z != nullptr) z->image_enable = 1;
    // 4-8.
    seed_random();
    view_set_double_buffer(x->back_screen_sw != 0 ? 1 : 0);
    host_today_yyyymmdd(0);
    x->host_version = QV_HOST_VERSION;
    // Keeps the version modulo 100: 812.5 would give 12.5.
    g_version_fraction = QV_HOST_VERSION - 100.0 * std::trunc(QV_HOST_VERSION / 100.0);
    // 9.
    do {
        // The number is stored before the test, since first_undo_file_name builds the name from
        // it; a new one is drawn while that file exists.
        g_undo_run = undo_run_number_for(random_unit());
    } while (platform::file_exists(platform::resolve_stored_path(first_undo_file_name())));
    // 10.
    if (x->winsock_use == 1 && host_neighbours().lan_link_start != nullptr) host_neighbours().lan_link_start();
    // 11.
    const int right = host_view_client_width(), bottom = host_view_client_height();
    host_ini_cache_open(x->host_ini_path);
    x->snap_mode = read_config_int("SNAP_", 0);
    const int snap_on = read_config_int("SNAP_ON", 0);
    const int snap_x = read_config_int("SNAP_X", right);
    const int snap_y = read_config_int("SNAP_Y", 0);
    floatbar_show_at(2, snap_x, snap_y, 1);
    snap_mode_set(x->snap_mode);
    // The bar is placed first and hidden afterwards, so SNAP_ON has the last word.
    if (snap_on == 0) hide_snap_bar();
    const int info_on = read_config_int("INFO_ON", 1);
    const int info_x = read_config_int("INFO_X", right);
    const int info_y = read_config_int("INFO_Y", 0);
    g_info_mode = read_config_int("INFO_MODE", 3);
    if (g_info_mode < 0 || g_info_mode > 4) g_info_mode = 3;
    int columns = 0, rows = 0;
    info_sheet_cells(g_info_mode, columns, rows);
    if (x->infosheet_bar != nullptr) {
        host_resize_panel(x->infosheet_bar, columns * x->txm_char_width[2], rows * x->txm_hdist[2], 1);
        // Without the sheet's own drawing the bar would be an empty box
        // that swallows clicks: it is shown only when it can draw itself.
        if (host_neighbours().infosheet_draw != nullptr) floatbar_show_at(5, info_x, info_y, 1);
        else x->infosheet_bar->x = info_x, x->infosheet_bar->y = info_y;
        // Runs after the position is settled, because the fallback in hide_info_sheet reads the
        // bar's x and y.
        if (info_on == 0 || host_neighbours().infosheet_draw == nullptr) hide_info_sheet();
    }
    FloatBar* popup = x->popup_bar;
    if (popup != nullptr) {
        popup->shown = read_config_int("POPUP_ON", 1);
        popup->on_screen = 0;
        (void)read_config_int("POPUP_SHOW", 1);
        popup->x = read_config_int("POPUP_X", right / 3.0);
        popup->y = read_config_int("POPUP_Y", bottom / 3.0);
        popup->flags = read_config_int("POPUP_STOP_SHOW_SW", 0);
    }
    // 12.
    host_ini_cache_close(x->host_ini_path);
    if (popup != nullptr) {
        // The stored page may lie outside the pages that exist; it then becomes page 0, which is
        // enabled as well, before the bar is shown.
        if (popup->page < 0 || popup->page >= popup->page_count) {
            popup->page = 0;
            popup->page_enabled[0] = 1;
        }
        floatbar_show_at(4, popup->x, popup->y, 1);
    }
    // 13: the start jump list is read by the drawing-file layer when present.
    // 14.
    x->cursor_x = right / 2.0 - 12.0 * x->txm_char_width[0];
    // Half the client size less 12 character widths and 6 line heights: with a height of 600 and
    // lines of 16, cursor_y is 300 - 96 = 204.
    x->cursor_y = bottom / 2.0 - 6.0 * x->txm_hdist[0];
    // 15.
    if (host_neighbours().user_info_start != nullptr) host_neighbours().user_info_start();
    // Leaving here skips the load. command_loop_body then finds the exit request and runs no pass,
    // while command_loop_run still saves the bar settings.
    if (host_exit_requested()) {  // the login was cancelled
        if (w.post_close) w.post_close();
        return;
    }
    // 16-17.
    const int load_on_exec = x->LOAD_ON_EXEC;
    // load_on_exec was copied beforehand and is written back in step 20, replacing the 0 stored
    // during the load.
    const bool loaded = load_start_drawing(x, load_on_exec);
    // 18-19.
    x->drawing_locked = 0;
    // After a maximize the zoom is told not to redraw, and main_view_repaint asks for the paint
    // instead.
    const bool redraw = !maximized;
    if ((loaded || !drawing_empty(host_current_drawing())) && x->read_view_mode == 2)
        zoom_view_by_mode(2, 0, 0, 0, 0, redraw ? 1 : 0);
    else
        zoom_view_by_mode(0, 0, 0, 0, 0, redraw ? 1 : 0);
    // The window system's paint of the maximized window may have come
    // before the window was chosen: paint once more when it comes.
    if (!redraw) main_view_repaint();
    // 20.
    write_start_up("LOAD_ON_EXEC", load_on_exec);
    // 21.
    if (x->winsock_use == 1 && host_neighbours().lan_title_changed != nullptr && host_current_drawing() != nullptr)
        host_neighbours().lan_title_changed(host_current_drawing()->file_path,
                                            x->changed_flag != 0 || host_current_drawing()->edit_flag != 0);
    // 22.
    start_command(x);
}

void command_loop_body()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    Xproc* t = host_xproc();
    // One pass handles one event: wait, find the zone, dispatch, refresh prompt and title. The
    // exit request is tested before the pass, between waits and again before the dispatch, so no
    // handler is started once it is set.
    while (!host_exit_requested()) {
        g_waiting = true;
        x->input_result = 0;
        while (!host_exit_requested()) {
            // Set before each wait, so whatever the last event left in these fields does not carry
            // over.
            x->track_kind = 2;
            x->cursor_kind = x->default_cursor_kind;
            ZumenRecord* z = host_current_drawing();
            if (z != nullptr) x->rubber_style = z->active_style;
            if (t != nullptr && t->input_wait_event != nullptr)
                t->input_wait_event();
            else
                wait_for_input_event();
            // An event that set neither field needs no dispatch, so the wait starts again.
            if (x->input_result != 0 || x->command_pending == 1) break;
        }
        if (host_exit_requested()) break;
        g_waiting = false;
        int zone = screen_zone_at(pw::trunc_clamped(x->cursor_x), pw::trunc_clamped(x->cursor_y));
        // A typed point is a point in the drawing, wherever the pointer is.
        if (x->typed_key_pending == 1) zone = ZONE_DRAWING;
        // Tested last, so a pending command wins over a typed point and over the pointer's zone.
        if (x->command_pending == 1) zone = ZONE_COMMAND;
        switch (zone) {
        case ZONE_DRAWING: host_handle_drawing_area_click(); break;
        case ZONE_SNAP_BAR: snapbar_click(); break;
        case ZONE_POPUP: host_run_icon_button_command(); break;
        case ZONE_INFO_SHEET:
            if (t != nullptr && t->infosheet_handle_click != nullptr) t->infosheet_handle_click();
            break;
        case ZONE_COMMAND: host_run_queued_commands(); break;
        case ZONE_WIDGET:
            if (t != nullptr && t->play_error_sound != nullptr) t->play_error_sound();
            break;
        // Other zones do nothing, but the prompt and title are still refreshed.
        default: break;
        }
        // What the default click does now (its lines may have ended inside
        // a command that replaced the drawing).
        host_show_idle_prompt();
        // The title follows what the command did to the drawing.
        view_title_follow_drawing();
        if (x->popup_bar != nullptr && x->popup_bar->pages_changed == 1) {
            if (shell_window().rebuild_icon_bars) shell_window().rebuild_icon_bars();
            // Cleared even when no rebuild function is set, so one request is handled once.
            x->popup_bar->pages_changed = 0;
        }
    }
    // Needed when the exit came during a wait, which leaves the loop with the flag still true.
    g_waiting = false;
}

void command_loop_write_bar_settings()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    host_ini_cache_open(x->host_ini_path);
    auto put = [](const char* key, double v) { host_ini_cache_write_double(key, v, nullptr, "CONFIG"); };
    // Takes the place of a missing bar, so the same keys are written whether or not the bars
    // exist.
    const FloatBar none{};
    const FloatBar& info = x->infosheet_bar != nullptr ? *x->infosheet_bar : none;
    const FloatBar& snap = x->snap_bar != nullptr ? *x->snap_bar : none;
    const FloatBar& popup = x->popup_bar != nullptr ? *x->popup_bar : none;
    put("INFO_ON", info.shown);
    put("INFO_SHOW", info.on_screen);
    put("INFO_X", info.x);
    put("INFO_Y", info.y);
    put("INFO_MODE", g_info_mode);
    put("SNAP_", x->snap_mode);
    put("SNAP_ON", snap.shown);
    put("SNAP_SHOW", snap.on_screen);
    put("SNAP_X", snap.x);
    put("SNAP_Y", snap.y);
    put("POPUP_ON", popup.shown);
    put("POPUP_SHOW", popup.on_screen);
    put("POPUP_X", popup.x);
    put("POPUP_Y", popup.y);
    put("POPUP_STOP_SHOW_SW", popup.flags);
    host_ini_cache_close(x->host_ini_path);
}

void command_loop_run()
{
    command_loop_start_tail();
    // After a failed start the tail returned before reading the bar settings, so they are not
    // written back.
    if (host_startup_failed() || host_xval() == nullptr) return;
    command_loop_body();
    command_loop_write_bar_settings();
    if (shell_window().post_close) shell_window().post_close();
}
