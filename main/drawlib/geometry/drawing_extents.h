// Extents of a drawing's primitives: the bounding box, in stored units, of
// the primitives from an index that pass the search filter.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// The half-side of the box given when nothing was taken: 2^25 - 1.
constexpr double ZUMEN_EMPTY_EXTENT = 33554431.0;

// Box of the lines, arcs (their own arcs, not whole circles), texts and
// kind-15 frames from start to the end marker that pass the filter (the
// filter is not reset).  With `with_centres` 1 arc centres and frame
// reference points count too.  1 when a primitive was taken; else 0 and the
// box (-2^25 + 1, -2^25 + 1, 2^25 - 1, 2^25 - 1).  The outputs are only
// written.
int xtov_extents(ZumenRecord* z, int start, double* xmin, double* ymin, double* xmax,
                 double* ymax, int with_centres);
// xtov_extents with `gmxmn_center_sw` as the flag; the switch goes back to 0.
int xtov_gmxmn(ZumenRecord* z, int start, double* xmin, double* ymin, double* xmax,
               double* ymax);
// 0 when the box of four corners (x0, y0, .. x3, y3) certainly lies outside
// the rectangle (all four corners beyond one of its sides), else 1.
int xtov_box_may_meet_rect(const double* corners, double xmin, double ymin, double xmax,
                           double ymax);
