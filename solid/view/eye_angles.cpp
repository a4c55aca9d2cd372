// CEye: the normal form of the angles and the frame built from them.
#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/view/view_eye.h"

namespace {

// An angle that is not finite keeps the stored one; a huge one is folded
// first so that the stepwise normalisation stays short.
double EyeAnglesUsable(double wished, double stored) {
    if (!std::isfinite(wished)) return stored;
    if (std::fabs(wished) > 36000.0) return std::fmod(wished, 360.0);
    return wished;
}

}  // namespace

void CEye::checkNewAngle(double azimuth, double incline, double bank) {
    double a = EyeAnglesUsable(azimuth, Azimuth);
    double i = EyeAnglesUsable(incline, Incline);
    double b = EyeAnglesUsable(bank, Bank);
    while (a >= 360.0) a -= 360.0;
    while (a < 0.0) a += 360.0;
    while (b > 180.0) b -= 360.0;
    while (b <= -180.0) b += 360.0;
    if (i >= 90.0) i = 90.0;
    if (i <= -90.0) i = -90.0;
    Azimuth = a;
    Incline = i;
    Bank = b;
}

void CEye::setEyePolerCoodinate(double azimuth, double incline, double bank) {
    checkNewAngle(azimuth, incline, bank);
    const CVector z(Azimuth, Incline);
    const double a = TranslateRadian(Azimuth);
    const CVector x0(-std::sin(a), std::cos(a), 0.0);
    const CVector x = z.RotateVector(x0, TranslateRadian(Bank));
    setAxis(x, CVector(), z);
    origin = Gazing + z_axis * Distance;
}
