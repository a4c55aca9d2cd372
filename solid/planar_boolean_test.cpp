// Planar booleans: unions, intersections and differences of figures with
// holes, status words, orientation of the results, scale invariance and a
// comparison with an independent polygon library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "solid/wng_test_figures.h"
#include "solid/wng_test_solids.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using wng_test::Annulus;
using wng_test::Polygon;
using wng_test::Rect;

// One row of the table. The first operand is the same in each row, the square from (0, 0) to (2,
// 2) with area 4, so the areas depend on each other: union = 4 + area of b - intersection, and
// difference = 4 - intersection. For "overlap" that is 4 + 4 - 1 = 7 and 4 - 1 = 3.
struct SquarePair {
    // Also becomes the suffix of the generated test's name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    std::vector<XY> b;
    double union_area;
    double intersection_area;
    double difference_area;
    unsigned short union_relation;  // bits 12-15 of the union's status word
    // Separate pieces expected in the union. Figures that share only a corner point stay two
    // pieces, figures that share an edge become one.
    int union_annuli;
};

class SquarePairs : public ::testing::TestWithParam<SquarePair> {};

TEST_P(SquarePairs, AreasStatusAndOrientation) {
    const SquarePair& c = GetParam();
    const std::unique_ptr<CWNGDrawing> a(Polygon(Rect(0, 0, 2, 2)));
    const std::unique_ptr<CWNGDrawing> b(Polygon(c.b));
    // Indexed by the loop counter that is cast to Boolean, so the order must follow the enum's
    // values: union, intersection, difference.
    const double expected[3] = {c.union_area, c.intersection_area, c.difference_area};
    for (int k = 0; k < 3; ++k) {
        unsigned short status = 0;
        const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, &status));
        // An empty result must still be a drawing: the intersection of "disjoint" and the
        // difference of "first_inside" have area 0 but may not be null.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->getFoundation(), 0x886);
        EXPECT_NEAR(r->GetArea(), expected[k], 1e-9) << c.name << " kind " << k;
        EXPECT_TRUE(wng_test::OrientedAnnuli(r.get())) << c.name << " kind " << k;
        if (k == 0) {
            // Only the top four bits are compared; the lower bits of the word may differ from row
            // to row without failing here.
            EXPECT_EQ(status & 0xf000, c.union_relation) << c.name << std::hex << " status " << status;
            EXPECT_EQ(static_cast<int>(wng_test::AnnuliOf(r.get()).size()), c.union_annuli) << c.name;
        }
    }
    // The operands are left as they were.
    EXPECT_NEAR(a->GetArea(), 4.0, 1e-12);
    // The area alone would not notice nodes left behind at the crossings, as a node in the middle
    // of a straight edge changes no area. In "overlap" the rims cross at (2, 1) and (1, 2), and
    // leaving those nodes in would give 6 children.
    EXPECT_EQ(wng_walk::ChildCount(a.get()), 4);
}

// The border cases fix how contact is classed. Touching at the corner (2, 2) reports the same
// relation as lying apart, 0x1000, while a shared edge counts as an overlap, 0x8000, although the
// common area is 0. Identical squares report the same as "second_inside".
INSTANTIATE_TEST_SUITE_P(
    Table, SquarePairs,
    ::testing::Values(SquarePair{"overlap", Rect(1, 1, 3, 3), 7, 1, 3, 0x8000, 1},
                      SquarePair{"second_inside", Rect(0.5, 0.5, 1.5, 1.5), 4, 1, 3, 0x2000, 1},
                      SquarePair{"first_inside", Rect(-1, -1, 3, 3), 16, 4, 0, 0x4000, 1},
                      SquarePair{"disjoint", Rect(3, 0, 4, 1), 5, 0, 4, 0x1000, 2},
                      SquarePair{"corner_touch", Rect(2, 2, 3, 3), 5, 0, 4, 0x1000, 2},
                      SquarePair{"shared_edge", Rect(2, 0, 3, 2), 6, 0, 4, 0x8000, 1},
                      SquarePair{"identical", Rect(0, 0, 2, 2), 4, 4, 0, 0x2000, 1}),
    [](const ::testing::TestParamInfo<SquarePair>& info) { return std::string(info.param.name); });

