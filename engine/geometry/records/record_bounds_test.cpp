/*
 * Checks the boxes and the inside tests against brute force and hand-worked figures. Arc boxes are
 * compared with boxes gathered from densely sampled points through AccumulateBounds3D, and the
 * remaining cases use small shapes whose answers can be read off their coordinates. The generator
 * has a fixed seed, so each run sees the same arcs.
 */
#include "engine/geometry/records/record_bounds.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "engine/api/app/engine_app.h"
#include "engine/geometry/records/records_test_support.h"

using namespace records_test;

namespace {

constexpr double kRecordBoundsDegree = 3.14159265358979323846 / 180.0;

// Starts empty, so the first figure added sets every side.
struct Box {
    double x0, y0, z0, x1, y1, z1;
    Box() { ResetBounds3D(&x0, &y0, &z0, &x1, &y1, &z1); }
};

}  // namespace

TEST(RecordBounds, ArcBoxesMatchDenseSampling)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> ang(0, 360), pos(-10, 10), rad(0.1, 5);
    for (int k = 0; k < 500; ++k) {
        const double cx = pos(rng), cy = pos(rng), r = rad(rng);
        double s = ang(rng), e = ang(rng);
        // Every tenth arc is forced across 0 degrees, whatever the random angles were.
        if (k % 10 == 0) s = 350, e = 10;
        Box b;
        ArcBounds(cx, cy, r, s, e, 0, 0, &b.x0, &b.y0, &b.z0, &b.x1, &b.y1, &b.z1);
        Box sampled;
        // Start above end means the arc runs on through 360: 350 to 10 sweeps 20 degrees.
        const double sweep = s < e ? e - s : e + 360 - s;
        for (int i = 0; i <= 20000; ++i) {
            const double a = (s + sweep * i / 20000) * kRecordBoundsDegree;
            AccumulateBounds3D(cx + r * std::cos(a), cy + r * std::sin(a), 0, &sampled.x0, &sampled.y0, &sampled.z0,
                               &sampled.x1, &sampled.y1, &sampled.z1);
        }
        // Samples lie at most 0.018 degrees apart, so the nearest one misses an extreme point by
        // about 1.2e-8 of the radius, well inside this tolerance. The two ends are sampled
        // themselves.
        const double tol = 1e-6 * r;
        EXPECT_NEAR(b.x0, sampled.x0, tol) << s << ".." << e;
        EXPECT_NEAR(b.x1, sampled.x1, tol) << s << ".." << e;
        EXPECT_NEAR(b.y0, sampled.y0, tol) << s << ".." << e;
        EXPECT_NEAR(b.y1, sampled.y1, tol) << s << ".." << e;
    }
    Box across;
    ArcBounds(0, 0, 1, 350, 10, 0, 0, &across.x0, &across.y0, &across.z0, &across.x1, &across.y1, &across.z1);
    // The leftmost points of this arc are its ends, while the rightmost is the axis point at 0,
    // which is added without any cosine and so compares exactly.
    EXPECT_NEAR(across.x0, std::cos(10 * kRecordBoundsDegree), 1e-12);
    EXPECT_EQ(across.x1, 1);
    EXPECT_NEAR(across.y1, std::sin(10 * kRecordBoundsDegree), 1e-12);
}

TEST(RecordBounds, ZRangeRunsFromBaseToBasePlusThickness)
{
    Box b;
    // A negative thickness has to lower the minimum: 2 - 5 = -3, with the base as the top.
    ArcBounds(0, 0, 1, 0, 90, 2, -5, &b.x0, &b.y0, &b.z0, &b.x1, &b.y1, &b.z1);
    EXPECT_EQ(b.z0, -3);
    EXPECT_EQ(b.z1, 2);
    Box l;
    LineRecordBounds(Line(3, 1, -1, 4).data(), &l.x0, &l.y0, &l.z0, &l.x1, &l.y1, &l.z1);
    EXPECT_EQ(l.x0, -1);
    EXPECT_EQ(l.y1, 4);
    Box e;
    // A quarter turn swaps the extents; the cosine of 90 degrees is not exactly 0 in doubles,
    // hence the tolerance.
    EllipseBounds3D(0, 0, 2, 1, 90, 0, 0, &e.x0, &e.y0, &e.z0, &e.x1, &e.y1, &e.z1);
    EXPECT_NEAR(e.x1, 1, 1e-12);
    EXPECT_NEAR(e.y1, 2, 1e-12);
    Box empty;
    EXPECT_EQ(empty.x0, DBL_MAX);
    EXPECT_EQ(empty.x1, -DBL_MAX);
}

