#include "main/host/runner/command_runner.h"

#include <cmath>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/runner/command_help.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/input/typed_commands.h"
#include "main/base/host_strings.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/table/plugin_abi.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/table/xval_fields.h"

namespace {

int32_t g_run_count = 0;
bool g_unavailable = false;  // the last dispatch was a built-in command not there yet
// The last dispatch was a plug-in command run inside another that left the
// other's panel alone: the panel stays as it was.
bool g_runner_panel_kept = false;

// After a command that could not run: the warning sound was played; the
// message line says so, and the typed text that asked for it is gone.
void show_not_available()
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    host_clear_typed_text();
    host_show_typed_text();
    const std::string& text = host_text(host_texts::kNotAvailable);
    if (t != nullptr && t->message_line_show != nullptr) {
        t->message_line_show(text.c_str());
    } else if (x != nullptr) {
        xval_set_text(x->prompt_text, text);
        if (t != nullptr && t->message_line_show_prompt != nullptr) t->message_line_show_prompt();
    }
}
double g_previous_right_x = -1.0;
double g_previous_right_y = -1.0;
// The default click's prompt is on the message line (its text).
std::string g_idle_prompt;
// Commands deeper than this are being ended (-1: none), and the request
// that asked for it, run once they have ended.
int g_end_above = -1;
bool g_next_waiting = false;
int g_ending_answers = 0;
constexpr int kMaxEndingAnswers = 1000;

void show_message_line(const std::string& text)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (t != nullptr && t->message_line_show != nullptr) {
        t->message_line_show(text.c_str());
    } else if (x != nullptr) {
        xval_set_text(x->prompt_text, text);
        if (t != nullptr && t->message_line_show_prompt != nullptr) t->message_line_show_prompt();
    }
}

bool command_runner_equal_nocase(const char* a, const char* b) { return host_compare_nocase(a, b) == 0; }

// The built-in commands that step through the undo ring or set it up: no
// checkpoint goes before them.
bool command_runner_is_undo(const char* code, int kind)
{
    if (kind != 0 || code == nullptr) return false;
    for (const char* undo : {"C111", "C203", "C204", "C112"})
        if (command_runner_equal_nocase(code, undo)) return true;
    return false;
}

// The undo checkpoint before a command the user starts (not one run
// inside another): what changed since the last one (the default click's
// lines, a command that took none) becomes a step of its own, so that the
// command's result undoes whatever the command does about checkpoints.
void command_runner_checkpoint(const char* code, int kind)
{
    const HostNeighbours& hooks = host_neighbours();
    if (command_runner_is_undo(code, kind) || hooks.undo_checkpoint == nullptr) return;
    hooks.undo_checkpoint(1);
}

// The command request, as saved and restored around a run.
struct Request {
    char folder[256];
    char file[64];
    char code[64];
    int32_t kind;
    int32_t may_nest;
    void take(const Xval* x)
    {
        std::memcpy(folder, x->request_dll_folder, sizeof folder);
        std::memcpy(file, x->request_dll_file, sizeof file);
        std::memcpy(code, x->request_code, sizeof code);
        kind = x->request_kind;
        may_nest = x->request_may_nest;
    }
    void put(Xval* x) const
    {
        std::memcpy(x->request_dll_folder, folder, sizeof folder);
        std::memcpy(x->request_dll_file, file, sizeof file);
        std::memcpy(x->request_code, code, sizeof code);
        x->request_kind = kind;
        x->request_may_nest = may_nest;
    }
};

// The run context saved on the stack of every run.
struct RunContext {
    std::string message_line;
    int32_t nonblocking_wait = 0;
    int32_t panel_active = 0;
    Request request{};
    void* input_state = nullptr;
};

std::string message_line_text()
{
    const HostNeighbours& hooks = host_neighbours();
    const char* text = hooks.message_line_text != nullptr ? hooks.message_line_text() : nullptr;
    return text != nullptr ? text : "";
}

