/*
 * Plain arithmetic behind the turn: one function folds a direction into the two angles offered to
 * the user, the other tests the turned corners against the 32-bit coordinate range before the
 * drawing is touched.
 */
#include <cmath>

#include "plugins/aids/whirla/whole_rotation.h"

namespace whirla {

OfferedAngles offered_angles(double radians, double pi)
{
    double d = radians / pi * 180.0;
    if (!std::isfinite(d)) d = 0;
    while (d < 0) d += 180;
    while (d > 180) d -= 180;
    return {d, d - 180};
}

bool turned_box_in_range(double xmin, double ymin, double xmax, double ymax, double degrees)
{
    const double t = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(t), s = std::sin(t);
    const double xs[2] = {xmin, xmax}, ys[2] = {ymin, ymax};
    for (double x : xs)
        for (double y : ys) {
            const double u = x * c + y * s, v = y * c - x * s;
            // Negated so that NaN, for which both comparisons are false, is refused as well.
            if (!(u >= -2147483648.0 && u <= 2147483647.0)) return false;
            if (!(v >= -2147483648.0 && v <= 2147483647.0)) return false;
        }
    return true;
}

}  // namespace whirla
