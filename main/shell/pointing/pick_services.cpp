/*
 * Looks for a drawing element at the snap point, places the popup bar and asks for free layers and
 * groups. Both searches leave their outcome in the host state: last_written holds the index or -1,
 * and error_flag is 1 on a miss. Without a host state or a current drawing they return -1 and
 * leave those fields as they were.
 */
#include "main/shell/pointing/pick_services.h"

#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/view_surface.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/pointing/search_filter_guard.h"
#include "main/shell/pointing/snap_search.h"

int snap_pick_any()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return -1;
    const FoundPrimitive f = snap_find_primitive(z, 0, x->snap_x, x->snap_y, x->SEARCH_DIST);
    if (f.found) {
        x->last_written = f.index;
        x->error_flag = 0;
        x->pick_distance = f.distance;
        x->picked_kind = f.kind;
    } else {
        // pick_distance and picked_kind keep their former values on a miss, so they mean something
        // only while error_flag is 0.
        x->last_written = -1;
        x->error_flag = 1;
    }
    return x->last_written;
}

int pick_unlocked_primitive()
{
    ZumenRecord* z = host_current_drawing();
    if (z != nullptr) z->by_lock_layer = 1;
    return snap_pick_any();
}

int pick_primitive_filtered(int lines, int arcs, int texts5, int texts6, int fills,
                            int include_hidden, int skip_locked)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return -1;
    // The bits are distinct, so adding them builds the set: lines and arcs give 6.
    int mask = 0;
    if (lines != 0) mask += 2;
    if (arcs != 0) mask += 4;
    if (texts5 != 0) mask += 16;
    if (texts6 != 0) mask += 32;
    if (fills != 0) mask += 0x4000;
    // Declared outside the block so that it outlives the guard, which covers the search alone.
    FoundPrimitive f;
    {
        SearchFilterGuard guard(z);
        guard.set(mask, include_hidden, skip_locked);
        f = snap_find_primitive(z, x->pick_filter, x->snap_x, x->snap_y, x->SEARCH_DIST);
    }
    if (f.found) {
        x->last_written = f.index;
        x->pick_distance = f.distance;
        x->error_flag = 0;
    } else {
        x->last_written = -1;
        x->pick_distance = -1.0;
        x->error_flag = 1;
    }
    // The filter serves one search, hit or miss; the next one needs it set again.
    x->pick_filter = 0;
    return x->last_written;
}

void popup_show()
{
    Xval* x = host_xval();
    if (x == nullptr || x->popup_bar == nullptr) return;
    x->popup_bar->shown = 1;
    floatbar_show_at(4, x->popup_bar->x, x->popup_bar->y, 1);
}

void popup_move_to_cursor()
{
    Xval* x = host_xval();
    if (x == nullptr || x->popup_bar == nullptr || x->popup_bar->shown != 1) return;
    const FloatBar* bar = x->popup_bar;
    const int nx = pw::trunc_clamped(x->cursor_x) + 1;
    const int screen_height = host_view_client_height();
    // A bar whose middle lies above the middle of the view goes to the bottom edge, otherwise to
    // txm_hdist[0] near the top. View height 600 with a bar at y 20, 100 high, gives 500.
    const int ny = screen_height / 2.0 > bar->y + bar->height / 2.0 ? screen_height - bar->height
                                                                       : x->txm_hdist[0];
    floatbar_show_at(4, nx, ny, 1);
}

int find_free_layer(int start)
{
    ZumenRecord* z = host_current_drawing();
    return z != nullptr ? xtov_get_aki(z, "LAYER", start) : -1;
}

int find_free_group(int start)
{
    ZumenRecord* z = host_current_drawing();
    // Same request as for layers under another key; -1 also stands for no current drawing.
    return z != nullptr ? xtov_get_aki(z, "SEGMENT", start) : -1;
}
