// The ellipse classes: rotation and axes, enclosing rectangles, arcs and
// their lengths, and the engine's entry class.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/conics/tov_ellipse.h"
#include "engine/geometry/geometry_test_support.h"

namespace {

using geometry_test::ThrownText;

// Turning an ellipse by pi gives the same curve, so rotations are compared modulo pi. The lower
// end is excluded: -pi/2 comes back as pi/2, and -2.0 gains pi to become about 1.14.
TEST(EllipseTT, RotationIsKeptWithinAQuarterTurnEitherWay)
{
    struct Case {
        double given, stored;
    } cases[] = {
        {3 * M_PI / 4, -M_PI / 4}, {-M_PI / 2, M_PI / 2}, {M_PI / 2, M_PI / 2}, {M_PI, 0}, {0.3, 0.3}, {-2.0, -2.0 + M_PI},
    };
    for (const Case& c : cases) {
        CEllipseTT e(2, 1, 0, C2DV());
        e.SetRotation(c.given);
        EXPECT_NEAR(e.Rotation(), c.stored, 1e-15) << c.given;
    }
}

TEST(EllipseTT, AxesAtMostTheToleranceThrowAndLeaveTheEllipse)
{
    // The starting axes 2 and 1 must survive the three failed calls, because SetAxes checks both
    // arguments before it stores either.
    CEllipseTT e(2, 1, 0.5, C2DV(1, 1));
    EXPECT_EQ(ThrownText([&] { e.SetAxes(1e-8, 1); }), "長軸が０");
    EXPECT_EQ(ThrownText([&] { e.SetAxes(1, 0); }), "短軸が０");
    // With both axes zero the major axis is reported, since it is checked first.
    EXPECT_EQ(ThrownText([&] { e.SetAxes(0, 0); }), "長軸が０");
    EXPECT_EQ(e.A(), 2);
    EXPECT_EQ(e.B(), 1);
    // The constructor stores its axes through SetAxes, so a negative axis is refused with the same
    // text as a zero one.
    EXPECT_EQ(ThrownText([] { CEllipseTT(2, -1, 0, C2DV()); }), "短軸が０");
}

TEST(EllipseTT, FramesPointsAndTheEnclosingRectangle)
{
    // A quarter turn lays the long axis along y, so the half widths 2 and 1 change places.
    const CEllipseTT turned(2, 1, M_PI / 2, C2DV(0, 0));
    EXPECT_NEAR(turned.MinCorner().x, -1, 1e-15);
    EXPECT_NEAR(turned.MinCorner().y, -2, 1e-15);
    EXPECT_NEAR(turned.MaxCorner().x, 1, 1e-15);
    EXPECT_NEAR(turned.MaxCorner().y, 2, 1e-15);
    // The point (3, 0) stretches x to -1 .. 3 while y stays -2 .. 2, so both sides of the joint
    // rectangle are 4.
    EXPECT_NEAR(turned.ExtentDiagonalWith(C2DV(3, 0)), std::hypot(4.0, 4.0), 1e-14);

    // A tilted ellipse: the rectangle touches the curve and holds every point.
    const CEllipseTT e(3, 1, 0.4, C2DV(5, -2));
    const C2DV lo = e.MinCorner(), hi = e.MaxCorner();
    const double c = std::cos(0.4), s = std::sin(0.4);
    // The x offset is 3 cos t cos r - sin t sin r, a sinusoid in t whose amplitude is the root of
    // the summed squares of its two coefficients.
    EXPECT_NEAR(hi.x - 5, std::sqrt(9 * c * c + s * s), 1e-13);  // closed form half widths
    EXPECT_NEAR(hi.y + 2, std::sqrt(9 * s * s + c * c), 1e-13);
    for (int i = 0; i < 360; ++i) {
        const C2DV p = e.PointAt(i * M_PI / 180);
        EXPECT_EQ(e.Classify(p), 0) << i;
        EXPECT_GE(p.x, lo.x - 1e-12);
        EXPECT_LE(p.y, hi.y + 1e-12);
        const C2DV back = e.WorldOf(e.LocalOf(p));
        EXPECT_NEAR(back.x, p.x, 1e-13);
        EXPECT_NEAR(back.y, p.y, 1e-13);
    }
    EXPECT_EQ(e.Classify(C2DV(5, -2)), -1);
    // This point is 4 from the centre, beyond the larger semi-axis 3, so it is outside whatever
    // the tilt.
    EXPECT_EQ(e.Classify(C2DV(9, -2)), 1);
}

TEST(ArcOfEllipse, AnglesSpansAndWholeEllipses)
{
    const CEllipseTT e(2, 1, 0, C2DV());
    // A full turn is stored as -pi .. pi. Otherwise each end is moved by whole turns on its own: 4
    // becomes about -2.28 and 7 about 0.72, while 3 .. -3 stays as given and runs across pi.
    struct Case {
        double start, end;
        double stored_start, stored_end;
    } cases[] = {
        {0, 2 * M_PI, -M_PI, M_PI},
        {-M_PI, M_PI, -M_PI, M_PI},
        {3, -3, 3, -3},
        {4, 5, 4 - 2 * M_PI, 5 - 2 * M_PI},
        {-1, 7, -1, 7 - 2 * M_PI},
    };
    for (const Case& c : cases) {
        const CArcOfEllipse arc(e, c.start, c.end);
        EXPECT_NEAR(arc.StartAngle(), c.stored_start, 1e-15) << c.start << " " << c.end;
        EXPECT_NEAR(arc.EndAngle(), c.stored_end, 1e-15) << c.start << " " << c.end;
    }
    // With the end below the start the span goes through pi: -3 - 3 + 2 pi, about 0.28.
    EXPECT_NEAR(CArcOfEllipse(e, 3, -3).Span(), 2 * M_PI - 6, 1e-15);
    // Ends two whole turns apart fall on the same angle, and here that counts as an empty arc, not
    // a whole ellipse.
    EXPECT_EQ(ThrownText([&] { CArcOfEllipse(e, 1, 1 + 4 * M_PI); }), "弧長が０になる");
    CArcOfEllipse arc(e, 0, 1);
    EXPECT_EQ(ThrownText([&] { arc.SetAngles(2, 2); }), "弧長が０になる");
    EXPECT_EQ(arc.EndAngle(), 1);  // unchanged

    const CArcOfEllipse quarter(e, -M_PI / 2, 0);
    // 3 pi/2 is the start angle -pi/2 one turn later, so the query must reduce its angle and count
    // the end itself as contained.
    EXPECT_EQ(quarter.ContainsAngle(3 * M_PI / 2), 1);
    EXPECT_EQ(quarter.ContainsAngle(M_PI / 2), 0);
    const CArcOfEllipse through_pi(e, 3, -3);
    EXPECT_EQ(through_pi.IsAngleWithin(M_PI), 1);
    EXPECT_EQ(through_pi.IsAngleWithin(0), 0);
}

TEST(ArcOfEllipse, LengthsByNewtonCotes)
{
    const CEllipseTT circle(1, 1, 0.3, C2DV(4, 4));
    // On a unit circle the speed is 1 at each angle, so a few panels already give the length up to
    // rounding.
    EXPECT_NEAR(circle.Length(10, 2), 2 * M_PI, 1e-13);
    EXPECT_NEAR(CArcOfEllipse(circle, 0, M_PI / 2).Length(3, 1), M_PI / 2, 1e-14);
    // 4 a E(e^2) with e^2 = 3/4 for a = 2, b = 1.
    const CEllipseTT e(2, 1, 0, C2DV());
    // Here the speed varies between 1 and 2 along the curve, so many more panels are used to reach
    // 1e-12.
    EXPECT_NEAR(e.Length(64, 4), 9.688448220547675, 1e-12);
    // The arc from -pi/2 to pi/2 is half of it (the ellipse is symmetric).
    EXPECT_NEAR(CArcOfEllipse(e, -M_PI / 2, M_PI / 2).Length(64, 4), 9.688448220547675 / 2, 1e-12);

    EXPECT_EQ(ThrownText([&] { e.Length(0, 2); }), "（CArcOfEllipse）楕円弧の弧長を求める場合の分割数が合わない");
    EXPECT_EQ(ThrownText([&] { e.Length(4, 256); }), "（CArcOfEllipse）楕円弧の弧長を求める場合の次数が合わない");
    EXPECT_EQ(ThrownText([&] { e.Length(2147483647, 2); }), "（CArcOfEllipse）楕円弧の弧長を求める場合の分割数が合わない");
    // A single sample leaves no interval between points, and is refused.
    CStatic1D<double> one(1, 0.0);
    EXPECT_EQ(ThrownText([&] { CArcOfEllipse(e, 0, 1).SampleSpeeds(one); }),
              "（CArcOfEllipse）楕円弧の弧長を求める場合の分点数が合わない");
}

TEST(ArcOfEllipse, PointsAndTangentsCarryTheOnArcFlag)
{
    const CArcOfEllipse arc(CEllipseTT(2, 1, M_PI / 6, C2DV(1, 2)), 0, M_PI / 2);
    // The flag starts at -1, a value neither answer uses, so a call that failed to write it would
    // be noticed.
    int on = -1;
    const C2DV p = arc.PointAtAngle(M_PI / 4, &on);
    EXPECT_EQ(on, 1);
    EXPECT_NEAR(arc.AngleOfPoint(p, &on), M_PI / 4, 1e-12);
    EXPECT_EQ(on, 1);
    // The angle -1 is off the arc 0 .. pi/2: the flag becomes 0, yet a unit tangent of the
    // underlying ellipse is still returned.
    const C2DV t = arc.TangentAtAngle(-1, &on);
    EXPECT_EQ(on, 0);
    EXPECT_NEAR(std::hypot(t.x, t.y), 1, 1e-15);
    // The tangent is perpendicular to the implicit gradient in the local frame.
    const C2DV q = arc.LocalOf(arc.PointAt(-1));
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    // A direction goes to the local frame by the rotation alone; subtracting the centre, as for a
    // point, would spoil it.
    const C2DV tl(c * t.x + s * t.y, -s * t.x + c * t.y);
    // The gradient of x^2/4 + y^2 is (x/2, 2y); half of it, (x/4, y), is enough for a test of
    // perpendicularity.
    EXPECT_NEAR(tl.x * q.x / 4 + tl.y * q.y, 0, 1e-14);
}

TEST(TovEllipse, NormalizeDeg360)
{
    struct Case {
        double in, out;
    } cases[] = {{720, 360}, {0, 0}, {-90, 270}, {360, 360}, {30, 30}, {-360, 0}, {725, 5}, {1e-9, 1e-9}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(NormalizeDeg360(c.in), c.out) << c.in;
}

TEST(TovEllipse, TheLargerRadiusBecomesTheMajorAxis)
{
    const CTovEllipse swapped(1, 2, 0, C2DV(3, 4), 0, 360);
    EXPECT_EQ(swapped.AxesSwapped(), 1);
    EXPECT_EQ(swapped.Arc().A(), 2);
    EXPECT_EQ(swapped.Arc().B(), 1);
    EXPECT_NEAR(swapped.Arc().Rotation(), M_PI / 2, 1e-15);
    // A whole ellipse skips the quarter-turn shift that swapped axes give to the angles, so the
    // ends can be compared exactly.
    EXPECT_EQ(swapped.Arc().StartAngle(), -M_PI);
    EXPECT_EQ(swapped.Arc().EndAngle(), M_PI);
    // 720 degrees reduces to 360, which makes this a whole ellipse too.
    const CTovEllipse twice(2, 1, 0, C2DV(), 0, 720);
    EXPECT_EQ(twice.Arc().StartAngle(), -M_PI);
    EXPECT_EQ(twice.Arc().EndAngle(), M_PI);

    EXPECT_EQ(ThrownText([] { CTovEllipse(1, 0, 0, C2DV(), 0, 360); }), "Ｙ軸長が０");
    EXPECT_EQ(ThrownText([] { CTovEllipse(5e-9, 1, 0, C2DV(), 0, 360); }), "Ｘ軸長が０");
    EXPECT_EQ(ThrownText([] { CTovEllipse(1, 2, 0, C2DV(), 30, 30); }), "弧長が０");
}

// Whatever the rotation and radii, the arc of a CTovEllipse runs through the
// points of the ellipse x = rx cos t, y = ry sin t turned by the rotation, for
// t from the start to the end angle.
TEST(TovEllipse, ArcsCoverTheirPointsForEveryRotation)
{
    // The cases mix swapped and unswapped radii with rotations that leave (-pi/2, pi/2], where the
    // arc's angles must follow the reduced rotation. Some arcs also pass through 0 degrees.
    struct Case {
        double rx, ry, rotation, start, end;
    } cases[] = {
        {2, 1, 0, 0, 90}, {2, 1, 180, 0, 90}, {1, 2, 0, 10, 100}, {1, 2, 90, 10, 100}, {1, 2, 270, 200, 30},
        {3, 1, 135, 300, 20}, {1, 3, 315, 45, 225},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rx << " " << c.ry << " rot " << c.rotation << " " << c.start << ".."
                                        << c.end);
        const CTovEllipse e(c.rx, c.ry, c.rotation, C2DV(1, -1), c.start, c.end);
        // Adding 360 before the remainder handles arcs through 0: 200 to 30 gives 190.
        const double span = std::fmod(c.end - c.start + 360, 360);
        const double r = c.rotation * M_PI / 180;
        // Steps -2, -1, 11 and 12 lie up to a fifth of the span beyond the ends. The largest span
        // here is 190 degrees, so they cannot come round into the arc from the other side.
        for (int k = -2; k <= 12; ++k) {
            const double t = (c.start + span * k / 10.0) * M_PI / 180;
            const double lx = c.rx * std::cos(t), ly = c.ry * std::sin(t);
            const C2DV p(1 + lx * std::cos(r) - ly * std::sin(r), -1 + lx * std::sin(r) + ly * std::cos(r));
            ASSERT_EQ(e.Arc().Classify(p), 0);
            const bool inside = k >= 0 && k <= 10;
            // At the ends rounding may put the point on either side, so only their place on the
            // curve is checked, above.
            if (k == 0 || k == 10) continue;  // the ends themselves
            EXPECT_EQ(e.Arc().IsOnArc(p), inside ? 1 : 0) << "step " << k;
        }
    }
}

}  // namespace
