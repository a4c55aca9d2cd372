/*
 * Computes distances, perpendicular feet and line parameters from dot and cross products, along
 * with a nearest-point search, clipping codes and vector scaling. Two notions of a degenerate line
 * are in use: distance and parameter functions compare the sum of absolute differences with the
 * tolerance in the global engineSettings, while the foot functions reject only exactly equal
 * points. A very short line can therefore have a foot while its parameter is 0.
 */
#include "engine/geometry/plane/distances.h"

#include <cmath>

#include "engine/support/engine_settings.h"

double Distance2D(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double DistancePointLine2D(double px, double py, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    if (std::fabs(dx) + std::fabs(dy) < engineSettings.m_dTolerance) return Distance2D(px, py, x1, y1);
    // Axis-parallel lines need one subtraction, so no product or square root adds rounding.
    if (dx == 0.0) return std::fabs(x1 - px);
    if (dy == 0.0) return std::fabs(y1 - py);
    return std::fabs(dx * (py - y1) - dy * (px - x1)) / std::hypot(dx, dy);
}

int PerpendicularFoot2D(double px, double py, double x1, double y1, double x2, double y2, double* out_x,
                        double* out_y)
{
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0) return 0;
    if (dx == 0.0) {
        *out_x = x1;
        *out_y = py;
    } else if (dy == 0.0) {
        *out_x = px;
        *out_y = y1;
    } else {
        // The parameter is not clamped, so the foot may lie beyond either point. The axis-parallel
        // branches above copy a coordinate unchanged instead of computing it.
        const double t = (dx * (px - x1) + dy * (py - y1)) / (dx * dx + dy * dy);
        *out_x = x1 + t * dx;
        *out_y = y1 + t * dy;
    }
    return 1;
}

double ProjectParamOnLine2D(double px, double py, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    if (std::fabs(dx) + std::fabs(dy) < engineSettings.m_dTolerance) return 0.0;
    // Dividing by the squared length makes the result a fraction of the line: (3, 1) on (1, 0)-(5,
    // 0) gives 8 / 16 = 0.5.
    return (dx * (px - x1) + dy * (py - y1)) / (dx * dx + dy * dy);
}

double ProjectParamOnLine3D(double px, double py, double pz, double x1, double y1, double z1, double x2, double y2,
                            double z2)
{
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    if (std::fabs(dx) + std::fabs(dy) + std::fabs(dz) < engineSettings.m_dTolerance) return 0.0;
    return (dx * (px - x1) + dy * (py - y1) + dz * (pz - z1)) / (dx * dx + dy * dy + dz * dz);
}

int PerpendicularFoot3D(double px, double py, double pz, double x1, double y1, double z1, double x2, double y2,
                        double z2, double* out_x, double* out_y, double* out_z)
{
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    if (dx == 0.0 && dy == 0.0 && dz == 0.0) return 0;
    const double t = (dx * (px - x1) + dy * (py - y1) + dz * (pz - z1)) / (dx * dx + dy * dy + dz * dz);
    *out_x = x1 + t * dx;
    *out_y = y1 + t * dy;
    *out_z = z1 + t * dz;
    return 1;
}

int NearestPointIndex(int count, double px, double py, const double* xs, const double* ys, double* out_x,
                      double* out_y)
{
    // Leaves before the first element is read; the outputs stay unwritten.
    if (count < 1) return 0;
    int best = 0;
    // Squared distances order the points just as distances do, without a square root. The strict
    // comparison below keeps the earlier index on a tie.
    double best_d = (xs[0] - px) * (xs[0] - px) + (ys[0] - py) * (ys[0] - py);
    for (int i = 1; i < count; ++i) {
        const double d = (xs[i] - px) * (xs[i] - px) + (ys[i] - py) * (ys[i] - py);
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    // Either output may be null when just the index is wanted.
    if (out_x) *out_x = xs[best];
    if (out_y) *out_y = ys[best];
    return best;
}

int ClipOutCode2D(double p, double q, double pmin, double pmax, double qmin, double qmax)
{
    // Values equal to a limit count as inside. Two codes with a common bit lie beyond the same
    // limit.
    int code = 0;
    if (p < pmin) code |= 1;
    if (p > pmax) code |= 2;
    if (q < qmin) code |= 4;
    if (q > qmax) code |= 8;
    return code;
}

void NormalizeVector3D(double* x, double* y, double* z)
{
    const double len = std::sqrt(*x * *x + *y * *y + *z * *z);
    if (len == 0.0) return;
    *x /= len;
    *y /= len;
    *z /= len;
}
