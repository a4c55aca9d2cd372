// DRAGVIEW in a host: a drag with the left button moves the view window by
// the dragged distance, the view follows the mouse while the button is
// held, the grid is hidden during the command, and the right button ends
// it.
#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc.h"
#include "plugins/aids/aids_test_support.h"

namespace {

using aids_test::AidsTest;

// The host's queue service, counted.
int g_drag_grid_queued = 0;
std::string g_drag_queued;
int (*g_drag_queue_kept)(const char*) = nullptr;
int drag_count_queue(const char* command)
{
    ++g_drag_grid_queued;
    g_drag_queued += command != nullptr ? command : "";
    return 1;
}

// The view as the first copy of the off-screen bitmap left it.
int (*g_drag_blit_kept)(HostDC, double, double, OffscreenBitmap*, int) = nullptr;
int g_drag_blits = 0;
platform::ColorRef g_drag_at_old = 0, g_drag_at_new = 0;
int drag_watch_blit(HostDC dc, double px, double py, OffscreenBitmap* bitmap, int type)
{
    const int done = g_drag_blit_kept(dc, px, py, bitmap, type);
    if (g_drag_blits++ == 0 && host_test::scripted_view != nullptr) {
        g_drag_at_old = host_test::scripted_view->get_pixel(200, 100);
        g_drag_at_new = host_test::scripted_view->get_pixel(200, 140);
    }
    return done;
}

OffscreenBitmap* drag_no_bitmap(OffscreenBitmap*, int, int, int, int) { return nullptr; }

class Dragview : public AidsTest {
protected:
    void SetUp() override
    {
        AidsTest::SetUp();
        g_drag_grid_queued = 0;
        g_drag_queued.clear();
        g_drag_blits = 0;
    }
    void run_drag() { run("DRAGVIEW", "DRAGVIEW.DLL"); }
    struct Window {
        double x1, y1, x2, y2;
    };
    Window window() const { return {z->dwxmin, z->dwymin, z->dwxmax, z->dwymax}; }
};

TEST_F(Dragview, AReleaseMovesTheViewWindowByTheDraggedDistance)
{
    const Window before = window();
    s.press(200, 200).move(250, 220).move(300, 250).release(300, 250).right_click(300, 250);
    run_drag();
    const Window after = window();
    EXPECT_NEAR(after.x1, before.x1 - 100, 1e-6);
    EXPECT_NEAR(after.y1, before.y1 - 50, 1e-6);
    EXPECT_NEAR(after.x2, before.x2 - 100, 1e-6);
    EXPECT_NEAR(after.y2, before.y2 - 50, 1e-6);
}

TEST_F(Dragview, AClickWithoutMovementLeavesTheView)
{
    const Window before = window();
    s.click(200, 200).right_click(200, 200);
    run_drag();
    const Window after = window();
    EXPECT_EQ(after.x1, before.x1);
    EXPECT_EQ(after.y1, before.y1);
    EXPECT_EQ(after.x2, before.x2);
    EXPECT_EQ(after.y2, before.y2);
}

TEST_F(Dragview, TheRightButtonBeforeAnyDragEndsTheCommand)
{
    const Window before = window();
    // The drag after the right button no longer reaches the command.
    s.right_click(200, 200).press(200, 200).move(300, 300).release(300, 300);
    run_drag();
    EXPECT_EQ(window().x1, before.x1);
    EXPECT_EQ(window().y1, before.y1);
}

TEST_F(Dragview, TheGridIsSwitchedOffForTheDragAndOnAfterIt)
{
    Xproc* t = host_xproc();
    g_drag_queue_kept = t->host_queue_command;
    t->host_queue_command = &drag_count_queue;
    x->grid_on = 1;
    s.press(200, 200).move(260, 200).release(260, 200).right_click(260, 200);
    run_drag();
    EXPECT_EQ(g_drag_grid_queued, 2);
    EXPECT_EQ(g_drag_queued, "MM_MM_");
    // Without the grid nothing is queued.
    g_drag_grid_queued = 0;
    g_drag_queued.clear();
    x->grid_on = 0;
    s.press(200, 200).move(260, 200).release(260, 200).right_click(260, 200);
    run_drag();
    EXPECT_EQ(g_drag_grid_queued, 0);
    t->host_queue_command = g_drag_queue_kept;
}

TEST_F(Dragview, WhileTheButtonIsHeldTheViewShowsTheDrawingShifted)
{
    xtov_set_line(z, nullptr, 0, 0, 100, 100, 300, 100, 0, 1, 1, 1);
    Xproc* t = host_xproc();
    g_drag_blit_kept = t->host_blit_bitmap;
    t->host_blit_bitmap = &drag_watch_blit;
    const Window before = window();
    s.press(200, 300).move(200, 340).release(200, 340).right_click(200, 340);
    run_drag();
    t->host_blit_bitmap = g_drag_blit_kept;
    ASSERT_GE(g_drag_blits, 1);
    const platform::ColorRef background = z->back_color & 0xFFFFFF;
    // The line 40 pixels lower, nothing left where it was.
    EXPECT_NE(g_drag_at_new & 0xFFFFFF, background);
    EXPECT_EQ(g_drag_at_old & 0xFFFFFF, background);
    // On release the window moved, and the drawing did not.
    EXPECT_NEAR(window().y1, before.y1 - 40, 1e-6);
    EXPECT_EQ(s.dump(), plugin_test::line_row(100, 100, 300, 100));
}

TEST_F(Dragview, WithoutAnOffscreenBitmapTheDragEndsAndTheViewStays)
{
    Xproc* t = host_xproc();
    auto kept = t->offscreen_create;
    t->offscreen_create = &drag_no_bitmap;
    const Window before = window();
    s.press(200, 200).move(300, 250).release(300, 250);
    run_drag();
    t->offscreen_create = kept;
    EXPECT_EQ(window().x1, before.x1);
    EXPECT_EQ(window().y1, before.y1);
}

}  // namespace
