/*
 * Turns queued keys into typed text, and typed text into actions. Each step takes one key:
 * printable keys build the text in the shared state record, some keys act at once, and Enter tries
 * the text in turn as a command, a letter command, an assignment, a point, an expression and a
 * plain number. A command is not run here but described in the request fields, with
 * command_pending set. A point or value stays in typed_text, with typed_key_pending and
 * event_result set for the code that takes it.
 */
#include "main/host/input/typed_commands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/runner/command_runner.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/grid_display.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/settings/key_assignment.h"
#include "main/host/settings/layer_memories.h"
#include "main/base/leading_number.h"
#include "main/host/settings/settings_cache.h"
#include "main/host/services/shell_calls.h"
#include "main/host/input/input_services.h"
#include "main/host/input/type_ahead.h"
#include "main/host/view/view_services.h"
#include "main/host/view/view_surface.h"
#include "main/host/table/xval_fields.h"

namespace {

// Characters typed beyond this length are ignored, and the text so far stays as it is.
constexpr int kTypedTextMax = 61;

// Says how a pending typed value is meant: an arrow key (28..31) or kTypedDistanceKey, and 0 for
// none. host_process_typed_key resets it on every call, so it must be read before the next key is
// processed.
int g_arrow = 0;
std::string g_last_drawn;  // the typed text as it was drawn last
// The text an empty Enter put back on the line; the first character typed
// over it starts a new text instead of extending the old one.
std::string g_recalled_text;
// The refusal the message line shows, and what it showed before it.
std::string g_refusal_shown, g_before_refusal;

std::string typed_commands_message_line()
{
    const HostNeighbours& hooks = host_neighbours();
    const char* text = hooks.message_line_text != nullptr ? hooks.message_line_text() : nullptr;
    return text != nullptr ? text : "";
}

// The next Enter, Escape or Home takes a refusal away again: the message
// line shows the prompt it covered, unless something else was shown since.
void typed_commands_end_refusal()
{
    if (g_refusal_shown.empty()) return;
    Xproc* t = host_xproc();
    // The old prompt is put back only while the refusal is still what the line shows; a newer
    // message stays, and the saved texts are dropped either way.
    if (t != nullptr && t->message_line_show != nullptr && typed_commands_message_line() == g_refusal_shown)
        t->message_line_show(g_before_refusal.c_str());
    g_refusal_shown.clear();
    g_before_refusal.clear();
}

bool typed_commands_equal_nocase(const std::string& a, const char* b)
{
    return host_compare_nocase(a.c_str(), b) == 0;
}

bool starts_nocase(const std::string& text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return text.size() >= n && host_compare_nocase(text.substr(0, n).c_str(), prefix) == 0;
}

int leading_int(const char* p) { return host_leading_int(p); }

// The digits right after a position (no blanks, no sign); -1 when none.
int leading_digits(const char* p)
{
    if (*p < '0' || *p > '9') return -1;
    return leading_int(p);
}

std::string typed(Xval* x) { return xval_text(x->typed_text); }

void set_typed(Xval* x, const std::string& text)
{
    xval_set_text(x->typed_text, text);
}

bool has_evaluator()
{
    Xproc* t = host_xproc();
    return t != nullptr && t->evaluate_expression_text != nullptr;
}

// The layer or group letter command through the shell's text parser.
bool layer_or_group(Xval* x, const std::string& rest, bool layer)
{
    Xproc* t = host_xproc();
    void (*parse)() = t == nullptr ? nullptr : layer ? t->layer_value_from_text : t->group_value_from_text;
    ZumenRecord* z = host_current_drawing();
    if (parse == nullptr || z == nullptr) return false;
    // The shell's parser has no arguments: it gets the text after the letter through prompt_text,
    // and its answer is read from snap_value. The prompt text is therefore overwritten by an "L"
    // or "G" command.
    xval_set_text(x->prompt_text, rest);
    parse();
    (layer ? z->active_layer : z->active_group) = pw::trunc_clamped(x->snap_value);
    shell_infosheet_draw();
    return true;
}

// The attribute letters "C" (colour 1..15) and "T" (line style 1..8).
bool attribute(int n, int low, int high, int32_t ZumenRecord::*field)
{
    ZumenRecord* z = host_current_drawing();
    // A value out of range counts as not handled, so the text goes on to the later tries: "C16" is
    // no point and no number either and ends as a refusal.
    if (z == nullptr || n < low || n > high) return false;
    // Tracking runs on both sides of the change, so the first call still works with the old
    // attribute and the second with the new one.
    shell_track_pointer();
    z->*field = n;
    shell_track_pointer();
    shell_infosheet_draw();
    return true;
}

// Letter commands; true when one succeeded.
bool letter_command(Xval* x, const std::string& text)
{
    // This has to come before the switch, where the case for "M" would read the second letter as a
    // snap mode number.
    if (typed_commands_equal_nocase(text, "MM")) {
        host_toggle_grid();
        shell_flush_double_buffer();
        return true;
    }
    const char* rest = text.c_str() + 1;
    switch (text[0]) {
    case 'M': {
        // At most two characters may follow the letter: "M12" is looked at, "M123" is not.
        if (text.size() > 3) return false;
        const int n = leading_int(rest);
        if (n < 0 || n > x->max_snap_mode) return false;
        shell_snap_mode_set(n);
        return true;
    }
    case 'L': return layer_or_group(x, rest, true);
    case 'G': return layer_or_group(x, rest, false);
    case 'C': return attribute(leading_int(rest), 1, 15, &ZumenRecord::active_color);
    case 'T': return attribute(leading_int(rest), 1, 8, &ZumenRecord::active_style);
    case '\\': x->TAGCH = leading_int(rest); return true;
    default: return false;
    }
}

// "A", "S", "AL", "SL" followed by a digit 1..9.
bool view_or_layer_memory(const std::string& text, int d)
{
    // The digit has not been added to the text when this runs, so the memory is used at once,
    // without Enter: "A" followed by 3 restores view 3, held at index 2. For other texts the
    // result is false and the digit is typed as a normal character.
    ZumenRecord* z = host_current_drawing();
    Xproc* t = host_xproc();
    if (z == nullptr) return false;
    const int k = d - 1;
    if (typed_commands_equal_nocase(text, "A")) {
        host_set_view_window(z, z->view_xmin[k], z->view_ymin[k], z->view_xmax[k], z->view_ymax[k], 5);
        host_redraw_view();
    } else if (typed_commands_equal_nocase(text, "S")) {
        z->view_xmin[k] = z->dwxmin;
        z->view_ymin[k] = z->dwymin;
        z->view_xmax[k] = z->dwxmax;
        z->view_ymax[k] = z->dwymax;
    } else if (typed_commands_equal_nocase(text, "AL")) {
        char shown[HOST_LAYER_MEMORY_SIZE + 1];
        // The memory is a block of fixed length, so the terminator is added in a copy one byte
        // longer. host_layer_memory takes the digit itself, unlike the view arrays, which count
        // from 0.
        std::memcpy(shown, host_layer_memory(d), HOST_LAYER_MEMORY_SIZE);
        shown[HOST_LAYER_MEMORY_SIZE] = '\0';
        if (t != nullptr && t->layer_flags_from_text != nullptr)
            t->layer_flags_from_text(shown, nullptr);
        host_redraw_view();
    } else if (typed_commands_equal_nocase(text, "SL")) {
        char shown[1024] = {};
        // When the shell offers no such function, the text stays empty, zero bytes are copied and
        // the layer memory keeps its content.
        if (t != nullptr && t->layer_flags_to_text != nullptr) t->layer_flags_to_text(shown, nullptr);
        const size_t n = std::strlen(shown);
        std::memcpy(host_layer_memory(d), shown,
                    n < static_cast<size_t>(HOST_LAYER_MEMORY_SIZE) ? n : HOST_LAYER_MEMORY_SIZE);
    } else {
        return false;
    }
    return true;
}

}  // namespace

