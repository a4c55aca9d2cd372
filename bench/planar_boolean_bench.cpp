// Planar booleans of the solid engine against GEOS in the same run: the
// intersection, union and difference of two random 1,000-vertex polygons,
// and the union of 10,000 small squares (two groups of 5,000).  Each engine
// benchmark has a GEOS twin; compare their times for the ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "solid/winged_edge.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

// A star-shaped simple polygon of n vertices on a 0.1 lattice.
std::vector<XY> Star(std::mt19937& rng, int n, double cx, double cy) {
    // The radius stays positive while the angle only grows, so the ring cannot cross itself. With
    // 1,000 vertices neighbours are at least about 1.9 apart across the radius, far more than
    // rounding to 0.1 can move them. Each vertex takes one number from rng, so the order of calls
    // decides the shapes.
    std::uniform_real_distribution<double> radius(300.0, 1000.0);
    std::vector<XY> out;
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307179586 * i / n;
        const double r = radius(rng);
        out.push_back(XY{std::round((cx + r * std::cos(a)) * 10) / 10, std::round((cy + r * std::sin(a)) * 10) / 10});
    }
    return out;
}

// With a parent the new polygon is attached to it and callers drop the returned pointer; without
// one the caller owns the result.
CWNGDrawing* Polygon(const std::vector<XY>& points, CWNGDrawing* parent = nullptr) {
    CWNGDrawing* p = new CWNGDrawing(0x884);
    if (parent) parent->SetAsChild(p);
    for (const XY& q : points) p->AddNode(q);
    p->SetDirection();
    return p;
}

// The two operands of the union; the GEOS twin puts both into one collection.
struct Squares {
    std::vector<std::vector<XY>> a, b;
};

// 10,000 squares of side 10 at random in a 1,000 x 1,000 field.
Squares MakeSquares() {
    std::mt19937 rng(5);
    // Positions are tenths: 1234 gives 123.4, and the largest, 9900, gives 990, so a square's far
    // edge ends at 1000 at most.
    std::uniform_int_distribution<int> pos(0, 9900);
    Squares s;
    for (int i = 0; i < 10000; ++i) {
        const double x = pos(rng) / 10.0, y = pos(rng) / 10.0;
        std::vector<XY> sq = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
        (i % 2 ? s.b : s.a).push_back(sq);
    }
    return s;
}

void BM_EngineStarPolygons(benchmark::State& state) {
    // The seed and the order, a before b, are the same in BM_GeosStarPolygons, so both engines get
    // identical stars.
    std::mt19937 rng(1);
    const std::unique_ptr<CWNGDrawing> a(Polygon(Star(rng, 1000, 0, 0)));
    const std::unique_ptr<CWNGDrawing> b(Polygon(Star(rng, 1000, 400, 300)));
    // The twin reads 0 as union, 1 as intersection and 2 as difference; the times compare only
    // while Boolean's values mean the same.
    const Boolean kind = static_cast<Boolean>(state.range(0));
    double area = 0;
    for (auto _ : state) {
        const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(kind, b.get(), 0, 0, nullptr));
        area = r->GetArea();
    }
    // Reported so that the result can be compared with the twin's area, not just the time.
    state.counters["area"] = area;
}
BENCHMARK(BM_EngineStarPolygons)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineUnionOfSquares(benchmark::State& state) {
    const Squares s = MakeSquares();
    CWNGDrawing a(0x886), b(0x886);
    // The operands are built once, before the timed loop, and used again by each iteration.
    for (const auto& sq : s.a) Polygon(sq, &a);
    for (const auto& sq : s.b) Polygon(sq, &b);
    double area = 0;
    for (auto _ : state) {
        const std::unique_ptr<CWNGDrawing> r(a.MakeBoolean(BooleanUnion, &b, 0, 0, nullptr));
        area = r->GetArea();
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_EngineUnionOfSquares)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef QV_HAVE_GEOS
// Holds the context that the GEOS calls here go through. Geometries must be destroyed before it,
// so the benchmarks declare it first and free theirs by hand.
class Geos {
public:
    Geos() : h(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(h); }
    GEOSGeometry* Polygon(const std::vector<XY>& ring) {
        // GEOS wants a closed ring, so there is one coordinate more than there are points and the
        // modulo brings back the first: for four corners, i = 4 reads corner 0. The ring must not
        // be empty.
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
        // The ring takes over the sequence and the polygon takes over the ring, so the caller has
        // only the polygon to destroy.
        return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
    }
    double Area(const GEOSGeometry* g) {
        double a = 0;
        GEOSArea_r(h, g, &a);
        return a;
    }
    GEOSContextHandle_t h;
};

void BM_GeosStarPolygons(benchmark::State& state) {
    Geos g;
    std::mt19937 rng(1);
    GEOSGeometry* a = g.Polygon(Star(rng, 1000, 0, 0));
    GEOSGeometry* b = g.Polygon(Star(rng, 1000, 400, 300));
    double area = 0;
    for (auto _ : state) {
        // The operation returns a new geometry and leaves a and b alone, so r is freed in each
        // iteration and the operands after the loop.
        GEOSGeometry* r = state.range(0) == 0   ? GEOSUnion_r(g.h, a, b)
                          : state.range(0) == 1 ? GEOSIntersection_r(g.h, a, b)
                                                : GEOSDifference_r(g.h, a, b);
        area = g.Area(r);
        GEOSGeom_destroy_r(g.h, r);
    }
    state.counters["area"] = area;
    GEOSGeom_destroy_r(g.h, a);
    GEOSGeom_destroy_r(g.h, b);
}
BENCHMARK(BM_GeosStarPolygons)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GeosUnionOfSquares(benchmark::State& state) {
    Geos g;
    const Squares s = MakeSquares();
    double area = 0;
    for (auto _ : state) {
        // The collection takes over its parts and is destroyed at the end of the iteration, so the
        // squares are made anew each time and their making is part of the time.
        std::vector<GEOSGeometry*> parts;
        for (const auto& sq : s.a) parts.push_back(g.Polygon(sq));
        for (const auto& sq : s.b) parts.push_back(g.Polygon(sq));
        GEOSGeometry* all = GEOSGeom_createCollection_r(g.h, GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                        static_cast<unsigned>(parts.size()));
        GEOSGeometry* r = GEOSUnaryUnion_r(g.h, all);
        area = g.Area(r);
        GEOSGeom_destroy_r(g.h, r);
        // This frees the 10,000 squares as well; destroying the entries of parts too would free
        // them twice.
        GEOSGeom_destroy_r(g.h, all);
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_GeosUnionOfSquares)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

}  // namespace
