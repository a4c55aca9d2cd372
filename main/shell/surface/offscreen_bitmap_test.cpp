/*
 * Checks the making, keeping, clearing, copying and freeing of off-screen bitmaps, and stretched
 * copying between contexts. Creation takes an existing bitmap and a size rule and returns either
 * that bitmap or another one, so the cases compare pointers and go on with the returned one. Pixel
 * counts and single pixels then show what was filled or copied. One case passes a null bitmap to
 * the clear function, which then works on the view surface.
 */
#include "main/host/view/offscreen_bitmap.h"

#include <gtest/gtest.h>

#include "main/shell/view/shell_test_support.h"
#include "platform/gfx/image_dc.h"

namespace {

using shell_test::count_color;

TEST(OffscreenBitmap, SizeRulesDecideWhetherTheBitmapIsKept)
{
    // The starting bitmap is 100 x 50. It is kept for 80 x 40 under OFFSCREEN_AT_LEAST, since 100
    // >= 80 and 50 >= 40, but not for 120 x 50, since 100 < 120 although the heights match.
    const struct {
        int width, height, rule;
        bool kept;
    } cases[] = {
        {80, 40, OFFSCREEN_AT_LEAST, true},  {80, 40, OFFSCREEN_SAME_SIZE, false},
        {80, 40, OFFSCREEN_AT_MOST, false},  {120, 60, OFFSCREEN_AT_MOST, true},
        {100, 50, OFFSCREEN_SAME_SIZE, true}, {120, 50, OFFSCREEN_AT_LEAST, false},
    };
    for (const auto& c : cases) {
        OffscreenBitmap* b = offscreen_create(nullptr, 100, 50, 0, OFFSCREEN_SAME_SIZE);
        ASSERT_NE(b, nullptr);
        OffscreenBitmap* r = offscreen_create(b, c.width, c.height, 0, c.rule);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r == b, c.kept) << c.width << " x " << c.height << " rule " << c.rule;
        if (!c.kept) {
            EXPECT_EQ(r->width, c.width);
            EXPECT_EQ(r->height, c.height);
            EXPECT_EQ(r->dc->width(), c.width);
        }
        // r is b or its replacement, so b is not freed separately.
        offscreen_free(r);
    }
}

TEST(OffscreenBitmap, AKeptBitmapIsClearedUnlessTheColourIsMinusTwo)
{
    OffscreenBitmap* b = offscreen_create(nullptr, 10, 10, 0x00FF00, OFFSCREEN_SAME_SIZE);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->background, 0x00FF00);
    EXPECT_EQ(count_color(b->dc, 0x00FF00, 0, 0, 10, 10), 100);
    b->dc->set_pixel(3, 4, 0x123456);

    // Without clearing, both the marked pixel and the recorded background survive.
    EXPECT_EQ(offscreen_create(b, 10, 10, OFFSCREEN_NO_CLEAR, OFFSCREEN_SAME_SIZE), b);
    EXPECT_EQ(b->dc->get_pixel(3, 4), 0x123456u);
    EXPECT_EQ(b->background, 0x00FF00);

    EXPECT_EQ(offscreen_create(b, 10, 10, 0xFF, OFFSCREEN_SAME_SIZE), b);
    EXPECT_EQ(count_color(b->dc, 0xFF, 0, 0, 10, 10), 100);
    EXPECT_EQ(b->background, 0xFF);

    // A replacement keeps the old background colour and, with -2, is not
    // cleared; clearing with -1 then uses that colour.
    OffscreenBitmap* r = offscreen_create(b, 4, 4, OFFSCREEN_NO_CLEAR, OFFSCREEN_SAME_SIZE);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->background, 0xFF);
    EXPECT_EQ(offscreen_clear(r, OFFSCREEN_OWN_COLOR), 0xFF);
    EXPECT_EQ(count_color(r->dc, 0xFF, 0, 0, 4, 4), 16);
    // Freeing returns null, so a caller can assign the result to the pointer it held; null input
    // is accepted.
    EXPECT_EQ(offscreen_free(r), nullptr);
    EXPECT_EQ(offscreen_free(nullptr), nullptr);
}

TEST(OffscreenBitmap, ASurfaceThatCannotBeMadeIsReportedNotHandedOut)
{
    EXPECT_EQ(offscreen_create(nullptr, -1, 10, 0, OFFSCREEN_SAME_SIZE), nullptr);
    EXPECT_EQ(offscreen_create(nullptr, 40000, 10, 0, OFFSCREEN_SAME_SIZE), nullptr);
    EXPECT_EQ(offscreen_create(nullptr, 30000, 30000, 0, OFFSCREEN_SAME_SIZE), nullptr);
    // A side of 0 is a valid (empty) request.
    OffscreenBitmap* empty = offscreen_create(nullptr, 0, 0, 0, OFFSCREEN_SAME_SIZE);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->width, 0);
    EXPECT_NE(empty->dc, nullptr);
    offscreen_free(empty);
}

