// The planar booleans and the union total through the overlay against the
// rim method (the same operations on the same figures under
// planar::RimBooleansOn) and against GEOS: the same regions (how many, the
// holes of each, their areas; corners where crossings are rounded alike),
// areas that agree with the independent library, and the figures the
// overlay declines answered by the rim method as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "solid/base/engine_exception.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/planar_boolean/planar_overlay.h"
#include "solid/testing/planar_boolean_cases.h"
#include "solid/testing/planar_figure_measures.h"
#include "solid/testing/wng_test_figures.h"

namespace {

using Rims = std::vector<std::vector<XY>>;
using wng_test::Rect;

CWNGDrawing* FigureOf(const Rims& rims) { return rims.size() == 1 ? wng_test::Polygon(rims[0]) : wng_test::Annulus(rims); }

// What a result covers: its annuli by area, each with its holes, and the
// length of all its rims.
struct Region {
    double area;
    int holes;
};
struct Shape {
    std::vector<Region> regions;
    double area = 0.0;
    double perimeter = 0.0;
};

Shape ShapeOf(CWNGDrawing* figure) {
    Shape s;
    for (CWNGDrawing* a : wng_test::AnnuliOf(figure)) {
        s.regions.push_back(Region{a->GetArea(), wng_walk::ChildCount(a) - 1});
        s.area += s.regions.back().area;
        for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(a)) {
            const std::vector<XY> p = wng_test::Points(rim);
            for (std::size_t i = 0; i < p.size(); ++i)
                s.perimeter += std::hypot(p[(i + 1) % p.size()].x - p[i].x, p[(i + 1) % p.size()].y - p[i].y);
        }
    }
    std::sort(s.regions.begin(), s.regions.end(), [](const Region& p, const Region& q) { return p.area < q.area; });
    return s;
}

// The figure unit at the scale the booleans take for the operands, in
// their coordinates: crossings are rounded to it.
double UnitOf(const Rims& a, const Rims& b) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Rims* rims : {&a, &b})
        for (const auto& rim : *rims)
            for (const XY& p : rim) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
    const double d = std::hypot(x1 - x0, y1 - y0);
    return std::ldexp(CWNGDrawing::GetUnit(), static_cast<int>(std::trunc(std::log2(0.001 * d) + 0.5)));
}

// A crossing rounded to the unit moves by at most half a unit on each
// axis, and the area by at most that times its two edges: over all corners,
// the unit times the rims' length bounds how far the rounding of two
// results can set their areas apart.
double RoundingBound(double unit, const Shape& p, const Shape& q) { return unit * (p.perimeter + q.perimeter); }

struct Pair {
    std::string name;
    Rims a, b;
};

Rims RimsOf(CWNGDrawing* annulus) {
    Rims out;
    for (CWNGDrawing* r : wng_walk::Children<CWNGDrawing>(annulus)) out.push_back(wng_test::Points(r));
    return out;
}

