#include "main/drawlib/geometry/polyline_chain.h"

#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/store/drawlib_test_support.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

using namespace drawlib_test;

struct Ends {
    int x1, y1, x2, y2;
};

Ends ends(const ZumenRecord* z, int i)
{
    return {z->slot_array[3][i], z->slot_array[4][i], z->slot_array[5][i], z->slot_array[6][i]};
}

// A square (0,0)-(100,100) given in scrambled order and directions.
void scrambled_square(ZumenRecord* z, int group = 1, int layer = 1)
{
    line(z, 0, 100, 100, 100, layer, group);  // top, reversed
    line(z, 0, 0, 100, 0, layer, group);      // bottom
    line(z, 0, 0, 0, 100, layer, group);      // left, reversed
    line(z, 100, 100, 100, 0, layer, group);  // right, reversed
}

TEST(PolylineSort, ScrambledSquareComesOutAsAChain)
{
    ScopedDrawing d;
    scrambled_square(d.get());
    int first = 0, end = 0;
    EXPECT_EQ(xtov_sort_polyline(d.get(), 0, -1, -1, &first, &end), 4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 4);
    for (int i = 0; i < 4; ++i) {
        const Ends a = ends(d.get(), i), b = ends(d.get(), (i + 1) % 4);
        EXPECT_EQ(a.x2, b.x1) << i;
        EXPECT_EQ(a.y2, b.y1) << i;
    }
    // The search for the third side ran on to the end marker before taking
    // the bottom by its end.
    EXPECT_EQ(d->polyline_sort_state[0], 4);
    EXPECT_EQ(d->polyline_sort_state[1], -1);
}

TEST(PolylineSort, EndsJoinWithinASquareOfFiveUnits)
{
    ScopedDrawing d;
    line(d.get(), 0, 0, 100, 0);
    line(d.get(), 104, 4, 200, 4);
    EXPECT_EQ(xtov_sort_polyline(d.get(), 0, -1, -1, nullptr, nullptr), 2);
    EXPECT_EQ(d->polyline_sort_state[0], 2);  // stopped at the end marker
    EXPECT_EQ(d->polyline_sort_state[1], -1);

    ScopedDrawing e;
    line(e.get(), 0, 0, 100, 0);
    line(e.get(), 105, 0, 200, 0);
    EXPECT_EQ(xtov_sort_polyline(e.get(), 0, -1, -1, nullptr, nullptr), 1);
}

TEST(PolylineSort, LinesOfOtherLayersAreNeitherMovedNorTurned)
{
    ScopedDrawing d;
    line(d.get(), 0, 0, 100, 0, 1);
    line(d.get(), 50, 50, 100, 0, 2);    // touches by its end
    line(d.get(), 100, 100, 100, 0, 1);  // touches by its end too
    EXPECT_EQ(xtov_sort_polyline(d.get(), 0, 1, -1, nullptr, nullptr), 2);
    const Ends o = ends(d.get(), 2);  // exchanged with the right side
    EXPECT_EQ(o.x1, 50);  // still from (50, 50) to (100, 0)
    EXPECT_EQ(o.y1, 50);
    const Ends second = ends(d.get(), 1);
    EXPECT_EQ(second.x1, 100);  // the right side moved next, turned round
    EXPECT_EQ(second.y1, 0);
    EXPECT_EQ(second.y2, 100);
}

TEST(PolylineSort, NoSuitableFirstLine)
{
    ScopedDrawing d;
    int first = 0, end = 0;
    EXPECT_EQ(xtov_sort_polyline(d.get(), 0, -1, -1, &first, &end), -1);
    EXPECT_EQ(first, -1);
    line(d.get(), 0, 0, 1, 1, 1);
    EXPECT_EQ(xtov_sort_polyline(d.get(), 0, 9, -1, &first, &end), -1);
    EXPECT_EQ(first, 0);  // the chain position stays reported
    EXPECT_EQ(end, 1);
    d->slot_array[0][1] = SLOT_COMMAND_MARK;  // a command mark ends the walk too
    d->slot_array[0][2] = SLOT_END;
    line(d.get(), 5, 5, 6, 6, 9);
    EXPECT_EQ(xtov_sort_polyline(d.get(), 0, 9, -1, &first, &end), -1);
    EXPECT_EQ(d->polyline_sort_state[1], -2);
}

TEST(InsideGroup, WindingTestWithoutTouchingTheDrawing)
{
    ScopedDrawing d;
    line(d.get(), 500, 500, 600, 500, 1, 9);  // another group in between
    scrambled_square(d.get(), 5);
    const std::string before = drawing_dump(d.get());
    EXPECT_EQ(xtov_inside_group(d.get(), 50, 50, 5, 0), 1);
    EXPECT_EQ(xtov_inside_group(d.get(), 150, 50, 5, 0), 0);
    EXPECT_EQ(xtov_inside_group(d.get(), 50, 50, 6, 0), -1);
    EXPECT_EQ(drawing_dump(d.get()), before);
    d->disp_layer[1] = 0;  // hidden lines do not count
    EXPECT_EQ(xtov_inside_group(d.get(), 50, 50, 5, 0), -1);
}

TEST(InsideGroup, ArrayForm)
{
    const double xs[5] = {0, 10, 10, 0, 0}, ys[5] = {0, 0, 10, 10, 0};
    EXPECT_EQ(xtov_point_in_chain(5, 5, xs, ys, 5), 1);
    EXPECT_EQ(xtov_point_in_chain(15, 5, xs, ys, 5), 0);
    EXPECT_EQ(xtov_point_in_chain(0, 0, xs, ys, 5), 0);  // a vertex adds nothing
}

}  // namespace

#include "main/drawlib/display/view_window.h"

namespace {

TEST(PointsToScreen, GoThroughTheDrawingTransformThenTheView)
{
    ScopedDrawing d;
    xtov_make_window_d(d.get(), 0, 0, 0, 1000, 1000, 0, 0, 100, 100);
    d->trans_dx = 200;  // the drawing transform moves everything 200 units right
    int32_t xs[2] = {0, 500}, ys[2] = {0, 300};
    xtov_points_to_screen(d.get(), xs, ys, 2);
    EXPECT_EQ(xs[0], xtov_fn_mcx(d.get(), 200));
    EXPECT_EQ(ys[0], xtov_fn_mcy(d.get(), 0));
    EXPECT_EQ(xs[1], xtov_fn_mcx(d.get(), 700));
    EXPECT_EQ(ys[1], xtov_fn_mcy(d.get(), 300));
    // One pixel per ten units at this window.
    EXPECT_EQ(xs[1] - xs[0], 50);
}

}  // namespace
