// Computing with the lines held in the host state's geometry registers:
// P1 (rubber_x1, rubber_y1), the centre (snap_work_point), P2 (rubber_x2,
// rubber_y2), P3 (line2_start) and P4 (line2_end).  (P1, P2) is the first
// line or segment, (P3, P4) the second.
#pragma once

// Slot 265: 1 when segment P1-P2 crosses segment P3-P4.  A horizontal and
// a vertical segment count when they touch (edges inclusive); otherwise
// touching, an end on the other segment and collinear overlaps do not.
int state_segments_cross();
// Slot 266: the x of the crossing of line 1-2 with line 3-4; 0.0 for
// parallel lines (test state_lines_parallel first).
double line_cross_coord(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4);
// Slots 267, 268: the x and the y of the crossing of the lines P1-P2 and
// P3-P4.
double state_lines_cross_x();
double state_lines_cross_y();
// Slot 269: 1 when the cross product of the two directions is below 1.0
// in size.
int state_lines_parallel();
// Slot 543: the foot of the perpendicular from P on the line a-b; 1, or 0
// for a line shorter than 0.001 (the result is then a).  A vertical line
// keeps P's y, a horizontal one P's x.
int project_point_on_line(double px, double py, double xa, double ya, double xb, double yb,
                          double* out_x, double* out_y);
// Slot 161: the input point (snap_x, snap_y) moved onto the line P1-P2.
void project_point_on_rubber_line();
