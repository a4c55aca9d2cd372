#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "solid/base/tolerance_guard.h"
#include "solid/sphere/sphere_test_support.h"
#include "solid/sphere/spherical.h"

namespace {

using sphere_test::Unit;

struct Parts {
    std::vector<double> from, to;
};

Parts HiddenParts(const CSpherical& path, const std::vector<CSpherical>& outline) {
    double* s = nullptr;
    double* e = nullptr;
    const int n = path.GetHiddenPart(outline.data(), &s, &e);
    Parts p;
    for (int i = 0; i < n; ++i) {
        p.from.push_back(s[i]);
        p.to.push_back(e[i]);
    }
    delete[] s;
    delete[] e;
    return p;
}

bool Covered(const Parts& p, double r) {
    for (std::size_t i = 0; i < p.from.size(); ++i)
        if (r >= p.from[i] && r <= p.to[i]) return true;
    return false;
}

CSpherical Equator() {
    const CVector x(1, 0, 0), z(0, 0, 1);
    return CSpherical(&x, nullptr, &z);
}

TEST(SphericalHiddenPart, AnOutlineAcrossThePath) {
    // A square about longitude 90 crossing the equator at 80 and 100 degrees.
    const CVector c(0, 1, 0);
    const double t = std::tan(10.0 * 3.141592653589793 / 180.0);
    // Counter-clockwise seen from the centre.
    const auto square = sphere_test::Outline({Unit(-t, 1, -t), Unit(t, 1, -t), Unit(t, 1, t), Unit(-t, 1, t)});
    ASSERT_EQ(CSpherical(nullptr, nullptr, &c).GetPosition(square.data()), 2);
    const Parts p = HiddenParts(Equator(), square);
    ASSERT_EQ(p.from.size(), 1u);
    EXPECT_NEAR(p.from[0], 80.0 / 360.0, 1e-9);
    EXPECT_NEAR(p.to[0], 100.0 / 360.0, 1e-9);
}

TEST(SphericalHiddenPart, PathStartingInsideAndCornersOnThePath) {
    // A diamond about +x whose left and right corners lie on the equator:
    // the path starts inside, leaves through a corner and comes back
    // through the other one (each corner is found by both of its arcs).
    const auto diamond = sphere_test::Outline({Unit(1, 0, 0.1), Unit(1, 0.1, 0), Unit(1, 0, -0.1), Unit(1, -0.1, 0)});
    const Parts p = HiddenParts(Equator(), diamond);
    const double r = std::atan(0.1) / (2 * 3.141592653589793);
    ASSERT_EQ(p.from.size(), 2u);
    EXPECT_NEAR(p.from[0], 0.0, 1e-9);
    EXPECT_NEAR(p.to[0], r, 1e-9);
    EXPECT_NEAR(p.from[1], 1.0 - r, 1e-9);
    EXPECT_NEAR(p.to[1], 1.0, 1e-9);

    // A diamond that only touches the path with one corner hides nothing.
    const auto touching =
        sphere_test::Outline({Unit(1, 0, 0.2), Unit(1, 0.1, 0.1), Unit(1, 0, 0), Unit(1, -0.1, 0.1)});
    EXPECT_TRUE(HiddenParts(Equator(), touching).from.empty());
}

TEST(SphericalHiddenPart, APathWhollyInsideOrOutside) {
    // A small circle about the zenith inside a large square about it.
    const CVector z(0, 0, 1);
    const CVector start = Unit(0.1, 0, 1);
    const CSpherical path(&start, nullptr, &z);
    const auto big = sphere_test::Outline({Unit(1, 1, 1), Unit(1, -1, 1), Unit(-1, -1, 1), Unit(-1, 1, 1)});
    const Parts inside = HiddenParts(path, big);
    ASSERT_EQ(inside.from.size(), 1u);
    EXPECT_DOUBLE_EQ(inside.from[0], 0.0);
    EXPECT_DOUBLE_EQ(inside.to[0], 1.0);
    const auto elsewhere = sphere_test::Outline({Unit(1, 0.1, 0), Unit(1, 0, -0.1), Unit(1, -0.1, 0), Unit(1, 0, 0.1)});
    EXPECT_TRUE(HiddenParts(path, elsewhere).from.empty());
    const std::vector<CSpherical> empty(1);
    EXPECT_TRUE(HiddenParts(path, empty).from.empty());
    double* s = reinterpret_cast<double*>(1);
    EXPECT_EQ(path.GetHiddenPart(nullptr, &s, nullptr), 0);
    EXPECT_EQ(s, nullptr);
}

TEST(SphericalHiddenPart, LeavesTheCallersToleranceAsItWas) {
    const auto square = sphere_test::Outline({Unit(-0.1, 1, 0.1), Unit(0.1, 1, 0.1), Unit(0.1, 1, -0.1), Unit(-0.1, 1, -0.1)});
    {
        const Dif::CErrorGuard coarse(CSpherical::Tolerance, 3);
        HiddenParts(Equator(), square);
        EXPECT_EQ(CSpherical::Tolerance.GetCode(), 3);
    }
    EXPECT_EQ(CSpherical::Tolerance.GetCode(), 6);
}

// Random star-shaped outlines and small-circle paths against samples of
// the path tested by the independent inside test.
TEST(SphericalHiddenPart, AgreesWithDenseSamplingAlongThePath) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> offset(-0.6, 0.6);
    std::uniform_int_distribution<int> corners(3, 9);
    constexpr int kSamples = 4000;
    int hidden = 0;
    for (int round = 0; round < 300; ++round) {
        const CVector axis = Unit(unit(rng), unit(rng), unit(rng));
        // A path: the circle about axis at a random plane offset.
        CVector across = (axis * CVector(0.3, 0.5, 0.7)).GetUnit();
        const double d = offset(rng);
        const CVector start = axis * d + across * std::sqrt(1 - d * d);
        const CSpherical path(&start, nullptr, &axis);
        // An outline about a point of the path, moved off it a little.
        CVector p;
        path.GetPoint(std::uniform_real_distribution<double>(0, 1)(rng), &p);
        const CVector centre = (p + CVector(unit(rng), unit(rng), unit(rng)) * 0.15).GetUnit();
        const auto cornersOf = sphere_test::StarCorners(rng, centre, corners(rng), 0.05, 0.4);
        const auto outline = sphere_test::Outline(cornersOf);
        const Parts parts = HiddenParts(path, outline);
        for (int k = 0; k < kSamples; ++k) {
            const double r = (k + 0.5) / kSamples;
            CVector q;
            path.GetPoint(r, &q);
            const bool inside = sphere_test::Inside(q, cornersOf, centre);
            // Skip samples within a hair of a boundary.
            bool nearEnd = false;
            for (std::size_t i = 0; i < parts.from.size(); ++i)
                nearEnd = nearEnd || std::fabs(r - parts.from[i]) < 1e-6 || std::fabs(r - parts.to[i]) < 1e-6;
            if (nearEnd) continue;
            ASSERT_EQ(Covered(parts, r), inside) << "round " << round << " ratio " << r;
            hidden += inside ? 1 : 0;
        }
    }
    EXPECT_GT(hidden, 10000);  // the outlines do cross the paths
}

}  // namespace
