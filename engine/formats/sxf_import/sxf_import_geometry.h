// The plane geometry the SXF readers use, through the engine's geometry
// library, and the arrow-code table of dimensions and leaders.
#pragma once

#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/ranged_intersections.h"

// Arrow code 0..11 to the engine's arrowhead type; other codes give 0.
int SxfArrowType(int code);

// The intersection of the infinite lines; false when they are parallel.
inline bool SxfIntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                              double* x, double* y)
{
    return IntersectLines2D(x1, y1, x2, y2, x3, y3, x4, y4, x, y, 0, 0.0) != 0;
}

// The points of the arc (start to end, degrees) on the segment: 0, 1 or 2.
inline int SxfIntersectArcSegment(double cx, double cy, double r, double start, double end, double x1, double y1,
                                  double x2, double y2, double xs[2], double ys[2])
{
    return IntersectArcSegment2D(cx, cy, r, start, end, x1, y1, x2, y2, &xs[0], &ys[0], &xs[1], &ys[1]);
}

// Direction of a vector in degrees, 0..360.
inline double SxfDirectionDeg(double dx, double dy) { return VectorAngleDeg(dx, dy); }
