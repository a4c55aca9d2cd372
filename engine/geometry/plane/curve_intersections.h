// Intersections of whole curves: lines are infinite, circles and ellipses
// complete.  Results go to out-pointers, (x1, y1, x2, y2) for two points and
// arrays of 4 x and 4 y values for up to four; the result is the number of
// points written.  An ellipse is centre, radii rx (along its own x axis)
// and ry, and rotation in degrees.
#pragma once

// 0 for parallel lines (nothing written); otherwise the point is written
// and the result is 1 when it lies on both segments (parameters 0 to 1, or
// -tol to 1 + tol with use_tolerance set), -1 when it does not.
int IntersectLines2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double* out_x, double* out_y, int use_tolerance, double tol);
// -1 degenerate or skew, 0 parallel, 1 intersection written.
int IntersectLines3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                     double z3, double x4, double y4, double z4, double* out_x, double* out_y, double* out_z);
// 0, 1 (tangent: the discriminant exactly 0) or 2 points, the one with the
// smaller line parameter first.
int IntersectLineCircle2D(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                          double* ox1, double* oy1, double* ox2, double* oy2);
// 0 (no point, or equal centres), 1 (touching) or 2, first the point to the
// left of the direction from the first centre to the second.
int IntersectCircles2D(double cx1, double cy1, double r1, double cx2, double cy2, double r2, double* ox1,
                       double* oy1, double* ox2, double* oy2);
// The line against the ellipse centred at the origin with unrotated axes.
int IntersectLineEllipseAxes2D(double rx, double ry, double x1, double y1, double x2, double y2, double* ox1,
                               double* oy1, double* ox2, double* oy2);
int IntersectLineEllipse2D(double cx, double cy, double rx, double ry, double rotation, double x1, double y1,
                           double x2, double y2, double* ox1, double* oy1, double* ox2, double* oy2);
// Touching points of the tangents from the point: 0 (inside, or the
// centre), 1 (on the ellipse) or 2.
int TangentPointsEllipseAxes2D(double px, double py, double rx, double ry, double* ox1, double* oy1, double* ox2,
                               double* oy2);
int TangentPointsEllipse2D(double px, double py, double cx, double cy, double rx, double ry, double rotation,
                           double* ox1, double* oy1, double* ox2, double* oy2);
// Common points of two ellipses, 0 to 4.  Errors of the ellipse classes
// (a radius of 0 ...) give 0.
int IntersectEllipses2D(double cx1, double cy1, double rx1, double ry1, double rot1, double cx2, double cy2,
                        double rx2, double ry2, double rot2, double* xs, double* ys);
// The feet of the normals from the point to the ellipse, 0 to 4; the caller
// picks the nearest.  Errors of the ellipse classes give 0.
int NearestPointOnEllipse(double px, double py, double cx, double cy, double rx, double ry, double rotation,
                          double* xs, double* ys);
