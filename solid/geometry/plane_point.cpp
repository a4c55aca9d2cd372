// XY arithmetic.
#include "solid/geometry/plane_point.h"

#include <algorithm>
#include <cmath>

#include "solid/base/tolerance.h"
#include "solid/geometry/vector3.h"

XY XYmake(double x, double y) { return XY{x, y}; }
XY XYmake(const CVector& v) { return XY{v.GetX(), v.GetY()}; }

XY XYinitialize(short mode) {
    if (mode == 1) return XY{1.7e300, 1.7e300};
    if (mode == -1) return XY{-1.7e300, -1.7e300};
    return XY{0.0, 0.0};
}
void XYinitialize(XY* p, short mode) { *p = XYinitialize(mode); }

XY XYgetMin(XY a, const XY& b) { return XY{std::min(a.x, b.x), std::min(a.y, b.y)}; }
void XYgetMin(XY* p, const XY& b) { *p = XYgetMin(*p, b); }
XY XYgetMax(XY a, const XY& b) { return XY{std::max(a.x, b.x), std::max(a.y, b.y)}; }
void XYgetMax(XY* p, const XY& b) { *p = XYgetMax(*p, b); }

XY XYadd(const XY& a, const XY& b) { return XY{a.x + b.x, a.y + b.y}; }
void XYadd(XY* p, const XY& b) { *p = XYadd(*p, b); }
XY XYsubtract(const XY& a, const XY& b) { return XY{a.x - b.x, a.y - b.y}; }
void XYsubtract(XY* p, const XY& b) { *p = XYsubtract(*p, b); }
XY XYmultiplyScalar(const XY& a, double s) { return XY{a.x * s, a.y * s}; }
void XYmultiplyScalar(XY* p, double s) { *p = XYmultiplyScalar(*p, s); }
XY XYdivideScalar(const XY& a, double s) { return XY{a.x / s, a.y / s}; }
void XYdivideScalar(XY* p, double s) { *p = XYdivideScalar(*p, s); }
XY XYmarume(XY a, double step) { return XY{marume(a.x, step), marume(a.y, step)}; }
void XYmarume(XY* p, double step) { *p = XYmarume(*p, step); }

double XYGetInnerProduct(const XY& a, const XY& b) { return a.x * b.x + a.y * b.y; }
double XYGetOuterProduct(const XY& a, const XY& b) { return a.x * b.y - a.y * b.x; }
double XYGetAbsolute(const XY& a) { return std::sqrt(XYGetInnerProduct(a, a)); }
XY XYGetUnitXY(const XY& a) { return XYdivideScalar(a, XYGetAbsolute(a)); }

XY XYrotate(const XY& a, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return XY{a.x * c - a.y * s, a.x * s + a.y * c};
}
void XYrotate(XY* p, double angle) { *p = XYrotate(*p, angle); }

XY XYrotate(const XY& a, int quarter) {
    switch (quarter) {
    case -1: return XY{a.y, -a.x};
    case 0: return XY{-a.x, -a.y};
    case 1: return XY{-a.y, a.x};
    default: return a;
    }
}
void XYrotate(XY* p, int quarter) { *p = XYrotate(*p, quarter); }

double XYgetAngle(const XY& a, const XY& b) { return std::atan2(XYGetOuterProduct(a, b), XYGetInnerProduct(a, b)); }
