/*
 * Checks the bounding boxes of small drawings built in memory, and the quick test of a
 * four-cornered box against a rectangle. The extents helper gathers the four output values and the
 * taken flag into one struct, so each case can compare sides by name. Expected values are in
 * stored units with y growing downwards, so the upper half of an arc has negative y.
 */
#include "main/drawlib/geometry/drawing_extents.h"

#include <gtest/gtest.h>

#include <cmath>

#include "main/drawlib/store/drawlib_test_support.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

using namespace drawlib_test;

struct Box {
    double x0, y0, x1, y1;
    int taken;
};

Box extents(ZumenRecord* z, int start = 0, int centres = 0)
{
    Box b{};
    b.taken = xtov_extents(z, start, &b.x0, &b.y0, &b.x1, &b.y1, centres);
    return b;
}

TEST(Extents, EmptyDrawingGivesTheDefaultBox)
{
    ScopedDrawing d;
    const Box b = extents(d.get());
    EXPECT_EQ(b.taken, 0);
    EXPECT_EQ(b.x0, -33554431.0);
    EXPECT_EQ(b.y1, 33554431.0);
    double x0, y0, x1, y1;
    EXPECT_EQ(xtov_gmxmn(d.get(), 0, &x0, &y0, &x1, &y1), 0);
    EXPECT_EQ(x1, 33554431.0);
}

// For 30..60 on radius 10 no quadrant point is passed, so the end points alone set the box: x from
// 10 cos 60 = 5 to 10 cos 30, y from -10 sin 60 to -10 sin 30 = -5. Counting the centre then pulls
// the left side to 0 and the bottom to 0.
TEST(Extents, ArcsCountWithTheirOwnArc)
{
    ScopedDrawing d;
    arc(d.get(), 0, 0, 10, 0, 360);
    Box b = extents(d.get());
    EXPECT_EQ(b.taken, 1);
    EXPECT_NEAR(b.x0, -10, 1e-9);
    EXPECT_NEAR(b.y0, -10, 1e-9);
    EXPECT_NEAR(b.x1, 10, 1e-9);
    EXPECT_NEAR(b.y1, 10, 1e-9);

    ScopedDrawing a;
    arc(a.get(), 0, 0, 10, 30, 60);
    b = extents(a.get());
    EXPECT_NEAR(b.x0, 5, 1e-9);
    EXPECT_NEAR(b.y0, -10 * std::sin(M_PI / 3), 1e-9);
    EXPECT_NEAR(b.x1, 10 * std::cos(M_PI / 6), 1e-9);
    EXPECT_NEAR(b.y1, -5, 1e-9);
    a->gmxmn_center_sw = 1;
    double x0, y0, x1, y1;
    xtov_gmxmn(a.get(), 0, &x0, &y0, &x1, &y1);
    EXPECT_NEAR(x0, 0, 1e-9);
    EXPECT_NEAR(y1, 0, 1e-9);
    EXPECT_EQ(a->gmxmn_center_sw, 0);

    // Across 0/360: from 350 to 10 passes the point at 0.
    ScopedDrawing s;
    arc(s.get(), 0, 0, 10, 350, 10);
    b = extents(s.get());
    EXPECT_NEAR(b.x1, 10, 1e-9);
}

TEST(Extents, TextsFramesFilterAndStart)
{
    ScopedDrawing d;
    line(d.get(), -5, -5, 0, 0, 2);
    // The end marker's index is where the next primitive goes, so extents from here leave out the
    // line before it.
    const int start = xtov_find_end(d.get(), 0);
    text(d.get(), "AB", 100, 100);  // box 100..120 x 90..100
    frame(d.get(), 300, 300, -10, -20, 10, 20);
    Box b = extents(d.get(), start);
    EXPECT_EQ(b.x0, 100);
    EXPECT_EQ(b.y0, 90);
    // The frame spans 290..310 by 280..320 and sets the right and bottom sides; the text sets the
    // other two.
    EXPECT_EQ(b.x1, 310);
    EXPECT_EQ(b.y1, 320);
    d->by_layer = 2;
    b = extents(d.get());
    EXPECT_EQ(b.x0, -5);
    EXPECT_EQ(b.x1, 0);
    EXPECT_EQ(d->by_layer, 2);  // not reset
}

TEST(Extents, BoxMayMeetRect)
{
    const double inside[8] = {1, 1, 2, 1, 2, 2, 1, 2};
    const double left[8] = {-5, 1, -4, 1, -4, 2, -5, 20};
    // No corner lies inside the rectangle, yet the box encloses it, so the answer must be 1.
    const double around[8] = {-5, -5, 15, -5, 15, 15, -5, 15};
    EXPECT_EQ(xtov_box_may_meet_rect(inside, 0, 0, 10, 10), 1);
    EXPECT_EQ(xtov_box_may_meet_rect(left, 0, 0, 10, 10), 0);
    EXPECT_EQ(xtov_box_may_meet_rect(around, 0, 0, 10, 10), 1);
}

}  // namespace
