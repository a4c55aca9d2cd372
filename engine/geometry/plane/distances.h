// Distances, perpendicular feet and projections in the plane and in space.
// Lines are infinite; the length tolerance is the application object's
// (engineSettings.m_dTolerance).
#pragma once

double Distance2D(double x1, double y1, double x2, double y2);
// Distance from the point to the line through the two points; the distance
// to (x1, y1) when abs(dx) + abs(dy) of the line is below the length
// tolerance.
double DistancePointLine2D(double px, double py, double x1, double y1, double x2, double y2);
// The foot of the perpendicular on the line; 0 (nothing written) when the
// two line points are equal, else 1.
int PerpendicularFoot2D(double px, double py, double x1, double y1, double x2, double y2, double* out_x,
                        double* out_y);
// Parameter of the foot along the line (0 at the first point, 1 at the
// second); 0 for a line shorter than the length tolerance.
double ProjectParamOnLine2D(double px, double py, double x1, double y1, double x2, double y2);
double ProjectParamOnLine3D(double px, double py, double pz, double x1, double y1, double z1, double x2, double y2,
                            double z2);
// 0 when the two line points are exactly equal, else 1.
int PerpendicularFoot3D(double px, double py, double pz, double x1, double y1, double z1, double x2, double y2,
                        double z2, double* out_x, double* out_y, double* out_z);
// Index of the listed point nearest to (px, py) (the first on equal
// distances) and that point; index 0 for a count of 1 or less.
int NearestPointIndex(int count, double px, double py, const double* xs, const double* ys, double* out_x,
                      double* out_y);
// Bits: 1 p < pmin, 2 p > pmax, 4 q < qmin, 8 q > qmax.
int ClipOutCode2D(double p, double q, double pmin, double pmax, double qmin, double qmax);
// Divides by the length; a null vector is left unchanged.
void NormalizeVector3D(double* x, double* y, double* z);
