// Planar booleans: unions, intersections and differences of figures with
// holes, status words, orientation of the results, scale invariance and a
// comparison with an independent polygon library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/testing/engine_test_support.h"
#include "solid/testing/planar_boolean_cases.h"
#include "solid/planar_boolean/planar_search.h"
#include "solid/testing/wng_test_figures.h"
#include "solid/testing/wng_test_solids.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using wng_test::Annulus;
using wng_test::Polygon;
using wng_test::Rect;

struct SquarePair {
    const char* name;
    std::vector<XY> b;
    double union_area;
    double intersection_area;
    double difference_area;
    unsigned short union_relation;  // bits 12-15 of the union's status word
    int union_annuli;
};

class SquarePairs : public ::testing::TestWithParam<SquarePair> {};

TEST_P(SquarePairs, AreasStatusAndOrientation) {
    const SquarePair& c = GetParam();
    const std::unique_ptr<CWNGDrawing> a(Polygon(Rect(0, 0, 2, 2)));
    const std::unique_ptr<CWNGDrawing> b(Polygon(c.b));
    const double expected[3] = {c.union_area, c.intersection_area, c.difference_area};
    for (int k = 0; k < 3; ++k) {
        unsigned short status = 0;
        const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, &status));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->getFoundation(), 0x886);
        EXPECT_NEAR(r->GetArea(), expected[k], 1e-9) << c.name << " kind " << k;
        EXPECT_TRUE(wng_test::OrientedAnnuli(r.get())) << c.name << " kind " << k;
        if (k == 0) {
            EXPECT_EQ(status & 0xf000, c.union_relation) << c.name << std::hex << " status " << status;
            EXPECT_EQ(static_cast<int>(wng_test::AnnuliOf(r.get()).size()), c.union_annuli) << c.name;
        }
    }
    // The operands are left as they were.
    EXPECT_NEAR(a->GetArea(), 4.0, 1e-12);
    EXPECT_EQ(wng_walk::ChildCount(a.get()), 4);
}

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
    explicit RandomFigures(unsigned seed) : rng_(seed) {}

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
            const XY p{std::round(cx + r * std::cos(a)) * step, std::round(cy + r * std::sin(a)) * step};
            if (!out.empty() && p.x == out.back().x && p.y == out.back().y) continue;
            out.push_back(p);
        }
        out = Convex(out);
        // Points too close together on the lattice can leave a segment.
        return out.size() >= 3 && std::fabs(wng_test::SignedArea2(out)) >= step * step ? out : Convex(step);
    }

    // A star-shaped polygon (simple, in general not convex).
    std::vector<XY> Star(double step, int fewest = 5, int most = 30) {
        std::uniform_int_distribution<int> centre(2000, 8000), radius(200, 3000), count(fewest, most);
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
        std::sort(p.begin(), p.end(), [](const XY& a, const XY& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        std::vector<XY> hull;
        auto cross = [](const XY& o, const XY& a, const XY& b) {
            return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
        };
        for (int pass = 0; pass < 2; ++pass) {
            const std::size_t base = hull.size();
            for (const XY& q : p) {
                while (hull.size() >= base + 2 && cross(hull[hull.size() - 2], hull.back(), q) <= 0) hull.pop_back();
                hull.push_back(q);
            }
            hull.pop_back();
            std::reverse(p.begin(), p.end());
        }
        return hull;
    }

    std::mt19937 rng_;
};

struct PlanarBooleanAreas {
    double a, b, u, i, d;
};

// The booleans round every crossing point they add to the figure unit at
// the scale they work at (a power of two near a thousandth of the box
// diagonal of both operands): the unit in the operands' coordinates.
double BooleanUnit(const std::vector<std::vector<XY>>& ra, const std::vector<std::vector<XY>>& rb) {
    XY lo{1e300, 1e300}, hi{-1e300, -1e300};
    for (const auto* rims : {&ra, &rb})
        for (const auto& rim : *rims)
            for (const XY& p : rim) {
                lo = XY{std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = XY{std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
    const double d = std::hypot(hi.x - lo.x, hi.y - lo.y);
    return std::ldexp(CWNGDrawing::GetUnit(), static_cast<int>(std::trunc(std::log2(0.001 * d) + 0.5)));
}

// How far the area of a result may move by that rounding: a crossing point
// moved by at most one unit (rounded once, and the edges it was computed
// from may themselves start at a rounded point) moves the area by at most
// the unit times half the length of its two edges.  Nodes of the operands
// are not moved.
double RoundingSlack(CWNGDrawing* result, const std::vector<std::vector<XY>>& ra,
                     const std::vector<std::vector<XY>>& rb, double unit) {
    auto given = [&](const XY& q) {
        for (const auto* rims : {&ra, &rb})
            for (const auto& rim : *rims)
                for (const XY& p : rim)
                    if (std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9) return true;
        return false;
    };
    double slack = 0.0;
    for (CWNGDrawing* annulus : wng_test::AnnuliOf(result))
        for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(annulus)) {
            const std::vector<XY> p = wng_test::Points(rim);
            for (std::size_t k = 0; k < p.size(); ++k) {
                if (given(p[k])) continue;
                const XY& before = p[(k + p.size() - 1) % p.size()];
                const XY& after = p[(k + 1) % p.size()];
                slack += unit * (std::hypot(p[k].x - before.x, p[k].y - before.y) +
                                 std::hypot(after.x - p[k].x, after.y - p[k].y)) / 2.0;
            }
        }
    return slack;
}

// A corner of one operand closer than ten units to an edge of the other:
// the rim tests take it to lie on the edge (within five units), or cleaning
// folds away the crossing node beside it (within ten).  Either way the edge
// is bent through the corner, which moves the area by the sliver between.
double TouchingSlack(const std::vector<std::vector<XY>>& ra, const std::vector<std::vector<XY>>& rb, double unit) {
    double slack = 0.0;
    for (const auto* pair : {&ra, &rb}) {
        const auto& corners = *pair;
        const auto& edges = pair == &ra ? rb : ra;
        for (const auto& rim : edges)
            for (std::size_t k = 0; k < rim.size(); ++k) {
                const XY& p = rim[k];
                const XY& q = rim[(k + 1) % rim.size()];
                const double length = std::hypot(q.x - p.x, q.y - p.y);
                for (const auto& other : corners)
                    for (const XY& v : other) {
                        const double t = std::clamp(((v.x - p.x) * (q.x - p.x) + (v.y - p.y) * (q.y - p.y)) /
                                                        (length * length), 0.0, 1.0);
                        const double d = std::hypot(v.x - p.x - t * (q.x - p.x), v.y - p.y - t * (q.y - p.y));
                        if (d > 0.0 && d < 11.0 * unit) slack += d * length;
                    }
            }
    }
    return slack;
}

// Cleaning takes out a corner that lies closer than ten units to the line
// through its neighbours, and with it the triangle they span.
double FoldingSlack(const std::vector<std::vector<XY>>& ra, const std::vector<std::vector<XY>>& rb, double unit) {
    double slack = 0.0;
    for (const auto* rims : {&ra, &rb})
        for (const auto& rim : *rims)
            for (std::size_t k = 0; k < rim.size(); ++k) {
                const XY& a = rim[(k + rim.size() - 1) % rim.size()];
                const XY& m = rim[k];
                const XY& b = rim[(k + 1) % rim.size()];
                const double cross = std::fabs((m.x - a.x) * (b.y - a.y) - (m.y - a.y) * (b.x - a.x));
                const double longer = std::max(std::hypot(m.x - a.x, m.y - a.y), std::hypot(b.x - a.x, b.y - a.y));
                if (cross < 11.0 * unit * longer) slack += cross;
            }
    return slack;
}

// The booleans of two annuli (outer rim first, then clockwise holes), with
// the rounding slack of each result and whether every result is oriented.
struct PlanarBooleanBooleans {
    PlanarBooleanAreas areas;
    PlanarBooleanAreas slack;
    bool oriented;
};

PlanarBooleanBooleans RunBooleans(const std::vector<std::vector<XY>>& ra, const std::vector<std::vector<XY>>& rb) {
    const std::unique_ptr<CWNGDrawing> a(Annulus(ra));
    const std::unique_ptr<CWNGDrawing> b(Annulus(rb));
    const double unit = BooleanUnit(ra, rb);
    const double touching = TouchingSlack(ra, rb, unit) + FoldingSlack(ra, rb, unit);
    PlanarBooleanBooleans r{{a->GetArea(), b->GetArea(), 0, 0, 0}, {0, 0, 0, 0, 0}, true};
    double* area[3] = {&r.areas.u, &r.areas.i, &r.areas.d};
    double* slack[3] = {&r.slack.u, &r.slack.i, &r.slack.d};
    for (int k = 0; k < 3; ++k) {
        const std::unique_ptr<CWNGDrawing> m(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, nullptr));
        *area[k] = m ? m->GetArea() : -1.0;
        *slack[k] = touching + (m ? RoundingSlack(m.get(), ra, rb, unit) : 0.0);
        r.oriented = r.oriented && m && wng_test::OrientedAnnuli(m.get());
    }
    return r;
}

PlanarBooleanAreas PlanarBooleanBooleanAreas(const std::vector<XY>& pa, const std::vector<XY>& pb) {
    const PlanarBooleanBooleans r = RunBooleans({pa}, {pb});
    EXPECT_TRUE(r.oriented);
    return r.areas;
}

void ExpectIdentities(const PlanarBooleanAreas& r, const char* what, int trial) {
    const double scale = r.a + r.b;
    EXPECT_NEAR(r.u + r.i, r.a + r.b, 1e-6 * scale) << what << " trial " << trial;
    EXPECT_NEAR(r.d, r.a - r.i, 1e-6 * scale) << what << " trial " << trial;
    EXPECT_LE(r.i, std::min(r.a, r.b) * (1 + 1e-9)) << what << " trial " << trial;
    EXPECT_GE(r.u, std::max(r.a, r.b) * (1 - 1e-9)) << what << " trial " << trial;
}

TEST(PlanarBooleanProperties, AreaIdentitiesOfRandomRectanglesAndConvexPolygonsAtEveryScale) {
    for (double scale : {0.1, 1e-4, 1e3}) {
        RandomFigures random(20240611);
        for (int trial = 0; trial < 60; ++trial) {
            ExpectIdentities(PlanarBooleanBooleanAreas(random.Rectangle(scale), random.Rectangle(scale)), "rectangles", trial);
            ExpectIdentities(PlanarBooleanBooleanAreas(random.Convex(scale), random.Convex(scale)), "convex", trial);
        }
    }
}

#ifdef QV_HAVE_GEOS
// Areas of the same booleans computed by GEOS.  GEOS gives a null geometry
// (or fails an area) when it throws, for example on an input it finds
// invalid: such a pair is reported as not comparable.
class PlanarBooleanGeos {
public:
    PlanarBooleanGeos() : h_(GEOS_init_r()) {}
    ~PlanarBooleanGeos() { GEOS_finish_r(h_); }
    PlanarBooleanGeos(const PlanarBooleanGeos&) = delete;
    PlanarBooleanGeos& operator=(const PlanarBooleanGeos&) = delete;

    // An outer rim and holes.
    GEOSGeometry* Polygon(const std::vector<std::vector<XY>>& rims) {
        std::vector<GEOSGeometry*> holes;
        for (std::size_t i = 1; i < rims.size(); ++i) holes.push_back(Ring(rims[i]));
        return GEOSGeom_createPolygon_r(h_, Ring(rims[0]), holes.data(), static_cast<unsigned>(holes.size()));
    }
    GEOSGeometry* Ring(const std::vector<XY>& ring) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h_, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i) {
            const XY& p = ring[i % ring.size()];
            GEOSCoordSeq_setXY_r(h_, seq, static_cast<unsigned>(i), p.x, p.y);
        }
        return GEOSGeom_createLinearRing_r(h_, seq);
    }
    bool Booleans(const std::vector<XY>& pa, const std::vector<XY>& pb, PlanarBooleanAreas* out) {
        return Booleans(std::vector<std::vector<XY>>{pa}, std::vector<std::vector<XY>>{pb}, out);
    }
    // False when either operand is not a valid polygon or GEOS fails.
    bool Booleans(const std::vector<std::vector<XY>>& pa, const std::vector<std::vector<XY>>& pb, PlanarBooleanAreas* out) {
        GEOSGeometry* a = Polygon(pa);
        GEOSGeometry* b = Polygon(pb);
        GEOSGeometry* g[5] = {a, b, nullptr, nullptr, nullptr};
        const bool valid = a && b && GEOSisValid_r(h_, a) == 1 && GEOSisValid_r(h_, b) == 1;
        if (valid) {
            g[2] = GEOSUnion_r(h_, a, b);
            g[3] = GEOSIntersection_r(h_, a, b);
            g[4] = GEOSDifference_r(h_, a, b);
        }
        double area[5] = {0, 0, 0, 0, 0};
        bool ok = valid;
        for (int k = 0; k < 5 && ok; ++k) ok = g[k] && GEOSArea_r(h_, g[k], &area[k]) == 1;
        for (GEOSGeometry* x : g)
            if (x) GEOSGeom_destroy_r(h_, x);
        if (ok) *out = PlanarBooleanAreas{area[0], area[1], area[2], area[3], area[4]};
        return ok;
    }

private:
    GEOSContextHandle_t h_;
};
#endif

