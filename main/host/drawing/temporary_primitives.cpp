/*
 * Reserves slots in the current drawing, writes a line or arc into them and rewrites it there. A
 * begin function sets temp_kind, reserves the slots, copies the active attributes into the temp_
 * fields and then calls the matching update function. The update checks last_written, frees the
 * slots, validates the new geometry, writes it and ends in finish_rewrite, which also draws. All
 * state passes through Xval, so last_written must still hold the reserved index when an update
 * runs.
 */
#include "main/host/drawing/temporary_primitives.h"

#include <cmath>

#include "main/drawlib/display/display.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/shell_calls.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_state.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/view_points.h"
#include "main/host/view/view_surface.h"

namespace {

// Both limits are exact as doubles, so a coordinate can be tested before it is turned into an
// integer.
constexpr double kIntMin = -2147483648.0;
constexpr double kIntMax = 2147483647.0;

// A NaN fails both comparisons and therefore counts as out of range.
bool in_int_range(double v) { return v >= kIntMin && v <= kIntMax; }

// Each part is cut to a byte so that it cannot spill into the other: (5, 2) gives 0x0502, and a
// low part of 256 becomes 0.
int32_t type_word(int high, int low) { return ((high & 0xFF) << 8) | (low & 0xFF); }

// Taken once when the primitive begins: later rewrites use these copies, so a change of the active
// attributes meanwhile does not alter it.
void take_active_attributes(Xval* x, const ZumenRecord* z)
{
    x->temp_layer = z->active_layer;
    x->temp_group = z->active_group;
    x->temp_colour = z->active_color;
    x->temp_style = z->active_style;
}

// Replaces the free mark in word 0, which makes the slot a primitive again; call it only when the
// geometry has passed its checks.
void write_attributes(Xval* x, ZumenRecord* z, int i, int kind)
{
    z->slot_array[0][i] = type_word(kind, x->temp_layer);
    z->slot_array[1][i] = x->temp_group;
    z->slot_array[2][i] = type_word(x->temp_colour, x->temp_style);
}

// Marks the drawing modified, draws the primitive, keeps a copy of its
// words and keeps room after it.
void finish_rewrite(Xval* x, ZumenRecord* z, int i)
{
    if (i < z->max) x->changed_flag = 1;
    // Selects draw_modes[3] and leaves that selection in place for later draws.
    x->draw_mode_index = 3;
    host_draw_current_primitive();
    x->temp_copy_index = i;
    for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w) x->temp_copy_words[w] = z->slot_array[w][i];
    // The one place where an update reports success; a return before this point leaves error_flag
    // at 1.
    x->error_flag = 0;
    host_reserve_drawing_memory(i);
}

// The angle rounded to millionths of a degree (clamped to the int range)
// and brought into 0..360.
double arc_angle(double degrees)
{
    // An angle of 359.9999996 rounds to 360 and stays 360, because only values above 360 are
    // reduced; -30 becomes 330.
    double a = host_round_nearest(degrees * 1000000.0) / 1000000.0;
    while (a < 0.0) a += 360.0;
    while (a > 360.0) a -= 360.0;
    return a;
}

// The slot index usable for a rewrite, or -1 (error_flag set).
int rewrite_index(Xval* x, ZumenRecord* z)
{
    const int i = x->last_written;
    // The bound leaves room above the index: an arc also writes slot i + 1, which must lie below
    // mat.
    if (z == nullptr || z->slot_array[0] == nullptr || i < 0 || i >= z->mat - 2) {
        x->error_flag = 1;
        return -1;
    }
    return i;
}

}  // namespace

void host_reserve_drawing_memory(int index)
{
    ZumenRecord* z = host_current_drawing();
    if (z != nullptr) xtov_memory_kakuho(z, index);
}

// Without a drawing last_written becomes -1, which rewrite_index later rejects.
int host_reserve_temp_primitive()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr) return -1;
    x->last_written = z != nullptr ? xtov_yoyaku(z, 0, x->temp_kind) : -1;
    return x->last_written;
}

void host_begin_temp_line()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    // Must be set before the reservation, which uses it as the number of slots: 1 for a line, 2
    // for an arc.
    x->temp_kind = 1;
    if (host_reserve_temp_primitive() < 0) {
        x->error_flag = 1;
        return;
    }
    x->rubber_x1 = x->base_x;
    x->rubber_y1 = x->base_y;
    x->rubber_x2 = x->click_x;
    x->rubber_y2 = x->click_y;
    take_active_attributes(x, z);
    host_update_temp_line();
    // The base point moves on even when the update rejected the line; only a failed reservation
    // returns before this.
    host_set_base_from_click();
}

