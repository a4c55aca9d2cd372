// Dividing 3D polygons (polyline3d, type 18) and 3D faces with holes
// (hole3d, type 22) into triangles for the exchange writers that take only
// triangles.  The polygon is mapped into its own plane, every admissible
// diagonal is inserted in a fixed order (vertex i with every later j), and
// the triangles are read off the edge graph (diagonal_search.h).
//
// Each triangle is a closed polyline3d of 4 cells with the input head's
// attributes; its line3d edges carry the caller's edge bits in byte 1 when
// the edge is a diagonal made here, 0 when it is an edge of the input.
#pragma once

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"

// The triangles of the record; out_count is their cell count.  With retry
// set, a result whose triangle areas do not add up to the polygon's area is
// tried again with every ring starting one vertex later, up to the largest
// ring's edge count; an empty area (out_count untouched) when that runs
// out.  A single ring of three vertices is its own triangle.
RecordArea TriangulatePolygon3D(int* out_count, const Cgyz* record, int edge_bits, int retry);
// The same triangles found by trying every pair of vertices against every
// edge and vertex: cubic in the vertex count, kept as the reference the
// indexed search above is checked and measured against.
RecordArea TriangulatePolygon3DByPlainSearch(int* out_count, const Cgyz* record, int edge_bits, int retry);
// Sets the current 4 x 4 transform to move P to the origin and turn the
// normal n onto +z.
void SetPlaneTransform(double px, double py, double pz, double nx, double ny, double nz);
// The point through the current 4 x 4 transform; 1.
int TransformPlanePoint(double* x, double* y, double* z);
