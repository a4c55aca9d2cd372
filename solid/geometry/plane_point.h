// XY: the 2D point and direction of the planar figures, and its arithmetic.
// A plain structure (no virtual functions) passed by value and by reference
// between libraries.  Angles are radians.
#pragma once

#include "solid/base/solid_export.h"

class CVector;

struct XY {
    double x;
    double y;
};

SOLIDCORE_API XY XYmake(double x, double y);
SOLIDCORE_API XY XYmake(const CVector& v);  // (v.x, v.y)
// Mode 1: (1.7e300, 1.7e300), the start of a minimum search; mode -1:
// (-1.7e300, -1.7e300), of a maximum search; else (0, 0).
SOLIDCORE_API XY XYinitialize(short mode);
SOLIDCORE_API void XYinitialize(XY* p, short mode);
SOLIDCORE_API XY XYgetMin(XY a, const XY& b);
SOLIDCORE_API void XYgetMin(XY* p, const XY& b);
SOLIDCORE_API XY XYgetMax(XY a, const XY& b);
SOLIDCORE_API void XYgetMax(XY* p, const XY& b);
SOLIDCORE_API XY XYadd(const XY& a, const XY& b);
SOLIDCORE_API void XYadd(XY* p, const XY& b);
SOLIDCORE_API XY XYsubtract(const XY& a, const XY& b);
SOLIDCORE_API void XYsubtract(XY* p, const XY& b);
SOLIDCORE_API XY XYmultiplyScalar(const XY& a, double s);
SOLIDCORE_API void XYmultiplyScalar(XY* p, double s);
SOLIDCORE_API XY XYdivideScalar(const XY& a, double s);  // not guarded against 0
SOLIDCORE_API void XYdivideScalar(XY* p, double s);
SOLIDCORE_API XY XYmarume(XY a, double step);
SOLIDCORE_API void XYmarume(XY* p, double step);
SOLIDCORE_API double XYGetInnerProduct(const XY& a, const XY& b);
// a.x*b.y - a.y*b.x: positive when b turns counter-clockwise from a.
SOLIDCORE_API double XYGetOuterProduct(const XY& a, const XY& b);
SOLIDCORE_API double XYGetAbsolute(const XY& a);
SOLIDCORE_API XY XYGetUnitXY(const XY& a);  // a must not be zero
// Turned counter-clockwise by angle.
SOLIDCORE_API XY XYrotate(const XY& a, double angle);
SOLIDCORE_API void XYrotate(XY* p, double angle);
// Quarter turns: -1 clockwise (y, -x), 0 half (-x, -y), 1 counter-clockwise
// (-y, x); any other value leaves the point.
SOLIDCORE_API XY XYrotate(const XY& a, int quarter);
SOLIDCORE_API void XYrotate(XY* p, int quarter);
// Signed angle from a to b.
SOLIDCORE_API double XYgetAngle(const XY& a, const XY& b);
