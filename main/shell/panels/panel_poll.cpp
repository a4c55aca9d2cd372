/*
 * Finds the active controls under the pointer and lets them change their bound variables according
 * to their kind. panel_poll turns the screen position into an offset inside the panel, walks the
 * control table in order and calls panel_edit_control for the controls it hits. The edit writes
 * through the control's int, double or text pointer and then refreshes the controls bound to the
 * same pointer. Input and answers travel through the shared Xval: input_result gives the button,
 * while panel_column, panel_row and panel_result tell the command where the click landed. The two
 * drag keys start a nested input loop and end the walk.
 */
#include "main/shell/panels/panel_poll.h"

#include <cmath>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/runner/command_runner.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/float_bar.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/panels/panel_lists.h"
#include "main/shell/pointing/pick_services.h"
#include "main/shell/prompts/small_host_services.h"
#include "main/shell/values/calculator.h"
#include "main/shell/values/value_input.h"
#include "main/shell/view/screen_coordinates.h"
#include "platform/system/color_dialog.h"

namespace {

constexpr int kPanelPollPanelBar = 3;

void redraw_bound(int* i, double* d, char** t) { panel_refresh_bound_controls(i, d, t); }

std::string panel_poll_shortest(double value)
{
    char text[512];
    return host_format_number_into(value, 0, text);
}

// The wait runs once before input_result is tested, so the value left by the opening click doesn't
// matter. nonblocking_wait is 2 only while the loop runs and ends at 0 on every path, whatever it
// was before.
void run_input_loop_while_held(Xval* x)
{
    Xproc* t = host_xproc();
    x->nonblocking_wait = 2;
    do {
        if (t == nullptr || t->host_wait_input_loop == nullptr) break;
        t->host_wait_input_loop();
    } while (x->input_result != 0 && !host_exit_requested());
    x->nonblocking_wait = 0;
}

// Kind 11: typing or the calculator over the field.
void edit_value_field(PanelControl& c, Xval* x)
{
    // number1 selects the kind of field: 0, 11 and 12 are text, 13 is a password and 1 to 5 are
    // numbers. Other values edit nothing and just reach the refresh at the end.
    const int sub = static_cast<int>(c.number1);
    // The box is one pixel inside the control on all sides, hence the 2 taken off width and
    // height.
    const int ex = x->panel_rect[0] + static_cast<int>(c.x) + 1;
    const int ey = x->panel_rect[1] + static_cast<int>(c.y) + 1;
    const int ew = static_cast<int>(c.width) - 2, eh = static_cast<int>(c.height) - 2;
    x->message_input_kind = sub;
    if (sub == 0 || sub == 11 || sub == 12) {
        if (c.text_var == nullptr) return;
        xval_set_text(x->prompt_text, *c.text_var != nullptr ? *c.text_var : "");
        // Kind 0 starts in the mode kept in input_modes[1] and afterwards stores input_modes[2]
        // there for the next such field. Kinds 11 and 12 force mode 1 or 2 and leave the kept mode
        // alone.
        x->input_modes[0] = sub == 0 ? x->input_modes[1] : (sub == 11 ? 1 : 2);
        read_value(ex, ey, ew, eh);
        if (sub == 0) x->input_modes[1] = x->input_modes[2];
        *c.text_var = host_string_assign(*c.text_var, x->prompt_text, nullptr, 0);
    } else if (sub == 13) {
        // A password: typed into a box that shows nothing of it, never
        // through the prompt line.
        if (c.text_var == nullptr) return;
        *c.text_var = input_secret_in_edit_box(*c.text_var, ex, ey, ew, eh);
    } else if (sub >= 1 && sub <= 5 && (c.double_var != nullptr || c.int_var != nullptr)) {
        const double value = c.double_var != nullptr ? *c.double_var : *c.int_var;
        double result = value;
        if (click_opens_calculator() == 1) {
            result = calculator_run(value, nullptr, ex, ey);
        } else {
            xval_set_text(x->prompt_text, panel_poll_shortest(value));
            x->input_modes[0] = 1;
            read_value(ex, ey, ew, eh);
            // Empty text keeps the old value, because result started as value. Otherwise the
            // evaluated number is taken, so typing 2+3 gives 5.
            if (x->prompt_text[0] != '\0') result = x->snap_value;
        }
        if (c.double_var != nullptr) {
            *c.double_var = result;
        } else {
            *c.int_var = host_round_nearest(result);
        }
    }
    redraw_bound(c.int_var, c.double_var, c.text_var);
}

// Steps a bound double and a bound int independently, in the direction given by the sign of d.
// When the int is TAGEXT itself, the controls keyed to the old and the new value are also
// switched.
void step_label(PanelControl& c, double d, Xval* x)
{
    const bool tagext = c.int_var == &x->TAGEXT;
    // A row a plug-in greyed (no live control of the shown row) stays
    // greyed when the step pages to the other one.
    const bool tagext_live = tagext && panel_find_control(110000 + x->TAGEXT, 1) != nullptr;
    // The key is built from TAGEXT, so the old row has to be disabled before the step changes it.
    // Going from 0 to 1 disables 110000 here and addresses 110001 below.
    if (tagext) panel_disable_controls(110000 + x->TAGEXT, 1);
    if (c.double_var != nullptr) {
        // With high 2 and step 0.5, 1.8 becomes 2.3 and is held at 2; a step back then gives 1.5.
        double v = *c.double_var + d * c.number1;
        if (v < c.low) v = c.low;
        if (v > c.high) v = c.high;
        *c.double_var = v;
        redraw_bound(nullptr, c.double_var, nullptr);
    }
    if (c.int_var != nullptr) {
        // In wrap mode number1 is not used: a range of 1 to 3 goes from 3 to 1 on a forward step.
        if (c.number2 == 1) {
            *c.int_var = wrap_step_int(*c.int_var, d, static_cast<int>(c.low), static_cast<int>(c.high));
        } else {
            // The step is cut to a whole number before it is added, so number1 2.5 moves the int
            // by 2.
            double v = *c.int_var + static_cast<int>(d * c.number1);
            if (v < c.low) v = c.low;
            if (v > c.high) v = c.high;
            *c.int_var = static_cast<int>(v);
        }
        redraw_bound(c.int_var, nullptr, nullptr);
    }
    if (tagext) {
        x->TAG_L = x->TAG_C = x->TAG_S = x->TAG_O = 0;
        if (tagext_live) panel_enable_controls(110000 + x->TAGEXT, 2);
        else panel_disable_controls(110000 + x->TAGEXT, 2);
    }
}

// Moves by exactly one, whatever the size of d, and passes from one end of the range to the other.
// In 0 to 9, 9 goes up to 0 and 0 goes down to 9.
int wrap_one(int v, double d, int low, int high)
{
    v += d > 0 ? 1 : -1;
    if (v < low) v = high;
    if (v > high) v = low;
    return v;
}

}  // namespace