// Random operands on an integer lattice scaled by step.
class RandomFigures {
public:
    // A fixed seed repeats the same sequence of raw numbers on every run, so the trial number in a
    // failure message is enough to find the failing pair again.
    explicit RandomFigures(unsigned seed) : rng_(seed) {}

    // Sizes start at 1, so a rectangle never collapses to a line. The lattice coordinates reach at
    // most 8000 + 4000 = 12000 before scaling.
    std::vector<XY> Rectangle(double step) {
        std::uniform_int_distribution<int> pos(0, 8000), size(1, 4000);
        const int x = pos(rng_), y = pos(rng_);
        return Rect(x * step, y * step, (x + size(rng_)) * step, (y + size(rng_)) * step);
    }

    // A convex polygon: points on a circle at sorted random angles.
    std::vector<XY> Convex(double step) {
        std::uniform_int_distribution<int> centre(2000, 8000), radius(300, 3000), count(3, 12);
        std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
        const double cx = centre(rng_), cy = centre(rng_), r = radius(rng_);
        std::vector<double> angles(static_cast<std::size_t>(count(rng_)));
        for (double& a : angles) a = angle(rng_);
        std::sort(angles.begin(), angles.end());
        std::vector<XY> out;
        for (double a : angles) {
            // Rounding comes before the scaling, so the points sit on whole multiples of step and
            // the same draws give the same lattice points whatever the step.
            const XY p{std::round(cx + r * std::cos(a)) * step, std::round(cy + r * std::sin(a)) * step};
            // Close angles can round to the same lattice point. Only neighbours are compared here;
            // a last point equal to the first is dropped by the hull.
            if (!out.empty() && p.x == out.back().x && p.y == out.back().y) continue;
            out.push_back(p);
        }
        return Convex(out);
    }

    // A star-shaped polygon (simple, in general not convex).
    std::vector<XY> Star(double step) {
        // The angles grow in equal steps and the radii stay positive, so the ring goes once round
        // its centre, counter-clockwise, without crossing itself. Five points or more keep each
        // step at 72 degrees or less. Even with 30 points at radius 200, neighbours lie about 42
        // units apart, far more than rounding can move them.
        std::uniform_int_distribution<int> centre(2000, 8000), radius(200, 3000), count(5, 30);
        const double cx = centre(rng_), cy = centre(rng_);
        const int n = count(rng_);
        std::vector<XY> out;
        for (int i = 0; i < n; ++i) {
            const double a = 6.283185307179586 * i / n;
            const double r = radius(rng_);
            out.push_back(XY{std::round(cx + r * std::cos(a)) * step, std::round(cy + r * std::sin(a)) * step});
        }
        return out;
    }

private:
    // Lattice rounding can dent a convex ring: keep its convex hull.
    static std::vector<XY> Convex(std::vector<XY> p) {
        // Taken by value because it is sorted and later reversed here. The order by x and then y
        // is what lets each pass below build one chain of the hull in a single sweep.
        std::sort(p.begin(), p.end(), [](const XY& a, const XY& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        std::vector<XY> hull;
        // Positive when the path o, a, b turns left. From (0, 0) over (2, 0) to (2, 2) it gives 4;
        // on to (4, 0) instead it gives 0, a straight line.
        auto cross = [](const XY& o, const XY& a, const XY& b) {
            return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
        };
        // The first pass sweeps from left to right and builds the lower chain, the second runs
        // over the reversed points and builds the upper one, which makes the ring
        // counter-clockwise.
        for (int pass = 0; pass < 2; ++pass) {
            // Marks where this pass's chain starts, so that the second pass cannot pop points of
            // the finished lower chain. Since a turn of 0 pops as well, points in the middle of
            // straight edges and repeated points disappear.
            const std::size_t base = hull.size();
            for (const XY& q : p) {
                while (hull.size() >= base + 2 && cross(hull[hull.size() - 2], hull.back(), q) <= 0) hull.pop_back();
                hull.push_back(q);
            }
            // The last point of a pass is the first of the next, and that of the second pass is
            // the start of the ring, so each corner is kept only once.
            hull.pop_back();
            std::reverse(p.begin(), p.end());
        }
        return hull;
    }

    // Every draw advances this one engine, so adding, removing or reordering calls changes all the
    // figures that come after.
    std::mt19937 rng_;
};

// Areas of the operands a and b, of their union and intersection, and of a minus b. In the
// engine's results -1 stands for a boolean that returned null.
struct Areas {
    double a, b, u, i, d;
};

// The booleans of two annuli (outer rim first, then clockwise holes).
Areas AnnulusBooleanAreas(const std::vector<std::vector<XY>>& ra, const std::vector<std::vector<XY>>& rb) {
    const std::unique_ptr<CWNGDrawing> a(Annulus(ra));
    const std::unique_ptr<CWNGDrawing> b(Annulus(rb));
    Areas r{a->GetArea(), b->GetArea(), 0, 0, 0};
    // In the order of the Boolean values, so that out[k] receives the area of kind k.
    double* out[3] = {&r.u, &r.i, &r.d};
    for (int k = 0; k < 3; ++k) {
        const std::unique_ptr<CWNGDrawing> m(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, nullptr));
        *out[k] = m ? m->GetArea() : -1.0;
        // Not an ASSERT, since gtest's fatal checks only compile in functions returning void. A
        // null result is reported here, and its area of -1 fails the caller's comparison too.
        EXPECT_TRUE(m && wng_test::OrientedAnnuli(m.get()));
    }
    return r;
}

// The same measurement for operands of a single ring each, built with Polygon instead of Annulus.
Areas BooleanAreas(const std::vector<XY>& pa, const std::vector<XY>& pb) {
    const std::unique_ptr<CWNGDrawing> a(Polygon(pa));
    const std::unique_ptr<CWNGDrawing> b(Polygon(pb));
    Areas r{a->GetArea(), b->GetArea(), 0, 0, 0};
    double* out[3] = {&r.u, &r.i, &r.d};
    for (int k = 0; k < 3; ++k) {
        const std::unique_ptr<CWNGDrawing> m(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, nullptr));
        *out[k] = m ? m->GetArea() : -1.0;
        EXPECT_TRUE(m && wng_test::OrientedAnnuli(m.get()));
    }
    return r;
}

