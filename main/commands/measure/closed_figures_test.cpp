#include "main/commands/measure/closed_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using measure::FigureSum;
using measure::Segment;

// The chaining as a plain walk over every later segment, the reference
// the indexed chaining must equal on any input.
FigureSum walk_every_later(std::vector<Segment>& s)
{
    FigureSum sum;
    const int n = static_cast<int>(s.size());
    int start = 0;
    while (start < n) {
        const double y0 = s[start].y1;
        int i = start;
        double t = ((s[i].y1 - y0) + (s[i].y2 - y0)) / 2.0 * (static_cast<double>(s[i].x2) - s[i].x1);
        for (;;) {
            int j = i + 1;
            bool reverse = false;
            for (; j < n; ++j) {
                if (s[j].x1 == s[i].x2 && s[j].y1 == s[i].y2) break;
                if (s[j].x2 == s[i].x2 && s[j].y2 == s[i].y2) {
                    reverse = true;
                    break;
                }
            }
            if (j >= n) break;
            std::swap(s[i + 1], s[j]);
            if (reverse) {
                std::swap(s[i + 1].x1, s[i + 1].x2);
                std::swap(s[i + 1].y1, s[i + 1].y2);
            }
            ++i;
            t += ((s[i].y1 - y0) + (s[i].y2 - y0)) / 2.0 * (static_cast<double>(s[i].x2) - s[i].x1);
        }
        if (s[i].x2 != s[start].x1 || s[i].y2 != s[start].y1) {
            sum.closed = false;
            sum.gap_x = s[i].x2;
            sum.gap_y = s[i].y2;
            return sum;
        }
        sum.area += std::fabs(t + (s[i].y2 - y0) / 2.0 * (static_cast<double>(s[start].x1) - s[i].x2));
        start = i + 1;
    }
    return sum;
}

// A star-shaped (so simple) polygon of n vertices around (cx, cy).
std::vector<std::pair<int32_t, int32_t>> star_polygon(std::mt19937& rng, int n, int cx, int cy, int radius)
{
    std::uniform_real_distribution<double> r(0.3 * radius, radius);
    std::vector<std::pair<int32_t, int32_t>> p;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k / n;
        const double d = r(rng);
        p.emplace_back(static_cast<int32_t>(std::lround(cx + d * std::cos(a))),
                       static_cast<int32_t>(std::lround(cy + d * std::sin(a))));
    }
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() > 1 && p.front() == p.back()) p.pop_back();
    return p;
}

std::vector<Segment> cut(std::mt19937& rng, const std::vector<std::pair<int32_t, int32_t>>& p)
{
    std::vector<Segment> s;
    for (size_t k = 0; k < p.size(); ++k) {
        const auto a = p[k], b = p[(k + 1) % p.size()];
        if (rng() % 2) s.push_back({b.first, b.second, a.first, a.second});
        else s.push_back({a.first, a.second, b.first, b.second});
    }
    std::shuffle(s.begin(), s.end(), rng);
    return s;
}

TEST(ClosedFigures, SquaresGapsAndReversals)
{
    std::vector<Segment> square = {{0, 0, 10, 0}, {10, 10, 10, 0}, {10, 10, 0, 10}, {0, 10, 0, 0}};
    FigureSum sum = measure::chain_closed_figures(square);
    EXPECT_TRUE(sum.closed);
    EXPECT_DOUBLE_EQ(sum.area, 100);

    std::vector<Segment> open = {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 1}};
    sum = measure::chain_closed_figures(open);
    EXPECT_FALSE(sum.closed);
    EXPECT_EQ(sum.gap_x, 0);
    EXPECT_EQ(sum.gap_y, 1);

    std::vector<Segment> none;
    sum = measure::chain_closed_figures(none);
    EXPECT_TRUE(sum.closed);
    EXPECT_EQ(sum.area, 0);
}

TEST(ClosedFigures, IndexedChainingEqualsTheWalkOverEveryLaterSegment)
{
    // Segments on a small grid, so chains meet at shared points, branch and
    // break in every way.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> c(0, 4);
    for (int round = 0; round < 2000; ++round) {
        std::vector<Segment> s;
        const int n = 1 + static_cast<int>(rng() % 12);
        for (int k = 0; k < n; ++k) s.push_back({c(rng), c(rng), c(rng), c(rng)});
        std::vector<Segment> a = s, b = s;
        const FigureSum fa = measure::chain_closed_figures(a);
        const FigureSum fb = walk_every_later(b);
        ASSERT_EQ(fa.closed, fb.closed) << round;
        ASSERT_EQ(fa.area, fb.area) << round;
        ASSERT_EQ(fa.gap_x, fb.gap_x) << round;
        ASSERT_EQ(fa.gap_y, fb.gap_y) << round;
        for (int k = 0; k < n; ++k) {
            ASSERT_EQ(a[k].x1, b[k].x1);
            ASSERT_EQ(a[k].y1, b[k].y1);
            ASSERT_EQ(a[k].x2, b[k].x2);
            ASSERT_EQ(a[k].y2, b[k].y2);
        }
    }
}

#ifdef QV_HAVE_GEOS
TEST(ClosedFigures, AreaAndPerimeterEqualThePolygonLibrary)
{
    GEOSContextHandle_t g = GEOS_init_r();
    std::mt19937 rng(11);
    for (int n : {5, 12, 1000}) {
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(n);
            const auto p = star_polygon(rng, n, 1000000, -500000, 400000);
            std::vector<Segment> s = cut(rng, p);
            double perimeter = 0;
            for (const Segment& e : s)
                perimeter += std::hypot(static_cast<double>(e.x2) - e.x1, static_cast<double>(e.y2) - e.y1);
            const FigureSum sum = measure::chain_closed_figures(s);
            ASSERT_TRUE(sum.closed);

            GEOSCoordSequence* seq = GEOSCoordSeq_create_r(g, static_cast<unsigned>(p.size() + 1), 2);
            for (size_t k = 0; k <= p.size(); ++k) {
                const auto& v = p[k % p.size()];
                GEOSCoordSeq_setXY_r(g, seq, static_cast<unsigned>(k), v.first, v.second);
            }
            GEOSGeometry* ring = GEOSGeom_createLinearRing_r(g, seq);
            GEOSGeometry* poly = GEOSGeom_createPolygon_r(g, ring, nullptr, 0);
            double area = 0, length = 0;
            GEOSArea_r(g, poly, &area);
            GEOSLength_r(g, poly, &length);
            GEOSGeom_destroy_r(g, poly);
            EXPECT_NEAR(sum.area, area, 1e-9 * area);
            EXPECT_NEAR(perimeter, length, 1e-9 * length);
        }
    }
    GEOS_finish_r(g);
}
#endif

}  // namespace
