/*
 * Checks the distance, foot, parameter, nearest-point and clipping functions with small
 * hand-worked rows. Degenerate lines get particular attention, because some functions judge them
 * by the length tolerance in engineSettings and others by exact equality. One block lowers that
 * global tolerance to show that the result depends on it.
 */
#include "engine/geometry/plane/distances.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/api/app/engine_app.h"

namespace {

TEST(Distances, PointsAndLines)
{
    EXPECT_DOUBLE_EQ(Distance2D(1, 1, 4, 5), 5);
    struct Case {
        double px, py, x1, y1, x2, y2, expected;
    } cases[] = {
        {0, 0, 1, -1, 1, 5, 1},          // vertical
        {3, 7, -2, 4, 9, 4, 3},          // horizontal
        {0, 0, 0, 2, 2, 0, std::sqrt(2.0)},
        {3, 4, 0, 0, 1e-7, 0, 5},        // shorter than the length tolerance: the first point
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DistancePointLine2D(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.expected, 1e-15) << c.px << " " << c.py;

    // Both start at -1, a value no row produces, so an unwanted write would show.
    double fx = -1, fy = -1;
    EXPECT_EQ(PerpendicularFoot2D(5, 5, 1, 1, 1, 1, &fx, &fy), 0);
    EXPECT_EQ(fx, -1);  // nothing written
    ASSERT_EQ(PerpendicularFoot2D(0.3, 9, 2, 0, 2, 1, &fx, &fy), 1);
    EXPECT_EQ(fx, 2);
    EXPECT_EQ(fy, 9);
    ASSERT_EQ(PerpendicularFoot2D(0, 2, 0, 0, 2, 2, &fx, &fy), 1);
    EXPECT_DOUBLE_EQ(fx, 1);
    EXPECT_DOUBLE_EQ(fy, 1);
}

TEST(Distances, ParametersAndFeetInSpace)
{
    EXPECT_DOUBLE_EQ(ProjectParamOnLine2D(3, 1, 1, 0, 5, 0), 0.5);
    // The length 1e-7 is below the tolerance in force here; the block that follows repeats it with
    // a smaller tolerance and gets a real parameter.
    EXPECT_EQ(ProjectParamOnLine2D(3, 1, 1, 0, 1 + 1e-7, 0), 0);
    {
        ScopedEngineSettings settings;
        engineSettings.m_dTolerance = 1e-9;
        // The bound is wide because subtracting coordinates near 1 leaves few exact digits in a
        // difference of 1e-7.
        EXPECT_NEAR(ProjectParamOnLine2D(1 + 5e-8, 1, 1, 0, 1 + 1e-7, 0), 0.5, 1e-8);
    }
    // The parameter 2 shows that points beyond the second end are not clamped to 1.
    EXPECT_DOUBLE_EQ(ProjectParamOnLine3D(0, 0, 4, 0, 0, 0, 0, 0, 2), 2);
    EXPECT_EQ(ProjectParamOnLine3D(0, 0, 4, 0, 0, 0, 0, 0, 1e-7), 0);

    double x, y, z;
    // t = (2 + 2) / 8 = 0.5, so the height 5 plays no part in the foot.
    ASSERT_EQ(PerpendicularFoot3D(1, 1, 5, 0, 0, 0, 2, 2, 0, &x, &y, &z), 1);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
    EXPECT_DOUBLE_EQ(z, 0);
    EXPECT_EQ(PerpendicularFoot3D(1, 1, 5, 3, 3, 3, 3, 3, 3, &x, &y, &z), 0);

    double vx = 3, vy = 0, vz = 4;
    NormalizeVector3D(&vx, &vy, &vz);
    EXPECT_DOUBLE_EQ(vx, 0.6);
    EXPECT_DOUBLE_EQ(vz, 0.8);
    // A null vector must stay 0 and not become NaN through a division by its length.
    vx = vy = vz = 0;
    NormalizeVector3D(&vx, &vy, &vz);
    EXPECT_EQ(vx, 0);
}

TEST(Distances, NearestPointAndOutcodes)
{
    const double xs[] = {5, 1, -1, 1}, ys[] = {5, 0, 0, 0};
    double x = 0, y = 0;
    EXPECT_EQ(NearestPointIndex(4, 0, 0, xs, ys, &x, &y), 1);  // 1 and 2 tie: the first
    EXPECT_EQ(x, 1);
    EXPECT_EQ(NearestPointIndex(1, 0, 0, xs, ys, &x, &y), 0);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(NearestPointIndex(0, 0, 0, xs, ys, &x, &y), 0);

    EXPECT_EQ(ClipOutCode2D(0.5, 0.5, 0, 1, 0, 1), 0);
    // p is below its range and q above, so two bits are set together.
    EXPECT_EQ(ClipOutCode2D(-1, 2, 0, 1, 0, 1), 1 | 8);
    EXPECT_EQ(ClipOutCode2D(2, -1, 0, 1, 0, 1), 2 | 4);
}

}  // namespace
