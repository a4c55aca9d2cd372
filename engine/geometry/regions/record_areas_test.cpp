/*
 * Checks the areas of circle, ellipse and closed polyline records against values known in closed
 * form, and the angle and polygon tests on small figures worked out by hand. Records come from
 * helpers as vectors of cells whose data pointer goes to the function under test. In several tests
 * the output variable starts at a non-zero value, so that a function which leaves it untouched is
 * noticed. Where GEOS is available, random outlines of lines and arcs are also compared with the
 * areas of their densified polygons.
 */
#include "engine/geometry/regions/record_areas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/support/engine_memory.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/regions/regions_test_support.h"

namespace {

using namespace regions_test;

constexpr double kRecordAreasPi = 3.141592653589793;

TEST(RecordAreas, CircleAndEllipseAreasAndOtherTypes)
{
    double a = -1;
    auto circle = records_test::Conic(kPrimCircle, 3, 4, 2, 2, 0, 0, 360);
    EXPECT_EQ(CircleRecordArea(circle.data(), &a), 0);
    EXPECT_DOUBLE_EQ(a, 4 * kRecordAreasPi);
    // The area is pi * 3 * 2; the 30 given to the ellipse has no influence on it.
    auto ellipse = records_test::Conic(kPrimEllipse, 0, 0, 3, 2, 30, 0, 360);
    EXPECT_EQ(EllipseRecordArea(ellipse.data(), &a), 0);
    EXPECT_DOUBLE_EQ(a, 6 * kRecordAreasPi);
    auto line = Line(0, 0, 1, 1);
    // With 7 in it beforehand, the check for 0 below proves that a record of another type still
    // clears the output.
    a = 7;
    EXPECT_EQ(CircleRecordArea(line.data(), &a), 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(EllipseRecordArea(circle.data(), &a), 1);
    EXPECT_EQ(PolylineRecordArea(circle.data(), &a), 1);
}

TEST(RecordAreas, SquareSignFollowsDirectionAndOpenPolylinesHaveNone)
{
    double a = 0;
    // Shoelace sum: the four edges give 0 + 100 + 100 + 0, and half of 200 is 100. The same
    // corners walked the other way give -100.
    auto ccw = PolygonLoop({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(PolylineRecordArea(ccw.data(), &a), 0);
    EXPECT_NEAR(a, 100, 1e-12);
    auto cw = PolygonLoop({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    EXPECT_EQ(PolylineRecordArea(cw.data(), &a), 0);
    EXPECT_NEAR(a, -100, 1e-12);
    auto open = PolygonLoop({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false);
    a = 5;
    EXPECT_EQ(PolylineRecordArea(open.data(), &a), 1);
    EXPECT_EQ(a, 0);
}

TEST(RecordAreas, TwoSemicirclesMakeTheUnitDisc)
{
    // Both chords lie on the same diameter and cancel, so the whole of pi has to come from the
    // area between the arcs and their chords.
    auto upper = Arc(0, 0, 1, 0, 180);
    auto lower = Arc(0, 0, 1, 180, 360);
    auto disc = records_test::Path(kPrimPolyline, {upper, lower}, true);
    double a = 0;
    EXPECT_EQ(PolylineRecordArea(disc.data(), &a), 0);
    EXPECT_NEAR(a, kRecordAreasPi, 1e-12);
}

TEST(RecordAreas, ScratchThatCannotBeHadGivesMinusOne)
{
    auto square = PolygonLoop({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    double a = 3;
    // The forced failure has to be taken back before the test ends. The check in between is an
    // EXPECT because an ASSERT would return with it still in force.
    engine::FailAllocation(1);
    EXPECT_EQ(PolylineRecordArea(square.data(), &a), -1);
    engine::FailAllocation(0);
    EXPECT_EQ(a, 0);
}

TEST(RecordAreas, AngleInsideArcIsStrict)
{
    // 350 to 10 runs through 0, while 10 to 350 is the long way round and misses it. The last case
    // shows that angles need not be reduced first: 365 is 5, and -10 is 350.
    struct Case {
        double s, e, a;
        int inside;
    } cases[] = {{350, 10, 0, 1}, {10, 350, 0, 0}, {0, 90, 0, 0}, {0, 90, 90, 0}, {0, 90, 45, 1}, {-10, 10, 365, 1}};
    for (const Case& c : cases) EXPECT_EQ(IsAngleInsideArcDeg(c.s, c.e, c.a), c.inside) << c.s << " " << c.e << " " << c.a;
}

TEST(RecordAreas, RaysCountAVertexOnceAndPointsOutsideAreOut)
{
    const double xs[5] = {0, 10, 10, 0, 0}, ys[5] = {0, 0, 10, 10, 0};
    EXPECT_EQ(PointInPolygonRays2D(5, 5, xs, ys, 5), 1);
    EXPECT_EQ(PointInPolygonRays2D(15, 5, xs, ys, 5), 0);
    EXPECT_EQ(PointInPolygonRays2D(-5, -5, xs, ys, 5), 0);
    // A diamond: the rays from its centre pass exactly through the vertices
    // (10, 0) and (0, 10); each is counted once.
    const double dx[5] = {0, 10, 0, -10, 0}, dy[5] = {-10, 0, 10, 0, -10};
    EXPECT_EQ(PointInPolygonRays2D(0, 0, dx, dy, 5), 1);
    // From below the bottom vertex the vertical ray enters through it and
    // leaves through the top: outside by the horizontal count.
    EXPECT_EQ(PointInPolygonRays2D(0, -20, dx, dy, 5), 0);
}

#ifdef QV_HAVE_GEOS
// Random star-shaped outlines of lines and bulging arcs against GEOS's area
// of the outline densified to short chords.
TEST(RecordAreas, RandomPolylinesWithArcsAgreeWithGeos)
{
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> radius(5, 10), bulge(0.05, 0.4);
    Geos g;
    for (int round = 0; round < 40; ++round) {
        const int n = 5 + round % 7;
        std::vector<std::pair<double, double>> v;
        for (int i = 0; i < n; ++i) {
            // Equal steps of the angle with a positive radius keep the corners in order around the
            // origin, counter-clockwise.
            const double t = 2 * kRecordAreasPi * i / n;
            const double r = radius(rng);
            v.push_back({r * std::cos(t), r * std::sin(t)});
        }
        const bool reverse = round % 2 == 1;
        if (reverse) std::reverse(v.begin(), v.end());
        std::vector<std::vector<Cgyz>> members;
        std::vector<std::pair<double, double>> dense;
        for (int i = 0; i < n; ++i) {
            const auto a = v[i], b = v[(i + 1) % n];
            // Even members are lines and odd ones arcs. Each adds its start point to the dense
            // outline but not its end, which the next member supplies.
            if (i % 2 == 0) {
                members.push_back(Line(a.first, a.second, b.first, b.second));
                dense.push_back(a);
                continue;
            }
            // An arc through a and b bulging outwards (or inwards), with its
            // direction bit set when the outline runs clockwise.
            const double mx = (a.first + b.first) / 2, my = (a.second + b.second) / 2;
            const double dx = b.first - a.first, dy = b.second - a.second, len = std::hypot(dx, dy);
            // The height is 5 to 40 percent of the chord, outwards for i = 1, 5, 9 and inwards for
            // i = 3, 7. From (10, 0) to (0, 10) the normal (dy, -dx) / len is (0.71, 0.71),
            // pointing away from the origin; on a clockwise outline it must be turned round.
            const double h = bulge(rng) * len * (i % 4 == 1 ? 1 : -1);
            double nx = dy / len, ny = -dx / len;
            if (reverse) nx = -nx, ny = -ny;
            const double px = mx + nx * h, py = my + ny * h;
            double cx, cy, r, s, e;
            int swapped = 0;
            ArcThroughThreePoints(a.first, a.second, b.first, b.second, px, py, &cx, &cy, &r, &s, &e, &swapped);
            auto arc = Arc(cx, cy, r, s, e);
            if (swapped) SetCellU8(&arc[0], kCellFlag, kFlagReversed);
            members.push_back(arc);
            double sa = VectorAngleDeg(a.first - cx, a.second - cy);
            double ea = VectorAngleDeg(b.first - cx, b.second - cy);
            // The sweep must have the sign of the direction of travel: 350 to 10 gives -340 and
            // becomes 20, while a swapped arc from 10 to 350 gives 340 and becomes -20.
            double sweep = ea - sa;
            if (!swapped && sweep < 0) sweep += 360;
            if (swapped && sweep > 0) sweep -= 360;
            for (int k = 0; k < 2000; ++k) {
                const double t = (sa + sweep * k / 2000) / 180 * kRecordAreasPi;
                dense.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
            }
        }
        auto rec = records_test::Path(kPrimPolyline, members, true);
        double area = 0;
        ASSERT_EQ(PolylineRecordArea(rec.data(), &area), 0);
        const double expected = g.Area(g.Polygon(dense));
        // GEOS gives an unsigned area, so size and sign are checked separately. The tolerance is
        // relative because the chords cut slightly across the arcs.
        EXPECT_NEAR(std::fabs(area), expected, expected * 1e-5) << round;
        EXPECT_EQ(area > 0, !reverse) << round;
    }
}
#endif

}  // namespace
