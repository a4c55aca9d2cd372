#include "main/shell/pointing/step_angle.h"

#include <gtest/gtest.h>

namespace {

TEST(StepAngle, TheStepRoundsTheDirection)
{
    struct Case {
        double x1, y1, step;
        double angle;
    } cases[] = {
        {100, 30, 45, 0},      // 16.7 degrees
        {100, 80, 45, 45},     // 38.7
        {100, -1, 45, 360},    // 359.4 rounds up to 360
        {0, 100, 0, 90},       // step 0 counts as 15
        {100, 27, 0, 15},      // 15.1 with the step of 15
        {-100, 0, 30, 180},
    };
    for (const Case& c : cases) EXPECT_EQ(step_angle(0, 0, c.x1, c.y1, c.step), c.angle) << c.x1 << "," << c.y1;
}

TEST(StepAngle, ThePointLiesOnTheSteppedRay)
{
    struct Case {
        double x, y, step;
        int step_switch;
        double angle, ox, oy;
    } cases[] = {
        {100, 30, 45, 1, 0, 100, 0},    // onto the horizontal through the base
        {100, 80, 45, 1, 45, 80, 80},   // the horizontal through the pointer is nearer
        {80, 100, 45, 1, 45, 80, 80},   // the vertical through the pointer is nearer
        {100, 80, 45, 0, 0, 100, 0},    // switch 0: steps of 90, the horizontal ray
        {30, 100, 15, 0, 90, 0, 100},
        {100, -1, 45, 1, 360, 100, 0},  // 360 is the horizontal ray exactly
        {-50, 10, 45, 1, 180, -50, 0},
    };
    for (const Case& c : cases) {
        double angle = -1, ox = -1, oy = -1;
        EXPECT_EQ(snap_point_to_step_angle(0, 0, c.x, c.y, c.step, c.step_switch, &angle, &ox, &oy), 0);
        EXPECT_EQ(angle, c.angle) << c.x << "," << c.y;
        EXPECT_NEAR(ox, c.ox, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(oy, c.oy, 1e-9) << c.x << "," << c.y;
    }
}

TEST(StepAngle, TheBasePointMovesTheRay)
{
    double angle, ox, oy;
    snap_point_to_step_angle(1000, 2000, 1100, 2080, 45, 1, &angle, &ox, &oy);
    EXPECT_EQ(angle, 45);
    EXPECT_NEAR(ox, 1080, 1e-9);
    EXPECT_NEAR(oy, 2080, 1e-9);
}

}  // namespace
