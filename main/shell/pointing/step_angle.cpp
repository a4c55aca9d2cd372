/*
 * Rounds the direction from a base point to a multiple of a step and moves a pointer position onto
 * the resulting ray. snap_point_to_step_angle takes its angle from step_angle, turns it into a
 * direction vector and meets the ray with the vertical or horizontal through the pointer. Nothing
 * is kept between calls.
 */
#include "main/shell/pointing/step_angle.h"

#include <cmath>

#include "main/drawlib/primitives/primitive_write.h"

namespace {

constexpr double kStepAnglePi = 3.14159265358979323846;

double round_half_away(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

}  // namespace

double step_angle(double x0, double y0, double x1, double y1, double step)
{
    const double theta = normalize_angle_deg(std::atan2(y1 - y0, x1 - x0) * 180.0 / kStepAnglePi);
    const double s = step == 0 ? 15.0 : step;
    return s * round_half_away(theta / s);
}

int snap_point_to_step_angle(double bx, double by, double x, double y, double step, int step_switch,
                             double* angle, double* out_x, double* out_y)
{
    if (step_switch == 0) step = 90.0;
    const double a = step_angle(bx, by, x, y, step);
    if (angle != nullptr) *angle = a;
    double c, s;
    // The four axis directions exactly, so that a horizontal or vertical
    // step keeps the other coordinate unchanged.
    const double folded = std::fmod(a, 360.0);
    // An angle rounded up to 360 folds to 0 and takes this exact branch, while *angle still
    // reports 360.
    if (folded == 0) {
        c = 1, s = 0;
    } else if (folded == 90) {
        c = 0, s = 1;
    } else if (folded == 180) {
        c = -1, s = 0;
    } else if (folded == 270) {
        c = 0, s = -1;
    } else {
        c = std::cos(a * kStepAnglePi / 180.0);
        s = std::sin(a * kStepAnglePi / 180.0);
    }
    const double ux = c * 2147483647.0, uy = s * 2147483647.0;
    const double dx = x - bx, dy = y - by;
    double ox, oy;
    if (ux == 0) {
        ox = bx;
        oy = by + dy;
    } else {
        // t is the ray's rise at the pointer's x. Base (0, 0), pointer (100, 80) and 45 degrees
        // give t = 100; since 80 < 100, the horizontal wins and the point is (100 * 80 / 100, 80)
        // = (80, 80).
        const double t = uy * dx / ux;
        if (t == 0) {
            ox = bx + dx;
            oy = by;
        } else if (std::fabs(dy) >= std::fabs(t)) {
            ox = bx + dx;
            oy = by + t;
        } else {
            ox = bx + dx * dy / t;
            oy = by + dy;
        }
    }
    if (out_x != nullptr) *out_x = ox;
    if (out_y != nullptr) *out_y = oy;
    return 0;
}
