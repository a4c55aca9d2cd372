// Points of spline and Bezier segments, and the control points of the
// uniform cubic B-spline that passes through given points: the curves of
// drawing files and curve definitions are turned into polylines with them.
#pragma once

// A uniform quadratic B-spline segment at t in 0..1: weights (1 - t)^2 / 2,
// -t^2 + t + 1/2 and t^2 / 2.
void QuadBSplinePoint2D(double x0, double y0, double x1, double y1, double x2, double y2, double t, double* out_x,
                        double* out_y);
// A uniform cubic B-spline segment: weights (1 - t)^3 / 6,
// (3t^3 - 6t^2 + 4) / 6, (-3t^3 + 3t^2 + 3t + 1) / 6 and t^3 / 6.
void BSplinePoint2D(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3, double t,
                    double* out_x, double* out_y);
// A cubic Bezier segment: weights (1 - t)^3, 3t (1 - t)^2, 3t^2 (1 - t), t^3.
void BezierPoint2D(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3, double t,
                   double* out_x, double* out_y);

// The n control points C_1 .. C_n of the uniform cubic B-spline through the
// n points D_i: segment i, evaluated on (C_{i-1}, C_i, C_{i+1}, C_{i+2}),
// starts at D_i.  The end cells C_0 and C_{n+1} are C_n and C_1 for a
// closed curve, else 2 C_1 - C_2 and 2 C_n - C_{n-1}.  Sweeps of local
// corrections run until the largest correction of a sweep is at most the
// tolerance.  *out_count is n; returns 0.  A tolerance that is not positive
// is taken as 1e-9 of the points' extent, and the sweeps stop after a
// bounded number, so that the call always ends.
int BSplineControlPoints(int n, const double* xs, const double* ys, int closed, int* out_count, double* out_xs,
                         double* out_ys, double tolerance);

// Reverses the three arrays of n doubles in place; returns 1.
int ReversePointArrays(int n, double* a, double* b, double* c);
