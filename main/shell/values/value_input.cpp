#include "main/shell/values/value_input.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "main/base/basic_utils.h"
#include "platform/crypto/secret_bytes.h"
#include "main/base/host_strings.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/runner/command_runner.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/state/message_boxes.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/view_surface.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/pointing/pick_services.h"
#include "main/shell/prompts/small_host_services.h"
#include "main/shell/surface/message_line.h"
#include "main/shell/values/expression.h"
#include "main/shell/values/number_texts.h"
#include "main/shell/values/typed_characters.h"
#include "main/shell/view/screen_coordinates.h"
#include "platform/system/edit_box.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"
#include "platform/widgets/window_system.h"

namespace {

constexpr int kFromDrawing = 2;
constexpr int kValueInputPanelBar = 3;

bool value_input_is_text_kind(int kind) { return kind == 0 || kind == 11 || kind == 12; }
bool is_drawing_kind(int kind) { return kind >= 2 && kind <= 5; }

void value_input_set_prompt(Xval* x, const std::string& text) { xval_set_text(x->prompt_text, text); }

std::string format_shortest(double value, int width)
{
    char text[512];
    return host_format_number_into(value, width, text);
}

// Waits for one mouse-button event in the view while the box is open; its
// code, or 0.
int take_click_code()
{
    HostButtonEvent e;
    while (host_take_button_event(e)) {
        if (e.buttons != 0) return e.buttons;
    }
    return 0;
}

}  // namespace

namespace {

char* value_input_edit_box(char* text, int x, int y, int width, int height, bool secret)
{
    Xval* xv = host_xval();
    platform::EditBoxBackend* backend = platform::edit_box_backend();
    if (xv == nullptr) return text;
    const std::string start = text != nullptr && !secret ? text : "";
    platform::EditBoxLook look;
    look.text_color = 0x000000;
    look.back_color = 0xFFFFFF;
    look.face = xv->txm_font[2] != nullptr ? xv->txm_font[2] : "";
    look.height = height - 1;
    look.bold = true;
    look.ime_mode = secret ? 1 : xv->input_modes[0];
    look.secret = secret;
    std::unique_ptr<platform::EditBox> box;
    if (backend != nullptr) box = backend->create(x, y, width, height, look);
    if (!box) {
        xv->input_result = 0;
        return text;
    }
    box->set_text(start);
    host_clear_input_event();
    // Until the box ends: its end key, or the code of a click in the view.
    auto wait_for_end = [&box] {
        int end = box->end_key();
        while (end == 0) {
            // The program's end, and a command being ended, close the box
            // as Escape does.
            if (host_exit_requested() || host_commands_ending()) return 2;
            // The box's own keys reach it through the window system, not
            // through the host's event queue: handle the host's events, then
            // wait for the next event of the window system.
            const bool host_event = host_pump_message(1) == 1;
            end = box->end_key();
            if (end == 0) end = take_click_code();
            if (end == 0 && !host_event) platform::process_window_events(true);
            if (end == 0) end = box->end_key();
        }
        return end;
    };
    int result = wait_for_end();
    // A character the drawing's text cannot hold is refused by name, and the
    // typing goes on with the text as it was typed.
    for (std::string refusal; (result == 1 || result == 11) &&
                              !(refusal = typed_characters_refusal(box->typed_utf8(), secret)).empty();) {
        host_message_box(refusal.c_str(), host_text("文字の入力").c_str(), platform::MB_OK_ONLY | platform::MB_ICON_WARNING);
        box->keep_typing();
        result = wait_for_end();
    }
    xv->input_modes[2] = box->ime_state();
    box->close_ime();
    std::string typed = box->text();
    box.reset();
    if (result == 11) result = 1;
    char* out = text;
    if (result == 1) out = host_string_assign(text, typed.c_str(), nullptr, 0);
    if (secret && !typed.empty()) platform::wipe_memory(typed.data(), typed.size());
    host_clear_input_event();
    // The box took the click that opened it and its release.  When no
    // button is held now, the next wait must see the buttons up first:
    // otherwise a click at once (without moving the pointer) matches the
    // result left below and is taken for the same button still held.
    const HostPointerState& pointer = host_pointer_state();
    if (pointer.buttons == 0) host_pointer_release(1, pointer.x, pointer.y);
    xv->input_result = result;
    xv->input_modes[0] = 0;
    return out;
}

}  // namespace

