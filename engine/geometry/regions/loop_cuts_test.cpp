/*
 * Checks the loop cuts on cases whose results can be worked out by hand, then on random input
 * against GEOS where that library is available. Lines, arcs and circles are checked by their end
 * points or angles and by the total length kept. Gradient bands go through the region booleans and
 * are checked for area, colour and the state of the buffer after a failure. The tests read the
 * records directly at byte offsets, so they depend on the record layout.
 */
#include "engine/geometry/regions/loop_cuts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>

#include "engine/geometry/regions/hatch_fills.h"
#include "engine/geometry/regions/record_areas.h"
#include "engine/geometry/regions/regions_test_support.h"
#include "solidlink/attributes/tov_attribute.h"

namespace {

using namespace regions_test;

// The offset is in bytes. In a line, 16 and 24 are the start x and y, and 32 and 40 the end. In an
// arc, 80 is the radius, and 88 and 96 are the start and end angles.
double LoopCutsF(const Cgyz* c, int off) { return CellF64(c, off); }

void Fill(CGyzBuf& b, const std::vector<Cgyz>& cells) { b.Append(static_cast<int>(cells.size()), cells.data()); }

// A square with sides of 10, listed counter-clockwise and left open; PolygonLoop turns it into a
// loop record.
const std::vector<std::pair<double, double>> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// The line at y = 5 crosses the sides x = 0 and x = 10. Inside remains 0 to 10; outside remain -5
// to 0 and 10 to 15, in that order because pieces are appended along the line.
TEST(LoopCuts, LineAcrossASquareKeepsItsInsideOrItsOutsidePieces)
{
    auto loop = PolygonLoop(kSquare);
    CGyzBuf in;
    Fill(in, Line(-5, 5, 15, 5));
    ASSERT_EQ(ClipFillInsideLoop(&in, loop.data()), 1);
    EXPECT_NEAR(LoopCutsF(in.m_pRec, 16), 0, 1e-12);
    EXPECT_NEAR(LoopCutsF(in.m_pRec, 32), 10, 1e-12);

    CGyzBuf out;
    Fill(out, Line(-5, 5, 15, 5));
    ASSERT_EQ(ClipFillOutsideLoop(&out, loop.data()), 2);
    EXPECT_NEAR(LoopCutsF(out.m_pRec, 16), -5, 1e-12);
    EXPECT_NEAR(LoopCutsF(out.m_pRec, 32), 0, 1e-12);
    EXPECT_NEAR(LoopCutsF(out.m_pRec + 1, 16), 10, 1e-12);
    EXPECT_NEAR(LoopCutsF(out.m_pRec + 1, 32), 15, 1e-12);
}

// The line y = 10 meets the diamond only at its top corner (0, 10), where two sides end, so the
// same crossing can be found twice. The empty piece between the two must not survive either cut.
TEST(LoopCuts, TouchAtAVertexLeavesNoZeroLengthPiece)
{
    auto diamond = PolygonLoop({{0, -10}, {10, 0}, {0, 10}, {-10, 0}});
    CGyzBuf in;
    Fill(in, Line(-20, 10, 20, 10));
    EXPECT_EQ(ClipFillInsideLoop(&in, diamond.data()), 0);
    CGyzBuf out;
    Fill(out, Line(-20, 10, 20, 10));
    ASSERT_EQ(ClipFillOutsideLoop(&out, diamond.data()), 2);
    // Both remaining pieces are about 20 long, so a bound of 1 is enough to rule out a degenerate
    // one.
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(std::hypot(LoopCutsF(out.m_pRec + i, 32) - LoopCutsF(out.m_pRec + i, 16), LoopCutsF(out.m_pRec + i, 40) - LoopCutsF(out.m_pRec + i, 24)), 1);
}

// The first line lies inside the square and the second outside it. Each is given to the cut that
// would keep it by position, so only its length can remove it.
TEST(LoopCuts, LinesShorterThanTheToleranceGoFromBothCuts)
{
    auto loop = PolygonLoop(kSquare);
    CGyzBuf in;
    Fill(in, Line(5, 5, 5 + 1e-8, 5));
    EXPECT_EQ(ClipFillInsideLoop(&in, loop.data()), 0);
    CGyzBuf out;
    Fill(out, Line(50, 5, 50 + 1e-8, 5));
    EXPECT_EQ(ClipFillOutsideLoop(&out, loop.data()), 0);
}

TEST(LoopCuts, CircleInsideStaysACircleAndACutCircleBecomesArcs)
{
    auto loop = PolygonLoop(kSquare);
    auto small = records_test::Conic(kPrimCircle, 5, 5, 2, 2, 0, 0, 360);
    CGyzBuf in;
    Fill(in, small);
    // The counts are cells, not records: a circle or an arc takes two, so 2 means one record and
    // the 4 further down means two arcs.
    ASSERT_EQ(ClipFillInsideLoop(&in, loop.data()), 2);
    EXPECT_EQ(PrimType(in.m_pRec), kPrimCircle);
    // Comparing the bytes of both cells shows that an uncut circle is put back without any change.
    EXPECT_EQ(std::memcmp(in.m_pRec, small.data(), 2 * sizeof(Cgyz)), 0);

    // Centred on the right edge: its left half (90..270) is inside.
    CGyzBuf cut;
    Fill(cut, records_test::Conic(kPrimCircle, 10, 5, 2, 2, 0, 0, 360));
    ASSERT_EQ(ClipFillInsideLoop(&cut, loop.data()), 2);
    EXPECT_EQ(PrimType(cut.m_pRec), kPrimArc);
    EXPECT_NEAR(LoopCutsF(cut.m_pRec, 88), 90, 1e-9);
    EXPECT_NEAR(LoopCutsF(cut.m_pRec, 96), 270, 1e-9);
    // Centred on the left edge: the inside half runs across 0 degrees and
    // comes out as two arcs meeting there.
    CGyzBuf wrap;
    Fill(wrap, records_test::Conic(kPrimCircle, 0, 5, 2, 2, 0, 0, 360));
    ASSERT_EQ(ClipFillInsideLoop(&wrap, loop.data()), 4);
    EXPECT_NEAR(LoopCutsF(wrap.m_pRec, 88), 0, 1e-9);
    EXPECT_NEAR(LoopCutsF(wrap.m_pRec, 96), 90, 1e-9);
    // The second arc starts two cells on. Its end stays at 360 and does not become 0, because the
    // last piece keeps the end angle of the full circle.
    EXPECT_NEAR(LoopCutsF(wrap.m_pRec + 2, 88), 270, 1e-9);
    EXPECT_NEAR(LoopCutsF(wrap.m_pRec + 2, 96), 360, 1e-9);
}

// At y = 0.5 the line stays clear of (10, 0) and (-10, 0), where the two arcs meet, so each arc
// end is not itself a crossing.
TEST(LoopCuts, LoopsWithArcsUseTheirLineCopyForTheInsideTest)
{
    // A disc of radius 10 made of two arcs; a line across it.
    auto disc = records_test::Path(kPrimPolyline, {Arc(0, 0, 10, 0, 180), Arc(0, 0, 10, 180, 360)}, true);
    CGyzBuf in;
    Fill(in, Line(-20, 0.5, 20, 0.5));
    ASSERT_EQ(ClipFillInsideLoop(&in, disc.data()), 1);
    // Half the chord is the root of 10 squared minus 0.5 squared, about 9.987. The bound of 1e-9
    // holds only if the ends come from the true arcs and not from the line copy.
    const double half = std::sqrt(100 - 0.25);
    EXPECT_NEAR(LoopCutsF(in.m_pRec, 16), -half, 1e-9);
    EXPECT_NEAR(LoopCutsF(in.m_pRec, 32), half, 1e-9);
}

#ifdef QV_HAVE_GEOS
// For each random record, the length kept by the inside cut must match the GEOS intersection with
// the region, and the length kept by the outside cut the GEOS difference.
TEST(LoopCuts, RandomLinesAndArcsAgreeWithGeosIntersectionAndDifference)
{
    // The fixed seed repeats the same cases on every run with the same standard library.
    std::mt19937 rng(3);
    Geos g;
    std::uniform_real_distribution<double> coord(-15, 15), radius(1, 10), angle(0, 360), rr(5, 10);
    for (int round = 0; round < 30; ++round) {
        std::vector<std::pair<double, double>> star;
        const int n = 5 + round % 9;
        // The corners go once round the origin at equal angles with radii from 5 to 10, so the
        // outline never crosses itself. The corner count runs from 5 to 13.
        for (int i = 0; i < n; ++i) {
            const double t = 2 * M_PI * i / n, r = rr(rng);
            star.push_back({r * std::cos(t), r * std::sin(t)});
        }
        auto loop = PolygonLoop(star);
        GEOSGeometry* region = g.Polygon(star);
        for (int k = 0; k < 10; ++k) {
            std::vector<Cgyz> rec;
            std::vector<std::pair<double, double>> dense;
            if (k % 2 == 0) {
                const double x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
                rec = Line(x1, y1, x2, y2);
                dense = {{x1, y1}, {x2, y2}};
            } else {
                const double cx = coord(rng) / 2, cy = coord(rng) / 2, r = radius(rng), s = angle(rng),
                             e = angle(rng);
                rec = Arc(cx, cy, r, s, e);
                // An arc whose end is not above its start runs through 0 degrees: from 300 to 40
                // the sweep is 100.
                const double sweep = e > s ? e - s : e + 360 - s;
                // GEOS gets the arc as 20000 short chords, since the comparison path is made of
                // straight segments.
                for (int j = 0; j <= 20000; ++j) {
                    const double t = (s + sweep * j / 20000) / 180 * M_PI;
                    dense.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
                }
            }
            GEOSGeometry* path = g.Line(dense);
            const double inside = g.Length(g.Keep(GEOSIntersection_r(g.h(), path, region)));
            const double outside = g.Length(g.Keep(GEOSDifference_r(g.h(), path, region)));
            auto length = [](const CGyzBuf& b) {
                double total = 0;
                // Steps over whole records, so that the second cell of an arc is not read as a
                // record of its own.
                for (int i = 0; i < b.m_nCount; i += PrimCellCount(b.m_pRec + i)) {
                    const Cgyz* c = b.m_pRec + i;
                    if (PrimType(c) == kPrimLine) total += std::hypot(LoopCutsF(c, 32) - LoopCutsF(c, 16), LoopCutsF(c, 40) - LoopCutsF(c, 24));
                    if (PrimType(c) == kPrimArc) {
                        const double s = LoopCutsF(c, 88), e = LoopCutsF(c, 96);
                        total += LoopCutsF(c, 80) * (e > s ? e - s : e + 360 - s) / 180 * M_PI;
                    }
                }
                return total;
            };
            CGyzBuf in, out;
            Fill(in, rec);
            Fill(out, rec);
            ClipFillInsideLoop(&in, loop.data());
            ClipFillOutsideLoop(&out, loop.data());
            // Lines are compared almost exactly. Arcs get a tolerance that grows with their
            // length, because the chords are slightly shorter than the curve.
            const double tol = k % 2 ? 1e-4 * (1 + inside + outside) : 1e-9;
            EXPECT_NEAR(length(in), inside, tol) << round << " " << k;
            EXPECT_NEAR(length(out), outside, tol) << round << " " << k;
        }
    }
}
#endif

// A gradient band as FillGradient makes it.
std::vector<Cgyz> Band(double x0, double y0, double x1, double y1, int rgb)
{
    Cgyz hatch = Head(kPrimHatch);
    SetCellU16(&hatch, kCellLayerWord, 0x0407);  // layout 2, layer 7
    CGyzBuf b;
    AppendGradientBand(&b, &hatch, x0, y0, x1, y1, rgb);
    return std::vector<Cgyz>(b.m_pRec, b.m_pRec + b.m_nCount);
}

// The first band lies wholly within the hole from 2 to 8 and must vanish. The second starts at x =
// 9, beyond the hole, and must keep its full area of 1 times 10.
TEST(BandBooleans, BandInAHoleVanishes)
{
    auto hole = PolygonLoop({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
    std::vector<Cgyz> fill = Band(3, 3, 4, 7, 0x112233);
    Emplace(fill, Band(9, 0, 10, 10, 0x445566));
    CGyzBuf b;
    Fill(b, fill);
    const int n = SubtractLoopFromFill(&b, hole.data());
    ASSERT_GT(n, 0);
    // Only the band outside the hole is left, filled with its colour and
    // without its outline.
    double area = 0, total = 0;
    for (int i = 0; i < b.m_nCount; i += PrimCellCount(b.m_pRec + i)) {
        const Cgyz* p = b.m_pRec + i;
        ASSERT_TRUE(PrimType(p) == kPrimPolyline || PrimType(p) == kPrimExtPoly);
        EXPECT_EQ(PrimGetFillRGB(p), 0x445566);
        EXPECT_EQ(CellU8(p, 17) & kPolyOutlineOff, kPolyOutlineOff);
        // The area call reports success with 0. The absolute value makes the sum independent of
        // the sign of each area.
        if (PrimType(p) == kPrimPolyline && PolylineRecordArea(p, &area) == 0) total += std::fabs(area);
    }
    EXPECT_NEAR(total, 10, 1e-6);
    // The interface's defaults came from the first band, layout bits kept.
    EXPECT_EQ(CTovAttribute::DefaultLayer.GetLayerWord(), 0x0407);
}

// The band reaches past both slanted sides of the triangle, so it is trimmed left and right.
TEST(BandBooleans, BandAcrossTheOutlineBecomesItsInsidePart)
{
    auto outline = PolygonLoop({{0, 0}, {10, 0}, {5, 10}});
    CGyzBuf b;
    Fill(b, Band(-5, 2, 15, 4, 0x00FF00));
    ASSERT_GT(IntersectFillWithLoop(&b, outline.data()), 0);
    double total = 0;
    for (int i = 0; i < b.m_nCount; i += PrimCellCount(b.m_pRec + i)) {
        const Cgyz* p = b.m_pRec + i;
        EXPECT_EQ(PrimGetFillColor(p), 257);
        EXPECT_EQ(PrimGetFillRGB(p), 0x00FF00);
        double a = 0;
        if (PrimType(p) == kPrimPolyline && PolylineRecordArea(p, &a) == 0) total += std::fabs(a);
    }
#ifdef QV_HAVE_GEOS
    Geos g;
    GEOSGeometry* tri = g.Polygon({{0, 0}, {10, 0}, {5, 10}});
    GEOSGeometry* band = g.Polygon({{-5, 2}, {15, 2}, {15, 4}, {-5, 4}});
    EXPECT_NEAR(total, g.Area(g.Keep(GEOSIntersection_r(g.h(), tri, band))), 1e-6);
#else
    // At height y the triangle is 10 - y wide, so 8 at y = 2 and 6 at y = 4. The trapezoid between
    // them has the area (8 + 6) / 2 * 2 = 14.
    EXPECT_NEAR(total, 14, 1e-6);
#endif
}

int g_calls = 0;
// Returns null, an empty result, except on the call that raises the counter to exactly 2, where it
// throws. Starting the counter at 2 or more therefore turns the throw off.
Cgyz* ThrowOnSecondCall(const Cgyz*, int, const Cgyz*)
{
    if (++g_calls == 2) throw std::runtime_error("boolean failed");
    return nullptr;
}

// The first band has already been processed when the second one throws, so the test shows that a
// half-finished run leaves no trace. The line at the end stands for records the booleans do not
// touch.
TEST(BandBooleans, FailureInsideTheBooleanLeavesTheBufferAsItWas)
{
    auto outline = PolygonLoop(kSquare);
    std::vector<Cgyz> fill = Band(1, 1, 2, 2, 1);
    Emplace(fill, Band(3, 3, 4, 4, 2));
    Emplace(fill, Line(0, 0, 1, 1));
    CGyzBuf b;
    Fill(b, fill);
    g_calls = 0;
    EXPECT_EQ(IntersectFillWithLoop(&b, outline.data(), ThrowOnSecondCall), -1);
    ASSERT_EQ(b.m_nCount, static_cast<int>(fill.size()));
    EXPECT_EQ(std::memcmp(b.m_pRec, fill.data(), fill.size() * sizeof(Cgyz)), 0);
    // An empty result is not a failure: the band is dropped.
    g_calls = 10;
    CGyzBuf c;
    Fill(c, fill);
    // Counting from 10, the boolean does not throw. Both bands come back empty and are dropped,
    // which leaves the one-cell line and a count of 1.
    EXPECT_EQ(SubtractLoopFromFill(&c, outline.data(), ThrowOnSecondCall), 1);
    EXPECT_EQ(PrimType(c.m_pRec), kPrimLine);
}

}  // namespace
