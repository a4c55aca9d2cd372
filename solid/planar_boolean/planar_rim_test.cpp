// Rim cleaning, point and polygon positions, crossings and untangling of
// planar figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "solid/base/tolerance.h"
#include "solid/geometry/segment_relations.h"
#include "solid/planar_boolean/planar_search.h"
#include "solid/testing/wng_test_figures.h"

namespace {

using wng_test::Annulus;
using wng_test::Points;
using wng_test::Polygon;
using wng_test::Rect;

int Nodes(const CWNGDrawing* d) { return wng_walk::ChildCount(d); }

TEST(PlanarRims, ZeroEdgesGoAndTooFewNodesGiveNull) {
    const std::unique_ptr<CWNGDrawing> square(Polygon({{0, 0}, {1, 0}, {1.0003, 0.0002}, {1, 1}, {0, 1}}));
    EXPECT_TRUE(square->DeleteZeroRim(nullptr));
    EXPECT_EQ(Nodes(square.get()), 4);
    const std::unique_ptr<CWNGDrawing> flat(Polygon({{0, 0}, {1, 0}, {1.0001, 0}}));
    EXPECT_EQ(flat->DeleteZeroRim(nullptr), nullptr);
}

TEST(PlanarRims, FoldedAndStraightMiddleNodesGo) {
    // Straight through (1, 0) and folded back at (3, 1) -> (2, 1).
    const std::unique_ptr<CWNGDrawing> p(Polygon({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {2, 1}, {0, 1}}));
    EXPECT_TRUE(p->CheckZeroAndFolding(nullptr));
    const std::vector<XY> left = Points(p.get());
    ASSERT_EQ(left.size(), 4u);
    EXPECT_NEAR(p->GetArea(), 2.0, 1e-12);
    const std::unique_ptr<CWNGDrawing> line(Polygon({{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(line->CheckZeroAndFolding(nullptr), nullptr);
}

struct InclusionCase {
    XY q;
    int expected;
};

TEST(PlanarRims, PointInclusionAroundTheBoundaryTolerance) {
    const std::unique_ptr<CWNGDrawing> a(Annulus({Rect(0, 0, 10, 10), wng_test::Reversed(Rect(4, 4, 6, 6))}));
    const InclusionCase cases[] = {
        {{5, 0.0006}, 1},  {{5, 0.0004}, 4},  {{5, 0.0}, 4},  {{5, -0.0004}, 4}, {{5, -0.0006}, 2},
        {{5, 5}, 2},       {{4.0006, 5}, 2},  {{4, 5}, 1},    {{3.9994, 5}, 1},   {{11, 11}, 2},
    };
    for (const InclusionCase& c : cases)
        EXPECT_EQ(a->IncludePointOf(c.q), c.expected) << c.q.x << ", " << c.q.y;
    // The outer rim alone holds the point of the hole.
    EXPECT_EQ(a->getChldDraw()->PolygonIncludePointOf(XY{5, 5}, 255), 1);
    // A clockwise rim holds its inside points as well.
    const std::unique_ptr<CWNGDrawing> cw(Polygon(wng_test::Reversed(Rect(0, 0, 1, 1))));
    EXPECT_EQ(cw->IncludePointOf(XY{0.5, 0.5}), 1);
}

// Where q lies by the sum of the angles the edges subtend, the answer the
// winding number must give for every ring and point: 4 within 0.0005 of an
// edge, else 2 for a sum near nothing, 1 for whole turns, 0 otherwise.
int AngleSumPosition(const std::vector<XY>& ring, const std::vector<bool>& skipped, const XY& q) {
    double sum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (skipped[i]) continue;
        const XY a = ring[i], b = ring[(i + 1) % ring.size()];
        if (XYDistanceFromLine(a, b, q) <= 0.0005) return 4;
        const XY u1 = XYGetUnitXY(XYsubtract(a, q)), u2 = XYGetUnitXY(XYsubtract(b, q));
        sum += std::atan2(XYGetOuterProduct(u1, u2), XYGetInnerProduct(u1, u2));
    }
    if (std::fabs(sum) < 0.0001) return 2;
    const double w = marume(sum / (2 * M_PI), 0.0001);
    return std::fmod(w, 1.0) < 0.0001 ? 1 : 0;
}

TEST(PlanarRims, PointInclusionAgreesWithTheAngleSum) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Rings with spikes, doubled points, a figure eight and a ring that
    // winds twice, points all over and on and near their edges.
    std::vector<std::vector<XY>> rings = {
        Rect(0, 0, 10, 10),
        {{0, 0}, {10, 0}, {10, 10}, {10, 10}, {5, 5}, {5, 12}, {5, 5}, {0, 10}},
        {{0, 0}, {10, 10}, {10, 0}, {0, 10}},
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {1, 1}, {9, 1}, {9, 9}, {1, 9}, {0, 0}, {10, 0}, {10, 10}, {0, 10}},
    };
    for (int k = 0; k < 6; ++k) {
        std::vector<XY> star;
        const int n = 5 + k * 9;
        for (int i = 0; i < n; ++i) {
            const double r = 2 + 8 * unit(rng), t = 2 * M_PI * i / n;
            star.push_back(XY{10 + r * std::cos(t), 10 + r * std::sin(t)});
        }
        rings.push_back(star);
    }
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const std::unique_ptr<CWNGDrawing> p(new CWNGDrawing(0x884));
        for (const XY& q : rings[r]) p->AddNode(q);
        const std::vector<CWNGDrawing*> nodes = wng_walk::Children<CWNGDrawing>(p.get());
        const std::vector<XY> ring = Points(p.get());  // as kept (rounded)
        for (int i = 0; i < 400; ++i) {
            XY q{-2 + 24 * unit(rng), -2 + 24 * unit(rng)};
            if (i % 4 == 0) {  // on or near an edge
                const XY& a = ring[static_cast<std::size_t>(i) % ring.size()];
                const XY& b = ring[(static_cast<std::size_t>(i) + 1) % ring.size()];
                const double t = unit(rng), off = (unit(rng) - 0.5) * 0.003;
                q = XY{a.x + t * (b.x - a.x) + off, a.y + t * (b.y - a.y) - off};
            }
            std::vector<bool> none(ring.size(), false), some(ring.size(), false);
            for (std::size_t j = 0; j < ring.size(); ++j) {
                some[j] = (j * 7 + static_cast<std::size_t>(i)) % 5 == 0;
                nodes[j]->setFlag(some[j] ? 3 : 0);
            }
            EXPECT_EQ(p->PolygonIncludePointOf(q, 255), AngleSumPosition(ring, none, q)) << r << " " << q.x << ", " << q.y;
            EXPECT_EQ(p->PolygonIncludePointOf(q, 3), AngleSumPosition(ring, some, q)) << r << " " << q.x << ", " << q.y;
            EXPECT_EQ(p->PolygonIncludePointOf(q, 7), AngleSumPosition(ring, none, q)) << r << " " << q.x << ", " << q.y;
        }
    }
}

TEST(PlanarRims, SegmentPositions) {
    const std::unique_ptr<CWNGDrawing> p(Polygon(Rect(0, 0, 2, 2)));
    EXPECT_EQ(p->checkLinePosition(XY{0.5, 0}, XY{1.5, 0}, 255), 4);
    EXPECT_EQ(p->checkLinePosition(XY{0.5, 1}, XY{1.5, 1}, 255), 1);
    EXPECT_EQ(p->checkLinePosition(XY{2.5, 1}, XY{3.5, 1}, 255), 2);
    // Along the edge's line but beyond the edge: that edge does not decide.
    EXPECT_EQ(p->checkLinePosition(XY{3, 0}, XY{4, 0}, 255), 2);
}

TEST(PlanarRims, PolygonPositions) {
    const std::unique_ptr<CWNGDrawing> big(Polygon(Rect(0, 0, 4, 4)));
    const std::unique_ptr<CWNGDrawing> small(Polygon(Rect(1, 1, 2, 2)));
    const std::unique_ptr<CWNGDrawing> far(Polygon(Rect(10, 10, 11, 11)));
    const std::unique_ptr<CWNGDrawing> beside(Polygon(Rect(4.5, 0, 5, 1)));
    // The tests leave out the edges of the tested polygon's own operand,
    // known by the flag of its points.
    big->InitializeFlag(0x881, 5);
    for (CWNGDrawing* other : {small.get(), far.get(), beside.get()}) other->InitializeFlag(0x881, 6);
    EXPECT_EQ(big->CheckPositionOf(small.get()), 1);
    EXPECT_EQ(small->CheckPositionOf(big.get()), 2);
    EXPECT_EQ(big->CheckPositionOf(far.get()), 8);
    EXPECT_EQ(big->HaveCorrelationTo(*far), 0);
    EXPECT_EQ(big->CheckPositionOf(beside.get()), 8);  // boxes overlap, each outside the other
    EXPECT_EQ(big->AreCongruity(big.get()), 1);
    const std::unique_ptr<CWNGDrawing> shifted(Polygon({{4, 0}, {4, 4}, {0, 4}, {0, 0}}));
    EXPECT_EQ(big->AreCongruity(shifted.get()), 1);
    EXPECT_EQ(big->AreCongruity(small.get()), 0);
}

TEST(PlanarRims, SquaresSharingACornerOnlyTouch) {
    const std::unique_ptr<CWNGDrawing> a(Polygon(Rect(0, 0, 1, 1)));
    const std::unique_ptr<CWNGDrawing> b(Polygon(Rect(1, 1, 2, 2)));
    a->InitializeFlag(0x881, 5);
    b->InitializeFlag(0x881, 6);
    EXPECT_EQ(a->PolygonsAreCrossing(b.get()), 0);
    EXPECT_EQ(Nodes(a.get()), 4);
    EXPECT_EQ(Nodes(b.get()), 4);
    EXPECT_EQ(a->CheckPositionOf(b.get()), 8);
}

TEST(PlanarRims, OverlappingSquaresCrossAndAreKnitIntoOneRing) {
    const std::unique_ptr<CWNGDrawing> a(Polygon(Rect(0, 0, 2, 2)));
    const std::unique_ptr<CWNGDrawing> b(Polygon(Rect(1, 1, 3, 3)));
    a->InitializeFlag(0x881, 5);
    b->InitializeFlag(0x881, 6);
    a->MakeCrossingNode(b.get());
    EXPECT_EQ(Nodes(a.get()), 6);
    EXPECT_EQ(Nodes(b.get()), 6);
    EXPECT_EQ(a->CheckPositionOf(b.get()), 3);
    EXPECT_EQ(Nodes(a.get()), 12);
    EXPECT_EQ(Nodes(b.get()), 0);
    EXPECT_EQ(b->getFlag(), 2);
}

TEST(PlanarRims, RimsSharingAnEdgeInOppositeSensesCross) {
    const std::unique_ptr<CWNGDrawing> a(Polygon(Rect(0, 0, 1, 1)));
    const std::unique_ptr<CWNGDrawing> b(Polygon(Rect(1, 0, 2, 1)));
    a->InitializeFlag(0x881, 5);
    b->InitializeFlag(0x881, 6);
    EXPECT_EQ(a->PolygonsAreCrossing(b.get()), 1);
    EXPECT_EQ(Nodes(b.get()), 0);
}

// Counts the nodes the crossing pass adds, and stops a pass that goes on
// adding far beyond what the edges could give.
class PlanarRimsInsertionCount : public planar::InsertionWatch {
public:
    void Inserted(CWNGDrawing*) override {
        if (++added > 1000) throw std::runtime_error("the crossing pass does not end");
    }
    int added = 0;
};

TEST(PlanarRims, EdgesWithoutAFiniteLengthCutNothing) {
    // Ends so far apart that the square of the length overflows, and ends
    // that are not numbers: the segment tests see no direction in such an
    // edge, and the crossing pass once took it to run along every edge of
    // the other square, adding its ends there again and again.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const XY far : {XY{1.3043485184620401e+214, 4.2725569938581856e+180}, XY{inf, 0.5}, XY{nan, 2}}) {
        const std::unique_ptr<CWNGDrawing> a(Polygon({far, {0, 1}, {1, 1}, {1, 0}}));
        const std::unique_ptr<CWNGDrawing> b(Polygon(Rect(0.5, 0.5, 1.5, 1.5)));
        a->InitializeFlag(0x881, 5);
        b->InitializeFlag(0x881, 6);
        PlanarRimsInsertionCount count;
        a->MakeCrossingNode(b.get());
        // The finite edges cross as they would alone: (1, 1) -> (1, 0) at
        // (1, 0.5), (0, 1) -> (1, 1) at (0.5, 1), once on each rim.
        EXPECT_EQ(Nodes(a.get()), 6) << far.x;
        EXPECT_EQ(Nodes(b.get()), 6) << far.x;
        EXPECT_LE(count.added, 4) << far.x;
    }
}