// Random stars of few to some hundred corners, stars with holes against
// stars and against stars with holes, rectangles and stars on a coarse
// lattice (edges along each other, corners on edges and on corners, pieces
// touching at a point), and the benchmarks' figures: spiky stars of a
// thousand corners, long wiggly outlines, regions sharing a boundary.
std::vector<Pair> Pairs() {
    std::vector<Pair> out;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        planar_cases::Draw d(seed);
        const int n = 8 + static_cast<int>(seed % 5) * 20;
        const double bx = d.Int(0, 600), by = d.Int(0, 600);
        out.push_back({"stars " + std::to_string(seed), {d.Star(n, 0, 0, 300, 1000, 0.1)}, {d.Star(n, bx, by, 300, 1000, 0.1)}});
    }
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        planar_cases::Draw d(100 + seed);
        const double bx = d.Int(100, 700), by = d.Int(100, 700);
        const std::unique_ptr<CWNGDrawing> a(planar_cases::HoledStar(d.Star(40, 0, 0, 500, 1000, 0.1), 0, 0));
        const std::vector<XY> star = d.Star(40, bx, by, 300, 1000, 0.1);
        const std::unique_ptr<CWNGDrawing> b(seed % 2 ? planar_cases::HoledStar(star, bx, by) : nullptr);
        out.push_back({"holed stars " + std::to_string(seed), RimsOf(a.get()), b ? RimsOf(b.get()) : Rims{star}});
    }
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        planar_cases::Draw d(500 + seed);
        out.push_back({"lattice rectangles " + std::to_string(seed), {Rect(d.Int(0, 4), d.Int(0, 4), d.Int(5, 9), d.Int(5, 9))},
                       {Rect(d.Int(0, 4), d.Int(0, 4), d.Int(5, 9), d.Int(5, 9))}});
        const std::vector<XY> a = d.Star(12, 0, 0, 2, 8, 1.0);
        out.push_back({"lattice stars " + std::to_string(seed), {a}, {d.Star(12, d.Int(0, 4), d.Int(0, 4), 2, 8, 1.0)}});
    }
    {
        std::mt19937 rng(1);
        const std::vector<XY> a = planar_cases::PointsOf(bench_shapes::Star(rng, 1000, 0, 0));
        out.push_back({"spiky stars 1000", {a}, {planar_cases::PointsOf(bench_shapes::Star(rng, 1000, 400, 300))}});
    }
    {
        std::mt19937 rng(1);
        const std::vector<XY> a = planar_cases::PointsOf(bench_shapes::Outline(rng, 4000, 0, 0));
        out.push_back({"outlines 4000", {a}, {planar_cases::PointsOf(bench_shapes::Outline(rng, 4000, 150, 40))}});
    }
    {
        std::mt19937 rng(3);
        const bench_shapes::Pair p = bench_shapes::SharedBoundary(rng, 1000);
        out.push_back({"shared boundary 1000", {planar_cases::PointsOf(p.a)}, {planar_cases::PointsOf(p.b)}});
    }
    return out;
}

const char* const kKind[3] = {"union", "intersection", "difference"};

// The overlay settles every pair of the table; its regions are the rim
// method's (as many, with as many holes each, of the same areas up to the
// rounding of crossings), its outer rims run counter-clockwise and its holes
// clockwise.
TEST(PlanarOverlay, SameRegionsAsTheRimMethod) {
    for (const Pair& p : Pairs()) {
        const std::unique_ptr<CWNGDrawing> a(FigureOf(p.a)), b(FigureOf(p.b));
        const double unit = UnitOf(p.a, p.b);
        for (int k = 0; k < 3; ++k) {
            const std::string what = p.name + " " + kKind[k];
            const std::size_t before = planar::OverlaySettled();
            const std::unique_ptr<CWNGDrawing> mine(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, nullptr));
            EXPECT_EQ(planar::OverlaySettled(), before + 1) << what;
            std::unique_ptr<CWNGDrawing> theirs;
            {
                const planar::RimBooleansOn rim;
                theirs.reset(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, nullptr));
            }
            EXPECT_EQ(planar::OverlaySettled(), before + 1) << what;
            const Shape sm = ShapeOf(mine.get()), st = ShapeOf(theirs.get());
            ASSERT_EQ(sm.regions.size(), st.regions.size()) << what;
            const double bound = 1e-9 * (a->GetArea() + b->GetArea()) + RoundingBound(unit, sm, st);
            for (std::size_t i = 0; i < sm.regions.size(); ++i) {
                EXPECT_EQ(sm.regions[i].holes, st.regions[i].holes) << what << " region " << i;
                EXPECT_NEAR(sm.regions[i].area, st.regions[i].area, bound) << what << " region " << i;
            }
            EXPECT_NEAR(sm.area, st.area, bound) << what;
            EXPECT_TRUE(wng_test::OrientedAnnuli(mine.get())) << what;
        }
    }
}