// Primitives marked as belonging to a running command (type -2) that are
// left when the outermost non-nesting command ends are deleted.
void delete_command_marks()
{
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr || z->slot_array[0] == nullptr) return;
    for (int i = 0; i <= z->mat; ++i) {
        int type = zumen_type16(z, i);
        if (type == -1) break;
        if (type == -2) z->slot_array[0][i] = 0;
    }
}

void split_start_path(Xval* x)
{
    char drive[512], folder[512], name[512], extension[512];
    host_split_path_into(x->start_dll_path != nullptr ? x->start_dll_path : "", drive, folder, name,
                         extension);
    std::string dir = std::string(drive) + folder;
    if (!dir.empty() && !host_is_backslash_at(dir.c_str(), static_cast<int>(dir.size()) - 1))
        dir += '\\';
    xval_set_text(x->request_dll_folder, dir);
    xval_set_text(x->request_dll_file, std::string(name) + extension);
}

Request g_next_request{};

}  // namespace

int32_t& host_command_run_count() { return g_run_count; }

void host_end_commands_above(int depth)
{
    Xval* x = host_xval();
    if (x == nullptr || x->command_depth <= depth) return;
    if (g_end_above < 0 || depth < g_end_above) g_end_above = depth < 0 ? 0 : depth;
    g_ending_answers = 0;
}

bool host_commands_ending()
{
    const Xval* x = host_xval();
    return x != nullptr && g_end_above >= 0 && x->command_depth > g_end_above;
}

bool host_take_ending_answer()
{
    if (!host_commands_ending()) return false;
    // A command that keeps asking whatever it is answered would never end:
    // after this many answers it is left to the user again.
    if (++g_ending_answers > kMaxEndingAnswers) {
        g_end_above = -1;
        g_next_waiting = false;
        host_warning_sound();
        return false;
    }
    return true;
}

void host_clear_input_event()
{
    Xval* x = host_xval();
    if (x != nullptr) {
        x->event_result = 0;
        x->input_result = 0;
    }
    host_clear_button_events();
    if (host_neighbours().clear_pending_mouse != nullptr) host_neighbours().clear_pending_mouse();
}

void host_reset_input_state()
{
    host_clear_input_event();
    g_end_above = -1;
    g_next_waiting = false;
    if (host_neighbours().set_pending_event_position != nullptr)
        host_neighbours().set_pending_event_position(-1, -1);
    Xval* x = host_xval();
    if (x == nullptr) return;
    x->event_x = x->event_y = -1.0;
    x->cursor_x = x->cursor_y = -1.0;
    x->modifier_refresh = 0;
}

void host_run_queued_commands()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    do {
        if (x->queued_command != nullptr && x->queued_command[0] != '\0') {
            xval_set_text(x->request_code, x->queued_command);
            x->queued_command = host_string_assign(x->queued_command, "", nullptr, 0);
            x->request_kind = 1;
            if (host_query_plugin_command_flag(x->start_dll_path, x->request_code,
                                               &x->request_may_nest) != 1) {
                host_warning_sound();
                return;
            }
            split_start_path(x);
        }
        host_run_command();
    } while (x->queued_command != nullptr && x->queued_command[0] != '\0');
}

