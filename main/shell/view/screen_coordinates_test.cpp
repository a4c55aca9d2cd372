/*
 * Checks the conversions against numbers worked out by hand, on a 200 x 150 view of the host's
 * current drawing. Each test first sets the fields its functions read, such as origin, unit
 * factor, grid or view window, then compares results. The functions take no drawing argument, so
 * changes made through the fixture's host reach them by way of the shared host state.
 */
#include "main/shell/view/screen_coordinates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "main/drawlib/display/view_window.h"
#include "main/shell/view/shell_test_support.h"

namespace {

struct CoordinateTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(host.ok); }
    shell_test::ViewHost host{200, 150};
};

TEST_F(CoordinateTest, RealCoordinatesCountMillimetresUpwardsFromTheOrigin)
{
    ZumenRecord* z = host.z();
    // The expected values below rest on this factor, so the test stops here if a new drawing has
    // another one.
    ASSERT_DOUBLE_EQ(z->plot_scale, 0.001);
    z->gentenx = z->genteny = 0;
    EXPECT_DOUBLE_EQ(world_to_real_x(1000), 1.0);
    EXPECT_DOUBLE_EQ(world_to_real_y(1000), -1.0);
    EXPECT_DOUBLE_EQ(real_to_world_y(-1.0), 1000);
    z->gentenx = 500;
    z->genteny = -300;
    EXPECT_DOUBLE_EQ(world_to_real_x(1500), 1.0);
    EXPECT_DOUBLE_EQ(real_to_world_x(1.0), 1500);
    EXPECT_DOUBLE_EQ(world_to_real_y(-1300), 1.0);
    EXPECT_DOUBLE_EQ(real_to_world_y(1.0), -1300);
    // The 32-bit ends of the world survive the way there and back.
    for (double w : {2147483647.0, -2147483648.0}) {
        // The origin is still (500, -300) here, so the way there and back includes the shift as
        // well as the scaling.
        EXPECT_DOUBLE_EQ(real_to_world_x(world_to_real_x(w)), w);
        EXPECT_DOUBLE_EQ(real_to_world_y(world_to_real_y(w)), w);
    }
}

TEST_F(CoordinateTest, AUnitFactorOfZeroIsNotDividedBy)
{
    ZumenRecord* z = host.z();
    z->gentenx = z->genteny = 0;
    z->plot_scale = 0.0;
    EXPECT_DOUBLE_EQ(usable_unit_factor(z), 0.001);
    EXPECT_TRUE(std::isfinite(real_to_world_x(5.0)));
    EXPECT_DOUBLE_EQ(real_to_world_x(5.0), 5000);
    EXPECT_DOUBLE_EQ(world_to_real_x(real_to_world_x(5.0)), 5.0);
    EXPECT_DOUBLE_EQ(real_to_world_y(world_to_real_y(1234)), 1234);
    host.x()->grid_pitch[0] = 910;
    EXPECT_DOUBLE_EQ(grid_round_x(455000), 910000);
    // NaN compares unequal to 0, so the test for zero alone would let it through; the finite check
    // is what brings in 0.001.
    z->plot_scale = std::nan("");
    EXPECT_DOUBLE_EQ(real_to_world_x(1.0), 1000);
}

TEST_F(CoordinateTest, GridRoundingTakesTheNearestLineAndStaysInsideTheWorld)
{
    ZumenRecord* z = host.z();
    Xval* x = host.x();
    x->grid_pitch[0] = x->grid_pitch[1] = 910;  // 910000 world units at 0.001
    z->header_values[2] = z->header_values[3] = 0;
    const struct {
        double in, out;
    } cases[] = {
        {455000, 910000},           {-455000, -910000},         {454999, 0},
        {1365001, 1820000},         {2147483000, 2146690000},   {-2147483000, -2146690000},
        {2147483647, 2146690000},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(grid_round_x(c.in), c.out) << c.in;
        EXPECT_DOUBLE_EQ(grid_round_y(c.in), c.out) << c.in;
    }
    z->header_values[2] = 100;  // grid origin x
    EXPECT_DOUBLE_EQ(grid_round_x(455000), 100);
    EXPECT_DOUBLE_EQ(grid_round_x(455101), 910100);
    // Before a grid has been displayed the pitch is 0: nothing to round to.
    x->grid_pitch[1] = 0;
    EXPECT_DOUBLE_EQ(grid_round_y(12345.6), 12345.6);
}

