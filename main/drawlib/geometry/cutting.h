// Cutting the primitives of a drawing at the border of a rectangle or a
// circle ("kiritori") into result lists left behind the drawing's list.
//
// Mode: three decimal digits (hundreds, tens, units), each naming one
// result list in that order and switching on what it collects:
//   1  sources: every primitive that was cut or lies wholly inside, copied
//      whole and taken out of the drawing
//   2  inside: the inside pieces of lines and arcs, whole texts and frames
//      that lie inside
//   3  outside: the outside pieces of the lines and arcs that were cut
//   5  outside: as 3, and every primitive that was not cut and lies outside
//   0, 4 (and any other digit): an empty list
// Frame mode: the tens and units digits each add the frame (the rectangle's
// four lines, or the circle) with a fresh group number to the start of
// result list 1, 2 or 3; the hundreds digit names a list that gets its
// frame only when it is not empty.
//
// Considered are the live lines, arcs, texts and kind-15 frames from start
// to the end marker that pass the search filter (not reset); texts and
// frames are never cut.  After a cut: the drawing's list (packed), its end
// marker, list 1, an end marker, list 2, an end marker, list 3, an end
// marker.
//
// A cut is all or nothing: when the pieces do not fit (or Escape is
// pressed) the drawing is left as it was and the result is 0.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// 1 done; 0 when a scratch drawing could not be made or the results do not
// fit; the start index when the drawing has no end marker from there.
int xtov_kiritori_by_rect(ZumenRecord* z, int start, int mode, double xmin, double ymin,
                          double xmax, double ymax, int frame_mode);
int xtov_kiritori_by_circle(ZumenRecord* z, int start, int mode, double cx, double cy,
                            double radius, int frame_mode);

// Copies the link number (upper 16 bits of word 2) of a head to another
// head, and for texts also the upper 16 bits of word 6 of the slot after
// the head.  Returns 1.
int xtov_copy_link_attrs(const ZumenRecord* source, int index, ZumenRecord* target,
                         int target_index);
// Makes count free slots at index by moving the slots index..last up by
// count (a negative last stands for the end marker at or after 1 - last).
// The main area grows as needed; in the reserve area the call is refused
// (0) when last + count + 10 passes `mat`.  1 otherwise.
int xtov_open_gap(ZumenRecord* z, int index, int last, int count);

// At most this many slots per scratch list (0: no limit, the default).  For
// tests and for callers that must bound the memory a cut may take.
void drawlib_set_cut_scratch_limit(int slots);
