// Small pop-up pickers the information sheet (and plug-ins) open at a
// screen point: sixteen pen colours, eight line styles, thirteen snap
// modes.  Each is a temporary widget kept inside the view; one input is
// awaited and the cell under the pointer is the answer.
#pragma once

#include "platform/gfx/device_context.h"

// Slot 498: 8 x 2 colour cells; the colour 0..15 clicked, -1 outside.
int colour_pick(int x, int y, int current);
// Slot 499: 4 x 2 line-style samples; the style 1..8 clicked, -1 outside.
int line_style_pick(int x, int y, int current);
// Slot 500: 7 x 2 snap-mode pictures; the mode 0..12 clicked, the current
// mode outside.
int snap_mode_pick(int x, int y, int current);

// The picture of snap mode m (page m of the snap bar, 16 x 16 from (2, 2))
// stretched into a rectangle.
void draw_snap_mode_picture(platform::DeviceContext* dc, int mode, int x, int y, int width, int height);
