// CEyeIsometric: the isometric views from the four diagonal directions.
#include "solid/base/tolerance.h"
#include "solid/view/eye_kinds.h"

namespace {

// 等角投影
constexpr char kName[] = "\x93\x99\x8a\x70\x93\x8a\x89\x65";
// Twice the isometric incline: a step up or down goes to the other side.
constexpr double kInclineStep = 70.5288;

}  // namespace

CEyeIsometric::CEyeIsometric() : CEye() { setEyePolerCoodinate(Azimuth, Incline, Bank); }

CEyeIsometric::CEyeIsometric(const CEye* other) : CEye() {
    if (other)
        ConvertFrom(other);
    else
        setEyePolerCoodinate(Azimuth, Incline, Bank);
}

CEyeIsometric::~CEyeIsometric() = default;

CString CEyeIsometric::GetName() const { return CString(kName); }

int CEyeIsometric::getProjectionType() const { return kIsometric; }

void CEyeIsometric::rotateOriginPoint(int a, int b, int c) {
    setEyePolerCoodinate(Azimuth + 90.0 * a, Incline + kInclineStep * getSign(static_cast<double>(b), 1e-6),
                         Bank + c * AngleIncrement());
}

void CEyeIsometric::checkNewAngle(double azimuth, double incline, double bank) {
    CEye::checkNewAngle(azimuth, incline, bank);
    const double a = Azimuth;
    if (a < 90.0)
        Azimuth = 45.0;
    else if (a < 180.0)
        Azimuth = 135.0;
    else if (a < 270.0)
        Azimuth = 225.0;
    else
        Azimuth = 315.0;
    Incline = Incline >= 0.0 ? kIncline : -kIncline;
}
