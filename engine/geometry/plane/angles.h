// Angles and points of the engine's plane geometry.  Angles are degrees,
// counter-clockwise from +x, unless a name says radians; a normalised angle
// lies in the closed range 0 to 360 (360 stays 360).  An arc runs
// counter-clockwise from its start to its end angle; equal angles mean a
// full circle.  An ellipse point at parametric angle t is centre +
// R(rotation) (rx cos t, ry sin t).
#pragma once

// Stores and returns the normalised angle: a magnitude above 1e6 becomes 0;
// otherwise 360 is added while below 0 and subtracted while above 360.
double NormalizeAngleDeg(double* angle);
// Direction of the vector, normalised degrees (0 for the null vector).
double VectorAngleDeg(double dx, double dy);
// Direction in radians, 0 to 2 pi (0 for the null vector).
double VectorAngleRad(double dx, double dy);
// 1 when the angle lies on the arc from start to end (all three are
// normalised first); with use_tolerance set the arc is widened by tol at
// both ends.
int AngleInArc(double start, double end, double angle, int use_tolerance, double tol);
// The angle halfway along the arc.
double ArcMidAngle(double start, double end);
// Rotates (x, y) about (cx, cy) counter-clockwise; an angle of exactly 0
// leaves the point untouched.
void RotatePoint2D(double* x, double* y, double cx, double cy, double angle);
// (x + r cos a, y + r sin a).
void PolarPoint2D(double x, double y, double r, double angle, double* out_x, double* out_y);
// The ellipse point at parametric angle t.
void EllipsePoint2D(double cx, double cy, double rx, double ry, double rotation, double t, double* out_x,
                    double* out_y);
// to_polar 1: the polar angle of the point at the given parametric angle;
// to_polar 0: the parametric angle of the point at the given polar angle.
// Angles in radians when in_radians is set, else degrees.
double ConvertEllipseAngle(double rx, double ry, double angle, int to_polar, int in_radians);
// The same for an ellipse turned by rotation (degrees): the angle minus the
// rotation is converted (a rotation of exactly 0 is not subtracted).
double ConvertEllipseAngleRotated(double rx, double ry, double rotation, double angle, int to_polar,
                                  int in_radians);
// The circle through three points, P1 and P2 its arc's ends and P3 a point
// on the arc: 0 when the points are collinear.  When P3 does not lie on the
// arc from P1 to P2 the angles are swapped and *swapped is 1.
int ArcThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, double* cx,
                          double* cy, double* r, double* start, double* end, int* swapped);
