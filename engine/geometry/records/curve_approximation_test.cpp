/*
 * Checks the polylines built from circles, arcs, ellipses and elliptic arcs, and the replacement
 * of arc members inside polylines and extended polygons. Inputs are small cell vectors made by the
 * record helpers, and results are read back by byte offset: a line cell holds its start at 16 and
 * 24 and its end at 32 and 40. Cell counts include the head, so m segments are expected as m + 1
 * cells.
 */
#include "engine/geometry/records/curve_approximation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/document/record_test_support.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/records_test_support.h"

using namespace records_test;

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The angles of the vertices of an arc's polyline (about the arc's centre).
std::vector<double> VertexAngles(const Cgyz* poly, double cx, double cy)
{
    // The first line cell gives its start and its end, later ones their end alone, so the vector
    // has as many entries as the polyline has cells: a head and 10 lines give 11 angles.
    std::vector<double> a;
    const int n = PrimCellCount(poly);
    for (int i = 1; i < n; ++i) {
        if (i == 1) a.push_back(VectorAngleDeg(CellF64(poly + i, 16) - cx, CellF64(poly + i, 24) - cy));
        a.push_back(VectorAngleDeg(CellF64(poly + i, 32) - cx, CellF64(poly + i, 40) - cy));
    }
    return a;
}

}  // namespace

TEST(CurveApproximation, ArcVerticesLieOnTheStepsStrictlyInside)
{
    struct Case {
        double start, end;
        int n;
        std::vector<double> angles;
    } cases[] = {
        {10, 80, 4, {10, 80}},
        {0, 95, 36, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95}},
        {0, 90, 36, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {350, 10, 36, {350, 0, 10}},  // passes 0: 350 to 370
        {30, 30, 4, {30, 90, 180, 270, 360, 30}},  // equal angles: the full circle
    };
    // With n = 4 the steps are 90 degrees apart, so 10 to 80 has none inside and becomes a single
    // chord. From 0 to 90 in steps of 10 the end is itself a multiple and may appear just once.
    // The full turn from 30 takes 5 segments, one more than n, because its start lies between two
    // steps.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        auto arc = Arc(5, 6, 2, c.start, c.end);
        SetCellF64(arc.data(), 48, 1.5);
        Cgyz out[64] = {};
        ArcToPolyline(arc.data(), out, c.n);
        EXPECT_EQ(PrimType(out), kPrimPolyline);
        EXPECT_EQ(CellU8(out, 17), 0);
        // Fatal on a mismatch, because the loop below indexes c.angles by the number of angles
        // read back.
        ASSERT_EQ(PrimCellCount(out), static_cast<int>(c.angles.size()));
        std::vector<double> got = VertexAngles(out, 5, 6);
        for (std::size_t i = 0; i < got.size(); ++i) {
            double want = c.angles[i];
            // Both sides are folded into one turn, so a vertex on the positive x axis matches
            // whether it is given as 0 or 360.
            EXPECT_NEAR(std::fmod(got[i] + 360, 360), std::fmod(want, 360), 1e-9) << i;
        }
        EXPECT_EQ(CellU8(out + 1, kCellFlag), kFlagChild);
        EXPECT_EQ(CellF64(out + 1, 48), 1.5);
    }
    // A reversed arc runs from its end.
    auto arc = Arc(0, 0, 1, 0, 95);
    SetCellU8(arc.data(), kCellFlag, kFlagReversed);
    Cgyz out[32] = {};
    ArcToPolyline(arc.data(), out, 36);
    std::vector<double> got = VertexAngles(out, 0, 0);
    // The same 11 vertices as the 0 to 95 case above, in opposite order: 95, 90, 80 and so on down
    // to 0.
    ASSERT_EQ(got.size(), 11u);
    EXPECT_NEAR(got.front(), 95, 1e-9);
    EXPECT_NEAR(got[1], 90, 1e-9);
    EXPECT_NEAR(got.back(), 0, 1e-9);
}

