// Plane geometry of the drawing library: crossings of lines, segments,
// circles and arcs, clipping of segments and arcs by rectangles and circles
// into inside and outside pieces, the drawing transform, the corners of the
// rotated rectangle frame, and the four-byte BASIC single format.
//
// Coordinates are doubles in stored units; world y grows downward.  Angles
// are degrees: the angle of P seen from C is atan2(-(Py - Cy), Px - Cx), so
// the point at angle t of a circle is (Cx + r cos t, Cy - r sin t) and arcs
// run through increasing angles from their start to their end.
//
// Piece lists: a clipper returns n boundary values (angles or points), the
// n - 1 pieces between consecutive values and one flag per piece (1 inside
// the clip shape, 0 outside).  Callers provide 10 angles and 9 flags for
// xfc_arc_clip_by_rect, 4 and 3 for xfc_arc_clip_by_arc, 4 points and 3
// flags for xcf_line_clip_by_circle and xtov_line_cut_by_circle.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// ---- exported (intersections.cpp, clipping.cpp, primitive_cross.cpp, basic_float.cpp) ----

// Clips the segment to the rectangle (edges inside).  1 with the clipped ends
// written into the outputs that are given; 0 when no part lies inside
// (outputs untouched).
int xfc_line_clip_by_rect(double xmin, double ymin, double xmax, double ymax, double x1,
                          double y1, double x2, double y2, double* ox1, double* oy1, double* ox2,
                          double* oy2);
// 1 when segments 1-2 and 3-4, each lengthened by its tolerance at both ends
// (a negative tolerance shortens), meet; the crossing goes to the outputs
// that are given.
int xfc_cross_or_not(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4, double* ox, double* oy, double tolerance1, double tolerance2);
// Piece list of an arc against a rectangle (10 angles, 9 flags).  1 when some
// piece lies inside.
int xfc_arc_clip_by_rect(double xmin, double ymin, double xmax, double ymax, double cx,
                         double cy, double r, double start, double end, int* count, int* flags,
                         double* angles);
// Piece list of arc 2 against circle 1 (4 angles, 3 flags); crossings count
// only where they lie on arc 1.  1 when some piece lies within circle 1.
int xfc_arc_clip_by_arc(double cx1, double cy1, double r1, double start1, double end1,
                        double cx2, double cy2, double r2, double start2, double end2, int* count,
                        int* flags, double* angles);
// Piece list of a segment (lengthened by `extension` at both ends) against a
// circle (4 points, 3 flags).  1 when it crosses the circle, else 0 and
// count 0.
int xcf_line_clip_by_circle(double cx, double cy, double r, double x1, double y1, double x2,
                            double y2, int* count, int* flags, double* xs, double* ys,
                            double extension);
// Crossings (0..2) of a segment and an arc, in order along the segment; both
// are widened by the tolerance (stored units).
int xcf_cross_line_arc(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                       double start, double end, double* xs, double* ys, double tolerance);
// Crossings (0..2) of two arcs, each widened by the tolerance.
int xcf_cross_arc_arc(double cx1, double cy1, double r1, double start1, double end1, double cx2,
                      double cy2, double r2, double start2, double end2, double* xs, double* ys,
                      double tolerance);
// The crossing of primitives i and j (lines as infinite lines, arcs as the
// arcs themselves): (x, y) bring the reference point in and take the
// crossing nearer to it out; (x2, y2), when given, the other crossing.
// 1 when they meet, else 0.
int xtov_cross_point_by_primitive(ZumenRecord* z, int i, int j, double* x, double* y, double* x2,
                                  double* y2);
// The value of four bytes in the BASIC single format.
float xtov_basic_float(const unsigned char* bytes);

// ---- internal ----
int xtov_transform_point(const ZumenRecord* z, double x, double y, double* ox, double* oy);
// Corners 0..3 of the kind-15 frame at index through the drawing transform,
// corner 0 again as entry 4 and the transformed reference point as entry 5.
int xtov_frame_corners(const ZumenRecord* z, int index, double xs[6], double ys[6]);
// The vector turned visually anticlockwise by the angle.
void xtov_rotate_deg(double x, double y, double angle, double* ox, double* oy);
// Clips the segment in place to the world window; 1 when visible.
int xtov_clip_to_window(const ZumenRecord* z, double* x1, double* y1, double* x2, double* y2);
int xtov_clip_segment_by_rect(double xmin, double ymin, double xmax, double ymax, double* x1,
                              double* y1, double* x2, double* y2);
// As xfc_line_clip_by_rect: 0 outside, 1 wholly inside, 2 clipped.
int xtov_line_cut_by_rect(double xmin, double ymin, double xmax, double ymax, double x1,
                          double y1, double x2, double y2, double* ox1, double* oy1, double* ox2,
                          double* oy2);
