/*
 * Lets the user choose a measurement on a panel, runs it and, if wanted, writes its result into
 * the drawing as text. The choice travels as one number that decode_kind splits into a mode and a
 * sub-kind in the parameter set, by which run_kind calls the measuring function. Those functions
 * leave their result on the prompt line, from where the loop in measure_with_param_set takes it as
 * the text to write. The same prompt thus serves as display and as return value, so with make_moji
 * 1 it must hold the bare value only.
 */
#include <cmath>

#include "main/base/host_strings.h"
#include "main/commands/command_support.h"
#include "main/commands/measure/measure.h"
#include "main/host/input/input_source.h"

using namespace builtin_cmd;

namespace measure {

// The tens give the mode and the units the sub-kind: 32 sets imode 3 and tagm_angle 2. Sub-kinds
// of the other modes keep their values, and 50 or more changes nothing.
void decode_kind(TextParamSet* s, int k)
{
    if (k < 10) {
        s->imode = 0;
    } else if (k < 20) {
        s->imode = 1;
        s->tagm_dist = k - 10;
    } else if (k < 30) {
        s->imode = 2;
        s->tagm_area = k - 20;
    } else if (k < 40) {
        s->imode = 3;
        s->tagm_angle = k - 30;
    } else if (k < 50) {
        s->imode = 4;
        s->tagm_axis = k - 40;
    }
}

// The reverse of decode_kind, so the panel opens on the last choice: imode 3 with tagm_angle 2
// gives 32. An unknown mode falls back to 0, the coordinates.
int encode_kind(const TextParamSet* s)
{
    switch (s->imode) {
    case 1: return 10 + s->tagm_dist;
    case 2: return 20 + s->tagm_area;
    case 3: return 30 + s->tagm_angle;
    case 4: return 40 + s->tagm_axis;
    default: return 0;
    }
}

std::string length_unit(int unit)
{
    static const char* const words[] = {"mm", "cm", "m", "km"};
    // A unit outside 0..3 gives an empty word instead of reading past the table.
    return unit >= 0 && unit <= 3 ? words[unit] : "";
}

// The range is tested here as well, since otherwise an unknown unit would come out as a lone "2".
std::string area_unit(int unit) { return unit >= 0 && unit <= 3 ? length_unit(unit) + "2" : ""; }

std::string format_value(TextParamSet* s, double value, int unit, int area)
{
    // With maru_type cleared, the rounding argument below comes down to marume alone. The change
    // stays in the set.
    s->maru_type = 0;
    char* made = hw_dim_format_number(nullptr, value, 2 * s->maru_type + s->marume, s->keta, unit, s->kanma, area,
                                      s->toru);
    // The text is copied before the host's string is freed, and a null result becomes an empty
    // text.
    std::string text = made != nullptr ? made : "";
    host_string_free(made);
    return text;
}

// Lengths and areas are expected in stored units and are scaled here. The text goes to the prompt
// line, and a kind other than 1, 2 or 3 empties it.
void format_result(TextParamSet* s, int kind)
{
    const ZumenRecord* z = drawing();
    const double f = z != nullptr ? z->plot_scale : 1.0;
    const std::string l = format_value(s, s->last_length * f, s->unit, 0);
    const std::string total = format_value(s, s->sum_length * f, s->unit, 0);
    const std::string g = format_value(s, s->last_angle, 0, 0);
    // An area takes the scale twice, and its sign, which depends only on the direction of travel,
    // is dropped: -50 at scale 2 gives 200.
    const std::string a = format_value(s, std::fabs(s->sum_area) * f * f, s->unit, 1);
    // The X marks an area whose outline did not close.
    const std::string mark = s->area_close == 1 ? "" : "X";
    std::string text;
    if (s->make_moji == 1) {
        if (kind == 1) text = total;
        if (kind == 2) text = mark + a;
        if (kind == 3) text = g;
    } else if (kind == 1) {
        text = sj("総距離 ") + total + "[" + length_unit(s->unit) + "]";
        if (s->last_length != 0) text += sj("最後 ") + l;
    } else if (kind == 2) {
        text = sj("面積") + mark + " " + a + "[" + area_unit(s->unit) + "]" + sj("(周長 ") + total + "[" +
               length_unit(s->unit) + "])";
    } else if (kind == 3) {
        text = sj("角度") + g + "[deg]";
    }
    set_prompt(text);
}

// The result is the smaller angle, 0..180: 350 gives 10, 360 gives 0 and 180 stays.
double fold_angle(double a)
{
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    return a > 180 ? 360 - a : a;
}

// The vector is handed over in work_point, whose former content is lost, and the angle that comes
// back in radians is turned into degrees.
double direction_degrees(double dx, double dy)
{
    Xval* x = xv();
    x->work_point[0] = dx;
    x->work_point[1] = dy;
    const double r = t()->rubber_band_angle();
    return r / x->pi_value * 180.0;
}

}  // namespace measure

