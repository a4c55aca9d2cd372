/*
 * Tests the bar records and the hide and restore cycle without a real shell. The fixture replaces
 * three shell hooks with recorders, so a test can compare which bars were hidden, drawn or placed,
 * and in what order. Sizes and flags are read straight from the bars that the session created.
 */
#include "main/host/view/float_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "main/host/input/scripted_session_fixture.h"

namespace {

struct FloatBarSeen {
    std::vector<int> hidden, drawn;
    std::vector<std::vector<int>> shown_at;
};
// The hook lambdas capture nothing, so they write to this global.
FloatBarSeen g_float_bar_seen;

class Bars : public host_test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // Emptied for each test after the base set-up, so calls recorded earlier do not count.
        g_float_bar_seen = FloatBarSeen{};
        HostNeighbours& hooks = host_neighbours();
        hooks.floatbar_hide = [](int bar) { g_float_bar_seen.hidden.push_back(bar); };
        hooks.floatbar_draw = [](int bar, int) { g_float_bar_seen.drawn.push_back(bar); };
        hooks.floatbar_show_at = [](int bar, int bx, int by, int option) {
            g_float_bar_seen.shown_at.push_back({bar, bx, by, option});
        };
    }
};

TEST(FloatBarRecord, ANewBar)
{
    FloatBar* bar = host_new_float_bar();
    EXPECT_EQ(bar->x, 10);
    EXPECT_EQ(bar->y, 32);
    EXPECT_EQ(bar->shown, 0);
    EXPECT_EQ(bar->page_enabled[0], 1);
    // The last page is checked as well as the first, to show that the enabling loop reaches the
    // end.
    EXPECT_EQ(bar->page_enabled[127], 1);
    EXPECT_EQ(bar->panel_refresh_allowed, 1);
    EXPECT_EQ(bar->image, nullptr);
    EXPECT_EQ(host_float_bar_setting(bar, BAR_EXTEND_SIZE), &bar->extend_size);
    host_free_float_bar(bar);
    host_free_float_bar(nullptr);
}

TEST_F(Bars, StartUpMakesTheNumberedBars)
{
    for (int n = 0; n < 8; ++n) EXPECT_NE(host_float_bar(n), nullptr);
    EXPECT_EQ(x->popup_bar->kind, 4);
    EXPECT_EQ(x->snap_bar->kind, 2);
    EXPECT_EQ(host_float_bar(8), nullptr);
}

TEST_F(Bars, HidingAndRestoringComeInPairs)
{
    x->snap_bar->shown = 1;
    x->popup_bar->shown = 1;
    x->infosheet_bar->shown = 0;
    // The hide hook is called for bars that were not shown too, so number 5 is expected in the
    // list although its flag is 0.
    host_refresh_panels();
    EXPECT_EQ(x->snap_bar->shown, 0);
    EXPECT_EQ(x->popup_bar->saved_shown, 1);
    // Hidden from the top of the stack (order 0, 3, 5, 4, 2, 1, 0) down.
    EXPECT_EQ(g_float_bar_seen.hidden, (std::vector<int>{0, 3, 5, 4, 2, 1, 0}));
    host_restore_float_bars();
    EXPECT_EQ(x->snap_bar->shown, 1);
    EXPECT_EQ(x->infosheet_bar->shown, 0);
    EXPECT_EQ(g_float_bar_seen.drawn, (std::vector<int>{2, 4}));  // drawn from the bottom up
    // With the pop-up menu placed at the cursor.
    host_refresh_panels();
    // The first restore has already recorded 2 and 4, which would otherwise spoil the next
    // comparison.
    g_float_bar_seen.drawn.clear();
    x->cursor_x = 100;
    x->cursor_y = 200;
    host_panel_at_cursor();
    EXPECT_EQ(g_float_bar_seen.drawn, (std::vector<int>{2}));
    // Bar 4 now arrives through the placing hook, at the cursor plus one, and is absent from the
    // drawn list.
    EXPECT_EQ(g_float_bar_seen.shown_at, (std::vector<std::vector<int>>{{4, 101, 201, 1}}));
}

TEST_F(Bars, ThePanelZoomIsKeptWithinItsRange)
{
    x->popup_bar->page_width = 100;
    x->popup_bar->page_height = 50;
    // The expected sizes follow from the zoom that is kept, not the one given: 0.05 becomes 0.1,
    // and a page of 100 by 50 then measures 10 by 5.
    for (auto [given, kept] : {std::pair{0.05, 0.1}, std::pair{12.0, 10.0}, std::pair{2.5, 2.5}}) {
        host_set_panel_zoom(given);
        EXPECT_EQ(x->panel_zoom, kept);
        EXPECT_EQ(x->popup_bar->width, static_cast<int>(100 * kept));
        EXPECT_EQ(x->popup_bar->height, static_cast<int>(50 * kept));
    }
}

TEST_F(Bars, GivingABarItsPages)
{
    x->panel_zoom = 2;
    FloatBar* bar = x->popup_bar;
    bar->extend_on = 1;
    bar->extend_size = 2;
    bar->button_pitch = 10;
    host_resize_panel(bar, 41, 51, 3);
    EXPECT_EQ(bar->page_count, 3);
    // The two extension buttons of pitch 10 add 20, plus 2, before doubling: 63 * 2 = 126. The
    // height has no such addition, so 51 gives 102.
    EXPECT_EQ(bar->width, (41 + 20 + 2) * 2);
    EXPECT_EQ(bar->height, 102);
    EXPECT_NE(bar->image, nullptr);
    EXPECT_NE(bar->screen, nullptr);
    EXPECT_STREQ(bar->owner_command, x->command_name);
    host_resize_panel(x->panel_bar, 40, 30, 1);  // no zoom for the panel
    EXPECT_EQ(x->panel_bar->width, 40);
}

}  // namespace
