// What the snaps find in a drawing: the nearest primitive, characteristic
// point or crossing around a point (through the drawing library's
// searches), and the targets on a found line or arc: the foot of a
// perpendicular, the midpoint, the centre, the crossing of an arc with a
// line, the tangent points from a point.  Both the snap services on the
// host state and the general snap of one point build on these.
//
// World coordinates (y down).  An arc runs anticlockwise in real
// coordinates from its start to its end angle (degrees); its point at angle
// a is (cx + r cos a, cy - r sin a).  The searches apply the drawing's
// search filter as the caller set it and leave it reset (every kind, shown
// layers, locked layers too).
#pragma once

#include "main/drawlib/store/zumen_record.h"

struct FoundPrimitive {
    bool found = false;
    int index = -1;
    int kind = -1;
    double distance = -1.0;
};
struct FoundPoint {
    bool found = false;
    double x = 0, y = 0;
    int index = -1;
    int kind = -1;
    double distance = -1.0;
};
struct FoundCross {
    bool found = false;
    double x = 0, y = 0;
    int first = -1, second = -1;
    double distance = -1.0;
};

FoundPrimitive snap_find_primitive(ZumenRecord* z, int start, double x, double y, double distance);
FoundPoint snap_find_point(ZumenRecord* z, int start, double x, double y, double distance);
FoundCross snap_find_cross(ZumenRecord* z, int start, double x, double y, double distance);

struct LineEnds {
    double x1, y1, x2, y2;
};
struct ArcGeometry {
    double cx, cy, r, start, end;
};
LineEnds snap_line_of(const ZumenRecord* z, int index);
ArcGeometry snap_arc_of(const ZumenRecord* z, int index);
void snap_arc_point(const ArcGeometry& arc, double degrees, double* x, double* y);

// The foot of the perpendicular from (rx, ry) on a line (kind 2; a line
// shorter than 0.001 gives its first end), or the point of an arc's circle
// (kind 3) towards (rx, ry).  False for an arc whose centre is the point
// itself, and for other kinds.
bool snap_perpendicular_target(const ZumenRecord* z, int index, int kind, double rx, double ry,
                               double* x, double* y);
// The midpoint of a line, or the point of an arc halfway between its start
// and end angle (anticlockwise).  Equal start and end angles: the point
// opposite the start, or with `equal_gives_start` the start point itself.
// False for other kinds.
bool snap_midpoint_target(const ZumenRecord* z, int index, int kind, bool equal_gives_start,
                          double* x, double* y);
// The two tangent points from (bx, by) to the arc's circle: t1 and t2 as
// the algorithm names them, and the one nearer (px, py) in (x, y) (t2 on a
// tie).  False when (bx, by) lies inside the circle.
bool snap_tangent_target(const ArcGeometry& arc, double bx, double by, double px, double py,
                         double* x, double* y, double t1[2], double t2[2]);

// The nearest arc (or circle), the nearest line, and the crossing of the
// line with the arc's whole circle nearer (x, y).
enum class ArcLineResult { NoArc, NoLine, NoCrossing, Found };
struct ArcLineCross {
    ArcLineResult result = ArcLineResult::NoArc;
    double x = 0, y = 0;
    int arc = -1, line = -1;
};
ArcLineCross snap_find_arc_line_cross(ZumenRecord* z, int start, double x, double y,
                                      double distance);