int host_typed_arrow_key() { return g_arrow; }

bool host_is_fixed_builtin(int n)
{
    // These numbers run without an icon button. The -1 that leading_digits gives for a missing
    // number lies outside every range.
    return (n >= 151 && n <= 166) || (n >= 171 && n <= 176) || n == 199 || (n >= 203 && n <= 208) ||
           (n >= 255 && n <= 302);
}

bool host_fixed_builtin_may_nest(int n)
{
    // The numbers listed run only alone. Any other number gives true, even one that is not fixed,
    // so host_is_fixed_builtin has to be asked first.
    switch (n) {
    case 199: case 203: case 204: case 258: case 259: case 268: case 269: case 277: return false;
    default: return true;
    }
}

double host_evaluate_typed_value(const char* text)
{
    Xval* x = host_xval();
    if (x == nullptr) return 0.0;
    // The text goes in through message_input_text, and callers read the result text from there as
    // well. Without an evaluator, the text is read as a plain number and written back formatted,
    // so that field still matches the value.
    xval_set_text(x->message_input_text, text != nullptr ? text : "");
    Xproc* t = host_xproc();
    if (t != nullptr && t->evaluate_expression_text != nullptr) {
        t->evaluate_expression_text();
        return x->message_input_value;
    }
    x->message_input_value = host_settings_number(x->message_input_text);
    char buffer[64];
    host_format_number_into(x->message_input_value, 0, buffer);
    xval_set_text(x->message_input_text, buffer);
    return x->message_input_value;
}