// Where no crossing needs rounding (edges on a lattice, crossing at right
// angles or along each other), the regions' areas are the rim method's to
// the last bits and their corners the same points.
TEST(PlanarOverlay, LatticeRectanglesGiveTheRimMethodsFigures) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        planar_cases::Draw d(900 + seed);
        const Rims ra = {Rect(d.Int(0, 4), d.Int(0, 4), d.Int(5, 9), d.Int(5, 9))};
        const Rims rb = {Rect(d.Int(0, 6), d.Int(0, 6), d.Int(3, 12), d.Int(3, 12))};
        const std::unique_ptr<CWNGDrawing> a(FigureOf(ra)), b(FigureOf(rb));
        for (int k = 0; k < 3; ++k) {
            const std::unique_ptr<CWNGDrawing> mine(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, nullptr));
            std::unique_ptr<CWNGDrawing> theirs;
            {
                const planar::RimBooleansOn rim;
                theirs.reset(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, nullptr));
            }
            EXPECT_EQ(planar_measures::Differences(planar_measures::FiguresOf(mine.get()),
                                                   planar_measures::FiguresOf(theirs.get()), 1e-12),
                      "")
                << "seed " << seed << " " << kKind[k];
        }
    }
}

// Rims that meet only at a point or run along each other come out as the
// rim method leaves them (as many annuli, holes and corners, the same
// area): two squares touching at a corner unite into two annuli, squares
// along a side into one rectangle without the corners between; a notch
// whose tip touches a frame's hole, and lattice stars whose pieces touch at
// points, are as the rims were knitted.
TEST(PlanarOverlay, RimsMeetingAtAPointAsTheRimMethodLeavesThem) {
    struct Case {
        std::string name;
        Rims a, b;
        int kind;
        std::size_t annuli;  // 0: as the rim method only
        int holes;
        double area;
        std::size_t corners;
    };
    std::vector<Case> cases = {
        {"corner to corner", {Rect(0, 0, 2, 2)}, {Rect(2, 2, 4, 4)}, 0, 2, 0, 8, 8},
        {"along a side", {Rect(0, 0, 2, 2)}, {Rect(2, 0, 4, 2)}, 0, 1, 0, 8, 4},
        {"identical", {Rect(0, 0, 2, 2)}, {Rect(0, 0, 2, 2)}, 1, 1, 0, 4, 4},
        {"inside", {Rect(0, 0, 4, 4)}, {Rect(1, 1, 2, 2)}, 2, 1, 1, 15, 8},
        {"notch to the hole", {Rect(0, 0, 6, 6), wng_test::Reversed(Rect(2, 2, 4, 4))}, {{{6, 1}, {6, 5}, {4, 3}}}, 2, 0, 0, 0, 0},
        {"notch to the hole, union", {Rect(0, 0, 6, 6), wng_test::Reversed(Rect(2, 2, 4, 4))}, {{{2.5, 2.5}, {4, 3}, {2.5, 3.5}}}, 0, 0, 0, 0, 0},
    };
    for (std::uint32_t seed : {3u, 6u, 7u, 22u, 29u, 31u, 32u, 35u, 38u, 39u}) {
        planar_cases::Draw d(500 + seed);
        d.Int(0, 4), d.Int(0, 4), d.Int(5, 9), d.Int(5, 9), d.Int(0, 4), d.Int(0, 4), d.Int(5, 9), d.Int(5, 9);
        const std::vector<XY> a = d.Star(12, 0, 0, 2, 8, 1.0);
        const std::vector<XY> b = d.Star(12, d.Int(0, 4), d.Int(0, 4), 2, 8, 1.0);
        for (int k : {1, 2}) cases.push_back({"lattice stars " + std::to_string(seed), {a}, {b}, k, 0, 0, 0, 0});
    }
    for (const Case& c : cases) {
        const std::unique_ptr<CWNGDrawing> a(FigureOf(c.a)), b(FigureOf(c.b));
        struct Got {
            std::size_t annuli = 0, corners = 0;
            int holes = 0;
            double area = 0.0;
        } got[2];
        for (int rim : {0, 1}) {
            std::unique_ptr<planar::RimBooleansOn> on(rim ? new planar::RimBooleansOn : nullptr);
            const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(static_cast<Boolean>(c.kind), b.get(), 0, 0, nullptr));
            for (CWNGDrawing* an : wng_test::AnnuliOf(r.get())) {
                ++got[rim].annuli;
                got[rim].holes += wng_walk::ChildCount(an) - 1;
                for (CWNGDrawing* rim_node : wng_walk::Children<CWNGDrawing>(an))
                    got[rim].corners += static_cast<std::size_t>(wng_walk::ChildCount(rim_node));
            }
            got[rim].area = r->GetArea();
        }
        const std::string what = c.name + " " + kKind[c.kind];
        EXPECT_EQ(got[0].annuli, got[1].annuli) << what;
        EXPECT_EQ(got[0].holes, got[1].holes) << what;
        EXPECT_EQ(got[0].corners, got[1].corners) << what;
        EXPECT_NEAR(got[0].area, got[1].area, 1e-12 * (1.0 + got[1].area)) << what;
        if (c.annuli == 0) continue;
        EXPECT_EQ(got[0].annuli, c.annuli) << what;
        EXPECT_EQ(got[0].holes, c.holes) << what;
        EXPECT_NEAR(got[0].area, c.area, 1e-12) << what;
        EXPECT_EQ(got[0].corners, c.corners) << what;
    }
}

