/*
 * Wraps the host's input calls, the redrawing of a primitive and the reading of its slots for the
 * measuring loops. Inputs leave their results in the shared Xval state, and the wrappers reduce
 * them to true for a left click while the program is not closing. Callers that must tell closing
 * from another input ask closing() afterwards. Highlighting and normal drawing go through the same
 * redraw, differing only in the display colour set around it.
 */
#include "main/commands/measure/measure_inputs.h"

#include "main/host/input/input_source.h"

using namespace builtin_cmd;

namespace measure {

bool closing() { return host_exit_requested(); }

bool get_point(const char* prompt_utf8, int kind, int pen, int rubber)
{
    if (prompt_utf8 != nullptr) set_prompt(sj(prompt_utf8));
    set_input(kind, pen, rubber);
    t()->host_get_point();
    return !closing() && xv()->input_result == 1;
}

bool get_pick(const char* prompt_utf8, int pen, int rubber)
{
    if (prompt_utf8 != nullptr) set_prompt(sj(prompt_utf8));
    set_input(4, pen, rubber);
    t()->host_pick_primitive();
    Xval* x = xv();
    x->snap_x = x->click_x;
    x->snap_y = x->click_y;
    return !closing() && x->input_result == 1;
}

void set_rubber_point(int n, double px, double py)
{
    // Point n takes two entries from 2 on: n 0 uses 2 and 3, n 3 uses 8 and 9.
    xv()->rubber_params[2 + 2 * n] = px;
    xv()->rubber_params[3 + 2 * n] = py;
}

void draw_normally(int index)
{
    // Callers pass -1 for "nothing shown yet", which must not reach the slots.
    if (index < 0) return;
    Xval* x = xv();
    x->last_written = index;
    x->draw_mode_index = 0;
    x->temp_draw_off = 0;
    t()->host_draw_current_primitive();
}

void highlight(int index)
{
    if (index < 0) return;
    Xval* x = xv();
    x->snap_value = 7;
    t()->apply_display_colour();
    draw_normally(index);
    // The colour is set back after the drawing, or later drawing would go on in the highlight
    // colour.
    x->snap_value = 255;
    t()->apply_display_colour();
}

LineWords line_of(int index)
{
    const ZumenRecord* z = drawing();
    return {static_cast<double>(z->slot_array[3][index]), static_cast<double>(z->slot_array[4][index]),
            static_cast<double>(z->slot_array[5][index]), static_cast<double>(z->slot_array[6][index])};
}

// The kind is the second byte of the first word: 0x0205 gives 2.
int kind_of(int index) { return (drawing()->slot_array[0][index] >> 8) & 0xFF; }

double arc_span(int index)
{
    const ZumenRecord* z = drawing();
    // The angles are millionths of a degree in the slot after the primitive's own. From 350 to 10
    // gives -340, raised to 20 below.
    double span = z->slot_array[6][index + 1] * 1e-6 - z->slot_array[5][index + 1] * 1e-6;
    while (span < 0) span += 360;
    return span;
}

double arc_radius(int index) { return drawing()->slot_array[5][index]; }

double unit_factor() { return drawing()->plot_scale; }

}  // namespace measure
