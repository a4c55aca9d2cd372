// CLine: lines, rays and segments.
#include "solid/geometry/line3.h"

#include <cmath>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"

CLine::CLine() : origin(), vector(0.0, 0.0, 1.0), absolute(0.0), flag(kUnbounded) {}

CLine::CLine(const CVector& p, const CVector& q) : origin(p), vector(0.0, 0.0, 1.0), absolute(0.0), flag(kSegment) {
    const CVector d = q - p;
    absolute = d.GetAbsolute();
    if (!(absolute > 1e-6)) SOLID_RAISE(SolidText::kSamePoints);
    vector = d.GetUnit();
}

CLine::CLine(const CVector& o, const CVector& direction, double length, unsigned char f)
    : origin(o), vector(direction.GetUnit()), absolute(length), flag(f) {
    if (std::fabs(length) >= 1e-6)
        flag = kSegment;
    else if (flag == kSegment)
        flag = kUnbounded;
}

CLine::~CLine() = default;

CVector CLine::getOther() const {
    if (flag == kSegment) return origin + vector * absolute;
    return CVector();
}

void CLine::setVector(const CVector& v) { vector = v.GetUnit(); }

void CLine::setAbsolute(double length) {
    absolute = length;
    flag = kSegment;
}

void CLine::setFlag(unsigned char f) {
    if (f != 0) {
        absolute = 0.0;
        flag = f;
        return;
    }
    if (std::fabs(absolute) < 1e-6) SOLID_RAISE(SolidText::kNotSegment);
    flag = kSegment;
}

CLine CLine::GetDistanceToLine(const CLine& other, double* t_this, double* t_other) const {
    const double c = vector.GetInnerProduct(other.vector);
    const double den = c * c - 1.0;
    const CVector d = origin - other.origin;
    double tt = 0.0;
    double to = 0.0;
    if (getSign(den, 1e-6) != 0) {
        const double a = d.GetInnerProduct(vector);
        const double b = d.GetInnerProduct(other.vector);
        tt = (a - b * c) / den;
        to = (a * c - b) / den;
    } else {
        tt = 0.0;
        to = d.GetInnerProduct(other.vector);
    }
    if (t_this) *t_this = tt;
    if (t_other) *t_other = to;
    return CLine(origin + vector * tt, other.origin + other.vector * to);
}

CLine CLine::GetDistanceToPoint(const CVector& p, double* t) const {
    const double s = vector.GetInnerProduct(p - origin);
    if (t) *t = s;
    return CLine(origin + vector * s, p);
}
