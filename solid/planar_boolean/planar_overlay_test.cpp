// The planar booleans through the overlay against the rim method (the same
// operations on the same figures, planar::RimBooleansOn) and against GEOS:
// the same regions (how many, their holes, their areas), and areas that
// agree with the independent library; the figures the overlay declines
// still get the rim method's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "solid/planar_boolean/planar_overlay.h"
#include "solid/testing/planar_boolean_cases.h"
#include "solid/testing/wng_test_figures.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using Rims = std::vector<std::vector<XY>>;

// What a result covers: its annuli by area, each with its holes.
struct Region {
    double area;
    int holes;
};
struct Shape {
    std::vector<Region> regions;
    double area = 0.0;
};

Shape ShapeOf(CWNGDrawing* figure) {
    Shape s;
    for (CWNGDrawing* a : wng_test::AnnuliOf(figure)) {
        s.regions.push_back(Region{a->GetArea(), wng_walk::ChildCount(a) - 1});
        s.area += s.regions.back().area;
    }
    std::sort(s.regions.begin(), s.regions.end(), [](const Region& p, const Region& q) { return p.area < q.area; });
    return s;
}

CWNGDrawing* FigureOf(const Rims& rims) { return rims.size() == 1 ? wng_test::Polygon(rims[0]) : wng_test::Annulus(rims); }

struct Pair {
    std::string name;
    Rims a, b;
};

std::vector<XY> StarOf(planar_cases::Draw& d, int n, double cx, double cy, int r0, int r1, double step) {
    return d.Star(n, cx, cy, r0, r1, step);
}