// Figures the overlay does not read plainly go to the rim method, which
// answers as it always did (to the bit): a rim crossing itself, a
// clockwise outer rim, a rim doubling back on itself (refused), groups of
// several members, a boolean asked for its status word, rims whose points
// carry solid edges.
TEST(PlanarOverlay, DeclinedFiguresGetTheRimMethodsAnswers) {
    auto digest = [](CWNGDrawing* a, CWNGDrawing* b, int kind, unsigned short* status) {
        try {
            const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(static_cast<Boolean>(kind), b, 0, 0, status));
            planar_cases::Digest d;
            d.AddFigure(r.get());
            if (status) d.Add(*status);
            return d.Value();
        } catch (const CExcept&) {
            return std::uint64_t{0};
        }
    };
    struct Case {
        const char* name;
        std::unique_ptr<CWNGDrawing> a, b;
        bool status;
    };
    std::vector<Case> cases;
    cases.push_back({"bow tie", std::unique_ptr<CWNGDrawing>(wng_test::Polygon({{0, 0}, {4, 4}, {4, 0}, {0, 4}})),
                     std::unique_ptr<CWNGDrawing>(wng_test::Polygon(Rect(1, -1, 3, 5))), false});
    cases.push_back({"clockwise", std::unique_ptr<CWNGDrawing>(wng_test::Polygon(wng_test::Reversed(Rect(0, 0, 4, 4)))),
                     std::unique_ptr<CWNGDrawing>(wng_test::Polygon(Rect(2, 2, 6, 6))), false});
    cases.push_back({"doubling back",
                     std::unique_ptr<CWNGDrawing>(wng_test::Polygon(planar_cases::PointsOf(bench_shapes::SquareThereAndBack(19)))),
                     std::unique_ptr<CWNGDrawing>(wng_test::Polygon(Rect(5, 5, 15, 15))), false});
    {
        auto group = std::make_unique<CWNGDrawing>(0x886);
        wng_test::Polygon(Rect(0, 0, 2, 2), group.get());
        wng_test::Polygon(Rect(1, 1, 3, 3), group.get());
        cases.push_back({"group of two", std::move(group), std::unique_ptr<CWNGDrawing>(wng_test::Polygon(Rect(1, 0, 4, 1))), false});
    }
    cases.push_back({"status word", std::unique_ptr<CWNGDrawing>(wng_test::Polygon(Rect(0, 0, 2, 2))),
                     std::unique_ptr<CWNGDrawing>(wng_test::Polygon(Rect(1, 1, 3, 3))), true});
    {
        std::unique_ptr<CWNGDrawing> a(wng_test::Polygon(Rect(0, 0, 2, 2)));
        a->getChldDraw()->SetInformation(nullptr, 0.5, nullptr, nullptr);
        cases.push_back({"points on solid edges", std::move(a), std::unique_ptr<CWNGDrawing>(wng_test::Polygon(Rect(1, 1, 3, 3))), false});
    }
    for (Case& c : cases)
        for (int k = 0; k < 3; ++k) {
            unsigned short s1 = 0, s2 = 0;
            const std::size_t settled = planar::OverlaySettled();
            const std::uint64_t mine = digest(c.a.get(), c.b.get(), k, c.status ? &s1 : nullptr);
            EXPECT_EQ(planar::OverlaySettled(), settled) << c.name << " " << kKind[k];
            const planar::RimBooleansOn rim;
            EXPECT_EQ(mine, digest(c.a.get(), c.b.get(), k, c.status ? &s2 : nullptr)) << c.name << " " << kKind[k];
        }
}

