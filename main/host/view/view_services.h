// View services: repainting the drawing into the view, zooming to a box the
// user drags or a command built, fitting the whole drawing, the history of
// the last ten view windows, previewing a command's first primitive and
// showing the attributes of a picked primitive.
#pragma once

#include "main/host/table/xval.h"

// Slot 174: the view window of a drawing (null: the current one) set to
// the world rectangle (corners in any order) in the client area; the
// result of the drawing library lands in last_window_result.
void host_set_view_window(ZumenRecord* z, double x1, double y1, double x2, double y2, int mode);
// Slot 173: the window := the rubber box (rubber_x1 .. rubber_y2).
void host_zoom_to_rubber_box();
// Slot 547: fits the drawing's extents (an empty drawing: 50000 real
// millimetres around the origin) enlarged by fit_margin (kept within 1..2).
void host_fit_view_to_drawing();
// Slot 146: fit and repaint (warning sound while the drawing is locked).
void host_view_whole_drawing();
// Slot 165: asks for two corners and zooms to the box.
void host_zoom_by_box();

// Slot 149: repaints the view and records the window in the history
// (warning sound while drawing_locked is 1).
void host_redraw_view();
// Slot 212: paints the drawing and the plug-in's drawing into the view
// surface with the display settings of the host state.
void host_paint_drawing_view();
// Slot 211: draws primitive 0 on the preview layer with the temporary pen.
void host_preview_first_primitive();

// The view history: ten windows, the current entry view_history_index.
void host_push_view_history();
// Slot 497: a negative direction steps back, a positive one forward, 0
// stays; the entry becomes the window and the view is repainted.
void host_step_view_history(double direction);
// Slot 148: back on the left button (or no input), forward on the right.
void host_view_history_by_button();

// Slot 147: asks for a primitive, shows its attributes and makes them the
// active ones.
void host_show_primitive_attributes();
