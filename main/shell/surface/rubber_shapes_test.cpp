/*
 * Draws rubber-band shapes into a 200 by 150 view and judges them by its pixels. Some tests
 * compare a snapshot of the whole view before and after the calls; others black the view out
 * first, so that every lit pixel must come from the shape. The shapes go to the view surface,
 * because the context passed is null. The pen cached between calls is state the tests share, so
 * the fixture releases it after each one.
 */
#include "main/shell/surface/rubber_shapes.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "main/shell/view/shell_test_support.h"

namespace {

using shell_test::pixels_of;

struct RubberTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(host.ok);
        // A background that is not one colour, so that every change shows.
        platform::ImageDC& w = host.window();
        // Neighbouring pixels differ: (1, 1) holds 7 ^ 13 ^ 1 = 11 and (10, 10) holds 70 ^ 130 ^
        // 100 = 160. The mask keeps the value within 24 colour bits.
        for (int y = 0; y < w.height(); ++y)
            for (int x = 0; x < w.width(); ++x)
                w.set_pixel(x, y, static_cast<uint32_t>((x * 7) ^ (y * 13) ^ (x * y)) & 0xFFFFFF);
    }
    // The release width draws nothing and only drops the cached pen, so no test starts with the
    // pen of the one before. Googletest runs this even when SetUp failed.
    void TearDown() override { rubber_draw_shape(nullptr, RUBBER_RELEASE_PEN, 0, 0, 0, 0, 0, 0, 0, 0); }
    platform::DeviceContext* dc() { return host.surface_dc(); }
    shell_test::ViewHost host{200, 150};
};

// Exclusive-or undoes itself, since (p ^ c) ^ c = p, but only if both calls touch exactly the same
// pixels the same number of times. The cases therefore include clipped, dashed and wide figures,
// where the pixel set is hardest to repeat.
TEST_F(RubberTest, DrawingAnyShapeTwiceWithExclusiveOrLeavesTheViewAsItWas)
{
    const struct {
        const char* what;
        int width, color;
        double x1, y1, x2, y2;
        int shape, style;
    } cases[] = {
        {"line inside", 1, 0xFFFFFF, 10, 10, 120, 90, RUBBER_LINE, platform::PEN_SOLID},
        {"line across the edges", 1, 0x00FF00, -50, 20, 400, 140, RUBBER_LINE, platform::PEN_SOLID},
        {"dashed line", 1, 0xFF00FF, 0, 75, 199, 75, RUBBER_LINE, platform::PEN_DASH},
        {"wide line", 5, 0x00FFFF, 30, 140, 170, 5, RUBBER_LINE, platform::PEN_SOLID},
        {"box", 1, 0xFFFFFF, 20, 30, 150, 100, RUBBER_BOX, platform::PEN_SOLID},
        {"box partly outside", 1, 0x0000FF, 150, 100, 260, 190, RUBBER_BOX, platform::PEN_DOT},
        {"cross hair", 1, 0xFFFFFF, 60, 40, 0, 0, RUBBER_CROSS_HAIR, platform::PEN_SOLID},
        {"small cross at the edge", 1, 0xFFFFFF, 3, 147, 0, 0, RUBBER_SMALL_CROSS, platform::PEN_SOLID},
        {"circle", 1, 0xFFFFFF, 100, 75, 40, 0, RUBBER_CIRCLE, platform::PEN_SOLID},
        {"clipped circle", 1, 0x808080, -200, 75, 300, 0, RUBBER_CIRCLE, platform::PEN_SOLID},
        {"circle clipped at a corner", 2, 0xFFFF00, 190, 5, 30, 0, RUBBER_CIRCLE, platform::PEN_SOLID},
        {"small-radius mark", 1, 0xFFFFFF, 50, 50, 1.4, 0, RUBBER_CIRCLE, platform::PEN_SOLID},
        {"mark at the edge", 1, 0xFFFFFF, 0, 0, 0.3, 0, RUBBER_CIRCLE, platform::PEN_SOLID},
    };
    for (const auto& c : cases) {
        // Taken afresh for each case, so that a case that leaves marks behind does not make the
        // later ones fail too.
        const std::vector<uint32_t> before = pixels_of(dc());
        rubber_draw_shape(nullptr, c.width, c.color, c.x1, c.y1, c.x2, c.y2, c.shape, c.style,
                          platform::ROP2_XORPEN);
        // Without this check a shape that drew nothing at all would pass the comparison after the
        // second call.
        EXPECT_NE(pixels_of(dc()), before) << c.what << ": nothing drawn";
        rubber_draw_shape(nullptr, c.width, c.color, c.x1, c.y1, c.x2, c.y2, c.shape, c.style,
                          platform::ROP2_XORPEN);
        EXPECT_EQ(pixels_of(dc()), before) << c.what;
    }
}

