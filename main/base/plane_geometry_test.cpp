#include "main/base/basic_utils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PointLineDistance, Table)
{
    EXPECT_DOUBLE_EQ(host_point_line_distance(0, 5, -1, 0, 1, 0), 5.0);
    EXPECT_DOUBLE_EQ(host_point_line_distance(10, -5, -1, 0, 1, 0), 5.0);  // the line, not the segment
    EXPECT_DOUBLE_EQ(host_point_line_distance(3, 4, 1, 1, 1, 1), std::sqrt(13.0));  // A = B: to B
    EXPECT_NEAR(host_point_line_distance(0, 1, 0, 0, 1, 1), std::sqrt(0.5), 1e-15);
}

TEST(PointSideOfLine, Table)
{
    struct Case {
        double px, py;
        int expected;
    };
    const Case cases[] = {{0, 1, 1}, {0, -1, 2}, {5, 0.05, 0}, {5, -0.05, 0}, {5, 0.1, 0}, {-3, 0.2, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(host_point_side_of_line(c.px, c.py, 0, 0, 1, 0, 0.1), c.expected) << c.px << "," << c.py;
    EXPECT_EQ(host_point_side_of_line(0, -5, 2, 2, 2, 2, 0.1), 1);  // A = B
    // Reversing the line swaps the sides.
    EXPECT_EQ(host_point_side_of_line(0, 1, 1, 0, 0, 0, 0.1), 2);
}

TEST(PointInRect, EdgesCount)
{
    EXPECT_EQ(host_point_in_rect(0, 0, 0, 0, 1, 1), 1);
    EXPECT_EQ(host_point_in_rect(1, 1, 0, 0, 1, 1), 1);
    EXPECT_EQ(host_point_in_rect(0.5, 1.01, 0, 0, 1, 1), 0);
    EXPECT_EQ(host_point_in_rect(-0.01, 0.5, 0, 0, 1, 1), 0);
}

TEST(PointNearSegment, Table)
{
    // Segment (0,0)-(10,0), band 0 < d <= 2 on the left, ends kept clear by 1.
    struct Case {
        double px, py;
        int expected;
    };
    const Case cases[] = {
        {5, 1, 1}, {5, 2, 1}, {5, 0, 0}, {5, 2.01, 0}, {5, -1, 0},
        {1, 1, 0},  // t equal to the tolerance
        {1.01, 1, 1}, {9, 1, 0}, {8.99, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host_point_near_segment(c.px, c.py, 0, 0, 10, 0, 0, 2, 1), c.expected)
            << c.px << "," << c.py;
    // The offsets may be given in either order.
    EXPECT_EQ(host_point_near_segment(5, -1, 0, 0, 10, 0, 0, -2, 1), 1);  // d = -1: -2 < d <= 0
    EXPECT_EQ(host_point_near_segment(5, -1, 0, 0, 10, 0, -2, 0, 1), 1);
    EXPECT_EQ(host_point_near_segment(5, 1, 0, 0, 10, 0, -2, 0, 1), 0);
    EXPECT_EQ(host_point_near_segment(5, -2, 0, 0, 10, 0, -2, 0, 1), 0);  // the lower bound is open
    // A zero-length segment has no direction: nothing is near it.
    EXPECT_EQ(host_point_near_segment(0, 0, 3, 3, 3, 3, -1, 1, 0), 0);
}

TEST(UnitNormalOffsets, MovesLeftAndShortens)
{
    double x1 = 7, y1 = 7, x2 = 7, y2 = 7;
    EXPECT_EQ(host_unit_normal_offsets(0, 0, 10, 0, &x1, &y1, &x2, &y2, 2, 1), 1);
    EXPECT_DOUBLE_EQ(x1, 1);
    EXPECT_DOUBLE_EQ(y1, 2);
    EXPECT_DOUBLE_EQ(x2, 9);
    EXPECT_DOUBLE_EQ(y2, 2);
    EXPECT_EQ(host_unit_normal_offsets(0, 0, 0, 10, &x1, &y1, &x2, &y2, 2, 0), 1);
    EXPECT_DOUBLE_EQ(x1, -2);
    EXPECT_DOUBLE_EQ(y1, 0);
    EXPECT_DOUBLE_EQ(x2, -2);
    EXPECT_DOUBLE_EQ(y2, 10);
    x1 = y1 = x2 = y2 = 7;
    EXPECT_EQ(host_unit_normal_offsets(3, 3, 3, 3, &x1, &y1, &x2, &y2, 2, 1), 0);
    EXPECT_EQ(x1, 7);  // untouched
    EXPECT_EQ(y2, 7);
}

TEST(SmallHelpers, SwapRotateHypotUnit)
{
    double a = 1, b = 2;
    host_swap_doubles2(&a, &b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    double x, y;
    host_rotate_vector(1, 0, 1, 0, &x, &y);  // 90 degrees
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 1);
    host_rotate_vector(2, 3, 0, 1, &x, &y);  // 0 degrees
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 3);
    EXPECT_DOUBLE_EQ(host_hypot(3, 4), 5);
    double ux = 9, uy = 9;
    EXPECT_DOUBLE_EQ(host_unit_vector(3, -4, &ux, &uy), 5);
    EXPECT_DOUBLE_EQ(ux, 0.6);
    EXPECT_DOUBLE_EQ(uy, -0.8);
    EXPECT_EQ(host_unit_vector(1e-13, 0, &ux, &uy), 0);
    EXPECT_EQ(ux, 0);
    EXPECT_EQ(uy, 0);
    EXPECT_DOUBLE_EQ(host_unit_vector(0, 2, nullptr, nullptr), 2);
}

TEST(PointInPolygon, WindingSum)
{
    const double square[] = {0, 0, 1, 0, 1, 1, 0, 1, 0, 0};
    EXPECT_EQ(host_point_in_polygon(0.5, 0.5, square, 5), 1);
    EXPECT_EQ(host_point_in_polygon(2, 0.5, square, 5), 0);
    EXPECT_EQ(host_point_in_polygon(-0.5, -0.5, square, 5), 0);
    // Clockwise order is inside too.
    const double cw[] = {0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(host_point_in_polygon(0.5, 0.5, cw, 5), 1);
    // The outline is not closed by itself: the last vertex is not joined to
    // the first, so an outside point near the open side stays outside.
    EXPECT_EQ(host_point_in_polygon(-0.1, 0.5, square, 4), 0);
    // A point on a vertex adds nothing for the zero vector.
    EXPECT_EQ(host_point_in_polygon(0.5, 0.5, square, 1), 0);
    EXPECT_EQ(host_point_in_polygon(0.5, 0.5, nullptr, 5), 0);
}

TEST(RectsOverlap, Table)
{
    struct Case {
        int32_t r[4];
        int32_t s[4];
        int expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 10}, 2},     // identical
        {{0, 0, 10, 10}, {10, 0, 20, 10}, 1},    // a shared edge overlaps
        {{0, 0, 10, 10}, {11, 0, 20, 10}, 0},
        {{0, 0, 10, 10}, {0, 11, 10, 20}, 0},
        {{2, 2, 5, 5}, {0, 0, 10, 10}, 2},       // within
        {{0, 0, 10, 10}, {2, 2, 5, 5}, 1},       // contains
        {{5, 5, 15, 15}, {0, 0, 10, 10}, 1},
        {{-20, -20, -11, -11}, {-10, -10, 0, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(host_rects_overlap(c.r, c.s), c.expected);
}

}  // namespace