TEST(PlanarRims, NoCrossingNodeFallsOnAnEndOfTheEdgeItCuts) {
    // An edge from far away (coordinates of 1e15, where differences lose
    // the tolerance) ends exactly on a corner of the square: the segment
    // test finds that end on the square's edge but not the edge's start on
    // the far edge, and calls it a crossing inside the square's edge.  A
    // node added there, on the corner itself, left the rest of the edge to
    // meet the same crossing again, for ever.
    const std::unique_ptr<CWNGDrawing> a(Polygon({{-1e15, 1e15}, {0.5, 1.5}, {1, 1}}));
    const std::unique_ptr<CWNGDrawing> b(Polygon(Rect(0.5, 0.5, 1.5, 1.5)));
    a->InitializeFlag(0x881, 5);
    b->InitializeFlag(0x881, 6);
    PlanarRimsInsertionCount count;
    a->MakeCrossingNode(b.get());
    EXPECT_LE(count.added, 4);
    for (const CWNGDrawing* rim : {a.get(), b.get()}) {
        const std::vector<XY> points = Points(rim);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const XY& p = points[i];
            const XY& q = points[(i + 1) % points.size()];
            EXPECT_FALSE(p.x == q.x && p.y == q.y) << "a node doubled at " << p.x << ", " << p.y;
        }
    }
    // The crossing test of two rims that knits them meets the same
    // contradiction at a corner of a triangle, where the rims do not cross.
    const std::unique_ptr<CWNGDrawing> c(Polygon({{-1e15, 1e15}, {0.5, 0.5}, {1, 0}, {0, 1}}));
    const std::unique_ptr<CWNGDrawing> t(Polygon({{0.5, 0.5}, {1.5, 0}, {1.5, 0.5}}));
    c->InitializeFlag(0x881, 5);
    t->InitializeFlag(0x881, 6);
    PlanarRimsInsertionCount knit_count;
    c->PolygonsAreCrossing(t.get());
    EXPECT_LE(knit_count.added, 4);
}

