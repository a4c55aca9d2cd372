// Search aids of the crossing passes: the node map against a standard map,
// the single-walk adoption of a ring that the self-crossing knit uses
// against SetAsChild, the near test of two segments, and the point locator
// and the cells of rings asked often against the point test of a polygon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "solid/planar_boolean/planar_ring_cells.h"
#include "solid/planar_boolean/planar_search.h"
#include "solid/testing/planar_boolean_cases.h"
#include "solid/testing/wng_test_figures.h"

namespace {

// The distance between two segments, worked out in long double.
long double SegmentDistance(const XY& a, const XY& b, const XY& c, const XY& d) {
    using L = long double;
    auto point = [](const XY& p, const XY& u, const XY& v) {
        const L dx = L(v.x) - u.x, dy = L(v.y) - u.y, len2 = dx * dx + dy * dy;
        L t = len2 > 0 ? ((L(p.x) - u.x) * dx + (L(p.y) - u.y) * dy) / len2 : 0;
        t = std::clamp<L>(t, 0, 1);
        return std::hypot(L(u.x) + t * dx - p.x, L(u.y) + t * dy - p.y);
    };
    auto turn = [](const XY& o, const XY& p, const XY& q) {
        return (L(p.x) - o.x) * (L(q.y) - o.y) - (L(p.y) - o.y) * (L(q.x) - o.x);
    };
    const L t1 = turn(a, b, c), t2 = turn(a, b, d), t3 = turn(c, d, a), t4 = turn(c, d, b);
    if (((t1 > 0 && t2 < 0) || (t1 < 0 && t2 > 0)) && ((t3 > 0 && t4 < 0) || (t3 < 0 && t4 > 0))) return 0;
    return std::min({point(a, c, d), point(b, c, d), point(c, a, b), point(d, a, b)});
}

// The candidate filter of the crossing passes may call two edges near that
// are not, never the other way round: a pair within the reach is near.
TEST(PlanarSegmentsNear, NeverPassesOverSegmentsWithinReach) {
    const double reach = planar::SearchMargin();
    struct Case {
        const char* name;
        XY a, b, c, d;
        bool near;
    };
    const Case cases[] = {
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
        {"sharing an end", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true},
        {"end on the other", {0, 0}, {10, 0}, {5, 0}, {5, 7}, true},
        {"along, a little apart", {0, 0}, {10, 0}, {2, 0.001}, {8, 0.001}, true},
        {"along, far apart", {0, 0}, {10, 0}, {2, 1}, {8, 1}, false},
        {"same line, apart", {0, 0}, {10, 0}, {11, 0}, {20, 0}, false},
        {"same line, overlapping", {0, 0}, {10, 0}, {5, 0}, {20, 0}, true},
        {"one side, slanted", {0, 0}, {10, 0}, {0, 1}, {10, 3}, false},
        {"across the line beyond the end", {0, 0}, {10, 0}, {12, 1}, {14, -1}, false},
        {"across the line just beyond the end", {0, 0}, {10, 0}, {10.001, 1}, {10.001, -1}, true},
        {"a point on the segment", {0, 0}, {10, 0}, {4, 0}, {4, 0}, true},
        {"a point far off", {0, 0}, {10, 0}, {4, 3}, {4, 3}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(planar::SegmentsNear(c.a, c.b, c.c, c.d, reach), c.near) << c.name;

    // Random pairs at all distances around the reach, at several scales.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const double scale : {1.0, 1000.0, 1e6}) {
        for (int i = 0; i < 20000; ++i) {
            const XY a{unit(rng) * scale, unit(rng) * scale};
            const XY b{a.x + unit(rng) * scale * 0.01, a.y + unit(rng) * scale * 0.01};
            // The second segment near the first: by the first's middle, moved
            // off by a few reaches.
            const XY m{(a.x + b.x) / 2 + unit(rng) * 4 * reach, (a.y + b.y) / 2 + unit(rng) * 4 * reach};
            const XY c{m.x + unit(rng) * scale * 0.01, m.y + unit(rng) * scale * 0.01};
            const XY d = i % 3 == 0 ? c : XY{m.x + unit(rng) * scale * 0.01, m.y + unit(rng) * scale * 0.01};
            if (SegmentDistance(a, b, c, d) <= reach) {
                ASSERT_TRUE(planar::SegmentsNear(a, b, c, d, reach)) << scale << " " << i;
            }
        }
    }
}

// The test the crossing passes keep for the edge they ask about works out
// what it needs of that edge at its first candidate: moved on to the next
// edge it must answer for that edge, bit for bit as the plain test of the
// boxes and the segments does, also for edges with ends that are not finite.
TEST(PlanarEdgeNearTest, MovedFromEdgeToEdgeAnswersAsThePlainTest) {
    const double margin = planar::SearchMargin();
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    auto point = [&](const XY& near, double spread) {
        XY p{near.x + unit(rng) * spread, near.y + unit(rng) * spread};
        if (rng() % 97 == 0) p.x = rng() % 2 ? inf : std::nan("");
        return p;
    };
    planar::EdgeNearTest test;
    int near = 0, far = 0;
    for (int edge = 0; edge < 300; ++edge) {
        const XY from = point(XY{0, 0}, 10.0);
        const XY to = point(from, 2.0);
        const planar::Box box = planar::SegmentBox(from, to, margin);
        test.Set(from, to, box, margin);
        for (int i = 0; i < 60; ++i) {
            const XY a = point(i % 2 ? from : to, i % 3 ? 2 * margin : 2.0);
            const XY b = point(a, i % 5 ? 2 * margin : 2.0);
            const bool expected =
                planar::Meet(planar::SegmentBox(a, b, margin), box) && planar::SegmentsNear(from, to, a, b, margin);
            ASSERT_EQ(test(a, b), expected) << edge << " " << i;
            ++(expected ? near : far);
        }
    }
    // Both answers came up often.
    EXPECT_GT(near, 500);
    EXPECT_GT(far, 500);
}

TEST(PlanarNodeMap, AgreesWithAStandardMapThroughInsertionsAndErasures) {
    // The map never dereferences its keys: random addresses make slots
    // collide far more often than heap nodes, which lie evenly apart.
    std::mt19937 rng(3);
    std::vector<const CWNGDrawing*> nodes;
    for (int i = 0; i < 400; ++i)
        nodes.push_back(reinterpret_cast<const CWNGDrawing*>(static_cast<std::uintptr_t>(rng() | 1u) << 3));
    planar::NodeMap<std::uint64_t> map;
    std::unordered_map<const CWNGDrawing*, std::uint64_t> expected;
    std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
    for (int step = 0; step < 40000; ++step) {
        const CWNGDrawing* n = nodes[pick(rng)];
        switch (rng() % 4) {
        case 0:
        case 1:
            map[n] = static_cast<std::uint64_t>(step);
            expected[n] = static_cast<std::uint64_t>(step);
            break;
        case 2:
            map.Erase(n);
            expected.erase(n);
            break;
        default: ++map[n], ++expected[n]; break;
        }
        // Erasing shifts entries back: check every key now and then.
        if (step % 997 == 0 || step > 39000) {
            for (const CWNGDrawing* k : nodes) {
                const auto it = expected.find(k);
                ASSERT_EQ(map.Has(k), it != expected.end()) << step;
                if (it != expected.end()) {
                    ASSERT_EQ(map.At(k), it->second) << step;
                } else {
                    ASSERT_EQ(map.Find(k), nullptr);
                    ASSERT_THROW(map.At(k), std::out_of_range);
                }
            }
        }
    }
}

TEST(PlanarNodeMap, EmptyMapAnswersAndReserveKeepsEntries) {
    CWNGDrawing a(0x881), b(0x881);
    planar::NodeMap<int> map;
    EXPECT_FALSE(map.Has(&a));
    map.Erase(&a);  // nothing to erase
    EXPECT_THROW(map.At(&a), std::out_of_range);
    map[&a] = 7;
    map.Reserve(1000);
    EXPECT_EQ(map.At(&a), 7);
    EXPECT_EQ(map[&b], 0);  // a new key starts value-initialised
    map.Erase(&a);
    EXPECT_FALSE(map.Has(&a));
    EXPECT_TRUE(map.Has(&b));
}

// A polygon of n nodes whose ring is cut in two after node `cut` and after
// the last node: the second ring starts at node cut + 1.
struct CutPolygon {
    explicit CutPolygon(int n, int cut) : polygon(wng_test::Polygon(Points(n))) {
        std::vector<CWNGDrawing*> nodes = wng_walk::Children<CWNGDrawing>(polygon.get());
        nodes[static_cast<std::size_t>(cut)]->SwitchForeConnection(nodes.back());
        first = nodes.front();
        second = nodes[static_cast<std::size_t>(cut) + 1];
    }
    static std::vector<XY> Points(int n) {
        std::vector<XY> out;
        for (int i = 0; i < n; ++i) out.push_back(XY{static_cast<double>(i), static_cast<double>(i * i % 7)});
        return out;
    }
    std::unique_ptr<CWNGDrawing> polygon;
    CWNGDrawing* first;
    CWNGDrawing* second;
};

TEST(PlanarKnitAdoption, AdoptRingDoesWhatSetAsChildDoesInOneWalk) {
    struct Case {
        int n, cut;
        bool adopt_first;  // the ring that holds the polygon's first child
    };
    for (const Case c : {Case{6, 1, false}, Case{6, 4, false}, Case{6, 2, true}, Case{3, 0, false}}) {
        CutPolygon fast(c.n, c.cut);
        CutPolygon slow(c.n, c.cut);
        CWNGDrawing* fast_part = c.adopt_first ? fast.first : fast.second;
        CWNGDrawing* slow_part = c.adopt_first ? slow.first : slow.second;
        const std::unique_ptr<CWNGDrawing> fast_new(new CWNGDrawing(0x884));
        const std::unique_ptr<CWNGDrawing> slow_new(new CWNGDrawing(0x884));
        const int moved = fast_new->AdoptRing(fast_part);
        slow_new->SetAsChild(slow_part);
        EXPECT_EQ(moved, slow_part->CountSister(nullptr));
        EXPECT_EQ(fast_new->getChld(), fast_part);
        EXPECT_EQ(wng_walk::ChildCount(fast_new.get()), moved);
        for (const CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(fast_new.get())) EXPECT_EQ(n->getPrnt(), fast_new.get());
        // The former parent keeps its first child only when it stayed.
        EXPECT_EQ(fast.polygon->getChld() != nullptr, slow.polygon->getChld() != nullptr);
        EXPECT_EQ(fast.polygon->getChld() != nullptr, !c.adopt_first);
        // Release the adopted rings before the polygons go; a ring left
        // behind without its parent's first-child link is freed here.
        fast_new->DeleteChildren();
        slow_new->DeleteChildren();
        if (c.adopt_first) {
            for (CWNGDrawing* left : {fast.second, slow.second}) {
                while (left->getForeLink() != left) delete left->getForeLink();
                delete left;
            }
        }
    }
}

// The locator answers as the polygon's own point test, for points on
// vertices, on edges, just beyond the right end of an edge (still on it
// within the tolerance), and all round, both while it is fresh and once it
// has been asked often enough to order its rows.
TEST(PlanarPointLocator, AnswersAsThePolygonsPointTest) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> radius(100.0, 400.0);
    std::vector<XY> ring;
    constexpr int kCorners = 240;
    for (int i = 0; i < kCorners; ++i) {
        const double a = 6.283185307179586 * i / kCorners;
        const double r = radius(rng);
        ring.push_back(XY{std::round(r * std::cos(a) * 10) / 10, std::round(r * std::sin(a) * 10) / 10});
    }
    const std::unique_ptr<CWNGDrawing> polygon(wng_test::Polygon(ring));
    std::vector<XY> questions;
    std::uniform_real_distribution<double> spread(-450.0, 450.0);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const XY& a = ring[i];
        const XY& b = ring[(i + 1) % ring.size()];
        const XY& right = a.x > b.x ? a : b;
        questions.push_back(a);
        questions.push_back(XY{(a.x + b.x) / 2, (a.y + b.y) / 2});
        questions.push_back(XY{right.x + 0.0004, right.y});  // on the edge within the tolerance
        questions.push_back(XY{right.x + 0.0006, right.y});  // off it
        questions.push_back(XY{right.x + 0.5, right.y + 0.25});
        questions.push_back(XY{spread(rng), spread(rng)});
    }
    int counts[5] = {};
    const planar::PointLocator locator(polygon.get());
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const int want = polygon->PolygonIncludePointOf(questions[i], 255);
            ASSERT_EQ(locator.Position(questions[i]), want) << round << " " << i << " " << questions[i].x << "," << questions[i].y;
            if (round == 0) ++counts[want];
        }
    // Each answer came up many times.
    EXPECT_GT(counts[1], 100);
    EXPECT_GT(counts[2], 100);
    EXPECT_GT(counts[4], 400);
}

