// Relations of 2D points, directions and segments on which the planar
// algorithms decide: which side, where along a segment, how two segments
// cross.
#pragma once

#include "solid/geometry/plane_point.h"
#include "solid/base/solid_export.h"

// With o = u x v: 1 when o >= tol, -1 when o <= -tol, else 0 (for a unit u,
// whether the point v lies on the line through the origin along u).
SOLIDCORE_API int XYisOnLine(const XY& u, const XY& v, double tol);
// Signed distance of the tip of the shorter vector from the line along the
// longer one.
SOLIDCORE_API double XYgetXYDistance(const XY& u, const XY& v);
// Distance from p to the segment a-b (a point when it is shorter than 1e-4).
SOLIDCORE_API double XYDistanceFromLine(const XY& a, const XY& b, const XY& p);

// Where the projection of p lies along the segment a->b.
enum : unsigned short {
    XYSerialInside = 0,
    XYSerialAtStart = 1,
    XYSerialBeforeStart = 3,
    XYSerialAtEnd = 0x10,
    XYSerialBeyondEnd = 0x30,
};
SOLIDCORE_API unsigned short XYGetSerialPosition(const XY& a, const XY& b, const XY& p, double tol);

// Direction of v relative to u: 0 same direction, 4 clockwise,
// 8 counter-clockwise, 12 opposite.
SOLIDCORE_API unsigned short XYGetCorrelation(const XY& u, const XY& v, double tol);
// Where direction c lies relative to the turn from a to b: low bits
// D | C | (B * 4) of the three correlations; high bits 0x80 c strictly
// inside the counter-clockwise turn, 0x40 strictly inside the clockwise
// turn, 0xC0 c along b, none c along a.
SOLIDCORE_API unsigned short XYGetCorrelation(const XY& a, const XY& b, const XY& c, double tol);

// How the segments a1-a2 and b1-b2 cross; out receives the crossing point.
// 0 a proper crossing inside both; 0x10 / 0x20 the crossing is a1 / a2,
// 1 / 2 it is b1 / b2; 0x40 with 0x10 (before a1) or 0x20 (beyond a2) and
// 4 with 1 or 2 likewise for B: the crossing lies outside that segment;
// 8 both lie on one line; 0x80 parallel apart.
SOLIDCORE_API unsigned short XYgetCrossXY(const XY& a1, const XY& a2, const XY& b1, const XY& b2, XY* out);

// Unit normal n of a line touching two circles of radii r1, r2 whose centres
// are v apart, on the same side of both (n . v = r1 - r2); (0, 0) when a
// radius is below 0.0001 or one circle lies inside the other.
SOLIDCORE_API XY XYmakeTransVector(const XY& v, double r1, double r2, int side);