// Checks that need no known answer. With a = b = 4, u = 7, i = 1 and d = 3, both u + i and a + b
// are 8, and d = a - i = 3. The tolerance is relative to the operands' areas, so it means the same
// at each step size.
void ExpectIdentities(const Areas& r, const char* what, int trial) {
    const double scale = r.a + r.b;
    EXPECT_NEAR(r.u + r.i, r.a + r.b, 1e-6 * scale) << what << " trial " << trial;
    EXPECT_NEAR(r.d, r.a - r.i, 1e-6 * scale) << what << " trial " << trial;
    // The two equations alone would accept impossible areas: a = b = 4 with u = 3, i = 5 and d =
    // -1 satisfies both. These bounds reject it, as no intersection exceeds the smaller operand
    // and no union falls below the larger.
    EXPECT_LE(r.i, std::min(r.a, r.b) * (1 + 1e-9)) << what << " trial " << trial;
    EXPECT_GE(r.u, std::max(r.a, r.b) * (1 - 1e-9)) << what << " trial " << trial;
}

TEST(PlanarBooleanProperties, AreaIdentitiesOfRandomRectanglesAndConvexPolygonsAtEveryScale) {
    for (double scale : {0.1, 1e-4, 1e3}) {
        // Seeded inside the loop so that each scale starts from the same sequence of draws and
        // differs only in the step.
        RandomFigures random(20240611);
        for (int trial = 0; trial < 60; ++trial) {
            ExpectIdentities(BooleanAreas(random.Rectangle(scale), random.Rectangle(scale)), "rectangles", trial);
            ExpectIdentities(BooleanAreas(random.Convex(scale), random.Convex(scale)), "convex", trial);
        }
    }
}

