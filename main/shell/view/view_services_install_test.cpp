/*
 * Starts the host with the real shell services and checks through the host's state and function
 * table that they took effect, then checks a start that must fail.
 */
#include "main/shell/view/view_services_install.h"

#include <gtest/gtest.h>

#include "main/shell/surface/message_line.h"
#include "main/shell/view/shell_test_support.h"

namespace {

TEST(ViewServices, TheHostStartsWithTheShellsPicturesAndViewSurface)
{
    shell_test::ViewHost host(64, 48);
    ASSERT_TRUE(host.ok);
    Xval* x = host.x();
    // The three panel pictures were read into pictures with masks.
    for (MaskedImage* image : {x->check_box_image, x->right_button_image, x->ips16_image}) {
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->picture, nullptr);
        EXPECT_EQ(image->picture->width, 16);
        ASSERT_NE(image->mask, nullptr);
    }
    ASSERT_NE(x->view_bitmap, nullptr);
    EXPECT_EQ(x->view_bitmap->width, 64);
    // The table's wrapper must lead to the very surface the test window reads from, so addresses
    // are compared, not pixels.
    EXPECT_EQ(host_neighbours().view_surface_dc(), &host.window());
    message_line_show("abc");
    EXPECT_STREQ(host_neighbours().message_line_text(), "abc");
    message_line_clear();
    // The work bitmaps of start-up are real surfaces.
    EXPECT_NE(x->work_dc, nullptr);
}

TEST(ViewServices, AMissingPanelPictureStopsTheStart)
{
    host_test::TempInstall install(false);
    shell_install_view_services();
    // The failed start is reported twice: by the result 0 and by at least one message shown.
    EXPECT_EQ(install.start(), 0);
    ASSERT_FALSE(install.messages.shown.empty());
}

}  // namespace