int click_opens_calculator()
{
    const Xval* x = host_xval();
    if (x == nullptr) return 0;
    const int button = x->input_result;
    if (x->in_device_mode == 0) return button == 2 ? 1 : 0;
    if (x->in_device_mode == 1) return button == 1 ? 1 : 0;
    return 0;
}

int choose_rgb_colour(int color)
{
    const int chosen = static_cast<int>(platform::choose_color(static_cast<unsigned>(color)));
    host_clear_input_event();
    return chosen;
}

void panel_edit_control(int index)
{
    Xval* x = host_xval();
    PanelControl* table = panel_control_table();
    if (x == nullptr || table == nullptr || index < 0 || index >= panel_control_count()) return;
    PanelControl& c = table[index];
    // Typing and drop-down lists run input loops that can move the cursor fields. They are put
    // back at the end because panel_poll measures its drag offsets from them after the edit.
    const double saved_x = x->cursor_x, saved_y = x->cursor_y;
    const double d = x->input_result == 2 ? -1.0 : 1.0;
    // The sign and the hundreds of the type don't affect the edit, so type 101 steps like type 1.
    const int kind = std::abs(c.type) % 100;
    switch (kind) {
    case 1: step_label(c, d, x); break;
    case 2:
        if (c.double_var != nullptr) *c.double_var = -*c.double_var;
        if (c.int_var != nullptr) *c.int_var = -*c.int_var;
        redraw_bound(c.int_var, c.double_var, nullptr);
        break;
    case 3:
        if (c.int_var != nullptr && (c.number1 == 4 || c.number1 == 5)) {
            // The sign carries the search direction: from 7, a forward click passes 7 and a right
            // click passes -7.
            const int start = d > 0 ? *c.int_var : -*c.int_var;
            const int found = c.number1 == 4 ? find_free_layer(start) : find_free_group(start);
            *c.int_var = found;
            redraw_bound(c.int_var, nullptr, nullptr);
        }
        break;
    case 4:
        if (c.double_var != nullptr && c.double_ref != nullptr) *c.double_var = *c.double_ref;
        if (c.int_var != nullptr && c.int_ref != nullptr) *c.int_var = *c.int_ref;
        redraw_bound(c.int_var, c.double_var, nullptr);
        // The variable copied from gets its controls redrawn as well as the one copied to.
        redraw_bound(c.int_ref, c.double_ref, nullptr);
        break;
    case 5:
        if (c.double_var != nullptr) *c.double_var = c.low;
        if (c.int_var != nullptr) *c.int_var = static_cast<int>(c.low);
        redraw_bound(c.int_var, c.double_var, nullptr);
        break;
    case 6: {
        // A nonzero number1 makes this an on/off switch over 0 and 1, and low and high are then
        // ignored.
        const int low = c.number1 != 0 ? 0 : static_cast<int>(c.low);
        const int high = c.number1 != 0 ? 1 : static_cast<int>(c.high);
        if (c.int_var != nullptr) {
            *c.int_var = wrap_one(*c.int_var, d, low, high);
        } else if (c.double_var != nullptr) {
            *c.double_var = wrap_one(static_cast<int>(*c.double_var), d, low, high);
        }
        redraw_bound(c.int_var, c.double_var, nullptr);
        break;
    }
    case 7:
    case 8:
        // With number2 1 the click toggles, turning any nonzero value into 0. Otherwise it stores
        // number1, so several buttons bound to one variable act as alternatives.
        if (c.int_var != nullptr) {
            *c.int_var = c.number2 == 1 ? (*c.int_var == 0 ? 1 : 0) : static_cast<int>(c.number1);
        } else if (c.double_var != nullptr) {
            *c.double_var = c.number2 == 1 ? (*c.double_var == 0 ? 1 : 0)
                                           : static_cast<double>(static_cast<int>(c.number1));
        }
        redraw_bound(c.int_var, c.double_var, nullptr);
        break;
    case 11:
        if (c.number2 == 0) edit_value_field(c, x);
        break;
    case 13: panel_drop_down_fonts(index); break;
    case 14:
        // number2 is the row count that sizes the drop-down, so 0 means there is no list to open.
        if (c.number2 != 0) panel_drop_down_choices(index);
        break;
    case 15:
        // A number1 of -20 lets the int be set only while it is 0: with number2 1, 0 becomes 1 but
        // 2 stays 2. A bound double is overwritten regardless.
        if (c.int_var != nullptr && (c.number1 != -20 || *c.int_var == 0))
            *c.int_var = static_cast<int>(c.number2);
        if (c.double_var != nullptr) *c.double_var = c.number2;
        redraw_bound(c.int_var, c.double_var, nullptr);
        break;
    case 16:
    case 17:
        // These kinds step here only when number2 is 0. A double loses its fraction first, so 2.7
        // steps forward to 3 when the range allows it.
        if (c.number2 == 0) {
            if (c.int_var != nullptr) {
                *c.int_var = wrap_one(*c.int_var, d, static_cast<int>(c.low), static_cast<int>(c.high));
            } else if (c.double_var != nullptr) {
                *c.double_var = wrap_one(static_cast<int>(*c.double_var), d, static_cast<int>(c.low),
                                         static_cast<int>(c.high));
            }
            redraw_bound(c.int_var, c.double_var, nullptr);
        }
        break;
    case 18:
        if (c.number2 == 0) {
            if (c.int_var != nullptr) *c.int_var = choose_rgb_colour(*c.int_var);
            else if (c.double_var != nullptr)
                *c.double_var = choose_rgb_colour(static_cast<int>(*c.double_var));
            redraw_bound(c.int_var, c.double_var, nullptr);
        }
        break;
    case 19:
        if (c.number2 != 0) panel_click_list_control(index);
        break;
    default: break;
    }
    x->cursor_x = saved_x;
    x->cursor_y = saved_y;
}