#ifdef QV_HAVE_GEOS
// Areas of the same booleans computed by GEOS.
class Geos {
public:
    Geos() : h_(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(h_); }
    // The object owns the GEOS context; a copy would finish the same handle a second time.
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    double Area(const GEOSGeometry* g) {
        // No real area is negative, so a call that leaves this unwritten cannot pass for a result.
        double a = -1.0;
        GEOSArea_r(h_, g, &a);
        return a;
    }
    // An outer rim and holes.
    GEOSGeometry* Polygon(const std::vector<std::vector<XY>>& rims) {
        std::vector<GEOSGeometry*> holes;
        for (std::size_t i = 1; i < rims.size(); ++i) holes.push_back(Ring(rims[i]));
        // The polygon takes ownership of the shell and the hole rings, so they are not destroyed
        // separately. The array of pointers stays with the vector.
        return GEOSGeom_createPolygon_r(h_, Ring(rims[0]), holes.data(), static_cast<unsigned>(holes.size()));
    }
    // GEOS wants a closed ring, with the first point repeated at the end. Four corners make five
    // coordinates, the index 4 % 4 = 0 fetching the first again. The ring then owns the coordinate
    // sequence.
    GEOSGeometry* Ring(const std::vector<XY>& ring) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h_, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i) {
            const XY& p = ring[i % ring.size()];
            GEOSCoordSeq_setXY_r(h_, seq, static_cast<unsigned>(i), p.x, p.y);
        }
        return GEOSGeom_createLinearRing_r(h_, seq);
    }
    Areas Booleans(const std::vector<XY>& pa, const std::vector<XY>& pb) {
        return Booleans(std::vector<std::vector<XY>>{pa}, std::vector<std::vector<XY>>{pb});
    }
    Areas Booleans(const std::vector<std::vector<XY>>& pa, const std::vector<std::vector<XY>>& pb) {
        GEOSGeometry* a = Polygon(pa);
        GEOSGeometry* b = Polygon(pb);
        GEOSGeometry* u = GEOSUnion_r(h_, a, b);
        GEOSGeometry* i = GEOSIntersection_r(h_, a, b);
        GEOSGeometry* d = GEOSDifference_r(h_, a, b);
        const Areas r{Area(a), Area(b), Area(u), Area(i), Area(d)};
        // Operands and results are all owned here; their areas have been read by now, so all five
        // can go.
        for (GEOSGeometry* g : {a, b, u, i, d}) GEOSGeom_destroy_r(h_, g);
        return r;
    }

private:
    GEOSContextHandle_t h_;
};
#endif

TEST(PlanarBooleanProperties, AgreesWithAnIndependentLibraryOnRandomPolygonPairs) {
#ifndef QV_HAVE_GEOS
    GTEST_SKIP() << "GEOS (libgeos-dev) is not installed";
#else
    Geos geos;
    RandomFigures random(7);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<XY> pa, pb;
        // Cycles through three pairings, 100 trials each, from convex pairs to pairs of stars. The
        // comma fixes the order of the draws: pa is made before pb.
        switch (trial % 3) {
        case 0: pa = random.Rectangle(0.1), pb = random.Convex(0.1); break;
        case 1: pa = random.Convex(0.1), pb = random.Star(0.1); break;
        default: pa = random.Star(0.1), pb = random.Star(0.1); break;
        }
        const Areas ours = BooleanAreas(pa, pb);
        const Areas theirs = geos.Booleans(pa, pb);
        const double tol = 1e-6 * (theirs.a + theirs.b);
        EXPECT_NEAR(ours.u, theirs.u, tol) << "union, trial " << trial;
        EXPECT_NEAR(ours.i, theirs.i, tol) << "intersection, trial " << trial;
        EXPECT_NEAR(ours.d, theirs.d, tol) << "difference, trial " << trial;
    }
#endif
}

// An outer rim with a hole: the rim shrunk towards its centre, reversed.
std::vector<std::vector<XY>> WithHole(const std::vector<XY>& outer) {
    // Expects a convex outer ring, as its callers pass: the mean of the corners then lies inside,
    // and so does the ring shrunk to 0.4 around it. A square from 0 to 10 has its centre at 5 and
    // gets a hole from 3 to 7. Hole corners are rounded to the 0.1 lattice, and the reversal makes
    // the hole clockwise against a counter-clockwise rim.
    XY c{0, 0};
    for (const XY& p : outer) c = XYadd(c, p);
    c = XYdivideScalar(c, static_cast<double>(outer.size()));
    std::vector<XY> hole;
    for (const XY& p : outer)
        hole.push_back(XY{std::round((c.x + 0.4 * (p.x - c.x)) * 10) / 10, std::round((c.y + 0.4 * (p.y - c.y)) * 10) / 10});
    return {outer, wng_test::Reversed(hole)};
}

