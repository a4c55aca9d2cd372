// CEyePerspective: the three-point perspective.
//
// With A the aperture (half the diameter over the distance, fixed when the
// eye becomes a perspective eye) and S the picture size, the scale is
// x S / A for the zoom factor x; the volume is the pyramid from the eye
// point through the rectangle +-0.5 A / x on the near plane z = -1, cut off
// at z = -2 x distance.
#include <cmath>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/view/eye_frame.h"
#include "solid/view/eye_kinds.h"

namespace {

// ３点透視図
constexpr char kEyePerspectiveName[] = "\x82\x52\x93\x5f\x93\xa7\x8e\x8b\x90\x7d";

}  // namespace

CEyePerspective::CEyePerspective() : CEye(), Aperture(0.0) {
    Aperture = Diameter * 0.5 / Distance;
    setEyePolerCoodinate(Azimuth, Incline, Bank);
    setMagnify(1.0);
}

CEyePerspective::CEyePerspective(const CEye* other) : CEye(), Aperture(0.0) {
    if (other) CEye::operator=(*other);
    Aperture = Diameter * 0.5 / Distance;
    setEyePolerCoodinate(Azimuth, Incline, Bank);
    setMagnify(other ? other->getMagnify() : 1.0);
}

CEyePerspective& CEyePerspective::operator=(const CEyePerspective& other) {
    CEye::operator=(other);
    Aperture = other.Aperture;
    return *this;
}

CEyePerspective::~CEyePerspective() = default;

CString CEyePerspective::GetName() const { return CString(kEyePerspectiveName); }

int CEyePerspective::getProjectionType() const { return kPerspective; }

double CEyePerspective::getMagnify() const { return Magnification / (ScreenSize / Aperture); }

void CEyePerspective::setMagnify(double x) {
    if (x == 0.0 || !std::isfinite(x)) return;
    setClippingArea(1.0 / x);
    Magnification = x * ScreenSize / Aperture;
}

void CEyePerspective::setClippingArea(double s) {
    Clip_Large = CVector(0.5 * s * Aperture, 0.5 * s * Aperture, -1.0);
    Clip_Small = CVector(-0.5 * s * Aperture, -0.5 * s * Aperture, -2.0 * Distance);
}

void CEyePerspective::moveOriginPoint(int a, int b, int c) { MoveOriginPointBy(a, b, c, true); }

void CEyePerspective::moveGazingPoint(int a, int b, int c) { MoveGazingPointBy(a, b, c, true); }

CVector CEyePerspective::translateIntoThis(const CVector& p) const {
    const CVector v = CCoodinate::translateIntoThis(p);
    if (std::fabs(v.z) <= 1e-6) SOLID_RAISE(SolidText::kLineParallelToPlane);
    const double n = Clip_Large.z;
    return CVector(n * v.x / v.z * Magnification, n * v.y / v.z * Magnification, n);
}

CLine CEyePerspective::translateIntoWorld(const CVector& q) const {
    CVector p = q / Magnification;
    p.z = Clip_Large.z;
    const CVector w = CCoodinate::translateIntoWorld(p);
    return CLine(w, w - origin, 0.0, CLine::kRay);
}

CCoodinate CEyePerspective::getClippingCone(int code, int local) const {
    const double n = Clip_Large.z;
    const CVector up(0.0, 1.0, 0.0);
    const CVector right(1.0, 0.0, 0.0);
    CVector x;
    CVector z;
    switch (code) {
    case kLeftPlane:
        x = CVector(Clip_Small.x, 0.0, n).GetUnit();
        z = (up * x).GetUnit();
        break;
    case kRightPlane:
        x = CVector(Clip_Large.x, 0.0, n).GetUnit();
        z = (x * up).GetUnit();
        break;
    case kLowerPlane:
        x = CVector(0.0, Clip_Small.y, n).GetUnit();
        z = (x * right).GetUnit();
        break;
    case kUpperPlane:
        x = CVector(0.0, Clip_Large.y, n).GetUnit();
        z = (right * x).GetUnit();
        break;
    default: return ParallelClippingCone(code, local);
    }
    const CCoodinate plane = eye_frame::Raw(CVector(), x, (z * x).GetUnit(), z);
    return local ? plane : FrameIntoWorld(plane);
}
