// CEyeSphere: the sky view of the celestial hemisphere.
//
// The eye point is the centre of the sphere; the volume is the box of
// +-diameter / zoom sideways above the eye's own plane (z from 0 to the
// diameter), and the segment angle follows the scale m: 2 arccos(1 - 1/m)
// from m = 1 (pi) up, 1.0 below.
#include <cmath>

#include "solid/base/tolerance.h"
#include "solid/view/eye_kinds.h"

namespace {

// 天空図(正投影)
constexpr char kEyeSphereName[] = "\x93\x56\x8b\xf3\x90\x7d\x28\x90\xb3\x93\x8a\x89\x65\x29";

}  // namespace

CEyeSphere::CEyeSphere() : CEye(), Segment(0.0) {
    setEyePolerCoodinate(Azimuth, Incline, Bank);
    setMagnify(1.0);
}

CEyeSphere::CEyeSphere(const CEye* other) : CEye(), Segment(0.0) {
    if (other) CEye::operator=(*other);
    setEyePolerCoodinate(Azimuth, Incline, Bank);
    setSegment();
    setMagnify(1.0);
}

CEyeSphere& CEyeSphere::operator=(const CEyeSphere& other) {
    CEye::operator=(other);
    Segment = other.Segment;
    return *this;
}

CEyeSphere::~CEyeSphere() = default;

CString CEyeSphere::GetName() const { return CString(kEyeSphereName); }

int CEyeSphere::getProjectionType() const { return kSphere; }

double CEyeSphere::getSegment() const { return Segment; }

void CEyeSphere::setSegment() {
    const double m = Magnification;
    Segment = m >= 1.0 ? 2.0 * std::atan2(std::sqrt(2.0 * m - 1.0), m - 1.0) : 1.0;
}

void CEyeSphere::setMagnify(double x) {
    if (x == 0.0 || !std::isfinite(x)) return;
    Magnification = (ScreenSize / Diameter) * x;
    setSegment();
    setClippingArea(1.0 / x);
}

void CEyeSphere::setClippingArea(double s) {
    Clip_Large = CVector(s * Diameter, s * Diameter, Diameter);
    Clip_Small = CVector(-s * Diameter, -s * Diameter, 0.0);
}

void CEyeSphere::moveOriginPoint(int a, int b, int c) { MoveOriginPointBy(a, b, c, true); }

void CEyeSphere::moveGazingPoint(int a, int b, int c) { MoveGazingPointBy(a, b, c, true); }

CCoodinate CEyeSphere::getClippingCone(int code, int local) const { return ParallelClippingCone(code, local); }

CVector CEyeSphere::translateIntoThis(const CVector& p) const { return CCoodinate::translateIntoThis(p); }

CLine CEyeSphere::translateIntoWorld(const CVector& q) const {
    const CVector w = CCoodinate::translateIntoWorld(q);
    return CLine(w, w - origin, 0.0, CLine::kRay);
}

void CEyeSphere::setTraditionalPosition(CVector p) {
    if (p.GetAbsolute() <= CVector::Tolerance.Get(2)) return;
    if (getSign(z_axis.GetInnerProduct(CVector(0.0, 0.0, 1.0)) - 1.0, 1e-6) == 0) {
        if (Rotate(2, p) == 1 && getSign(p.GetInnerProduct(y_axis), 1e-6) != 1) Rotate(4, -1.0, 0.0);
    } else {
        if (Rotate(4, p.GetReverse()) == 1 && getSign(p.GetInnerProduct(z_axis), 1e-6) != -1) Rotate(2, -1.0, 0.0);
    }
}