// The union total through the overlay makes the rim method's figures: the
// same regions with the same holes and areas, corners within the rounding,
// the members no union changed kept where they stood and the regions after
// them in the order of their first members.
TEST(PlanarOverlay, UnionTotalMakesTheRimMethodsFigures) {
    struct Members {
        std::string name;
        Rims rims;
    };
    std::vector<Members> all;
    {
        const bench_shapes::Squares s = bench_shapes::RandomSquares(1000);
        Members m{"benchmark squares 1000", {}};
        for (const auto* group : {&s.a, &s.b})
            for (const auto& sq : *group) m.rims.push_back(planar_cases::PointsOf(sq));
        all.push_back(m);
    }
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        planar_cases::Draw d(40 + seed);
        Members m{"stars " + std::to_string(seed), {}};
        for (int i = 0; i < 30; ++i) m.rims.push_back(d.Star(9, d.Int(0, 3000), d.Int(0, 3000), 100, 400, 0.1));
        all.push_back(m);
        Members l{"lattice squares " + std::to_string(seed), {}};
        for (int i = 0; i < 80; ++i) l.rims.push_back(d.Square(20, 2, 1.0));
        all.push_back(l);
    }
    for (const Members& m : all) {
        CWNGDrawing mine(0x886), theirs(0x886);
        for (const auto& r : m.rims) {
            wng_test::Polygon(r, &mine);
            wng_test::Polygon(r, &theirs);
        }
        const std::size_t settled = planar::OverlaySettled();
        mine.MakeUnionTotal();
        EXPECT_GT(planar::OverlaySettled(), settled) << m.name;
        {
            const planar::RimBooleansOn rim;
            theirs.MakeUnionTotal();
        }
        // Figure by figure in order: the kept members first, as they were,
        // then the regions; areas up to the rounding of crossings.
        const std::vector<planar_measures::Figure> fm = planar_measures::FiguresOf(&mine), ft = planar_measures::FiguresOf(&theirs);
        ASSERT_EQ(fm.size(), ft.size()) << m.name;
        const double unit = UnitOf(m.rims, m.rims);
        for (std::size_t i = 0; i < fm.size(); ++i) {
            double perimeter = 0.0;
            for (const auto* f : {&fm[i], &ft[i]})
                for (const auto& ring : *f)
                    for (std::size_t k = 0; k < ring.size(); ++k)
                        perimeter += std::hypot(ring[(k + 1) % ring.size()].x - ring[k].x, ring[(k + 1) % ring.size()].y - ring[k].y);
            EXPECT_EQ(fm[i].size(), ft[i].size()) << m.name << " figure " << i;
            EXPECT_NEAR(planar_measures::FigureArea(fm[i]), planar_measures::FigureArea(ft[i]),
                        1e-9 * planar_measures::FigureArea(ft[i]) + unit * perimeter)
                << m.name << " figure " << i;
        }
        EXPECT_TRUE(wng_test::OrientedAnnuli(&mine)) << m.name;
    }
}

