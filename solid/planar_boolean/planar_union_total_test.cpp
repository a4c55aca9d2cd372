// The union total unites its annuli by halves along a curve and passes
// pairs over by their boxes, by their outlines lying plainly apart and by
// having been tried before; its results must be the same figures as those
// of uniting every pair in turn, pass after pass, and as GEOS's union of
// the members, and the same bits on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "platform/process/sanitizer_build.h"
#include "solid/nodes/node_array.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_body.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/planar_boolean/planar_overlay.h"
#include "solid/planar_boolean/planar_search.h"
#include "solid/testing/planar_boolean_cases.h"
#include "solid/testing/planar_figure_measures.h"
#include "solid/testing/wng_test_figures.h"

namespace {

using wng_test::Rect;
using Rims = std::vector<std::vector<XY>>;

// Every annulus meets every later one, pass after pass until none merge.
void UniteEveryPair(CWNGDrawing* all) {
    all->TransformPolygonIntoAnnulus();
    for (bool merged = true; merged;) {
        merged = false;
        CWNGArray<CWNGDrawing> slots(all, WNGKind::kAnnulus);
        for (int i = 0; i + 1 < slots.count; ++i) {
            CWNGDrawing* a = slots[i];
            if (!a) continue;
            for (int j = i + 1; j < slots.count; ++j) {
                CWNGDrawing* b = slots[j];
                if (!b) continue;
                std::unique_ptr<CWNGDrawing> r(b->MakeBoolean(BooleanUnion, a, 0, 1, nullptr));
                if (!r || planar::Count(r.get()) != 1 || !planar::Is(r->getChldDraw(), WNGKind::kAnnulus)) continue;
                delete a;
                slots[i] = nullptr;
                CWNGDrawing* made = r->getChldDraw();
                delete b;
                slots[j] = made;
                made->Reset();
                all->SetAsChild(made);
                merged = true;
                break;
            }
        }
    }
}

std::uint64_t DigestOf(const CWNGDrawing* figure) {
    planar_cases::Digest d;
    d.AddFigure(figure);
    return d.Value();
}

std::vector<XY> PlanarUnionTotalCircle(double cx, double cy, double r, int n) {
    std::vector<XY> out;
    for (int i = 0; i < n; ++i) {
        const double t = 2.0 * M_PI * i / n;
        out.push_back(XY{cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return out;
}

// Squares of side 2 on the even points of a lattice (they share corners
// and sides), some moved by one so that they overlap others.
Rims Lattice(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> cell(0, 11), shift(0, 5);
    Rims out;
    for (int i = 0; i < count; ++i) {
        const double x = 2.0 * cell(random) + (shift(random) == 0 ? 1.0 : 0.0);
        const double y = 2.0 * cell(random) + (shift(random) == 0 ? 1.0 : 0.0);
        out.push_back(Rect(x, y, x + 2, y + 2));
    }
    return out;
}

// Random squares over a field, as the union totals of shadow charts meet.
Rims Scattered(unsigned seed, int count, double field, double side) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> at(0.0, field), size(0.3 * side, side);
    Rims out;
    for (int i = 0; i < count; ++i) {
        const double x = std::round(at(random) * 10) / 10, y = std::round(at(random) * 10) / 10;
        const double s = std::round(size(random) * 10) / 10;
        out.push_back(Rect(x, y, x + s, y + s));
    }
    return out;
}

// A frame of four bars round a hole, with squares in the hole (apart from
// the frame, touching it at a corner, along a side), one inside a bar, one
// across the frame, one outside near it, and a round member of many points.
Rims FrameAndHole() {
    return {Rect(0, 0, 100, 10),   Rect(0, 90, 100, 100), Rect(0, 0, 10, 100),   Rect(90, 0, 100, 100),
            Rect(40, 40, 50, 50),  Rect(60, 60, 70, 70),  Rect(70, 70, 80, 80),  Rect(10, 20, 20, 30),
            Rect(2, 40, 8, 50),    Rect(85, 30, 95, 35),  Rect(101, 50, 108, 56), Rect(70, 10, 75, 15),
            PlanarUnionTotalCircle(30, 70, 8, 96), PlanarUnionTotalCircle(150, 50, 30, 80), Rect(140, 40, 150, 50)};
}

// Members the cleaning changes (a flat one, a bow tie, a sliver, a point
// twice) in the notches of L-shaped members, whose boxes they lie in.
Rims Degenerate() {
    Rims out;
    for (int i = 0; i < 4; ++i) {
        const double x = 40.0 * i;
        out.push_back({{x, 0}, {x + 30, 0}, {x + 30, 10}, {x + 10, 10}, {x + 10, 30}, {x, 30}});
    }
    out.push_back({{15, 15}, {20, 15}, {25, 15}});
    out.push_back({{55, 15}, {65, 25}, {65, 15}, {55, 25}});
    out.push_back({{95, 15}, {105, 15}, {105, 15 + 1e-9}, {95, 15 + 1e-9}});
    out.push_back({{135, 15}, {145, 15}, {145, 15}, {145, 25}, {135, 25}});
    return out;
}

// Large squares a little apart, from within the boolean's tolerances (it
// joins them) to beyond them (coordinates are kept to 0.0001), and on to
// gaps on either side of where the union total passes a pair over as apart
// without the boolean (some 1.3 units at this size).
Rims NearlyTouching() {
    Rims out;
    double x = 0.0;
    for (const double gap : {0.0, 0.001, 0.003, 0.006, 0.01, 0.03, 0.1, 1.0, 1.2, 1.4, 2.0, 5.0}) {
        out.push_back(Rect(x, 0, x + 10000, 10000));
        out.push_back(Rect(x + 10000 + gap, 2000, x + 20000 + gap, 8000));
        x += 40000.0;
    }
    return out;
}

// Squares round a circle, overlapping into a ring of hundreds of corners
// (its edges in many runs), with small squares met before, between and
// after them: in the ring's hole, far from it and near its inner edge,
// inside its material away from every edge, across it and outside it.
Rims RingOfSquares() {
    auto square = [](double x, double y, double s) { return Rect(x - s / 2, y - s / 2, x + s / 2, y + s / 2); };
    auto probes = [&](double turn) {
        const double c = std::cos(turn), s = std::sin(turn);
        return Rims{square(0, 0, 4),          square(100 * c, 100 * s, 1), square(115.4 * c, 115.4 * s, 0.5),
                    square(120 * c, 120 * s, 1), square(124 * c, 124 * s, 3), square(130 * c, 130 * s, 2)};
    };
    Rims out = probes(0.3);
    for (int i = 0; i < 128; ++i) {
        const double t = 2.0 * M_PI * i / 128;
        out.push_back(square(120 * std::cos(t), 120 * std::sin(t), 8));
        if (i == 63)
            for (const std::vector<XY>& p : probes(2.0)) out.push_back(p);
    }
    for (const std::vector<XY>& p : probes(4.4)) out.push_back(p);
    return out;
}

// Rows of squares, every other one shifted by half a step, overlapping
// into a block whose sides zigzag, with small squares deep inside it (met
// before and after the rows): the ray to the right of each leaves the block
// only through edges far from it.
Rims StaggeredBlock() {
    Rims out{Rect(25, 100, 26, 101), Rect(10, 180, 12, 182)};
    for (int row = 0; row < 30; ++row)
        for (int i = 0; i < 6; ++i) {
            const double x = 8.0 * i + (row % 2 ? 4.0 : 0.0), y = 8.0 * row;
            out.push_back(Rect(x, y, x + 10, y + 10));
        }
    out.push_back(Rect(30, 60, 33, 63));
    return out;
}

// Pairs of combs of sixty-odd corners each, the teeth of one between those
// of the other, every edge of one a gap away from the other: gaps from
// within the boolean's tolerances to either side of the apart limit and
// beyond, and a comb with one tooth reaching into the other's back.  Many
// edges of each lie near the other's box.
Rims Combs() {
    constexpr int kTeeth = 15;
    auto up = [](double x0) {
        std::vector<XY> out{{x0, 0}, {x0 + 10 * kTeeth, 0}, {x0 + 10 * kTeeth, 5}};
        for (int k = kTeeth - 1; k >= 0; --k) {
            const double x = x0 + 10 * k;
            for (const XY& p : {XY{x + 4, 5}, XY{x + 4, 50}, XY{x, 50}, XY{x, 5}}) out.push_back(p);
        }
        return out;
    };
    auto down = [](double x0, double g, double reach) {
        std::vector<XY> out{{x0, 55 + g}, {x0 + 10 * kTeeth, 55 + g}, {x0 + 10 * kTeeth, 50 + g}};
        for (int k = kTeeth - 1; k >= 0; --k) {
            const double x = x0 + 10 * k, low = k == 7 ? reach : 5 + g;
            for (const XY& p : {XY{x + 10 - g, 50 + g}, XY{x + 10 - g, low}, XY{x + 4 + g, low}, XY{x + 4 + g, 50 + g}})
                out.push_back(p);
        }
        out.push_back(XY{x0, 50 + g});
        return wng_test::Reversed(out);
    };
    Rims out;
    double x0 = 0.0;
    for (const double gap : {0.001, 0.01, 0.03, 0.05, 0.1, 1.0}) {
        out.push_back(up(x0));
        out.push_back(down(x0, gap, 5 + gap));
        x0 += 1000.0;
    }
    out.push_back(up(x0));
    out.push_back(down(x0, 1.0, 3.0));
    return out;
}

// How far a corner may lie from where GEOS (or the walk over every pair)
// puts it: the booleans round the corners they make to the figure unit at
// the scale they take for a pair, a power of two near a thousandth of the
// pair's diagonal; two units of the largest such scale.
double PlanarUnionTotalTolerance(const Rims& members) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const std::vector<XY>& m : members)
        for (const XY& p : m) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    const double d = std::hypot(x1 - x0, y1 - y0);
    const double scale = d > 0.0 ? std::ldexp(1.0, static_cast<int>(std::log2(0.001 * d) + 0.5)) : 1.0;
    return 2.0 * CWNGDrawing::GetUnit() * std::max(1.0, scale);
}

// The members as the figure holds them (rounded to the figure unit), one
// outer rim each.
std::vector<planar_measures::Figure> MembersAsMade(const Rims& members) {
    std::vector<planar_measures::Figure> out;
    for (const std::vector<XY>& m : members) {
        const std::unique_ptr<CWNGDrawing> p(wng_test::Polygon(m));
        out.push_back({wng_test::Points(p.get())});
    }
    return out;
}

struct PlanarUnionTotalCase {
    std::string name;
    Rims members;
    bool simple;  // every member a simple polygon, apart or joined as GEOS has them
};

// The union total of the members, once by halves and once by the walk
// over every pair, and by GEOS: the same figures; and the same bits again.
void ExpectSameFigures(const PlanarUnionTotalCase& c) {
    CWNGDrawing total(0x886), every(0x886), again(0x886);
    for (const std::vector<XY>& m : c.members) {
        wng_test::Polygon(m, &total);
        wng_test::Polygon(m, &every);
        wng_test::Polygon(m, &again);
    }
    total.MakeUnionTotal();
    again.MakeUnionTotal();
    UniteEveryPair(&every);
    const double tol = PlanarUnionTotalTolerance(c.members);
    const std::vector<planar_measures::Figure> made = planar_measures::FiguresOf(&total);
    EXPECT_EQ(planar_measures::Differences(made, planar_measures::FiguresOf(&every), tol), "") << c.name << ": every pair";
    // A degenerate member no union takes in stays as it was drawn.
    if (c.simple) {
        EXPECT_TRUE(wng_test::OrientedAnnuli(&total)) << c.name;
    }
    EXPECT_EQ(DigestOf(&total), DigestOf(&again)) << c.name;
#ifdef QV_HAVE_GEOS
    if (c.simple) {
        planar_measures::Geos geos;
        EXPECT_EQ(planar_measures::Differences(geos.Valid(made), geos.Union(MembersAsMade(c.members)), tol), "")
            << c.name << ": GEOS";
    }
#endif
}

// Squares drawn as the recorded booleans draw them.
Rims DrawnSquares(std::uint32_t seed, int count, int field, int side) {
    planar_cases::Draw draw(seed);
    Rims out;
    for (int i = 0; i < count; ++i) out.push_back(draw.Square(field, side, 0.5));
    return out;
}

// The benchmarks' rectangles on whole numbers.
Rims WholeNumberRectangles(int count) {
    Rims out;
    for (const auto& r : bench_shapes::WholeNumberRectangles(count)) out.push_back(planar_cases::PointsOf(r));
    return out;
}

TEST(PlanarUnionTotal, SameFiguresAsUnitingEveryPairInTurnAndAsGeos) {
    const PlanarUnionTotalCase cases[] = {
        {"lattice 1", Lattice(1, 60), true},
        {"lattice 2", Lattice(2, 90), true},
        {"scattered", Scattered(3, 160, 400, 40), true},
        {"frame and hole", FrameAndHole(), true},
        // The flat member, the bow tie and the sliver are not polygons GEOS takes.
        {"degenerate members", Degenerate(), false},
        // The boolean closes gaps within its tolerances, which GEOS keeps.
        {"nearly touching", NearlyTouching(), false},
        {"ring of squares", RingOfSquares(), true},
        {"staggered block", StaggeredBlock(), true},
        {"combs", Combs(), true},
        {"drawn squares 150", DrawnSquares(8, 150, 600, 40), true},
        {"drawn squares 300", DrawnSquares(9, 300, 3000, 50), true},
        {"whole-number rectangles 300", WholeNumberRectangles(300), true},
    };
    // Through the overlay, and by the rim method it stands in for.
    for (const bool rim : {false, true}) {
        const std::unique_ptr<planar::RimBooleansOn> on(rim ? new planar::RimBooleansOn : nullptr);
        for (const PlanarUnionTotalCase& c : cases) ExpectSameFigures(c);
    }
}

// The annuli no union changed keep their places in front; the regions the
// unions made follow in the order of the first member each holds, whatever
// order the halves met them in.
TEST(PlanarUnionTotal, UntouchedMembersFirstThenRegionsByTheirFirstMember) {
    CWNGDrawing total(0x886);
    const Rims members = {Rect(500, 500, 510, 510), Rect(900, 0, 920, 20),   Rect(0, 900, 10, 910),
                          Rect(910, 10, 930, 30),   Rect(0, 0, 20, 20),      Rect(10, 10, 30, 30),
                          Rect(40, 40, 50, 50),     Rect(905, 5, 915, 25)};
    for (const std::vector<XY>& m : members) wng_test::Polygon(m, &total);
    total.MakeUnionTotal();
    const std::vector<planar_measures::Figure> made = planar_measures::FiguresOf(&total);
    ASSERT_EQ(made.size(), 5u);
    const double areas[5] = {100, 100, 100, 400 + 400 + 200 - 100 - 150 - 75 + 50, 700};
    auto box_of = [](const planar_measures::Figure& f) {
        double x0 = 1e300, y0 = 1e300;
        for (const XY& p : f[0]) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
        }
        return XY{x0, y0};
    };
    const XY least[5] = {{500, 500}, {0, 900}, {40, 40}, {900, 0}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(planar_measures::FigureArea(made[static_cast<std::size_t>(i)]), areas[i], 1e-9) << i;
        const XY p = box_of(made[static_cast<std::size_t>(i)]);
        EXPECT_EQ(p.x, least[i].x) << i;
        EXPECT_EQ(p.y, least[i].y) << i;
    }
}

