/*
 * Switches view drawing between the window and a back buffer, and copies the buffer to the window
 * when the ready stack allows it. Callers bracket work with begin and end; both flush functions
 * depend on double_buffer_can_flush, which reads the flag of the current level alone. The state
 * lives in the host state, apart from the flush counter, and without a host state nothing is drawn
 * or changed.
 */
#include "main/shell/surface/double_buffer.h"

#include <algorithm>

#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/surface/view_surface.h"

namespace {

// Entries of the ready stack that may be used: never more than were
// allocated, whatever the count field says.
int stack_size(const Xval* x)
{
    return x->buffer_marks != nullptr ? std::max(x->buffer_mark_capacity, 1) : 0;
}

int current_level(const Xval* x)
{
    const int n = stack_size(x);
    if (n == 0) return 0;
    // A stored index outside the stack is pulled back in: with 256 entries, 300 reads as 255.
    return std::clamp(x->buffer_mark_index, 0, n - 1);
}

}  // namespace

int double_buffer_begin(int ready)
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    const int n = stack_size(x);
    if (n == 0) return 0;
    int level = current_level(x) + 1;
    if (level >= n) {
        // The stack overflowed: start again at the bottom, which shows.
        level = 0;
        x->buffer_marks[0] = 1;
    } else {
        // The flag is written on entry, so what an earlier visit left at this level does not
        // matter.
        x->buffer_marks[level] = ready;
    }
    x->buffer_mark_index = level;
    return level;
}

int double_buffer_end()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    const int n = stack_size(x);
    if (n == 0) return 0;
    int level = current_level(x) - 1;
    if (level < 0) {
        level = 0;
        x->buffer_marks[0] = 1;
    }
    x->buffer_mark_index = level;
    return level;
}

int double_buffer_can_flush()
{
    const Xval* x = host_xval();
    if (x == nullptr || x->back_buffer == nullptr || x->view_dc == nullptr) return 0;
    // Without a ready stack nothing can hold a flush back, so a buffer and a window are enough.
    if (stack_size(x) == 0) return 1;
    return x->buffer_marks[current_level(x)] != 0 ? 1 : 0;
}

namespace {

unsigned long g_view_flushes = 0;

}  // namespace

unsigned long view_flush_count() { return g_view_flushes; }

void view_flush_rect(int left, int top, int right, int bottom)
{
    if (!double_buffer_can_flush()) return;
    Xval* x = host_xval();
    auto* window = static_cast<platform::DeviceContext*>(x->view_dc);
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return;
    // Counted after the checks: a held-back or empty rectangle leaves the counter alone.
    ++g_view_flushes;
    window->bit_blt(left, top, width, height, x->back_buffer->dc, left, top, platform::BLT_SRCCOPY);
    view_surface().changed(left, top, right, bottom);
}

void view_flush_double_buffer()
{
    const Xval* x = host_xval();
    if (x == nullptr || x->view_bitmap == nullptr) return;
    view_flush_rect(0, 0, x->view_bitmap->width, x->view_bitmap->height);
}

HostDC view_set_double_buffer(int on)
{
    Xval* x = host_xval();
    if (x == nullptr) return nullptr;
    if (x->view_bitmap == nullptr) view_surface_attach();
    if (on != 0) {
        x->back_screen_sw = 1;
        const ZumenRecord* z = host_current_drawing();
        const int back = z != nullptr ? static_cast<int>(z->back_color) : 0;
        x->back_buffer = offscreen_create(x->back_buffer, x->view_bitmap->width,
                                          x->view_bitmap->height, back, OFFSCREEN_AT_LEAST);
    } else {
        x->back_screen_sw = 0;
        x->back_buffer = offscreen_free(x->back_buffer);
    }
    // Comes after the buffer was made or freed, so that the surface takes up the new target and
    // the returned context belongs to it.
    view_surface_attach();
    return x->view_bitmap->dc;
}
