/*
 * Writes the length of each picked line as a text beside it and ties the two together with a link
 * code. The pick loop copies the drawing's active attributes into the parameter set, the placing
 * step adds the angle and position, and the writing step formats the length, may ask the user to
 * confirm it, and stores the text. The set carries values from step to step, so the writing step
 * relies on the position and angle already being in it.
 */
#include "main/shell/texts/dim_texts_on_lines.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "main/base/host_strings.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/shell/texts/dim_number_format.h"
#include "main/shell/texts/linked_dim_texts.h"
#include "main/shell/texts/text_param_keywords.h"
#include "main/shell/texts/text_pick.h"
#include "main/shell/view/link_attributes.h"

namespace {

constexpr double kDimTextsOnLinesPi = 3.141592653589793;

const char kPickLines[] =
    "\x90\xA1\x96@\x95\xB6\x8E\x9A\x8D\xEC\x90\xAC\x81@\x90\xFC\x82\xF0\x91I\x82\xF1\x82\xC5\x82\xAD\x82\xBE"
    "\x82\xB3\x82\xA2\x81" "B";  // 寸法文字作成　線を選んでください。
const char kDistance[] = "\xB7\xAE\xD8->";  // ｷｮﾘ->

// Tests the index before any slot is read, and accepts only an entry with a positive type that is
// a line.
bool dim_texts_on_lines_is_line(const ZumenRecord* z, int i)
{
    return i >= 0 && i + 1 <= z->max && zumen_type16(z, i) > 0 && zumen_kind(z, i) == KIND_LINE;
}

// Factor for sizes given as on paper: 1 when that switch is off, otherwise the print scale, or 100
// when none is set.
double drawing_scale(ZumenRecord* z, const TextParamSet* set)
{
    if (set->print_size_sw == 0) return 1.0;
    return z->print_scale > 0 ? z->print_scale : 100.0;
}

// Offers the text on the message line; false when the user gives it up.
bool confirm_text(std::string& text)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    // With no way to ask, the text counts as accepted.
    if (x == nullptr || t == nullptr || t->input_value_in_message_line == nullptr) return true;
    std::snprintf(x->prompt_text2, sizeof x->prompt_text2, "%s", kDistance);
    std::snprintf(x->prompt_text, sizeof x->prompt_text, "%s", text.c_str());
    const int char_mode = x->input_modes[1];
    x->input_modes[1] = 1;
    x->message_input_kind = 0;
    // Cleared so that a 1 left from earlier input cannot pass for an acceptance.
    x->input_result = 0;
    t->input_value_in_message_line(-1, 0, 0, 0);
    x->input_modes[1] = char_mode;
    if (x->input_result == 1 && x->prompt_text[0] != '\0') {
        text = x->prompt_text;
        return true;
    }
    return false;
}

}  // namespace

int dim_place_text_on_line(ZumenRecord* z, HostDC dc, TextParamSet* set, int line, double limit)
{
    if (z == nullptr) z = host_current_drawing();
    if (z == nullptr || set == nullptr || !dim_texts_on_lines_is_line(z, line)) return -1;
    int32_t* const* w = z->slot_array;
    const double x1 = w[3][line], y1 = w[4][line], x2 = w[5][line], y2 = w[6][line];
    // Drawing y grows downwards, so it is negated to measure the angle anticlockwise.
    const double dx = x2 - x1, dy = -(y2 - y1);
    Xval* x = host_xval();
    if (x != nullptr) {
        x->work_point[0] = dx;
        x->work_point[1] = dy;
    }
    double a = 0;
    // A line of no length keeps angle 0.
    if (dx != 0 || dy != 0) {
        a = std::atan2(dy, dx) / kDimTextsOnLinesPi * 180.0;
        if (a < 0) a += 360.0;
        if (a >= 360.0) a -= 360.0;
    }
    // Folds the angle into the range above limit - 180 up to limit, so that the text does not
    // stand on its head. With the limit 120, a line at 200 degrees gives 20 and one at 150 gives
    // -30.
    if (a > 180) a -= 180;
    if (limit < 0 || limit > 180) limit = 120;
    if (a > limit) a -= 180;
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    const double s = drawing_scale(z, set);
    const double f = z->plot_scale > 0 ? z->plot_scale : 1.0;
    const double r = set->rmode == 1 ? set->rreal : 0;
    const double u = set->umode == 1 ? set->ureal : 0;
    const double rad = a / 180.0 * kDimTextsOnLinesPi;
    // Turns the shift r along the text and u across it into drawing units. At angle 0 this is (r,
    // -u), so a positive u moves the text up. A shift of 3 at print scale 100 and plot scale 10
    // becomes 3 / 10 x 100 = 30.
    const double ox = (r * std::cos(rad) - u * std::sin(rad)) / f * s;
    const double oy = (-r * std::sin(rad) - u * std::cos(rad)) / f * s;
    set->text_x = host_round_to_int(mx + ox);
    set->text_y = host_round_to_int(my + oy);
    set->azumen = a;
    return dim_write_linked_text(z, dc, set, line);
}