char* input_text_in_edit_box(char* text, int x, int y, int width, int height)
{
    return value_input_edit_box(text, x, y, width, height, false);
}

char* input_secret_in_edit_box(char* text, int x, int y, int width, int height)
{
    return value_input_edit_box(text, x, y, width, height, true);
}

bool input_secret_on_message_line(const char* label_cp932, std::string& typed)
{
    typed.clear();
    Xval* xv = host_xval();
    if (xv == nullptr || label_cp932 == nullptr) return false;
    const std::string label = label_cp932;
    message_line_show(label.c_str());
    // The box stands beside the label, as for a typed value.
    const int cw = xv->txm_char_width[0] > 0 ? xv->txm_char_width[0] : 8;
    const int x = (static_cast<int>(label.size()) + 1) * cw;
    int width = host_view_client_width() - 48 - x;
    if (width < cw * 16) width = cw * 16;
    const int height = xv->txm_hdist[0] > 0 ? xv->txm_hdist[0] : 18;
    xv->input_result = 0;
    char* secret = input_secret_in_edit_box(nullptr, x, 0, width, height);
    const bool accepted = xv->input_result == 1 && secret != nullptr;
    if (secret != nullptr) {
        if (accepted) typed = secret;
        platform::wipe_memory(secret, std::strlen(secret));
        host_string_free(secret);
    }
    message_line_clear();
    return accepted;
}

void edit_prompt_in_box(int x, int y, int width, int height)
{
    Xval* xv = host_xval();
    if (xv == nullptr) return;
    char* text = host_string_assign(nullptr, xv->prompt_text, nullptr, 0);
    char* result = input_text_in_edit_box(text, x, y, width, height);
    if (result != nullptr) {
        value_input_set_prompt(xv, result);
        host_string_free(result);
    }
}

int type_value(int x, int y, int width, int height)
{
    Xval* xv = host_xval();
    if (xv == nullptr) return 1;
    const std::string label = xval_text(xv->prompt_text2);
    message_line_show(label.c_str());
    if (x < 0) {
        const int cw = xv->txm_char_width[0];
        x = (static_cast<int>(label.size()) + 1) * cw;
        y = 0;
        width = host_view_client_width() - 48 - x;
        if (width < cw) width = cw;
        height = xv->txm_hdist[0];
    }
    edit_prompt_in_box(x, y, width, height);
    int done = 1;
    const int kind = xv->message_input_kind;
    for (;;) {
        const std::string typed = xval_text(xv->prompt_text);
        if (value_input_is_text_kind(kind) || typed.empty()) break;
        if (typed[0] == '/' && is_drawing_kind(kind)) {
            xv->message_input_state = kFromDrawing;
            done = 2;
            break;
        }
        if (typed[0] == '*' && (kind == 4 || kind == 5)) {
            layer_or_group_value_from_text(kind == 4 ? 1 : 2);
            char n[32];
            std::snprintf(n, sizeof n, "%d", static_cast<int>(xv->snap_value));
            value_input_set_prompt(xv, n);
            break;
        }
        xval_set_text(xv->message_input_text, typed);
        const bool again = evaluate_expression_work_text();
        value_input_set_prompt(xv, xval_text(xv->message_input_text));
        if (!again) break;
    }
    message_line_clear();
    xv->prompt_text2[0] = '\0';
    return done;
}

