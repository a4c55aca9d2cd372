/*
 * Checks the angle helpers against hand-worked values and, for ellipse angles, against 500 random
 * cases computed with atan2. Angles are in degrees unless a name or flag asks for radians, and an
 * arc runs counterclockwise from start to end, across zero where needed. The rows fix the edge
 * results a caller can depend on: which inputs give 0 and which give 360, equal arc ends, and
 * points that define no arc.
 */
#include "engine/geometry/plane/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST(Angles, NormalizeAngleDeg)
{
    // Positive multiples of 360 give 360, while 0 and -720 give 0. Size matters too: 1000000 is
    // reduced to 1000000 - 2777 * 360 = 280, but 1000001 of either sign gives 0 instead of a
    // remainder.
    struct Case {
        double in, out;
    } cases[] = {{-90, 270}, {720, 360}, {360, 360}, {0, 0}, {1000000, 280}, {1000001, 0}, {-1000001, 0}, {-720, 0},
                 {725.5, 5.5}};
    for (const Case& c : cases) {
        double a = c.in;
        EXPECT_DOUBLE_EQ(NormalizeAngleDeg(&a), c.out) << c.in;
        EXPECT_DOUBLE_EQ(a, c.out) << c.in;  // stored back
    }
}

TEST(Angles, VectorDirections)
{
    EXPECT_DOUBLE_EQ(VectorAngleDeg(0, -1), 270);
    EXPECT_DOUBLE_EQ(VectorAngleDeg(-1, 0), 180);
    EXPECT_EQ(VectorAngleDeg(0, 0), 0);
    EXPECT_DOUBLE_EQ(VectorAngleRad(1, -1), 7 * M_PI / 4);
    EXPECT_EQ(VectorAngleRad(0, 0), 0);
}

TEST(Angles, AngleInArc)
{
    // Equal start and end mean the whole turn, and both ends belong to the arc. The tolerance
    // widens it on both sides: with 0.5, the arc 350..10 accepts 349.6 but not 11.
    struct Case {
        double start, end, angle;
        int use_tol;
        double tol;
        int expected;
    } cases[] = {
        {350, 10, 0, 0, 0, 1},      {10, 350, 0, 0, 0, 0},     {30, 30, 200, 0, 0, 1},   {30, 30, 30, 0, 0, 1},
        {0, 90, 90, 0, 0, 1},       {0, 90, 90.5, 0, 0, 0},    {0, 90, 90.5, 1, 1, 1},
        {350, 10, 11, 1, 0.5, 0},   {350, 10, 349.6, 1, 0.5, 1}, {-10, 10, 355, 0, 0, 1}, {0, 720, 100, 0, 0, 1},  // 720 is 360: the whole turn
        {90, 0, 180, 0, 0, 1},      {90, 0, 45, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AngleInArc(c.start, c.end, c.angle, c.use_tol, c.tol), c.expected)
            << c.start << ".." << c.end << " at " << c.angle;
}

TEST(Angles, MidAnglesAndPoints)
{
    EXPECT_DOUBLE_EQ(ArcMidAngle(10, 50), 30);
    EXPECT_DOUBLE_EQ(ArcMidAngle(350, 10), 360);  // 360 / 2 + 180 stays 360
    // Half the sum, 200, lies opposite the arc; adding 180 gives 380, which is reduced to 20.
    EXPECT_DOUBLE_EQ(ArcMidAngle(300, 100), 20);

    double x = 2, y = 1;
    RotatePoint2D(&x, &y, 1, 1, 90);
    EXPECT_NEAR(x, 1, 1e-15);
    EXPECT_NEAR(y, 2, 1e-15);
    x = 0.1, y = 0.2;
    RotatePoint2D(&x, &y, 5, 5, 0);  // untouched, not recomputed
    EXPECT_EQ(x, 0.1);
    EXPECT_EQ(y, 0.2);

    double px, py;
    PolarPoint2D(1, 1, 2, 30, &px, &py);
    EXPECT_NEAR(px, 1 + std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(py, 2, 1e-15);
    EllipsePoint2D(1, 2, 3, 1, 90, 90, &px, &py);  // (0, 1) turned by 90 degrees
    EXPECT_NEAR(px, 0, 1e-15);
    EXPECT_NEAR(py, 2, 1e-15);
}

// The parametric angle t and the polar angle of the point
// (rx cos t, ry sin t) convert into each other, in degrees and in radians.
TEST(Angles, EllipseAnglesConvertBothWays)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> angle(0, 360), radius(0.1, 10);
    for (int n = 0; n < 500; ++n) {
        const double rx = radius(rng), ry = radius(rng), t = angle(rng);
        const double polar = std::atan2(ry * std::sin(t * M_PI / 180), rx * std::cos(t * M_PI / 180)) * 180 / M_PI;
        const double expected_polar = polar < 0 ? polar + 360 : polar;
        EXPECT_NEAR(ConvertEllipseAngle(rx, ry, t, 1, 0), expected_polar, 1e-9);
        // The bound is looser on the way back because the radii can differ by a factor of 100,
        // which stretches a rounding error in the polar angle.
        EXPECT_NEAR(ConvertEllipseAngle(rx, ry, expected_polar, 0, 0), t, 1e-7) << rx << " " << ry << " " << t;
        EXPECT_NEAR(ConvertEllipseAngle(rx, ry, expected_polar * M_PI / 180, 0, 1), t * M_PI / 180, 1e-9);
        // Turned by a rotation, the polar angle is measured from world x.
        EXPECT_NEAR(ConvertEllipseAngleRotated(rx, ry, 30, std::fmod(expected_polar + 30, 360), 0, 0), t, 1e-7);
    }
    // A full turn comes back as 0, not 360.
    EXPECT_NEAR(ConvertEllipseAngle(2, 1, 360, 0, 0), 0, 1e-12);
    EXPECT_NEAR(ConvertEllipseAngle(2, 1, 270, 0, 0), 270, 1e-12);
}

TEST(Angles, ArcThroughThreePoints)
{
    double cx, cy, r, start, end;
    int swapped = -1;
    // The first two points are the ends and the third lies on the arc. They sit at 0, 90 and 180
    // degrees; 0 to 90 misses 180, so the ends are exchanged.
    ASSERT_EQ(ArcThroughThreePoints(1, 0, 0, 1, -1, 0, &cx, &cy, &r, &start, &end, &swapped), 1);
    EXPECT_NEAR(cx, 0, 1e-15);
    EXPECT_NEAR(cy, 0, 1e-15);
    EXPECT_DOUBLE_EQ(r, 1);
    EXPECT_DOUBLE_EQ(start, 90);
    EXPECT_DOUBLE_EQ(end, 0);
    EXPECT_EQ(swapped, 1);

    // Here the third point is at 60 degrees, between the ends at 0 and 90, so nothing is
    // exchanged.
    ASSERT_EQ(ArcThroughThreePoints(3, 2, 1, 4, 2, 2 + std::sqrt(3.0), &cx, &cy, &r, &start, &end, &swapped), 1);
    EXPECT_NEAR(cx, 1, 1e-12);  // centre (1, 2), radius 2
    EXPECT_NEAR(cy, 2, 1e-12);
    EXPECT_NEAR(r, 2, 1e-12);
    EXPECT_NEAR(start, 0, 1e-12);
    EXPECT_NEAR(end, 90, 1e-12);
    EXPECT_EQ(swapped, 0);

    EXPECT_EQ(ArcThroughThreePoints(0, 0, 2, 2, 1, 1, &cx, &cy, &r, &start, &end, &swapped), 0);
}

}  // namespace