enum : int {
    OUTCODE_LEFT = 0x1000,   // x < xmin
    OUTCODE_RIGHT = 0x100,   // x > xmax
    OUTCODE_BELOW = 0x10,    // y < ymin
    OUTCODE_ABOVE = 0x1,     // y > ymax
};
int xtov_point_outcode(double px, double py, double xmin, double ymin, double xmax, double ymax);
// As xcf_line_clip_by_circle, but a segment wholly within the circle gives
// 1 with its two ends and one inside piece; crossed 2; otherwise 0.
int xtov_line_cut_by_circle(double cx, double cy, double r, double x1, double y1, double x2,
                            double y2, int* count, int* flags, double* xs, double* ys,
                            double extension);
// Crossing of two infinite lines; 0 when parallel.
int xtov_cross_lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4, double* ox, double* oy);
// Crossings (0..2) of the infinite line through P1, P2 with a circle, in
// order along the line from P1 (a tangent writes only the first pair).
int xtov_cross_line_circle(double cx, double cy, double r, double x1, double y1, double x2,
                           double y2, double* ax, double* ay, double* bx, double* by);
// The crossings that lie on the segment, in order from P1.
int xtov_cross_segment_circle(double cx, double cy, double r, double x1, double y1, double x2,
                              double y2, double* ax, double* ay, double* bx, double* by);
int xtov_cross_circles(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                       double* ax, double* ay, double* bx, double* by);
// The crossing nearer to (px, py) goes to (px, py), the other to (x2, y2)
// when given; a tie chooses the second crossing.  0 when they do not meet.
int xtov_near_cross_line_circle(double x1, double y1, double x2, double y2, double cx, double cy,
                                double r, double* px, double* py, double* ox2, double* oy2);
int xtov_near_cross_circles(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                            double* px, double* py, double* ox2, double* oy2);
int xtov_point_in_segment_box(double x1, double y1, double x2, double y2, double px, double py,
                              double tolerance);
int xtov_angle_on_arc(double start, double end, double angle, double tolerance);
double xtov_angle_offset(double a, double b, double slack);
int xtov_extend_segment(double x1, double y1, double x2, double y2, double* ox1, double* oy1,
                        double* ox2, double* oy2, double extension);
void xtov_swap_ints(int* a, int* b);
void xtov_swap_doubles(double* a, double* b);
int xtov_basic_float_to_double(double* out, const unsigned char* bytes);
int xtov_double_to_basic_float(const double* value, unsigned char* out);
// The angle of P seen from C in degrees, -180..180.
double xtov_point_angle(double cx, double cy, double px, double py);

// ---- further helpers (geometry_helpers.cpp) ----
// Box of a segment and of a circle, each widened by the range of (a, a + b):
// out = min x, min y, min(a, a + b), max x, max y, max(a, a + b).
void xtov_segment_bounds(double x1, double y1, double x2, double y2, double a, double b,
                         double out[6]);
void xtov_circle_bounds(double cx, double cy, double r, double a, double b, double out[6]);
// Adds 360 while below 0 and subtracts 360 while above 360.
double xtov_wrap_angle(double angle);
// 1 when the angle lies strictly between start and end through increasing
// angles (all wrapped into 0..360; the range passes 0 when end <= start).
int xtov_angle_between(double start, double end, double angle);
int xtov_lines_parallel(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4);
// Foot of the perpendicular from P on the line through two points; 0 for a
// zero-length line.
int xtov_foot_of_perpendicular(double x1, double y1, double x2, double y2, double px, double py,
                               double* fx, double* fy);
// Crossing of the lines through two segments, written always; 1 when it lies
// on both segments, -1 when not, 0 when the lines are parallel.
int xtov_cross_segments(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4, double* ox, double* oy);
// Crossings with an arc whose start and end are radians of the plain
// atan2(dy, dx) (y up); a crossing is kept when its angle lies strictly
// between them.  The number kept; a kept second crossing moves into the
// first output pair.
int xtov_cross_line_arc_strict(double x1, double y1, double x2, double y2, double cx, double cy,
                               double r, double start, double end, double* ax, double* ay,
                               double* bx, double* by);
int xtov_cross_segment_arc_strict(double x1, double y1, double x2, double y2, double cx,
                                  double cy, double r, double start, double end, double* ax,
                                  double* ay, double* bx, double* by);
// Circle 1 against arc 2 (crossings kept on arc 2), and arc 1 against arc 2.
int xtov_cross_circle_arc_strict(double cx1, double cy1, double r1, double cx2, double cy2,
                                 double r2, double start2, double end2, double* ax, double* ay,
                                 double* bx, double* by);
int xtov_cross_arc_arc_strict(double cx1, double cy1, double r1, double start1, double end1,
                              double cx2, double cy2, double r2, double start2, double end2,
                              double* ax, double* ay, double* bx, double* by);
