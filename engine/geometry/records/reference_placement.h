// How a symbol or overlay record places the drawing it refers to: its
// base point, its three scales and its three turns, and the 4 x 4 matrix
// made of them (scale, then the turns about x, y and z, then the move).
#pragma once

#include "engine/records/record_cell.h"
#include "engine/geometry/matrices.h"

struct InsertPlacement {
    Matrix4 m;
    double sx, sy, sz;  // scales
    double rx, ry, rz;  // turns in degrees about x, y and z
};

// The placement of a symbol or overlay record (its second and third cells
// must be there).
InsertPlacement InsertPlacementOf(const Cgyz* rec);

// Multiplies m by the insertion of a reference: the scales, then the turns
// about x, y and z (each only when it is not 0; degrees), then the move to
// (x, y, z).
void MultiplyInsertMatrix4(Matrix4* m, double x, double y, double z, double sx, double sy, double angleZ, double angleX,
                           double angleY, double sz);
