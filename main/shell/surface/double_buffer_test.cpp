/*
 * Checks the double buffer on a small test view by counting coloured pixels in the window and
 * recording the rectangles that the view surface reports as changed. The cases go from buffering
 * off, through single and nested flushes, to the limits of the ready stack and a resize. Drawing
 * goes through the surface context, so a drawn pixel in the window shows that a flush, or an
 * unbuffered draw, took place.
 */
#include "main/shell/surface/double_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "main/host/view/dc_fill.h"
#include "main/shell/view/shell_test_support.h"

namespace {

using shell_test::count_color;

// Collects the reported rectangles as left, top, right, bottom. The listener keeps a pointer to
// this object, so the object must stay in place while it listens.
struct Flushes {
    std::vector<std::vector<int>> rects;
    void listen()
    {
        view_surface().set_listener(
            [this](int l, int t, int r, int b) { rects.push_back({l, t, r, b}); });
    }
};

TEST(DoubleBuffer, WithTheBufferOffDrawingShowsAtOnceAndFlushesDoNothing)
{
    shell_test::ViewHost host(40, 30);
    ASSERT_TRUE(host.ok);
    Flushes flushes;
    flushes.listen();
    EXPECT_EQ(view_set_double_buffer(0), &host.window());
    EXPECT_EQ(host.x()->back_screen_sw, 0);
    dc_fill_rect(host.surface_dc(), 0, 0, 10, 10, 0x0000FF);
    // The fill excludes right and bottom: 10 x 10 = 100 pixels, in the window without a flush.
    EXPECT_EQ(count_color(&host.window(), 0x0000FF, 0, 0, 40, 30), 100);
    view_flush_double_buffer();
    view_flush_rect(0, 0, 10, 10);
    EXPECT_TRUE(flushes.rects.empty());
}

TEST(DoubleBuffer, WithTheBufferOnOnlyAFlushShowsTheDrawing)
{
    shell_test::ViewHost host(40, 30);
    ASSERT_TRUE(host.ok);
    Flushes flushes;
    flushes.listen();
    host.window().fill(0);
    HostDC dc = view_set_double_buffer(1);
    ASSERT_NE(host.x()->back_buffer, nullptr);
    EXPECT_EQ(dc, host.x()->back_buffer->dc);
    EXPECT_EQ(host.surface_dc(), host.x()->back_buffer->dc);
    EXPECT_EQ(host.x()->back_screen_sw, 1);
    // The back buffer starts in the drawing's background colour.
    EXPECT_EQ(count_color(host.surface_dc(), 0xFFFFFF, 0, 0, 40, 30), 1200);

    dc_fill_rect(host.surface_dc(), 0, 0, 10, 10, 0x0000FF);
    EXPECT_EQ(count_color(&host.window(), 0x0000FF, 0, 0, 40, 30), 0);
    view_flush_rect(0, 0, 5, 5);
    // The flushed 5 x 5 corner lies inside the 10 x 10 square, so 25 coloured pixels arrive.
    EXPECT_EQ(count_color(&host.window(), 0x0000FF, 0, 0, 40, 30), 25);
    view_flush_double_buffer();
    EXPECT_EQ(count_color(&host.window(), 0x0000FF, 0, 0, 40, 30), 100);
    EXPECT_EQ(flushes.rects, (std::vector<std::vector<int>>{{0, 0, 5, 5}, {0, 0, 40, 30}}));

    // Switching it on again keeps a buffer that is large enough.
    OffscreenBitmap* back = host.x()->back_buffer;
    view_set_double_buffer(1);
    EXPECT_EQ(host.x()->back_buffer, back);
    EXPECT_EQ(view_set_double_buffer(0), &host.window());
    EXPECT_EQ(host.x()->back_buffer, nullptr);
}

TEST(DoubleBuffer, ANestedRedrawDoesNotReachTheWindowBeforeTheOuterLevelEnds)
{
    shell_test::ViewHost host(40, 30);
    ASSERT_TRUE(host.ok);
    host.window().fill(0);
    view_set_double_buffer(1);
    EXPECT_EQ(double_buffer_begin(0), 1);  // the outer redraw
    dc_fill_rect(host.surface_dc(), 0, 0, 10, 10, 0x0000FF);
    EXPECT_EQ(double_buffer_begin(0), 2);  // a redraw inside it
    // Level 2 is not ready; after the step down level 1 is not ready either, so leaving the inner
    // redraw releases nothing.
    view_flush_double_buffer();
    EXPECT_EQ(double_buffer_end(), 1);
    view_flush_double_buffer();
    view_flush_rect(0, 0, 40, 30);
    EXPECT_EQ(count_color(&host.window(), 0x0000FF, 0, 0, 40, 30), 0);
    // Only the current level counts: one entered as ready shows at once.
    EXPECT_EQ(double_buffer_begin(1), 2);
    view_flush_double_buffer();
    EXPECT_EQ(count_color(&host.window(), 0x0000FF, 0, 0, 40, 30), 100);
    double_buffer_end();
    EXPECT_EQ(double_buffer_end(), 0);
    // Level 0 is ready, and the flush copies the same picture again, so the count stays 100.
    view_flush_double_buffer();
    EXPECT_EQ(count_color(&host.window(), 0x0000FF, 0, 0, 40, 30), 100);
}

TEST(DoubleBuffer, TheReadyStackWrapsAndNeverGoesBelowZero)
{
    shell_test::ViewHost host(10, 10);
    ASSERT_TRUE(host.ok);
    Xval* x = host.x();
    ASSERT_EQ(x->buffer_mark_capacity, 256);
    // Takes levels 1 to 255, the last entry of 256, with the flag 0 in each.
    for (int i = 1; i < 256; ++i) ASSERT_EQ(double_buffer_begin(0), i);
    EXPECT_EQ(x->buffer_marks[255], 0);
    // Past the last entry: level 0, made ready (no entry 256 is written).
    x->buffer_marks[0] = 0;
    EXPECT_EQ(double_buffer_begin(0), 0);
    EXPECT_EQ(x->buffer_marks[0], 1);
    EXPECT_EQ(double_buffer_begin(0), 1);

    EXPECT_EQ(double_buffer_end(), 0);
    x->buffer_marks[0] = 0;
    // The step down would give -1: the level stays 0 and its cleared flag is set back to 1.
    EXPECT_EQ(double_buffer_end(), 0);
    EXPECT_EQ(x->buffer_marks[0], 1);
    EXPECT_EQ(x->buffer_mark_index, 0);
}

TEST(DoubleBuffer, ResizingTheViewResizesTheBackBuffer)
{
    shell_test::ViewHost host(40, 30);
    ASSERT_TRUE(host.ok);
    view_set_double_buffer(1);
    view_surface().resize(70, 50);
    ASSERT_NE(host.x()->back_buffer, nullptr);
    EXPECT_EQ(host.x()->back_buffer->width, 70);
    EXPECT_EQ(host.x()->back_buffer->height, 50);
    EXPECT_EQ(host.x()->view_bitmap->width, 70);
    EXPECT_EQ(host.surface_dc(), host.x()->back_buffer->dc);
    // The window context stays the same object and is itself resized; the surface goes on drawing
    // into the back buffer.
    EXPECT_EQ(host.x()->view_dc, &host.window());
    EXPECT_EQ(host.window().width(), 70);
}

}  // namespace