namespace {

// One point of a measurement; false after a right click.
bool value_input_get_point(Xval* xv, const char* prompt, int line_style, int rubber)
{
    Xproc* t = host_xproc();
    value_input_set_prompt(xv, platform::utf8_to_cp932(prompt));
    xv->track_kind = 2;
    xv->rubber_cursor_kind = line_style;
    xv->rubber_kind = rubber;
    if (t != nullptr && t->host_get_point != nullptr) t->host_get_point();
    return xv->input_result != 2;
}

int cancel_to_typing(Xval* xv)
{
    xv->message_input_state = 1;
    value_input_set_prompt(xv, "");
    return 2;
}

int value_input_measure_two_points(Xval* xv, const char* first, const char* second, bool angle)
{
    Xproc* t = host_xproc();
    for (;;) {
        if (!value_input_get_point(xv, first, 1, 0)) return cancel_to_typing(xv);
        if (t != nullptr && t->set_base_point_from_click != nullptr) t->set_base_point_from_click();
        const double x1 = xv->base_x, y1 = xv->base_y;
        if (!value_input_get_point(xv, second, 2, 6)) continue;
        const double dx = xv->click_x - x1, dy = xv->click_y - y1;
        double value = 0.0;
        if (angle) {
            xv->work_point[0] = dx;
            xv->work_point[1] = -dy;
            value = rubber_band_angle() / xv->pi_value * 180.0;
        } else {
            value = std::sqrt(dx * dx + dy * dy) * usable_unit_factor(host_current_drawing());
        }
        xv->snap_value = value;
        value_input_set_prompt(xv, format_shortest(value, 0));
        if (t != nullptr && t->set_base_point_from_click != nullptr) t->set_base_point_from_click();
        return 1;
    }
}

int pick_attribute(Xval* xv, const char* prompt, bool group)
{
    Xproc* t = host_xproc();
    ZumenRecord* z = host_current_drawing();
    for (;;) {
        value_input_set_prompt(xv, platform::utf8_to_cp932(prompt));
        xv->last_written = -1;
        xv->track_kind = 4;
        xv->rubber_cursor_kind = 1;
        xv->rubber_kind = 0;
        if (t != nullptr && t->host_pick_primitive != nullptr) t->host_pick_primitive();
        if (xv->input_result == 2) return cancel_to_typing(xv);
        snap_pick_any();
        const int i = xv->last_written;
        if (z == nullptr || i < 0 || xv->error_flag != 0) continue;
        const int value = group ? (z->slot_array[1][i] & 0xFFFF) : zumen_layer(z, i);
        xv->snap_value = value;
        value_input_set_prompt(xv, format_shortest(value, 0));
        return 1;
    }
}

}  // namespace

int take_value_from_drawing()
{
    Xval* xv = host_xval();
    if (xv == nullptr) return 2;
    FloatBar* panel = xv->panel_bar;
    const bool panel_shown = panel != nullptr && panel->on_screen != 0 && panel->shown != 0;
    if (panel_shown) {
        panel->shown = 0;
        floatbar_hide(kValueInputPanelBar);
    }
    int result = 1;
    switch (xv->message_input_kind) {
    case 2: result = value_input_measure_two_points(xv, "１点目", "２点目", false); break;
    case 3: result = value_input_measure_two_points(xv, "角度（中心点）", "角度（終点）", true); break;
    case 4: result = pick_attribute(xv, "レイヤを参照する図形", false); break;
    case 5: result = pick_attribute(xv, "グループを参照する図形", true); break;
    default: break;
    }
    if (panel_shown) {
        panel->shown = 1;
        floatbar_draw(kValueInputPanelBar, 1);
    }
    return result;
}

void read_value(int x, int y, int width, int height)
{
    Xval* xv = host_xval();
    if (xv == nullptr) return;
    for (;;) {
        const int kind = xv->message_input_kind;
        const int step = is_drawing_kind(kind) && xv->message_input_state == kFromDrawing
                             ? take_value_from_drawing()
                             : type_value(x, y, width, height);
        if (step != 2) break;
        if (host_exit_requested()) break;
    }
    xv->snap_value = host_parse_number(xv->prompt_text);
    // Layer and group numbers stay within their ranges.
    const int kind = xv->message_input_kind;
    if ((kind == 4 || kind == 5) && xv->prompt_text[0] != '\0' && xv->prompt_text[0] != '*') {
        const double high = kind == 4 ? 255 : 32000;
        if (xv->snap_value < 1) xv->snap_value = 1;
        if (xv->snap_value > high) xv->snap_value = high;
    }
    const int keys = get_modifier_keys();
    xv->shift_held = keys & 1;
    xv->ctrl_held = (keys & 2) >> 1;
}

void input_value_in_message_line(int x, int y, int width, int height)
{
    Xval* xv = host_xval();
    if (xv == nullptr) return;
    const int kind = xv->message_input_kind;
    xv->input_modes[0] = kind == 0 ? xv->input_modes[1] : (kind == 12 ? 2 : 1);
    read_value(x, y, width, height);
    if (kind == 0) xv->input_modes[1] = xv->input_modes[2];
    xv->input_modes[0] = 1;
}
