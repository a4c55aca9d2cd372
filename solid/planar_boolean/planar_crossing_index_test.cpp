// The index of the crossing-node search hands out the edges near an edge in
// rim order and ring order, also after many nodes were added in between two
// others, and also for nodes added while it hands them out.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "solid/planar_boolean/planar_crossing_index.h"
#include "solid/testing/wng_test_figures.h"

namespace {

using planar::PointOf;
using planar::RingFirst;
using planar::RingNext;
using wng_test::Polygon;
using wng_test::Rect;

// The place of every node of the rims, rim by rim in ring order.
std::unordered_map<const CWNGDrawing*, std::size_t> Places(const std::vector<CWNGDrawing*>& rims) {
    std::unordered_map<const CWNGDrawing*, std::size_t> at;
    for (const CWNGDrawing* rim : rims) {
        const CWNGDrawing* first = RingFirst(rim);
        const CWNGDrawing* n = first;
        do {
            at.emplace(n, at.size());
            n = RingNext(n);
        } while (n != first);
    }
    return at;
}

// Adds a node at (x, 0) on the bottom edge of the strip, after the node
// whose x is the greatest below x.
CWNGDrawing* AddOnBottom(CWNGDrawing* strip, double x) {
    CWNGDrawing* n = RingFirst(strip);
    while (PointOf(RingNext(n)).y == 0.0 && PointOf(RingNext(n)).x < x) n = RingNext(n);
    return n->AddNode(XY{x, 0.0});
}

struct Filling {
    const char* name;
    std::vector<double> xs;  // in the order they are added
};

std::vector<Filling> Fillings() {
    std::vector<Filling> f{{"each just after the start", {}}, {"each after the last", {}}, {"shuffled", {}}};
    for (int i = 0; i < 400; ++i) {
        f[0].xs.push_back(999.0 - 2.0 * i);
        f[1].xs.push_back(1.0 + 2.0 * i);
        f[2].xs.push_back(1.0 + 2.0 * i);
    }
    std::mt19937 rng(3);
    std::shuffle(f[2].xs.begin(), f[2].xs.end(), rng);
    return f;
}

TEST(PlanarCrossingIndex, NodesAddedInBetweenComeOutInRingOrder) {
    for (const Filling& filling : Fillings()) {
        const std::unique_ptr<CWNGDrawing> strip(Polygon(Rect(0, 0, 1000, 10)));
        const std::unique_ptr<CWNGDrawing> other(Polygon(Rect(0, 20, 1000, 30)));
        const std::unique_ptr<CWNGDrawing> along(Polygon({{-1, 0}, {1001, 0}, {500, -5}}));
        const std::vector<CWNGDrawing*> rims{strip.get(), other.get()};
        planar::RimIndex index(rims, planar::BoundsOf({strip.get(), other.get(), along.get()}));
        for (double x : filling.xs) AddOnBottom(strip.get(), x);
        const auto at = Places(rims);
        index.Collect(RingFirst(along.get()));
        std::vector<std::size_t> places;
        while (const CWNGDrawing* c = index.NextCandidate()) places.push_back(at.at(c));
        // Every node of the bottom edge, and the left side that ends there.
        EXPECT_GE(places.size(), filling.xs.size() + 1) << filling.name;
        for (std::size_t i = 1; i < places.size(); ++i) EXPECT_LT(places[i - 1], places[i]) << filling.name << " " << i;
    }
}

// Nodes added right after the candidate handed out last, each between it
// and the one added before: they come up next, nearest first, and the
// candidates after them follow in order.
TEST(PlanarCrossingIndex, NodesAddedWhileHandingOutFollowInOrder) {
    const std::unique_ptr<CWNGDrawing> strip(Polygon(Rect(0, 0, 1000, 10)));
    const std::unique_ptr<CWNGDrawing> along(Polygon({{-1, 0}, {1001, 0}, {500, -5}}));
    const std::vector<CWNGDrawing*> rims{strip.get()};
    planar::RimIndex index(rims, planar::BoundsOf({strip.get(), along.get()}));
    for (int i = 1; i < 10; ++i) AddOnBottom(strip.get(), 100.0 * i);
    index.Collect(RingFirst(along.get()));
    const CWNGDrawing* first = index.NextCandidate();
    ASSERT_EQ(first, RingFirst(strip.get()));
    const CWNGDrawing* second = index.NextCandidate();
    ASSERT_EQ(PointOf(second).x, 100.0);
    // Between (100, 0) and (200, 0), each nearer than the one before.
    std::vector<const CWNGDrawing*> added;
    for (int i = 0; i < 150; ++i) added.push_back(const_cast<CWNGDrawing*>(second)->AddNode(XY{199.0 - 0.5 * i, 0.0}));
    for (auto it = added.rbegin(); it != added.rend(); ++it) ASSERT_EQ(index.NextCandidate(), *it);
    for (int i = 2; i < 10; ++i) {
        const CWNGDrawing* c = index.NextCandidate();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(PointOf(c).x, 100.0 * i);
    }
}

// The same in the self-crossing pass, whose search from a node meets the
// nodes after it in the order of the polygons and of their rings.
TEST(PlanarCrossingIndex, SelfCrossingSearchMeetsNodesAddedWhereAWalkWould) {
    CWNGDrawing group(0x886);
    Polygon({{-1, 0}, {1001, 0}, {500, -5}}, &group);
    CWNGDrawing* strip = Polygon(Rect(0, 0, 1000, 10), &group);
    for (int i = 1; i < 10; ++i) AddOnBottom(strip, 100.0 * i);
    planar::SelfCrossPass pass(&group);
    pass.Collect(RingFirst(group.getChldDraw()));
    ASSERT_EQ(pass.NextCandidate(), RingFirst(strip));
    CWNGDrawing* second = pass.NextCandidate();
    ASSERT_EQ(PointOf(second).x, 100.0);
    std::vector<const CWNGDrawing*> added;
    for (int i = 0; i < 20; ++i) added.push_back(second->AddNode(XY{199.0 - 0.5 * i, 0.0}));
    for (auto it = added.rbegin(); it != added.rend(); ++it) ASSERT_EQ(pass.NextCandidate(), *it);
    for (int i = 2; i < 10; ++i) {
        const CWNGDrawing* c = pass.NextCandidate();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(PointOf(c).x, 100.0 * i);
    }
}

}  // namespace