// The cells along a side are those of the integer count wherever that
// fits, and the most, or one, where the count is no number an integer holds.
TEST(PlanarEdgeGrid, SidesCountTheirCellsWithinTheMost) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct SideCase {
        double length, cell;
        int cells;
    };
    const SideCase cases[] = {
        {0, 1, 1},        {0.5, 1, 1},   {10, 1, 11},       {2046.5, 1, 2047}, {2047, 1, 2048},
        {5000, 1, 2048},  {-3, 1, 1},    {1.3e214, 1, 2048}, {inf, 1, 2048},   {inf, inf, 1},
        {nan, 1, 1},      {10, nan, 1},  {10, inf, 1},
    };
    for (const SideCase& c : cases)
        EXPECT_EQ(planar::GridSideCells(c.length, c.cell, 2048), c.cells) << c.length << " / " << c.cell;
}

// A grid over bounds whose area overflows (coordinates of 1e214) still
// files and finds the edges of a small square in it.
TEST(PlanarEdgeGrid, BoundsFarWiderThanTheCellsFileEveryEdge) {
    const std::unique_ptr<CWNGDrawing> square(wng_test::Polygon(wng_test::Rect(0, 0, 1, 1)));
    planar::EdgeGrid grid(planar::Box{-1.3e214, -4.3e180, 1.3e214, 4.3e180}, 4, 1.3e214, 0.001);
    const std::vector<CWNGDrawing*> nodes = wng_walk::Children<CWNGDrawing>(square.get());
    for (CWNGDrawing* n : nodes) grid.Add(n);
    std::vector<CWNGDrawing*> out;
    grid.Query(XY{0.5, -0.5}, XY{0.5, 0.5}, out);
    EXPECT_NE(std::find(out.begin(), out.end(), nodes[0]), out.end());
}

