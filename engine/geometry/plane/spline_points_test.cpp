// Spline and Bezier segment points and the interpolating cubic B-spline.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/geometry/plane/spline_points.h"

namespace {

TEST(SplinePoints, SegmentWeightsSumToOneAndMeetTheirEnds)
{
    // With every control point at the same place the weights' sum is what
    // comes out; with one at 1 and the rest at 0, that point's weight.
    for (double t : {0.0, 0.1, 0.37, 0.5, 0.9, 1.0}) {
        double x, y;
        QuadBSplinePoint2D(1, 2, 1, 2, 1, 2, t, &x, &y);
        EXPECT_NEAR(x, 1, 1e-15);
        EXPECT_NEAR(y, 2, 1e-15);
        BSplinePoint2D(3, -1, 3, -1, 3, -1, 3, -1, t, &x, &y);
        EXPECT_NEAR(x, 3, 1e-15);
        EXPECT_NEAR(y, -1, 1e-15);
        BezierPoint2D(5, 7, 5, 7, 5, 7, 5, 7, t, &x, &y);
        EXPECT_NEAR(x, 5, 1e-14);
        EXPECT_NEAR(y, 7, 1e-14);
        // Single weights.
        BSplinePoint2D(0, 0, 1, 0, 0, 0, 0, 0, t, &x, &y);
        EXPECT_NEAR(x, (3 * t * t * t - 6 * t * t + 4) / 6, 1e-15);
        QuadBSplinePoint2D(0, 0, 0, 0, 1, 0, t, &x, &y);
        EXPECT_NEAR(x, t * t / 2, 1e-15);
        BezierPoint2D(0, 0, 1, 0, 0, 0, 0, 0, t, &x, &y);
        EXPECT_NEAR(x, 3 * t * (1 - t) * (1 - t), 1e-15);
    }
    // At t = 0 the fourth point has weight 0, giving x = (0 + 24 + 0) / 6 = 4 and y = (0 + 0 + 12)
    // / 6 = 2. At t = 1 the first point drops out, giving x = (6 + 0 + 6) / 6 = 2 and y = (0 + 48
    // + 6) / 6 = 9.
    double x, y;
    BSplinePoint2D(0, 0, 6, 0, 0, 12, 6, 6, 0, &x, &y);  // (P0 + 4 P1 + P2) / 6
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, 2);
    BSplinePoint2D(0, 0, 6, 0, 0, 12, 6, 6, 1, &x, &y);  // (P1 + 4 P2 + P3) / 6
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 9);
    // A Bezier segment, unlike the B-spline ones, passes through its first and last control
    // points. The comparison is exact because the end weights come out as exactly 1 and 0.
    BezierPoint2D(1, 2, 9, 9, -9, 9, 3, 4, 0, &x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    BezierPoint2D(1, 2, 9, 9, -9, 9, 3, 4, 1, &x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

// On evenly spaced collinear points (C_{i-1} + 4 C_i + C_{i+1}) / 6 equals C_i, and the
// extrapolated end cells continue the spacing, in x with -2 and 10. The first sweep therefore
// finds corrections of zero and the starting values come back unchanged, which allows exact
// comparison.
TEST(SplinePoints, CollinearEquallySpacedPointsAreTheirOwnControlPoints)
{
    const double xs[] = {0, 2, 4, 6, 8}, ys[] = {1, 2, 3, 4, 5};
    double cx[5], cy[5];
    // The start value is one the call cannot return, so the check on count shows that it was
    // written.
    int count = -1;
    EXPECT_EQ(BSplineControlPoints(5, xs, ys, 0, &count, cx, cy, 1e-9), 0);
    EXPECT_EQ(count, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cx[i], xs[i]);
        EXPECT_EQ(cy[i], ys[i]);
    }
}

// Segment i of the result, on C_{i-1} .. C_{i+2} with the end cells of the
// open or closed curve, starts at D_i.
void ExpectSegmentsStartAtThePoints(const std::vector<double>& xs, const std::vector<double>& ys, bool closed,
                                    double tol)
{
    const int n = static_cast<int>(xs.size());
    std::vector<double> cx(n), cy(n);
    int count = 0;
    // The solver gets a tolerance a thousand times finer than the one checked, because its
    // stopping rule bounds the last correction and not the remaining error. A failed ASSERT leaves
    // this helper only, and the calling test goes on.
    ASSERT_EQ(BSplineControlPoints(n, xs.data(), ys.data(), closed, &count, cx.data(), cy.data(), tol * 1e-3), 0);
    ASSERT_EQ(count, n);
    // C_0 .. C_{n+2}.
    std::vector<double> ex(n + 3), ey(n + 3);
    for (int i = 1; i <= n; ++i) ex[i] = cx[i - 1], ey[i] = cy[i - 1];
    if (closed) {
        ex[0] = ex[n], ey[0] = ey[n];
        ex[n + 1] = ex[1], ey[n + 1] = ey[1];
        ex[n + 2] = ex[2], ey[n + 2] = ey[2];
    } else {
        ex[0] = 2 * ex[1] - ex[2], ey[0] = 2 * ey[1] - ey[2];
        ex[n + 1] = 2 * ex[n] - ex[n - 1], ey[n + 1] = 2 * ey[n] - ey[n - 1];
        // C_{n+2} is the fourth point of the last segment. Its weight at t = 0 is 0, so its value
        // does not affect the check but the evaluator needs an argument.
        ex[n + 2] = 2 * ex[n + 1] - ex[n], ey[n + 2] = 2 * ey[n + 1] - ey[n];
    }
    for (int i = 1; i <= n; ++i) {
        double x, y;
        // At t = 0 this is (C_{i-1} + 4 C_i + C_{i+1}) / 6, the very equation the solver works on,
        // so the check covers each given point.
        BSplinePoint2D(ex[i - 1], ey[i - 1], ex[i], ey[i], ex[i + 1], ey[i + 1], ex[i + 2], ey[i + 2], 0, &x, &y);
        EXPECT_NEAR(x, xs[i - 1], tol) << "segment " << i;
        EXPECT_NEAR(y, ys[i - 1], tol) << "segment " << i;
    }
}

TEST(SplinePoints, InterpolatingSplinePassesThroughRandomPoints)
{
    // The fixed seed repeats the same points from run to run, so a failure can be reproduced.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coord(-100, 100);
    for (int n : {2, 3, 4, 7, 25}) {
        for (int closed = 0; closed <= 1; ++closed) {
            if (closed && n < 3) continue;
            std::vector<double> xs(n), ys(n);
            for (int i = 0; i < n; ++i) xs[i] = coord(rng), ys[i] = coord(rng);
            // The helper's failures carry its own line numbers, so the trace tells which size and
            // which kind of curve was being tried.
            SCOPED_TRACE(testing::Message() << n << " points, closed " << closed);
            ExpectSegmentsStartAtThePoints(xs, ys, closed, 1e-6);
        }
    }
}

TEST(SplinePoints, ToleranceOfZeroAndSinglePointsEnd)
{
    // A tolerance of 0 would ask for more than rounding gives: the sweeps
    // still end, at the points' own precision.
    const double xs[] = {0, 1e8, 2e8 + 3, 1e8}, ys[] = {0, 5e7, -1, 7};
    double cx[4], cy[4];
    int count = 0;
    EXPECT_EQ(BSplineControlPoints(4, xs, ys, 1, &count, cx, cy, 0), 0);
    // The call above shows that a tolerance of 0 ends; this one solves again with 1e-7 and checks
    // to 1e-4. Neighbouring doubles near 2e8 are about 3e-8 apart, so far finer limits could not
    // be met.
    ExpectSegmentsStartAtThePoints({0, 1e8, 2e8 + 3, 1e8}, {0, 5e7, -1, 7}, true, 1e-4);
    const double one_x = 3, one_y = 4;
    // A single point is its own control point and skips the sweeps, which would need a second cell
    // for the open end.
    EXPECT_EQ(BSplineControlPoints(1, &one_x, &one_y, 0, &count, cx, cy, 1e-9), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(cx[0], 3);
    // With no points the arrays are left alone and only the count is written; it held 1 before, so
    // the 0 must come from this call.
    EXPECT_EQ(BSplineControlPoints(0, &one_x, &one_y, 0, &count, cx, cy, 1e-9), 0);
    EXPECT_EQ(count, 0);
}

TEST(SplinePoints, ReversePointArrays)
{
    // Distinct values in the three arrays show that each is reversed on its own, and with an odd
    // length the middle entry stays in place.
    double a[] = {1, 2, 3}, b[] = {4, 5, 6}, c[] = {7, 8, 9};
    EXPECT_EQ(ReversePointArrays(3, a, b, c), 1);
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(a[2], 1);
    EXPECT_EQ(b[0], 6);
    EXPECT_EQ(c[1], 8);
    EXPECT_EQ(c[2], 7);
}

}  // namespace
