/*
 * Works out the two wing points of an arrow head by laying the head along the x axis and turning
 * it about its tip, with angles first brought into one turn.
 */
#include "plugins/standard/drawcmds/annotation/arrow_heads.h"

#include <cmath>

namespace drawcmds {

namespace {
constexpr double kArrowHeadsPi = 3.14159265358979323846;
}

double into_turn_degrees(double a)
{
    if (!std::isfinite(a)) return a;
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360;
    return a;
}

bool arrow_head_shape(stdcmd::Point tip, double h, double opening, double alpha, ArrowHead& head)
{
    const double phi = into_turn_degrees(opening);
    if (phi == 180 || h == 0 || !std::isfinite(phi) || !std::isfinite(h)) return false;
    // Half the opening lies on each side of the shaft: 100 x tan 15 degrees = 26.79.
    const double w = h * std::tan(phi / 2 * kArrowHeadsPi / 180);
    double x1 = h, y1 = w, x2 = h, y2 = -w;
    const double a = into_turn_degrees(alpha);
    if (a != 0) {
        // This turn looks counter-clockwise because y grows downwards: at 90 degrees (100, 0)
        // becomes (0, -100).
        const double c = std::cos(a * kArrowHeadsPi / 180), s = std::sin(a * kArrowHeadsPi / 180);
        const double rx1 = x1 * c + y1 * s, ry1 = -x1 * s + y1 * c;
        const double rx2 = x2 * c + y2 * s, ry2 = -x2 * s + y2 * c;
        x1 = rx1, y1 = ry1, x2 = rx2, y2 = ry2;
    }
    head.tip = tip;
    head.wing1 = {tip.x + x1, tip.y + y1};
    head.wing2 = {tip.x + x2, tip.y + y2};
    return true;
}

}  // namespace drawcmds