// A ring far thinner than the reach of the point test (as a boolean's
// arithmetic leaves one, off the figure unit): the reach spans more rows
// than any integer counts, and the rows still take every edge.
TEST(PlanarPointLocator, AThinRingFilesItsRowsWithinTheirCount) {
    const std::vector<XY> thin{{0, 0}, {10, 0}, {10, 1e-90}, {5, 2e-90}, {0, 1e-90}, {-1, 5e-91}};
    const std::unique_ptr<CWNGDrawing> polygon(wng_test::Polygon(thin));
    std::size_t i = 0;
    for (CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(polygon.get())) n->SetXY(thin[i++]);
    ASSERT_EQ(i, thin.size());
    const planar::PointLocator locator(polygon.get());
    const XY questions[] = {{5, 0}, {5, 1e-90}, {5, 0.0004}, {5, 0.0006}, {-2, 0}, {11, 0}, {5, -0.0006}};
    for (int round = 0; round < 3; ++round)
        for (const XY& q : questions)
            EXPECT_EQ(locator.Position(q), polygon->PolygonIncludePointOf(q, 255)) << round << " " << q.x << "," << q.y;
}

// Where q lies against the closed ring by the test of every edge, as the
// point test of a polygon without skipped nodes answers.
int EveryEdge(const std::vector<XY>& ring, const XY& q) {
    int winding = 0;
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (planar::OnEdgeElseWinding(ring[i], ring[(i + 1) % ring.size()], q, winding)) return 4;
    return winding != 0 ? 1 : 2;
}