void host_run_command()
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr) return;
    const HostNeighbours& hooks = host_neighbours();

    // 1. Help mode.
    if (x->input_result == 2 && !(x->request_kind == 0 && (command_runner_equal_nocase(x->request_code, "C1") ||
                                                          command_runner_equal_nocase(x->request_code, "C263")))) {
        if (x->help_mode != 1) {
            if (t != nullptr && t->popup_hide != nullptr) t->popup_hide();
        } else if (host_show_command_help()) {
            return;
        }
    }

    // 2. The running command's name.
    char* previous_copy = host_string_assign(nullptr, x->previous_command, nullptr, 0);
    x->previous_command = host_string_assign(x->previous_command, x->current_command, nullptr, 0);
    x->current_command = host_string_assign(x->current_command, x->request_code, nullptr, 0);

    // 3. Save the run context.
    RunContext saved;
    saved.message_line = message_line_text();
    saved.nonblocking_wait = x->nonblocking_wait;
    saved.panel_active = x->panel_active;
    saved.request.take(x);
    if (hooks.input_state_save != nullptr) saved.input_state = hooks.input_state_save();

    // 4. The drag preview starts as the identity.
    x->drag_dx = x->drag_dy = 0.0;
    x->drag_sx = x->drag_sy = 1.0;
    x->drag_angle = 0.0;
    x->drag_anchor_x = x->drag_anchor_y = 0.0;

    // 5. Depth limit.
    const int limit = x->request_may_nest == 1 && x->no_nest_next != 1 ? HOST_MAX_COMMAND_DEPTH : 1;

    // Nothing runs at the top: no command is being ended, none waits to
    // start after the others.
    if (x->command_depth == 0) {
        g_end_above = -1;
        g_next_waiting = false;
    }

    // 6. Run, or refuse.
    bool unavailable = false;
    bool panel_kept = false;
    if (x->command_depth < limit) {
        if (t != nullptr && t->message_line_clear != nullptr) t->message_line_clear();
        x->panel_active = 0;
        x->nonblocking_wait = 0;
        if (++x->command_depth == 1) {
            x->button_control_x0 = 0;
            x->button_control_y0 = 0;
        }
        const int32_t scratch = x->command_scratch;
        x->command_scratch = 0;
        x->host_version = QV_HOST_VERSION;
        if (hooks.enable_close_item != nullptr) hooks.enable_close_item(0);
        const Request request = saved.request;
        g_unavailable = false;
        g_runner_panel_kept = false;
        if (x->command_depth == 1) command_runner_checkpoint(request.code, request.kind);
        host_dispatch_command(request.folder, request.file, request.code, request.kind);
        panel_kept = g_runner_panel_kept;
        g_runner_panel_kept = false;
        unavailable = g_unavailable;
        g_unavailable = false;
        x->host_version = QV_HOST_VERSION;
        x->command_scratch = scratch;
        --x->command_depth;
        if (g_end_above >= 0 && x->command_depth <= g_end_above) g_end_above = -1;
        if (x->command_depth == 0 && limit == 1) delete_command_marks();
        if (x->command_depth == 0 && hooks.enable_close_item != nullptr) hooks.enable_close_item(1);
        xval_set_text(x->prompt_text, saved.message_line);
        if (t != nullptr && t->message_line_show_prompt != nullptr) t->message_line_show_prompt();
        x->keep_waiting = 1;
        x->no_nest_next = 0;
    } else if (x->request_may_nest != 1 && x->command_depth > 0) {
        // A command that runs only alone, asked for while others run (its
        // icon clicked, its code typed): those end as by Escape, and it
        // starts when they have.
        g_next_request = saved.request;
        g_next_waiting = true;
        host_end_commands_above(0);
        x->keep_waiting = 1;
    } else {
        host_warning_sound();
        x->keep_waiting = 1;
    }

    // 7. Restore.
    x->current_command = host_string_assign(x->current_command, x->previous_command, nullptr, 0);
    x->previous_command = host_string_assign(x->previous_command, previous_copy, nullptr, 0);
    host_string_free(previous_copy);
    if (t != nullptr && t->message_line_show != nullptr)
        t->message_line_show(saved.message_line.c_str());
    x->nonblocking_wait = saved.nonblocking_wait;
    // After a plug-in the panel's controls are gone (see host_dispatch_command),
    // unless it left the panel of the command it ran inside alone.
    x->panel_active = saved.request.kind == 1 && !panel_kept ? 0 : saved.panel_active;
    saved.request.put(x);
    if (hooks.input_state_restore != nullptr && saved.input_state != nullptr)
        hooks.input_state_restore(saved.input_state);
    if (unavailable) show_not_available();
    // Back at the top: the command that ended the others starts now.
    if (x->command_depth == 0 && g_next_waiting && g_end_above < 0) {
        g_next_waiting = false;
        g_next_request.put(x);
        x->input_result = 1;  // as started by a left click (no help mode)
        host_run_command();
    }
}

