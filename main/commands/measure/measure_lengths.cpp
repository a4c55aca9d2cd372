// Coordinates, distances, picked lengths, radii and the total length of a
// selection.
#include <cmath>

#include "main/commands/measure/measure.h"
#include "main/commands/measure/measure_inputs.h"

using namespace builtin_cmd;

namespace measure {

namespace {

std::string bracket(TextParamSet* s, double value, const char* word_utf8)
{
    return sj(word_utf8) + format_value(s, value, s->unit, 0) + "[" + length_unit(s->unit) + "]";
}

}  // namespace

void measure_coordinates(TextParamSet* s)
{
    Xval* x = xv();
    for (bool shown = false;; shown = true) {
        if (!get_point(shown ? nullptr : "座標", 1, 1, 0)) {
            // An emptied prompt also keeps measure_with_param_set from writing a text after a
            // cancelled input.
            set_prompt("");
            return;
        }
        // Positions go through real_to_stored_x and real_to_stored_y, while distances are scaled
        // by unit_factor.
        const std::string xt = format_value(s, t()->real_to_stored_x(x->click_x), s->unit, 0);
        const std::string yt = format_value(s, t()->real_to_stored_y(x->click_y), s->unit, 0);
        set_prompt("(" + xt + "," + yt + ")");
        if (s->make_moji == 1) return;
    }
}

void measure_two_points(TextParamSet* s)
{
    Xval* x = xv();
    for (bool shown = false;; shown = true) {
        if (!get_point(shown ? nullptr : "２点間距離", 2, 1, 0)) return;
        t()->set_base_point_from_click();
        for (;;) {
            // The start is copied first because the base point moves to the second click further
            // down.
            const double x1 = x->base_x, y1 = x->base_y;
            x->rubber_style = 1;
            set_rubber_point(0, x1, y1);
            set_input(2, 1, 6);
            t()->host_get_point();
            if (closing()) return;
            // Another input drops the start point, and the outer loop asks for a new first point
            // with the prompt left as it is.
            if (x->input_result != 1) break;
            // Offsets of 3 and 4 with a unit factor of 2 give 5 * 2 = 10.
            const double d = std::hypot(x->click_x - x1, x->click_y - y1) * unit_factor();
            t()->set_base_point_from_click();
            if (s->make_moji == 1) {
                set_prompt(format_value(s, d, s->unit, 0));
                return;
            }
            set_prompt(format_value(s, d, s->unit, 0) + "[" + length_unit(s->unit) + "]");
            break;
        }
    }
}

void measure_picked_lengths(TextParamSet* s)
{
    Xval* x = xv();
    // The total lives for one call and grows with each accepted pick, so a line picked twice
    // counts twice.
    double total = 0;
    int shown = -1;
    for (;;) {
        if (!get_pick(shown < 0 ? "線分長さ" : nullptr, 1)) {
            draw_normally(shown);
            return;
        }
        const int i = t()->pick_primitive_filtered(1, 1, 0, 0, 0, 0, 0);
        // Only lines (kind 2) and arcs or circles (kind 3) have a length here; anything else
        // sounds a notice and the pick is repeated.
        if (i < 0 || (kind_of(i) != 2 && kind_of(i) != 3)) {
            t()->play_notice_sound();
            continue;
        }
        draw_normally(shown);
        highlight(i);
        shown = i;
        double length;
        const bool line = kind_of(i) == 2;
        if (line) {
            const LineWords l = line_of(i);
            length = std::hypot(l.x1 - l.x2, l.y1 - l.y2) * unit_factor();
        } else {
            // Degrees over 180 times pi gives radians, and times the radius the length: 90 degrees
            // at radius 10 gives about 15.71 before the unit factor.
            length = arc_span(i) / 180.0 * x->pi_value * arc_radius(i) * unit_factor();
        }
        total += length;
        if (s->make_moji == 1) {
            draw_normally(shown);
            set_prompt(format_value(s, length, s->unit, 0));
            // One pick ends the call when the value is to be written; the caller places the text
            // and calls again for the next.
            return;
        }
        set_prompt(bracket(s, length, line ? "線分長さ " : "円弧長さ ") + "/" + format_value(s, total, s->unit, 0));
    }
}

// A nonzero arc_length measures along the arc, 0 gives the radius. Both share the pick, the
// highlight and the output.
void measure_radius_or_arc(TextParamSet* s, int arc_length)
{
    Xval* x = xv();
    int shown = -1;
    for (;;) {
        if (!get_pick(shown >= 0 ? nullptr : arc_length != 0 ? "円周長さ" : "半径", 1)) {
            draw_normally(shown);
            return;
        }
        t()->snap_pick_arc();
        const int i = x->error_flag == 0 ? x->last_written : -1;
        if (i < 0) {
            t()->play_notice_sound();
            continue;
        }
        draw_normally(shown);
        highlight(i);
        shown = i;
        // For a full circle of 360 degrees the first form becomes 2 * pi * radius.
        const double value = arc_length != 0 ? arc_span(i) / 180.0 * x->pi_value * arc_radius(i) * unit_factor()
                                             : arc_radius(i) * unit_factor();
        if (s->make_moji == 1) {
            draw_normally(shown);
            set_prompt(format_value(s, value, s->unit, 0));
            return;
        }
        set_prompt(bracket(s, value, arc_length != 0 ? "円周 " : "半径 "));
    }
}

void measure_selection_length(TextParamSet* s, int selection_type)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    for (;;) {
        const int saved = x->TAGMD;
        x->TAGMD = selection_type;
        xval_set_text(x->command_title, s->title_text != nullptr ? s->title_text : "");
        t()->select_by_mode();
        // TAGMD is put back before any return, so the borrowed selection mode does not outlast the
        // selection.
        x->TAGMD = saved;
        if (closing()) return;
        // The selected slots lie strictly between block_first and block_last: 100 and 103 mean
        // slots 101 and 102, and a difference of 1 means none. An empty selection is reported as
        // input 2, which makes measure_with_param_set leave its repeat loop.
        if (x->input_result == 2 || x->block_last - x->block_first <= 1) {
            x->input_result = 2;
            return;
        }
        z->slot_array[0][x->block_first] = 0;
        double sum = 0;
        // Kinds other than line and arc add nothing to the sum.
        for (int i = x->block_first + 1; i < x->block_last; ++i) {
            const int kind = kind_of(i);
            if (kind == 2) {
                const LineWords l = line_of(i);
                sum += std::hypot(l.x2 - l.x1, l.y2 - l.y1);
            } else if (kind == 3) {
                sum += arc_span(i) / 180.0 * x->pi_value * arc_radius(i);
            }
        }
        // A zero last length makes format_result leave out the part for the last segment.
        s->last_length = 0;
        // The sum stays in stored units, because format_result multiplies by the drawing's scale;
        // applying unit_factor here would scale it twice.
        s->sum_length = sum;
        s->sum_area = 0;
        s->last_angle = 0;
        format_result(s, 1);
        if (s->make_moji == 1) return;
        t()->prompt_wait_current();
        if (closing()) return;
    }
}

}  // namespace measure
