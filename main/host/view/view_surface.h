// The view as the host services see it: the device context of its drawing
// surface (view_bitmap), the client size, and drawing a text in one of the
// three screen text styles (0 message line, 1 typed-command line, 2 panel).
#pragma once

#include <cstdint>

#include "main/host/table/xval.h"

// The view surface's device context, or null when there is none yet.
HostDC host_view_dc();

// The view's client size in pixels (640 x 480 until the view reports one).
int host_view_client_width();
int host_view_client_height();
void host_set_view_client_size(int width, int height);

// Draws a text (CP932) with the font of a screen text style, transparent,
// in a colour (0x00BBGGRR) at a pixel position (top left of the text); a
// null device context means the view surface.  Nothing without a device.
void host_draw_style_text(HostDC dc, int style, int x, int y, const char* text, uint32_t color);
// Fills the view surface with a colour.
void host_clear_view_surface(uint32_t color);