void host_dispatch_command(const char* dll_folder, const char* dll_file, const char* code, int kind)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    ZumenRecord* z = host_current_drawing();
    if (z != nullptr) {
        z->disp_layer[0] = 1;
        z->disp_layer[255] = 1;
    }
    std::string path = std::string(dll_folder != nullptr ? dll_folder : "") +
                       (dll_file != nullptr ? dll_file : "");
    switch (kind) {
    case 0:
        if (host_neighbours().run_builtin_command != nullptr &&
            host_neighbours().run_builtin_command(code != nullptr ? code : "") == BUILTIN_NOT_AVAILABLE)
            g_unavailable = true;
        break;
    case 1: {
        host_clear_input_event();
        // A command run inside another (SAVESUB writing the other's panel)
        // that builds no panel of its own leaves the other's panel shown.
        const FloatBar* bar = x != nullptr ? x->panel_bar : nullptr;
        const std::string owner = bar != nullptr && bar->owner_command != nullptr ? bar->owner_command : "";
        const bool shown_before = bar != nullptr && bar->shown == 1;
        const bool nested = x != nullptr && x->command_depth > 1;
        host_run_plugin_command(path.c_str(), code);
        const std::string owner_after = bar != nullptr && bar->owner_command != nullptr ? bar->owner_command : "";
        g_runner_panel_kept = nested && shown_before && bar->shown == 1 && !owner.empty() && owner_after == owner &&
                              host_compare_nocase(owner.c_str(), code != nullptr ? code : "") != 0;
        // Otherwise the panel's controls point into the plug-in's variables,
        // which went away with the library: forget them before anything
        // redraws or polls the panel again.
        if (!g_runner_panel_kept) {
            if (t != nullptr && t->panel_reset != nullptr) t->panel_reset();
            if (t != nullptr && t->panel_clear_controls != nullptr) t->panel_clear_controls();
        }
        break;
    }
    case 2: {
        host_clear_input_event();
        std::string shown =
            x != nullptr ? host_make_relative_path(x->exe_folder, path.c_str()) : path;
        host_show_message(shown, "No File");
        break;
    }
    default:
        break;
    }
    z = host_current_drawing();
    if (z != nullptr) {
        if (t != nullptr && t->xtov_function != nullptr) t->xtov_function(z, "delete_pen", 0.0, nullptr);
        z->pen_flush_sw = 1;
    }
    ++g_run_count;
}

int xtov_do_key_command(const char* text)
{
    Xval* x = host_xval();
    const HostNeighbours& hooks = host_neighbours();
    if (x == nullptr || text == nullptr || hooks.find_icon_button == nullptr) return 0;
    int index = hooks.find_icon_button(text);
    if (index < 0 || index >= XVAL_ICON_BUTTONS || x->icon_buttons[index] == nullptr) return 0;
    x->find_dll_folder[0] = '\0';
    x->find_dll_file[0] = '\0';
    const IconButton* b = x->icon_buttons[index];
    xval_set_text(x->request_dll_folder, b->dll_folder);
    xval_set_text(x->request_dll_file, b->dll_file);
    xval_set_text(x->request_code, b->name);
    x->request_kind = b->kind;
    // The button's own registration flag decides whether it may nest: a
    // command that must run alone is not started inside another one.
    x->request_may_nest = b->flag;
    host_run_command();
    return 1;
}

void host_run_icon_button_command()
{
    Xval* x = host_xval();
    const HostNeighbours& hooks = host_neighbours();
    if (x == nullptr || hooks.icon_menu_hit_test == nullptr) return;
    if (hooks.icon_menu_hit_test(host_round_nearest(x->cursor_x), host_round_nearest(x->cursor_y)) !=
        1)
        return;
    xval_set_text(x->request_dll_folder, x->button_dll_folder);
    xval_set_text(x->request_dll_file, x->button_dll_file);
    xval_set_text(x->request_code, x->button_code);
    x->request_kind = x->button_kind;
    x->request_may_nest = x->button_may_nest;
    host_run_queued_commands();
}

