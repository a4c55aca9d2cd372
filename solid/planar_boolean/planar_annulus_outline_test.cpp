// The outline of an annulus answers as walks over every edge do: the edges
// whose boxes meet a box, whether a point lies inside by the crossings of
// the ray to its right, and, read from a fresh annulus, the box and the
// extreme-node marks of SetMinMax.
#include "solid/planar_boolean/planar_annulus_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "solid/nodes/wng_walk.h"
#include "solid/testing/wng_test_figures.h"

namespace {

using planar::AnnulusOutline;
using OutlineBox = planar::Box;
using Rims = std::vector<std::vector<XY>>;

// An annulus of the rims with their points exactly as given (the polygon
// helper rounds them to the figure unit).
std::unique_ptr<CWNGDrawing> AnnulusOf(const Rims& rims) {
    auto a = std::make_unique<CWNGDrawing>(0x885);
    for (const std::vector<XY>& rim : rims) {
        CWNGDrawing* p = wng_test::Polygon(rim, a.get());
        std::size_t k = 0;
        for (CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(p)) n->SetXY(rim[k++]);
    }
    return a;
}

std::vector<XY> Circle(double cx, double cy, double r, int n, double turn = 1.0) {
    std::vector<XY> out;
    for (int i = 0; i < n; ++i) {
        const double t = turn * 2.0 * M_PI * i / n;
        out.push_back(XY{cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return out;
}

// A star whose long spikes cross the boxes of many runs.
std::vector<XY> Star(int n, double r0, double r1) {
    std::vector<XY> out;
    for (int i = 0; i < n; ++i) {
        const double t = 2.0 * M_PI * i / n, r = i % 2 ? r0 : r1;
        out.push_back(XY{r * std::cos(t), r * std::sin(t)});
    }
    return out;
}

// A staircase outline whose rows of corners share their y with many
// others, with square holes in a lattice (many rims of four edges).
Rims StairsWithHoles() {
    std::vector<XY> outer{{0, 0}};
    for (int i = 0; i < 40; ++i) {
        outer.push_back(XY{10.0 * i + 10, 3.0 * i});
        outer.push_back(XY{10.0 * i + 10, 3.0 * i + 3});
    }
    outer.push_back(XY{0, 120});
    Rims rims{outer};
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 3; ++j) {
            const double x = 20.0 + 25.0 * i, y = 100.0 + 5.0 * j;
            rims.push_back(wng_test::Reversed(wng_test::Rect(x, y, x + 3, y + 3)));
        }
    return rims;
}

struct Case {
    std::string name;
    Rims rims;
};

std::vector<Case> Cases() {
    std::vector<Case> cases{
        {"square", {wng_test::Rect(0, 0, 10, 10)}},
        {"circle of many points with a hole",
         {Circle(0, 0, 100, 1000), wng_test::Reversed(Circle(3, -2, 60, 333))}},
        {"star", {Star(600, 5, 200)}},
        {"stairs with holes", StairsWithHoles()},
        // Coordinates too large for the runs' bounds on the crossing x.
        {"far out", {Circle(1e170, -1e170, 1e168, 200)}},
        {"very small", {Circle(0, 0, 1e-110, 100)}},
    };
    return cases;
}

std::vector<XY> PointsOf(const Rims& rims) {
    std::vector<XY> out;
    for (const std::vector<XY>& r : rims) out.insert(out.end(), r.begin(), r.end());
    return out;
}

OutlineBox BoxOfAll(const Rims& rims) {
    OutlineBox b = planar::kNoBox;
    for (const XY& p : PointsOf(rims)) b = planar::Joined(b, p);
    return b;
}

// Points about the outline: random ones over and beyond its box, its
// corners and the points next to them by one rounding step, the middles of
// its edges, and points level with corners.
std::vector<XY> Probes(const Rims& rims, std::mt19937& random) {
    const OutlineBox b = BoxOfAll(rims);
    const double w = b.x1 - b.x0, h = b.y1 - b.y0;
    std::uniform_real_distribution<double> ux(b.x0 - 0.2 * w, b.x1 + 0.2 * w), uy(b.y0 - 0.2 * h, b.y1 + 0.2 * h);
    std::vector<XY> out;
    for (int i = 0; i < 400; ++i) out.push_back(XY{ux(random), uy(random)});
    for (const std::vector<XY>& r : rims)
        for (std::size_t i = 0; i < r.size(); ++i) {
            const XY& p = r[i];
            const XY& q = r[(i + 1) % r.size()];
            out.push_back(p);
            out.push_back(XY{std::nextafter(p.x, HUGE_VAL), p.y});
            out.push_back(XY{std::nextafter(p.x, -HUGE_VAL), p.y});
            out.push_back(XY{p.x, std::nextafter(p.y, HUGE_VAL)});
            out.push_back(XY{(p.x + q.x) / 2, (p.y + q.y) / 2});
            out.push_back(XY{ux(random), p.y});
        }
    return out;
}

// The crossing count of the ray to the right of p over every edge.
bool InsideByWalk(const XY& p, const Rims& rims) {
    bool inside = false;
    for (const std::vector<XY>& ring : rims)
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const XY& a = ring[i];
            const XY& b = ring[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    return inside;
}

using EdgeEnds = std::tuple<double, double, double, double>;

std::vector<EdgeEnds> EdgesInByWalk(const Rims& rims, const OutlineBox& box) {
    std::vector<EdgeEnds> out;
    for (const std::vector<XY>& ring : rims)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const XY& a = ring[i];
            const XY& b = ring[(i + 1) % ring.size()];
            if (planar::Meet(planar::SegmentBox(a, b, 0.0), box)) out.emplace_back(a.x, a.y, b.x, b.y);
        }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<EdgeEnds> PlanarAnnulusOutlineEdgesIn(const AnnulusOutline& o, const OutlineBox& box) {
    std::vector<EdgeEnds> out;
    o.AnyEdgeIn(box, [&out](const XY& a, const XY& b) {
        out.emplace_back(a.x, a.y, b.x, b.y);
        return false;
    });
    std::sort(out.begin(), out.end());
    return out;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PlanarAnnulusOutline, ReadsTheRimsInOrder) {
    for (const Case& c : Cases()) {
        const auto a = AnnulusOf(c.rims);
        const AnnulusOutline o = AnnulusOutline::Of(a.get());
        ASSERT_EQ(o.RimCount(), c.rims.size()) << c.name;
        for (std::size_t r = 0; r < c.rims.size(); ++r) {
            ASSERT_EQ(o.Rim(r).size(), c.rims[r].size()) << c.name;
            for (std::size_t i = 0; i < c.rims[r].size(); ++i)
                EXPECT_TRUE(SameBits(o.Rim(r)[i].x, c.rims[r][i].x) && SameBits(o.Rim(r)[i].y, c.rims[r][i].y))
                    << c.name;
        }
        const OutlineBox b = BoxOfAll(c.rims);
        EXPECT_TRUE(SameBits(o.box().x0, b.x0) && SameBits(o.box().y0, b.y0) && SameBits(o.box().x1, b.x1) &&
                    SameBits(o.box().y1, b.y1))
            << c.name;
    }
    // A rim of two points, a coordinate that is not a number: no outline.
    for (const Rims& bad : {Rims{wng_test::Rect(0, 0, 1, 1), {{2, 2}, {3, 3}}},
                            Rims{{{0, 0}, {1, 0}, {std::nan(""), 1}}}})
        EXPECT_TRUE(AnnulusOutline::Of(AnnulusOf(bad).get()).Empty());
}

TEST(PlanarAnnulusOutline, EdgesInABoxAreThoseOfTheWalk) {
    std::mt19937 random(11);
    for (const Case& c : Cases()) {
        const auto a = AnnulusOf(c.rims);
        const AnnulusOutline o = AnnulusOutline::Of(a.get());
        const OutlineBox all = BoxOfAll(c.rims);
        std::uniform_real_distribution<double> share(0.0, 0.3);
        for (const XY& p : Probes(c.rims, random)) {
            // Boxes from a point to beyond many runs, and the box of the
            // point alone (which meets edges through it exactly).
            const double w = share(random) * (all.x1 - all.x0), h = share(random) * (all.y1 - all.y0);
            for (const OutlineBox& box : {OutlineBox{p.x, p.y, p.x, p.y}, OutlineBox{p.x - w, p.y - h, p.x, p.y}, OutlineBox{p.x, p.y, p.x + w, p.y},
                                   OutlineBox{p.x - w, p.y - h, p.x + w, p.y + h}}) {
                ASSERT_EQ(PlanarAnnulusOutlineEdgesIn(o, box), EdgesInByWalk(c.rims, box))
                    << c.name << " box " << box.x0 << " " << box.y0 << " " << box.x1 << " " << box.y1;
            }
        }
    }
}

TEST(PlanarAnnulusOutline, InsideAsTheWalkOverEveryEdge) {
    std::mt19937 random(12);
    for (const Case& c : Cases()) {
        const auto a = AnnulusOf(c.rims);
        const AnnulusOutline o = AnnulusOutline::Of(a.get());
        int inside = 0, outside = 0;
        for (const XY& p : Probes(c.rims, random)) {
            const bool want = InsideByWalk(p, c.rims);
            ASSERT_EQ(o.Inside(p), want) << c.name << " at " << p.x << " " << p.y;
            ASSERT_EQ(o.InsideByEveryEdge(p), want) << c.name << " at " << p.x << " " << p.y;
            ++(want ? inside : outside);
        }
        EXPECT_GT(inside, 0) << c.name;
        EXPECT_GT(outside, 0) << c.name;
    }
}

TEST(PlanarAnnulusOutline, MarkingWalkDoesWhatSetMinMaxDoes) {
    std::mt19937 random(13);
    std::vector<Rims> all;
    for (const Case& c : Cases()) all.push_back(c.rims);
    // Extreme corners shared by several nodes (the first one is marked),
    // and zeros of either sign.
    all.push_back({{{0, 0}, {-0.0, -5}, {4, -5}, {4, 0}, {4, 3}, {0, 3}, {-0.0, 1}},
                   wng_test::Reversed(wng_test::Rect(1, -1, 2, 2))});
    for (const Rims& rims : all) {
        const auto marked = AnnulusOf(rims), asked = AnnulusOf(rims);
        // The same marks left in both from before.
        auto nodes = [](CWNGDrawing* a) {
            std::vector<CWNGDrawing*> out;
            for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(a))
                for (CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(rim)) out.push_back(n);
            return out;
        };
        const std::vector<CWNGDrawing*> m = nodes(marked.get()), s = nodes(asked.get());
        ASSERT_EQ(m.size(), s.size());
        for (std::size_t i = 0; i < m.size(); ++i) {
            const short w = static_cast<short>(random() % 64);
            m[i]->setWork(w);
            s[i]->setWork(w);
        }
        XY lo = XYinitialize(1), hi = XYinitialize(-1), want_lo = lo, want_hi = hi;
        bool done = false;
        const AnnulusOutline o = AnnulusOutline::MarkingOf(marked.get(), &lo, &hi, &done);
        asked->SetMinMax(&want_lo, &want_hi);
        EXPECT_TRUE(done);
        EXPECT_EQ(o.RimCount(), rims.size());
        EXPECT_TRUE(SameBits(lo.x, want_lo.x) && SameBits(lo.y, want_lo.y) && SameBits(hi.x, want_hi.x) &&
                    SameBits(hi.y, want_hi.y));
        for (std::size_t i = 0; i < m.size(); ++i) EXPECT_EQ(m[i]->getWork(), s[i]->getWork()) << "node " << i;
    }
    // A rim that is no polygon: SetMinMax is to be asked.
    auto odd = AnnulusOf({wng_test::Rect(0, 0, 10, 10)});
    odd->SetAsChild(new CWNGDrawing(0x883));
    XY lo = XYinitialize(1), hi = XYinitialize(-1);
    bool done = true;
    EXPECT_TRUE(AnnulusOutline::MarkingOf(odd.get(), &lo, &hi, &done).Empty());
    EXPECT_FALSE(done);
}

}  // namespace