// Figures of a family whose nodes carry a tag that their factory slots
// hand on, as the interface's nodes carry their records' attributes.
class TaggedDrawing : public CWNGDrawing {
public:
    TaggedDrawing(unsigned short kind, int t) : CWNGDrawing(kind), tag(t) {}
    TaggedDrawing(const TaggedDrawing& other) : CWNGDrawing(other), tag(other.tag) {}
    explicit TaggedDrawing(const TaggedDrawing* p) : CWNGDrawing(p), tag(p->tag) {}
    CWNGDrawing* copy() const override { return DupObject(); }
    CWNGDrawing* NewObject(unsigned short kind) const override { return new TaggedDrawing(kind, tag); }
    CWNGDrawing* DupObject() const override { return new TaggedDrawing(*this); }
    CWNGDrawing* DupObject(const CWNGDrawing* p) const override {
        return new TaggedDrawing(static_cast<const TaggedDrawing*>(p));
    }
    int tag;
};

CWNGDrawing* TaggedPolygon(const std::vector<XY>& points, int tag) {
    auto* p = new TaggedDrawing(0x884, tag);
    for (const XY& q : points) p->AddNode(q);
    p->SetDirection();
    return p;
}

// The tags of a result's annuli and rims, in order of the rims' areas (to
// a millionth).
std::vector<std::pair<double, int>> RimTags(CWNGDrawing* figure) {
    std::vector<std::pair<double, int>> out;
    auto rounded = [](double v) { return std::round(v * 1e6) / 1e6; };
    for (CWNGDrawing* a : wng_test::AnnuliOf(figure)) {
        out.emplace_back(-rounded(a->GetArea()), dynamic_cast<TaggedDrawing*>(a)->tag);
        for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(a))
            out.emplace_back(rounded(std::fabs(wng_test::SignedArea2(wng_test::Points(rim)))), dynamic_cast<TaggedDrawing*>(rim)->tag);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The result's annuli and rims take the data of the nodes they come from
// as the rim method's do: a rim knitted of both operands' rims the first
// operand's, a rim of one operand alone that operand's (the tags of the
// interface's nodes are the attributes its records are written with); every
// node is of the family with one operand's tag.
TEST(PlanarOverlay, RimsTakeTheDataOfTheRimsTheyComeFrom) {
    struct Case {
        const char* name;
        std::vector<XY> a, b;
    };
    std::vector<XY> star;
    for (int k = 0; k < 24; ++k) {
        const double r = k % 2 ? 60 : 100, t = 3.141592653589793 * k / 12;
        star.push_back(XY{r * std::cos(t), r * std::sin(t)});
    }
    const Case cases[] = {
        {"squares crossing", Rect(0, 0, 1, 1), Rect(0.5, 0.5, 1.5, 1.5)},
        {"band across a star", Rect(-120, -20, -96.078, 20), star},
        {"band through a square", Rect(-17.647, -62.8, -13.726, 62.8), Rect(-20, -20, 20, 20)},
        {"square inside", Rect(0, 0, 4, 4), Rect(1, 1, 2, 2)},
        {"square around", Rect(1, 1, 2, 2), Rect(0, 0, 4, 4)},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CWNGDrawing> a(TaggedPolygon(c.a, 1)), b(TaggedPolygon(c.b, 2));
        for (int k = 0; k < 3; ++k) {
            const std::unique_ptr<CWNGDrawing> mine(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 1, 1, nullptr));
            std::unique_ptr<CWNGDrawing> theirs;
            {
                const planar::RimBooleansOn rim;
                theirs.reset(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 1, 1, nullptr));
            }
            EXPECT_EQ(RimTags(mine.get()), RimTags(theirs.get())) << c.name << " " << kKind[k];
            planar::ForEachListed(mine.get(), 0x881, [&](CWNGDrawing* n) {
                const auto* t = dynamic_cast<TaggedDrawing*>(n);
                EXPECT_TRUE(t && (t->tag == 1 || t->tag == 2)) << c.name << " " << kKind[k];
            });
        }
    }
}

