// The plane of a normal (the arbitrary axis algorithm of the DXF format,
// threshold 1/64): its class, the rows of its plane-to-world matrix, and
// the world-to-plane matrix the export asks for (the transpose of the
// orthonormal rows).
#pragma once

#include "engine/exchange/kit_values.h"

// 0: the world Z axis, 1: the negative Z axis, 2: any other normal
// (tolerance 1e-10).
int ClassifyNormal(const double normal[3]);
// Rows 0..2 of the plane-to-world matrix (x * row0 + y * row1 + z * row2);
// returns the class.  Row 2 is the normal as given.
int BuildOcsMatrix(const double normal[3], double matrix[3][3]);
void CrossProduct3D(const double a[3], const double b[3], double out[3]);
double Hypot2D(double x, double y);

// A point of the plane of the normal in world coordinates, and back.
OdGePoint3d kitOcsToWorld(const OdGeVector3d& normal, const OdGePoint3d& p);
OdGePoint3d kitWorldToOcs(const OdGeVector3d& normal, const OdGePoint3d& p);
// The world-to-plane matrix of the normal (rows); its product with the
// plane-to-world matrix is the identity for a unit normal.
void kitWorldToPlaneMatrix(const double normal[3], double matrix[3][3]);
