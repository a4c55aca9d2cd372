// Chains of touching lines: ordering the lines of a layer or group so that
// each starts where the previous one ends, and telling whether a point lies
// inside the closed figure a group's lines form.
//
// Two ends touch when they lie within 5 stored units of each other in x and
// in y.  A chain walk stops at the end marker or at the command mark (-2)
// and notes where in `polyline_sort_state` (position, type word).
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Moves the displayed lines of the layer (negative: any) and group
// (negative as a 16-bit value: any) that form a chain with the first of
// them into consecutive positions from the first live line at or after
// start, each turned to start where the previous ends.  first_out and
// end_out receive the chain's first position and the position after its
// last line.  The number of lines chained, or -1 when there is no suitable
// first line.
int xtov_sort_polyline(ZumenRecord* z, int start, int layer, int group, int* first_out,
                       int* end_out);
// 1 when (x, y) lies inside the closed chain formed by the displayed lines
// of the group from start, 0 when outside, -1 when the group has no line.
// The drawing is not changed.
int xtov_inside_group(ZumenRecord* z, double x, double y, int group, int start);
// The winding test over n points given as arrays (edges from point i to
// i + 1): 1 when the point lies inside, else 0.
int xtov_point_in_chain(double x, double y, const double* xs, const double* ys, int n);
// Converts n integer points (stored units) in place through the drawing
// transform to screen pixels of the drawing's view window.
void xtov_points_to_screen(ZumenRecord* z, int32_t* xs, int32_t* ys, int n);
