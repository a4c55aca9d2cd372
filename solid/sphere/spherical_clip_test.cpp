#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solid/sphere/spherical.h"
#include "solid/testing/engine_test_support.h"

namespace {

using engine_test::ExpectVec;

constexpr double kDeg = 3.141592653589793 / 180.0;

// The point of the equator at a longitude in degrees.
CVector SphericalClipAt(double degrees) { return CVector(std::cos(degrees * kDeg), std::sin(degrees * kDeg), 0.0); }

// The arc of the equator from one longitude counter-clockwise to another.
CSpherical EquatorArc(double from, double to) {
    const CVector a = SphericalClipAt(from), b = SphericalClipAt(to), z(0, 0, 1);
    return CSpherical(&a, &b, &z);
}

// The great circle about +x: its positive side is x > 0, longitudes
// between -90 and 90; it meets the equator at 90 and 270.
CSpherical Clipper() {
    const CVector y(0, 1, 0), x(1, 0, 0);
    return CSpherical(&y, nullptr, &x);
}

void ExpectArc(const CSpherical& f, double from, double to) {
    EXPECT_EQ(f.GetType() & 0xF, CSpherical::kArc);
    const CVector a = SphericalClipAt(from), b = SphericalClipAt(to);
    ExpectVec(f.GetSttPoint(), a.x, a.y, a.z, 1e-9);
    ExpectVec(f.GetEndPoint(), b.x, b.y, b.z, 1e-9);
    ExpectVec(f.GetBiNormal(), 0, 0, 1, 1e-12);  // every part keeps the arc's axis
}

// Every row of the clip table: start and end on the positive side (+1),
// on the plane (0) or on the negative side (-1), with and without a
// crossing before the end.
TEST(SphericalClip, EveryCaseOfAnArc) {
    const struct {
        double from, to;
        int sides;  // 3 x side of start + side of end
        std::vector<std::pair<double, double>> parts;
    } cases[] = {
        {90, 270, 0, {}},
        {270, 90, 0, {{270, 90}}},
        {270, 45, 1, {{270, 45}}},     // never leaves: whole
        {90, 45, 1, {{270, 45}}},      // out and back in
        {0, 135, 2, {{0, 90}}},
        {0, 90, 3, {{0, 90}}},         // whole
        {45, 270, 3, {{45, 90}}},
        {30, 60, 4, {{30, 60}}},       // whole
        {60, 30, 4, {{60, 90}, {270, 30}}},
        {270, 135, -1, {{270, 90}}},
        {90, 135, -1, {}},
        {135, 0, -2, {{270, 0}}},
        {180, 270, -3, {}},
        {135, 90, -3, {{270, 90}}},
        {135, 225, -4, {}},
        {225, 135, -4, {{270, 90}}},
    };
    const CSpherical clipper = Clipper();
    for (const auto& c : cases) {
        CSpherical b, d;
        const int n = clipper.Clip(EquatorArc(c.from, c.to), &b, &d);
        ASSERT_EQ(n, static_cast<int>(c.parts.size())) << c.from << " " << c.to;
        if (n >= 1) ExpectArc(b, c.parts[0].first, c.parts[0].second);
        if (n >= 2) ExpectArc(d, c.parts[1].first, c.parts[1].second);
        if (n < 2) {
            EXPECT_EQ(d.GetType(), 0);
        }
    }
}

TEST(SphericalClip, CirclesPointsAndOthers) {
    const CSpherical clipper = Clipper();
    const CVector x(1, 0, 0), z(0, 0, 1);
    CSpherical b, c;
    // The equator keeps the half with positive x.
    EXPECT_EQ(clipper.Clip(CSpherical(&x, nullptr, &z), &b, &c), 1);
    ExpectArc(b, 270, 90);
    CVector mid;
    b.GetPoint(0.5, &mid);
    ExpectVec(mid, 1, 0, 0, 1e-9);
    // Started on the negative side, the same half.
    const CVector back = SphericalClipAt(180);
    EXPECT_EQ(clipper.Clip(CSpherical(&back, nullptr, &z), &b, &c), 1);
    ExpectArc(b, 270, 90);
    // A small circle that does not meet the plane: whole or nothing.
    const CVector nearX = CVector(0.9, 0.0, std::sqrt(0.19)), nearMinusX = CVector(-0.9, 0.0, std::sqrt(0.19));
    EXPECT_EQ(clipper.Clip(CSpherical(&nearX, nullptr, &x), &b, &c), 1);
    EXPECT_EQ(b.GetType(), 3);
    const CVector minusX(-1, 0, 0);
    EXPECT_EQ(clipper.Clip(CSpherical(&nearMinusX, nullptr, &minusX), &b, &c), 0);
    // Points.
    EXPECT_EQ(clipper.Clip(CSpherical(nullptr, nullptr, &x), &b, &c), 1);
    EXPECT_EQ(b.GetType(), 1);
    EXPECT_EQ(clipper.Clip(CSpherical(nullptr, nullptr, &minusX), &b, &c), 0);
    EXPECT_EQ(b.GetType(), 0);
    EXPECT_EQ(clipper.Clip(CSpherical(), &b, &c), 0);
    // The result may be written over the clipped figure.
    b = EquatorArc(0, 135);
    EXPECT_EQ(clipper.Clip(b, &b, &c), 1);
    ExpectArc(b, 0, 90);
}

}  // namespace
