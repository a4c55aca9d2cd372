/*
 * Clips the mouse cursor to the current drawing's area and later puts back the clip in force
 * before. The toggle saves that earlier clip when it confines; toggling off, suspending and
 * resetting all restore the same saved one, while following the view replaces only the applied
 * rectangle. While the cursor is free, suspending and following do nothing.
 */
#include "main/shell/input/cursor_confinement.h"

#include "main/host/drawing/current_drawing.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/app/shell_window.h"
#include "platform/system/cursor_clip.h"

namespace {

bool g_confined = false;
// False when no clip was in force at the toggle; restoring then removes the clip instead of
// applying g_saved.
bool g_saved_on = false;
platform::ClipRect g_saved;
platform::ClipRect g_view_rect;

void restore_saved() { platform::set_cursor_clip(g_saved_on ? &g_saved : nullptr); }

// The drawing area in screen coordinates.
platform::ClipRect drawing_area()
{
    platform::ClipRect r;
    const ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return r;
    int left = static_cast<int>(z->dvxmin), top = static_cast<int>(z->dvymin);
    int right = static_cast<int>(z->dvxmax), bottom = static_cast<int>(z->dvymax);
    const ShellWindow& w = shell_window();
    if (w.view_to_screen) {
        w.view_to_screen(left, top);
        w.view_to_screen(right, bottom);
    }
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

}  // namespace

int cmd_toggle_cursor_clip()
{
    if (g_confined) {
        restore_saved();
        g_confined = false;
    } else {
        // Saved before the new clip is set, or the drawing area itself would be restored later.
        g_saved_on = platform::get_cursor_clip(g_saved);
        g_view_rect = drawing_area();
        platform::set_cursor_clip(&g_view_rect);
        g_confined = true;
    }
    icon_pages_set_cursor_confined(g_confined);
    return g_confined ? 1 : 0;
}

bool cursor_confined() { return g_confined; }

void cursor_confinement_suspend(bool suspend)
{
    if (!g_confined) return;
    if (suspend)
        restore_saved();
    else
        platform::set_cursor_clip(&g_view_rect);
}

void cursor_confinement_follow_view()
{
    if (!g_confined) return;
    g_view_rect = drawing_area();
    platform::set_cursor_clip(&g_view_rect);
}

void cursor_confinement_reset()
{
    if (g_confined) restore_saved();
    g_confined = false;
    icon_pages_set_cursor_confined(false);
}
