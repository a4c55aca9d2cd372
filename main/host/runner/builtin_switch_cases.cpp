// Built-in commands that switch a setting in place (and mostly repaint).
#include "main/drawlib/display/display.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"
#include "main/host/runner/builtin_cases.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_state.h"
#include "main/host/services/shell_calls.h"
#include "main/host/view/view_services.h"
#include "main/host/view/view_surface.h"

namespace {

// Indexes into the setbl array of doubles, which is why switches kept there are converted or
// compared as doubles.
constexpr int kPannMode = 7;
constexpr int kStepDisp = 93;
constexpr int kStepSwitch = 94;
constexpr int kLayerOrder = 97;

// The step within 0..1 (wrap_step_int up by one).
int32_t toggled(int32_t v) { return host_step_index(v, 1.0, 0, 1); }

// May be null when no drawing is current. Each caller decides whether its program-wide switch
// still changes then.
ZumenRecord* builtin_switch_cases_drawing() { return host_current_drawing(); }

int builtin_switch_cases_redraw()
{
    host_redraw_view();
    return BUILTIN_RAN;
}

}  // namespace

// 2 gives mode 1 and 3 gives mode 2; click_phase is set to 1 even if the mode stays the same.
int builtin_line_mode(int n)
{
    Xval* x = host_xval();
    x->click_phase = 1;
    x->line_mode = n == 2 ? 1 : 2;
    return BUILTIN_RAN;
}

int builtin_snap_mode(int n)
{
    // An explicit map, since the modes do not follow the numbers. The default stands for 179, so
    // any other number sent here would also set mode 12.
    int mode = 0;
    switch (n) {
    case 10: mode = 0; break;
    case 6: mode = 1; break;
    case 7: mode = 2; break;
    case 8: mode = 3; break;
    case 9: mode = 4; break;
    case 5: mode = 5; break;
    case 83: mode = 6; break;
    case 93: mode = 7; break;
    case 122: mode = 8; break;
    case 123: mode = 9; break;
    case 121: mode = 10; break;
    case 178: mode = 11; break;
    default: mode = 12; break;  // 179
    }
    shell_snap_mode_set(mode);
    return BUILTIN_RAN;
}

int builtin_active_color(int n)
{
    // 45 to 50 become colours 1 to 6.
    if (ZumenRecord* z = builtin_switch_cases_drawing()) z->active_color = n - 44;
    return BUILTIN_RAN;
}

int builtin_active_style(int n)
{
    // 53 to 56 become styles 1 to 4; 126 lies apart from them and is mapped to 5.
    if (ZumenRecord* z = builtin_switch_cases_drawing()) z->active_style = n == 126 ? 5 : n - 52;
    return BUILTIN_RAN;
}

int builtin_pan_mode(int)
{
    Xval* x = host_xval();
    // The stored double is cut to a whole number before the step, then kept as a double again.
    x->setbl[kPannMode] = toggled(pw::trunc_clamped(x->setbl[kPannMode]));
    return BUILTIN_RAN;
}

int builtin_marker_paint(int)
{
    // Set, not toggled: a second run leaves it at 1 and repaints again.
    if (ZumenRecord* z = builtin_switch_cases_drawing()) z->marker_paint = 1;
    return builtin_switch_cases_redraw();
}

int builtin_paint_mode(int)
{
    Xval* x = host_xval();
    // Any value other than 1 turns into 1, so an odd stored value needs one press to become
    // regular.
    x->PAINTMODE = x->PAINTMODE == 1 ? 0 : 1;
    return builtin_switch_cases_redraw();
}

// The switch in Xval changes first and is then copied to the drawing, so it also works without
// one. The origins are drawn straight onto the view, with a different last argument for on and
// off, instead of redrawing everything.
int builtin_text_origins(int)
{
    Xval* x = host_xval();
    ZumenRecord* z = builtin_switch_cases_drawing();
    x->text_orgin_disp_sw = toggled(x->text_orgin_disp_sw);
    if (z == nullptr) return BUILTIN_RAN;
    z->text_orgin_disp_sw = x->text_orgin_disp_sw;
    z->text_orgin_disp_size = x->text_orgin_disp_size;
    xtov_draw_text_origin(z, host_view_dc(), 0, x->text_orgin_disp_sw == 1 ? 13 : 1);
    return BUILTIN_RAN;
}

// Turning it on paints the fills over the present picture; turning it off needs a full redraw to
// remove them.
int builtin_image_paint(int)
{
    Xval* x = host_xval();
    ZumenRecord* z = builtin_switch_cases_drawing();
    if (x->BMP_MODE == 0) {
        x->BMP_MODE = 1;
        if (z != nullptr) xtov_paint_fills_by_layer(z, host_view_dc(), 0, 13);
        return BUILTIN_RAN;
    }
    x->BMP_MODE = 0;
    return builtin_switch_cases_redraw();
}

int builtin_device_mode(int)
{
    Xval* x = host_xval();
    x->in_device_mode = toggled(x->in_device_mode);
    return BUILTIN_RAN;
}

int builtin_step_switches(int n)
{
    Xval* x = host_xval();
    // A reference into setbl, so the assignment below changes the setting itself. 284 and 285
    // share the code and differ in the index.
    double& v = x->setbl[n == 284 ? kStepSwitch : kStepDisp];
    v = v == 0.0 ? 1.0 : 0.0;
    return BUILTIN_RAN;
}

