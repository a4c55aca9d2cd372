// Off-screen bitmaps: a surface with a memory device context, which the
// view, the floating bars, the parameter panel, widgets and plug-ins draw
// into and copy from.  Callers keep one bitmap and hand it back to
// offscreen_create, which reuses it when the size rule allows and replaces
// it otherwise.
//
// The view surface (Xval::view_bitmap) is a record of the same type that
// draws into the view's image or its back buffer: it borrows that device
// context and owns no surface (view_surface.h).
#pragma once

#include <cstdint>

#include "main/host/table/xval.h"
#include "platform/gfx/device_context.h"

struct OffscreenBitmap {
    platform::Bitmap* bitmap;           // the surface (null in a record that borrows its context)
    platform::Bitmap* previous_bitmap;  // selected into the context before, put back when freeing
    int32_t width;                      // pixels, as requested
    int32_t height;
    platform::DeviceContext* dc;        // the memory device context drawing into the surface
    int32_t background;                 // colour of the last clear (0x00BBGGRR)
    bool owns_dc;                       // true when freeing deletes dc and bitmap
};

// Size rules of offscreen_create.
enum : int {
    OFFSCREEN_SAME_SIZE = 0,  // reuse only at exactly the asked size
    OFFSCREEN_AT_LEAST = 1,   // reuse when both sides are at least the asked ones
    OFFSCREEN_AT_MOST = 2,    // reuse when both sides are at most the asked ones
};
constexpr int OFFSCREEN_NO_CLEAR = -2;  // colour: leave the pixels as they are
constexpr int OFFSCREEN_OWN_COLOR = -1; // colour of offscreen_clear: the bitmap's background

// Slot 351.  Returns the bitmap to use from now on: the given one when the
// rule allows it (cleared with the colour unless it is -2), else a new one
// (the given one freed, for rules 0..2), cleared unless the colour is -2 and
// keeping the given one's background colour otherwise.  Null when no
// surface of that size can be made (a negative side, or more than the
// device layer allows); a side of 0 gives a one-pixel surface.
OffscreenBitmap* offscreen_create(OffscreenBitmap* bitmap, int width, int height, int color,
                                  int rule);
// Slot 352: frees the record, its surface and its device context; null.
OffscreenBitmap* offscreen_free(OffscreenBitmap* bitmap);
// Slot 353: fills the bitmap (null: the view surface, only its drawing
// area) with the colour (-1: its background colour), which becomes its
// background colour; returns the colour used.
int offscreen_clear(OffscreenBitmap* bitmap, int color);
// Slot 375: stretches a source rectangle onto a destination rectangle with a
// block-transfer operation; 1 on success, 0 when a context is missing or
// the transfer cannot be made.
int stretch_blit(HostDC destination, int x, int y, int width, int height, HostDC source,
                 int source_x, int source_y, int source_width, int source_height, int rop);

// ---- what the host core asks of bitmaps (host_neighbours.h) ----
// A record with every field 0 (the view surface record made at start-up).
OffscreenBitmap* offscreen_new_empty();
HostDC offscreen_dc(OffscreenBitmap* bitmap);
// A picture of width x height COLORREF values, row by row from the top
// left, in the given bitmap (reused at the same size) or a new one.
OffscreenBitmap* offscreen_from_pixels(OffscreenBitmap* old, const uint32_t* pixels, int width,
                                       int height);
// A copy of the source's pixels in the target (reused at the same size);
// a null source frees the target and gives null.
OffscreenBitmap* offscreen_copy(OffscreenBitmap* target, const OffscreenBitmap* source);