int host_process_typed_key()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    x->command_pending = 0;
    g_arrow = 0;
    int key = host_pop_typeahead_key();
    // With no key waiting, the call ends before anything is redrawn. The result 1 is kept for a
    // pending point or value; a recognised command returns 0 and shows only in command_pending.
    if (key == 0) return 0;
    // The space bar becomes Enter before the key assignments are applied, so they see 13 for both
    // keys.
    if (key == 32) key = 13;
    key = host_apply_key_assignments(key);
    const int result = key == 13 ? host_run_typed_command() : host_type_character(key);
    host_show_typed_text();
    return result;
}

int host_type_character(int key)
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    std::string text = typed(x);
    // Any key ends the recall, but only a printable one replaces the text. After a recalled "J11",
    // Backspace leaves "J1", and a 2 typed next extends it to "J12".
    const bool recalled = !g_recalled_text.empty() && text == g_recalled_text;
    g_recalled_text.clear();
    Xproc* t = host_xproc();

    if (key == 12 || key == 27) typed_commands_end_refusal();
    if (key == 12) {  // Home
        host_clear_typed_text();
        return 0;
    }
    // Typed text shields the waiting command: the first Escape drops only the text, and a second
    // one ends the command. At command depth 2 the call passes 1, so just the innermost command is
    // meant.
    if (key == 27) {  // Esc: the typed text goes; while no command runs the idle rubber band too
        // With nothing typed, Escape ends the command that waits.
        if (text.empty() && x->command_depth > 0) host_end_commands_above(x->command_depth - 1);
        host_clear_typed_text();
        if (x->command_depth == 0) {
            if (x->click_phase == 2) {
                // The first call still tracks with the old rubber band kind and the second with
                // none, so the kind must change between them.
                shell_track_pointer();
                x->rubber_kind = 0;
                shell_track_pointer();
            }
            x->click_phase = 1;
            host_show_idle_prompt();
        }
        return 0;
    }
    if (key == 9) {  // Tab: the pop-up menu at the cursor
        if (x->drawing_locked != 1) {
            if (x->popup_bar != nullptr) x->popup_bar->shown = 1;
            // The cursor height is kept across the call, so whatever the menu does to it does not
            // last.
            const double cursor_y = x->cursor_y;
            if (t != nullptr && t->popup_show_at_cursor != nullptr) t->popup_show_at_cursor();
            x->cursor_y = cursor_y;
        }
        return 0;
    }
    if (key == 'Q' && text.empty()) {  // invert the shown layers
        x->rubber_pen_width = 2;  // the layer-table operation (byte 7520)
        if (t != nullptr && t->layer_op_from_state != nullptr) t->layer_op_from_state();
        host_redraw_view();
        host_clear_typed_text();
        return 0;
    }
    if (key >= '1' && key <= '9' && view_or_layer_memory(text, key - '0')) {
        host_clear_typed_text();
        return 0;
    }
    if (key >= 28 && key <= 31) {
        // An arrow needs a number other than zero to go with it: "50" and the right arrow give a
        // pending value with g_arrow 28, while an empty line or "0" ignores the key.
        if (!text.empty() && host_settings_number(text.c_str()) != 0.0) {
            x->typed_key_pending = 1;
            x->event_result = 1;
            g_arrow = key;
            return 1;
        }
        return 0;
    }
    if (key == 8 || key == 127) {
        if (!text.empty()) {
            text.pop_back();
            set_typed(x, text);
        }
        return 0;
    }
    if (key >= 32 && key <= 126) {
        if (recalled) text.clear();
        if (text.size() < kTypedTextMax) {
            text += static_cast<char>(key);
            set_typed(x, text);
        }
    }
    return 0;
}