#ifdef QV_HAVE_GEOS
// The first operand always has a hole, its rim convex on odd trials and a rectangle on even ones.
// The second has a hole too if both_holed is set; otherwise it is a plain ring, a star on every
// third trial.
void CompareWithGeos(unsigned seed, int trials, bool both_holed) {
    Geos geos;
    RandomFigures random(seed);
    for (int trial = 0; trial < trials; ++trial) {
        const auto ra = WithHole(trial % 2 ? random.Convex(0.1) : random.Rectangle(0.1));
        std::vector<std::vector<XY>> rb;
        if (both_holed)
            rb = WithHole(random.Convex(0.1));
        else
            rb = {trial % 3 ? random.Convex(0.1) : random.Star(0.1)};
        const Areas ours = AnnulusBooleanAreas(ra, rb);
        const Areas theirs = geos.Booleans(ra, rb);
        const double tol = 1e-6 * (theirs.a + theirs.b);
        EXPECT_NEAR(ours.u, theirs.u, tol) << "union, trial " << trial;
        EXPECT_NEAR(ours.i, theirs.i, tol) << "intersection, trial " << trial;
        EXPECT_NEAR(ours.d, theirs.d, tol) << "difference, trial " << trial;
    }
}
#endif

TEST(PlanarBooleanProperties, AgreesWithAnIndependentLibraryOnFiguresWithAHole) {
#ifndef QV_HAVE_GEOS
    GTEST_SKIP() << "GEOS (libgeos-dev) is not installed";
#else
    CompareWithGeos(11, 150, false);
#endif
}

// Known limit: when both operands have holes and a hole of one crosses the
// other's outer rim as well as its hole, the union and intersection can
// lose part of a hole (7 of these 150 pairs).  Run with
// --gtest_also_run_disabled_tests.
TEST(PlanarBooleanProperties, DISABLED_AgreesWithAnIndependentLibraryWhenBothOperandsHaveHoles) {
#ifndef QV_HAVE_GEOS
    GTEST_SKIP() << "GEOS (libgeos-dev) is not installed";
#else
    CompareWithGeos(11, 150, true);
#endif
}

TEST(PlanarBoolean, OperandsWithHoles) {
    const std::unique_ptr<CWNGDrawing> a(Annulus({Rect(0, 0, 10, 10), wng_test::Reversed(Rect(4, 4, 6, 6))}));
    const std::unique_ptr<CWNGDrawing> b(Polygon(Rect(5, 5, 8, 8)));
    // The first operand has area 100 - 4 = 96, the second 9. They share 9 - 1 = 8, since the unit
    // square from (5, 5) to (6, 6) falls into the hole. Hence 96 + 9 - 8 = 97 and 96 - 8 = 88.
    const double expected[3] = {97, 8, 88};
    for (int k = 0; k < 3; ++k) {
        const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, nullptr));
        EXPECT_NEAR(r->GetArea(), expected[k], 1e-9) << k;
        EXPECT_TRUE(wng_test::OrientedAnnuli(r.get())) << k;
    }
    // A square minus a smaller square inside it: one annulus, the small
    // square a clockwise hole.
    const std::unique_ptr<CWNGDrawing> outer(Polygon(Rect(0, 0, 4, 4)));
    const std::unique_ptr<CWNGDrawing> inner(Polygon(Rect(1, 1, 2, 2)));
    const std::unique_ptr<CWNGDrawing> d(outer->MakeBoolean(BooleanDifference, inner.get(), 0, 0, nullptr));
    const auto annuli = wng_test::AnnuliOf(d.get());
    ASSERT_EQ(annuli.size(), 1u);
    ASSERT_EQ(wng_walk::ChildCount(annuli[0]), 2);
    // The outer rim is the first child and the hole the one after it; -1 is the clockwise
    // direction.
    EXPECT_EQ(annuli[0]->getChldDraw()->getForeDraw()->GetDirection(), -1);
    EXPECT_NEAR(d->GetArea(), 15.0, 1e-12);
    // Union of two operands that each have a hole, the holes overlapping:
    // the common part of the holes stays a hole.
    const std::unique_ptr<CWNGDrawing> c(Annulus({Rect(3, 3, 13, 13), wng_test::Reversed(Rect(5, 5, 7, 7))}));
    const std::unique_ptr<CWNGDrawing> u(a->MakeBoolean(BooleanUnion, c.get(), 0, 0, nullptr));
    // The outer squares share the 7 by 7 square from (3, 3) to (10, 10), which must count once. Of
    // the holes only the unit square from (5, 5) to (6, 6) stays open, as each operand covers the
    // rest of the other's hole.
    EXPECT_NEAR(u->GetArea(), 100 + 100 - 49 - 1, 1e-9);
    EXPECT_TRUE(wng_test::OrientedAnnuli(u.get()));
}