TEST(PlanarBooleanProperties, AgreesWithAnIndependentLibraryOnRandomPolygonPairs) {
#ifndef QV_HAVE_GEOS
    QV_TEST_MISSING(QvTestNeed::package) << "GEOS (libgeos-dev) is not installed";
#else
    PlanarBooleanGeos geos;
    RandomFigures random(7);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<XY> pa, pb;
        switch (trial % 3) {
        case 0: pa = random.Rectangle(0.1), pb = random.Convex(0.1); break;
        case 1: pa = random.Convex(0.1), pb = random.Star(0.1); break;
        default: pa = random.Star(0.1), pb = random.Star(0.1); break;
        }
        PlanarBooleanAreas theirs{};
        ASSERT_TRUE(geos.Booleans(pa, pb, &theirs)) << "trial " << trial;
        const PlanarBooleanAreas ours = PlanarBooleanBooleanAreas(pa, pb);
        const double tol = 1e-6 * (theirs.a + theirs.b);
        EXPECT_NEAR(ours.u, theirs.u, tol) << "union, trial " << trial;
        EXPECT_NEAR(ours.i, theirs.i, tol) << "intersection, trial " << trial;
        EXPECT_NEAR(ours.d, theirs.d, tol) << "difference, trial " << trial;
    }
#endif
}

