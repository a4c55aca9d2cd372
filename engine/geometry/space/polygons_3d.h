// Inside tests and the concavity test of 3D polygons (polyline3d records:
// a head and one line3d cell per edge).
#pragma once

#include "engine/records/record_cell.h"

// 1 when the point lies inside the closed 3D polyline, by the winding
// angle of its edges (inside when its magnitude exceeds pi).  With
// plane_flag set only x and y count; otherwise the point is first projected
// onto the polygon's plane.  0 when the record is not a closed polyline3d
// (or its normal is zero).  A point on the outline may go either way.
int PointInClosedPolyline3D(double px, double py, double pz, const Cgyz* record, int plane_flag);
// 1 when the polygon turns against its own normal at some vertex, else 0.
int IsConcavePolygon3D(const Cgyz* record);