TEST(PlanarRims, AFigureEightSplitsIntoTwoRims) {
    const std::unique_ptr<CWNGDrawing> group(new CWNGDrawing(0x886));
    Polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, group.get());
    group->SetSelfCross();
    const std::vector<CWNGDrawing*> rims = wng_walk::Children<CWNGDrawing>(group.get());
    ASSERT_EQ(rims.size(), 2u);
    double area = 0.0;
    for (CWNGDrawing* r : rims) {
        EXPECT_EQ(Nodes(r), 3);
        area += r->GetArea();
        EXPECT_EQ(r->GetDirection(), wng_test::SignedArea2(Points(r)) > 0 ? 1 : -1);
    }
    EXPECT_NEAR(area, 2.0, 1e-12);
    EXPECT_EQ(rims[0]->GetDirection(), -rims[1]->GetDirection());
}

TEST(PlanarRims, UntanglingKeepsTheLargestLoopAndItsHoles) {
    // A rim that runs around twice the same way: the untangled annulus holds
    // the outline once.
    const std::unique_ptr<CWNGDrawing> annulus(new CWNGDrawing(0x885));
    Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 0.5}, {0, 0.5}}, annulus.get());
    annulus->UntieTangledPolygon();
    ASSERT_TRUE(annulus->getChld());
    EXPECT_EQ(annulus->getChldDraw()->GetDirection(), 1);
    EXPECT_GT(annulus->GetArea(), 0.0);
}