namespace {

using namespace measure;

enum : int { kTextSizeButton = 501, kSizeKey = 999 };

// The controls are given the addresses of k and of the set's fields, so the settings change in the
// set directly while the chosen kind waits in k for decode_kind.
void measure_panel_build_panel(TextParamSet* s, int* k, int write_offer, int px, int py)
{
    s->moji_type = 0;
    hw_panel_begin(write_offer != 0 ? 8 : 7, 24, px, py);
    struct Choice {
        int row, first, last;
        const char* label;
        int value;
    };
    static const Choice choices[] = {
        {0, 0, 3, "座標", 0},   {0, 4, 7, "距離", 10},  {0, 8, 11, "Ｎ点", 11},  {0, 12, 15, "Line", 12},
        {0, 16, 19, "Area", 13}, {0, 20, 24, "Group", 14}, {1, 0, 3, "面積", 20},  {1, 4, 7, "Area", 21},
        {1, 8, 11, "Group", 22}, {2, 0, 3, "角度", 30},  {2, 4, 7, "Line", 31},  {2, 8, 11, "挟角", 32},
        {2, 12, 15, "線線", 33}, {3, 0, 3, "半径", 40},  {3, 4, 7, "円周", 41},
    };
    // All choices share k and differ in value, which makes them one group across four rows. The
    // values must fit the tens and units that decode_kind expects.
    for (const Choice& c : choices) {
        const std::string label = sj(c.label);
        add_control(c.row, c.first, c.last, kOptionButton, 1, label.c_str(), c.value, 0, 0, 0, k,
                    c.row == 3 ? kSizeKey : 0);
    }
    const std::string unit_label = sj("単位");
    add_control(4, 0, 3, kLabel, 1, unit_label.c_str(), 0, 0, 0, 0, nullptr, 0);
    hw_panel_add_option_buttons(4, 4, 15, &s->unit, 0, 0, "mm", "cm", " m", "km", nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr);
    const std::string decimals = sj("小数下"), comma = sj("ｶﾝﾏ"), zeros = sj("０取");
    // The decimals are a number (value subtype 1): a field of subtype 0 takes
    // only texts and would be dropped, leaving the row without its number.
    t()->panel_add_int_row_keyed(5, decimals.c_str(), 1, &s->marume, 0, 1, &s->keta, nullptr, -100, 100, 1, 0, 1, 0,
                                 12, 0);
    add_control(5, 13, 15, kCheckBox, 1, comma.c_str(), 1, 0, 0, 1, &s->kanma, 0);
    add_control(5, 16, 19, kCheckBox, 1, zeros.c_str(), 1, 0, 0, 1, &s->toru, 0);
    if (write_offer != 0) {
        const std::string write = sj("図面に記入"), size = sj("文字サイズ");
        add_control(6, 0, 9, kCheckBox, 1, write.c_str(), 1, 0, 0, 1, &s->make_moji, 0);
        add_control(6, 10, 19, kButton, 1, size.c_str(), 0, 0, 0, 0, nullptr, kTextSizeButton);
    }
    t()->panel_redraw_all();
}

// The panel until an input that does not go to it; true for a left click
// (the chosen kind is then in the set).
bool measure_panel_run_panel(TextParamSet* s, int write_offer)
{
    Xval* x = xv();
    // The position is taken once, so the panel comes back at the same place after the text size
    // dialog.
    const int px = static_cast<int>(x->cursor_x), py = static_cast<int>(x->cursor_y);
    int k = encode_kind(s);
    measure_panel_build_panel(s, &k, write_offer, px, py);
    while (panel_input()) {
        if (x->panel_result == kTextSizeButton && write_offer != 0) {
            // The panel is closed before the other one opens and built again afterwards. k is not
            // encoded anew, so a choice not yet confirmed survives.
            t()->panel_reset();
            if (served<&Xproc::textparam_run_panel>()) hw_textparam_run_panel(s, 2, px, py);
            else t()->play_error_sound();
            measure_panel_build_panel(s, &k, write_offer, px, py);
        }
    }
    t()->panel_reset();
    // Without a left click the former kind stays in the set.
    if (x->input_result != 1) return false;
    decode_kind(s, k);
    return true;
}

void run_kind(TextParamSet* s)
{
    static const char* const length_title = "距離測定";
    static const char* const area_title = "面積測定";
    auto title = [s](const char* utf8) {
        // The old title is passed in and the returned string stored, so the set goes on holding a
        // single title string.
        s->title_text = host_string_assign(s->title_text, sj(utf8).c_str(), nullptr, 0);
    };
    switch (s->imode) {
    case 0: measure_coordinates(s); break;
    case 1:
        switch (s->tagm_dist) {
        case 0: measure_two_points(s); break;
        case 1: measure_points_in_a_row(s); break;
        case 2: measure_picked_lengths(s); break;
        case 3:
        case 4:
            title(length_title);
            // Sub-kinds 3 and 4 become the selection types 1 and 2.
            measure_selection_length(s, s->tagm_dist - 2);
            break;
        default: break;
        }
        break;
    case 2:
        if (s->tagm_area == 0) {
            // The same clicked path serves distance and area; imode, passed on to format_result,
            // decides which of them is shown.
            measure_points_in_a_row(s);
        } else if (s->tagm_area == 1 || s->tagm_area == 2) {
            title(area_title);
            measure_closed_figures(s, s->tagm_area);
        }
        break;
    case 3:
        switch (s->tagm_angle) {
        case 0: measure_three_point_angle(s); break;
        case 1: measure_line_direction(s); break;
        case 2: measure_crossing_angle(s); break;
        case 3: measure_line_line_angle(s); break;
        default: break;
        }
        break;
    case 4: measure_radius_or_arc(s, s->tagm_axis == 1 ? 1 : 0); break;
    default: break;
    }
}

}  // namespace

