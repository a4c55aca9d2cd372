// The cutting of hatch lines at a region's boundary, checked by hand on
// small cases and against GEOS (an independent polygon library) on random
// polygons with holes.
#include "plugins/standard/drawcmds/annotation/hatch_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#if QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using drawcmds::HatchElement;
using drawcmds::HatchPlan;
using stdcmd::Point;

constexpr double kHatchGeometryPi = 3.14159265358979323846;

std::vector<HatchElement> polygon(const std::vector<Point>& p)
{
    std::vector<HatchElement> out;
    for (size_t i = 0; i < p.size(); ++i) {
        HatchElement e;
        e.x1 = p[i].x, e.y1 = p[i].y;
        e.x2 = p[(i + 1) % p.size()].x, e.y2 = p[(i + 1) % p.size()].y;
        out.push_back(e);
    }
    return out;
}

struct Piece {
    Point a, b;
};

std::vector<Piece> inside(Point a, Point z, const std::vector<HatchElement>& boundary)
{
    const auto points = drawcmds::hatch_crossings(a, z, boundary);
    std::vector<Piece> out;
    for (size_t j = 1; j + 1 < points.size(); j += 2)
        out.push_back({{points[j].x, points[j].y}, {points[j + 1].x, points[j + 1].y}});
    return out;
}

TEST(HatchCrossings, ARectangleCutsTheLineAtBothSides)
{
    const auto rect = polygon({{100, 100}, {500, 100}, {500, 400}, {100, 400}});
    for (double y : {150.0, 250.0, 399.0}) {
        const auto pieces = inside({0, y}, {600, y}, rect);
        ASSERT_EQ(pieces.size(), 1u) << y;
        EXPECT_DOUBLE_EQ(pieces[0].a.x, 100);
        EXPECT_DOUBLE_EQ(pieces[0].b.x, 500);
    }
    // A slanted line from the bottom edge to the top edge.
    const auto pieces = inside({150, 450}, {450, 50}, rect);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].a.y, 400, 1e-9);
    EXPECT_NEAR(pieces[0].b.y, 100, 1e-9);
}

TEST(HatchCrossings, ACircleAndAnArcWithinItsSweep)
{
    HatchElement circle;
    circle.kind = HatchElement::kArc;
    circle.cx = 250, circle.cy = 250, circle.r = 100, circle.a0 = 0, circle.a1 = 360;
    auto pieces = inside({100, 250}, {400, 250}, {circle});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].a.x, 150, 1e-9);
    EXPECT_NEAR(pieces[0].b.x, 350, 1e-9);
    // The upper half (0 to 180 degrees, stored y smaller) closed by its
    // diameter: a line below the diameter crosses only the diameter's
    // ends' circle outside the sweep, so nothing.
    HatchElement half = circle;
    half.a1 = 180;
    HatchElement diameter;
    diameter.x1 = 150, diameter.y1 = 250, diameter.x2 = 350, diameter.y2 = 250;
    EXPECT_TRUE(inside({100, 300}, {400, 300}, {half, diameter}).empty());
    pieces = inside({100, 200}, {400, 200}, {half, diameter});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].a.x, 250 - std::sqrt(100.0 * 100 - 50 * 50), 1e-9);
    // A tangent touches the circle and adds nothing.
    EXPECT_TRUE(inside({100, 150}, {400, 150}, {circle}).empty());
}

TEST(HatchCrossings, RunningBondCutsEveryOtherPieceAtTheJoints)
{
    const auto rect = polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    // A joint line along y at x = 10, courses 15 high: parity 1 keeps the
    // courses 0-15, 30-45; parity 0 the others.
    for (int parity : {0, 1}) {
        auto points = drawcmds::hatch_crossings({10, 0}, {10, 60}, rect);
        drawcmds::running_bond_cuts(points, {10, 0}, {10, 60}, 15, parity);
        std::vector<double> from;
        for (size_t j = 1; j + 1 < points.size(); j += 2) {
            if (points[j + 1].d == points[j].d) continue;  // the cut on the last crossing
            EXPECT_NEAR(points[j + 1].d - points[j].d, 15, 1e-9);
            from.push_back(points[j].d);
        }
        EXPECT_EQ(from, parity == 1 ? (std::vector<double>{0, 30}) : (std::vector<double>{15, 45}));
    }
}

TEST(HatchGeneration, LineCountsOfAZeroOrEndlessSpacingAreRefused)
{
    HatchPlan plan;
    plan.xmax = plan.ymax = 100;
    plan.family[0].on = true;
    for (double s : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        plan.family[0].spacing = s;
        EXPECT_EQ(drawcmds::hatch_line_count(plan, 0), -1) << s;
        int pieces = 0;
        drawcmds::generate_hatch(plan, polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}),
                                 [&](Point, Point) { ++pieces; }, [] { return false; });
        EXPECT_EQ(pieces, 0);
    }
}

#if QV_HAVE_GEOS

// A random simple polygon: points at random radii around a centre, in
// order of angle.
std::vector<Point> star(std::mt19937& rng, Point c, double r0, double r1, int n)
{
    std::uniform_real_distribution<double> radius(r0, r1);
    std::vector<Point> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kHatchGeometryPi * i / n;
        const double r = radius(rng);
        p.push_back({std::round(c.x + r * std::cos(a)), std::round(c.y + r * std::sin(a))});
    }
    return p;
}

