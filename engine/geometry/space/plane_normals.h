// Planes and normals in space: Newell normals of point sequences and of
// polygon records, three-point normals, projection onto a plane, the
// crossing of a line with a plane and the distance from a line.  Normals
// are not unit vectors unless a routine says so.
#pragma once

#include "engine/records/record_cell.h"

// Newell's normal of the n points; a closed polygon repeats its first
// point at the end.  Its length is twice the polygon's area.  A zero vector
// for n of 1 or less; returns 1.
int NewellNormal(int n, const double* xs, const double* ys, const double* zs, double* nx, double* ny, double* nz);
// (P3 - P2) x (P1 - P2); returns 1.
int PlaneNormal3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                  double* nx, double* ny, double* nz);
// Newell normal of a polygon record: a polyline or 3D polyline itself, the
// first polyline of an extended polygon, the outer 3D polyline of a 3D
// polygon with holes.  Its line, line3d and arc members give the vertices
// (an arc its first, middle and last point, a reversed arc from its end
// angle); a closed ring ends where it starts.  0 when the record has no
// such ring or memory is short, else 1.
int PolylineNormal(const Cgyz* record, double* nx, double* ny, double* nz);
// P := P + n ((A - P) . n): the foot on the plane through A when n is a
// unit vector; returns 1.
int ProjectPointOnPlane(double* x, double* y, double* z, double ax, double ay, double az, double nx, double ny,
                        double nz);
// The point where the line through L with direction D meets the plane
// through A with normal n; 0 (nothing written) when n . D is exactly 0.
int IntersectLinePlane3D(double ax, double ay, double az, double nx, double ny, double nz, double lx, double ly,
                         double lz, double dx, double dy, double dz, double* out_x, double* out_y, double* out_z);
// Distance from P to the line through Q with direction D; 0 for a null
// direction.
double DistancePointLine3D(double px, double py, double pz, double qx, double qy, double qz, double dx, double dy,
                           double dz);
