// Test helper (used by the *_test.cpp files only): outlines on the unit
// sphere built from corner directions, and an independent inside test for
// them (the gnomonic projection makes great arcs straight, so a small
// outline becomes a plane polygon).
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "solid/sphere/spherical.h"

namespace sphere_test {

inline CVector Unit(double x, double y, double z) { return CVector(x, y, z).GetUnit(); }

// Great arcs from corner to corner (the last one back to the first),
// closed by an empty figure.
inline std::vector<CSpherical> Outline(const std::vector<CVector>& corners) {
    std::vector<CSpherical> out;
    const CVector zero;
    for (std::size_t i = 0; i < corners.size(); ++i)
        out.emplace_back(corners[i], corners[(i + 1) % corners.size()], zero);
    out.emplace_back();
    return out;
}

// Two unit vectors e1, e2 across the direction c, with e1 x e2 = c.
inline void Across(const CVector& c, CVector* e1, CVector* e2) {
    const CVector helper = std::fabs(c.z) < 0.9 ? CVector(0, 0, 1) : CVector(1, 0, 0);
    *e1 = (helper * c).GetUnit();
    *e2 = c * *e1;
}

// A star-shaped outline about the direction c: n corners at angular radii
// drawn between rmin and rmax, running counter-clockwise seen from the
// centre of the sphere, as the body projection makes them.
inline std::vector<CVector> StarCorners(std::mt19937& rng, const CVector& c, int n, double rmin, double rmax) {
    std::uniform_real_distribution<double> radius(rmin, rmax);
    CVector e1;
    CVector e2;
    Across(c, &e1, &e2);
    std::vector<CVector> corners;
    for (int i = 0; i < n; ++i) {
        const double a = -6.283185307179586 * i / n;  // clockwise seen from outside
        const double r = std::tan(radius(rng));
        corners.push_back((c + e1 * (r * std::cos(a)) + e2 * (r * std::sin(a))).GetUnit());
    }
    return corners;
}

// Whether the direction p lies inside the outline through the corners (all
// within 80 degrees of c): plane point-in-polygon after projecting from
// the centre onto the tangent plane at c.
inline bool Inside(const CVector& p, const std::vector<CVector>& corners, const CVector& c) {
    if (p.GetInnerProduct(c) <= 1e-9) return false;
    CVector e1;
    CVector e2;
    Across(c, &e1, &e2);
    auto plane = [&](const CVector& v, double* u, double* w) {
        const CVector q = v / v.GetInnerProduct(c);
        *u = q.GetInnerProduct(e1);
        *w = q.GetInnerProduct(e2);
    };
    double px = 0.0;
    double py = 0.0;
    plane(p, &px, &py);
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        double xi = 0.0, yi = 0.0, xj = 0.0, yj = 0.0;
        plane(corners[i], &xi, &yi);
        plane(corners[j], &xj, &yj);
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace sphere_test
