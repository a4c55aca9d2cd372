#include "main/shell/input/cursor_confinement.h"

#include <gtest/gtest.h>

#include "main/host/drawing/current_drawing.h"
#include "main/host/view/view_services.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/input/view_input.h"
#include "platform/system/cursor_clip.h"

namespace {

TEST(CursorConfinement, TogglingTwiceRestoresTheClipOfBeforeAndFollowsTheView)
{
    shell_test::AppInstall app;
    app.create(400, 300);
    // The view's client area lies at (100, 50) of the screen.
    shell_window().view_to_screen = [](int& x, int& y) {
        x += 100;
        y += 50;
    };
    platform::ClipRect before{1, 2, 3, 4};
    platform::set_cursor_clip(&before);
    EXPECT_EQ(cmd_toggle_cursor_clip(), 1);
    platform::ClipRect r;
    ASSERT_TRUE(platform::get_cursor_clip(r));
    const ZumenRecord* z = host_current_drawing();
    EXPECT_EQ(r.left, static_cast<int>(z->dvxmin) + 100);
    EXPECT_EQ(r.bottom, static_cast<int>(z->dvymax) + 50);
    // Without the focus the cursor is free; with it, confined again.
    view_focus_lost();
    ASSERT_TRUE(platform::get_cursor_clip(r));
    EXPECT_EQ(r.left, 1);
    view_focus_gained();
    EXPECT_EQ(cmd_toggle_cursor_clip(), 0);
    ASSERT_TRUE(platform::get_cursor_clip(r));
    EXPECT_EQ(r.right, 3);
    platform::set_cursor_clip(nullptr);
    // After a resize the next confinement takes the new drawing area.
    view_size(200, 150);
    EXPECT_EQ(cmd_toggle_cursor_clip(), 1);
    ASSERT_TRUE(platform::get_cursor_clip(r));
    EXPECT_EQ(r.right, 199 + 100);
    EXPECT_EQ(cmd_toggle_cursor_clip(), 0);
    EXPECT_FALSE(platform::get_cursor_clip(r));
    shell_window() = ShellWindow{};
}

}  // namespace
