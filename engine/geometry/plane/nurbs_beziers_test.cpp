#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/geometry/plane/nurbs_beziers.h"
#include "engine/geometry/plane/spline_points.h"

namespace {

NurbsPoint nurbs_test_bezier(const std::vector<NurbsPoint>& b, size_t span, double t)
{
    const NurbsPoint* p = b.data() + 3 * span;
    double x, y;
    BezierPoint2D(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, t, &x, &y);
    return {x, y, 0};
}

// A uniform cubic B-spline whose knots do not clamp its ends (the curve
// runs from knot 3 to knot 5): its two spans, exactly; and one whose knots
// clamp it to one span.
TEST(NurbsBeziers, UnclampedAndRepeatedKnotsGiveTheCurveExactly)
{
    const std::vector<NurbsPoint> controls = {{0, 0, 0}, {10, 20, 0}, {20, -5, 0}, {30, 15, 0}, {40, 0, 0}};
    for (const std::vector<double>& knots :
         {std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8}, std::vector<double>{0, 0, 0, 0, 2, 2, 2, 2, 2}}) {
        std::vector<NurbsPoint> b;
        ASSERT_TRUE(NurbsToCubicBeziers(3, knots, controls, {}, 1e-9, &b));
        const double start = knots[3];
        const size_t spans = (b.size() - 1) / 3;
        ASSERT_GE(spans, 1u);
        // Each span is one knot span; the parameter runs across it evenly.
        std::vector<double> breaks = {start};
        for (size_t k = 4; k <= 5; ++k)
            if (knots[k] > breaks.back()) breaks.push_back(knots[k]);
        ASSERT_EQ(breaks.size() - 1, spans);
        for (size_t s = 0; s < spans; ++s)
            for (double t : {0.0, 0.2, 0.5, 0.8, 1.0}) {
                const NurbsPoint want = NurbsPointAt(3, knots, controls, {}, breaks[s] + (breaks[s + 1] - breaks[s]) * t);
                const NurbsPoint got = nurbs_test_bezier(b, s, t);
                EXPECT_NEAR(got.x, want.x, 1e-10);
                EXPECT_NEAR(got.y, want.y, 1e-10);
            }
    }
}

// Data that make no curve are refused, and a spline past the span limit.
TEST(NurbsBeziers, DataThatMakeNoCurveAreRefused)
{
    const std::vector<NurbsPoint> four = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    std::vector<NurbsPoint> b;
    EXPECT_FALSE(NurbsToCubicBeziers(3, {0, 0, 0, 0, 1, 1, 1}, four, {}, 1e-9, &b));          // a knot short
    EXPECT_FALSE(NurbsToCubicBeziers(3, {0, 0, 0, 0, 1, 1, 1, 0.5}, four, {}, 1e-9, &b));     // decreasing
    EXPECT_FALSE(NurbsToCubicBeziers(3, {1, 1, 1, 1, 1, 1, 1, 1}, four, {}, 1e-9, &b));       // no domain
    EXPECT_FALSE(NurbsToCubicBeziers(3, {0, 0, 0, 0, 1, 1, 1, 1}, four, {1, 0, 1, 1}, 1e-9, &b));  // a weight of 0
    EXPECT_FALSE(NurbsToCubicBeziers(0, {0, 1, 2, 3}, four, {}, 1e-9, &b));                   // degree 0
    EXPECT_FALSE(NurbsToCubicBeziers(3, {0, 0, 0, 0, NAN, 1, 1, 1}, four, {}, 1e-9, &b));
    EXPECT_TRUE(NurbsToCubicBeziers(3, {0, 0, 0, 0, 1, 1, 1, 1}, four, {}, 1e-9, &b));
    // A degree-5 curve fitted to a tolerance no span count allows.
    const std::vector<NurbsPoint> six = {{0, 0, 0}, {1, 5, 0}, {2, -5, 0}, {3, 5, 0}, {4, -5, 0}, {5, 0, 0}};
    EXPECT_FALSE(NurbsToCubicBeziers(5, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, six, {}, 1e-300, &b, 4));
}

}  // namespace
