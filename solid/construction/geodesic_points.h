// The points that divide the icosahedron for a geodesic frequency N, on
// the sphere of a radius about the origin: N - 1 points on each edge and
// the points inside each face.  Used by the geodesic polyhedron maker and
// by the sampling directions of the plants.
#pragma once

#include "solid/base/solid_export.h"

class CVector;

namespace Giodesic {

// Frequencies above this make no points: 20 N^2 triangles would not be
// held.
inline constexpr int kMaxFrequency = 256;

// For each of the 30 edges in order, i = 1 .. N - 1: unit(A (N - i) / N +
// B i / N) * radius for the edge's vertices A and B; the 30 (N - 1) points
// are followed by one zero vector that takes no part, and *count (when
// given) receives 30 N - 29.  Null (count 0) for N <= 1 or N above the
// limit.  The caller releases the array with delete[].
SOLIDCORE_API CVector* GetVertexOnEdge(int frequency, double radius, int* count);

// For each of the 20 faces (A, B, C) in order, i = 1 .. N - 2 and inside
// j = 1 .. N - 1 - i: unit(A (N - i - j) + B i + C j) * radius; *count
// receives 20 (N - 2)(N - 1) / 2.  Null (count 0) for N <= 2 or N above
// the limit.  The caller releases the array with delete[].
SOLIDCORE_API CVector* GetVertexOnFace(int frequency, double radius, int* count);

}  // namespace Giodesic
