// Test helper (used by the *_test.cpp files only): the sun's direction by
// the closed form of spherical astronomy and shadows found by casting rays
// at boxes, the independent side of the shadow-chart tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "solid/geometry/vector3.h"

namespace sun_test {

constexpr double kRad = 3.141592653589793 / 180.0;

// The sun at true solar time t (hours): hour angle H = 15 (t - 12) degrees;
// east, north and up in the horizon frame, turned counter-clockwise (seen
// from above) by the north angle.
inline CVector ClosedForm(double latitude, double declination, double t, double north) {
    const double H = 15.0 * (t - 12.0) * kRad;
    const double d = declination * kRad;
    const double p = latitude * kRad;
    const double east = -std::cos(d) * std::sin(H);
    const double northward = std::sin(d) * std::cos(p) - std::cos(d) * std::cos(H) * std::sin(p);
    const double up = std::sin(d) * std::sin(p) + std::cos(d) * std::cos(H) * std::cos(p);
    const double c = std::cos(north * kRad);
    const double s = std::sin(north * kRad);
    return CVector(east * c - northward * s, east * s + northward * c, up);
}

struct Box {
    CVector lo, hi;
};

// Slab test: the ray from p along d meets the box ahead of p.
inline bool Hits(const CVector& p, const CVector& d, const Box& b) {
    double enter = 1e-9;
    double leave = 1e300;
    const double o[3] = {p.x, p.y, p.z};
    const double v[3] = {d.x, d.y, d.z};
    const double lo[3] = {b.lo.x, b.lo.y, b.lo.z};
    const double hi[3] = {b.hi.x, b.hi.y, b.hi.z};
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(v[k]) < 1e-15) {
            if (o[k] < lo[k] || o[k] > hi[k]) return false;
            continue;
        }
        double t0 = (lo[k] - o[k]) / v[k];
        double t1 = (hi[k] - o[k]) / v[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave;
}

// The hours of shadow found minute by minute: runs of minutes (sampled at
// their middles) whose ray meets one of the boxes, as [first, last + 1)
// minute boundaries in hours.
inline std::vector<std::pair<double, double>> RayCastHours(const CVector& p, const std::vector<Box>& boxes,
                                                           double latitude, double declination, double north) {
    std::vector<std::pair<double, double>> runs;
    bool open = false;
    for (int m = 0; m < 24 * 60; ++m) {
        const CVector s = ClosedForm(latitude, declination, (m + 0.5) / 60.0, north);
        bool hidden = false;
        for (const Box& b : boxes) hidden = hidden || Hits(p, s, b);
        if (hidden && !open) runs.emplace_back(m / 60.0, 0.0);
        if (!hidden && open) runs.back().second = m / 60.0;
        open = hidden;
    }
    if (open) runs.back().second = 24.0;
    return runs;
}

}  // namespace sun_test
