#include "main/settings/pan_view_by_window.h"

#include "main/host/view/view_services.h"
#include "main/settings/settings_test_support.h"

namespace {

class PanByWindow : public settings_test::SettingsTest {};

// Plug-ins reach the pan through slot 336; the window keeps its size.
TEST_F(PanByWindow, MovesTheWindowByFractionsOfItsSize)
{
    ASSERT_NE(host_xproc()->pan_view_by_window, nullptr);
    host_set_view_window(z, 0, 0, 400, 300, 5);
    const double left = z->dwxmin, top = z->dwymin, width = z->dwxmax - z->dwxmin, height = z->dwymax - z->dwymin;
    // The view keeps whole pixels: within one pixel.
    const double pixel = 1.0 / z->disp_bscale;
    host_xproc()->pan_view_by_window(0.5, 0);
    EXPECT_NEAR(z->dwxmin, left + width / 2, pixel);
    EXPECT_NEAR(z->dwymin, top, pixel);
    EXPECT_NEAR(z->dwxmax - z->dwxmin, width, pixel);
    EXPECT_NEAR(z->dwymax - z->dwymin, height, pixel);
    host_xproc()->pan_view_by_window(0, -1);
    EXPECT_NEAR(z->dwxmin, left + width / 2, pixel);
    EXPECT_NEAR(z->dwymin, top - height, pixel);
    EXPECT_NEAR(z->dwymax - z->dwymin, height, pixel);
}

}  // namespace
