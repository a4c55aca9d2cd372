// Repainting the view: the drawing with the display settings of the host
// state, the plug-in's own drawing (UDRAW), the first-primitive preview.
#include "main/drawlib/display/display.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/view/view_points.h"
#include "main/host/view/view_services.h"
#include "main/host/view/view_surface.h"

namespace {

// The display settings of the host state copied into the drawing.
void copy_display_settings(const Xval* x, ZumenRecord* z)
{
    z->last_win_dot_sw = x->last_win_dot_sw;
    z->paint_flame_sw = x->paint_flame_sw;
    z->text_orgin_disp_sw = x->text_orgin_disp_sw;
    z->link_line_disp_sw = x->link_line_disp_sw;
    z->disp_moji_max_size = x->disp_moji_max_size;
    z->lf_height_type = x->lf_height_type;
    z->crt_dpi = x->crt_dpi;
    // Caps and joins are written only while the extended pen is on; switched off, the drawing
    // keeps its earlier values.
    if (x->ext_pen_sw != 0) {
        z->ext_pen_sw = 1;
        z->ext_pen_endcap = 256;  // square end caps
        z->ext_pen_join = 8192;   // mitred joins
    } else {
        z->ext_pen_sw = 0;
    }
    // Adding a half before truncating rounds a positive setting to the nearest whole number: 0.7
    // becomes 1 and 1.2 stays 1.
    z->layer_order_paint = pw::trunc_clamped(x->setbl[97] + 0.5);  // c_SETBL_LAYERJUNNDISP
    z->layer_order_up = x->layer_junn_disp_direction;
}

}  // namespace

void host_redraw_view()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    // Only a lock of exactly 1 refuses the repaint. Other lock values go on to the painting, which
    // has its own test.
    if (x->drawing_locked == 1) {
        host_warning_sound();
        return;
    }
    if (host_neighbours().view_redraw_all != nullptr)
        host_neighbours().view_redraw_all();
    else
        host_paint_drawing_view();
    host_base_point_to_screen();
    // Recorded after the painting, and not at all when the lock refused it.
    host_push_view_history();
}

void host_paint_drawing_view()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    const HostNeighbours& hooks = host_neighbours();
    Xproc* t = host_xproc();
    HostDC dc = host_view_dc();
    if (hooks.view_paint_begin != nullptr) hooks.view_paint_begin(0);
    double drawn = 0;
    z->draw_counter = 0;
    // The shell's clear is used only when both its callback and a view bitmap exist; otherwise the
    // host clears the surface itself.
    if (t != nullptr && t->offscreen_clear != nullptr && x->view_bitmap != nullptr)
        t->offscreen_clear(x->view_bitmap, static_cast<int>(z->back_color));
    else
        host_clear_view_surface(z->back_color);
    // Any non-zero lock leaves out the drawing and the centre mark, but the surface has been
    // cleared by now and the plug-in still draws below.
    if (x->drawing_locked == 0) {
        if (x->paper_view == 0) {
            copy_display_settings(x, z);
            // Both modes travel in one number: PAINTMODE 1 with BMP_MODE 1 gives 3.
            xtov_gdisp(z, dc, 0, 15, x->PAINTMODE + 2 * x->BMP_MODE);
        } else if (x->paper_view == 1 && t != nullptr && t->draw_drawing_transformed != nullptr) {
            t->draw_drawing_transformed(z, nullptr, 0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0, -1);
        }
        if (x->center_mark_on == 1 && t != nullptr && t->rubber_draw_shape != nullptr) {
            // The middle of the world window is converted to screen coordinates, so the mark
            // follows the window just painted.
            const double cx = host_world_to_screen_x((z->dwxmin + z->dwxmax) / 2.0);
            const double cy = host_world_to_screen_y((z->dwymin + z->dwymax) / 2.0);
            t->rubber_draw_shape(dc, 1, 0xFFFFFF, cx, cy, cx, cy, 3, 0, 7);  // white, XOR
        }
        drawn += z->draw_counter;
    }
    if (host_plugin_hooks().udraw != nullptr) {
        // The counter restarts because the drawing's share is already in the sum: 300 from the
        // drawing and 50 from the plug-in make 350.
        z->draw_counter = 0;
        host_call_udraw(dc);
        drawn += z->draw_counter;
    }
    host_base_point_to_screen();
    // The advance grows with the amount drawn and shrinks with the processor speed: 20000 drawn at
    // 332 MHz gives 2 x 0.5 = 1. A speed of 0 would divide by zero, so the position is reset
    // instead.
    if (x->cpu_megahz > 0.0) {
        if (hooks.advance_print_y != nullptr) hooks.advance_print_y(drawn / 10000.0 * 166.0 / x->cpu_megahz);
    } else if (hooks.reset_print_y != nullptr) {
        hooks.reset_print_y();
    }
    if (hooks.view_paint_end != nullptr) hooks.view_paint_end();
    if (hooks.view_flush_double_buffer != nullptr) hooks.view_flush_double_buffer();
}

void host_preview_first_primitive()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    // The layer is set on the drawing only for the length of this call. It ends at -1 and not at
    // its former value, so a caller that had chosen another layer must set it again.
    z->disp_layer_number = x->preview_layer;
    x->temp_offset_x = 0;
    x->temp_offset_y = 0;
    // Primitive 0 is made the current one before the callback, which takes no arguments, is
    // called.
    x->last_written = 0;
    Xproc* t = host_xproc();
    if (t != nullptr && t->draw_current_primitive_temp != nullptr) t->draw_current_primitive_temp();
    host_base_point_to_screen();
    z->disp_layer_number = -1;
}