GEOSGeometry* ring_of(GEOSContextHandle_t h, const std::vector<Point>& p, bool shell)
{
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(p.size() + 1), 2);
    for (size_t i = 0; i <= p.size(); ++i) {
        GEOSCoordSeq_setX_r(h, s, static_cast<unsigned>(i), p[i % p.size()].x);
        GEOSCoordSeq_setY_r(h, s, static_cast<unsigned>(i), p[i % p.size()].y);
    }
    (void)shell;
    return GEOSGeom_createLinearRing_r(h, s);
}

TEST(HatchGeneration, EveryPieceIsTheCutOfItsLineWithTheRegionAsGeosComputesIt)
{
    GEOSContextHandle_t h = GEOS_init_r();
    std::mt19937 rng(17);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const std::vector<Point> outer = star(rng, {5000, 5000}, 2500, 4500, 7 + round);
        const std::vector<Point> hole = star(rng, {5000, 5000}, 600, 1800, 5 + round % 4);
        std::vector<HatchElement> boundary = polygon(outer);
        const bool with_hole = round % 2 == 1;
        if (with_hole)
            for (const HatchElement& e : polygon(hole)) boundary.push_back(e);
        GEOSGeometry* holes[1] = {with_hole ? ring_of(h, hole, false) : nullptr};
        GEOSGeometry* region = GEOSGeom_createPolygon_r(h, ring_of(h, outer, true), holes, with_hole ? 1 : 0);
        ASSERT_TRUE(GEOSisValid_r(h, region));

        HatchPlan plan;
        plan.angle_deg = 13.0 * round + 7;
        plan.family[0] = {true, 173.0, 1, 0, false};
        plan.family[1] = {round % 3 == 0, 211.0, 1, 0, false};
        plan.xmin = plan.ymin = 0;
        plan.xmax = plan.ymax = 10000;
        plan.base = {0, 0};
        // The pieces of each hatch line, keyed by the line: every piece lies
        // inside the region, and the pieces' total length on the line equals
        // the length of GEOS's intersection of the whole line with it.
        std::vector<Piece> pieces;
        drawcmds::generate_hatch(plan, boundary, [&](Point a, Point b) { pieces.push_back({a, b}); },
                                 [] { return false; });
        ASSERT_FALSE(pieces.empty());
        double ours = 0;
        for (const Piece& p : pieces) {
            ours += std::hypot(p.b.x - p.a.x, p.b.y - p.a.y);
            const Point mid{(p.a.x + p.b.x) / 2, (p.a.y + p.b.y) / 2};
            GEOSGeometry* m = GEOSGeom_createPointFromXY_r(h, mid.x, mid.y);
            EXPECT_TRUE(GEOSCovers_r(h, region, m) == 1) << mid.x << "," << mid.y;
            GEOSGeom_destroy_r(h, m);
            // The ends lie on the boundary within a unit.
            for (Point e : {p.a, p.b}) {
                GEOSGeometry* pt = GEOSGeom_createPointFromXY_r(h, e.x, e.y);
                GEOSGeometry* edge = GEOSBoundary_r(h, region);
                double d = 0;
                GEOSDistance_r(h, edge, pt, &d);
                EXPECT_LE(d, 1.0);
                GEOSGeom_destroy_r(h, edge);
                GEOSGeom_destroy_r(h, pt);
            }
        }
        // GEOS: the same lines laid over the extents, cut with the region.
        double theirs = 0;
        for (int family = 0; family < 2; ++family) {
            if (!plan.family[family].on) continue;
            const long long n = drawcmds::hatch_line_count(plan, family);
            const double th = plan.angle_deg * kHatchGeometryPi / 180, c = std::cos(th), s = std::sin(th);
            const double step = plan.family[family].spacing;
            for (long long k = 0; k < n; ++k) {
                // The same line, reaching far beyond the extents.
                Point a, b;
                const double far = 40000;
                if (family == 0) {
                    const double v = std::floor(std::min({0.0, 10000 * s, 10000 * c, 10000 * (s + c)}) / step) * step +
                                     static_cast<double>(k) * step;
                    a = {-far * c + v * s, v * c + far * s};
                    b = {far * c + v * s, v * c - far * s};
                } else {
                    const double u = std::floor(std::min({0.0, 10000 * c, -10000 * s, 10000 * (c - s)}) /
                                                plan.family[1].spacing) *
                                         plan.family[1].spacing +
                                     static_cast<double>(k) * step;
                    a = {u * c - far * s, -u * s - far * c};
                    b = {u * c + far * s, -u * s + far * c};
                }
                GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
                GEOSCoordSeq_setXY_r(h, seq, 0, a.x, a.y);
                GEOSCoordSeq_setXY_r(h, seq, 1, b.x, b.y);
                GEOSGeometry* ln = GEOSGeom_createLineString_r(h, seq);
                GEOSGeometry* cut = GEOSIntersection_r(h, ln, region);
                double len = 0;
                GEOSLength_r(h, cut, &len);
                theirs += len;
                GEOSGeom_destroy_r(h, cut);
                GEOSGeom_destroy_r(h, ln);
            }
        }
        EXPECT_NEAR(ours, theirs, 1.0 * static_cast<double>(pieces.size()));
        GEOSGeom_destroy_r(h, region);
    }
    GEOS_finish_r(h);
}

#endif

}  // namespace