std::vector<Pair> Pairs() {
    std::vector<Pair> out;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        planar_cases::Draw d(seed);
        const int n = 8 + static_cast<int>(seed % 5) * 20;
        const double bx = d.Int(0, 600), by = d.Int(0, 600);
        out.push_back({"stars " + std::to_string(seed), {StarOf(d, n, 0, 0, 300, 1000, 0.1)}, {StarOf(d, n, bx, by, 300, 1000, 0.1)}});
    }
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        planar_cases::Draw d(100 + seed);
        const double bx = d.Int(100, 700), by = d.Int(100, 700);
        const std::unique_ptr<CWNGDrawing> h(planar_cases::HoledStar(StarOf(d, 40, 0, 0, 500, 1000, 0.1), 0, 0));
        Rims a;
        for (CWNGDrawing* r : wng_walk::Children<CWNGDrawing>(h.get())) a.push_back(wng_test::Points(r));
        Rims b = {StarOf(d, 40, bx, by, 300, 1000, 0.1)};
        if (seed % 2) {
            const std::unique_ptr<CWNGDrawing> g(planar_cases::HoledStar(b[0], bx, by));
            b.clear();
            for (CWNGDrawing* r : wng_walk::Children<CWNGDrawing>(g.get())) b.push_back(wng_test::Points(r));
        }
        out.push_back({"holed stars " + std::to_string(seed), a, b});
    }
    // Polygons on a coarse lattice: shared edges, corners on edges, corners
    // on corners.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        planar_cases::Draw d(500 + seed);
        out.push_back({"lattice rectangles " + std::to_string(seed),
                       {wng_test::Rect(d.Int(0, 4), d.Int(0, 4), d.Int(5, 9), d.Int(5, 9))},
                       {wng_test::Rect(d.Int(0, 4), d.Int(0, 4), d.Int(5, 9), d.Int(5, 9))}});
        out.push_back({"lattice stars " + std::to_string(seed), {StarOf(d, 12, 0, 0, 2, 8, 1.0)}, {StarOf(d, 12, d.Int(0, 4), d.Int(0, 4), 2, 8, 1.0)}});
    }
    {
        std::mt19937 rng(1);
        const std::vector<XY> a = planar_cases::PointsOf(bench_shapes::Star(rng, 1000, 0, 0));
        out.push_back({"bench stars 1000", {a}, {planar_cases::PointsOf(bench_shapes::Star(rng, 1000, 400, 300))}});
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

#ifdef QV_HAVE_GEOS
class Geos {
public:
    Geos() : h_(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(h_); }
    GEOSGeometry* Polygon(const Rims& rims) {
        std::vector<GEOSGeometry*> holes;
        for (std::size_t i = 1; i < rims.size(); ++i) holes.push_back(Ring(rims[i]));
        return GEOSGeom_createPolygon_r(h_, Ring(rims[0]), holes.data(), static_cast<unsigned>(holes.size()));
    }
    GEOSGeometry* Ring(const std::vector<XY>& ring) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h_, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(h_, seq, static_cast<unsigned>(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
        return GEOSGeom_createLinearRing_r(h_, seq);
    }
    double Area(const Rims& a, const Rims& b, int kind) {
        GEOSGeometry* ga = Polygon(a);
        GEOSGeometry* gb = Polygon(b);
        GEOSGeometry* r = kind == 0 ? GEOSUnion_r(h_, ga, gb) : kind == 1 ? GEOSIntersection_r(h_, ga, gb) : GEOSDifference_r(h_, ga, gb);
        double area = -1;
        if (r) GEOSArea_r(h_, r, &area);
        for (GEOSGeometry* g : {ga, gb, r})
            if (g) GEOSGeom_destroy_r(h_, g);
        return area;
    }

private:
    GEOSContextHandle_t h_;
};
#endif

TEST(PlanarOverlay, ExploreAgreement) {
    Geos geos;
    const char* kKind[3] = {"union", "intersection", "difference"};
    for (const Pair& p : Pairs()) {
        const std::unique_ptr<CWNGDrawing> a(FigureOf(p.a)), b(FigureOf(p.b));
        for (int k = 0; k < 3; ++k) {
            const std::size_t before = planar::OverlaySettled();
            const std::unique_ptr<CWNGDrawing> mine(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, nullptr));
            const bool settled = planar::OverlaySettled() > before;
            std::unique_ptr<CWNGDrawing> theirs;
            {
                const planar::RimBooleansOn rim;
                theirs.reset(a->MakeBoolean(static_cast<Boolean>(k), b.get(), 0, 0, nullptr));
            }
            const Shape sm = ShapeOf(mine.get()), st = ShapeOf(theirs.get());
            const double rel = std::fabs(sm.area - st.area) / std::max(1e-300, a->GetArea() + b->GetArea());
            std::string holes_m, holes_t;
            for (const Region& r : sm.regions) holes_m += std::to_string(r.holes) + " ";
            for (const Region& r : st.regions) holes_t += std::to_string(r.holes) + " ";
            const bool same_topo = sm.regions.size() == st.regions.size() && holes_m == holes_t;
            const double g = geos.Area(p.a, p.b, k);
            const double scale = a->GetArea() + b->GetArea();
            if (!settled || rel > 1e-9 || !same_topo || !wng_test::OrientedAnnuli(mine.get()))
                std::printf("%-24s %-12s settled %d rel %.3g regions %zu/%zu same %d geos: overlay %.3g rim %.3g\n", p.name.c_str(), kKind[k],
                            settled, rel, sm.regions.size(), st.regions.size(), same_topo, std::fabs(sm.area - g) / scale, std::fabs(st.area - g) / scale);
        }
    }
}

}  // namespace

namespace {
TEST(PlanarOverlay, ExploreUnionTotal) {
    for (int count : {1000, 10000, 100000}) {
        const bench_shapes::Squares s = bench_shapes::RandomSquares(count);
        CWNGDrawing all(0x886);
        for (const auto& sq : s.a) planar_cases::PolygonOf(planar_cases::PointsOf(sq), &all);
        for (const auto& sq : s.b) planar_cases::PolygonOf(planar_cases::PointsOf(sq), &all);
        const std::size_t settled = planar::OverlaySettled(), refused = planar::OverlayRefused();
        all.MakeUnionTotal();
        std::printf("count %d settled %zu refused %zu members %d area %.6f\n", count, planar::OverlaySettled() - settled,
                    planar::OverlayRefused() - refused, wng_walk::ChildCount(&all), all.GetArea());
    }
}
}  // namespace
