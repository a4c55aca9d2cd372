// The geometry durira's commands share.
#include "plugins/sheets/durira/durira_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using durira::Vec;

TEST(DuriraGeometry, PolarPointAtDistanceZeroIsItsPointExactly)
{
    const Vec p = durira::polar_point(0.1, -7.3, 33.3, 0, 3.141592653589793);
    EXPECT_EQ(p.x, 0.1);
    EXPECT_EQ(p.y, -7.3);
    const Vec q = durira::polar_point(10, 20, 90, 5, 3.141592653589793);
    // cos of 90 degrees comes out as a tiny non-zero number in doubles, hence the tolerance here,
    // while distance 0 above is compared exactly.
    EXPECT_NEAR(q.x, 10, 1e-12);
    EXPECT_NEAR(q.y, 25, 1e-12);
}

TEST(DuriraGeometry, LineIntersectionReportsParallelLinesInsteadOfAPoint)
{
    struct Case {
        Vec a1, a2, b1, b2;
        bool crosses;
        Vec at;
    };
    // The same line twice counts as parallel, since its cross product is 0 as well. The last case
    // crosses far outside both segments, at t = -1000, because the lines are taken as infinite.
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true, {5, 0}},
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false, {}},           // parallel
        {{0, 0}, {10, 0}, {20, 0}, {30, 0}, false, {}},          // the same line
        {{3, 3}, {3, 3}, {0, 0}, {1, 1}, false, {}},             // no direction
        {{0, 0}, {1e6, 1}, {0, 1}, {1e6, 2}, false, {}},         // parallel, long
        {{1000, 1000}, {1001, 1000}, {0, 0}, {0, 1}, true, {0, 1000}},
    };
    for (const Case& c : cases) {
        // No case crosses at (-1, -1), so finding -1 afterwards shows that a refused pair left the
        // output alone.
        Vec out{-1, -1};
        EXPECT_EQ(durira::line_intersection(c.a1, c.a2, c.b1, c.b2, out), c.crosses);
        if (c.crosses) {
            EXPECT_NEAR(out.x, c.at.x, 1e-9);
            EXPECT_NEAR(out.y, c.at.y, 1e-9);
        } else {
            EXPECT_EQ(out.x, -1);  // untouched
        }
    }
}

}  // namespace