TEST(CurveApproximation, ArcChordsNeverSpanMoreThanOneStep)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> ang(0, 360);
    for (int k = 0; k < 300; ++k) {
        const double s = ang(rng), e = ang(rng);
        // n runs from 4 to 63. An end angle below the start gives an arc through 0, so both kinds
        // occur among the random pairs.
        const int n = 4 + k % 60;
        auto arc = Arc(0, 0, 1, s, e);
        std::vector<Cgyz> out(static_cast<std::size_t>(n) + 10);
        ArcToPolyline(arc.data(), out.data(), n);
        const double step = 360.0 / n;
        const int cells = PrimCellCount(out.data());
        for (int i = 1; i < cells; ++i) {
            const double a = VectorAngleDeg(CellF64(&out[i], 16), CellF64(&out[i], 24));
            const double b = VectorAngleDeg(CellF64(&out[i], 32), CellF64(&out[i], 40));
            double sweep = b - a;
            // A chord across 0, such as 355 to 5, gives -350 and counts as 10 degrees.
            if (sweep < 0) sweep += 360;
            EXPECT_LE(sweep, step + 1e-9) << s << ".." << e << " n " << n;
        }
    }
}

TEST(CurveApproximation, ClosedRingsAndTheirCap)
{
    auto circle = Conic(kPrimCircle, 1, 2, 3, 3, 0, 0, 360);
    SetCellU8(circle.data(), kCellFlag, 0x40);
    PrimSetFillColor(circle.data(), 5, 0);
    RecordArea ring = CircleToPolylineAlloc(circle.data(), 8);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring.count(), 9);
    const Cgyz* head = ring.data();
    EXPECT_EQ(CellU8(head, 17) & kPolyClosed, 1);  // the byte also holds the fill flags
    EXPECT_EQ(CellU8(head, kCellFlag), 0x40);
    EXPECT_EQ(PrimGetFillColor(head), 5);
    // The ring closes exactly at (cx + r, cy).
    EXPECT_EQ(CellF64(head + 1, 16), 4);
    EXPECT_EQ(CellF64(head + 8, 32), 4);
    EXPECT_EQ(CellF64(head + 8, 40), 2);

    auto ellipse = Conic(kPrimEllipse, 0, 0, 2, 1, 90, 0, 360);
    RecordArea capped = EllipseToPolylineAlloc(ellipse.data(), 5000);
    ASSERT_TRUE(capped);
    // 5000 segments are cut to 3600, plus the head.
    EXPECT_EQ(PrimCellCount(capped.data()), 3601);
    // Turned by 90: the first vertex is (0, 2).
    EXPECT_NEAR(CellF64(capped.data() + 1, 16), 0, 1e-12);
    EXPECT_NEAR(CellF64(capped.data() + 1, 24), 2, 1e-12);
    EXPECT_FALSE(EllipseToPolylineAlloc(ellipse.data(), 0));
    {
        // The braces end the lifetime of failing after this one call, ahead of the allocations
        // further down.
        engine_test::FailingAllocation failing(1);
        EXPECT_FALSE(CircleToPolylineAlloc(circle.data(), 8));
    }

    auto earc = Conic(kPrimEArc, 0, 0, 2, 1, 0, 0, 90);
    RecordArea open = EllipticArcToPolylineAlloc(earc.data(), 4);
    ASSERT_TRUE(open);
    EXPECT_EQ(CellU8(open.data(), 17), 0);
    const int cells = PrimCellCount(open.data());
    // The end of the last line is the quarter point of an ellipse with radii 2 and 1, which is (0,
    // 1).
    EXPECT_NEAR(CellF64(open.data() + cells - 1, 32), 0, 1e-12);
    EXPECT_NEAR(CellF64(open.data() + cells - 1, 40), 1, 1e-12);
}