TEST_F(CoordinateTest, ScreenAndWorldConversions)
{
    ZumenRecord* z = host.z();
    // Four world units a pixel from world (1000, 2000).
    xtov_make_window_d(z, 0, 1000, 2000, 1000 + 4 * 199, 2000 + 4 * 149, 0, 0, 199, 149);
    // 796 world units over 199 pixel steps make four units a pixel. The scale and the offsets used
    // below are exact in binary, so the halves really are halves when they reach the rounding.
    ASSERT_DOUBLE_EQ(z->disp_bscale, 0.25);
    EXPECT_DOUBLE_EQ(screen_to_world_x_raw(0.125), 1000.5);
    EXPECT_DOUBLE_EQ(screen_to_world_x(0.125), 1001);
    EXPECT_DOUBLE_EQ(screen_to_world_x(-250.125), -1);  // -0.5 away from zero
    EXPECT_DOUBLE_EQ(screen_to_world_y_raw(3.375), 2013.5);
    EXPECT_DOUBLE_EQ(screen_to_world_y(3.375), 2014);
    EXPECT_DOUBLE_EQ(screen_to_world_dx(4), 16);
    EXPECT_DOUBLE_EQ(screen_to_world_dy(-4), -16);
    EXPECT_DOUBLE_EQ(world_to_screen_x(1006), 2);  // 1.5 away from zero
    EXPECT_DOUBLE_EQ(world_to_screen_x_real(1006), 1.5);
    EXPECT_DOUBLE_EQ(world_to_screen_y(2009), 2);  // 2.25
    EXPECT_DOUBLE_EQ(world_to_screen_y_real(2009), 2.25);
    // Far outside the 32-bit world the rounded values stay within it.
    EXPECT_DOUBLE_EQ(screen_to_world_x(1e10), 2147483647.0);
    // The input is far below the world: 2000 - 4 x 1e10 is held at the lowest 32-bit value instead
    // of wrapping round.
    EXPECT_DOUBLE_EQ(screen_to_world_y(-1e10), -2147483648.0);
    EXPECT_DOUBLE_EQ(world_to_screen_x(1e15), 2147483647.0);
}

TEST_F(CoordinateTest, ClickedAndBasePointsMoveBetweenScreenAndWorld)
{
    ZumenRecord* z = host.z();
    Xval* x = host.x();
    xtov_make_window_d(z, 0, 1000, 2000, 1000 + 4 * 199, 2000 + 4 * 149, 0, 0, 199, 149);
    x->cursor_x = 37;
    x->cursor_y = 81;
    click_to_world();
    EXPECT_DOUBLE_EQ(x->click_x, 1148);
    EXPECT_DOUBLE_EQ(x->click_y, 2324);
    // Overwritten so that 37 and 81 can only come back from the clicked point.
    x->cursor_x = x->cursor_y = -1;
    EXPECT_EQ(clicked_point_to_screen(), 81);
    EXPECT_DOUBLE_EQ(x->cursor_x, 37);
    EXPECT_DOUBLE_EQ(x->cursor_y, 81);
    EXPECT_EQ(set_base_point_from_click(), 81);
    EXPECT_DOUBLE_EQ(x->base_x, 1148);
    EXPECT_DOUBLE_EQ(x->base_screen_x, 37);
    x->base_x = 1500;
    x->base_y = 2501;
    // World y 2501 lies 501 units below the window's top, and 501 / 4 = 125.25 becomes pixel 125.
    EXPECT_EQ(base_point_to_screen(), 125);  // 125.25
    EXPECT_DOUBLE_EQ(x->base_screen_x, 125);
}

TEST_F(CoordinateTest, TabletPointsGoThroughTheCalibration)
{
    ZumenRecord* z = host.z();
    Xval* x = host.x();
    // Marker values: the uncalibrated call must leave both points as they are, not set them to 0.
    x->click_x = x->click_y = 7;
    x->cursor_x = x->cursor_y = 9;
    x->tablet_point[0] = 110;
    x->tablet_point[1] = 220;
    tablet_point_to_world();  // scale 0: not calibrated
    EXPECT_DOUBLE_EQ(x->click_x, 7);
    EXPECT_DOUBLE_EQ(x->cursor_y, 9);

    // World point (50, 60) at tablet point (100, 200), turned 90 degrees,
    // two world units a tablet unit.
    double* t = z->header_extra;
    t[0] = 50;
    t[1] = 60;
    t[2] = 100;
    t[3] = 200;
    t[4] = 1;  // sine
    t[5] = 0;  // cosine
    t[6] = 2;
    tablet_point_to_world();
    // dx 10, dy 20 turned back by 90 degrees: u = 20, v = -10 (the tablet's
    // y runs upwards as the drawing's does: no mirroring).
    EXPECT_DOUBLE_EQ(x->click_x, 50 + 40);
    EXPECT_DOUBLE_EQ(x->click_y, 60 - 20);
    EXPECT_DOUBLE_EQ(x->cursor_x, world_to_screen_x_real(90));
    EXPECT_DOUBLE_EQ(x->cursor_y, world_to_screen_y_real(40));
}

}  // namespace
