// Circles, arcs, ellipses, elliptic arcs and the arc members of polylines
// and extended polygons as polylines of line cells.
//
// A generated polyline is a head (type 10) and one line cell per segment,
// each with flag 8 (member), the source's attributes, base height and
// thickness; n segments take n + 1 cells.  The builders that write into
// caller cells need room for n + 10 cells; the allocating builders return a
// record area holding the polyline (empty when the count is not positive or
// memory is short).  Ellipses, elliptic arcs and the cell-writing circle
// builder make at most 3600 segments.
#pragma once

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"

constexpr int kMaxApproximationSegments = 3600;

int PrimInitLineCell(Cgyz* cell, double x1, double y1, double x2, double y2, double height, double thickness);
// Closed polyline of n segments (n >= 1) of a circle; 0.
int CircleToPolyline(const Cgyz* circle, Cgyz* out, int n);
// Open polyline through the points of the arc at the multiples of 360 / n
// degrees that lie strictly inside it (n >= 1); a reversed arc (flag 0x10)
// runs from its end; equal angles make the whole circle.  0.
int ArcToPolyline(const Cgyz* arc, Cgyz* out, int n);
// The cell count written (0 when n < 1).
int CircleToPolylineCells(Cgyz* out, const Cgyz* circle, int n);
int EllipseToPolylineCells(Cgyz* out, const Cgyz* ellipse, int n);
int EllipticArcToPolylineCells(Cgyz* out, const Cgyz* earc, int n);
RecordArea CircleToPolylineAlloc(const Cgyz* circle, int n);
RecordArea EllipseToPolylineAlloc(const Cgyz* ellipse, int n);
RecordArea EllipticArcToPolylineAlloc(const Cgyz* earc, int n);

// Segments per full turn for pieces of about length s: at least 24; -1
// when s is not positive.
int CircleDivisionCount(double r, double s);
// By the radius (the larger radius of an ellipse); -1 for other types.
int RecordDivisionCount(const Cgyz* rec, double s);
RecordArea CircleToPolylineBySegLen(const Cgyz* circle, double s);

// 1 when a member of the polyline is an arc.
int PrimHasArcSegment(const Cgyz* polyline);
// A copy of the polyline with every arc member replaced by line segments
// (n per full turn, or by segment length); members that are neither lines
// nor arcs are left out.  Empty when memory is short or the result would
// need more cells than a head can count.
RecordArea PolylineArcsToLines(const Cgyz* polyline, int n);
RecordArea PolylineArcsToLinesBySegLen(const Cgyz* polyline, double s);
// The same for each polyline of an extended polygon; other members are
// left out.
RecordArea ExtPolyArcsToLines(const Cgyz* extpoly, int n);
RecordArea ExtPolyArcsToLinesBySegLen(const Cgyz* extpoly, double s);