TEST(CurveApproximation, DivisionCounts)
{
    // The circumference of 6.28 would give 7 pieces, so the minimum of 24 applies; for radius 100
    // it is 628.3, rounded up to 629.
    EXPECT_EQ(CircleDivisionCount(1, 1), 24);
    EXPECT_EQ(CircleDivisionCount(100, 1), 629);
    EXPECT_EQ(CircleDivisionCount(100, 0), -1);
    EXPECT_EQ(RecordDivisionCount(Conic(kPrimEllipse, 0, 0, 1, 100, 0, 0, 360).data(), 1), 629);
    EXPECT_EQ(RecordDivisionCount(Line(0, 0, 1, 1).data(), 1), -1);
    EXPECT_FALSE(CircleToPolylineBySegLen(Line(0, 0, 1, 1).data(), 1));
}

TEST(CurveApproximation, PolylineArcsBecomeLinesAndForeignMembersGo)
{
    // The arc starts at (1, 0), where the line ends, and runs a quarter turn to (2, 1).
    auto l = Line(0, 0, 1, 0), arc = Arc(1, 1, 1, 270, 0);
    SetCellU8(l.data(), kCellFlag, kFlagChild);
    std::vector<Cgyz> poly = Path(kPrimPolyline, {l, arc, {Head(kPrimPoint)}});
    EXPECT_EQ(PrimHasArcSegment(poly.data()), 1);
    RecordArea lin = PolylineArcsToLines(poly.data(), 36);
    ASSERT_TRUE(lin);
    // The line, the arc's 9 segments; the point is dropped.
    EXPECT_EQ(lin.count(), 11);
    EXPECT_EQ(PrimCellCount(lin.data()), 11);
    EXPECT_EQ(PrimHasArcSegment(lin.data()), 0);
    EXPECT_EQ(CellF64(lin.data() + 1, 32), 1);
    EXPECT_NEAR(CellF64(lin.data() + 10, 32), 2, 1e-12);
    EXPECT_NEAR(CellF64(lin.data() + 10, 40), 1, 1e-12);

    // Extended polygon: the path with arcs linearised, the plain one kept.
    std::vector<Cgyz> square = Polygon({0, 0, 4, 0, 4, 4, 0, 4});
    std::vector<Cgyz> ext(1, Head(kPrimExtPoly));
    ext.insert(ext.end(), poly.begin(), poly.end());
    ext.insert(ext.end(), square.begin(), square.end());
    // The count of the extended polygon takes in its own head and the cells of both paths.
    PrimSetCellCount(ext.data(), static_cast<int>(ext.size()));
    RecordArea e = ExtPolyArcsToLinesBySegLen(ext.data(), 0.1);
    ASSERT_TRUE(e);
    EXPECT_EQ(PrimCellCount(e.data()), e.count());
    EXPECT_EQ(PrimType(e.data() + 1), kPrimPolyline);
    const int first = PrimCellCount(e.data() + 1);
    // A step is 360 / 63 = 5.71 degrees; the multiples 48 to 62 lie strictly between 270 and 360,
    // and these 15 points cut the quarter into 16 segments. The other two cells are the head and
    // the line.
    EXPECT_EQ(first, 1 + 1 + 16);  // 63 segments a turn for pieces of 0.1: 16 in the quarter
    EXPECT_EQ(std::memcmp(e.data() + 1 + first, square.data(), square.size() * 64), 0);

    // Many segments grow the output past its first 1000 cells.
    RecordArea many = PolylineArcsToLines(poly.data(), 3600 * 4);
    ASSERT_TRUE(many);
    // The request for 14400 segments a turn counts as 3600, so the quarter arc gives 900; the head
    // and the line make 902.
    EXPECT_EQ(many.count(), 2 + 900);
    {
        engine_test::FailingAllocation failing(1);
        EXPECT_FALSE(PolylineArcsToLines(poly.data(), 36));
    }
}
