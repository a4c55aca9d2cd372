// The angle step: a direction from a base point rounded to a fixed step of
// degrees, and the point of that stepped ray nearest the pointer.  World
// coordinates; angles are measured as atan2 of the world differences.
#pragma once

// The direction angle from (x0, y0) to (x1, y1) in degrees, brought into
// 0..360 and rounded (half away from zero) to a multiple of the step (15
// when the step is 0).  The result may be 360.
double step_angle(double x0, double y0, double x1, double y1, double step);
// The stepped ray from the base point (steps of 90 when the switch is 0),
// and on it the point that lies on the vertical or the horizontal through
// (x, y), whichever is nearer to the base point.  The stepped angle goes to
// *angle; returns 0.
int snap_point_to_step_angle(double bx, double by, double x, double y, double step, int step_switch,
                             double* angle, double* out_x, double* out_y);
