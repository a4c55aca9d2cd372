// Built-in commands on the view: layers shown, redraw, zoom, pan and the
// view history.
#include "main/drawlib/store/named_values.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"
#include "main/host/runner/builtin_cases.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/view/grid_display.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/view/view_services.h"
#include "main/host/table/xval_fields.h"

namespace {

// setbl entries of the pan and zoom settings.
constexpr int kPannRatio = 5;
constexpr int kZoomRatio = 6;
constexpr int kBuiltinViewCasesPannMode = 7;
constexpr int kPannDistX = 8;
constexpr int kPannDistY = 9;

// Runs a slot without arguments, or reports it missing.
template <class R>
int run_slot(R (*slot)())
{
    if (slot == nullptr) return BUILTIN_NOT_AVAILABLE;
    slot();
    return BUILTIN_RAN;
}

// Moves the view window by (dx, dy) world units and repaints.
void move_window(double dx, double dy)
{
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return;
    host_set_view_window(z, z->dwxmin + dx, z->dwymin + dy, z->dwxmax + dx, z->dwymax + dy, 5);
    host_redraw_view();
}

// Moves the window by fx times its width and fy times its height.
void scroll_by_windows(double fx, double fy)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->pan_view_by_window != nullptr) {
        t->pan_view_by_window(fx, fy);
        return;
    }
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return;
    move_window(fx * (z->dwxmax - z->dwxmin), fy * (z->dwymax - z->dwymin));
}

double zoom_ratio(const Xval* x, int n, int zoom_in)
{
    const double r = x->setbl[kZoomRatio];
    return n == zoom_in ? r : 1.0 / (r + 0.00001);
}

}  // namespace

int builtin_all_layers(int n)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (t == nullptr || t->set_all_layer_flags == nullptr) return BUILTIN_NOT_AVAILABLE;
    x->layer_flag_table = n == 18 ? 1 : 0;
    t->set_all_layer_flags();
    host_redraw_view();
    return BUILTIN_RAN;
}

int builtin_layer_pick(int n)
{
    Xproc* t = host_xproc();
    if (t == nullptr) return BUILTIN_NOT_AVAILABLE;
    return run_slot(n == 19 ? t->layer_show_by_pick : t->layer_hide_by_pick);
}

int builtin_redraw(int)
{
    host_redraw_view();
    return BUILTIN_RAN;
}

int builtin_whole(int)
{
    host_view_whole_drawing();
    return BUILTIN_RAN;
}

int builtin_zoom_box(int)
{
    host_zoom_by_box();
    return BUILTIN_RAN;
}

int builtin_history_button(int)
{
    host_view_history_by_button();
    return BUILTIN_RAN;
}

int builtin_pan_interactive(int)
{
    Xproc* t = host_xproc();
    return t != nullptr ? run_slot(t->view_pan_interactive) : BUILTIN_NOT_AVAILABLE;
}

int builtin_attributes(int)
{
    host_show_primitive_attributes();
    return BUILTIN_RAN;
}

int builtin_zoom_clicks(int n)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (t == nullptr || t->zoom_by_clicks == nullptr) return BUILTIN_NOT_AVAILABLE;
    t->zoom_by_clicks(zoom_ratio(x, n, 76));
    return BUILTIN_RAN;
}

int builtin_grid(int)
{
    host_toggle_grid();
    return BUILTIN_RAN;
}

int builtin_pan_step(int n)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return BUILTIN_RAN;
    const double sign = n == 171 || n == 174 ? 1.0 : -1.0;
    const bool horizontal = n == 171 || n == 172;
    if (x->shift_held == pw::trunc_clamped(x->setbl[kBuiltinViewCasesPannMode])) {
        const double f = sign * x->setbl[kPannRatio];
        scroll_by_windows(horizontal ? f : 0.0, horizontal ? 0.0 : f);
    } else {
        const double d = sign * x->setbl[horizontal ? kPannDistX : kPannDistY] / z->plot_scale;
        move_window(horizontal ? d : 0.0, horizontal ? 0.0 : d);
    }
    return BUILTIN_RAN;
}

int builtin_zoom_centre(int n)
{
    Xval* x = host_xval();
    const double factor = zoom_ratio(x, n, 175);
    Xproc* t = host_xproc();
    if (t != nullptr && t->zoom_view_and_redraw != nullptr) {
        t->zoom_view_and_redraw(factor);
        return BUILTIN_RAN;
    }
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return BUILTIN_RAN;
    const double f = factor > 0.0 ? factor : 1.0;
    const double cx = (z->dwxmin + z->dwxmax) / 2.0, cy = (z->dwymin + z->dwymax) / 2.0;
    const double hw = (z->dwxmax - z->dwxmin) / 2.0 / f, hh = (z->dwymax - z->dwymin) / 2.0 / f;
    host_set_view_window(z, cx - hw, cy - hh, cx + hw, cy + hh, 5);
    host_redraw_view();
    return BUILTIN_RAN;
}

int builtin_layer_lock_panel(int)
{
    Xproc* t = host_xproc();
    return t != nullptr ? run_slot(t->layer_lock_command) : BUILTIN_NOT_AVAILABLE;
}

int builtin_layer_table(int n)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (t == nullptr || t->layer_op_from_state == nullptr) return BUILTIN_NOT_AVAILABLE;
    // The operation goes in byte 7520: 102 invert, 104 unlock all, 103 lock
    // all (the locked-layer table), 2 invert the shown layers.
    x->rubber_pen_width = n == 205 ? 102 : n == 206 ? 104 : n == 207 ? 103 : 2;
    t->layer_op_from_state();
    host_redraw_view();
    return BUILTIN_RAN;
}

int builtin_history_step(int n)
{
    Xval* x = host_xval();
    double direction = n == 260 ? -1.0 : 1.0;
    if (x->shift_held != 0) direction = -direction;
    host_step_view_history(direction);
    return BUILTIN_RAN;
}

int builtin_pan_distance(int n)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return BUILTIN_RAN;
    const double dx = x->setbl[kPannDistX] / z->plot_scale;
    const double dy = x->setbl[kPannDistY] / z->plot_scale;
    switch (n) {
    case 270: move_window(dx, 0.0); break;
    case 271: move_window(-dx, 0.0); break;
    case 272: move_window(0.0, -dy); break;
    default: move_window(0.0, dy); break;
    }
    return BUILTIN_RAN;
}

int builtin_pan_distance_input(int n)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (t == nullptr || t->input_value_in_message_line == nullptr) return BUILTIN_NOT_AVAILABLE;
    double& value = x->setbl[n == 279 ? kPannDistX : kPannDistY];
    xval_set_text(x->prompt_text2, host_text(n == 279 ? "パン距離Ｘ " : "パン距離Ｙ "));
    char number[64];
    host_format_number_into(value, 1, number);
    xval_set_text(x->prompt_text, number);
    x->message_input_kind = 2;
    t->input_value_in_message_line(-1, -1, -1, -1);
    if (x->input_result != 2) value = x->snap_value;
    return BUILTIN_RAN;
}

int builtin_all_layers_shown(int n)
{
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return BUILTIN_RAN;
    z->disp_layer_number = -1;
    xtov_init_array(z, "disp_layer", n == 300 ? 1.0 : 0.0, 1, 255);
    if (host_neighbours().view_redraw_all != nullptr)
        host_neighbours().view_redraw_all();
    else
        host_paint_drawing_view();
    return BUILTIN_RAN;
}
