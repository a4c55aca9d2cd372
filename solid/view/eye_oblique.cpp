// CEyeOblique: oblique views at an incline of 45 degrees whose receding
// axis runs at the third angle in the picture.
#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/base/tolerance.h"
#include "solid/view/eye_kinds.h"

namespace {

// 斜投影
constexpr char kEyeObliqueName[] = "\x8e\xce\x93\x8a\x89\x65";

}  // namespace

// While the base constructor runs, virtual calls stay in CEye, so the angles are set again here to
// get this kind's snapping and stretched axes.
CEyeOblique::CEyeOblique() : CEye() { setEyePolerCoodinate(Azimuth, Incline, Bank); }

CEyeOblique::CEyeOblique(const CEye* other) : CEye() {
    if (other)
        ConvertFrom(other);
    else
        setEyePolerCoodinate(Azimuth, Incline, Bank);
}

CEyeOblique::~CEyeOblique() = default;

CString CEyeOblique::GetName() const { return CString(kEyeObliqueName); }

int CEyeOblique::getProjectionType() const { return kOblique; }

void CEyeOblique::rotateOriginPoint(int a, int b, int c) {
    const double step = AngleIncrement();
    // Only the sign of b counts, as there are just two inclines: from 45 one step down gives -45.
    setEyePolerCoodinate(Azimuth + a * step, Incline + 90.0 * getSign(static_cast<double>(b), 1e-6), Bank + c * step);
}

void CEyeOblique::checkNewAngle(double azimuth, double incline, double bank) {
    CEye::checkNewAngle(azimuth, incline, bank);
    // An incline of exactly 0 goes to the upper side, 45.
    Incline = Incline >= 0.0 ? 45.0 : -45.0;
}

void CEyeOblique::setEyePolerCoodinate(double azimuth, double incline, double receding) {
    // Runs first because the lines below read the snapped members, not the arguments.
    checkNewAngle(azimuth, incline, receding);
    const CVector z(Azimuth, Incline);
    const double a = TranslateRadian(Azimuth);
    setAxis(CVector(-std::sin(a), std::cos(a), 0.0), CVector(), z);
    const double k = 1.0 / std::sin(TranslateRadian(45.0));
    const double e = TranslateRadian(Bank);
    // Both axes are worked out before either is stored, since PictureDirection uses the current
    // frame. With a receding angle of 0, X stays as it is and Y becomes 1.414 long.
    const CVector x = PictureDirection(CVector(std::cos(e), k * std::sin(e), 0.0));
    const CVector y = PictureDirection(CVector(-std::sin(e), k * std::cos(e), 0.0));
    setX_Axis(x);
    setY_Axis(y);
    origin = Gazing + z_axis * Distance;
}