// The union total of the benchmarks' 1,000 and 10,000 squares and 10,000
// rectangles against GEOS, and the same bits on a second run.  These take a second in an
// optimised build and minutes with the sanitizers, so they run in the
// optimised build only.
TEST(PlanarUnionTotal, BenchmarkSquaresSameFiguresAsGeos) {
#if QV_ADDRESS_SANITIZER || !defined(__OPTIMIZE__)
    GTEST_SKIP() << "optimised builds only";
#elif !defined(QV_HAVE_GEOS)
    QV_TEST_MISSING(QvTestNeed::package) << "GEOS (libgeos-dev) is not installed";
#else
    // The benchmarks' squares (on a 0.1 lattice), and their rectangles on
    // whole numbers.
    for (const int n : {1000, 10000, -10000}) {
        Rims members;
        if (n > 0) {
            const bench_shapes::Squares s = bench_shapes::RandomSquares(n);
            for (const auto* group : {&s.a, &s.b})
                for (const auto& sq : *group) members.push_back(planar_cases::PointsOf(sq));
        } else {
            members = WholeNumberRectangles(-n);
        }
        CWNGDrawing total(0x886), again(0x886);
        for (const std::vector<XY>& m : members) {
            wng_test::Polygon(m, &total);
            wng_test::Polygon(m, &again);
        }
        total.MakeUnionTotal();
        again.MakeUnionTotal();
        planar_measures::Geos geos;
        EXPECT_EQ(planar_measures::Differences(geos.Valid(planar_measures::FiguresOf(&total)),
                                               geos.Union(MembersAsMade(members)), PlanarUnionTotalTolerance(members)),
                  "")
            << n;
        EXPECT_TRUE(wng_test::OrientedAnnuli(&total)) << n;
        EXPECT_EQ(DigestOf(&total), DigestOf(&again)) << n;
    }
#endif
}

