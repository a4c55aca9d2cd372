// Gathering and transforming primitives, the two steps of every editing
// command (move, copy, rotate, scale, mirror, stretch, erase by window).
//
// Gather: the chosen primitives (those that pass the search filter and the
// gather's own test) move, in their order, to a block behind a separating
// end marker at the end of the list; the list before it is packed.  The
// result r is the separator's index: the block runs from r + 1 to the next
// end marker.  A caller that wants the block back in the list clears the
// type word at r.  Every gather resets the search filter.  Rectangles are
// given by two corners in any order; edges count as inside.
//
// Transform: from a start index to the next end marker, every live
// primitive is changed in place, without the filter (meant for a gathered
// block, or a whole drawing from 0).  Coordinates are rounded half away from
// zero and clamped to 32 bits; angles are brought into 0..360.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// ---- gathers (gathers.cpp) ----
// Wholly inside the rectangle.
int xtov_gatrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2);
// Everything that passes the filter (the rectangle plays no part).
int xtov_gcatrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2);
// Crossed by the segment; the segment is lengthened by segment_tolerance and
// each primitive's edges by primitive_tolerance at both ends.
int xtov_gcltrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2,
                double segment_tolerance, double primitive_tolerance);
// A defining point (line end, arc end or quadrant point, text insertion
// point, frame reference point) inside the rectangle.
int xtov_gptrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2);
// The primitives of one group.
int xtov_gsegm(ZumenRecord* z, int start, int group);

// ---- line searches along a segment (line_crossing_search.cpp) ----
// The first line from start that crosses the segment; -1 at the end.
int xtov_gscl(ZumenRecord* z, int start, double x1, double y1, double x2, double y2,
              double segment_tolerance, double line_tolerance);
// The nearest line crossing the segment on each side of P (a point of the
// segment): the start side (away from (x2, y2)) and the end side.  Outputs
// may be null; -1 where no line crosses.  Returns 0.
int xtov_gsncl(ZumenRecord* z, int start, double x1, double y1, double x2, double y2, double px,
               double py, int* start_side, int* end_side, double segment_tolerance,
               double line_tolerance);

// ---- transforms (transforms.cpp, henkei.cpp) ----
int xtov_gdxdy(ZumenRecord* z, int start, double dx, double dy);
// Stretch: line ends inside the rectangle move, arcs, texts and frames move
// whole; moved plain coordinates are truncated toward zero.
int xtov_gpint(ZumenRecord* z, int start, double dx, double dy, double x1, double y1, double x2,
               double y2);
// Rotation about (px, py), visually anticlockwise by the angle in degrees.
int xtov_grota(ZumenRecord* z, int start, double px, double py, double angle);
// Scaling about (px, py); a negative factor mirrors.  Arc radii take the
// larger factor; texts keep readable angles when `disp_text_angle_sw` is on.
int xtov_gbig(ZumenRecord* z, int start, double px, double py, double sx, double sy);
// Scale about (px, py), rotate, then shift by (ox, oy), in one step.  Mode 1
// applies it; any other mode only checks that every result would fit the
// 32-bit coordinate range (1 fits, 0 does not) and changes nothing.  The
// drawing transform holds the arguments during the call only.
int xtov_henkei(ZumenRecord* z, int start, double px, double py, double sx, double sy,
                double angle, double ox, double oy, int mode);

// ---- angles (angle_folds.cpp) ----
double normalize_angle_180(double angle);
// The acute angle between a direction and the x axis, 0..90.
double fold_angle_90(double angle);

// ---- mirror rules (mirror_rules.cpp) ----
// The arc angles after mirroring by the signs of sx, sy: first about the
// x axis (sy < 0), then about the y axis (sx < 0).  With `fix_each`, equal
// angles become 0 and 360 after each step.
void xtov_mirror_arc_angles(double sx, double sy, double* start, double* end, bool fix_each);
// The text angle and alignment code (word 6 of the attribute slot) after a
// scale by sx, sy with the drawing's `disp_text_angle_sw`; only the
// alignment bits change.  True when the angle was turned (and brought into
// 0..360), false when it was left as given.
bool xtov_mirror_text(const ZumenRecord* z, double sx, double sy, double* angle, int32_t* code);
// The text part of the drawing transform: width and spacing times the
// absolute x factor, height times the absolute y factor, rotation plus the
// transform's angle, and angle and alignment kept readable for a mirrored
// drawing.  Returns 1.
int xtov_xform_text(const ZumenRecord* z, double* width, double* height, double* spacing,
                    double* rotation, int* code);