TEST(PlanarBooleanProperties, AgreesWithAnIndependentLibraryOnLongOutlines) {
#ifndef QV_HAVE_GEOS
    QV_TEST_MISSING(QvTestNeed::package) << "GEOS (libgeos-dev) is not installed";
#else
    // Outlines of thousands of points, as a surveyed site boundary or a
    // traced curve clipped against another: rings of radius 280 to 300
    // around centres some way apart, on a 0.01 lattice, crossing each
    // other wherever their wiggles meet.
    struct Case {
        unsigned seed;
        int vertices;
        double dx, dy;  // the second centre
    };
    auto outline = [](std::mt19937& rng, int n, double cx, double cy) {
        return planar_cases::PointsOf(bench_shapes::Outline(rng, n, cx, cy));
    };
    PlanarBooleanGeos geos;
    // The third pair lies nearly on top of each other: their rims cross
    // some two thousand times at shallow angles.
    for (const Case c : {Case{41, 4000, 150, 40}, Case{43, 4000, -120, 90}, Case{42, 4000, 3, 2}}) {
        std::mt19937 rng(c.seed);
        const std::vector<XY> pa = outline(rng, c.vertices, 0, 0);
        const std::vector<XY> pb = outline(rng, c.vertices, c.dx, c.dy);
        PlanarBooleanAreas theirs{};
        ASSERT_TRUE(geos.Booleans(pa, pb, &theirs)) << c.vertices;
        const PlanarBooleanAreas ours = PlanarBooleanBooleanAreas(pa, pb);
        const double tol = 1e-6 * (theirs.a + theirs.b);
        EXPECT_NEAR(ours.u, theirs.u, tol) << "union, " << c.vertices << " vertices, seed " << c.seed;
        EXPECT_NEAR(ours.i, theirs.i, tol) << "intersection, " << c.vertices << " vertices, seed " << c.seed;
        EXPECT_NEAR(ours.d, theirs.d, tol) << "difference, " << c.vertices << " vertices, seed " << c.seed;
    }
#endif
}