void host_update_temp_line()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr) return;
    const int i = rewrite_index(x, z);
    if (i < 0) return;
    z->slot_array[0][i] = SLOT_FREE;
    const double v[4] = {x->rubber_x1, x->rubber_y1, x->rubber_x2, x->rubber_y2};
    // Tested before rounding, because host_round_nearest clamps: 3e9 would otherwise end up at
    // 2147483647 instead of being rejected.
    for (double c : v) {
        if (!in_int_range(c)) {
            x->error_flag = 1;
            return;
        }
    }
    int32_t r[4];
    for (int k = 0; k < 4; ++k) r[k] = host_round_nearest(v[k]);
    // Compared after rounding, so ends at 10.2 and 9.8 on the same height both become 10 and the
    // line has no length.
    if (r[0] == r[2] && r[1] == r[3]) {
        x->error_flag = 1;
        return;
    }
    write_attributes(x, z, i, KIND_LINE);
    // Words 3 to 6 hold x1, y1, x2 and y2.
    for (int k = 0; k < 4; ++k) z->slot_array[3 + k][i] = r[k];
    finish_rewrite(x, z, i);
}

void host_begin_temp_arc()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    x->temp_kind = 2;
    if (host_reserve_temp_primitive() < 0) {
        x->error_flag = 1;
        host_warning_sound();
        return;
    }
    take_active_attributes(x, z);
    host_update_temp_arc();
}

// Element 3 holds the centre, and shape_x[4], [5] and [7] the radius, start and end. A start of pi
// / 2 becomes 90 degrees.
void host_begin_temp_arc_from_state()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    x->snap_x = x->shape_x[3];
    x->snap_y = x->shape_y[3];
    x->temp_radius = x->shape_x[4];
    x->temp_arc_start = x->shape_x[5] * 180.0 / x->pi_value;
    x->temp_arc_end = x->shape_x[7] * 180.0 / x->pi_value;
    host_begin_temp_arc();
}

void host_update_temp_arc()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr) return;
    const int i = rewrite_index(x, z);
    if (i < 0) return;
    z->slot_array[0][i] = SLOT_FREE;
    z->slot_array[0][i + 1] = SLOT_FREE;
    // Failure is assumed from here on, so the return after xtov_en_set needs no flag of its own;
    // finish_rewrite clears it.
    x->error_flag = 1;
    double s = arc_angle(x->temp_arc_start);
    double e = arc_angle(x->temp_arc_end);
    // Equal angles mean a full circle, not an empty arc: -30 and 330 both arrive as 330 and become
    // 0 to 360. The second test catches 0 with 360.
    if (s == e || std::fabs(s - e) == 360.0) {
        s = 0.0;
        e = 360.0;
    }
    if (xtov_en_set(z, i, x->snap_x, x->snap_y, x->temp_radius, s, e) < 0) {
        host_warning_sound();
        return;
    }
    write_attributes(x, z, i, KIND_ARC);
    finish_rewrite(x, z, i);
}

namespace {

void draw_last_written(Xval* x, ZumenRecord* z, HostDC dc, int mode)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->host_paint_fill != nullptr) t->host_paint_fill(z, dc, x->last_written, mode, 0);
    if (x->paper_view == 1) {
        // These two fields belong to the drawing, so they are changed for this one call only and
        // put back afterwards.
        const int32_t real_draw = z->real_draw, pen_width = z->disp_pen_width;
        z->real_draw = 1;
        z->disp_pen_width = -1;
        xtov_gdisp_one(z, dc, x->last_written, mode);
        z->real_draw = real_draw;
        z->disp_pen_width = pen_width;
    } else {
        xtov_gdisp_one(z, dc, x->last_written, mode);
    }
}

}  // namespace

void host_draw_current_primitive()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr || x->temp_draw_off != 0) return;
    // An index outside 0 to 3 falls back to 3, which keeps the array access in range.
    const int index = x->draw_mode_index >= 0 && x->draw_mode_index < 4 ? x->draw_mode_index : 3;
    const int mode = x->draw_modes[index];
    HostDC dc = host_view_dc();
    if (dc == nullptr) return;
    {
        // Lives only for the drawing call; the block ends before the double buffer is flushed.
        FloatBarsStepAside bars(true);
        draw_last_written(x, z, dc, mode);
    }
    // With the double-buffered view the primitive went to the back buffer:
    // the window shows it now, not at the next repaint.
    shell_flush_double_buffer();
}