TEST(OffscreenBitmap, ClearingTheViewSurfaceFillsOnlyTheDrawingArea)
{
    shell_test::ViewHost host(60, 40);
    ASSERT_TRUE(host.ok);
    ZumenRecord* z = host.z();
    // Columns 10 to 49 are 40 and rows 5 to 29 are 25, which gives the 40 * 25 = 1000 pixels
    // counted below.
    z->dvxmin = 10;
    z->dvymin = 5;
    z->dvxmax = 49;  // right and bottom included
    z->dvymax = 29;
    host.window().fill(0x000000);
    offscreen_clear(nullptr, 0x00FFFF);
    EXPECT_EQ(host.x()->view_bitmap->background, 0x00FFFF);
    // Black again, so that the second clear has to paint the colour remembered from the first.
    host.window().fill(0x000000);
    EXPECT_EQ(offscreen_clear(nullptr, OFFSCREEN_OWN_COLOR), 0x00FFFF);
    platform::ImageDC& w = host.window();
    EXPECT_EQ(count_color(&w, 0x00FFFF, 10, 5, 50, 30), 40 * 25);
    // The same count over the whole view shows that no pixel outside the area was painted.
    EXPECT_EQ(count_color(&w, 0x00FFFF, 0, 0, 60, 40), 40 * 25);
}

TEST(OffscreenBitmap, StretchBlitNeedsBothContexts)
{
    OffscreenBitmap* src = offscreen_create(nullptr, 2, 2, 0x0000FF, OFFSCREEN_SAME_SIZE);
    OffscreenBitmap* dst = offscreen_create(nullptr, 8, 8, 0xFFFFFF, OFFSCREEN_SAME_SIZE);
    src->dc->set_pixel(1, 1, 0x00FF00);
    EXPECT_EQ(stretch_blit(dst->dc, 0, 0, 4, 4, src->dc, 0, 0, 2, 2, static_cast<int>(platform::BLT_SRCCOPY)), 1);
    // Doubling both sides turns a source pixel into a 2 x 2 block: (1, 1) lands on (2, 2) to (3,
    // 3), and (4, 4) is already outside.
    EXPECT_EQ(dst->dc->get_pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(dst->dc->get_pixel(3, 3), 0x00FF00u);
    EXPECT_EQ(dst->dc->get_pixel(4, 4), 0xFFFFFFu);
    // AND with the source: white stays the source colour, outside unchanged.
    EXPECT_EQ(stretch_blit(dst->dc, 4, 4, 2, 2, src->dc, 0, 0, 2, 2, static_cast<int>(platform::BLT_SRCAND)), 1);
    EXPECT_EQ(dst->dc->get_pixel(4, 4), 0x0000FFu);
    EXPECT_EQ(stretch_blit(nullptr, 0, 0, 4, 4, src->dc, 0, 0, 2, 2, 0), 0);
    EXPECT_EQ(stretch_blit(dst->dc, 0, 0, 4, 4, nullptr, 0, 0, 2, 2, 0), 0);
    offscreen_free(src);
    offscreen_free(dst);
}

TEST(OffscreenBitmap, PicturesAndCopiesForTheHost)
{
    uint32_t pixels[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    OffscreenBitmap* a = offscreen_from_pixels(nullptr, pixels, 2, 2);
    ASSERT_NE(a, nullptr);
    // Pixels are given row by row from the top with width 2: index 1 is (1, 0) and index 2 is (0,
    // 1).
    EXPECT_EQ(a->dc->get_pixel(1, 0), 0x00FF00u);
    EXPECT_EQ(a->dc->get_pixel(0, 1), 0xFF0000u);
    EXPECT_EQ(offscreen_dc(a), a->dc);
    OffscreenBitmap* b = offscreen_copy(nullptr, a);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(shell_test::pixels_of(b->dc), shell_test::pixels_of(a->dc));
    EXPECT_EQ(offscreen_copy(b, nullptr), nullptr);  // frees b
    OffscreenBitmap* e = offscreen_new_empty();
    EXPECT_EQ(e->dc, nullptr);
    EXPECT_EQ(offscreen_dc(nullptr), nullptr);
    // An empty bitmap has no context, yet it is freed like the others.
    offscreen_free(e);
    offscreen_free(a);
}

}  // namespace
