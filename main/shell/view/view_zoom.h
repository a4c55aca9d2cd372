// Choosing the view window after a drawing was opened (by the document's
// open, the start-up and the drawing choosers), as the setting
// "read_view_mode" asks.
#pragma once

// Mode 0: fit the window to the drawing; 1: the given window (left,
// bottom, right, top; the one shown before the open); 2: the window stored
// in the drawing (its left, bottom and right, fitted by its width) when it
// is wider than 1, else fit; any other mode: fit.  With redraw 1 the view
// is then repainted (host slot 149).  Always 1.
int zoom_view_by_mode(int mode, double left, double bottom, double right, double top, int redraw);