// The frame's hole keeps the square inside it apart, the square inside a
// bar goes into the frame.
TEST(PlanarUnionTotal, HolesKeepWhatLiesApartInThem) {
    CWNGDrawing total(0x886);
    for (const std::vector<XY>& m : {Rect(0, 0, 100, 10), Rect(0, 90, 100, 100), Rect(0, 0, 10, 100),
                                     Rect(90, 0, 100, 100), Rect(40, 40, 50, 50), Rect(2, 40, 8, 50)})
        wng_test::Polygon(m, &total);
    total.MakeUnionTotal();
    ASSERT_EQ(wng_test::AnnuliOf(&total).size(), 2u);
    EXPECT_NEAR(total.GetArea(), 100.0 * 100.0 - 80.0 * 80.0 + 100.0, 1e-9);
}

}  // namespace

// A region a union made, united with small pieces across its rim, inside
// it, at a corner and apart: told that the region is settled, the boolean
// searches only the region's edges near each piece, and its results are
// the same bits as without the word (the rim method's search, which the
// overlay has not).
TEST(PlanarUnionTotal, SettledRegionMeetsSmallPiecesAsWithoutTheWord) {
    const planar::RimBooleansOn rim;
    const std::unique_ptr<CWNGDrawing> circle(wng_test::Polygon(PlanarUnionTotalCircle(0, 0, 100, 1500)));
    const std::unique_ptr<CWNGDrawing> notch(wng_test::Polygon(Rect(-10, 95, 10, 120)));
    // The notch makes the region a union's; so do the pieces below.
    const std::unique_ptr<CWNGDrawing> region(circle->MakeBoolean(BooleanUnion, notch.get(), 0, 1, nullptr));
    ASSERT_EQ(planar::Count(region.get()), 1);
    const Rims pieces = {
        Rect(95, -5, 110, 5),                            // across the rim
        Rect(-3, -3, 3, 3),                              // inside
        Rect(10, 120, 20, 130),                          // at the notch's corner
        Rect(-40, 80, 0, 100),                           // across rim and notch
        Rect(300, 300, 310, 310),                        // apart
        PlanarUnionTotalCircle(-100, 0, 6, 40),          // across, many corners
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::unique_ptr<CWNGDrawing> piece(wng_test::Polygon(pieces[i]));
        const std::unique_ptr<CWNGDrawing> plain(region->MakeBoolean(BooleanUnion, piece.get(), 0, 1, nullptr));
        const std::size_t before = planar::SettledNodesPassedOver();
        std::unique_ptr<CWNGDrawing> settled;
        {
            const planar::FirstOperandSettled word(true);
            settled.reset(region->MakeBoolean(BooleanUnion, piece.get(), 0, 1, nullptr));
            // The word went with that boolean.
            EXPECT_FALSE(planar::FirstOperandSettled::Take()) << i;
        }
        EXPECT_EQ(DigestOf(plain.get()), DigestOf(settled.get())) << "piece " << i;
        if (i == 0) {
            // Most of the region's 1,500 edges were passed over unsearched.
            EXPECT_GT(planar::SettledNodesPassedOver() - before, 1000u);
        }
    }
}
