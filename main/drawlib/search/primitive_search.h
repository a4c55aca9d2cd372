// Finding primitives: the nearest primitives, characteristic points and
// crossings around a query point, the side of a directed line, and plain
// lookups by text or by attributes.
//
// The nearest searches walk from a start index to the end marker over the
// primitives that pass the search filter (search_filter.h), measure in
// stored units within a search distance (negative: pixels at the drawing's
// `disp_bscale`; 0: unlimited) and return up to n results ordered by
// distance, the one found first first among equal distances.  They write
// their start into `search_from` and reset the filter when they end.  None
// of them changes a primitive.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Nearest primitives: lines and arcs by their distance, texts at distance 0
// when the point lies in their outline, kind-15 frames by each of their four
// edges.  The count found (0..n); -2 when the work list cannot be had.
int xtov_gsearch(ZumenRecord* z, int start, double x, double y, double distance, int n,
                 int* kinds, int* indexes, double* distances);
// Nearest characteristic points: line ends, arc centres, ends and snap
// points (every `arc_snap_angle_deg`), text insertion points, frame corners
// and reference points.  Count found; -2 as above.
int xtov_search_point(ZumenRecord* z, int start, double x, double y, double distance, int n,
                      int* kinds, int* indexes, double* distances, double* xs, double* ys);
// The crossing of the nearest line or arc with another one near the point
// (lines as infinite lines, arcs as arcs).  1 with the crossing, its
// distance and both indexes; else 0.
int xtov_search_cross(ZumenRecord* z, int start, double x, double y, double distance,
                      double* ox, double* oy, double* odistance, int* first, int* second);
// Side of P against the directed line S -> E: 1 left (as the formula counts
// it), -1 right, 0 on it or within `tolerance` of it; -1 for a degenerate
// line.
int right_left(double px, double py, double sx, double sy, double ex, double ey,
               double tolerance);
// First text from start whose text begins with the given text (ASCII letters
// in any case); -1 at the end.  No filter.
int xtov_search_keyword(ZumenRecord* z, int start, const char* text);
// First live primitive from start matching every non-negative criterion
// (kind 56 stands for 5 or 6); -1 at the end.  No filter.
int xtov_search_data(ZumenRecord* z, int start, int kind, int layer, int group, int color,
                     int style);
// First text from start that passes the filter and whose outline holds the
// point; its text is copied into `text` (1024 bytes) when given.  -1 when
// none.  The filter is not reset.
int xtov_text_at_point(ZumenRecord* z, int start, double x, double y, char* text);
// First text from start that passes the filter and whose whole text equals
// the given one; -1 when none.  The filter is not reset.
int xtov_search_text_exact(ZumenRecord* z, const char* text, int start);

// ---- measures (primitive_search.cpp) ----
// The search distance in stored units (see above).
double xtov_search_limit(const ZumenRecord* z, double distance);
// Distance of P from the segment within the limit, measured only between
// the perpendiculars at its ends; -1 when none.
double xtov_segment_distance(double px, double py, double sx, double sy, double ex, double ey,
                             double limit);
// Distance of P from the arc (equal angles: a full circle) within the
// limit, only within its angles; -1 when none.
double xtov_arc_distance(double px, double py, double cx, double cy, double r, double start,
                         double end, double limit);
// 1 when the point lies in the text's outline (edges included).
int xtov_point_in_text(ZumenRecord* z, int index, double x, double y);
