#include <gtest/gtest.h>

#include <cmath>

#include "engine/api/app/engine_app.h"
#include "engine/view/mapping/tovwin_view.h"

namespace {

TEST(ViewConstrain, OrthogonalAndAngleSteps)
{
    ScopedEngineSettings settings;
    CTovwinView v;
    struct Case {
        int step_on;
        double step, x, y, ox, oy;
    } cases[] = {
        {0, 15, 3, 3, 3, 0},    // a tie moves across
        {0, 15, 2, 5, 0, 5},    // up
        {0, 15, -7, 1, -7, 0},  // across to the left
        {1, 45, 10, 4, 10, 0},  // 21.8 degrees rounds to 0: only the vertical line meets the ray
        {1, 45, 10, 9, 9, 9},   // 42 rounds to 45: (9, 9) is nearer than (10, 10)
        {1, 45, 1, 10, 0, 10},  // 84 rounds to 90: only the horizontal line meets the ray
        {1, 45, -10, -1, -10, 0},
    };
    for (const Case& c : cases) {
        engineSettings.m_bAngleStep = c.step_on;
        engineSettings.m_dAngleStep = c.step;
        double x, y;
        EXPECT_EQ(v.ConstrainPoint2D(0, 0, c.x, c.y, &x, &y), 0);
        EXPECT_NEAR(x, c.ox, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(y, c.oy, 1e-12) << c.x << "," << c.y;
    }
    EXPECT_DOUBLE_EQ(v.SnapAngleDeg(0, 0, 10, 4, 45), 0);
    EXPECT_DOUBLE_EQ(v.SnapAngleDeg(0, 0, 10, 9, 45), 45);
    // Step 0 is 15 degrees.
    EXPECT_DOUBLE_EQ(v.SnapAngleDeg(0, 0, std::cos(0.4), std::sin(0.4), 0), 30);
    EXPECT_DOUBLE_EQ(v.SnapAngleDeg(0, 0, 1, -0.01, 0), 360);
}

TEST(ViewConstrain, TheRotatedViewConstrainsInItsDisplayFrame)
{
    ScopedEngineSettings settings;
    engineSettings.m_bAngleStep = 0;
    CTovwinView v;
    v.SetViewRotation(1, 90);
    // Base (5, 0) in the drawing; the cursor in the display frame.
    double bx, by;
    v.RotateToView(5, 0, &bx, &by);
    double x, y;
    v.ConstrainPoint(5, 0, bx + 1, by + 4, &x, &y);
    EXPECT_NEAR(x, bx, 1e-12);
    EXPECT_NEAR(y, by + 4, 1e-12);
    double dx, dy;
    v.RotateFromView(x, y, &dx, &dy);
    // Up on the screen is along the drawing's x axis at 90 degrees.
    double ux, uy;
    v.RotateFromView(bx, by + 4, &ux, &uy);
    EXPECT_NEAR(dx, ux, 1e-12);
    EXPECT_NEAR(dy, uy, 1e-12);
    EXPECT_NEAR(std::hypot(dx - 5, dy), 4, 1e-12);
}

TEST(ViewConstrain, ThreeDimensionalViewsConstrainOnTheWorkPlane)
{
    CTovwinView v;
    v.m_nViewKind = 6;
    v.m_nWorkPlaneMode = 0;
    // A plane standing up along x: its axes are world x, world z and -y.
    const double axes[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
    for (int k = 0; k < 9; ++k) v.m_WorkPlaneAxes[k] = axes[k];
    double x, y, z;
    v.ConstrainOrtho3D(0, 0, 0, 2, 0, 7, &x, &y, &z);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_NEAR(z, 7, 1e-12);
    v.ConstrainOrtho3D(0, 0, 0, 5, 0, 5, &x, &y, &z);  // a tie keeps the plane's first axis
    EXPECT_NEAR(x, 5, 1e-12);
    EXPECT_NEAR(z, 0, 1e-12);
}

}  // namespace
