#include "main/shell/input/view_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "main/host/state/host_state.h"
#include "main/host/input/input_source.h"
#include "main/host/input/type_ahead.h"
#include "main/host/view/view_services.h"
#include "main/shell/app/shell_app_test_support.h"
#include "platform/widgets/window_events.h"

namespace {

class ViewInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.create();
        x = host_xval();
        ASSERT_NE(x, nullptr);
        host_clear_typeahead();
        view_input_reset();
        host_pointer_state() = HostPointerState{};
        host_clear_button_events();
    }
    std::vector<int> keys() const
    {
        const unsigned char* b = host_typeahead_bytes();
        return std::vector<int>(b, b + host_typeahead_length());
    }
    shell_test::AppInstall app;
    Xval* x = nullptr;
};

TEST_F(ViewInputTest, CursorKeysAndFunctionKeysByTheTable)
{
    struct Case {
        int vkey;
        std::vector<int> bytes;
    } cases[] = {{0x21, {249}}, {0x22, {248}}, {0x23, {1}},   {0x24, {12}},  {0x25, {29}},
                 {0x26, {30}},  {0x27, {28}},  {0x28, {31}},  {0x2D, {18}},  {0x2E, {127}},
                 {0x70, {255, 1}}, {0x74, {255, 5}}, {0x7E, {255, 15}}, {0x41, {}}};
    for (const Case& c : cases) {
        host_clear_typeahead();
        view_key_down(c.vkey, 0);
        EXPECT_EQ(keys(), c.bytes) << c.vkey;
    }
}

TEST_F(ViewInputTest, CtrlLetterStoresItsCodeAndDropsTheCharacter)
{
    view_key_down(0x41, platform::MOD_CTRL);
    view_char(1);
    EXPECT_EQ(keys(), (std::vector<int>{254, 0x41}));
    view_char('b');
    EXPECT_EQ(keys(), (std::vector<int>{254, 0x41, 'b'}));
    host_clear_typeahead();
    view_key_down(0x11, platform::MOD_CTRL);  // Ctrl itself adds nothing
    EXPECT_TRUE(keys().empty());
}

TEST_F(ViewInputTest, F10IsSwallowedAsAFunctionKey)
{
    EXPECT_TRUE(view_system_key(0x79));
    EXPECT_EQ(keys(), (std::vector<int>{255, 10}));
    EXPECT_FALSE(view_system_key(0x41));
}

TEST_F(ViewInputTest, AFullBufferTakesNoMoreKeys)
{
    for (int i = 0; i < HOST_TYPEAHEAD_SIZE - 1; ++i) view_char('a');
    view_key_down(0x70, 0);  // a pair needs two free bytes
    EXPECT_EQ(host_typeahead_length(), HOST_TYPEAHEAD_SIZE - 1);
    view_char('z');
    view_char('y');
    EXPECT_EQ(host_typeahead_length(), HOST_TYPEAHEAD_SIZE);
    EXPECT_EQ(keys().back(), 'z');
}

TEST_F(ViewInputTest, ButtonCodesFollowPressesAndReleases)
{
    view_button_down(platform::BUTTON_LEFT, 5, 6, 0);
    EXPECT_EQ(host_pointer_state().buttons, 1);
    view_button_down(platform::BUTTON_RIGHT, 5, 6, 0);
    EXPECT_EQ(host_pointer_state().buttons, 3);
    view_button_up(platform::BUTTON_LEFT, 5, 6, 0);
    EXPECT_EQ(host_pointer_state().buttons, 2);
    view_button_up(platform::BUTTON_RIGHT, 5, 6, 0);
    EXPECT_EQ(host_pointer_state().buttons, 0);
    EXPECT_EQ(host_pointer_state().x, 5);
}

TEST_F(ViewInputTest, MiddleClickAndWheelQueueTheirCommands)
{
    auto set_key = [&](int k, const char* text) { x->wheel_keys[k] = host_string_assign(x->wheel_keys[k], text, nullptr, 0); };
    set_key(0, "U");
    set_key(1, "D");
    set_key(2, "M");
    set_key(3, "CU");
    set_key(4, "CD");
    host_view_append_key('q');
    view_button_down(platform::BUTTON_MIDDLE, 10, 10, 0);
    view_button_up(platform::BUTTON_MIDDLE, 10, 10, 0);
    EXPECT_EQ(keys(), (std::vector<int>{'M'}));  // replaces what was there
    view_wheel(120, 0);
    EXPECT_EQ(keys(), (std::vector<int>{'U'}));
    view_wheel(-120, 0);
    EXPECT_EQ(keys(), (std::vector<int>{'D'}));
    view_wheel(120, platform::MOD_CTRL);
    EXPECT_EQ(keys(), (std::vector<int>{'C', 'U'}));
    view_wheel(-120, platform::MOD_CTRL);
    EXPECT_EQ(keys(), (std::vector<int>{'C', 'D'}));
    // A middle drag is no click.
    host_clear_typeahead();
    x->drag_zoom_sw = 1;
    view_button_down(platform::BUTTON_MIDDLE, 10, 10, 0);
    view_pointer_move(40, 40, 0);
    view_button_up(platform::BUTTON_MIDDLE, 40, 40, platform::MOD_SHIFT);  // cancelled
    EXPECT_TRUE(keys().empty());
}

TEST_F(ViewInputTest, MovesAreIgnoredWithoutFocus)
{
    view_pointer_move(7, 8, 0);
    EXPECT_EQ(host_pointer_state().x, 7);
    view_focus_lost();
    view_pointer_move(70, 80, 0);
    EXPECT_EQ(host_pointer_state().x, 7);
    view_focus_gained();
    view_pointer_move(70, 80, 0);
    EXPECT_EQ(host_pointer_state().x, 70);
}

TEST_F(ViewInputTest, ResizingKeepsTheWorldPointAtTheViewsCorner)
{
    ZumenRecord* z = x->current_drawing;
    host_set_view_window(z, 1000, 2000, 1000 + 799, 2000 + 599, 0);
    const double x0 = z->dwxmin, y0 = z->dwymin, s = z->disp_bscale;
    view_size(400, 300);
    EXPECT_NEAR(z->dwxmin, x0, 1e-6);
    EXPECT_NEAR(z->dwymin, y0, 1e-6);
    EXPECT_NEAR(z->disp_bscale, s, 1e-9);
    EXPECT_EQ(host_view_client_width(), 400);
    EXPECT_EQ(view_surface().width(), 400);
    view_size(0, 300);  // minimised: nothing changes
    EXPECT_EQ(host_view_client_width(), 400);
}

}  // namespace
