// The drawing's three origins (drawing, plotter, paste): the command that
// moves them by a click and chooses which of their marks the view shows,
// and the marks themselves, which the view's repaint draws too.
#pragma once

#include "main/host/table/xval.h"

// Mark types: a full circle for the drawing origin, the upper half circle
// for the plotter origin, the lower half for the paste origin, each with a
// cross through the point.
enum OriginMarkType : int { kDrawingOriginMark = 1, kPlotterOriginMark = 2, kPasteOriginMark = 3 };

// Draws the marks named by the bits (1 drawing, 2 plotter, 4 paste origin)
// on the view, each in its own colour of the current drawing.
void draw_origin_marks(int bits);
// One mark at a stored point, in a colour number (-1: the background).
void draw_origin_mark(double x, double y, int colour, int type);
// One mark at a screen point of a device context (null: the view's).
void draw_origin_mark_at(HostDC dc, double sx, double sy, int colour, int type);

// The view repaint's drawer: the marks the host state asks for.
void draw_shown_origin_marks();

// The origins command: a panel to move each origin by a click, reset the
// drawing origin and choose the marks the view shows.
void cmd_set_origins();
