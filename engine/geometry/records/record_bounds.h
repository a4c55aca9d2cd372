// Boxes of curves and records, and whether a point lies inside a closed
// figure.  A box is six doubles kept by the caller (minimum x, y, z,
// maximum x, y, z); an empty box has its minima at the largest double and
// its maxima at its negative.  The z range of a flat figure runs from its
// base height to base height + thickness.
#pragma once

#include "engine/records/record_cell.h"

void ResetBounds3D(double* x0, double* y0, double* z0, double* x1, double* y1, double* z1);
void AccumulateBounds3D(double x, double y, double z, double* x0, double* y0, double* z0, double* x1, double* y1,
                        double* z1);
void LineBounds3D(double xa, double ya, double xb, double yb, double base, double thickness, double* x0, double* y0,
                  double* z0, double* x1, double* y1, double* z1);
void LineRecordBounds(const Cgyz* line, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1);
void CircleBounds3D(double cx, double cy, double r, double base, double thickness, double* x0, double* y0,
                    double* z0, double* x1, double* y1, double* z1);
// The arc from start to end (degrees in 0..360; start above end passes 0).
void ArcBounds(double cx, double cy, double r, double start, double end, double base, double thickness, double* x0,
               double* y0, double* z0, double* x1, double* y1, double* z1);
void ArcRecordBounds(const Cgyz* arc, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1);
void EllipseBounds3D(double cx, double cy, double rx, double ry, double rotation, double base, double thickness,
                     double* x0, double* y0, double* z0, double* x1, double* y1, double* z1);

// The angle sum of the closed list (its last point repeats the first): 1
// inside, 0 outside.
int PointInPolygon2D(double px, double py, int count, const double* xs, const double* ys);
// A closed polyline (10 with bit 0 of byte 17) by its line members.
int PointInClosedPolyline2D(double px, double py, const Cgyz* polyline);
// Circles, ellipses, closed polylines and extended polygons (inside the
// first path and outside the later ones); arcs in paths become pieces of
// about the given length.  0 for other records.
int PointInClosedRecord(double px, double py, const Cgyz* rec, double seglen);
