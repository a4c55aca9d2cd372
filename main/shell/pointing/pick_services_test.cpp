/*
 * Drives the picks, the free-number searches and the pop-up bar through the host state, much as a
 * command would. A test sets the input point, the layer tables and the flags, calls one service,
 * then reads the result both from the return value and from the fields it leaves in Xval and the
 * drawing. The fixture's line, circle and texts lie on layers 2, 3 and 4, so hiding or locking one
 * layer singles out a primitive. The bar test runs on a full application start instead, because it
 * needs a bar and a view.
 */
#include "main/shell/pointing/pick_services.h"

#include <gtest/gtest.h>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_test_support.h"
#include "main/host/view/float_bar.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/input/screen_zones.h"

namespace {

class Picks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(install.start(), 1);
        x = host_xval();
        z = host_current_drawing();
        x->SEARCH_DIST = 30;  // world units
        // From (300, 300) the line is 5 units away and the circle 12, both within the distance of
        // 30. The line therefore wins whenever lines are admitted, and the circle only when they
        // are not.
        line = xtov_set_line(z, nullptr, 0, 0, 250, 305, 350, 305, 2, 1, 1, 1);
        circle = xtov_set_arc(z, nullptr, 0, 0, 300, 300, 12, 0, 360, 3, 1, 1, 1);
        text5 = xtov_set_text(z, nullptr, 0, 0, "AB", 5, 600, 300, 20, 20, 0, 0, 0, 0, 4, 1, 1, 1);
        text6 = xtov_set_text(z, nullptr, 0, 0, "\x82\xa0\x82\xa2", 6, 600, 100, 20, 20, 0, 0, 0, 0, 4,
                              1, 1, 1);  // "あい"
        ASSERT_GE(text5, 0);
        ASSERT_GE(text6, 0);
    }
    // A point inside a text's outline.
    void inside(int text, double* px, double* py)
    {
        for (int dy = -40; dy <= 40; ++dy)
            for (int dx = -5; dx <= 60; ++dx) {
                const double tx = 600 + dx, ty = (text == text5 ? 300 : 100) + dy;
                if (xtov_point_in_text(z, text, tx, ty) == 1) {
                    *px = tx;
                    *py = ty;
                    return;
                }
            }
        FAIL() << "no point inside the text";
    }
    void at(double px, double py)
    {
        x->snap_x = px;
        x->snap_y = py;
    }
    host_test::TempInstall install;
    Xval* x = nullptr;
    ZumenRecord* z = nullptr;
    int line = -1, circle = -1, text5 = -1, text6 = -1;
};