planar::Box BoxOf(const std::vector<XY>& ring) {
    planar::Box box = planar::kNoBox;
    for (const XY& p : ring) box = planar::Joined(box, p);
    return box;
}

// Rings for the cells: spiky, wiggly, and of level and upright edges on a
// lattice, some with the cells' size given so that edges lie along the
// rows' lines and corners on the sides of cells.
struct CellRing {
    const char* name;
    std::vector<XY> ring;
    double cell;  // 0: the cells choose
};

std::vector<CellRing> CellRings() {
    std::vector<CellRing> out;
    std::mt19937 rng(17);
    out.push_back({"spiky star", planar_cases::PointsOf(bench_shapes::Star(rng, 800, 0, 0)), 0.0});
    out.push_back({"wiggly outline", planar_cases::PointsOf(bench_shapes::Outline(rng, 1200, 0, 0)), 0.0});
    // A comb: a base from (0.001, 0.001) and teeth one wide, one apart, of
    // heights k + 1/2.  With cells of 1 the grid starts at (0, 0): the
    // teeth's sides run along the sides of cells, their tops along the rows'
    // lines, and their corners lie on both.
    std::vector<XY> comb{{0.001, 0.001}};
    for (int t = 0; t < 40; ++t) {
        const double x0 = 1.0 + 2.0 * t, x1 = x0 + 1.0, top = 0.5 + (t * 7) % 13;
        comb.insert(comb.end(), {{x0, 0.5}, {x0, top}, {x1, top}, {x1, 0.5}});
    }
    comb.push_back({82.0, 0.5});
    comb.push_back({82.0, 0.001});
    std::reverse(comb.begin() + 1, comb.end());  // counter-clockwise
    out.push_back({"comb on the lines", comb, 1.0});
    out.push_back({"comb, cells chosen", comb, 0.0});
    // A staircase of unit steps, and the same turned a little: every edge
    // level or upright, or nearly.
    std::vector<XY> stairs{{0, 0}};
    for (int k = 0; k < 60; ++k) stairs.insert(stairs.end(), {{k + 1.0, k + 0.0}, {k + 1.0, k + 1.0}});
    stairs.push_back({0, 60});
    out.push_back({"staircase", stairs, 0.0});
    std::vector<XY> turned;
    for (const XY& p : stairs) turned.push_back(XY{p.x - 1e-9 * p.y, p.y + 1e-9 * p.x});
    out.push_back({"staircase turned a little", turned, 0.0});
    return out;
}