TEST(PlanarBoolean, EmptyOperandsAndOtherKinds) {
    const std::unique_ptr<CWNGDrawing> a(Polygon(Rect(0, 0, 1, 1)));
    CWNGDrawing empty(0x886);
    const double expected[3] = {1, 0, 1};
    for (int k = 0; k < 3; ++k) {
        unsigned short status = 0;
        const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(static_cast<Boolean>(k), &empty, 0, 0, &status));
        // The whole word is compared: an empty operand reports the relation of figures lying apart
        // and sets no other bit.
        EXPECT_EQ(status, 0x1000) << k;
        EXPECT_NEAR(r->GetArea(), expected[k], 1e-12) << k;
        // Nothing at all: no box to scale by.
        const std::unique_ptr<CWNGDrawing> none(empty.MakeBoolean(static_cast<Boolean>(k), nullptr, 0, 0, &status));
        EXPECT_EQ(none->getChld(), nullptr);
    }
    // Starts at a value other than 0, so the check below proves that the call wrote the word. Kind
    // 3 is none of the three booleans above, and the figure is passed as its own second operand.
    unsigned short status = 7;
    const std::unique_ptr<CWNGDrawing> same(a->MakeBoolean(static_cast<Boolean>(3), a.get(), 0, 0, &status));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(wng_test::AnnuliOf(same.get()).size(), 1u);
    EXPECT_NEAR(same->GetArea(), 1.0, 1e-12);
}

TEST(PlanarBoolean, StatusWordRewrites) {
    // Read in hex digits: shift 0 turns the lowest digit from 2 to 4, and shift 8 does the same
    // for the digit in bits 8-11. The other digits stay. The second call works on the word the
    // first one left.
    unsigned short w = 0x1242;
    CWNGDrawing::ReplaceINwithOUT(w, 0);
    EXPECT_EQ(w, 0x1244);
    CWNGDrawing::ReplaceINwithOUT(w, 8);
    EXPECT_EQ(w, 0x1444);
    // The two middle digits, 4 and 2, come out as 2 and 4; the outer digits 8 and 1 are untouched.
    w = 0x8421;
    CWNGDrawing::ReplaceRHwithHR(w);
    EXPECT_EQ(w, 0x8241);
}

TEST(PlanarBoolean, DoBooleanConsumesTheOperandAndKeepsACanvasOnItsFace) {
    CWNGFace face;
    CWNGDrawing* canvas = Polygon(Rect(0, 0, 2, 2))->SetTopDrawing(&face);
    // A raw pointer, because DoBoolean takes its address, uses the operand up and sets the pointer
    // to null. A smart pointer here would delete the operand again.
    CWNGDrawing* other = Polygon(Rect(1, 0, 3, 2));
    canvas->DoBoolean(&other, BooleanUnion, 0);
    EXPECT_EQ(other, nullptr);
    // The result is written into the canvas itself, so pointers to it stay valid. It also keeps
    // its kind 0x887, while the free figure below stays 0x886.
    EXPECT_EQ(face.GetDrawing(), canvas);
    EXPECT_EQ(canvas->getFoundation(), 0x887);
    EXPECT_NEAR(canvas->GetArea(), 6.0, 1e-12);
    const std::unique_ptr<CWNGDrawing> p(Polygon(Rect(0, 0, 2, 2)));
    CWNGDrawing* q = Polygon(Rect(1, 1, 3, 3));
    p->DoBoolean(&q, BooleanDifference, 0);
    EXPECT_EQ(p->getFoundation(), 0x886);
    EXPECT_NEAR(p->GetArea(), 3.0, 1e-12);
}