void host_handle_drawing_area_click()
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr) return;
    const HostNeighbours& hooks = host_neighbours();
    if (x->input_result == 2) {
        // The right button brings the icon page to the pointer; while lines
        // run from the last click it also ends them, as it ends a command.
        const bool lines_ran = x->click_phase == 2;
        if (lines_ran) host_end_idle_lines();
        if (hooks.floatbar_show_at != nullptr)
            hooks.floatbar_show_at(4, host_round_nearest(x->cursor_x) + 1,
                                   host_round_nearest(x->cursor_y) + 1, 1);
        if (lines_ran) {
            g_previous_right_x = x->cursor_x;
            g_previous_right_y = x->cursor_y;
            return;
        }
        if (x->cursor_x == g_previous_right_x && x->cursor_y == g_previous_right_y)
            x->click_phase = 1;
        g_previous_right_x = x->cursor_x;
        g_previous_right_y = x->cursor_y;
        return;
    }
    g_previous_right_x = g_previous_right_y = -1.0;
    if (x->typed_key_pending == 1) {
        if (hooks.handle_typed_control_key != nullptr) hooks.handle_typed_control_key();
    } else {
        if (t != nullptr && t->snap_clicked_point != nullptr) t->snap_clicked_point();
        if (x->error_flag == 1 && x->shift_held != 1 && x->ctrl_held != 1 &&
            x->snap_error_not_musi == 0)
            host_warning_sound();
    }
    bool phase_settled = false;
    if (x->click_phase == 2) {
        x->temp_draw_off = 0;
        // Each line of the default click is a step of the undo ring: the
        // checkpoint keeps the drawing as it was before the line.
        auto begin_line = [t, &hooks] {
            if (hooks.undo_checkpoint != nullptr) hooks.undo_checkpoint(1);
            if (t != nullptr && t->host_begin_temp_line != nullptr) t->host_begin_temp_line();
        };
        switch (x->click_action) {
        case 2:
            phase_settled = true;  // the phase stays 2
            break;
        case 4:
            begin_line();
            x->click_phase = 1;
            phase_settled = true;
            break;
        default:  // 1, 3 and any other value
            begin_line();
            break;
        }
    }
    x->base_x = x->click_x;
    x->base_y = x->click_y;
    if (t != nullptr && t->base_point_to_screen != nullptr) t->base_point_to_screen();
    if (!phase_settled) x->click_phase = x->line_mode == 2 && x->click_phase == 2 ? 1 : 2;
    x->click_action = 0;
    // The click is the user's next step: its prompt replaces what the
    // message line held.
    if (x->click_phase == 2) g_idle_prompt.clear();
    host_show_idle_prompt();
}

void host_end_idle_lines()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    if (x->click_phase == 2) x->click_phase = 1;
    host_show_idle_prompt();
}

void host_show_idle_prompt()
{
    Xval* x = host_xval();
    if (x == nullptr || x->command_depth != 0) return;
    if (x->click_phase == 2) {
        const std::string& prompt = host_text(x->line_mode == 2 ? host_texts::kIdleLine : host_texts::kIdleLines);
        const std::string shown = message_line_text();
        // A message a command left (a command not there yet, a failed
        // save) stays until the next click.
        if (shown.empty() || shown == g_idle_prompt || g_idle_prompt.empty() || shown == prompt) {
            if (shown != prompt) show_message_line(prompt);
            g_idle_prompt = prompt;
        }
        return;
    }
    if (g_idle_prompt.empty()) return;
    // Only the default click's own prompt goes; a message another part
    // left since stays.
    if (message_line_text() == g_idle_prompt) {
        Xproc* t = host_xproc();
        if (t != nullptr && t->message_line_clear != nullptr) t->message_line_clear();
    }
    g_idle_prompt.clear();
}