int measure_with_param_set(TextParamSet* s, int write_offer)
{
    Xval* x = xv();
    if (s == nullptr || x == nullptr) return 1;
    // Without the offer to write, make_moji must be 0, or a value left in the set would end each
    // measurement after one result and write it.
    if (write_offer == 0) s->make_moji = 0;
    else s->replace = 0;
    while (measure_panel_run_panel(s, write_offer)) {
        // With make_moji 1 a measurement returns after one result, so it is run again after each
        // text until input 2 or an empty prompt leads back to the panel.
        for (;;) {
            run_kind(s);
            if (host_exit_requested()) return 1;
            if (x->input_result == 2 || s->make_moji != 1 || x->prompt_text[0] == '\0') break;
            // The result is copied first, as the prompt line is shared and may change while the
            // text is being placed.
            const std::string result = xval_text(x->prompt_text);
            s->set_string = host_string_assign(s->set_string, result.c_str(), nullptr, 0);
            hw_textparam_write_or_replace_text(s, result.c_str(), 1, nullptr, 0);
            x->changed_flag = 1;
            if (host_exit_requested()) return 1;
        }
    }
    return 1;
}

void cmd_measure()
{
    Xval* x = xv();
    if (x == nullptr || drawing() == nullptr) return;
    // A measurement cannot start while a panel is open, since it needs the panel for itself.
    if (x->panel_active != 0) {
        t()->play_error_sound();
        return;
    }
    hw_undo_save_generation(1);
    TextParamSet* s = hw_textparam_new(nullptr);
    if (s == nullptr) return;
    hw_textparam_keyword_op("GetINI", s, nullptr, nullptr);
    // Writing into the drawing is offered only at command depth 1.
    measure_with_param_set(s, x->command_depth == 1 ? 1 : 0);
    // SetINI gets the set after the measurement and before it is freed, so it sees the settings as
    // the user left them.
    hw_textparam_keyword_op("SetINI", s, nullptr, nullptr);
    t()->textparam_free(s);
    hw_undo_save_generation(1);
}