int host_run_typed_command()
{
    // The order of the tries decides what a text means. A button that answers to "L5" wins over
    // the layer command, and "SET5=1,2" is an assignment, not a point.
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    std::string text = typed(x);
    g_recalled_text.clear();
    typed_commands_end_refusal();
    if (text.empty()) {
        // The text typed last comes back (the next Enter runs it again);
        // typing over it replaces it.
        g_recalled_text = xval_text(x->last_typed_text);
        xval_set_text(x->typed_text, g_recalled_text);
        return 0;
    }
    host_show_typed_text();
    // While typed commands are blocked, the lookup is skipped, but letter commands, assignments,
    // points and numbers still work.
    if (x->typed_command_block == 0) {
        if (host_parse_typed_command(text.c_str()) == 1) {
            x->command_pending = 1;
            x->input_result = 1;
            // Commands and assignments are kept for recall by an empty Enter; letter commands are
            // only cleared and so leave the earlier recall text in place.
            host_keep_typed_text();
            return 0;
        }
        x->command_pending = 0;
    }
    if (letter_command(x, text)) {
        host_clear_typed_text();
        return 0;
    }
    if (starts_nocase(text, "SET")) {
        host_typed_assignment();
        return 0;
    }
    if (text.find(',') != std::string::npos) {
        // A point has two values; a third is refused, not dropped.
        if (text.find(',') != text.rfind(',')) {
            host_refuse_typed_text(host_texts::kTypedPointNot2D, text);
            return 0;
        }
        // The text is not parsed here. It stays on the line for the code that takes the point, so
        // forms such as "*100,-100" and "/50,90" pass through unchanged.
        x->typed_key_pending = 1;
        x->event_result = 1;
        return 1;
    }
    if (text.back() == '=' && has_evaluator()) {
        host_evaluate_typed_value(text.c_str());
        // The result replaces the expression on the line, so it can be edited or entered as a
        // value next.
        set_typed(x, xval_text(x->message_input_text));
        return 0;
    }
    if (text.size() >= 3 && text.compare(text.size() - 2, 2, "=!") == 0 && has_evaluator()) {
        // Only the "!" is cut off, so "2+3=!" is evaluated as "2+3="; the result goes to the
        // clipboard and the line is emptied.
        host_evaluate_typed_value(text.substr(0, text.size() - 1).c_str());
        Xproc* t = host_xproc();
        if (t->clipboard_put_text != nullptr) t->clipboard_put_text(x->message_input_text, 0);
        host_clear_typed_text();
        return 0;
    }
    // A plain number at a point prompt is a distance from the base point
    // towards the pointer (a radius, a length); elsewhere it waits for an
    // arrow key.  Nothing else takes the text: it stays for correction, and
    // the message line says why nothing happened.
    if (host_typed_text_is_number(text.c_str())) {
        if (host_typed_distance_allowed()) {
            x->typed_key_pending = 1;
            x->event_result = 1;
            g_arrow = kTypedDistanceKey;
            return 1;
        }
        return 0;
    }
    host_refuse_typed_text(host_texts::kTypedTextUnknown, text);
    return 0;
}

bool host_typed_text_is_number(const char* text)
{
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    std::strtod(text, &end);
    // The whole text must be used up by strtod: "12.5" and "1E3" are numbers, "12A" is not.
    return end != text && *end == '\0';
}

void host_refuse_typed_text(const char* utf8_format, const std::string& text)
{
    host_warning_sound();
    Xproc* t = host_xproc();
    if (t == nullptr || t->message_line_show == nullptr) return;
    char shown[512];
    std::snprintf(shown, sizeof shown, host_text(utf8_format).c_str(), text.c_str());
    // The prompt must be read before the refusal covers it. host_run_typed_command has already
    // taken away an earlier refusal, so that one is not saved as the prompt.
    g_before_refusal = typed_commands_message_line();
    t->message_line_show(shown);
    // The line is read back to see whether it shows anything; if it reads empty, no refusal is
    // recorded and nothing will be restored later.
    g_refusal_shown = typed_commands_message_line().empty() ? "" : shown;
}

