// A kept rim answers the rim tests as the rim itself does, also after a
// test has knitted it or cleaned it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "solid/planar_boolean/planar_kept_rim.h"
#include "solid/testing/wng_test_figures.h"

namespace {

using wng_test::Polygon;
using wng_test::Rect;

// A wavy ring about the origin, radius about 100; the first nodes carry
// flag 5, those from about -60 degrees on flag 6.  With `zero` one edge is a zero edge.
std::vector<std::unique_ptr<CWNGDrawing>> Fixture(bool zero) {
    std::vector<XY> ring;
    for (int i = 0; i < 600; ++i) {
        const double t = 6.283185307179586 * i / 600.0;
        const double r = 100.0 + 3.0 * std::sin(7.0 * t);
        ring.push_back(XY{std::round(r * std::cos(t) * 1e4) / 1e4, std::round(r * std::sin(t) * 1e4) / 1e4});
    }
    // The zero edge starts at the node of the greatest x, which goes.
    const auto right = std::max_element(ring.begin(), ring.end(), [](const XY& a, const XY& b) { return a.x < b.x; });
    if (zero) ring.insert(right + 1, XY{right->x - 0.0002, right->y});
    std::vector<std::unique_ptr<CWNGDrawing>> f;
    f.emplace_back(Polygon(ring));
    int i = 0;
    for (CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(f[0].get())) n->setFlag(i++ < 500 ? 5 : 6);
    // Far inside; across the rim near (100, 0); across the right side of
    // that one (once it is part of the rim); beyond the rim's box until
    // that one is knitted in; across the flag-6 part, with flag 6 itself.
    const std::vector<std::vector<XY>> holes = {Rect(-5, -5, 5, 5), Rect(95, -3, 106, 3), Rect(105, -1, 108, 1),
                                                Rect(107, 2, 107.5, 2.5), Rect(86, -52, 90, -49)};
    const int flags[] = {6, 6, 5, 6, 6};
    for (std::size_t h = 0; h < holes.size(); ++h) {
        f.emplace_back(Polygon(wng_test::Reversed(holes[h])));
        for (CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(f.back().get())) n->setFlag(flags[h]);
    }
    return f;
}

// Every node of the figure: its point, flag and work marks.
std::string Image(const CWNGDrawing* rim) {
    std::string s;
    for (const CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(rim))
        s += std::to_string(n->GetX()) + "," + std::to_string(n->GetY()) + "," + std::to_string(n->getFlag()) + "," +
             std::to_string(n->getWork()) + ";";
    return s;
}

// The questions of the hole relations, in turn, with what they answered
// and the rim after each.
std::vector<std::string> Ask(std::vector<std::unique_ptr<CWNGDrawing>>& f, bool keep) {
    std::vector<std::string> out;
    CWNGDrawing* rim = f[0].get();
    const std::unique_ptr<planar::KeptRim> kept(keep ? new planar::KeptRim(rim) : nullptr);
    const XY points[] = {{0, 0}, {104, 0}, {107, 0}, {101.5, 2.0}, {41, -91.5}, {300, 0}};
    auto note = [&](const std::string& what, int answer) {
        out.push_back(what + "=" + std::to_string(answer) + " " + Image(rim));
    };
    for (std::size_t h = 1; h < f.size(); ++h) {
        CWNGDrawing* hole = f[h].get();
        note("corr" + std::to_string(h), rim->HaveCorrelationTo(*hole));
        note("corr'" + std::to_string(h), hole->HaveCorrelationTo(*rim));
        note("cross" + std::to_string(h), h == 1 || h == 4 ? hole->PolygonsAreCrossing(rim) : rim->PolygonsAreCrossing(hole));
        note("where" + std::to_string(h), rim->WhereIsPolygon(hole));
        for (const XY& q : points)
            for (int key : {5, 6, 255}) note("at" + std::to_string(key), rim->PolygonIncludePointOf(q, key));
    }
    return out;
}

TEST(PlanarKeptRim, AnswersAsTheRimDoesThroughKnittingAndCleaning) {
    for (bool zero : {false, true}) {
        std::vector<std::unique_ptr<CWNGDrawing>> plain = Fixture(zero);
        std::vector<std::unique_ptr<CWNGDrawing>> kept = Fixture(zero);
        const std::vector<std::string> a = Ask(plain, false);
        const std::vector<std::string> b = Ask(kept, true);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_TRUE(a[i] == b[i]) << "zero " << zero << " question " << i << ": " << a[i].substr(0, a[i].find(' '))
                                      << " and " << b[i].substr(0, b[i].find(' '));
    }
    // The fixture does knit the rim: the square across it and then the one
    // across the square's side are taken in, and the one beyond the rim's
    // first box meets the grown rim.
    std::vector<std::unique_ptr<CWNGDrawing>> f = Fixture(false);
    const std::vector<std::string> b = Ask(f, true);
    auto answer = [&](const std::string& what) {
        for (const std::string& s : b)
            if (s.rfind(what + "=", 0) == 0) return s.substr(what.size() + 1, 1);
        return std::string("?");
    };
    EXPECT_EQ(answer("cross1"), "0");
    EXPECT_EQ(answer("cross2"), "1");
    EXPECT_EQ(answer("cross3"), "1");
    EXPECT_EQ(answer("corr4"), "1");
    EXPECT_EQ(answer("cross5"), "0");
}

TEST(PlanarKeptRim, AnInnerKeeperHidesTheOuterAndLeavesItToLookAgain) {
    std::vector<std::unique_ptr<CWNGDrawing>> f = Fixture(false);
    CWNGDrawing* rim = f[0].get();
    CWNGDrawing* square = f[2].get();  // across the rim
    const planar::KeptRim outer(rim);
    EXPECT_EQ(rim->PolygonIncludePointOf(XY{104, 0}, 255), 2);
    EXPECT_EQ(planar::KeptRim::Of(rim), &outer);
    {
        const planar::KeptRim inner(square);
        EXPECT_EQ(planar::KeptRim::Of(rim), nullptr);
        EXPECT_EQ(planar::KeptRim::Of(square), &inner);
        // The square is knitted into the rim while the rim is not kept.
        EXPECT_EQ(rim->PolygonsAreCrossing(square), 1);
    }
    EXPECT_EQ(planar::KeptRim::Of(rim), &outer);
    EXPECT_EQ(rim->PolygonIncludePointOf(XY{104, 0}, 255), 1);
}

}  // namespace
