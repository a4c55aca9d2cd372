// Areas of circle, ellipse and closed polyline records, and the two-ray
// point-in-polygon test the record clippers use.  Plain functions without
// state; nothing throws.
#pragma once

#include "engine/records/record_cell.h"

// Circle (3): pi r^2, 0.  Other types: 1.  The area is 0 first.
int CircleRecordArea(const Cgyz* rec, double* area);
// Ellipse (7): pi rx ry, 0.  Other types: 1.
int EllipseRecordArea(const Cgyz* rec, double* area);
// Closed polyline (10, bit 0 of byte 17) of lines and arcs: the signed
// area, positive counter-clockwise, 0.  -1 when the scratch copy cannot be
// had; 1 for other records (open polylines too).
int PolylineRecordArea(const Cgyz* rec, double* area);
// 1 when the angle lies strictly inside the counter-clockwise arc from
// start to end (start equal to end: everything but the start itself).
int IsAngleInsideArcDeg(double start, double end, double angle);
// The polygon is given closed (last point repeats the first); edges join
// point i and i + 1.  1 when both the horizontal and the vertical ray from
// the point cross it an odd number of times; a ray through a vertex counts
// it with the edge that starts there.
int PointInPolygonRays2D(double px, double py, const double* xs, const double* ys, int n);
