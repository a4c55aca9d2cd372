/*
 * Fills the host's table of neighbour functions, so that the host core reaches the shell's
 * bitmaps, message line, view surface and redraw through pointers. Small local wrappers adapt some
 * services to the form the table takes, and the others are stored directly. Installing only
 * assigns pointers, so a second call stores the same values again.
 */
#include "main/shell/view/view_services_install.h"

#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/shell/surface/double_buffer.h"
#include "main/shell/bars/icon_mask.h"
#include "main/shell/surface/message_line.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/view/paint_with_options.h"
#include "main/shell/view/screen_coordinates.h"
#include "main/shell/view/view_redraw.h"

namespace {

void free_pair(MaskedImage* pair) { icon_mask_free(pair); }

// Looks the bitmap up at each call, so a replaced view bitmap gives its own DC; null while there
// is no host state or no view bitmap.
HostDC view_services_install_surface_dc()
{
    const Xval* x = host_xval();
    return x != nullptr && x->view_bitmap != nullptr ? x->view_bitmap->dc : nullptr;
}

// Changes the recorded size only; no pixels are allocated or moved here.
void set_size(OffscreenBitmap* bitmap, int width, int height)
{
    if (bitmap == nullptr) return;
    bitmap->width = width;
    bitmap->height = height;
}

void paint_begin(int ready) { double_buffer_begin(ready); }
void paint_end() { double_buffer_end(); }

}  // namespace

void shell_install_view_services()
{
    HostNeighbours& h = host_neighbours();
    h.masked_image_load = icon_mask_load;
    h.masked_image_free = free_pair;
    h.new_empty_offscreen = offscreen_new_empty;
    h.offscreen_dc = offscreen_dc;
    h.offscreen_from_pixels = offscreen_from_pixels;
    h.offscreen_copy = offscreen_copy;
    h.message_line_text = message_line_remembered;
    h.view_surface_dc = view_services_install_surface_dc;
    h.offscreen_set_size = set_size;
    h.view_redraw_all = view_redraw_all;
    h.view_flush_double_buffer = view_flush_double_buffer;
    h.view_flush_rect = view_flush_rect;
    h.view_paint_begin = paint_begin;
    h.view_paint_end = paint_end;
    h.view_set_double_buffer = view_set_double_buffer;
    h.view_paint_all_white = repaint_as_printed;
    h.tablet_point_to_world = tablet_point_to_world;
}