TEST(PlanarBooleanProperties, DifferenceOfOutlinesOfSixteenThousandPointsAgreesWithAnIndependentLibrary) {
#ifndef QV_HAVE_GEOS
    QV_TEST_MISSING(QvTestNeed::package) << "GEOS (libgeos-dev) is not installed";
#else
    // Two wiggly outlines of 16,000 points, radius 280 to 300 on a 0.01
    // lattice: a sliver narrower than the tolerance at one of their
    // crossings once had the difference refused as a rim overlapping
    // itself.
    std::mt19937 rng(1);
    const std::vector<XY> pa = planar_cases::PointsOf(bench_shapes::Outline(rng, 16000, 0, 0));
    const std::vector<XY> pb = planar_cases::PointsOf(bench_shapes::Outline(rng, 16000, 150, 40));
    PlanarBooleanGeos geos;
    PlanarBooleanAreas theirs{};
    ASSERT_TRUE(geos.Booleans(pa, pb, &theirs));
    const std::unique_ptr<CWNGDrawing> a(Polygon(pa));
    const std::unique_ptr<CWNGDrawing> b(Polygon(pb));
    const std::unique_ptr<CWNGDrawing> d(a->MakeBoolean(BooleanDifference, b.get(), 0, 0, nullptr));
    EXPECT_NEAR(d->GetArea(), theirs.d, 1e-6 * (theirs.a + theirs.b));
#endif
}

TEST(PlanarBooleanProperties, AgreesWithAnIndependentLibraryOnWholeNumberCombs) {
#ifndef QV_HAVE_GEOS
    QV_TEST_MISSING(QvTestNeed::package) << "GEOS (libgeos-dev) is not installed";
#else
    // Two combs on whole numbers whose edges lie along each other, corners
    // and all, and the same with the second moved by binary fractions, so
    // that its teeth overlap the first's halfway and cross its base: the
    // coordinates a drawing in millimetres holds, where every corner falls
    // on a round double.
    struct Case {
        int teeth;
        double dx, dy;  // the second comb moved
    };
    PlanarBooleanGeos geos;
    for (const Case c : {Case{400, 0, 0}, Case{400, 0.5, 0}, Case{300, 0.25, 0.5}, Case{60, 1, 0}}) {
        const bench_shapes::Pair p = bench_shapes::Combs(c.teeth);
        const std::vector<XY> pa = planar_cases::PointsOf(p.a);
        std::vector<XY> pb = planar_cases::PointsOf(p.b);
        for (XY& q : pb) q = XY{q.x + c.dx, q.y + c.dy};
        PlanarBooleanAreas theirs{};
        ASSERT_TRUE(geos.Booleans(pa, pb, &theirs)) << c.teeth;
        const PlanarBooleanAreas ours = PlanarBooleanBooleanAreas(pa, pb);
        const double tol = 1e-9 * (theirs.a + theirs.b);
        EXPECT_NEAR(ours.u, theirs.u, tol) << "union, " << c.teeth << " teeth moved " << c.dx << "," << c.dy;
        EXPECT_NEAR(ours.i, theirs.i, tol) << "intersection, " << c.teeth << " teeth moved " << c.dx << "," << c.dy;
        EXPECT_NEAR(ours.d, theirs.d, tol) << "difference, " << c.teeth << " teeth moved " << c.dx << "," << c.dy;
    }
#endif
}

TEST(PlanarBooleanProperties, AgreesWithAnIndependentLibraryOnSpikyStars) {
#ifndef QV_HAVE_GEOS
    QV_TEST_MISSING(QvTestNeed::package) << "GEOS (libgeos-dev) is not installed";
#else
    // Stars of a thousand corners and more at radii from 300 to 1000 on a
    // 0.1 lattice: spikes so sharp that crossing nodes near their tips leave
    // edges shorter than the direction tolerance can place.  Such pairs once
    // ran for ever: the first where a short edge was placed by the
    // tolerance, the second where a run along a sliver narrower than the
    // tolerance added a node on an end of an edge again and again.
    auto star = [](std::mt19937& rng, int n, double cx, double cy) {
        return planar_cases::PointsOf(bench_shapes::Star(rng, n, cx, cy));
    };
    PlanarBooleanGeos geos;
    struct Case {
        unsigned seed;
        int corners;
    };
    for (const Case c : {Case{4, 1000}, Case{12, 1200}}) {
        std::mt19937 rng(c.seed);
        const std::vector<XY> pa = star(rng, c.corners, 0, 0);
        const std::vector<XY> pb = star(rng, c.corners, 400, 300);
        PlanarBooleanAreas theirs{};
        ASSERT_TRUE(geos.Booleans(pa, pb, &theirs)) << c.corners;
        const PlanarBooleanAreas ours = PlanarBooleanBooleanAreas(pa, pb);
        const double tol = 1e-6 * (theirs.a + theirs.b);
        EXPECT_NEAR(ours.u, theirs.u, tol) << "union, " << c.corners << " corners, seed " << c.seed;
        EXPECT_NEAR(ours.i, theirs.i, tol) << "intersection, " << c.corners << " corners, seed " << c.seed;
        EXPECT_NEAR(ours.d, theirs.d, tol) << "difference, " << c.corners << " corners, seed " << c.seed;
    }
#endif
}