// The questions for a ring: its corners and the middles of its edges;
// points just within and beyond the on-ring test's tolerance and the cells'
// clearance around them; points straight above and below corners and the
// crossings of the rows' lines; the corners of cells, points on their
// sides and on the rows' lines; and random points over the ring's box.
std::vector<XY> CellQuestions(const std::vector<XY>& ring, const planar::RingCells::Layout& grid, std::mt19937& rng) {
    std::vector<XY> out;
    const double c = planar::RingCells::kClearance;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const XY& a = ring[i];
        const XY& b = ring[(i + 1) % ring.size()];
        const XY mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        out.push_back(a);
        out.push_back(mid);
        for (const double d : {0.0004, 0.0006, 0.0011, c, 2 * c})
            for (const XY& p : {a, mid})
                out.insert(out.end(), {{p.x + d, p.y}, {p.x - d, p.y}, {p.x, p.y + d}, {p.x, p.y - d}});
    }
    // Straight above and below where edges cross the rows' lines, within a
    // few units of the last place of the crossing.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const XY& a = ring[i];
        const XY& b = ring[(i + 1) % ring.size()];
        if (a.y == b.y) continue;
        for (std::size_t r = 0; r < grid.rows; ++r) {
            const double line = grid.y0 + (static_cast<double>(r) + 0.5) * grid.cell;
            if (line < std::min(a.y, b.y) || line > std::max(a.y, b.y)) continue;
            double x = a.x + (line - a.y) * ((b.x - a.x) / (b.y - a.y));
            for (int k = 0; k < 3; ++k) x = std::nextafter(x, -1e300);
            for (int k = 0; k < 7; ++k, x = std::nextafter(x, 1e300))
                out.insert(out.end(), {{x, line - grid.cell / 4}, {x, line + grid.cell / 4}});
        }
    }
    for (std::size_t r = 0; r <= grid.rows; ++r) {
        const double side = grid.y0 + static_cast<double>(r) * grid.cell;
        const double line = side + grid.cell / 2;
        for (std::size_t k = 0; k <= grid.columns; k += 1 + grid.columns / 64) {
            const double x = grid.x0 + static_cast<double>(k) * grid.cell;
            out.insert(out.end(), {{x, side}, {x, line}, {x + grid.cell / 3, line}, {x, side + grid.cell / 3}});
        }
    }
    const planar::Box box = BoxOf(ring);
    std::uniform_real_distribution<double> x(box.x0, box.x1), y(box.y0, box.y1);
    for (int i = 0; i < 4000; ++i) out.push_back(XY{x(rng), y(rng)});
    return out;
}