TEST(RecordBounds, InsideTests)
{
    auto ellipse = Conic(kPrimEllipse, 0, 0, 2, 1, 90, 0, 360);
    // Turned back by 90 degrees, the point lies 1.5 along the radius of 2, and 0.75 squared is
    // below 1. The next point falls 1.5 along the radius of 1 and is out.
    EXPECT_EQ(PointInClosedRecord(0, 1.5, ellipse.data(), 1), 1);
    EXPECT_EQ(PointInClosedRecord(1.5, 0, ellipse.data(), 1), 0);
    // Half the tolerance as a radius makes even the centre count as outside.
    auto thin = Conic(kPrimEllipse, 0, 0, 2, engineSettings.m_dTolerance / 2, 0, 0, 360);
    EXPECT_EQ(PointInClosedRecord(0, 0, thin.data(), 1), 0);
    auto circle = Conic(kPrimCircle, 0, 0, 1, 1, 0, 0, 360);
    EXPECT_EQ(PointInClosedRecord(0.5, 0.5, circle.data(), 1), 1);
    // A point exactly on the circle is not inside.
    EXPECT_EQ(PointInClosedRecord(1, 0, circle.data(), 1), 0);

    std::vector<Cgyz> square = Polygon({0, 0, 4, 0, 4, 4, 0, 4});
    EXPECT_EQ(PointInClosedRecord(1, 1, square.data(), 1), 1);
    EXPECT_EQ(PointInClosedRecord(5, 1, square.data(), 1), 0);
    // Clearing the flag alone must change the answer, although the lines still form a ring.
    SetCellU8(square.data(), 17, 0);  // open
    EXPECT_EQ(PointInClosedRecord(1, 1, square.data(), 1), 0);
    EXPECT_EQ(PointInClosedPolyline2D(1, 1, square.data()), 0);

    // A half disc: a line along the x axis and an arc over it.
    auto base = Line(-1, 0, 1, 0), arc = Arc(0, 0, 1, 0, 180);
    std::vector<Cgyz> half = Path(kPrimPolyline, {base, arc}, true);
    // Pieces of about 0.05 on a radius of 1 cut off only some 0.0003 of height, so 0.9 stays under
    // them.
    EXPECT_EQ(PointInClosedRecord(0, 0.9, half.data(), 0.05), 1);
    EXPECT_EQ(PointInClosedRecord(0, -0.1, half.data(), 0.05), 0);

    // Extended polygon with a hole: inside the hole is outside.
    std::vector<Cgyz> outer = Polygon({0, 0, 10, 0, 10, 10, 0, 10});
    std::vector<Cgyz> hole = Polygon({4, 4, 6, 4, 6, 6, 4, 6});
    std::vector<Cgyz> ext(1, Head(kPrimExtPoly));
    ext.insert(ext.end(), outer.begin(), outer.end());
    ext.insert(ext.end(), hole.begin(), hole.end());
    // The head has to count its own cell and those of both rings.
    PrimSetCellCount(ext.data(), static_cast<int>(ext.size()));
    EXPECT_EQ(PointInClosedRecord(2, 2, ext.data(), 1), 1);
    // This point is inside both rings, so the second one rejects it; the next fails at the first
    // ring.
    EXPECT_EQ(PointInClosedRecord(5, 5, ext.data(), 1), 0);
    EXPECT_EQ(PointInClosedRecord(11, 5, ext.data(), 1), 0);
    EXPECT_EQ(PointInClosedRecord(0, 0, Line(0, 0, 1, 1).data(), 1), 0);

    // The first corner is repeated at the end, giving five points for four sides.
    const double xs[] = {0, 1, 1, 0, 0}, ys[] = {0, 0, 1, 1, 0};
    EXPECT_EQ(PointInPolygon2D(0.5, 0.5, 5, xs, ys), 1);
    EXPECT_EQ(PointInPolygon2D(1.5, 0.5, 5, xs, ys), 0);
}
