// Angle folding shared by the writers and the transforms.
#include <cmath>

#include "main/drawlib/primitives/primitive_write.h"

double normalize_angle_deg(double angle)
{
    if (!std::isfinite(angle)) return 0.0;
    // Whole turns first so that huge angles do not loop for ever; then the
    // documented steps decide the edges (360 stays 360, -0 becomes 0 + 360 -
    // 360 only when negative).
    if (angle > 3600.0 || angle < -3600.0) angle = std::fmod(angle, 360.0);
    while (angle > 360.0) angle -= 360.0;
    while (angle < 0.0) angle += 360.0;
    return angle;
}

double xtov_readable_angle(double angle)
{
    const double a = normalize_angle_deg(angle);
    if (a < 80.0) return a;
    if (a < 180.0) return 80.0;
    if (a < 280.0) return 280.0;
    return a;
}