int panel_poll()
{
    Xval* x = host_xval();
    PanelControl* table = panel_control_table();
    if (x == nullptr || x->panel_active == 0) return 0;
    // A typed point is no click on the panel, wherever the pointer stands:
    // it stays for the point input that follows.
    if (x->typed_key_pending == 1) {
        x->panel_column = -1;
        x->panel_row = -1;
        return 0;
    }
    // The bounds test and all offsets below read panel_rect, so it has to be current before they
    // run.
    panel_update_screen_rect();
    const double px = x->cursor_x, py = x->cursor_y;
    if (px < x->panel_rect[0] || px > x->panel_rect[2] || py < x->panel_rect[1] || py > x->panel_rect[3]) {
        // Only the cell is marked as none; panel_result keeps the key from an earlier poll, as it
        // is cleared only once the pointer is known to be inside.
        x->panel_column = -1;
        x->panel_row = -1;
        return 0;
    }
    const int rx = host_round_nearest(px - x->panel_rect[0]);
    const int ry = host_round_nearest(py - x->panel_rect[1]);
    x->panel_cursor_offset[0] = rx;
    x->panel_cursor_offset[1] = ry;
    x->panel_column = static_cast<int>(std::floor(static_cast<double>(rx) / panel_cell_width()));
    // With rows 20 high, an offset of 30 gives 1.5 and so row 1, counting from 0.
    x->panel_row = static_cast<int>(std::floor(static_cast<double>(ry) / panel_row_height()));
    x->panel_result = 0;
    // A missing table counts as having no controls, and the answer is still 1 because the pointer
    // is over the panel.
    for (int i = 0; table != nullptr && i < panel_control_count(); ++i) {
        PanelControl& c = table[i];
        if (c.state != 1) continue;
        // All four edges count as inside, so a click on the shared border of two controls edits
        // both.
        if (rx < c.x || rx > c.x + c.width || ry < c.y || ry > c.y + c.height) continue;
        x->click_x = rx - c.x;
        x->click_y = ry - c.y;
        panel_edit_control(i);
        x->panel_result = c.key;
        if (c.key == -2) {
            x->track_kind = 0;
            x->rubber_kind = 2;
            x->rubber_style = 1;
            // The tracked box is anchored at the panel's top left corner, which has to be in world
            // coordinates before the loop starts.
            x->base_x = screen_to_world_x(x->panel_rect[0]);
            x->base_y = screen_to_world_y(x->panel_rect[1]);
            run_input_loop_while_held(x);
            break;
        }
        if (c.key == -1) {
            FloatBar* bar = x->panel_bar;
            // Keeps the distance from the pointer to the four panel edges, so the panel doesn't
            // jump to the pointer when dropped. Pressed at 107, 57 with the corner at 102, 52, the
            // offsets are -5 and -5, and a release at 300, 200 puts the corner at 295, 195.
            const int ol = host_round_nearest(x->panel_rect[0] - x->cursor_x);
            const int ot = host_round_nearest(x->panel_rect[1] - x->cursor_y);
            const int or_ = host_round_nearest(x->panel_rect[2] - x->cursor_x);
            const int ob = host_round_nearest(x->panel_rect[3] - x->cursor_y);
            x->rubber_offsets[2] = ol;
            x->rubber_offsets[3] = ot;
            x->rubber_offsets[4] = or_;
            x->rubber_offsets[5] = ob;
            x->track_kind = 5;
            x->rubber_cursor_kind = 3;
            x->rubber_kind = 0;
            run_input_loop_while_held(x);
            if (bar != nullptr)
                floatbar_show_at(kPanelPollPanelBar, host_round_nearest(x->cursor_x + ol),
                                 host_round_nearest(x->cursor_y + ot), 1);
            // The bar may have moved, so the rectangle is read again before the command uses it.
            panel_update_screen_rect();
            break;
        }
    }
    return 1;
}
