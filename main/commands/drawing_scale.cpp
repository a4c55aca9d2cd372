/*
 * Edits the plot scale of the current drawing on a panel with two linked number rows and a button
 * for measuring. The scale lives in a local variable through all rounds of the outer loop, and
 * measuring or a refused value simply opens the panel again with it. The drawing is written only
 * when a left click ends the panel with a positive scale.
 */
#include "main/commands/drawing_scale.h"

#include <cfloat>
#include <cmath>

#include "main/commands/command_support.h"
#include "main/host/input/input_source.h"

using namespace builtin_cmd;

namespace {

// The largest unsigned 32-bit value, 2^32 - 1, held as a double so that the products below do not
// overflow an integer.
constexpr double kUnitsSpan = 4294967295.0;

// Two points and the typed distance between them; the scale changes only
// for a positive distance.
void scale_from_drawing(double& scale)
{
    Xval* x = xv();
    const std::string first_prompt = sj("作図ｽｹｰﾙ指定：始点"), second_prompt = sj("作図ｽｹｰﾙ指定：終点");
    for (;;) {
        set_prompt(first_prompt);
        set_input(2, 1, 0);
        t()->host_get_point();
        if (x->input_result != 1) return;
        const double ax = x->click_x, ay = x->click_y;
        t()->set_base_point_from_click();
        for (;;) {
            set_prompt(second_prompt);
            x->rubber_params[2] = ax;
            x->rubber_params[3] = ay;
            set_input(2, 2, 6);
            t()->host_get_point();
            // Giving up the second point goes back to asking for the first one; giving up the
            // first leaves with the scale unchanged.
            if (x->input_result != 1) break;
            const double d = std::hypot(x->click_x - ax, x->click_y - ay);
            // Written as a negation so that NaN is refused too; a zero distance would otherwise
            // divide by zero below. The first point is kept and only the second is asked again.
            if (!(d > 0)) {
                t()->play_error_sound();
                continue;
            }
            t()->set_base_point_from_click();
            xval_set_text(x->prompt_text2, sj("始点-終点間距離[mm]"));
            // The distance under the present scale is offered as the value to edit.
            xval_set_text(x->prompt_text, hw_host_format_number(d * scale, 0));
            x->message_input_kind = 1;
            hw_input_value_in_message_line(-1, -1, -1, -1);
            // An emptied field or a value not above zero keeps the old scale. Points 500 units
            // apart with 250 typed give 250 / 500 = 0.5.
            if (x->prompt_text[0] != '\0' && x->snap_value > 0) scale = x->snap_value / d;
            x->rubber_kind = 0;
            return;
        }
        x->rubber_kind = 0;
    }
}

}  // namespace

double scale_to_range(double scale) { return scale * kUnitsSpan; }
double range_to_scale(double range) { return range / kUnitsSpan; }

void cmd_drawing_scale()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return;
    hw_undo_save_generation(1);
    double scale = z->plot_scale;
    const std::string scale_label = sj("作図ｽｹｰﾙ"), range_label = sj("作図範囲"), from_drawing = sj("図面から指定");
    for (;;) {
        // Recomputed on each round, because measuring may have changed the scale since the panel
        // was last built.
        double range = scale_to_range(scale);
        hw_panel_begin(3, 24, -1, -1);
        hw_panel_add_real_row(0, scale_label.c_str(), 0, nullptr, 0, 0, &scale, nullptr, DBL_MIN,
                              DBL_MAX, 0, 0.001, 1, 0, -1);
        hw_panel_add_real_row(1, range_label.c_str(), 0, nullptr, 0, 0, &range, nullptr, 0.001, DBL_MAX, 0, 0, 1, 0,
                              -1);
        add_control(2, 0, 23, kButton, 1, from_drawing.c_str(), 0, 0, 0, 0, nullptr, 0);
        t()->panel_redraw_all();
        bool measure = false;
        while (panel_input()) {
            // The row just edited sets the other one: a range of 4294967295 gives the scale 1, a
            // scale of 0.001 gives the range 4294967.295.
            if (x->panel_row == 0) range = scale_to_range(scale);
            if (x->panel_row == 1) scale = range_to_scale(range);
            if (x->panel_row == 2) {
                measure = true;
                break;
            }
            t()->panel_redraw_all();
        }
        t()->panel_reset();
        // Must precede the checks below, so that a closing program neither reopens the panel nor
        // alters the drawing.
        if (host_exit_requested()) return;
        if (measure) {
            scale_from_drawing(scale);
            continue;
        }
        if (!(scale > 0)) {
            t()->play_error_sound();
            continue;
        }
        if (x->input_result == 1) {
            z->plot_scale = scale;
            x->changed_flag = 1;
        }
        // A second generation after the one saved on entry; it is saved after a right click as
        // well.
        hw_undo_save_generation(1);
        return;
    }
}
