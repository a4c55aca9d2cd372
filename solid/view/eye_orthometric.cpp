// CEyeOrthometric: orthographic views along the model axes.
#include "solid/base/tolerance.h"
#include "solid/view/eye_kinds.h"

namespace {

// 正投影
constexpr char kEyeOrthometricName[] = "\x90\xb3\x93\x8a\x89\x65";

}  // namespace

CEyeOrthometric::CEyeOrthometric() : CEye() { setEyePolerCoodinate(Azimuth, Incline, Bank); }

// A null pointer gives the same eye as the default constructor.
CEyeOrthometric::CEyeOrthometric(const CEye* other) : CEye() {
    if (other)
        ConvertFrom(other);
    else
        setEyePolerCoodinate(Azimuth, Incline, Bank);
}

CEyeOrthometric::~CEyeOrthometric() = default;

CString CEyeOrthometric::GetName() const { return CString(kEyeOrthometricName); }

int CEyeOrthometric::getProjectionType() const { return kOrthometric; }

void CEyeOrthometric::rotateOriginPoint(int a, int b, int c) {
    // Azimuth and incline move by whole quarters, as a 5-degree step would be snapped straight
    // back; the bank is not snapped and keeps the shared step.
    setEyePolerCoodinate(Azimuth + 90.0 * a, Incline + 90.0 * getSign(static_cast<double>(b), 1e-6),
                         Bank + c * AngleIncrement());
}

void CEyeOrthometric::checkNewAngle(double azimuth, double incline, double bank) {
    // The base check comes first so that the ranges below see a wrapped azimuth: -90 arrives as
    // 270.
    CEye::checkNewAngle(azimuth, incline, bank);
    // Picks the nearest quarter, a tie going to the higher one: 45 becomes 90. From 315 up the
    // nearest is the full turn, stored as 0.
    const double a = Azimuth;
    if (a < 45.0)
        Azimuth = 0.0;
    else if (a < 135.0)
        Azimuth = 90.0;
    else if (a < 225.0)
        Azimuth = 180.0;
    else if (a < 315.0)
        Azimuth = 270.0;
    else
        Azimuth = 0.0;
    // Ties go to the level view here: both -45 and 45 become 0.
    const double i = Incline;
    if (i < -45.0)
        Incline = -90.0;
    else if (i <= 45.0)
        Incline = 0.0;
    else
        Incline = 90.0;
}
