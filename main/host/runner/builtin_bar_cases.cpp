// Built-in commands on the floating bars: the pop-up menu's pages, side
// strip and switches, the snap bar and the information sheet.
#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"
#include "main/host/runner/builtin_cases.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"

namespace {

// Shows the pop-up menu one pixel right of and below the cursor.
int show_popup_at_cursor(Xval* x)
{
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.floatbar_show_at == nullptr) return BUILTIN_NOT_AVAILABLE;
    // Bar 4 is the pop-up menu in this file's calls. Each coordinate is cut to a whole pixel
    // before 1 is added, so 100.7 gives 101.
    hooks.floatbar_show_at(4, pw::trunc_clamped(x->cursor_x) + 1, pw::trunc_clamped(x->cursor_y) + 1, 1);
    return BUILTIN_RAN;
}

int hide_popup()
{
    Xproc* t = host_xproc();
    // Hiding goes through the Xproc table, not the neighbour hooks used for showing, so either one
    // can be unavailable on its own.
    if (t == nullptr || t->popup_hide == nullptr) return BUILTIN_NOT_AVAILABLE;
    t->popup_hide();
    return BUILTIN_RAN;
}

// The pop-up menu laid out again at its own place with the current zoom.
void lay_out_popup(Xval* x, const FloatBar* bar)
{
    // The real cursor position is saved because the layout call runs with a borrowed one. The 1
    // taken off here mirrors the 1 that show_popup_at_cursor() adds: a bar at 200 gets cursor 199.
    const double cursor_x = x->cursor_x, cursor_y = x->cursor_y;
    x->cursor_x = bar->x - 1;
    x->cursor_y = bar->y - 1;
    host_set_panel_zoom(x->panel_zoom);
    x->cursor_x = cursor_x;
    x->cursor_y = cursor_y;
}

}  // namespace

int builtin_popup_page_cycle(int)
{
    Xval* x = host_xval();
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.floatbar_cycle_page == nullptr) return BUILTIN_NOT_AVAILABLE;
    // input_result is passed on to tell the hook which way to turn the pages.
    hooks.floatbar_cycle_page(4, x->input_result);
    return BUILTIN_RAN;
}

int builtin_infosheet(int)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (t == nullptr || x->infosheet_bar == nullptr) return BUILTIN_NOT_AVAILABLE;
    // Only the hook for the wanted direction has to exist; a missing one for the other direction
    // does not matter.
    void (*action)() = x->infosheet_bar->shown != 0 ? t->infosheet_bar_hide : t->infosheet_show;
    if (action == nullptr) return BUILTIN_NOT_AVAILABLE;
    action();
    return BUILTIN_RAN;
}

int builtin_snap_bar(int)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (t == nullptr || x->snap_bar == nullptr) return BUILTIN_NOT_AVAILABLE;
    if (x->snap_bar->shown != 0) {
        if (t->snap_bar_hide == nullptr) return BUILTIN_NOT_AVAILABLE;
        t->snap_bar_hide();
    } else {
        if (t->snap_bar_show == nullptr) return BUILTIN_NOT_AVAILABLE;
        t->snap_bar_show();
    }
    return BUILTIN_RAN;
}

int builtin_popup_move(int)
{
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.popup_move == nullptr) return BUILTIN_NOT_AVAILABLE;
    hooks.popup_move();
    return BUILTIN_RAN;
}

int builtin_popup_page(int n)
{
    Xval* x = host_xval();
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.floatbar_set_page == nullptr) return BUILTIN_NOT_AVAILABLE;
    // The command number carries the page: 135 is page 0 and 137 is page 2. The value the hook
    // returns is stored, not the one asked for.
    x->snap_page_mode = hooks.floatbar_set_page(4, n - 135);  // the page, kept at byte 7624
    return BUILTIN_RAN;
}

int builtin_popup_toggle(int)
{
    Xval* x = host_xval();
    if (x->popup_bar == nullptr) return BUILTIN_NOT_AVAILABLE;
    // Leaves FLOAT_BAR_STOP_SHOW as it is, unlike builtin_popup_switch().
    return x->popup_bar->shown == 0 ? show_popup_at_cursor(x) : hide_popup();
}

int builtin_popup_extension(int n)
{
    Xval* x = host_xval();
    FloatBar* bar = x->popup_bar;
    if (bar == nullptr) return BUILTIN_NOT_AVAILABLE;
    const bool shift = x->shift_held != 0;
    switch (n) {
    case 263:
        // With the extension off there is nothing to step; the command still counts as run.
        if (bar->extend_on != 1) return BUILTIN_RAN;
        if (!shift) {
            // Keeps the upper limit at 0 when there are no pages, instead of -1.
            const int last = bar->page_count > 0 ? bar->page_count - 1 : 0;
            bar->extend_show_page = host_step_index(bar->extend_show_page, x->input_result, 0, last);
            // A page change keeps the bar's size, so redrawing is enough and the layout at the end
            // is skipped.
            if (host_neighbours().floatbar_draw != nullptr) host_neighbours().floatbar_draw(4, 0);
            return BUILTIN_RAN;
        }
        bar->extend_size = host_step_index(bar->extend_size, x->input_result, 1, 4);
        break;
    case 264:
        // The step is a fixed 1.0, so input_result has no influence here.
        bar->extend_on = host_step_index(bar->extend_on, 1.0, 0, 1);
        break;
    default: {  // 265 by the button, 266 up, 267 down
        // The first use only switches the extension on and keeps the stored size; stepping starts
        // with the next one.
        if (bar->extend_on != 1) {
            bar->extend_on = 1;
            break;
        }
        const double direction = n == 265 ? x->input_result : n == 266 ? 1.0 : -1.0;
        bar->extend_size = host_step_index(bar->extend_size, direction, 0, 4);
        // Size 0 stands for off and is not kept. Stepping down from 1 with 267 switches off and
        // stores 4, so the next 267 reopens at 4; the other two commands reopen at 1.
        if (bar->extend_size == 0) {
            bar->extend_on = 0;
            bar->extend_size = n == 267 ? 4 : 1;
        }
        break;
    }
    }
    lay_out_popup(x, bar);
    return BUILTIN_RAN;
}

int builtin_popup_switch(int)
{
    Xval* x = host_xval();
    FloatBar* bar = x->popup_bar;
    if (bar == nullptr) return BUILTIN_NOT_AVAILABLE;
    if (bar->shown == 0) {
        // Cleared before the show hook runs; in the other direction the flag is set only after the
        // hide hook has returned.
        bar->flags &= ~FLOAT_BAR_STOP_SHOW;
        return show_popup_at_cursor(x);
    }
    const int result = hide_popup();
    bar->flags |= FLOAT_BAR_STOP_SHOW;
    return result;
}

int builtin_popup_fixed(int)
{
    Xval* x = host_xval();
    if (x->popup_bar == nullptr) return BUILTIN_NOT_AVAILABLE;
    // Flips this one bit and leaves the other flags alone. The bar is neither moved nor redrawn
    // here.
    x->popup_bar->flags ^= FLOAT_BAR_FIXED_PLACE;
    return BUILTIN_RAN;
}
