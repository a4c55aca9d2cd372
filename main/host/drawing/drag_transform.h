// The transform of the drag preview and the point transform that commands
// use with it (slots 511 and 469).
#pragma once

// Slot 511: with a first index of 0 or more the drag preview starts there
// (rubber_kind 2, drag_first); the five values become the transform.
// Returns 1.  The identity is (0, 0, 1, 1, 0).
int host_set_drag_transform(int first, double dx, double dy, double sx, double sy, double angle);
// Slot 469: u = (x - cx) sx, v = (y - cy) sy; out = (cx + ox + u c + v s,
// cy + oy - u s + v c).  Returns 1.
int host_transform_point(double x, double y, double center_x, double center_y, double scale_x,
                         double scale_y, double s, double c, double offset_x, double offset_y,
                         double* out_x, double* out_y);