TEST_F(Picks, TheFlagsChooseTheKinds)
{
    double t5x = 0, t5y = 0;
    inside(text5, &t5x, &t5y);
    struct Case {
        const char* what;
        int flags[7];  // lines, arcs, texts5, texts6, fills, hidden, locked
        bool at_text;
        // Points at a fixture member that SetUp has filled; nullptr stands for an expected miss,
        // -1.
        int* expected;
    } cases[] = {
        {"no flag: any kind", {0, 0, 0, 0, 0, 0, 0}, false, &line},
        {"lines", {1, 0, 0, 0, 0, 0, 0}, false, &line},
        {"arcs", {0, 1, 0, 0, 0, 0, 0}, false, &circle},
        {"lines and arcs", {1, 1, 0, 0, 0, 0, 0}, false, &line},
        {"texts of kind 5", {0, 0, 1, 0, 0, 0, 0}, true, &text5},
        {"texts of kind 6 where only kind 5 is", {0, 0, 0, 1, 0, 0, 0}, true, nullptr},
        {"texts of kind 5 where none is", {0, 0, 1, 0, 0, 0, 0}, false, nullptr},
        {"fills where none is", {0, 0, 0, 0, 1, 0, 0}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.at_text ? at(t5x, t5y) : at(300, 300);
        // 99 and 77 are marker values no pick here would produce: a miss must replace the 99 by
        // -1, while the 77 must survive hits and misses alike.
        x->pick_distance = 99;
        x->picked_kind = 77;
        const int* f = c.flags;
        const int found = pick_primitive_filtered(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
        const int want = c.expected != nullptr ? *c.expected : -1;
        EXPECT_EQ(found, want);
        EXPECT_EQ(x->last_written, want);
        EXPECT_EQ(x->error_flag, want < 0 ? 1 : 0);
        if (want < 0) {
            EXPECT_EQ(x->pick_distance, -1);
        }
        EXPECT_EQ(x->picked_kind, 77);  // not touched
        EXPECT_EQ(z->by_command, -1);
        EXPECT_EQ(z->by_lock_layer, 0);
    }
}

TEST_F(Picks, HiddenAndLockedLayersAndTheStartIndex)
{
    at(300, 300);
    z->disp_layer[2] = 0;  // the line's layer hidden
    EXPECT_EQ(pick_primitive_filtered(1, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(pick_primitive_filtered(1, 0, 0, 0, 0, 1, 0), line);
    z->disp_layer[2] = 1;
    z->lock_layer[2] = 1;
    // With locked layers skipped the nearer line drops out and the circle at 12 units is next; the
    // call after it admits the line again.
    EXPECT_EQ(pick_primitive_filtered(1, 1, 0, 0, 0, 0, 1), circle);
    EXPECT_EQ(pick_primitive_filtered(1, 1, 0, 0, 0, 0, 0), line);
    // The search start index is used once.
    x->pick_filter = circle;
    // The line was written before the circle, so a search that starts at the circle's index never
    // reaches it, although it is nearer.
    EXPECT_EQ(pick_primitive_filtered(1, 1, 0, 0, 0, 0, 0), circle);
    EXPECT_EQ(x->pick_filter, 0);
}

TEST_F(Picks, TheUnlockedPickNeverReturnsALockedPrimitive)
{
    // This point is 1 unit from the line and 6 from the circle, but both layers are locked and the
    // texts are far off, so the unlocked pick must miss.
    at(300, 306);
    z->lock_layer[2] = 1;
    z->lock_layer[3] = 1;
    x->pick_distance = 5;
    x->picked_kind = 3;
    EXPECT_EQ(pick_unlocked_primitive(), -1);
    EXPECT_EQ(x->error_flag, 1);
    EXPECT_EQ(x->last_written, -1);
    EXPECT_EQ(x->pick_distance, 5);  // kept on a miss
    EXPECT_EQ(x->picked_kind, 3);
    EXPECT_EQ(z->by_lock_layer, 0);
    // The locks are still set; the line is found because the previous pick left by_lock_layer at
    // 0.
    EXPECT_EQ(snap_pick_any(), line);
    EXPECT_EQ(x->error_flag, 0);
    EXPECT_EQ(x->picked_kind, 2);
    EXPECT_EQ(x->pick_distance, 1);
}

TEST_F(Picks, FreeLayerAndGroupNumbers)
{
    EXPECT_EQ(find_free_layer(2), 5);  // 2, 3 and 4 are used
    EXPECT_EQ(find_free_group(1), 2);
}

TEST(PopUpMove, TheOpenBarGoesToTheOtherEdge)
{
    shell_test::AppInstall app;
    app.create(800, 600);
    Xval* x = host_xval();
    FloatBar* bar = x->popup_bar;
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->height, 0);
    // The fraction shows rounding: 300.7 must give 301, where truncation would give 300.
    x->cursor_x = 300.7;
    x->cursor_y = 50;

    popup_hide();
    const int kept_x = bar->x, kept_y = bar->y;
    popup_move_to_cursor();  // closed: nothing
    EXPECT_EQ(bar->x, kept_x);
    EXPECT_EQ(bar->y, kept_y);

    popup_show();
    EXPECT_EQ(bar->shown, 1);
    EXPECT_EQ(bar->on_screen, 1);
    floatbar_show_at(4, 10, 20, 1);  // upper half
    popup_move_to_cursor();
    int want_x = 301, want_y = 600 - bar->height;  // kept inside the view
    floatbar_clamp_to_view(bar, &want_x, &want_y, 800, 600);
    EXPECT_EQ(bar->x, want_x);
    EXPECT_EQ(bar->y, want_y);
    EXPECT_GT(bar->y + bar->height / 2, 300);
    // The pointer has not moved since the first call, yet the bar now goes to the top: the edge is
    // chosen from the bar's own place, not from the pointer's.
    popup_move_to_cursor();  // now in the lower half
    EXPECT_EQ(bar->y, x->txm_hdist[0]);
}

}  // namespace
