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
