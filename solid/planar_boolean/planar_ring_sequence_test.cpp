// The balanced rings of the crossing passes against the rings of the nodes
// themselves: random additions, deletions, cuts and joins (the exchanges of
// fore links that re-knitting makes), with owners, places and marks checked
// against walks along the real links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "solid/planar_boolean/planar_ring_sequence.h"

namespace {

using planar::RingNext;
using planar::RingSequence;

// Point nodes linked into rings by hand: no parents, only the ring links,
// as a crossing pass sees them.
class Rings {
public:
    CWNGDrawing* Make() {
        nodes_.push_back(std::make_unique<CWNGDrawing>(0x881));
        return nodes_.back().get();
    }
    // A ring of n new nodes.
    CWNGDrawing* Ring(int n) {
        CWNGDrawing* first = Make();
        CWNGDrawing* last = first;
        for (int i = 1; i < n; ++i) last = AddAfter(last);
        return first;
    }
    // A new node right after n in its ring.
    CWNGDrawing* AddAfter(CWNGDrawing* n) {
        CWNGDrawing* x = Make();
        n->SwitchForeConnection(x);  // x's ring is x alone: x goes in after n
        return x;
    }
    // Takes n out of its ring (the node stays allocated).
    void Unlink(CWNGDrawing* n) {
        CWNGDrawing* before = static_cast<CWNGDrawing*>(n->getBackLink());
        if (before != n) before->SwitchForeConnection(n);  // n alone, the ring closed without it
    }

private:
    std::vector<std::unique_ptr<CWNGDrawing>> nodes_;
};

std::size_t Walk(const CWNGDrawing* from, const CWNGDrawing* to) {
    std::size_t k = 0;
    for (const CWNGDrawing* n = from; n != to; n = RingNext(n)) ++k;
    return k;
}

std::size_t RingSize(const CWNGDrawing* n) { return Walk(RingNext(n), n) + 1; }

bool InRing(const CWNGDrawing* n, const CWNGDrawing* wanted) {
    const CWNGDrawing* m = n;
    do {
        if (m == wanted) return true;
        m = RingNext(m);
    } while (m != n);
    return false;
}

TEST(PlanarRingSequence, AgreesWithTheLinksThroughCutsJoinsAdditionsAndDeletions) {
    Rings rings;
    RingSequence seq;
    std::vector<CWNGDrawing*> live;
    std::vector<std::unique_ptr<CWNGDrawing>> owners;
    for (int r = 0; r < 4; ++r) {
        owners.push_back(std::make_unique<CWNGDrawing>(0x884));
        CWNGDrawing* first = rings.Ring(5 + 7 * r);
        seq.AddRing(first, owners.back().get());
        CWNGDrawing* n = first;
        do {
            live.push_back(n);
            n = RingNext(n);
        } while (n != first);
    }
    std::mt19937 rng(11);
    auto pick = [&]() { return live[rng() % live.size()]; };
    for (int step = 0; step < 4000; ++step) {
        switch (rng() % 5) {
        case 0: {  // an addition
            CWNGDrawing* n = pick();
            CWNGDrawing* x = rings.AddAfter(n);
            seq.InsertAfter(n, x);
            live.push_back(x);
            break;
        }
        case 1: {  // a deletion, never of a ring's last node
            CWNGDrawing* n = pick();
            if (RingNext(n) == n) break;
            seq.Erase(n);
            rings.Unlink(n);
            live.erase(std::find(live.begin(), live.end(), n));
            break;
        }
        default: {  // an exchange of fore links: a cut or a join
            CWNGDrawing* x = pick();
            CWNGDrawing* y = pick();
            if (x == y) break;
            const bool same = seq.SameRing(x, y);
            ASSERT_EQ(same, InRing(x, y)) << step;
            CWNGDrawing* owner = seq.Owner(x);
            seq.SwitchFore(x, y);
            x->SwitchForeConnection(y);
            EXPECT_EQ(seq.Owner(x), owner);
            EXPECT_EQ(seq.Owner(y), owner);
            break;
        }
        }
        if (step % 50 == 0) {
            for (CWNGDrawing* n : live) {
                ASSERT_EQ(seq.Size(n), RingSize(n)) << step;
                const CWNGDrawing* m = RingNext(RingNext(n));
                ASSERT_EQ(seq.Position(m, n), Walk(n, m)) << step;
                ASSERT_TRUE(seq.SameRing(n, m));
            }
        }
    }
}

TEST(PlanarRingSequence, MarkedNodesComeInRingOrderFromTheGivenNode) {
    Rings rings;
    RingSequence seq;
    CWNGDrawing owner(0x884);
    CWNGDrawing* first = rings.Ring(40);
    seq.AddRing(first, &owner);
    std::vector<CWNGDrawing*> nodes;
    for (CWNGDrawing* n = first; nodes.empty() || n != first; n = RingNext(n)) nodes.push_back(n);
    for (int i : {3, 9, 10, 27, 39}) seq.Mark(nodes[static_cast<std::size_t>(i)], true);
    seq.Mark(nodes[9], false);
    seq.Mark(nodes[3], true);  // twice: still one mark
    std::vector<CWNGDrawing*> got;
    seq.MarkedFrom(nodes[20], got);
    EXPECT_EQ(got, (std::vector<CWNGDrawing*>{nodes[27], nodes[39], nodes[3], nodes[10]}));
    got.clear();
    seq.MarkedFrom(nodes[3], got);
    EXPECT_EQ(got.front(), nodes[3]);
    EXPECT_EQ(got.size(), 4u);
    // Marks go with their nodes when the ring is cut.
    seq.SwitchFore(nodes[5], nodes[30]);
    nodes[5]->SwitchForeConnection(nodes[30]);
    got.clear();
    seq.MarkedFrom(nodes[0], got);
    EXPECT_EQ(got, (std::vector<CWNGDrawing*>{nodes[3], nodes[39]}));
    got.clear();
    seq.MarkedFrom(nodes[6], got);
    EXPECT_EQ(got, (std::vector<CWNGDrawing*>{nodes[10], nodes[27]}));
}

TEST(PlanarRingSequence, LongRingsStayShallow) {
    // Places are found by climbing from a node to the root of its tree: a
    // ring of 100,000 nodes, built and then cut and joined again many times,
    // must keep every node within a few dozen steps of the root.
    Rings rings;
    RingSequence seq;
    CWNGDrawing owner(0x884);
    CWNGDrawing* first = rings.Ring(100000);
    seq.AddRing(first, &owner);
    std::vector<CWNGDrawing*> nodes;
    for (CWNGDrawing* n = first; nodes.empty() || n != first; n = RingNext(n)) nodes.push_back(n);
    auto deepest = [&]() {
        std::size_t most = 0;
        for (const CWNGDrawing* n : nodes) most = std::max(most, seq.Depth(n));
        return most;
    };
    EXPECT_LT(deepest(), 80u);
    EXPECT_EQ(seq.Position(nodes.back(), first), 99999u);
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i) {
        CWNGDrawing* x = nodes[rng() % nodes.size()];
        CWNGDrawing* y = nodes[rng() % nodes.size()];
        if (x == y) continue;
        seq.SwitchFore(x, y);
        x->SwitchForeConnection(y);
    }
    EXPECT_LT(deepest(), 80u);
}

}  // namespace
