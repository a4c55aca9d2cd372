// Angles with the engine's pi, hour angles, grid steps and chord counts.
#include "solid/base/angle_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/testing/engine_test_support.h"

namespace {

using engine_test::ExpectRaises;

// Equality is exact where the engine's constants must agree to the last bit. The way back to
// degrees multiplies by a rounded factor, so it gets a small margin.
TEST(AngleHelpers, EnginePi) {
    EXPECT_EQ(TranslateRadian(180.0), 3.1415926535);
    EXPECT_NEAR(TranslateDegree(3.1415926535), 180.0, 1e-12);
    EXPECT_EQ(TranslateRadian(90.0) * 4.0, 6.283185307);
    EXPECT_EQ(2.0 * SolidPi, SolidTwoPi);
    EXPECT_EQ(SolidFifteenDegrees, TranslateRadian(15.0));
    // Not the full-precision pi.
    EXPECT_NE(TranslateRadian(180.0), 3.141592653589793);
}

// 15:30 is 3.5 hours past noon, and 3.5 * 15 = 52.5. The last case is 36 s = 0.01 h, so (0.01 -
// 12) * 15 = -179.85; 0.01 has no exact binary form, hence the margin.
TEST(AngleHelpers, Oclock) {
    EXPECT_EQ(MakeDegreeFromOclock(15, 30, 0), 52.5);
    EXPECT_EQ(MakeDegreeFromOclock(12, 0, 0), 0.0);
    EXPECT_EQ(MakeDegreeFromOclock(9.0), -45.0);
    EXPECT_EQ(MakeOclockFromDegree(-45.0), 9.0);
    EXPECT_NEAR(MakeDegreeFromOclock(0, 0, 36), -179.85, 1e-12);
}

// For 3 the power is 1, halved to 0.5, and 3 / 0.5 = 6 stops there. For 1 the half still gives 2,
// below 5, so it shrinks to 0.1. The lengths 2.5 and 5 sit on the limits, where a quotient of
// exactly 5 is not reduced.
TEST(AngleHelpers, Gauge) {
    struct Case {
        double length;
        double gauge;
    };
    const Case cases[] = {{3, 0.5}, {7, 1}, {30, 5}, {1, 0.1}, {2.5, 0.5}, {5, 1}, {10, 1}, {0.07, 0.01}, {2000, 100}};
    for (const Case& c : cases) EXPECT_NEAR(GetGauge(c.length), c.gauge, 1e-12 * c.gauge) << c.length;
}

// With radius 10 and tolerance 0.01 the cosine of half the angle is 9.99 / 10 = 0.999.
TEST(AngleHelpers, CentralAngleAndFailures) {
    EXPECT_NEAR(GetCentralAngle(10.0, 0.01), 2.0 * std::acos(0.999), 1e-15);
    ExpectRaises([] { GetCentralAngle(10.0, 0.0); }, SolidText::kToleranceTooSmall);
    ExpectRaises([] { GetCentralAngle(10.0, -1.0); }, SolidText::kToleranceTooSmall);
    ExpectRaises([] { GetCentralAngle(1.0, 2.0); }, SolidText::kRadiusBelowTolerance);
}

// The central angle is about 0.08945, so a full turn needs 70.24 chords, raised to 71; the circle
// overload makes that (71 + 3) / 4 * 4 = 72. An arc of 1 radian needs 11.18, so 12.
TEST(AngleHelpers, ArcFrequency) {
    EXPECT_EQ(GetArcFrequency(10.0, 6.283185307, 0.01, 0), 71);
    EXPECT_EQ(GetArcFrequency(10.0, 0.01, 0), 72);
    EXPECT_EQ(GetArcFrequency(10.0, 1.0, 0.01, 0), 12);
    // Mode 'A' measures on radius + tolerance.
    EXPECT_EQ(GetArcFrequency(10.0, 1.0, 0.01, 0x41),
              static_cast<int>(std::ceil(1.0 / GetCentralAngle(10.01, 0.01))));
    // Radius equal to tolerance is still allowed: the central angle is half a turn, and the 2
    // chords are rounded up to 4.
    EXPECT_EQ(GetArcFrequency(1.0, 1.0, 0) % 4, 0);
    ExpectRaises([] { GetArcFrequency(1.0, 0.0, 0); }, SolidText::kToleranceTooSmall);
    // A tolerance below the radius's precision leaves no countable chord.
    ExpectRaises([] { GetArcFrequency(1e10, 1e-300, 0); }, SolidText::kToleranceTooSmall);
}

// In the second case 2b - a is 0, so the fixed 15 degrees are returned and the division by b - a
// is not reached.
TEST(AngleHelpers, ElementRadian) {
    EXPECT_NEAR(GetElementRadian(0.01, 1.0), std::atan(2.0 * std::sqrt(0.01 * 1.99) / 0.99), 1e-15);
    EXPECT_EQ(GetElementRadian(2.0, 1.0), 0.26179938779166667);
}

TEST(AngleHelpers, PointOnCircle) {
    struct Case {
        double angle, start, end;
        char code;
    };
    const Case cases[] = {
        {0.1, 6.0, 0.5, 4}, {3.0, 6.0, 0.5, 8}, {6.2, 6.0, 0.5, 4}, {6.0, 6.0, 0.5, 1}, {0.5, 6.0, 0.5, 2},
        {1.0, 0.5, 2.0, 4}, {0.2, 0.5, 2.0, 8}, {2.5, 0.5, 2.0, 8}, {1.0, 1.0, 1.0, 1}, {3.0, 1.0, 1.0, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckPointOnCircle(c.angle, c.start, c.end, 1e-6), c.code) << c.angle << " " << c.start << " " << c.end;
}

TEST(AngleHelpers, PointOnCircleOutsideOneTurnTerminates) {
    // Arcs given beyond a full turn used to test themselves without end.
    EXPECT_EQ(CheckPointOnCircle(9.0, 7.0, 0.5, 1e-6), 8);
    // A start of 7.0 lies beyond the turn, so the first part is skipped and 0.2 is found in 0 ..
    // 0.5.
    EXPECT_EQ(CheckPointOnCircle(0.2, 7.0, 0.5, 1e-6), 4);
    EXPECT_EQ(CheckPointOnCircle(7.0, 1.0, -0.5, 1e-6), 8);
    // The negative end drops the second part only; 3.0 is found in 1.0 .. 2 pi before that.
    EXPECT_EQ(CheckPointOnCircle(3.0, 1.0, -0.5, 1e-6), 4);
}

// 10 - 2 - 1 = 7, so 2 + 7 / 2 = 5.5; 3 - 2 - 1 = 0 is not above the limit and leaves b as it is.
TEST(AngleHelpers, HeightOfOtherSite) {
    EXPECT_EQ(getHeightOfOtherSite(10.0, 2.0), 5.5);
    EXPECT_EQ(getHeightOfOtherSite(3.0, 2.0), 2.0);
}

}  // namespace
