#include "engine/exchange/ocs_matrix.h"

#include <cmath>

namespace {

void ocs_normalize(double v[3])
{
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len == 0) return;
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
}

}  // namespace

int ClassifyNormal(const double n[3])
{
    const double tol = 1e-10;
    if (std::fabs(n[0]) < tol && std::fabs(n[1]) < tol && std::fabs(1 - n[2]) < tol) return 0;
    if (std::fabs(n[0]) < tol && std::fabs(n[1]) < tol && std::fabs(-n[2] - 1) < tol) return 1;
    return 2;
}

void CrossProduct3D(const double a[3], const double b[3], double out[3])
{
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

double Hypot2D(double x, double y) { return std::sqrt(x * x + y * y); }

int BuildOcsMatrix(const double n[3], double m[3][3])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] = r == c ? 1 : 0;
    const int cls = ClassifyNormal(n);
    if (cls == 0) return 0;
    if (cls == 1) {
        m[0][0] = -1;
        m[2][2] = -1;
        return 1;
    }
    m[2][0] = n[0];
    m[2][1] = n[1];
    m[2][2] = n[2];
    const double limit = 1.0 / 64.0;
    if (std::fabs(n[0]) < limit && std::fabs(n[1]) < limit) {
        const double wy[3] = {0, 1, 0};
        CrossProduct3D(wy, n, m[0]);
    } else {
        const double wz[3] = {0, 0, 1};
        CrossProduct3D(wz, n, m[0]);
    }
    ocs_normalize(m[0]);
    CrossProduct3D(n, m[0], m[1]);
    ocs_normalize(m[1]);
    return 2;
}

void kitWorldToPlaneMatrix(const double n[3], double w[3][3])
{
    double m[3][3];
    double unit[3] = {n[0], n[1], n[2]};
    ocs_normalize(unit);
    BuildOcsMatrix(unit, m);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) w[r][c] = m[c][r];
}

OdGePoint3d kitOcsToWorld(const OdGeVector3d& normal, const OdGePoint3d& p)
{
    double n[3] = {normal.x, normal.y, normal.z};
    if (ClassifyNormal(n) == 0) return p;
    ocs_normalize(n);
    double m[3][3];
    BuildOcsMatrix(n, m);
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2]};
}

OdGePoint3d kitWorldToOcs(const OdGeVector3d& normal, const OdGePoint3d& p)
{
    double n[3] = {normal.x, normal.y, normal.z};
    if (ClassifyNormal(n) == 0) return p;
    ocs_normalize(n);
    double m[3][3];
    BuildOcsMatrix(n, m);
    return {p.x * m[0][0] + p.y * m[0][1] + p.z * m[0][2],
            p.x * m[1][0] + p.y * m[1][1] + p.z * m[1][2],
            p.x * m[2][0] + p.y * m[2][1] + p.z * m[2][2]};
}
