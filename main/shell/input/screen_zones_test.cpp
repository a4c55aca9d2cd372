/*
 * Checks zone classification, button selection and the ring of saved states against bar records
 * filled in by hand. The fixture creates a shell installation for each test, and the tests then
 * write straight into the shared Xval, so the expected numbers follow from the rectangles, pitch
 * and zoom set here.
 */
#include "main/shell/input/screen_zones.h"

#include <gtest/gtest.h>

#include "main/host/state/host_state.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/app/shell_app_test_support.h"

namespace {

class ZonesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.create();
        x = host_xval();
        ASSERT_NE(x, nullptr);
    }
    // A bar drawn at a rectangle.
    void place(FloatBar* bar, int left, int top, int w, int h)
    {
        bar->x = left;
        bar->y = top;
        bar->width = w;
        bar->height = h;
        // Classification asks for both flags, open and drawn; the first test clears them one at a
        // time.
        bar->shown = 1;
        bar->on_screen = 1;
    }
    shell_test::AppInstall app;
    Xval* x = nullptr;
};

TEST_F(ZonesTest, TheTopmostDrawnOpenBarTakesThePoint)
{
    place(x->popup_bar, 100, 100, 200, 200);
    place(x->infosheet_bar, 150, 150, 50, 50);
    // A bar without an image is passed over, so one is made if needed. The size is then set again,
    // so that the rectangle is 50 by 50 whatever the resize left.
    if (x->infosheet_bar->image == nullptr) host_resize_panel(x->infosheet_bar, 50, 50, 1);
    x->infosheet_bar->width = x->infosheet_bar->height = 50;
    EXPECT_EQ(screen_zone_at(160, 160), ZONE_INFO_SHEET);
    EXPECT_EQ(screen_zone_at(110, 110), ZONE_POPUP);
    EXPECT_EQ(screen_zone_at(300, 300), ZONE_POPUP);  // edges included
    EXPECT_EQ(screen_zone_at(301, 300), ZONE_DRAWING);
    x->popup_bar->on_screen = 0;  // open but off the screen
    EXPECT_EQ(screen_zone_at(110, 110), ZONE_DRAWING);
    x->popup_bar->on_screen = 1;
    x->popup_bar->shown = 0;  // drawn but closed
    EXPECT_EQ(screen_zone_at(110, 110), ZONE_DRAWING);
}

TEST_F(ZonesTest, AClickSelectsTheButtonUnderIt)
{
    FloatBar* popup = x->popup_bar;
    place(popup, 10, 20, 400, 500);
    popup->button_pitch = 51;
    popup->page_width = 205;
    popup->page = 1;
    popup->button_count = 60;
    // Zoom 2 doubles the pitch of 51, so a button cell is 102 pixels wide and high.
    x->panel_zoom = 2.0;
    IconButton* b = x->icon_buttons[1 * 20 + 9];
    b->name = host_string_assign(b->name, "C22", nullptr, 0);
    b->keys[0] = host_string_assign(b->keys[0], "J22", nullptr, 0);
    // Offset 103 is column 1 and offset 250 is row 2, so on page 1 the index is 1 + 20 + 8 = 29,
    // the button named above.
    ASSERT_EQ(popup_click_select(10 + 103, 20 + 250), 1);
    EXPECT_STREQ(x->button_code, "C22");
    EXPECT_STREQ(x->command_title, "J22");
    // An empty button selects nothing.
    if (IconButton* empty = x->icon_buttons[38]) empty->name = host_string_assign(empty->name, "", nullptr, 0);
    EXPECT_EQ(popup_click_select(10 + 2 * 102 + 5, 20 + 4 * 102 + 5), 0);  // button 38
    // The extension's first column of row 0 on the extension page; its
    // page-turn button turns the extension page instead.
    popup->extend_on = 1;
    popup->extend_size = 2;
    popup->extend_show_page = 0;
    // The main page is 2 * 205 = 410 pixels wide and the extension starts one pixel further; 5
    // more lands inside its first column.
    const int ex = 10 + 2 * 205 + 1 + 5;
    ASSERT_EQ(popup_click_select(ex, 25), 1);
    EXPECT_STREQ(x->button_code, "C263");
    int in_extension = 0;
    EXPECT_EQ(popup_button_at(ex, 25, &in_extension), 0);
    EXPECT_EQ(in_extension, 1);
    popup->extend_on = 0;
    // The same point lies past the fourth column, which is outside the bar once the extension is
    // off.
    EXPECT_EQ(popup_button_at(ex, 25, &in_extension), -1);
}

TEST_F(ZonesTest, ThirteenPushesOverwriteTheOldestSlot)
{
    for (int i = 1; i <= 13; ++i) {
        x->cursor_kind = i;
        input_state_push();
    }
    for (int i = 13; i >= 2; --i) {
        input_state_pop();
        EXPECT_EQ(x->cursor_kind, i);
    }
    // Twelve pops have gone round the whole ring, so this one meets the slot of the thirteenth
    // push again. The first push's record was overwritten there.
    input_state_pop();
    EXPECT_EQ(x->cursor_kind, 13);
    EXPECT_EQ(input_state_save(nullptr), 0);
    EXPECT_EQ(input_state_restore(nullptr), 0);
}

}  // namespace
