// Folding angles into half turns and into the first quadrant.
#include <cmath>

#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/primitives/primitive_write.h"

double normalize_angle_180(double angle)
{
    if (!std::isfinite(angle)) return 0.0;
    // Reducing large angles in one step, 1810 to 10, keeps the loops below to ten turns at most.
    if (angle > 1800.0 || angle < -1800.0) angle = std::fmod(angle, 180.0);
    while (angle > 180.0) angle -= 180.0;
    while (angle < 0.0) angle += 180.0;
    // Both ends of the range occur: 0 stays 0, and 360 becomes 180.
    return angle;
}

double fold_angle_90(double angle)
{
    // For example 150 gives 30, 200 gives 20 and 300 gives 60.
    const double a = normalize_angle_deg(angle);
    if (a <= 90.0) return a;
    if (a <= 180.0) return 180.0 - a;
    if (a <= 270.0) return a - 180.0;
    return 360.0 - a;
}
