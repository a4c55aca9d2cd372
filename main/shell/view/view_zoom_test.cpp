#include "main/shell/view/view_zoom.h"

#include <gtest/gtest.h>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/view/view_services.h"
#include "main/shell/view/shell_test_support.h"

namespace {

int g_redraws = 0;

struct ZoomByMode : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(host.ok);
        ZumenRecord* z = host.z();
        xtov_line_set(z, -z->last_end, 0, 0, 10000, 5000);
        // Header doubles 47, 48, 49: the window stored with the drawing.
        z->header[47] = 1000;
        z->header[48] = 2000;
        z->header[49] = 1199;
        g_redraws = 0;
        host_neighbours().view_redraw_all = [] { ++g_redraws; };
    }
    struct Window {
        double left, bottom, right;
    };
    Window window() const { return {host.z()->dwxmin, host.z()->dwymin, host.z()->dwxmax}; }
    Window fitted()
    {
        host_fit_view_to_drawing();
        return window();
    }
    shell_test::ViewHost host{200, 150};
};

TEST_F(ZoomByMode, EachModeChoosesItsWindow)
{
    const Window fit = fitted();
    // The window shown before the open.
    EXPECT_EQ(zoom_view_by_mode(1, 100, 200, 299, 349, 0), 1);
    EXPECT_DOUBLE_EQ(window().left, 100);
    EXPECT_DOUBLE_EQ(window().bottom, 200);
    EXPECT_DOUBLE_EQ(window().right, 299);
    // The stored window, fitted by its width.
    zoom_view_by_mode(2, 0, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(window().left, 1000);
    EXPECT_DOUBLE_EQ(window().bottom, 2000);
    EXPECT_DOUBLE_EQ(window().right, 1199);
    // The whole drawing: mode 0, any other mode, and a stored window of
    // width 1 or less.
    for (int mode : {0, 7}) {
        zoom_view_by_mode(1, 100, 200, 299, 349, 0);
        zoom_view_by_mode(mode, 0, 0, 0, 0, 0);
        EXPECT_DOUBLE_EQ(window().left, fit.left) << mode;
        EXPECT_DOUBLE_EQ(window().right, fit.right) << mode;
    }
    host.z()->header[47] = 0;
    host.z()->header[48] = 0;
    host.z()->header[49] = 1;
    zoom_view_by_mode(2, 0, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(window().left, fit.left);
    EXPECT_EQ(g_redraws, 0);  // none asked for
    zoom_view_by_mode(0, 0, 0, 0, 0, 1);
    EXPECT_EQ(g_redraws, 1);
}

}  // namespace