int builtin_paper_view(int)
{
    Xval* x = host_xval();
    ZumenRecord* z = builtin_switch_cases_drawing();
    // Without a drawing there is no colour to save, so the view mode does not change either.
    if (z == nullptr) return BUILTIN_RAN;
    if (x->paper_view == 0) {
        x->paper_view = 1;
        // Saved before it is overwritten. The casts to int32_t and back keep all the bits of the
        // colour.
        x->paper_saved_back_color = static_cast<int32_t>(z->back_color);
        z->back_color = 0xFFFFFF;
    } else if (x->paper_view == 1) {
        x->paper_view = 0;
        z->back_color = static_cast<uint32_t>(x->paper_saved_back_color);
    }
    return builtin_switch_cases_redraw();
}

// Works like builtin_text_origins: the program-wide switch first, then the drawing's copy, then a
// direct draw without a full redraw.
int builtin_link_lines(int)
{
    Xval* x = host_xval();
    ZumenRecord* z = builtin_switch_cases_drawing();
    x->link_line_disp_sw = toggled(x->link_line_disp_sw);
    if (z == nullptr) return BUILTIN_RAN;
    z->link_line_disp_sw = x->link_line_disp_sw;
    xtov_draw_link_line(z, host_view_dc(), 0, x->link_line_disp_sw == 1 ? 13 : 1);
    return BUILTIN_RAN;
}

// Off puts the drawing's angle at 90 degrees; on takes the angle kept in Xval, which this command
// does not change. Nothing is repainted.
int builtin_arc_snap_angle(int)
{
    Xval* x = host_xval();
    ZumenRecord* z = builtin_switch_cases_drawing();
    if (x->arc_snap_angle_sw == 1) {
        x->arc_snap_angle_sw = 0;
        if (z != nullptr) z->arc_snap_angle_deg = 90.0;
    } else {
        x->arc_snap_angle_sw = 1;
        if (z != nullptr) z->arc_snap_angle_deg = x->arc_snap_angle_deg;
    }
    return BUILTIN_RAN;
}

int builtin_layer_order(int)
{
    Xval* x = host_xval();
    // Rounded before the test, so a stored 0.2 counts as off and becomes 1.0, while 0.8 counts as
    // on and becomes 0.0.
    x->setbl[kLayerOrder] = host_round_nearest(x->setbl[kLayerOrder]) != 0 ? 0.0 : 1.0;
    return builtin_switch_cases_redraw();
}

int builtin_after_redraw(int)
{
    Xval* x = host_xval();
    x->udisp_proc_on = toggled(x->udisp_proc_on);
    return builtin_switch_cases_redraw();
}

// 293 and 294 each step their own switch and leave the other alone, so both can be 1 at once. 295
// always ends with exactly one of them set.
int builtin_style8(int n)
{
    ZumenRecord* z = builtin_switch_cases_drawing();
    if (z == nullptr) return BUILTIN_RAN;
    switch (n) {
    case 293: z->hide_style8_sw = toggled(z->hide_style8_sw); break;
    case 294: z->only_style8_sw = toggled(z->only_style8_sw); break;
    case 295:
        // From hide it goes to only; from only, or from neither, it goes to hide.
        if (z->hide_style8_sw == 1) {
            z->hide_style8_sw = 0;
            z->only_style8_sw = 1;
        } else {
            z->hide_style8_sw = 1;
            z->only_style8_sw = 0;
        }
        break;
    default:  // 296
        // With nothing to switch off it returns before the redraw.
        if (z->hide_style8_sw != 1 && z->only_style8_sw != 1) return BUILTIN_RAN;
        z->hide_style8_sw = 0;
        z->only_style8_sw = 0;
        break;
    }
    return builtin_switch_cases_redraw();
}

int builtin_scale_title(int n)
{
    Xval* x = host_xval();
    // Computed in 64 bits, so a stored value at the end of the 32-bit range cannot overflow. 5 + 1
    // = 6 wraps to 0, and 0 - 1 = -1 wraps to 5.
    long long v = static_cast<long long>(x->disp_scale_sw) + (n == 297 ? 1 : -1);
    if (v > 5) v = 0;
    if (v < 0) v = 5;
    x->disp_scale_sw = static_cast<int32_t>(v);
    Xproc* t = host_xproc();
    // The title is refreshed after the new value is stored; without the hook the setting still
    // changes.
    if (t != nullptr && t->host_update_document_title != nullptr) t->host_update_document_title(0);
    return BUILTIN_RAN;
}

int builtin_close_paint(int)
{
    Xval* x = host_xval();
    x->not_paint_close_sw = toggled(x->not_paint_close_sw);
    // The drawing's own copy must follow before the redraw.
    if (ZumenRecord* z = builtin_switch_cases_drawing()) z->not_paint_close_sw = x->not_paint_close_sw;
    return builtin_switch_cases_redraw();
}

// A value of 1 means silent, so the branch that clears the flag is the one that turns the sound
// on.
int builtin_snap_sound(int)
{
    Xval* x = host_xval();
    if (x->snap_error_not_musi == 0) {
        x->snap_error_not_musi = 1;
    } else {
        x->snap_error_not_musi = 0;
        host_warning_sound();  // a sample of the sound now switched on
    }
    return BUILTIN_RAN;
}