// An outer rim (convex, counter-clockwise) with a hole: the rim shrunk
// towards its centre on the lattice, reversed.  Empty when the lattice
// cannot hold such a hole a step away from the rim (a sliver of a rim).
std::vector<std::vector<XY>> WithHole(const std::vector<XY>& outer) {
    constexpr double step = 0.1;
    XY c{0, 0};
    for (const XY& p : outer) c = XYadd(c, p);
    c = XYdivideScalar(c, static_cast<double>(outer.size()));
    std::vector<XY> hole;
    for (const XY& p : outer)
        hole.push_back(XY{std::round((c.x + 0.4 * (p.x - c.x)) / step) * step,
                          std::round((c.y + 0.4 * (p.y - c.y)) / step) * step});
    auto turn = [](const XY& o, const XY& a, const XY& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    const std::size_t n = outer.size();
    for (std::size_t i = 0; i < n; ++i) {
        const XY& p = outer[i];
        const XY& q = outer[(i + 1) % n];
        const double length = std::hypot(q.x - p.x, q.y - p.y);
        // Every corner of the hole a lattice step inside every edge, and
        // the hole strictly convex: simple and apart from the rim.
        for (const XY& h : hole)
            if (turn(p, q, h) < step * length * (1 - 1e-9)) return {};
        if (!(turn(hole[i], hole[(i + 1) % n], hole[(i + 2) % n]) > 0)) return {};
    }
    return {outer, wng_test::Reversed(hole)};
}

#ifdef QV_HAVE_GEOS
std::string Describe(const std::vector<std::vector<XY>>& rims) {
    std::string s;
    for (const auto& rim : rims) {
        s += "{";
        for (const XY& p : rim) s += "{" + std::to_string(p.x) + "," + std::to_string(p.y) + "},";
        s += "} ";
    }
    return s;
}

// Random annulus pairs against GEOS; the first operand has a hole, the
// second too when both_holed.  Returns the number of pairs GEOS could not
// take (it returns no geometry when it fails).
int CompareWithGeos(unsigned seed, int trials, bool both_holed) {
    PlanarBooleanGeos geos;
    RandomFigures random(seed);
    auto holed = [&](bool convex) {
        for (;;) {
            auto rims = WithHole(convex ? random.Convex(0.1) : random.Rectangle(0.1));
            if (!rims.empty()) return rims;
        }
    };
    int skipped = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const auto ra = holed(trial % 2);
        std::vector<std::vector<XY>> rb;
        if (both_holed)
            rb = holed(true);
        else
            rb = {trial % 3 ? random.Convex(0.1) : random.Star(0.1)};
        const PlanarBooleanBooleans ours = RunBooleans(ra, rb);
        PlanarBooleanAreas theirs{};
        const bool compared = geos.Booleans(ra, rb, &theirs);
        skipped += compared ? 0 : 1;
        // The areas agree up to what the engine's rounding and tolerances
        // may move them by.
        const double tol = 1e-9 * (ours.areas.a + ours.areas.b);
        if (ours.oriented && (!compared || (std::fabs(ours.areas.u - theirs.u) <= tol + ours.slack.u &&
                                            std::fabs(ours.areas.i - theirs.i) <= tol + ours.slack.i &&
                                            std::fabs(ours.areas.d - theirs.d) <= tol + ours.slack.d)))
            continue;
        ADD_FAILURE() << "seed " << seed << " trial " << trial << "\nA " << Describe(ra) << "\nB " << Describe(rb)
                      << "\noriented " << ours.oriented << "\nunion " << ours.areas.u << " / " << theirs.u << " +- "
                      << ours.slack.u << "\nintersection " << ours.areas.i << " / " << theirs.i << " +- "
                      << ours.slack.i << "\ndifference " << ours.areas.d << " / " << theirs.d << " +- "
                      << ours.slack.d;
    }
    return skipped;
}
#endif

// Figures with a hole against polygons and against figures with a hole,
// over several random sequences: every pair of the generator must be one
// that the independent library takes.
TEST(PlanarBooleanProperties, AgreesWithAnIndependentLibraryOnFiguresWithHoles) {
#ifndef QV_HAVE_GEOS
    QV_TEST_MISSING(QvTestNeed::package) << "GEOS (libgeos-dev) is not installed";
#else
    int skipped = 0;
    for (unsigned seed = 1; seed <= 12; ++seed)
        for (bool both_holed : {false, true}) skipped += CompareWithGeos(seed, 125, both_holed);
    EXPECT_EQ(skipped, 0);
#endif
}

TEST(PlanarBoolean, OperandsWithHoles) {
    const std::unique_ptr<CWNGDrawing> a(Annulus({Rect(0, 0, 10, 10), wng_test::Reversed(Rect(4, 4, 6, 6))}));
    const std::unique_ptr<CWNGDrawing> b(Polygon(Rect(5, 5, 8, 8)));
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
    EXPECT_EQ(annuli[0]->getChldDraw()->getForeDraw()->GetDirection(), -1);
    EXPECT_NEAR(d->GetArea(), 15.0, 1e-12);
    // Union of two operands that each have a hole, the holes overlapping:
    // the common part of the holes stays a hole.
    const std::unique_ptr<CWNGDrawing> c(Annulus({Rect(3, 3, 13, 13), wng_test::Reversed(Rect(5, 5, 7, 7))}));
    const std::unique_ptr<CWNGDrawing> u(a->MakeBoolean(BooleanUnion, c.get(), 0, 0, nullptr));
    EXPECT_NEAR(u->GetArea(), 100 + 100 - 49 - 1, 1e-9);
    EXPECT_TRUE(wng_test::OrientedAnnuli(u.get()));
}

// An edge of one operand passes a thousandth of a unit past a corner of the
// other's hole: the sliver of the hole left there is cleaned down to two
// nodes.  Such a rim bounds nothing and must not stay in a result as a hole.
TEST(PlanarBoolean, CleaningLeavesNoRimWithoutArea) {
    const std::unique_ptr<CWNGDrawing> a(Annulus({Rect(135.9, 495.4, 522, 585.9),
                                                  wng_test::Reversed(Rect(251.7, 522.5, 406.2, 558.8))}));
    const std::unique_ptr<CWNGDrawing> b(Annulus(
        {{{89.2, 348.5}, {169.2, 89.2}, {306.9, 18.9}, {333.7, 15.2}, {369.5, 14.3}, {427.8, 23.1}, {478, 41.6},
          {606.5, 170.7}, {424.9, 556.5}, {358.2, 564.7}, {189.9, 507.3}},
         {{280.7, 331.1}, {348, 354.1}, {374.7, 350.8}, {447.4, 196.5}, {396, 144.8}, {375.9, 137.4}, {352.6, 133.9},
          {338.2, 134.3}, {327.5, 135.7}, {272.4, 163.9}, {240.4, 267.6}}}));
    // Areas from an independent library; the engine's crossing points lie
    // on its unit, a few hundredths of area away.
    const double expected[3] = {184785.9474, 7853.8626, 21479.8374};
    for (int k = 0; k < 3; ++k) {
        const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, nullptr));
        EXPECT_NEAR(r->GetArea(), expected[k], 0.05) << k;
        EXPECT_TRUE(wng_test::OrientedAnnuli(r.get())) << k;
        for (CWNGDrawing* annulus : wng_test::AnnuliOf(r.get()))
            for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(annulus))
                EXPECT_GE(wng_walk::ChildCount(rim), 3) << k;
    }
}

