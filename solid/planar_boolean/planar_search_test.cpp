// Search aids of the crossing passes: the node map against a standard map,
// the single-walk adoption of a ring that the self-crossing knit uses
// against SetAsChild, the near test of two segments, and the point locator
// against the point test of a polygon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "solid/planar_boolean/planar_search.h"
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

}  // namespace
