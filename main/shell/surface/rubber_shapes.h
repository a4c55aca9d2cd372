// Rubber-band shapes: the figures of the pointer tracker and the temporary
// marks of commands (a line, a box, a cross hair, a small cross, a circle),
// drawn on a device context with a cached pen and a raster operation, so
// that drawing a figure twice with exclusive-or removes it.  Lines and arcs
// are clipped to the current drawing's screen rectangle first.
//
// The defaults come from the host state: the shape pen number
// (rubber_pen_color), line-style number (rubber_cursor_kind), raster-
// operation number (rubber_pen_width, an index into draw_modes), shape
// kind (rubber_shape) and the points P1 (rubber_x1, rubber_y1) and P2
// (rubber_x2, rubber_y2); the numbers select entries of the current
// drawing's colour, width and line-style tables.
#pragma once

#include "main/drawlib/store/zumen_record.h"
#include "main/host/table/xval.h"
#include "platform/gfx/device_context.h"

// Shape kinds.
enum : int {
    RUBBER_LINE = 0,
    RUBBER_BOX = 1,
    RUBBER_CROSS_HAIR = 2,   // across the whole screen rectangle
    RUBBER_SMALL_CROSS = 3,  // arms of short_cross_length pixels
    RUBBER_CIRCLE = 4,       // centre P1, radius x2
};
constexpr double RUBBER_DEFAULT_POINT = -990000.0;  // a coordinate taken from P1 / P2
constexpr int RUBBER_RELEASE_PEN = -99;             // width: release the cached pen, draw nothing

// Slot 314.  Arguments of -1 (and coordinates of -990000.0) take the
// defaults above; dc null is the view surface.
void rubber_draw_shape(HostDC dc, int width, int color, double x1, double y1, double x2, double y2,
                       int shape, int style, int rop);
// Slot 315: the default shape between P1 and P2, width 1, every other
// value the default.
void rubber_draw_default();

// A segment clipped to the drawing's screen rectangle, its ends rounded.
void draw_clipped_line(platform::DeviceContext* dc, const ZumenRecord* z, double x1, double y1,
                       double x2, double y2);
// An arc (degrees, anticlockwise from start to end) clipped likewise; a
// radius below 2 pixels draws a small mark instead.
void draw_clipped_arc(platform::DeviceContext* dc, const ZumenRecord* z, double cx, double cy,
                      double radius, double start, double end);