// The union of two groups unites a member of the first with the members of
// the second it meets in turn; members of one group are not united with each
// other, and a member once united is not met again by the later members of
// the first group.  The result covers the union of all members: uniting its
// overlapping members gives the area of that union.
TEST(PlanarBoolean, UnionOfGroupsCoversEveryMember) {
    CWNGDrawing a(0x886), b(0x886);
    Polygon(Rect(0, 0, 2, 2), &a);
    Polygon(Rect(3, 0, 5, 2), &a);
    Polygon(Rect(1, 0.5, 4, 1.5), &b);  // meets both members of a
    Polygon(Rect(10, 10, 11, 11), &b);  // meets nothing
    unsigned short status = 0;
    const std::unique_ptr<CWNGDrawing> r(a.MakeBoolean(BooleanUnion, &b, 0, 0, &status));
    EXPECT_EQ(status & 0xf000, 0x9000);  // crossing rims, and a pair apart
    EXPECT_TRUE(wng_test::OrientedAnnuli(r.get()));
    EXPECT_EQ(wng_test::AnnuliOf(r.get()).size(), 3u);
    EXPECT_NEAR(r->GetArea(), 6 + 4 + 1, 1e-9);  // the second square counted on its own
    r->MakeUnionTotal();
    EXPECT_EQ(wng_test::AnnuliOf(r.get()).size(), 2u);
    EXPECT_NEAR(r->GetArea(), 4 + 4 + 3 - 1 - 1 + 1, 1e-9);
}

// The crossing passes ask only the edges near each edge once figures are
// large; the results must be those of the walk over all pairs of edges.
TEST(PlanarBoolean, SearchAidsLeaveResultsUnchanged) {
    auto rims_of = [](CWNGDrawing* figure) {
        std::vector<std::vector<XY>> out;
        for (CWNGDrawing* annulus : wng_test::AnnuliOf(figure))
            for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(annulus)) out.push_back(wng_test::Points(rim));
        return out;
    };
    RandomFigures random(31);
    for (int trial = 0; trial < 5; ++trial) {
        // A second operand across the first, and a small one inside it.
        const std::unique_ptr<CWNGDrawing> a(Polygon(random.Star(0.1, 50, 70)));
        const std::unique_ptr<CWNGDrawing> b(Polygon(random.Star(0.1, 50, 70)));
        std::vector<XY> small;
        for (const XY& p : random.Star(0.1, 50, 70)) small.push_back(XY{p.x * 0.1 + 450, p.y * 0.1 + 450});
        const std::unique_ptr<CWNGDrawing> c(Polygon(small));
        // Few-cornered figures across the rim of a star of some hundreds of
        // corners, at a corner of it, along one of its edges and across the
        // edge that closes its ring, as either operand.
        const std::unique_ptr<CWNGDrawing> d(Polygon(random.Star(0.1, 300, 400)));
        const std::vector<XY> corners = wng_test::Points(d.get());
        const XY at = corners[static_cast<std::size_t>(trial) * 7 % corners.size()];
        const XY next = corners[(static_cast<std::size_t>(trial) * 7 + 1) % corners.size()];
        const std::unique_ptr<CWNGDrawing> square(Polygon(wng_test::Rect(at.x - 10, at.y - 10, at.x + 10, at.y + 10)));
        const std::unique_ptr<CWNGDrawing> corner(Polygon({at, XY{at.x + 15, at.y + 5}, XY{at.x + 5, at.y + 15}}));
        const std::unique_ptr<CWNGDrawing> along(
            Polygon({at, next, XY{(at.x + next.x) / 2 + 8, (at.y + next.y) / 2 - 6}}));
        const XY closing{(corners.back().x + corners.front().x) / 2, (corners.back().y + corners.front().y) / 2};
        const std::unique_ptr<CWNGDrawing> across(
            Polygon(wng_test::Rect(closing.x - 12, closing.y - 12, closing.x + 12, closing.y + 12)));
        const std::pair<CWNGDrawing*, CWNGDrawing*> pairs[] = {
            {d.get(), across.get()}, {across.get(), d.get()},
            {a.get(), b.get()},      {a.get(), c.get()},      {d.get(), square.get()}, {square.get(), d.get()},
            {d.get(), corner.get()}, {corner.get(), d.get()}, {d.get(), along.get()},  {along.get(), d.get()}};
        for (int k = 0; k < 3; ++k)
            for (const auto& [first, second] : pairs) {
                planar::SetPlainSearch(true);
                const std::unique_ptr<CWNGDrawing> plain(first->MakeBoolean(static_cast<Boolean>(k), second, 0, 0, nullptr));
                planar::SetPlainSearch(false);
                const std::unique_ptr<CWNGDrawing> aided(first->MakeBoolean(static_cast<Boolean>(k), second, 0, 0, nullptr));
                const auto p = rims_of(plain.get());
                const auto q = rims_of(aided.get());
                ASSERT_EQ(p.size(), q.size()) << trial << " " << k;
                for (std::size_t i = 0; i < p.size(); ++i) {
                    ASSERT_EQ(p[i].size(), q[i].size()) << trial << " " << k << " rim " << i;
                    for (std::size_t j = 0; j < p[i].size(); ++j) {
                        EXPECT_EQ(p[i][j].x, q[i][j].x);
                        EXPECT_EQ(p[i][j].y, q[i][j].y);
                    }
                }
            }
    }
}

