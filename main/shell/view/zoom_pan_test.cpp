// Zoom by a factor, zoom by clicks and pan by clicks on the current
// drawing's view window, driven by scripted clicks and held buttons.
#include "main/shell/view/zoom_pan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "main/shell/pointing/pointing_test_support.h"
#include "main/shell/view/screen_coordinates.h"

namespace {

using pointing_test::PointingSession;

class ZoomPan : public PointingSession {
protected:
    void SetUp() override
    {
        PointingSession::SetUp();
        zoom_pan_set_repeat_floor_ms(0);
    }
    void TearDown() override
    {
        zoom_pan_set_repeat_floor_ms(200);
        PointingSession::TearDown();
    }
    double width() const { return z->dwxmax - z->dwxmin; }
    double centre_x() const { return (z->dwxmin + z->dwxmax) / 2; }
    double centre_y() const { return (z->dwymin + z->dwymax) / 2; }
};

TEST_F(ZoomPan, AFactorZoomsAroundTheCentre)
{
    // The window is fitted to whole pixels: the centre stays within a
    // pixel and the scale changes by the factor.
    const double cases[][2] = {{2, 2}, {0.5, 0.5}, {-3, 1}, {0, 1}};
    host_set_view_client_size(800, 500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        host_set_view_window(z, 0, 0, 1000, 625, 0);
        const double scale = z->disp_bscale, cx = centre_x(), cy = centre_y(), w = width();
        EXPECT_EQ(zoom_by_factor(c[0]), 1);
        EXPECT_NEAR(z->disp_bscale / scale, c[1], 0.01);
        EXPECT_NEAR(width(), w / c[1], 2.5 / z->disp_bscale);
        EXPECT_NEAR(centre_x(), cx, 1 / z->disp_bscale);
        EXPECT_NEAR(centre_y(), cy, 1 / z->disp_bscale);
    }
}

// A click 100 pixels right of the centre makes it the centre: at two world
// units a pixel the window moves by 200.
TEST_F(ZoomPan, APanClickMovesTheWindowByThePixelsFromTheCentre)
{
    host_set_view_window(z, 0, 0, 1279, 959, 0);
    const double left = z->dwxmin, bottom = z->dwymin, w = width();
    const int sx = static_cast<int>(std::lround(world_to_screen_x(centre_x())));
    const int sy = static_cast<int>(std::lround(world_to_screen_y(centre_y())));
    s.input().click_pixel(sx + 100, sy);
    s.right_click();
    pan_interactive();
    const double unit = screen_to_world_dx(1);
    EXPECT_NEAR(z->dwxmin - left, 100 * unit, unit);
    EXPECT_NEAR(z->dwymin, bottom, unit);
    EXPECT_NEAR(width(), w, 1e-9);
    EXPECT_EQ(x->center_mark_on, 0);
    EXPECT_EQ(x->nonblocking_wait, 0);
}

// A held button repeats the step while it is down; one click steps once.
TEST_F(ZoomPan, AHeldButtonRepeatsTheStep)
{
    x->pann_interval_sec = 0;
    const double scale = z->disp_bscale;
    s.click(300, 200).right_click();
    zoom_interactive(2);
    EXPECT_NEAR(z->disp_bscale / scale, 2, 0.01);

    host_set_view_window(z, 0, 0, 639, 479, 0);
    s.press(300, 200).pause(5).release(300, 200).right_click();
    zoom_interactive(2);
    const double steps = std::log2(z->disp_bscale / scale);
    EXPECT_GE(std::round(steps), 3) << steps;  // whole pixels bend the scale a little
    EXPECT_EQ(x->nonblocking_wait, 0);

    // Panning repeats the same way: each step moves by the pointer's
    // distance from the centre.
    host_set_view_window(z, 0, 0, 639, 479, 0);
    const double left = z->dwxmin;
    s.press(centre_x() + 20, centre_y()).pause(5).release(centre_x() + 20, centre_y()).right_click();
    pan_interactive();
    EXPECT_GE(z->dwxmin - left, 3 * 20 - 3) << z->dwxmin - left;
}

}  // namespace
