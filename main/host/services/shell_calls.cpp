#include "main/host/services/shell_calls.h"

#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/table/float_bar_record.h"

void shell_snap_mode_set(int mode)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->snap_mode_set != nullptr) {
        t->snap_mode_set(mode);
        return;
    }
    Xval* x = host_xval();
    if (x == nullptr) return;
    const int high = x->max_snap_mode > 0 ? x->max_snap_mode : 12;
    x->snap_mode = mode < 0 || mode > high ? 0 : mode;
}

void shell_infosheet_draw()
{
    // While the parameter panel is open the sheet is not drawn (the panel
    // may lie over it); its changed rows are drawn when the input wait
    // finds the panel closed.
    const Xval* x = host_xval();
    const FloatBar* panel = x != nullptr ? x->panel_bar : nullptr;
    if (panel != nullptr && panel->shown == 1 && panel->on_screen == 1) return;
    if (host_neighbours().infosheet_draw != nullptr) host_neighbours().infosheet_draw(0);
}

void shell_track_pointer()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->track_pointer != nullptr) t->track_pointer();
}

void shell_flush_double_buffer()
{
    if (host_neighbours().view_flush_double_buffer != nullptr)
        host_neighbours().view_flush_double_buffer();
}

void shell_flush_rect(int left, int top, int right, int bottom)
{
    if (host_neighbours().view_flush_rect != nullptr)
        host_neighbours().view_flush_rect(left, top, right, bottom);
}