// Regrouping loose rims into annuli: nested rings (a rim, its hole, a rim in
// that hole and its hole), an island with a hole and a hole outside every
// rim, handed over in several orders.  Each ring is named by its least x.
std::string Regrouped(const std::vector<std::vector<XY>>& rings) {
    CWNGDrawing group(0x886);
    for (const auto& ring : rings) Polygon(ring, &group);
    group.RestructurePolySilhouetteFigure();
    std::string out;
    for (CWNGDrawing* a : wng_walk::Children<CWNGDrawing>(&group)) {
        out += a->getFoundation() == 0x885 ? "(" : "?(";
        for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(a)) {
            double least = 1e300;
            for (const XY& p : Points(rim)) least = std::min(least, p.x);
            out += std::to_string(static_cast<int>(least)) + (rim->GetDirection() == 1 ? "+" : "-") + " ";
        }
        out += ") ";
    }
    return out;
}

TEST(PlanarRims, LooseRimsRegroupIntoAnnuliInEveryOrder) {
    using wng_test::Reversed;
    const std::vector<std::vector<XY>> rings = {
        Rect(0, 0, 100, 100),           Reversed(Rect(10, 10, 90, 90)),   Rect(20, 20, 80, 80),
        Reversed(Rect(30, 30, 70, 70)), Rect(200, 0, 210, 10),            Reversed(Rect(202, 2, 208, 8)),
        Reversed(Rect(300, 0, 310, 10)),
    };
    struct Order {
        std::vector<int> indices;
        const char* expected;
    };
    const Order orders[] = {
        {{0, 1, 2, 3, 4, 5, 6}, "(0+ 10- ) (20+ 30- ) (200+ 202- ) "},
        {{6, 5, 4, 3, 2, 1, 0}, "(200+ 202- ) (20+ 30- ) (0+ 10- ) "},
        {{2, 0, 4, 1, 3, 6, 5}, "(20+ 30- ) (0+ 10- ) (200+ 202- ) "},
    };
    for (const Order& o : orders) {
        std::vector<std::vector<XY>> given;
        for (int i : o.indices) given.push_back(rings[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Regrouped(given), o.expected) << o.indices[0] << o.indices[1] << o.indices[2];
    }
}

// A ring of many nodes crossed here and there by small squares, some of
// which cross each other: few crossings among many nodes, so that later
// sweeps of the self-crossing pass find most nodes as they left them.  The
// rims must be those of the walk over all pairs of edges.
TEST(PlanarRims, SelfCrossingPassMatchesThePlainWalk) {
    auto rims_of = [](CWNGDrawing* group) {
        std::vector<std::vector<XY>> out;
        for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(group)) out.push_back(Points(rim));
        return out;
    };
    auto make = [](unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> angle(0.0, 6.283185307179586), size(3.0, 25.0), off(-15.0, 15.0);
        auto group = std::make_unique<CWNGDrawing>(0x886);
        std::vector<XY> circle;
        for (int i = 0; i < 1200; ++i) {
            const double t = 6.283185307179586 * i / 1200.0;
            circle.push_back(XY{std::round(100.0 * std::cos(t) * 1e4) / 1e4, std::round(100.0 * std::sin(t) * 1e4) / 1e4});
        }
        Polygon(circle, group.get());
        for (int i = 0; i < 5; ++i) {
            const double t = angle(rng);
            const double x = std::round(100.0 * std::cos(t) + off(rng)), y = std::round(100.0 * std::sin(t) + off(rng));
            const double w = std::round(size(rng)), h = std::round(size(rng));
            Polygon(i % 3 ? Rect(x, y, x + w, y + h) : wng_test::Reversed(Rect(x, y, x + w, y + h)), group.get());
        }
        return group;
    };
    const std::size_t passed_over = planar::SettledNodesPassedOver();
    for (unsigned seed = 2; seed <= 5; ++seed) {
        const std::unique_ptr<CWNGDrawing> plain = make(seed);
        const std::unique_ptr<CWNGDrawing> aided = make(seed);
        planar::SetPlainSearch(true);
        plain->SetSelfCross();
        planar::SetPlainSearch(false);
        aided->SetSelfCross();
        const auto p = rims_of(plain.get());
        const auto q = rims_of(aided.get());
        ASSERT_EQ(p.size(), q.size()) << seed;
        for (std::size_t i = 0; i < p.size(); ++i) {
            ASSERT_EQ(p[i].size(), q[i].size()) << seed << " rim " << i;
            for (std::size_t j = 0; j < p[i].size(); ++j) {
                EXPECT_EQ(p[i][j].x, q[i][j].x) << seed << " rim " << i;
                EXPECT_EQ(p[i][j].y, q[i][j].y) << seed << " rim " << i;
            }
        }
    }
    // The later sweeps did pass settled nodes over.
    EXPECT_GT(planar::SettledNodesPassedOver(), passed_over);
}

