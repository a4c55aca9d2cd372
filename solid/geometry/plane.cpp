// CPlane: planes, positions against them and their intersections.
#include "solid/geometry/plane.h"

#include <cmath>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"

CPlane::CPlane() = default;

CPlane::CPlane(const CVector& o, const CCoodinate& frame) : CCoodinate(frame) { origin = o; }

CPlane::CPlane(const CVector& p1, const CVector& p2, const CVector& p3) {
    const CVector x = (p2 - p1).GetUnit();
    const CVector w = (p3 - p2).GetUnit();
    const CVector n = x * w;
    if (!(n.GetAbsolute() >= 1e-6)) SOLID_RAISE(SolidText::kCollinearPoints);
    origin = p1;
    setAxis(x, CVector(), n);
}

CPlane::CPlane(const CVector& o, const CVector& x, const CVector& y, const CVector& z) : CCoodinate(o, x, y, z) {}

CPlane::CPlane(const CCoodinate& frame) : CCoodinate(frame) {}

CPlane::~CPlane() = default;

CVector CPlane::projectOnThis(const CVector& p, int mode) const {
    CVector local = translateIntoThis(p);
    local.z = 0.0;
    if (mode == 1) return local;
    return translateIntoWorld(local);
}

int CPlane::CheckPosition(const CVector& p, double* distance) const {
    const double d = z_axis.GetInnerProduct(p - origin);
    if (distance) *distance = d;
    if (d > 0.0005) return kFront;
    if (d < -0.0005) return kBehind;
    return kOnPlane;
}

CVector CPlane::GetCrossingPoint(const CLine& l) const {
    const double c = z_axis.GetInnerProduct(l.vector);
    if (!(std::fabs(c) >= 1e-6)) SOLID_RAISE(SolidText::kLineParallelToPlane);
    const double t = z_axis.GetInnerProduct(l.origin - origin) / c;
    return l.origin - l.vector * t;
}

CVector CPlane::getTripleCrossingPoint(const CPlane& b, const CPlane& c) const {
    const CVector& n1 = z_axis;
    const CVector& n2 = b.z_axis;
    const CVector& n3 = c.z_axis;
    const double det = n1.GetInnerProduct(n2 * n3);
    if (!(std::fabs(det) >= 1e-6)) SOLID_RAISE(SolidText::kPlanesParallel);
    const double d1 = n1.GetInnerProduct(origin);
    const double d2 = n2.GetInnerProduct(b.origin);
    const double d3 = n3.GetInnerProduct(c.origin);
    return ((n2 * n3) * d1 + (n3 * n1) * d2 + (n1 * n2) * d3) / det;
}

CLine CPlane::getIntersection(const CPlane& b) const {
    const CVector m = z_axis * b.z_axis;
    if (!(m.GetAbsolute() >= 1e-6)) SOLID_RAISE(SolidText::kTwoPlanesParallel);
    const CVector zero;
    const CPlane through_origin(zero, CVector(), CVector(), m);
    const CVector point = getTripleCrossingPoint(through_origin, b);
    return CLine(point, m, 0.0, CLine::kUnbounded);
}