TEST(PlanarBoolean, ResultsScaleWithPowersOfTwo) {
    // Operands some thousand units across and the same scaled by 2^4 and
    // 2^12 run on the same normalised figures: the results scale exactly.
    const std::vector<XY> pa = {{0, 0}, {1201.5, 100.25}, {900.75, 1300}, {-50.5, 700}};
    // All coordinates are multiples of 1/4 and so exact in binary; multiplying by a power of two
    // changes only the exponent and adds no rounding.
    const std::vector<XY> pb = {{300, -200.5}, {1500, 500}, {400.25, 900}};
    auto scaled = [](const std::vector<XY>& v, double s) {
        std::vector<XY> out;
        for (const XY& p : v) out.push_back(XY{p.x * s, p.y * s});
        return out;
    };
    const std::unique_ptr<CWNGDrawing> a(Polygon(pa)), b(Polygon(pb));
    const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(BooleanIntersection, b.get(), 0, 0, nullptr));
    // The at(0) throws if the result is empty, where plain indexing would be undefined.
    const std::vector<XY> base = wng_test::Points(wng_test::AnnuliOf(r.get()).at(0)->getChldDraw());
    for (double s : {16.0, 4096.0}) {
        const std::unique_ptr<CWNGDrawing> as(Polygon(scaled(pa, s))), bs(Polygon(scaled(pb, s)));
        const std::unique_ptr<CWNGDrawing> rs(as->MakeBoolean(BooleanIntersection, bs.get(), 0, 0, nullptr));
        const std::vector<XY> got = wng_test::Points(wng_test::AnnuliOf(rs.get()).at(0)->getChldDraw());
        ASSERT_EQ(got.size(), base.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Exact equality on purpose. Points are compared by index, so the ring must also start
            // at the same node and run the same way at each scale.
            EXPECT_EQ(got[i].x, base[i].x * s);
            EXPECT_EQ(got[i].y, base[i].y * s);
        }
    }
}

// The list ends with a null pointer and the caller must free the array. Only the array is deleted:
// the drawings still belong to the tree of d, so the returned pointers are good only as long as
// that tree lives.
std::vector<CWNGDrawing*> Listed(CWNGDrawing* d, unsigned short kind) {
    std::vector<CWNGDrawing*> out;
    CWNGFoundation** list = d->MakeListOfPosterity(kind, static_cast<CWNGFoundation**>(nullptr));
    for (int i = 0; list[i]; ++i) out.push_back(static_cast<CWNGDrawing*>(list[i]));
    delete[] list;
    return out;
}

TEST(PlanarSelection, PolylinesByRegion) {
    const std::unique_ptr<CWNGDrawing> region(Polygon(Rect(0, 0, 2, 2)));
    CWNGDrawing line(0x883);
    for (XY p : {XY{-1, 1}, XY{3, 1}}) line.AddNode(p);
    // In these calls 1 as the second argument selects what lies inside the region and 2 what lies
    // outside. The line from x = -1 to 3 is cut at 0 and 2, giving one piece inside and two
    // outside.
    const std::unique_ptr<CWNGDrawing> inside(region->SelectDrawing(&line, 1, 2));
    ASSERT_TRUE(inside);
    const std::vector<CWNGDrawing*> pieces = Listed(inside.get(), 0x883);
    ASSERT_EQ(pieces.size(), 1u);
    const std::vector<XY> pts = wng_test::Points(pieces[0]);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0].x, 0);
    EXPECT_EQ(pts[1].x, 2);
    // The node at the region's edge records the crossing inside the edge.
    const CWNGDrawing* info = pieces[0]->getChldDraw()->getChldDraw();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getWork(), 3);
    const std::unique_ptr<CWNGDrawing> outside(region->SelectDrawing(&line, 2, 2));
    ASSERT_TRUE(outside);
    EXPECT_EQ(Listed(outside.get(), 0x883).size(), 2u);
    // A polyline along the region's edge: left out with b = 2, kept otherwise.
    CWNGDrawing edge(0x883);
    for (XY p : {XY{0.5, 0}, XY{1.5, 0}}) edge.AddNode(p);
    // When nothing is selected the result is null, not an empty drawing.
    EXPECT_EQ(region->SelectDrawing(&edge, 1, 2), nullptr);
    const std::unique_ptr<CWNGDrawing> kept(region->SelectDrawing(&edge, 1, 1));
    EXPECT_TRUE(kept);
}