namespace {

// The points of a rim in ring order.
std::vector<XY> CrossingIndexPoints(const CWNGDrawing* rim) {
    std::vector<XY> out;
    const CWNGDrawing* first = RingFirst(rim);
    const CWNGDrawing* n = first;
    do {
        out.push_back(PointOf(n));
        n = RingNext(n);
    } while (n != first);
    return out;
}

// A long edge cut by many short edges of the other rim: a comb of small
// teeth along the long bottom edge of a strip (whose top runs back in many
// short edges).  The crossing nodes that the index puts in, asking about the
// pieces of the long edge from the edges it kept for that edge (and letting
// go of the teeth left behind), are those of the walk over every pair, in
// the same places of both rings.
TEST(PlanarCrossingIndex, PiecesOfALongEdgeMeetTheEdgesAWalkMeets) {
    auto strip = [] {
        std::vector<XY> pts{{0.0, 0.0}, {300.0, 30.0}};
        for (int i = 0; i <= 20; ++i) pts.push_back(XY{300.0 - 15.0 * i, 60.0 + (i % 2)});
        return pts;
    };
    auto comb = [] {
        std::vector<XY> pts;
        for (int i = 0; i < 140; ++i) {
            const double x = 5.0 + 2.0 * i, y = x / 10.0;
            pts.push_back(XY{x, y - 1.0});
            pts.push_back(XY{x + 0.4, y + 1.0});
            pts.push_back(XY{x + 1.1, y + 1.0});
            pts.push_back(XY{x + 1.3, y - 1.0});
        }
        pts.push_back(XY{290.0, 10.0});
        pts.push_back(XY{5.0, -10.0});
        return pts;
    };
    std::vector<XY> got[2][2];
    for (int plain = 0; plain < 2; ++plain) {
        const std::unique_ptr<CWNGDrawing> a(Polygon(strip()));
        const std::unique_ptr<CWNGDrawing> b(Polygon(comb()));
        planar::SetPlainSearch(plain == 1);
        a->MakeCrossingNode(b.get());
        planar::SetPlainSearch(false);
        got[plain][0] = CrossingIndexPoints(a.get());
        got[plain][1] = CrossingIndexPoints(b.get());
    }
    // The long edge was cut at both sides of every tooth.
    EXPECT_GE(got[0][0].size(), 23u + 2u * 140u);
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(got[0][r].size(), got[1][r].size()) << r;
        for (std::size_t i = 0; i < got[0][r].size(); ++i) {
            EXPECT_EQ(got[0][r][i].x, got[1][r][i].x) << r << " " << i;
            EXPECT_EQ(got[0][r][i].y, got[1][r][i].y) << r << " " << i;
        }
    }
}

}  // namespace
