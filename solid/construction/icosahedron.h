// The icosahedron the geodesic polyhedra and the sampling directions of the
// plants are built on: 12 unit vertices, 30 edges and 20 faces.
//
// Vertex 0 is (0, 0, 1); 1 to 5 lie on the upper ring at 0, 72, 144, 216
// and 288 degrees, 6 to 10 on the lower ring at 36, 108, ... 324 degrees,
// and 11 is (0, 0, -1).  Edges are numbered from 1 (pairs of vertex numbers;
// entry 0 names no edge).  A face is three signed edge numbers: a negative
// number runs the edge from its second vertex to its first; the start
// vertices of the three directed edges are the corners A, B, C,
// counter-clockwise seen from outside.  The first 6 vertices, 10 edges and
// 5 faces form the cap around vertex 0; the first 11, 25 and 15 everything
// but the bottom cap.
//
// The tables are made on first use (function-local statics).  Like the
// engine's tolerance statics, the engine takes no locks around them.
#pragma once

#include "solid/geometry/vector3.h"

namespace icosahedron {

inline constexpr int kVertices = 12;
inline constexpr int kEdges = 30;
inline constexpr int kFaces = 20;

// The unit vertex i (0 .. 11).
const CVector& Vertex(int i);
// The vertex numbers of edge e (1 .. 30).
int EdgeStart(int e);
int EdgeEnd(int e);
// The signed edge numbers of face f (0 .. 19), k = 0 .. 2.
int FaceEdge(int f, int k);
// Corner k (0 A, 1 B, 2 C) of face f: the start vertex of its k-th
// directed edge.
int FaceCorner(int f, int k);

}  // namespace icosahedron
