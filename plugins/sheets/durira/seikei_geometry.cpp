/*
 * Finds the class of a side from its acute angle to the main line and turns the side onto the
 * direction of a given class. The turn is folded to at most a quarter turn, then applied to the
 * end about the midpoint. Angles are in degrees and become radians just for the sine and cosine.
 */
#include "plugins/sheets/durira/seikei_geometry.h"

#include <cmath>

namespace durira {

namespace {

constexpr double kSeikeiPi = 3.14159265358979323846;

double seikei_reduce(double a, double period)
{
    double r = std::fmod(a, period);
    if (r < 0) r += period;
    // A tiny negative angle such as -1e-20 plus 360 rounds to 360 itself, which the range
    // excludes, so it becomes 0.
    return r >= period ? 0 : r;
}

}  // namespace

double seikei_angle(Vec a, Vec b) { return seikei_reduce(std::atan2(b.y - a.y, b.x - a.x) * 180 / kSeikeiPi, 360); }

double seikei_acute(double angle, double main_angle)
{
    double a = seikei_reduce(angle - main_angle, 360);
    if (a > 270)
        a = 360 - a;
    else if (a >= 180)
        a -= 180;
    else if (a >= 90)
        a = 180 - a;
    return a;
}

SeikeiClass seikei_class(double angle, double main_angle, double limit)
{
    const double a = seikei_acute(angle, main_angle);
    if (a < limit) return kSeikeiParallel;
    if (a < 90 - limit) return kSeikeiOblique;
    return kSeikeiPerpendicular;
}

double seikei_turn(double target, double own)
{
    double t = seikei_reduce(target - own, 180);
    if (t > 90) t -= 180;
    return t;
}

SeikeiTurned seikei_turned_side(Vec start, Vec end, SeikeiClass c, double main_angle)
{
    const Vec m{(start.x + end.x) / 2, (start.y + end.y) / 2};
    const double own = seikei_angle(start, end);
    const double target = c == kSeikeiParallel ? main_angle : c == kSeikeiPerpendicular ? main_angle + 90 : own;
    const double t = seikei_turn(target, own) * kSeikeiPi / 180;
    const double dx = end.x - m.x, dy = end.y - m.y;
    return {m, {m.x + dx * std::cos(t) - dy * std::sin(t), m.y + dx * std::sin(t) + dy * std::cos(t)}};
}

}  // namespace durira