// A table of random outlines (rings of random radii round two centres, as
// surveyed boundaries: from a dozen corners to thousands, smooth and
// spiky, near each other and nearly on top of each other, with and without
// holes): the overlay settles them and its areas are GEOS's up to the
// rounding of crossings to the figure unit.
TEST(PlanarOverlay, RandomOutlinesAgreeWithGeosAreas) {
#ifndef QV_HAVE_GEOS
    QV_TEST_MISSING(QvTestNeed::package) << "GEOS (libgeos-dev) is not installed";
#else
    struct Outlines {
        int corners;
        double r0, r1, per_unit;  // radii, lattice
        double dx, dy;            // the second centre
        bool holes;
    };
    const Outlines table[] = {
        {12, 300, 1000, 10, 200, 100, false},   {60, 300, 1000, 10, 400, 300, false},   {250, 280, 300, 100, 150, 40, false},
        {1000, 280, 300, 100, 3, 2, false},     {2000, 200, 1000, 10, 300, 0, false},   {500, 600, 1000, 10, 100, 250, true},
        {3000, 280, 300, 100, -120, 90, false}, {40, 100, 1000, 1, 50, 50, true},        {800, 900, 1000, 1000, 10, 10, false},
    };
    planar_measures::Geos geos;
    for (std::size_t t = 0; t < std::size(table); ++t) {
        const Outlines& o = table[t];
        std::mt19937 rng(static_cast<unsigned>(77 + t));
        Rims a = {planar_cases::PointsOf(bench_shapes::RandomRadii(rng, o.corners, 0, 0, o.r0, o.r1, o.per_unit))};
        Rims b = {planar_cases::PointsOf(bench_shapes::RandomRadii(rng, o.corners, o.dx, o.dy, o.r0, o.r1, o.per_unit))};
        if (o.holes) {
            // Holes well inside: a third of the smallest radius.
            for (Rims* r : {&a, &b}) {
                const XY c = r == &a ? XY{0, 0} : XY{o.dx, o.dy};
                std::vector<XY> hole;
                for (int i = 0; i < 24; ++i) {
                    const double t2 = -6.283185307179586 * i / 24;
                    hole.push_back(XY{std::round((c.x + o.r0 / 3 * std::cos(t2)) * o.per_unit) / o.per_unit,
                                      std::round((c.y + o.r0 / 3 * std::sin(t2)) * o.per_unit) / o.per_unit});
                }
                r->push_back(hole);
            }
        }
        const std::unique_ptr<CWNGDrawing> fa(FigureOf(a)), fb(FigureOf(b));
        const double unit = UnitOf(a, b);
        for (int k = 0; k < 3; ++k) {
            const std::string what = "outlines " + std::to_string(t) + " " + kKind[k];
            const std::size_t before = planar::OverlaySettled();
            const std::unique_ptr<CWNGDrawing> r(fa->MakeBoolean(static_cast<Boolean>(k), fb.get(), 0, 0, nullptr));
            EXPECT_EQ(planar::OverlaySettled(), before + 1) << what;
            const Shape s = ShapeOf(r.get());
            const double theirs = geos.Area(a, b, k);
            ASSERT_GE(theirs, 0.0) << what;
            EXPECT_NEAR(s.area, theirs, 1e-9 * (fa->GetArea() + fb->GetArea()) + unit * s.perimeter) << what;
        }
    }
#endif
}

}  // namespace