// The cells answer as the test of every edge wherever they answer, on the
// sides of cells and on the rows' lines as well, and file each edge in a
// few cells.  Where a line's point lies too near an edge they cannot tell,
// which happens only there; the locator then asks the point's row and
// still answers as the polygon's point test.
TEST(PlanarRingCells, AnswerAsEveryEdgeOnCellSidesAndRowLines) {
    std::mt19937 rng(23);
    for (const CellRing& c : CellRings()) {
        const std::unique_ptr<planar::RingCells> cells = planar::RingCells::Make(c.ring, BoxOf(c.ring), c.cell);
        ASSERT_TRUE(cells) << c.name;
        const std::size_t n = c.ring.size();
        const planar::RingCells::Layout grid = cells->Grid();
        if (c.cell == 0.0) {
            EXPECT_LE(cells->Filings(), 8 * n) << c.name;
            EXPECT_LE(cells->Crossings(), 4 * n) << c.name;
        } else {
            ASSERT_EQ(grid.x0, 0.0) << c.name;
            ASSERT_EQ(grid.y0, 0.0) << c.name;
            ASSERT_EQ(grid.cell, c.cell) << c.name;
        }
        const std::vector<XY> questions = CellQuestions(c.ring, grid, rng);
        int counts[5] = {};
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const XY& q = questions[i];
            const int got = cells->Position(q);
            ++counts[got];
            if (got != 0) {
                ASSERT_EQ(got, EveryEdge(c.ring, q)) << c.name << " " << i << " " << q.x << "," << q.y;
            }
        }
        EXPECT_GT(counts[1], 100) << c.name;
        EXPECT_GT(counts[2], 100) << c.name;
        EXPECT_GT(counts[4], 100) << c.name;
        // Given cells whose lines carry level edges, the cells cannot tell
        // for the points above and below those edges; else seldom.
        if (c.cell > 0.0) {
            EXPECT_GT(counts[0], 100) << c.name;
        } else {
            EXPECT_LT(counts[0], static_cast<int>(questions.size()) / 100) << c.name;
        }

        // Through a locator of the polygon, asked often enough to make cells,
        // and through fresh ones, which walk every edge.
        const std::unique_ptr<CWNGDrawing> polygon(wng_test::Polygon(c.ring));
        const planar::PointLocator locator(polygon.get());
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const int want = polygon->PolygonIncludePointOf(questions[i], 255);
            ASSERT_EQ(locator.Position(questions[i]), want)
                << c.name << " " << i << " " << questions[i].x << "," << questions[i].y;
            if (i % 61 == 0) {
                ASSERT_EQ(planar::PointLocator(polygon.get()).Position(questions[i]), want) << c.name << " fresh " << i;
            }
        }
        EXPECT_TRUE(locator.Cells()) << c.name;
    }
}

// Rings whose rounding the cells could not vouch for, and rings too small
// or without area, get no cells; their locators ask the rows as before.
TEST(PlanarRingCells, RefuseRingsTheyCannotAnswerFor) {
    std::vector<XY> round;
    for (int i = 0; i < 100; ++i) {
        const double a = 6.283185307179586 * i / 100;
        round.push_back(XY{10 * std::cos(a), 10 * std::sin(a)});
    }
    auto with = [&](std::size_t i, XY p) {
        std::vector<XY> ring = round;
        ring[i] = p;
        return ring;
    };
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<XY> ring;
    };
    std::vector<XY> flat;
    for (int i = 0; i < 100; ++i) flat.push_back(XY{static_cast<double>(i % 50), 3.0});
    const Case cases[] = {
        {"too few points", std::vector<XY>(round.begin(), round.begin() + 63)},
        {"a point not a number", with(5, XY{nan, 1.0})},
        {"a point at infinity", with(5, XY{1.0, inf})},
        {"a point too far out", with(5, XY{2e7, 1.0})},
        {"no area", flat},
    };
    ASSERT_TRUE(planar::RingCells::Make(round, BoxOf(round)));
    for (const Case& c : cases) EXPECT_FALSE(planar::RingCells::Make(c.ring, BoxOf(c.ring))) << c.name;
    // A locator of a ring too far out, asked often, answers as before.
    const std::vector<XY> far = with(5, XY{2e7, 1.0});
    const std::unique_ptr<CWNGDrawing> polygon(wng_test::Polygon(far));
    const planar::PointLocator locator(polygon.get());
    std::uniform_real_distribution<double> spread(-12.0, 12.0);
    std::mt19937 rng(29);
    for (int i = 0; i < 200; ++i) {
        const XY q = i % 2 ? XY{spread(rng), spread(rng)} : far[static_cast<std::size_t>(i) % far.size()];
        ASSERT_EQ(locator.Position(q), polygon->PolygonIncludePointOf(q, 255)) << i;
    }
    EXPECT_FALSE(locator.Cells());
}

}  // namespace
