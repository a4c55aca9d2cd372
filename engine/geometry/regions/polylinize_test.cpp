/*
 * Checks PolyLinizeRecords on small hand-made runs, on failures that must leave the array
 * unchanged, and, where GEOS is available, on random chains compared with its line merge. Most
 * tests build a run of cells, pass it through Join, and inspect the polylines in the Joined result
 * by cell count, flags and coordinates. The tests on memory and growth call PolyLinizeRecords
 * directly because they need control over the array's allocation and capacity.
 */
#include "engine/geometry/regions/polylinize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/support/engine_memory.h"
#include "engine/geometry/regions/regions_test_support.h"

namespace {

using namespace regions_test;

// What one call left behind: its return value, the array and the updated count. On failure the
// last two must equal the input.
struct Joined {
    int result;
    CellArray cells;
    int count;
};

// Runs PolyLinizeRecords on a copy of the cells, so a test can compare the outcome with its own
// untouched run.
Joined Join(const std::vector<Cgyz>& run, double tol = 0.001, int fill = 0, int rgb = 0, int store_closed = 1)
{
    Joined j;
    // One cell more than the input is requested, which is just what a single chain needs for its
    // head: three lines become four cells.
    j.cells.Allocate(static_cast<int>(run.size()) + 1);
    std::copy(run.begin(), run.end(), j.cells.data());
    j.count = static_cast<int>(run.size());
    j.result = PolyLinizeRecords(&j.cells, &j.count, tol, fill, rgb, store_closed);
    return j;
}

// Reads by raw byte offset. In a line, 16 and 24 are the start's x and y, and 32 and 40 those of
// the end.
double PolylinizeF(const Cgyz* c, int off) { return CellF64(c, off); }

TEST(Polylinize, TriangleBecomesOneClosedPolylineOfFourCells)
{
    std::vector<Cgyz> run = Line(0, 0, 10, 0);
    Emplace(run, Line(10, 0, 10, 10));
    Emplace(run, Line(10, 10, 0, 0));
    SetCellU8(&run[1], kCellColor, 5);
    Joined j = Join(run, 0.001, 257, 0x123456);
    ASSERT_EQ(j.result, 1);
    ASSERT_EQ(j.count, 4);
    const Cgyz* head = j.cells.data();
    EXPECT_EQ(PrimType(head), kPrimPolyline);
    EXPECT_EQ(PrimCellCount(head), 4);
    EXPECT_EQ(CellU8(head, 17) & kPolyClosed, kPolyClosed);
    EXPECT_EQ(PrimGetFillColor(head), 257);
    EXPECT_EQ(PrimGetFillRGB(head), 0x123456);
    for (int i = 1; i < 4; ++i) {
        // Members must carry the child bit and must have lost the taken bit that Chain set before
        // copying them.
        EXPECT_EQ(CellU8(head + i, kCellFlag) & (kFlagChild | kFlagTaken), kFlagChild);
    }
    // Without the store flag the chain is not marked closed.
    Joined open = Join(run, 0.001, 0, 0, 0);
    EXPECT_EQ(CellU8(open.cells.data(), 17), 0);
}

TEST(Polylinize, TwoEqualLinesGiveAnOpenChainWithTheSecondReversed)
{
    // Each end meets the other line, so there is no free end and the second pass starts at (0, 0).
    // The first line is taken as it stands, and the second is turned to run from (10, 0) back to
    // (0, 0). Though the chain returns to its start, two lines enclose nothing and it stays open.
    std::vector<Cgyz> run = Line(0, 0, 10, 0);
    Emplace(run, Line(0, 0, 10, 0));
    Joined j = Join(run);
    ASSERT_EQ(j.result, 1);
    ASSERT_EQ(j.count, 3);
    EXPECT_EQ(CellU8(j.cells.data(), 17), 0);
    const Cgyz* second = j.cells.data() + 2;
    EXPECT_EQ(PolylinizeF(second, 16), 10);
    EXPECT_EQ(PolylinizeF(second, 32), 0);
}

TEST(Polylinize, DShapeIsClosedAndASingleArcIsOpen)
{
    // The line ends at (10, 0), where the arc starts, and the arc comes back to (-10, 0). Two
    // elements are enough to close a chain here because one of them is an arc.
    std::vector<Cgyz> run = Line(-10, 0, 10, 0);
    Emplace(run, Arc(0, 0, 10, 0, 180));
    Joined j = Join(run);
    ASSERT_EQ(j.result, 1);
    ASSERT_EQ(j.count, 4);
    EXPECT_EQ(CellU8(j.cells.data(), 17), 1);

    // The count is 3 because an arc fills two cells behind the head. A lone element is reported as
    // open.
    Joined single = Join(Arc(0, 0, 10, 0, 90));
    ASSERT_EQ(single.result, 1);
    ASSERT_EQ(single.count, 3);
    EXPECT_EQ(CellU8(single.cells.data(), 17), 0);
}

TEST(Polylinize, ArcIsTakenReversedToContinueTheChain)
{
    // The line arrives at (0, 10), which is the end of the arc and not its start at (10, 0), so
    // the arc has to be turned.
    std::vector<Cgyz> run = Line(20, 10, 0, 10);
    Emplace(run, Arc(0, 0, 10, 0, 90));
    Joined j = Join(run);
    ASSERT_EQ(j.result, 1);
    ASSERT_EQ(j.count, 4);
    const Cgyz* arc = j.cells.data() + 2;
    EXPECT_EQ(PrimType(arc), kPrimArc);
    EXPECT_EQ(CellU8(arc, kCellFlag) & kFlagReversed, kFlagReversed);
    double sx, sy, ex, ey;
    // RecordEndPoints validates and so writes to both cells of an arc; the copy keeps the joined
    // result as it was.
    Cgyz copy[2] = {arc[0], arc[1]};
    ASSERT_EQ(RecordEndPoints(copy, &sx, &sy, &ex, &ey), 1);
    EXPECT_NEAR(sx, 0, 1e-12);
    EXPECT_NEAR(sy, 10, 1e-12);
    EXPECT_NEAR(ex, 10, 1e-12);
    EXPECT_NEAR(ey, 0, 1e-12);
}

TEST(Polylinize, UnusableRecordsFailAndLeaveTheArrayAsItWas)
{
    const double nan = std::nan(""), inf = HUGE_VAL;
    // In turn: a line without length, an arc of radius 0, an arc with equal angles, a record of
    // another kind, and ends that are NaN or infinite.
    std::vector<std::vector<Cgyz>> bad = {Line(3, 3, 3, 3), Arc(0, 0, 0, 0, 90), Arc(0, 0, 5, 30, 30),
                                          {Head(kPrimText)}, Line(10, 0, nan, 5), Line(inf, 0, 10, 0)};
    for (const auto& b : bad) {
        std::vector<Cgyz> run = Line(0, 0, 10, 0);
        Emplace(run, b);
        // The bad record stands between two good ones, so the first line has already been
        // validated when the failure is found.
        Emplace(run, Line(10, 0, 10, 10));
        // Validation clears the taken bit, so the byte comparison below would show it if the work
        // had been done on the caller's array.
        SetCellU8(&run[0], kCellFlag, kFlagTaken | kFlagSelected);
        Joined j = Join(run);
        EXPECT_EQ(j.result, 0) << int(PrimType(b.data()));
        EXPECT_EQ(j.count, static_cast<int>(run.size()));
        EXPECT_EQ(std::memcmp(j.cells.data(), run.data(), run.size() * sizeof(Cgyz)), 0);
    }
    // A negative tolerance chains nothing: refused.
    EXPECT_EQ(Join(Line(0, 0, 1, 0), -1).result, 0);
    // An arc that claims one cell at the end of the run: its second cell
    // would lie past the run.
    std::vector<Cgyz> run = Line(0, 0, 10, 0);
    // Only the arc's first cell is kept, and its count is set to 1 to match. An arc is still
    // measured as two cells, and just one is left in the run.
    Cgyz arc = Arc(10, 5, 5, 270, 90)[0];
    PrimSetCellCount(&arc, 1);
    run.push_back(arc);
    const Joined j = Join(run);
    EXPECT_EQ(j.result, 0);
    EXPECT_EQ(std::memcmp(j.cells.data(), run.data(), run.size() * sizeof(Cgyz)), 0);
}

TEST(Polylinize, EndsFarApartStillChain)
{
    // The extent overflows to infinity: the grid still finds every end.
    std::vector<Cgyz> run = Line(-1e308, 0, 1e308, 0);
    Emplace(run, Line(1e308, 0, 1e308, 5));
    Joined j = Join(run);
    // The two far ends are 2e308 apart, which overflows to infinity. Such a distance is above the
    // tolerance, so only the shared point at 1e308 joins the lines.
    ASSERT_EQ(j.result, 1);
    ASSERT_EQ(j.count, 3);
    EXPECT_EQ(PrimType(j.cells.data()), kPrimPolyline);
}

TEST(Polylinize, ShortMemoryFailsWithTheArrayUnchanged)
{
    std::vector<Cgyz> run = Line(0, 0, 10, 0);
    Emplace(run, Line(10, 0, 10, 10));
    // The work copy and the scratch cells are the first two arrays PolyLinizeRecords allocates,
    // and the two rounds aim at one each. Both come before the caller's array is written.
    for (long nth = 1; nth <= 2; ++nth) {
        engine::FailAllocation(nth);
        CellArray cells;
        cells.Allocate(8);  // counted as well: failing it skips this round
        engine::FailAllocation(0);
        if (!cells.Allocate(8)) continue;
        std::copy(run.begin(), run.end(), cells.data());
        int count = 2;
        engine::FailAllocation(nth);
        const int r = PolyLinizeRecords(&cells, &count, 0.001, 0, 0, 1);
        engine::FailAllocation(0);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(std::memcmp(cells.data(), run.data(), run.size() * sizeof(Cgyz)), 0);
    }
}

TEST(Polylinize, ArrayGrowsWhenThePolylinesNeedMoreCells)
{
    std::vector<Cgyz> run;
    // Five lines of length 1 start 100 apart, so none of them touch. Each becomes a polyline of
    // two cells, and the 10 cells no longer fit the capacity of 5.
    for (int i = 0; i < 5; ++i) Emplace(run, Line(100.0 * i, 0, 100.0 * i + 1, 0));
    CellArray cells;
    ASSERT_TRUE(cells.Allocate(5));
    std::copy(run.begin(), run.end(), cells.data());
    int count = 5;
    ASSERT_EQ(PolyLinizeRecords(&cells, &count, 0.001, 0, 0, 1), 1);
    EXPECT_EQ(count, 10);
    EXPECT_GE(cells.capacity(), 10);
}

#ifdef QV_HAVE_GEOS
// Shuffled, partly reversed chains without branch points: one polyline per
// chain, each element exactly once, matching GEOS's line merge.
TEST(Polylinize, ShuffledChainsAgreeWithGeosLineMerge)
{
    // The fixed seed makes every run use the same chains.
    std::mt19937 rng(11);
    Geos g;
    for (int round = 0; round < 20; ++round) {
        std::vector<std::vector<Cgyz>> pieces;
        std::vector<GEOSGeometry*> parts;
        const int chains = 1 + round % 4;
        for (int c = 0; c < chains; ++c) {
            const int n = 2 + static_cast<int>(rng() % 30);
            // A chain has at most 31 steps of up to 5 units, so it stays within 155 of its start
            // and cannot reach a neighbour 1000 away.
            double x = 1000.0 * c, y = 0;
            std::uniform_real_distribution<double> step(1, 5), turn(-1, 1);
            double dir = 0;
            for (int k = 0; k < n; ++k) {
                dir += turn(rng);
                const double nx = x + step(rng) * std::cos(dir), ny = y + step(rng) * std::sin(dir);
                // About half of the lines are stored backwards, while GEOS gets the same segment
                // in walking order.
                pieces.push_back(rng() % 2 ? Line(x, y, nx, ny) : Line(nx, ny, x, y));
                parts.push_back(g.LineFree({{x, y}, {nx, ny}}));
                x = nx, y = ny;
            }
        }
        std::shuffle(pieces.begin(), pieces.end(), rng);
        std::vector<Cgyz> run;
        for (const auto& p : pieces) Emplace(run, p);
        Joined j = Join(run, 1e-9);
        ASSERT_EQ(j.result, 1);
        GEOSGeometry* all = g.Keep(GEOSGeom_createCollection_r(g.h(), GEOS_MULTILINESTRING, parts.data(),
                                                               static_cast<unsigned>(parts.size())));
        GEOSGeometry* merged = g.Keep(GEOSLineMerge_r(g.h(), all));
        int polylines = 0, members = 0;
        // Stepping by the cell count goes from head to head; the members are the cells in between,
        // one for each line.
        for (int i = 0; i < j.count; i += PrimCellCount(j.cells.data() + i)) {
            ++polylines;
            members += PrimCellCount(j.cells.data() + i) - 1;
        }
        EXPECT_EQ(polylines, GEOSGetNumGeometries_r(g.h(), merged)) << round;
        EXPECT_EQ(members, static_cast<int>(pieces.size()));
        EXPECT_EQ(j.count, static_cast<int>(pieces.size()) + chains);
        // Members follow one another.
        for (int i = 0; i < j.count; i += PrimCellCount(j.cells.data() + i)) {
            const Cgyz* head = j.cells.data() + i;
            // The first member is at 1 and has no predecessor, so the comparison starts at 2.
            for (int k = 2; k < PrimCellCount(head); ++k)
                EXPECT_NEAR(std::hypot(PolylinizeF(head + k, 16) - PolylinizeF(head + k - 1, 32), PolylinizeF(head + k, 24) - PolylinizeF(head + k - 1, 40)),
                            0, 1e-9);
        }
    }
}
#endif

}  // namespace
