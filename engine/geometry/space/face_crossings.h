// Snapping the edges of a 3D record to the points where the edges of two
// other records pierce each other's faces (the roof generator uses it to
// close the joints between roof faces).
#pragma once

#include "engine/records/record_cell.h"

// Collects the start points of the line3d cells of A and B and the points
// where an edge of A crosses a polygon of B (a polyline3d, or a 3D polygon
// with holes: inside its outer ring and outside its holes) or an edge of B
// a polygon of A.  Then every start and end point of the line3d cells of C
// moves to the nearest collected point when that lies within the tolerance
// (with 0 only exact coincidences).  0, or -1 when memory is short (C then
// unchanged).
int SnapEdgesToFaceCrossings3D(const Cgyz* a, const Cgyz* b, Cgyz* c, double tolerance);
