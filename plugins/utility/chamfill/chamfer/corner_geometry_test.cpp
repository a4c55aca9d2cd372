// The corner geometry of the new chamfer, apart from a host.
#include "plugins/utility/chamfill/chamfer/corner_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using chamfill::CornerInput;
using chamfill::CornerPlan;
using chamfill::CornerPt;

constexpr double kGeometryPi = 3.14159265358979323846;

void expect_point(CornerPt p, double x, double y, double tolerance = 1e-6)
{
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

// The corner at the origin, the first line along +x, the second along +y,
// both 1000 long, first points at the corner.
CornerInput square_corner(int type, double s1, double s2)
{
    CornerInput in;
    in.type = type;
    in.l1a = {0, 0}, in.l1b = {1000, 0};
    in.l2a = {0, 0}, in.l2b = {0, 1000};
    in.setback1 = s1, in.setback2 = s2;
    return in;
}

TEST(CornerGeometry, RangeTestRefusesNaNAndValuesBeyond32Bits)
{
    EXPECT_TRUE(chamfill::corner_value_in_range(-2147483648.0));
    EXPECT_TRUE(chamfill::corner_value_in_range(2147483647.0));
    EXPECT_FALSE(chamfill::corner_value_in_range(2147483647.5));
    EXPECT_FALSE(chamfill::corner_value_in_range(-2147483649.0));
    EXPECT_FALSE(chamfill::corner_value_in_range(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(chamfill::corner_in_range({0, std::numeric_limits<double>::infinity()}));
}

TEST(CornerGeometry, CrossingOfParallelOrEmptyLinesIsNoPoint)
{
    expect_point(chamfill::corner_cross({0, 0}, {10, 0}, {5, -5}, {5, 5}), 5, 0);
    expect_point(chamfill::corner_cross({0, 0}, {10, 10}, {0, 10}, {10, 0}), 5, 5);
    EXPECT_TRUE(std::isnan(chamfill::corner_cross({0, 0}, {10, 0}, {0, 5}, {10, 5}).x));
    EXPECT_TRUE(std::isnan(chamfill::corner_cross({0, 0}, {10, 0}, {20, 0}, {30, 0}).x));  // collinear
    EXPECT_TRUE(std::isnan(chamfill::corner_cross({3, 3}, {3, 3}, {0, 0}, {0, 10}).y));    // no length
}

TEST(CornerGeometry, OrientationKeepsTheClickedSideAndAVerticalLineGoesByYAlone)
{
    struct Case {
        CornerPt first, foot, corner;
        bool swap;
    } cases[] = {
        {{0, 0}, {50, 0}, {0, 0}, false},      // first point at the corner
        {{100, 0}, {50, 0}, {0, 0}, true},     // first point beyond the click
        {{100, 0}, {50, 0}, {200, 0}, false},  // corner beyond the first point
        {{0, 300}, {0, 200}, {0, 100}, true},  // vertical: the x products are 0
        {{0, 0}, {0, 200}, {0, 100}, false},
        {{0, 200}, {0, 200}, {0, 100}, false},  // a product of exactly 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(chamfill::corner_needs_swap(c.first, c.foot, c.corner), c.swap)
            << c.first.x << "," << c.first.y << " foot " << c.foot.y;
}

TEST(CornerGeometry, SignedDistanceIsNegativeAcrossTheCorner)
{
    EXPECT_DOUBLE_EQ(chamfill::corner_signed_distance({30, 40}, {0, 0}, {300, 400}), 50);
    EXPECT_DOUBLE_EQ(chamfill::corner_signed_distance({-30, -40}, {0, 0}, {300, 400}), -50);
    EXPECT_DOUBLE_EQ(chamfill::corner_signed_distance({0, -7}, {0, 0}, {0, 100}), -7);
    expect_point(chamfill::corner_unit({5, 5}, {5, 5}), 0, 0);
    expect_point(chamfill::corner_unit({0, 0}, {0, -20}), 0, -1);
}

TEST(CornerGeometry, ParallelPointsAndOffsetSetbacks)
{
    CornerPt p1, p2;
    chamfill::corner_parallel_points({0, 0}, {1000, 0}, {0, 0}, {0, 1000}, {30, 70}, p1, p2);
    expect_point(p1, 30, 0);
    expect_point(p2, 0, 70);
    // Lines at 90 and at 30 degrees, a cut 10000 from the second line.
    EXPECT_NEAR(chamfill::corner_offset_setback({0, 0}, {1000, 0}, {0, 0}, {0, 1000}, 10000, {0, 0}), 10000, 1e-6);
    const double c30 = std::cos(kGeometryPi / 6), s30 = std::sin(kGeometryPi / 6);
    EXPECT_NEAR(chamfill::corner_offset_setback({0, 0}, {1000, 0}, {0, 0}, {1000 * c30, 1000 * s30}, 10000, {0, 0}),
                20000, 1e-6);
    // Whatever the second line's direction, the distance is never negative.
    EXPECT_NEAR(chamfill::corner_offset_setback({0, 0}, {1000, 0}, {0, 1000}, {0, 0}, 10000, {0, 0}), 10000, 1e-6);
    EXPECT_EQ(chamfill::corner_offset_setback({0, 0}, {1000, 0}, {5, 5}, {5, 5}, 10000, {0, 0}), 0);
}

TEST(CornerGeometry, ArcOrderCoversTheCornerDirection)
{
    // Angles in degrees: start, end, corner direction; the expected pair.
    struct Case {
        double e1, e2, e3, start, end;
    } cases[] = {
        {0, 90, 45, 0, 90},      // already covering
        {90, 0, 45, 0, 90},      // swapped
        {350, 10, 0, 350, 10},   // across 0: the start stays above the end
        {10, 350, 0, 350, 10},
        {180, 270, 225, 180, 270},
    };
    for (const Case& c : cases) {
        double e1 = c.e1 * kGeometryPi / 180, e2 = c.e2 * kGeometryPi / 180;
        chamfill::corner_arc_order(e1, e2, c.e3 * kGeometryPi / 180);
        EXPECT_NEAR(chamfill::corner_degrees(e1), c.start, 1e-9) << c.e1 << " " << c.e2;
        EXPECT_NEAR(chamfill::corner_degrees(e2), c.end, 1e-9) << c.e1 << " " << c.e2;
    }
    EXPECT_NEAR(chamfill::corner_degrees(-kGeometryPi / 2), 270, 1e-9);
}

TEST(CornerGeometry, StraightAndNotchedPlans)
{
    CornerPlan p = chamfill::corner_plan(square_corner(0, 100, 100));
    ASSERT_TRUE(p.ok);
    expect_point(p.t1, 100, 0);
    expect_point(p.t2, 0, 100);
    ASSERT_EQ(p.segments, 1);
    expect_point(p.seg_from[0], 0, 100);  // from B on the second line ...
    expect_point(p.seg_to[0], 100, 0);    // ... to A on the first
    // The notch: the inner corner at C + D1 + D2, each cut parallel to a line.
    p = chamfill::corner_plan(square_corner(2, 100, 40));
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.segments, 2);
    expect_point(p.seg_from[0], 100, 40);
    expect_point(p.seg_to[0], 0, 40);
    expect_point(p.seg_from[1], 100, 40);
    expect_point(p.seg_to[1], 100, 0);
    // A negative setback moves the first point across the corner.
    p = chamfill::corner_plan(square_corner(0, -1000, 0));
    expect_point(p.t1, -1000, 0);
    // Points beyond the 32-bit range refuse the plan.
    EXPECT_FALSE(chamfill::corner_plan(square_corner(2, 3e9, 10)).ok);
    EXPECT_FALSE(chamfill::corner_plan(square_corner(0, std::numeric_limits<double>::quiet_NaN(), 10)).ok);
    EXPECT_FALSE(chamfill::corner_plan(square_corner(5, 10, 10)).ok);
}

TEST(CornerGeometry, RoundPlanForARadiusAndForAPosition)
{
    CornerInput in = square_corner(1, 100, 100);
    in.round_by_position = false;
    in.radius = 100;
    CornerPlan p = chamfill::corner_plan(in);
    ASSERT_TRUE(p.ok);
    expect_point(p.centre, 100, 100);
    expect_point(p.t1, 100, 0);
    expect_point(p.t2, 0, 100);
    EXPECT_DOUBLE_EQ(p.radius, 100);
    // Angles are measured with the stored y turned over: the corner lies
    // at 135 degrees about the centre, between the tangent points.
    EXPECT_NEAR(p.start_degrees, 90, 1e-9);
    EXPECT_NEAR(p.end_degrees, 180, 1e-9);
    // A negative radius (with its negative setbacks) gives the same arc.
    CornerInput negative = square_corner(1, -100, -100);
    negative.round_by_position = false;
    negative.radius = -100;
    const CornerPlan n = chamfill::corner_plan(negative);
    expect_point(n.centre, 100, 100);
    EXPECT_DOUBLE_EQ(n.radius, 100);
    EXPECT_NEAR(n.start_degrees, 90, 1e-9);
    EXPECT_NEAR(n.end_degrees, 180, 1e-9);
    // By position: the same corner from the setback 100.
    p = chamfill::corner_plan(square_corner(1, 100, 100));
    ASSERT_TRUE(p.ok);
    expect_point(p.centre, 100, 100);
    EXPECT_NEAR(p.radius, 100, 1e-9);
    // A position beyond the corner: the arc in the opposite angle.
    p = chamfill::corner_plan(square_corner(1, -100, -100));
    ASSERT_TRUE(p.ok);
    expect_point(p.centre, -100, -100);
    expect_point(p.t1, -100, 0);
    expect_point(p.t2, 0, -100);
    // A click on the corner gives no centre.
    EXPECT_FALSE(chamfill::corner_plan(square_corner(1, 0, 0)).ok);
}

TEST(CornerGeometry, SharpCornerPutsTheTangentPointsFarOut)
{
    const double a = 10 * kGeometryPi / 180;
    CornerInput in;
    in.type = 1;
    in.l1a = {0, 0}, in.l1b = {1000, 0};
    in.l2a = {0, 0}, in.l2b = {1000 * std::cos(a), 1000 * std::sin(a)};
    in.setback1 = in.setback2 = 100;
    in.round_by_position = false;
    in.radius = 100;
    CornerPlan p = chamfill::corner_plan(in);
    ASSERT_TRUE(p.ok);
    const double expected = 100 / std::tan(a / 2);  // about 11.4 r
    EXPECT_NEAR(std::hypot(p.t1.x, p.t1.y), expected, 1e-6);
    EXPECT_NEAR(std::hypot(p.t2.x, p.t2.y), expected, 1e-6);
    // A radius whose tangent points leave the 32-bit range is refused.
    in.radius = 3e8;
    in.setback1 = in.setback2 = 3e8;
    EXPECT_FALSE(chamfill::corner_plan(in).ok);
}

}  // namespace
