/*
 * Checks the view's clipping with cases worked out by hand and, where QV_HAVE_GEOS is defined,
 * with random segments compared with GEOS. The tests write the clip rectangle or the perspective
 * window straight into the fields of a fresh CTovwinView and then call the clipping methods on it.
 * Besides the return codes they pin the coordinates written back, including those of a line that
 * is rejected after a first cut.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/view/mapping/tovwin_view.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

void UnitClip(CTovwinView& v)
{
    v.m_dClipLeft = 0, v.m_dClipRight = 1, v.m_dClipBottom = 0, v.m_dClipTop = 1;
}

// The ends are compared for rejected lines as well, so a change that restores them on a 0, or cuts
// in another order, shows up here.
TEST(ViewClipping, LinesAgainstTheUnitRectangle)
{
    CTovwinView v;
    UnitClip(v);
    struct Case {
        double x1, y1, x2, y2;
        int result;
        double ox1, oy1, ox2, oy2;  // the ends afterwards
    } cases[] = {
        {0, -1, 0, 2, -1, 0, 0, 0, 1},            // on the left edge, cut to its length
        {0, 0.2, 0, 0.8, 1, 0, 0.2, 0, 0.8},      // on the left edge: inside, unchanged
        {-10, 0.5, 10, 0.5, -1, 0, 0.5, 1, 0.5},  // across
        {-10, 2, 10, 2, 0, -10, 2, 10, 2},        // above
        {-1, 0.5, 0.5, 2, 0, 0, 1.5, 0.5, 2},     // past the corner: cut once, then out
        {0.5, 0.5, 0.6, 0.7, 1, 0.5, 0.5, 0.6, 0.7},
        {0.5, 0.5, 0.5, 9, -1, 0.5, 0.5, 0.5, 1},
    };
    for (const Case& c : cases) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(v.ClipLine2D(&x1, &y1, &x2, &y2), c.result) << c.x1 << "," << c.y1;
        EXPECT_DOUBLE_EQ(x1, c.ox1);
        EXPECT_DOUBLE_EQ(y1, c.oy1);
        EXPECT_DOUBLE_EQ(x2, c.ox2);
        EXPECT_DOUBLE_EQ(y2, c.oy2);
    }
}

TEST(ViewClipping, LinesThatAreNotNumbersAreRejected)
{
    CTovwinView v;
    UnitClip(v);
    double x1 = NAN, y1 = 0.5, x2 = 2, y2 = NAN;
    EXPECT_EQ(v.ClipLine2D(&x1, &y1, &x2, &y2), 0);
    // This line would cross the square at y = 0.5, yet infinite ends are refused rather than cut,
    // because the edge formula would give no number for them.
    x1 = -INFINITY, y1 = 0.5, x2 = INFINITY, y2 = 0.5;
    EXPECT_EQ(v.ClipLine2D(&x1, &y1, &x2, &y2), 0);
}

TEST(ViewClipping, PerspectiveCodesAndLines)
{
    CTovwinView v;
    v.m_dWinLeft = -1, v.m_dWinRight = 1, v.m_dWinBottom = -1, v.m_dWinTop = 1;
    v.m_dAspect = 1;
    // With this value the divided depth is expected to be 1 - 2 / z, which is 0.8 for z = 10.
    v.m_dPerspScaleX = 2;
    // At z = 10 the pyramid reaches from -10 to 10 both ways: x = 5 is inside, 15 is past the
    // right side, and (-15, 12) is past the left and the top.
    EXPECT_EQ(v.ClipCode3D(5, 0, 10), 0);
    EXPECT_EQ(v.ClipCode3D(15, 0, 10), 2);
    EXPECT_EQ(v.ClipCode3D(-15, 12, 10), 1 | 8);
    EXPECT_EQ(v.ClipCode3D(0, 0, -10), 15);
    // Inside: unchanged but divided.
    double x1 = 5, y1 = 2, z1 = 10, x2 = -4, y2 = 1, z2 = 20;
    EXPECT_EQ(v.ClipLinePerspective(&x1, &y1, &z1, &x2, &y2, &z2), 1);
    EXPECT_DOUBLE_EQ(x1, 0.5);
    EXPECT_DOUBLE_EQ(y1, 0.2);
    EXPECT_DOUBLE_EQ(z1, 1 - 2.0 / 10);
    EXPECT_DOUBLE_EQ(x2, -0.2);
    // From inside to the right of the pyramid: the end comes to x = z.
    x1 = 0, y1 = 0, z1 = 10, x2 = 30, y2 = 0, z2 = 10;
    EXPECT_EQ(v.ClipLinePerspective(&x1, &y1, &z1, &x2, &y2, &z2), -1);
    EXPECT_DOUBLE_EQ(x1, 0);
    EXPECT_DOUBLE_EQ(x2, 1);
    // From behind the eye to the front: what is left starts on the pyramid.
    x1 = 0, y1 = 0, z1 = -10, x2 = 0, y2 = 0, z2 = 10;
    // The cut lands on the eye itself: the left plane is taken first, v is 10 / 20, and both z and
    // x come to 0. The check on x1 therefore also requires the perspective divide to return a
    // number near 0 for z = 0.
    EXPECT_EQ(v.ClipLinePerspective(&x1, &y1, &z1, &x2, &y2, &z2), -1);
    EXPECT_NEAR(x1, 0, 1e-12);
    EXPECT_NEAR(y2, 0, 1e-12);
    // Wholly to the left: nothing.
    x1 = -30, y1 = 0, z1 = 10, x2 = -40, y2 = 1, z2 = 12;
    // Both ends have bit 1, as -30 is left of -10 and -40 is left of -12, so the line is dropped
    // before any cut.
    EXPECT_EQ(v.ClipLinePerspective(&x1, &y1, &z1, &x2, &y2, &z2), 0);
}

TEST(ViewClipping, CurvesAndBoxesAgainstTheClipRectangle)
{
    CTovwinView v;
    v.m_dClipLeft = 0, v.m_dClipRight = 100, v.m_dClipBottom = 0, v.m_dClipTop = 100;
    EXPECT_EQ(v.IsCircleVisible(50, 50, 10), 1);
    EXPECT_EQ(v.IsCircleVisible(10, 50, 10), -1);  // touches the left edge from inside
    EXPECT_EQ(v.IsCircleVisible(-20, 50, 10), 0);
    EXPECT_EQ(v.IsCircleVisible(50, 50, 500), -1);
    // The box starts at 101, just past the clip edge at 100.
    EXPECT_EQ(v.IsCircleVisible(150, 150, 49), 0);
    int a = 3, b = 4;
    SwapInts(&a, &b);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 3);
    // The same address twice must leave the value alone.
    SwapInts(&a, &a);
    EXPECT_EQ(a, 4);
}

#ifdef QV_HAVE_GEOS
// The part of the segment inside the rectangle by GEOS.
GEOSGeometry* ClipGeosRect(GEOSContextHandle_t h, double x1, double y1, double x2, double y2, double l, double b,
                           double r, double t)
{
    // The sequences pass to the line and the ring, and the ring to the polygon, so destroying the
    // line and the polygon releases them all. The returned geometry belongs to the caller.
    GEOSCoordSequence* ls = GEOSCoordSeq_create_r(h, 2, 2);
    GEOSCoordSeq_setXY_r(h, ls, 0, x1, y1);
    GEOSCoordSeq_setXY_r(h, ls, 1, x2, y2);
    GEOSGeometry* line = GEOSGeom_createLineString_r(h, ls);
    GEOSCoordSequence* rs = GEOSCoordSeq_create_r(h, 5, 2);
    // The first corner is repeated as the fifth, since GEOS accepts only closed rings.
    const double xs[5] = {l, r, r, l, l}, ys[5] = {b, b, t, t, b};
    for (unsigned k = 0; k < 5; ++k) GEOSCoordSeq_setXY_r(h, rs, k, xs[k], ys[k]);
    GEOSGeometry* rect = GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, rs), nullptr, 0);
    GEOSGeometry* cut = GEOSIntersection_r(h, line, rect);
    GEOSGeom_destroy_r(h, line);
    GEOSGeom_destroy_r(h, rect);
    return cut;
}

TEST(ViewClipping, RandomSegmentsAgreeWithGeos)
{
    GEOSContextHandle_t h = GEOS_init_r();
    // A fixed seed repeats the same draws on each run of a build, so the round number printed by a
    // failure can be reproduced.
    std::mt19937 rng(103);
    std::uniform_real_distribution<double> u(-50, 150);
    CTovwinView v;
    for (int round = 0; round < 2000; ++round) {
        double l = u(rng), r = u(rng), b = u(rng), t = u(rng);
        // The clip codes and the ring both expect ordered edges, while the draws come in either
        // order.
        if (l > r) std::swap(l, r);
        if (b > t) std::swap(b, t);
        v.m_dClipLeft = l, v.m_dClipRight = r, v.m_dClipBottom = b, v.m_dClipTop = t;
        const double x1 = u(rng), y1 = u(rng), x2 = u(rng), y2 = u(rng);
        double cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
        const int result = v.ClipLine2D(&cx1, &cy1, &cx2, &cy2);
        GEOSGeometry* cut = ClipGeosRect(h, x1, y1, x2, y2, l, b, r, t);
        ASSERT_TRUE(cut);
        double length = 0;
        // An empty intersection and a single touching point both have length 0, so a rejected line
        // can be checked by length alone.
        GEOSLength_r(h, cut, &length);
        if (result == 0) {
            EXPECT_NEAR(length, 0, 1e-9) << round;
        } else {
            EXPECT_NEAR(std::hypot(cx2 - cx1, cy2 - cy1), length, 1e-9) << round;
            // Equal lengths could still belong to a shifted piece, so each end must also lie on
            // the part GEOS found.
            for (int end = 0; end < 2; ++end) {
                GEOSCoordSequence* ps = GEOSCoordSeq_create_r(h, 1, 2);
                GEOSCoordSeq_setXY_r(h, ps, 0, end ? cx2 : cx1, end ? cy2 : cy1);
                GEOSGeometry* p = GEOSGeom_createPoint_r(h, ps);
                // Starts at 1 so that a distance call that fails without writing a result fails
                // the check.
                double dist = 1;
                GEOSDistance_r(h, p, cut, &dist);
                EXPECT_NEAR(dist, 0, 1e-9) << round;
                GEOSGeom_destroy_r(h, p);
            }
            // A result of 1 promises untouched ends, hence exact equality and no tolerance.
            if (result == 1) {
                EXPECT_EQ(cx1, x1);
                EXPECT_EQ(cy2, y2);
            }
        }
        GEOSGeom_destroy_r(h, cut);
    }
    GEOS_finish_r(h);
}
#endif

}  // namespace