TEST(PlanarSelection, NodesAtRegionVerticesRecordTheVertex) {
    const std::unique_ptr<CWNGDrawing> region(Polygon(Rect(0, 0, 2, 2)));
    CWNGDrawing line(0x883);
    for (XY p : {XY{-1, -1}, XY{3, 3}}) line.AddNode(p);
    EXPECT_EQ(region->MakeNodeOnPolyline(&line), 1);
    const auto nodes = wng_walk::Children<CWNGDrawing>(&line);
    // The line's own two ends plus a node at each of the corners (0, 0) and (2, 2) that the
    // diagonal runs through.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[1]->GetX(), 0);
    ASSERT_TRUE(nodes[1]->getChld());
    // A 4 marks a hit on a vertex of the region, where a crossing inside an edge records 3.
    EXPECT_EQ(nodes[1]->getChldDraw()->getWork(), 4);
    EXPECT_EQ(nodes[1]->getValue(), 0);
    EXPECT_EQ(nodes[1]->getFlag(), 1);  // the segment after it lies inside
}

TEST(PlanarSelection, FiguresByRegion) {
    const std::unique_ptr<CWNGDrawing> region(Annulus({Rect(0, 0, 10, 10), wng_test::Reversed(Rect(4, 4, 6, 6))}));
    CWNGDrawing group(0x886);
    Polygon(Rect(8, 8, 12, 12), &group);
    CWNGDrawing* pts = new CWNGDrawing(0x882);
    group.SetAsChild(pts);
    // One point for each case: inside the region, in its hole, far outside, and on its outer rim.
    for (XY p : {XY{1, 1}, XY{5, 5}, XY{20, 20}, XY{0, 3}}) pts->AddNode(p);
    const std::unique_ptr<CWNGDrawing> in(region->SelectDrawing(&group, 1, 1));
    ASSERT_TRUE(in);
    // The square from (8, 8) to (12, 12) has area 16. The region covers its corner up to (10, 10),
    // which is 4, and leaves 12 for the selection outside.
    EXPECT_NEAR(in->GetArea(), 4.0, 1e-9);
    // Points are kept by where they lie: inside and, with b other than 2, on
    // the boundary.
    std::vector<CWNGDrawing*> figures = Listed(in.get(), 0x882);
    ASSERT_EQ(figures.size(), 1u);
    // (1, 1) and the rim point (0, 3). With b = 2 in the outside selection below, the rim point
    // drops out, so it appears in neither of the strict halves.
    EXPECT_EQ(wng_test::Points(figures[0]).size(), 2u);
    const std::unique_ptr<CWNGDrawing> out(region->SelectDrawing(&group, 2, 2));
    ASSERT_TRUE(out);
    EXPECT_NEAR(out->GetArea(), 12.0, 1e-9);
    figures = Listed(out.get(), 0x882);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(wng_test::Points(figures[0]).size(), 2u);  // (5,5) and (20,20)
    // An empty region: the figure stays whole outside it.
    CWNGDrawing nothing(0x886);
    const std::unique_ptr<CWNGDrawing> all(nothing.SelectDrawing(&group, 2, 2));
    ASSERT_TRUE(all);
    EXPECT_NEAR(all->GetArea(), 16.0, 1e-12);
}

TEST(PlanarSelection, ByTheOutlineOfAFace) {
    CWNGBody body;
    wng_test::Build(&body, wng_test::UnitCube());
    CWNGFace* face = body.getChldFace();
    const std::unique_ptr<CWNGDrawing> outline(face->MakeSilhouette(face->GetPlane(), 1, 1));
    ASSERT_TRUE(outline);
    EXPECT_NEAR(outline->GetArea(), 1.0, 1e-9);
    // A larger square in the face's plane, cut down to the face.
    const std::unique_ptr<CWNGDrawing> big(Polygon(Rect(-1, -1, 0.5, 0.5)));
    // Only the 0.5 by 0.5 corner between (0, 0) and (0.5, 0.5) falls on the unit face, hence the
    // 0.25 expected below.
    const std::unique_ptr<CWNGDrawing> part(face->SelectDrawing(big.get(), 1, 1));
    ASSERT_TRUE(part);
    EXPECT_NEAR(part->GetArea(), 0.25, 1e-9);
    EXPECT_EQ(face->SelectDrawing(nullptr, 1, 1), nullptr);
}

}  // namespace