int host_parse_typed_command(const char* text)
{
    Xval* x = host_xval();
    if (x == nullptr || text == nullptr) return 0;
    // The request is emptied first, so a text that matches nothing leaves no part of an earlier
    // command behind.
    x->request_dll_folder[0] = '\0';
    x->request_dll_file[0] = '\0';
    x->request_code[0] = '\0';
    x->request_kind = 0;
    x->request_may_nest = 0;
    if (text[0] == 'J' || text[0] == 'j') {
        const int n = leading_digits(text + 1);
        // Fixed numbers are settled before the buttons are searched: "J258" gives the code "C258"
        // with nesting off, and no button can take its place.
        if (host_is_fixed_builtin(n)) {
            char code[16];
            std::snprintf(code, sizeof code, "C%d", n);
            xval_set_text(x->request_code, code);
            x->request_may_nest = host_fixed_builtin_may_nest(n) ? 1 : 0;
            return 1;
        }
    }
    const HostNeighbours& hooks = host_neighbours();
    const int index = hooks.find_icon_button != nullptr ? hooks.find_icon_button(text) : -1;
    if (index < 0 || index >= XVAL_ICON_BUTTONS || x->icon_buttons[index] == nullptr) {
        // No icon button answers to it: a J-number whose command another
        // part of the program registered still runs (J37, J78, J119, ...).
        if (text[0] != 'J' && text[0] != 'j') return 0;
        const int n = leading_digits(text + 1);
        // The test for n also stops the -1 of a "J" without digits before a handler is looked up.
        if (n <= 0 || host_builtin_handler(n) == nullptr) return 0;
        char code[16];
        std::snprintf(code, sizeof code, "C%d", n);
        xval_set_text(x->request_code, code);
        x->request_may_nest = 1;
        return 1;
    }
    const IconButton* b = x->icon_buttons[index];
    xval_set_text(x->request_dll_folder, b->dll_folder);
    xval_set_text(x->request_dll_file, b->dll_file);
    xval_set_text(x->request_code, b->name);
    x->request_kind = b->kind;
    x->request_may_nest = b->flag;
    x->find_dll_folder[0] = '\0';
    x->find_dll_file[0] = '\0';
    return 1;
}

void host_typed_assignment()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    std::string text = typed(x);
    const size_t equals = text.find('=');
    if (equals == std::string::npos) {
        host_warning_sound();
        return;
    }
    const int n = leading_int(text.c_str() + 3);
    // On a bad number or a missing "=", the text stays on the line after the sound, so it can be
    // corrected.
    if (n < 1 || n > 250) {
        host_warning_sound();
        return;
    }
    // Ending in "=" asks for the value: "SET5=" gets entry 5 added behind it and stays on the
    // line, and the next Enter stores it, edited or not.
    if (text.back() == '=') {
        char number[64];
        host_format_number_into(x->setbl[n], 0, number);
        set_typed(x, text + number);
        return;
    }
    const double value = host_settings_number(text.c_str() + equals + 1);
    x->setbl[n] = value;
    // Entry 20 is also held in the drawing as a whole number, so the two have to change together.
    if (n == 20) {
        ZumenRecord* z = host_current_drawing();
        if (z != nullptr) z->box_kanji = pw::trunc_clamped(value);
    }
    host_keep_typed_text();
}

void host_show_typed_text()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    const std::string text = typed(x);
    const int y = host_view_client_height() - x->txm_hdist[1];
    ZumenRecord* z = host_current_drawing();
    // The old text is painted over in the background colour only when the new one does not
    // continue it: "J1" to "J11" needs no erasing, "J11" to "J1" does.
    if (!g_last_drawn.empty() &&
        !(g_last_drawn.size() <= text.size() &&
          host_compare_nocase(g_last_drawn.c_str(), text.substr(0, g_last_drawn.size()).c_str()) == 0))
        host_draw_style_text(nullptr, 0, 5, y, g_last_drawn.c_str(), z != nullptr ? z->back_color : 0);
    host_draw_style_text(nullptr, 0, 5, y, text.c_str(), static_cast<uint32_t>(x->txm_color[0]));
    g_last_drawn = text;
    // The screen is updated only once no more keys wait, so a queued command string does not cause
    // an update for each character.
    if (host_typeahead_length() == 0)
        shell_flush_rect(0, y, host_view_client_width(), y + x->txm_hdist[1]);
}

void host_clear_typed_text()
{
    Xval* x = host_xval();
    if (x != nullptr) x->typed_text[0] = '\0';
}

void host_keep_typed_text()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    // The copy has to be made before the typed text is emptied, or the next empty Enter would
    // bring back nothing.
    xval_set_text(x->last_typed_text, typed(x));
    x->typed_text[0] = '\0';
}