int dim_write_linked_text(ZumenRecord* z, HostDC dc, TextParamSet* set, int line)
{
    if (z == nullptr) z = host_current_drawing();
    Xval* x = host_xval();
    if (line < 0 || z == nullptr || set == nullptr) return -1;
    // Set before the checks below, so that an early return does not leave an older text's index
    // behind.
    if (x != nullptr) x->last_written = -1;
    if (!dim_texts_on_lines_is_line(z, line)) return -1;
    // A line that already has a code keeps it, so further texts join the same link; 0 means none
    // yet.
    int code = static_cast<int>(pw::link_of(z, line));
    if (code == 0) {
        code = new_link_code(z);
        if (code < 0) {
            // Every code is in use: the text is written without a link.
            texts_notice_sound();
            code = 0;
        } else {
            link_attribute_set(z, line, code, 0, 0, 0, 0, 0, 0);
        }
    }
    int32_t* const* w = z->slot_array;
    // Converted before subtracting, so that far-apart integer coordinates cannot overflow. A line
    // from (0, 0) to (300, 400) at plot scale 0.1 measures 500 x 0.1 = 50.
    const double ddx = static_cast<double>(w[5][line]) - w[3][line];
    const double ddy = static_cast<double>(w[6][line]) - w[4][line];
    const double length = std::sqrt(ddx * ddx + ddy * ddy) * z->plot_scale;
    set->unit = 0;
    set->maru_type = 0;
    char* made = dim_format_number(nullptr, length, set->marume, set->keta, 0, set->kanma, 0, set->toru);
    std::string text = made != nullptr ? made : "";
    host_string_free(made);
    // The user is asked for any kakunin but 0, and only in the current drawing. A refusal drops
    // the text only when it is 2; otherwise the computed text is written. The test for 2 must stay
    // last, or the other values would never ask.
    if (set->kakunin != 0 && z == host_current_drawing() && !confirm_text(text) && set->kakunin == 2) {
        if (x != nullptr) {
            x->last_written = -1;
            x->last_text_end = -1;
        }
        return -1;
    }
    const int i = host_add_text(z, nullptr, -line, text.c_str(), 5, set->text_x, set->text_y, set->wzumen,
                                set->hzumen, set->dzumen, set->azumen, set->szumen, set->ozumen, set->layer,
                                set->group, set->colour, set->line_style);
    if (i >= 0) {
        // The text stores the rounding, comma, zero-fill and decimals settings along with the
        // code.
        if (code > 0) link_attribute_set(z, i, code, set->marume, set->kanma, set->toru, 0, 0, set->keta);
        if (dc != nullptr) xtov_gdisp_one(z, dc, i, 15);
        if (x != nullptr) {
            x->last_written = i;
            // A text can take several slots: index 40 with 3 slots gives 43.
            x->last_text_end = i + xtov_slot_count(z, i);
        }
    } else if (x != nullptr) {
        x->last_written = i;
        x->last_text_end = i;
    }
    return i;
}

// Runs until the pick is given up, then returns 1. A pick that finds no line sounds the notice and
// asks again.
int dim_text_pick_lines(TextParamSet* set)
{
    if (set == nullptr) return 1;
    textparam_make_tov(set);
    Xval* x = host_xval();
    for (;;) {
        if (!texts_ask_pick(kPickLines)) return 1;
        const int line = texts_line_at_pick();
        // Fetched after each wait, so the pick applies to the drawing that is current by then.
        ZumenRecord* z = host_current_drawing();
        if (line < 0 || z == nullptr) {
            texts_notice_sound();
            continue;
        }
        set->layer = z->active_layer;
        set->group = z->active_group;
        set->colour = z->active_color;
        set->line_style = z->active_style;
        // The limit -1 is out of range and so selects 120 degrees.
        dim_place_text_on_line(z, x != nullptr ? x->view_dc : nullptr, set, line, -1);
        if (x != nullptr) x->changed_flag = 1;
    }
}