// The union and the intersection of two large groups meet only members
// whose boxes overlap, and the difference meets each member with only the
// holes of the frame near it or overlapping those in a chain; the members,
// their order and the status word must be those of meeting every pair and
// the whole frame.  Squares on a coarse lattice share edges and corners
// too; on the small fields most squares overlap others.
TEST(PlanarBoolean, BooleansOfLargeGroupsMeetEveryPairInEffect) {
    auto dump = [](CWNGDrawing* figure) {
        std::vector<std::vector<XY>> out;
        for (CWNGDrawing* m : wng_walk::Children<CWNGDrawing>(figure)) {
            out.push_back({XY{static_cast<double>(m->getFoundation()), 0}});
            for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(m)) out.push_back(wng_test::Points(rim));
        }
        return out;
    };
    std::mt19937 rng(17);
    for (int trial = 0; trial < 6; ++trial) {
        std::uniform_int_distribution<int> pos(0, trial % 2 ? 40 : 400), side(1, trial % 3 ? 8 : 40);
        RandomFigures random(static_cast<unsigned>(trial));
        CWNGDrawing a(0x886), b(0x886);
        for (int i = 0; i < 60; ++i) {
            CWNGDrawing* group = i % 2 ? &b : &a;
            if (trial >= 4 && i % 3 == 0) {
                Polygon(random.Convex(0.05), group);
            } else {
                const double x = pos(rng), y = pos(rng);
                Polygon(Rect(x, y, x + side(rng), y + side(rng)), group);
            }
        }
        for (const Boolean kind : {BooleanUnion, BooleanIntersection, BooleanDifference}) {
            unsigned short plain_status = 0, status = 0;
            planar::SetPlainSearch(true);
            const std::unique_ptr<CWNGDrawing> plain(a.MakeBoolean(kind, &b, 0, 0, &plain_status));
            planar::SetPlainSearch(false);
            const std::unique_ptr<CWNGDrawing> aided(a.MakeBoolean(kind, &b, 0, 0, &status));
            EXPECT_EQ(status, plain_status) << trial << " kind " << kind;
            const auto p = dump(plain.get());
            const auto q = dump(aided.get());
            ASSERT_EQ(p.size(), q.size()) << trial << " kind " << kind;
            for (std::size_t i = 0; i < p.size(); ++i) {
                ASSERT_EQ(p[i].size(), q[i].size()) << trial << " kind " << kind << " rim " << i;
                for (std::size_t j = 0; j < p[i].size(); ++j) {
                    EXPECT_EQ(p[i][j].x, q[i][j].x);
                    EXPECT_EQ(p[i][j].y, q[i][j].y);
                }
            }
        }
    }
}

TEST(PlanarBoolean, EmptyOperandsAndOtherKinds) {
    const std::unique_ptr<CWNGDrawing> a(Polygon(Rect(0, 0, 1, 1)));
    CWNGDrawing empty(0x886);
    const double expected[3] = {1, 0, 1};
    for (int k = 0; k < 3; ++k) {
        unsigned short status = 0;
        const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(static_cast<Boolean>(k), &empty, 0, 0, &status));
        EXPECT_EQ(status, 0x1000) << k;
        EXPECT_NEAR(r->GetArea(), expected[k], 1e-12) << k;
        // Nothing at all: no box to scale by.
        const std::unique_ptr<CWNGDrawing> none(empty.MakeBoolean(static_cast<Boolean>(k), nullptr, 0, 0, &status));
        EXPECT_EQ(none->getChld(), nullptr);
    }
    unsigned short status = 7;
    const std::unique_ptr<CWNGDrawing> same(a->MakeBoolean(static_cast<Boolean>(3), a.get(), 0, 0, &status));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(wng_test::AnnuliOf(same.get()).size(), 1u);
    EXPECT_NEAR(same->GetArea(), 1.0, 1e-12);
}

// Groups whose members overlap one another on a coarse lattice.  Taking
// such a group away turns its members into holes of one frame that cross
// and run along one another; untangling them once walked a shared run that
// fed itself the nodes it added, without end, and later was refused with
// the engine's exception: a direction pointing back against both sides of
// a sharp corner was read as running along one of them.  The difference is
// that of the members less the union of the others (the areas are GEOS's),
// and the operands are left as given.
struct OverlappingGroups {
    const char* name;
    std::vector<std::vector<XY>> a;  // plain polygons, members of group A
    std::vector<std::vector<XY>> b;  // members of group B
    double area;                     // of the difference
};

class OverlappingMembers : public ::testing::TestWithParam<OverlappingGroups> {};

TEST_P(OverlappingMembers, DifferenceHasTheAreaOfTheMembersLessTheOthers) {
    const OverlappingGroups& c = GetParam();
    CWNGDrawing a(0x886), b(0x886);
    for (const auto& rim : c.a) Polygon(rim, &a);
    for (const auto& rim : c.b) Polygon(rim, &b);
    auto points = [](CWNGDrawing* g) {
        std::vector<std::vector<XY>> out;
        for (CWNGDrawing* m : wng_walk::Children<CWNGDrawing>(g)) out.push_back(wng_test::Points(m));
        return out;
    };
    const auto before_a = points(&a), before_b = points(&b);
    const std::unique_ptr<CWNGDrawing> r(a.MakeBoolean(BooleanDifference, &b, 0, 0, nullptr));
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->GetArea(), c.area, 1e-4);
    EXPECT_TRUE(wng_test::OrientedAnnuli(r.get()));
    const auto after_a = points(&a), after_b = points(&b);
    ASSERT_EQ(after_a.size(), before_a.size());
    ASSERT_EQ(after_b.size(), before_b.size());
    for (std::size_t i = 0; i < before_a.size(); ++i) EXPECT_EQ(after_a[i].size(), before_a[i].size()) << i;
    for (std::size_t i = 0; i < before_b.size(); ++i) EXPECT_EQ(after_b[i].size(), before_b[i].size()) << i;
}