TEST_F(RubberTest, ShapesOutsideTheViewDrawNothing)
{
    const std::vector<uint32_t> before = pixels_of(dc());
    rubber_draw_shape(nullptr, 1, 0xFFFFFF, -50, -50, -10, -20, RUBBER_LINE, 0, platform::ROP2_XORPEN);
    // The circle reaches no nearer than 500 - 30 = 470 on either axis, well past the view's 200 by
    // 150.
    rubber_draw_shape(nullptr, 1, 0xFFFFFF, 500, 500, 30, 0, RUBBER_CIRCLE, 0, platform::ROP2_XORPEN);
    // Both points lie inside the view, so only the unknown shape kind 9 can be the reason that
    // nothing appears.
    rubber_draw_shape(nullptr, 1, 0xFFFFFF, 10, 10, 20, 20, 9, 0, platform::ROP2_XORPEN);
    rubber_draw_shape(nullptr, RUBBER_RELEASE_PEN, 0xFFFFFF, 10, 10, 100, 100, RUBBER_LINE, 0,
                      platform::ROP2_XORPEN);
    EXPECT_EQ(pixels_of(dc()), before);
}

TEST_F(RubberTest, ACircleOfRadiusBelowTwoIsASmallMark)
{
    host.window().fill(0);
    rubber_draw_shape(nullptr, 1, 0xFFFFFF, 50, 50, 1.4, 0, RUBBER_CIRCLE, 0, platform::ROP2_COPYPEN);
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (host.window().get_pixel(x, y) != 0) lit.insert({x, y});
    // An X of five pixels about the centre. Comparing the whole set also catches stray pixels
    // elsewhere in the view.
    const std::set<std::pair<int, int>> mark = {{49, 49}, {50, 50}, {51, 51}, {49, 51}, {51, 49}};
    EXPECT_EQ(lit, mark);
}

TEST_F(RubberTest, AClippedCircleDrawsOnlyInsideTheView)
{
    host.window().fill(0);
    ZumenRecord* z = host.z();
    // The circle spans x 30 to 170 and y 5 to 145, so this rectangle cuts off only its top and
    // bottom.
    z->dvxmin = 20;
    z->dvymin = 10;
    z->dvxmax = 179;
    z->dvymax = 139;
    rubber_draw_shape(nullptr, 1, 0xFFFFFF, 100, 75, 70, 0, RUBBER_CIRCLE, 0, platform::ROP2_COPYPEN);
    int inside = 0, outside = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            if (host.window().get_pixel(x, y) == 0) continue;
            // Allows one pixel beyond dvxmax and dvymax, 180 for 179 and 140 for 139.
            const bool in = x >= 20 && x <= 180 && y >= 10 && y <= 140;
            (in ? inside : outside)++;
        }
    // The full circumference is about 440 pixels long and three quarters of it about 330; the
    // bound is lower because a diagonal step lights one pixel for 1.4 of length.
    EXPECT_GT(inside, 250);  // about three quarters of the circle
    EXPECT_EQ(outside, 0);
}

TEST_F(RubberTest, DefaultsComeFromTheHostStateAndTheDrawingsTables)
{
    Xval* x = host.x();
    ZumenRecord* z = host.z();
    host.window().fill(0);
    x->rubber_pen_color = 3;
    z->pen_color[3] = 0x00FF00;
    z->pen_width[3] = 1;
    x->rubber_cursor_kind = 1;  // line style 1: solid
    x->rubber_pen_width = 1;    // draw_modes[1]: exclusive or
    x->rubber_shape = RUBBER_BOX;
    x->rubber_x1 = 10;
    x->rubber_y1 = 20;
    x->rubber_x2 = 60;
    x->rubber_y2 = 70;
    rubber_draw_default();
    EXPECT_EQ(host.window().get_pixel(10, 20), 0x00FF00u);
    EXPECT_EQ(host.window().get_pixel(60, 45), 0x00FF00u);
    // A point within the box stays black: only the outline is drawn.
    EXPECT_EQ(host.window().get_pixel(30, 45), 0u);
    rubber_draw_default();
    EXPECT_EQ(host.window().get_pixel(10, 20), 0u);
    // The context's pen and raster operation are given back.
    EXPECT_EQ(dc()->rop2(), platform::ROP2_COPYPEN);
    // Numbers outside the tables take their first entry instead of reading
    // past them.
    x->rubber_pen_color = 99;
    // The box and its points are still set from above, so a change in the view shows that drawing
    // went on with the fallback entries.
    x->rubber_pen_width = 12;
    const std::vector<uint32_t> before = pixels_of(dc());
    rubber_draw_default();
    EXPECT_NE(pixels_of(dc()), before);
}

}  // namespace
