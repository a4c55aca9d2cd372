/*
 * Hands arguments to the host's drawing procedures through host-state registers, which keep the
 * values afterwards. When the host state, the table or the procedure is null, the registers stay
 * untouched.
 */
#include "main/shell/texts/dim_texts_draw.h"

#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval.h"

void texts_draw_primitive(int index, int mode)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr || t->host_draw_current_primitive == nullptr || index < 0) return;
    x->last_written = index;
    x->draw_mode_index = mode;
    t->host_draw_current_primitive();
}

void texts_set_display_colour(int colour)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr || t->apply_display_colour == nullptr) return;
    x->snap_value = colour;
    t->apply_display_colour();
}