TEST(PlanarRims, ManyNestedRimsFindTheirOwnAnnuli) {
    // A frame whose hole holds a field of 12 x 12 squares, each with a hole
    // holding an island with a hole, and holes outside every rim; handed
    // over shuffled.  Every hole goes with the rim right around it, the
    // holes outside go.
    using wng_test::Reversed;
    std::vector<std::vector<XY>> rings = {Rect(-20, -20, 1220, 1220), Reversed(Rect(-10, -10, 1210, 1210))};
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) {
            const double x = 100.0 * i, y = 100.0 * j;
            rings.push_back(Rect(x, y, x + 60, y + 60));
            rings.push_back(Reversed(Rect(x + 10, y + 10, x + 50, y + 50)));
            rings.push_back(Rect(x + 20, y + 20, x + 40, y + 40));
            rings.push_back(Reversed(Rect(x + 25, y + 25, x + 35, y + 35)));
            if ((i + j) % 5 == 0) rings.push_back(Reversed(Rect(1300 + 0.3 * x, 0.3 * y, 1310 + 0.3 * x, 10 + 0.3 * y)));
        }
    }
    std::mt19937 rng(7);
    std::shuffle(rings.begin(), rings.end(), rng);
    CWNGDrawing group(0x886);
    for (const auto& ring : rings) Polygon(ring, &group);
    group.RestructurePolySilhouetteFigure();
    // Each annulus by the least corner of its rim: the least corner of its
    // one hole.
    std::map<std::pair<int, int>, std::pair<int, int>> holes;
    int strays = 0;
    for (CWNGDrawing* a : wng_walk::Children<CWNGDrawing>(&group)) {
        ASSERT_EQ(a->getFoundation(), 0x885);
        const std::vector<CWNGDrawing*> rims = wng_walk::Children<CWNGDrawing>(a);
        auto least = [](CWNGDrawing* rim) {
            double x = 1e300, y = 1e300;
            for (const XY& p : Points(rim)) {
                x = std::min(x, p.x);
                y = std::min(y, p.y);
            }
            return std::make_pair(static_cast<int>(x), static_cast<int>(y));
        };
        if (rims.size() != 2 || rims[0]->GetDirection() != 1 || rims[1]->GetDirection() != -1) {
            ++strays;
            continue;
        }
        holes[least(rims[0])] = least(rims[1]);
    }
    EXPECT_EQ(strays, 0);
    ASSERT_EQ(holes.size(), 1u + 2u * 144u);
    EXPECT_EQ(holes[std::make_pair(-20, -20)], std::make_pair(-10, -10));
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) {
            const int x = 100 * i, y = 100 * j;
            EXPECT_EQ(holes[std::make_pair(x, y)], std::make_pair(x + 10, y + 10)) << x << "," << y;
            EXPECT_EQ(holes[std::make_pair(x + 20, y + 20)], std::make_pair(x + 25, y + 25)) << x << "," << y;
        }
    }
}

}  // namespace
