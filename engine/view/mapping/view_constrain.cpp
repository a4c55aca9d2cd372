// Constrained input points: the cursor moved from a base point only across
// or only up (or along the nearest angle step) in the 2D view's display
// frame, orthogonally in work-plane coordinates in the 3D views.
#include <cmath>

#include "engine/support/engine_settings.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/view/mapping/tovwin_view.h"

// The result can be a full 360 rather than 0: with the default step, a direction at 359.4 degrees
// gives floor(23.96 + 0.5) = 24 steps. A direction halfway between two steps goes to the higher
// one.
double CTovwinView::SnapAngleDeg(double bx, double by, double x, double y, double step) const
{
    double a = std::atan2(y - by, x - bx) * 180 / 3.14159265358979323846;
    NormalizeAngleDeg(&a);
    const double s = step == 0 ? 15.0 : step;
    return s * std::floor(a / s + 0.5);
}

int CTovwinView::ConstrainPoint2D(double bx, double by, double x, double y, double* ox, double* oy) const
{
    *ox = x;
    *oy = y;
    if (engineSettings.m_bAngleStep == 0) {
        // On a tie the point moves across: (3, 3) from a base at (0, 0) gives (3, 0).
        if (std::fabs(y - by) > std::fabs(x - bx))
            *ox = bx;
        else
            *oy = by;
        return 0;
    }
    const double a = SnapAngleDeg(bx, by, x, y, engineSettings.m_dAngleStep);
    double c, s;
    // The four axis directions exactly, so the ray meets only one line.
    const double q = std::fmod(a, 360.0);
    if (q == 0) {
        c = 1, s = 0;
    } else if (q == 90) {
        c = 0, s = 1;
    } else if (q == 180) {
        c = -1, s = 0;
    } else if (q == 270) {
        c = 0, s = -1;
    } else {
        c = std::cos(a * 3.14159265358979323846 / 180);
        s = std::sin(a * 3.14159265358979323846 / 180);
    }
    double ax, ay, px, py;
    // A is where the ray's line crosses the vertical through the cursor, B where it crosses the
    // horizontal. The one nearer the base wins; if neither exists the cursor's own position,
    // stored at the start, stays as the result.
    const bool hasA = IntersectLines2D(bx, by, bx + c, by + s, x, y, x, y + 1, &ax, &ay, 0, 0) != 0;
    const bool hasB = IntersectLines2D(bx, by, bx + c, by + s, x, y, x + 1, y, &px, &py, 0, 0) != 0;
    if (hasA && hasB) {
        if (std::hypot(ax - bx, ay - by) < std::hypot(px - bx, py - by))
            *ox = ax, *oy = ay;
        else
            *ox = px, *oy = py;
    } else if (hasB) {
        *ox = px, *oy = py;
    } else if (hasA) {
        *ox = ax, *oy = ay;
    }
    return 0;
}

int CTovwinView::ConstrainPoint(double bx, double by, double x, double y, double* ox, double* oy) const
{
    // Only the base is turned, as the cursor is already in the display frame; the result stays in
    // that frame, and the caller turns it back.
    if (m_bViewRotation != 0) RotateToView(bx, by, &bx, &by);
    return ConstrainPoint2D(bx, by, x, y, ox, oy);
}

// The third work-plane coordinate is kept from the cursor, not the base, so the result stays at
// the cursor's height over the plane. A tie keeps the movement along the first axis.
int CTovwinView::ConstrainOrtho3D(double bx, double by, double bz, double x, double y, double z, double* ox,
                                  double* oy, double* oz) const
{
    double b[3], p[3];
    WorldToWorkPlane(bx, by, bz, &b[0], &b[1], &b[2], 1);
    WorldToWorkPlane(x, y, z, &p[0], &p[1], &p[2], 1);
    if (std::fabs(p[1] - b[1]) > std::fabs(p[0] - b[0]))
        p[0] = b[0];
    else
        p[1] = b[1];
    WorkPlaneToWorld(p[0], p[1], p[2], ox, oy, oz, 1);
    return 0;
}
