/*
 * Keeps one clip rectangle for the whole program and moves points into it.
 */
#include "platform/system/cursor_clip.h"

namespace platform {

namespace {

bool g_on = false;
ClipRect g_rect;

}  // namespace

bool get_cursor_clip(ClipRect& rect)
{
    if (!g_on) {
        rect = ClipRect{-32768, -32768, 32767, 32767};
        return false;
    }
    rect = g_rect;
    return true;
}

void set_cursor_clip(const ClipRect* rect)
{
    g_on = rect != nullptr;
    if (rect != nullptr) g_rect = *rect;
}

bool confine_to_cursor_clip(int& x, int& y)
{
    if (!g_on) return false;
    const int ox = x, oy = y;
    // The right edge is excluded: with right at 100, x = 100 becomes 99. Left and top come last,
    // so they win in an empty rectangle.
    if (x >= g_rect.right) x = g_rect.right - 1;
    if (y >= g_rect.bottom) y = g_rect.bottom - 1;
    if (x < g_rect.left) x = g_rect.left;
    if (y < g_rect.top) y = g_rect.top;
    return x != ox || y != oy;
}

}  // namespace platform