INSTANTIATE_TEST_SUITE_P(
    PlanarBoolean, OverlappingMembers,
    ::testing::Values(
        // Memory grew without limit.
        OverlappingGroups{"GrowsWithoutLimit",
                          {Rect(10, 3, 17, 11)},
                          {{{3, 7}, {12, 7}, {3, 15}}, {{8, 7}, {14, 7}, {8, 8}}, {{11, 2}, {11, 7}, {2, 7}}},
                          49.811966},
        // Did not finish.
        OverlappingGroups{"NeverFinishes",
                          {{{5, 18}, {6, 12}, {6, 9}, {11, 7}}},
                          {{{6, 6}, {13, 10}, {6, 10}}, {{6, 4}, {6, 13}, {1, 13}}, {{4, 6}, {12, 6}, {12, 8}}},
                          13.131615},
        // Members held by another member, touching its rim (one of them a
        // copy of it): as holes of the frame they stood inside its hole and
        // were kept as holes of the result (area 36).
        OverlappingGroups{"HeldAndRepeated",
                          {Rect(10, 3, 17, 11)},
                          {Rect(9, 5, 13, 9), Rect(9, 5, 13, 9), Rect(11, 5, 13, 9)},
                          44},
        // A member covered by two others that run along its edges stayed a
        // hole of the result, one of them too (area 32).
        OverlappingGroups{"CoveredByTwoRunningAlong",
                          {Rect(10, 3, 17, 11)},
                          {Rect(9, 5, 12, 9), Rect(11, 5, 14, 9), Rect(11, 5, 12, 9)},
                          40},
        // Squares on a half-unit lattice, two running along each other: a
        // cell they cover came out as a member of the result (area 2.5).
        OverlappingGroups{"SquaresRunningAlong",
                          {Rect(14.5, 23, 20.5, 29)},
                          {Rect(14, 21.5, 20, 27.5), Rect(16, 23.5, 22, 29.5), Rect(16.5, 21, 22.5, 27),
                           Rect(16, 20, 22, 26), Rect(9.5, 18.5, 15.5, 24.5), Rect(17.5, 18.5, 23.5, 24.5)},
                          2.25}),
    [](const ::testing::TestParamInfo<OverlappingGroups>& info) { return std::string(info.param.name); });

TEST(PlanarBoolean, StatusWordRewrites) {
    unsigned short w = 0x1242;
    CWNGDrawing::ReplaceINwithOUT(w, 0);
    EXPECT_EQ(w, 0x1244);
    CWNGDrawing::ReplaceINwithOUT(w, 8);
    EXPECT_EQ(w, 0x1444);
    w = 0x8421;
    CWNGDrawing::ReplaceRHwithHR(w);
    EXPECT_EQ(w, 0x8241);
}

TEST(PlanarBoolean, DoBooleanConsumesTheOperandAndKeepsACanvasOnItsFace) {
    CWNGFace face;
    CWNGDrawing* canvas = Polygon(Rect(0, 0, 2, 2))->SetTopDrawing(&face);
    CWNGDrawing* other = Polygon(Rect(1, 0, 3, 2));
    canvas->DoBoolean(&other, BooleanUnion, 0);
    EXPECT_EQ(other, nullptr);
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
    const std::vector<XY> pb = {{300, -200.5}, {1500, 500}, {400.25, 900}};
    auto scaled = [](const std::vector<XY>& v, double s) {
        std::vector<XY> out;
        for (const XY& p : v) out.push_back(XY{p.x * s, p.y * s});
        return out;
    };
    const std::unique_ptr<CWNGDrawing> a(Polygon(pa)), b(Polygon(pb));
    const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(BooleanIntersection, b.get(), 0, 0, nullptr));
    const std::vector<XY> base = wng_test::Points(wng_test::AnnuliOf(r.get()).at(0)->getChldDraw());
    for (double s : {16.0, 4096.0}) {
        const std::unique_ptr<CWNGDrawing> as(Polygon(scaled(pa, s))), bs(Polygon(scaled(pb, s)));
        const std::unique_ptr<CWNGDrawing> rs(as->MakeBoolean(BooleanIntersection, bs.get(), 0, 0, nullptr));
        const std::vector<XY> got = wng_test::Points(wng_test::AnnuliOf(rs.get()).at(0)->getChldDraw());
        ASSERT_EQ(got.size(), base.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, base[i].x * s);
            EXPECT_EQ(got[i].y, base[i].y * s);
        }
    }
}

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
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[1]->GetX(), 0);
    ASSERT_TRUE(nodes[1]->getChld());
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
    for (XY p : {XY{1, 1}, XY{5, 5}, XY{20, 20}, XY{0, 3}}) pts->AddNode(p);
    const std::unique_ptr<CWNGDrawing> in(region->SelectDrawing(&group, 1, 1));
    ASSERT_TRUE(in);
    EXPECT_NEAR(in->GetArea(), 4.0, 1e-9);
    // Points are kept by where they lie: inside and, with b other than 2, on
    // the boundary.
    std::vector<CWNGDrawing*> figures = Listed(in.get(), 0x882);
    ASSERT_EQ(figures.size(), 1u);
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
    const std::unique_ptr<CWNGDrawing> part(face->SelectDrawing(big.get(), 1, 1));
    ASSERT_TRUE(part);
    EXPECT_NEAR(part->GetArea(), 0.25, 1e-9);
    EXPECT_EQ(face->SelectDrawing(nullptr, 1, 1), nullptr);
}

}  // namespace
