// Planar booleans of the solid engine against GEOS in the same run, over a
// sweep of sizes: the intersection, union and difference of two random
// stars of 250 to 64,000 vertices (first argument the operation, 0 union,
// 1 intersection, 2 difference; second the vertices of each star), two
// long wiggly outlines of as many vertices that cross a few times per
// hundred vertices, the
// same operations on two groups of 1,000 to 100,000 small squares, and the
// union total of one group of overlapping squares, and the union of the
// two groups as disjoint figures (the union total of both groups' members);
// on whole numbers, two combs along each other and the union total of
// rectangles.  Each engine benchmark
// has a GEOS twin on the same input (and a Clipper twin in
// planar_boolean_clipper_bench.cpp); compare their times for the ratio,
// and the times along a sweep for the growth.  The stars and the union
// total also run by the rim method (planar::RimBooleansOn), which the
// overlay stands in for where it settles the operands: BM_RimStarPolygons
// and BM_RimUnionTotal.
//
// The engine's union of two figure groups unites each member of the first
// group with the members of the second that it meets in turn; members of
// one group that overlap are not merged with each other, nor is a member
// once merged met again by the later members of the first group.  Its
// result covers the union of all squares with annuli that may overlap, so
// the sum of their areas counts shared parts more than once.  The group
// benchmarks therefore report "area" as the area of the region the result
// covers (for the engine measured by GEOS after the timed loop; without
// GEOS it is the sum of the member areas, as is "area_sum").  The star
// benchmarks report the result's area as it is.
//
// The star and outline benchmarks also report "corners": the corners of
// both operands and of the result.  The result's corners are those of the
// operands it keeps and the crossings, so that the growth against corners
// (bench/growth --by corners) is the growth against the vertices plus the
// crossings: the crossings of these stars grow with the square of their
// vertices, and those of the outlines nearly so (their wiggles lie ever
// closer as the vertices grow), so that no boolean grows with the vertices
// alone at anything near a linear rate on them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_shapes.h"
#include "solid/base/engine_exception.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/planar_boolean/planar_overlay.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

std::vector<XY> ToXY(const std::vector<bench_shapes::Point2>& points) {
    std::vector<XY> out;
    for (const bench_shapes::Point2& p : points) out.push_back(XY{p.x, p.y});
    return out;
}

// The shared inputs as engine points.
std::vector<XY> Star(std::mt19937& rng, int n, double cx, double cy) { return ToXY(bench_shapes::Star(rng, n, cx, cy)); }

struct Squares {
    std::vector<std::vector<XY>> a, b;
};

Squares MakeSquares(int count) {
    const bench_shapes::Squares shared = bench_shapes::RandomSquares(count);
    Squares s;
    for (const auto& sq : shared.a) s.a.push_back(ToXY(sq));
    for (const auto& sq : shared.b) s.b.push_back(ToXY(sq));
    return s;
}

// The point nodes below a figure.
std::size_t Corners(const CWNGDrawing* figure) {
    if (figure->getFoundation() == 0x881) return 1;
    std::size_t n = 0;
    for (const CWNGDrawing* c : wng_walk::Children<CWNGDrawing>(figure)) n += Corners(c);
    return n;
}

CWNGDrawing* Polygon(const std::vector<XY>& points, CWNGDrawing* parent = nullptr) {
    CWNGDrawing* p = new CWNGDrawing(0x884);
    if (parent) parent->SetAsChild(p);
    for (const XY& q : points) p->AddNode(q);
    p->SetDirection();
    return p;
}

#ifdef QV_HAVE_GEOS
class PlanarBooleanBenchGeos {
public:
    PlanarBooleanBenchGeos() : h(GEOS_init_r()) {}
    ~PlanarBooleanBenchGeos() { GEOS_finish_r(h); }
    PlanarBooleanBenchGeos(const PlanarBooleanBenchGeos&) = delete;
    PlanarBooleanBenchGeos& operator=(const PlanarBooleanBenchGeos&) = delete;
    GEOSGeometry* Ring(const std::vector<XY>& ring) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
        return GEOSGeom_createLinearRing_r(h, seq);
    }
    GEOSGeometry* Polygon(const std::vector<XY>& ring) { return GEOSGeom_createPolygon_r(h, Ring(ring), nullptr, 0); }
    double Area(const GEOSGeometry* g) {
        double a = 0;
        GEOSArea_r(h, g, &a);
        return a;
    }
    // The area of the region that the annuli of an engine figure cover
    // (overlapping annuli counted once).
    double CoveredArea(CWNGDrawing* figure) {
        std::vector<GEOSGeometry*> parts;
        CWNGFoundation** list = figure->MakeListOfPosterity(0x885, static_cast<CWNGFoundation**>(nullptr));
        for (int i = 0; list[i]; ++i) {
            std::vector<GEOSGeometry*> rings;
            for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(static_cast<CWNGDrawing*>(list[i]))) {
                std::vector<XY> points;
                for (CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(rim)) points.push_back(n->getXY());
                if (points.size() >= 3) rings.push_back(Ring(points));
            }
            if (rings.empty()) continue;
            parts.push_back(GEOSGeom_createPolygon_r(h, rings[0], rings.data() + 1, static_cast<unsigned>(rings.size() - 1)));
        }
        delete[] list;
        GEOSGeometry* all = GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                        static_cast<unsigned>(parts.size()));
        GEOSGeometry* u = GEOSUnaryUnion_r(h, all);
        const double a = u ? Area(u) : -1.0;
        if (u) GEOSGeom_destroy_r(h, u);
        GEOSGeom_destroy_r(h, all);
        return a;
    }
    GEOSContextHandle_t h;
};
#endif

// The sizes of the sweeps.
void StarSizes(benchmark::internal::Benchmark* b) {
    for (int n : {250, 1000, 3000, 4000, 16000, 64000})
        for (int kind : {0, 1, 2}) b->Args({kind, n});
}

void BoundarySizes(benchmark::internal::Benchmark* b) {
    for (int n : {250, 1000, 4000, 16000})
        for (int kind : {0, 1, 2}) b->Args({kind, n});
}

void SquareCounts(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000})
        for (int kind : {0, 1, 2}) b->Args({kind, n});
}

// Sizes that do not finish in reasonable time (booleans of spiky stars
// above 4,000 vertices, where the stars cross millions of times, and of
// outlines above 16,000 vertices, the twins' as the engine's) run only
// with QV_BENCH_ALL_SIZES set.
bool SkipLarge(benchmark::State& state, int n, int most) {
    if (n <= most || std::getenv("QV_BENCH_ALL_SIZES")) return false;
    state.SkipWithError("too slow at this size; set QV_BENCH_ALL_SIZES=1 to run");
    return true;
}

// The boolean of state.range(0) of two polygons, timed, with the area of
// the result and the corners of the operands and the result.
void RunEnginePair(benchmark::State& state, const std::vector<XY>& first, const std::vector<XY>& second) {
    const std::unique_ptr<CWNGDrawing> a(Polygon(first));
    const std::unique_ptr<CWNGDrawing> b(Polygon(second));
    const Boolean kind = static_cast<Boolean>(state.range(0));
    double area = 0;
    std::size_t corners = 0;
    for (auto _ : state) {
        try {
            const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(kind, b.get(), 0, 0, nullptr));
            area = r->GetArea();
            state.PauseTiming();
            corners = first.size() + second.size() + Corners(r.get());
            state.ResumeTiming();
        } catch (const CExcept& e) {
            // Refused: the engine took the figures for malformed.
            state.SkipWithError((std::string("refused at ") + e.GetFile() + ":" + std::to_string(e.GetLine())).c_str());
            return;
        }
    }
    state.counters["area"] = area;
    state.counters["corners"] = static_cast<double>(corners);
}

void BM_EngineStarPolygons(benchmark::State& state) {
    const int n = static_cast<int>(state.range(1));
    if (SkipLarge(state, n, 4000)) return;
    std::mt19937 rng(1);
    const std::vector<XY> a = Star(rng, n, 0, 0);
    RunEnginePair(state, a, Star(rng, n, 400, 300));
}
BENCHMARK(BM_EngineStarPolygons)->Apply(StarSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RimStarPolygons(benchmark::State& state) {
    const int n = static_cast<int>(state.range(1));
    if (SkipLarge(state, n, 4000)) return;
    std::mt19937 rng(1);
    const std::vector<XY> a = Star(rng, n, 0, 0);
    const planar::RimBooleansOn rim;
    RunEnginePair(state, a, Star(rng, n, 400, 300));
}
BENCHMARK(BM_RimStarPolygons)->Apply(StarSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EngineOutlines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(1));
    if (SkipLarge(state, n, 16000)) return;
    std::mt19937 rng(1);
    const std::vector<XY> a = ToXY(bench_shapes::Outline(rng, n, 0, 0));
    RunEnginePair(state, a, ToXY(bench_shapes::Outline(rng, n, 150, 40)));
}
BENCHMARK(BM_EngineOutlines)->Apply(StarSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Two regions that share a long boundary: the crossing tests walk along it
// from every vertex to where the rims part, and the walks go on from the
// steps walked before.
void BM_EngineSharedBoundary(benchmark::State& state) {
    std::mt19937 rng(3);
    const bench_shapes::Pair p = bench_shapes::SharedBoundary(rng, static_cast<int>(state.range(1)));
    RunEnginePair(state, ToXY(p.a), ToXY(p.b));
}
BENCHMARK(BM_EngineSharedBoundary)->Apply(BoundarySizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// A rim that doubles back on itself, round a square there and back the
// argument's number of times, united with a square across it: the boolean
// is refused, and the time to the refusal along the sweep is its growth
// ("corners": the rim's and the square's).
void BM_EngineRimDoublingBack(benchmark::State& state) {
    const std::vector<XY> rim = ToXY(bench_shapes::SquareThereAndBack(static_cast<int>(state.range(0))));
    const std::unique_ptr<CWNGDrawing> a(Polygon(rim));
    const std::unique_ptr<CWNGDrawing> b(Polygon({{5, 5}, {15, 5}, {15, 15}, {5, 15}}));
    for (auto _ : state) {
        try {
            const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(BooleanUnion, b.get(), 0, 0, nullptr));
            state.SkipWithError("the union was made");
            return;
        } catch (const CExcept&) {
        }
    }
    state.counters["corners"] = static_cast<double>(rim.size() + 4);
}
BENCHMARK(BM_EngineRimDoublingBack)->Arg(19)->Arg(39)->Arg(79)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EngineSquareGroups(benchmark::State& state) {
    if (SkipLarge(state, static_cast<int>(state.range(1)), 100000)) return;
    const Squares s = MakeSquares(static_cast<int>(state.range(1)));
    CWNGDrawing a(0x886), b(0x886);
    for (const auto& sq : s.a) Polygon(sq, &a);
    for (const auto& sq : s.b) Polygon(sq, &b);
    const Boolean kind = static_cast<Boolean>(state.range(0));
    std::unique_ptr<CWNGDrawing> r;
    for (auto _ : state) r.reset(a.MakeBoolean(kind, &b, 0, 0, nullptr));
    state.counters["area_sum"] = r->GetArea();
    state.counters["members"] = static_cast<double>(wng_walk::ChildCount(r.get()));
#ifdef QV_HAVE_GEOS
    PlanarBooleanBenchGeos g;
    state.counters["area"] = g.CoveredArea(r.get());
#else
    state.counters["area"] = r->GetArea();
#endif
}
BENCHMARK(BM_EngineSquareGroups)->Apply(SquareCounts)->Unit(benchmark::kMillisecond)->Iterations(1);

// The union of the two square groups as a user expects of "union":
// disjoint figures covering both, made by the union total of one group
// holding copies of the members of both, beside the member-by-member union
// of BM_EngineSquareGroups/0.  Its twins are BM_GeosSquareGroups/0 and
// BM_ClipperSquareGroups/0 at the same count; "area" is the sum of the
// member areas, which for disjoint members is the covered area.
void BM_EngineDisjointSquareGroups(benchmark::State& state) {
    const Squares s = MakeSquares(static_cast<int>(state.range(0)));
    CWNGDrawing a(0x886), b(0x886);
    for (const auto& sq : s.a) Polygon(sq, &a);
    for (const auto& sq : s.b) Polygon(sq, &b);
    double area = 0;
    double members = 0;
    for (auto _ : state) {
        CWNGDrawing all(0x886);
        for (const CWNGDrawing* group : {&a, &b})
            for (const CWNGDrawing* m : wng_walk::Children<CWNGDrawing>(group)) all.SetAsChild(new CWNGDrawing(*m));
        all.MakeUnionTotal();
        state.PauseTiming();
        area = all.GetArea();
        members = static_cast<double>(wng_walk::ChildCount(&all));
        state.ResumeTiming();
    }
    state.counters["area"] = area;
    state.counters["members"] = members;
}
BENCHMARK(BM_EngineDisjointSquareGroups)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The union total of one group of the figures, timed (the group's making
// not), with the result's area and members.
void RunEngineUnionTotal(benchmark::State& state, const std::vector<std::vector<XY>>& figures) {
    double area = 0;
    double members = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CWNGDrawing all(0x886);
        for (const auto& f : figures) Polygon(f, &all);
        state.ResumeTiming();
        all.MakeUnionTotal();
        state.PauseTiming();
        area = all.GetArea();
        members = static_cast<double>(wng_walk::ChildCount(&all));
        state.ResumeTiming();
    }
    state.counters["area"] = area;
    state.counters["members"] = members;
}

// All squares of both groups in one group, united until no two meet.
void BM_EngineUnionTotal(benchmark::State& state) {
    const Squares s = MakeSquares(static_cast<int>(state.range(0)));
    std::vector<std::vector<XY>> all(s.a);
    all.insert(all.end(), s.b.begin(), s.b.end());
    RunEngineUnionTotal(state, all);
}
BENCHMARK(BM_EngineUnionTotal)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RimUnionTotal(benchmark::State& state) {
    const planar::RimBooleansOn rim;
    BM_EngineUnionTotal(state);
}
BENCHMARK(BM_RimUnionTotal)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A large region and small pieces: a circle of state.range(0) corners
// (radius 1,000) and 64 squares of side 20 across its rim at equal angles,
// as the union total meets them: the circle is united with one piece after
// another, each union's first operand the region the one before made.  A
// merge that cost about the piece would keep the time nearly flat along
// the sizes; one that costs the whole region grows with the corners.
struct RegionWithPieces {
    std::vector<XY> circle;
    std::vector<std::vector<XY>> pieces;
};
RegionWithPieces MakeRegionWithPieces(int corners) {
    RegionWithPieces r;
    for (int i = 0; i < corners; ++i) {
        const double t = 6.283185307179586 * i / corners;
        r.circle.push_back(XY{std::round(1000.0 * std::cos(t) * 100.0) / 100.0, std::round(1000.0 * std::sin(t) * 100.0) / 100.0});
    }
    for (int k = 0; k < 64; ++k) {
        const double t = 6.283185307179586 * (k + 0.37) / 64;
        const double x = std::round(1000.0 * std::cos(t)), y = std::round(1000.0 * std::sin(t));
        r.pieces.push_back({{x - 10, y - 10}, {x + 10, y - 10}, {x + 10, y + 10}, {x - 10, y + 10}});
    }
    return r;
}

void BM_EngineRegionWithPieces(benchmark::State& state) {
    const RegionWithPieces r = MakeRegionWithPieces(static_cast<int>(state.range(0)));
    double area = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CWNGDrawing all(0x886);
        Polygon(r.circle, &all);
        for (const auto& sq : r.pieces) Polygon(sq, &all);
        state.ResumeTiming();
        all.MakeUnionTotal();
        state.PauseTiming();
        area = all.GetArea();
        state.ResumeTiming();
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_EngineRegionWithPieces)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Figures on whole numbers, as a drawing in millimetres holds them: two
// combs whose edges lie along each other and share their corners
// (state.range(1) teeth each, 4 corners a tooth), and the union total of
// rectangles with whole-number corners.  Corners at round coordinates must
// not crowd one place of the crossing nodes' table.
void CombSizes(benchmark::internal::Benchmark* b) {
    for (int teeth : {750, 3250, 13000})
        for (int kind : {0, 1, 2}) b->Args({kind, teeth});
}

void BM_EngineCombs(benchmark::State& state) {
    const bench_shapes::Pair p = bench_shapes::Combs(static_cast<int>(state.range(1)));
    RunEnginePair(state, ToXY(p.a), ToXY(p.b));
}
BENCHMARK(BM_EngineCombs)->Apply(CombSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EngineWholeRectanglesUnionTotal(benchmark::State& state) {
    std::vector<std::vector<XY>> rectangles;
    for (const auto& r : bench_shapes::WholeNumberRectangles(static_cast<int>(state.range(0)))) rectangles.push_back(ToXY(r));
    RunEngineUnionTotal(state, rectangles);
}
BENCHMARK(BM_EngineWholeRectanglesUnionTotal)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef QV_HAVE_GEOS
// The rings of a polygon or of a collection of them.
int Rings(PlanarBooleanBenchGeos& g, const GEOSGeometry* r) {
    int rings = 0;
    const int parts = GEOSGetNumGeometries_r(g.h, r);
    for (int i = 0; i < parts; ++i) {
        const GEOSGeometry* part = GEOSGetGeometryN_r(g.h, r, i);
        if (GEOSGeomTypeId_r(g.h, part) == GEOS_POLYGON) rings += 1 + GEOSGetNumInteriorRings_r(g.h, part);
    }
    return rings;
}

// The operation of state.range(0) on two polygons, timed, with the area of
// the result and the corners of the operands and the result.
void RunGeosPair(benchmark::State& state, const std::vector<XY>& first, const std::vector<XY>& second) {
    PlanarBooleanBenchGeos g;
    GEOSGeometry* a = g.Polygon(first);
    GEOSGeometry* b = g.Polygon(second);
    double area = 0;
    std::size_t corners = 0;
    for (auto _ : state) {
        GEOSGeometry* r = state.range(0) == 0   ? GEOSUnion_r(g.h, a, b)
                          : state.range(0) == 1 ? GEOSIntersection_r(g.h, a, b)
                                                : GEOSDifference_r(g.h, a, b);
        area = g.Area(r);
        // Each ring's closing point repeats its first.
        const int coordinates = GEOSGetNumCoordinates_r(g.h, r);
        corners = first.size() + second.size() + static_cast<std::size_t>(std::max(coordinates - Rings(g, r), 0));
        GEOSGeom_destroy_r(g.h, r);
    }
    state.counters["area"] = area;
    state.counters["corners"] = static_cast<double>(corners);
    GEOSGeom_destroy_r(g.h, a);
    GEOSGeom_destroy_r(g.h, b);
}

// GEOS's booleans of these stars take most of a minute at 16,000 vertices
// (the crossings grow with the square of the vertices): like the engine's,
// they run above 4,000 only with QV_BENCH_ALL_SIZES set.
void BM_GeosStarPolygons(benchmark::State& state) {
    const int n = static_cast<int>(state.range(1));
    if (SkipLarge(state, n, 4000)) return;
    std::mt19937 rng(1);
    const std::vector<XY> a = Star(rng, n, 0, 0);
    RunGeosPair(state, a, Star(rng, n, 400, 300));
}
BENCHMARK(BM_GeosStarPolygons)->Apply(StarSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Above 16,000 vertices, where the engine's outlines do not run, GEOS's
// run only with QV_BENCH_ALL_SIZES set.
void BM_GeosOutlines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(1));
    if (SkipLarge(state, n, 16000)) return;
    std::mt19937 rng(1);
    const std::vector<XY> a = ToXY(bench_shapes::Outline(rng, n, 0, 0));
    RunGeosPair(state, a, ToXY(bench_shapes::Outline(rng, n, 150, 40)));
}
BENCHMARK(BM_GeosOutlines)->Apply(StarSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GeosSharedBoundary(benchmark::State& state) {
    std::mt19937 rng(3);
    const bench_shapes::Pair p = bench_shapes::SharedBoundary(rng, static_cast<int>(state.range(1)));
    RunGeosPair(state, ToXY(p.a), ToXY(p.b));
}
BENCHMARK(BM_GeosSharedBoundary)->Apply(BoundarySizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each group is the union of its squares, as the engine's result covers.
void BM_GeosSquareGroups(benchmark::State& state) {
    PlanarBooleanBenchGeos g;
    const Squares s = MakeSquares(static_cast<int>(state.range(1)));
    auto group = [&](const std::vector<std::vector<XY>>& squares) {
        std::vector<GEOSGeometry*> parts;
        for (const auto& sq : squares) parts.push_back(g.Polygon(sq));
        return GEOSGeom_createCollection_r(g.h, GEOS_GEOMETRYCOLLECTION, parts.data(), static_cast<unsigned>(parts.size()));
    };
    double area = 0;
    for (auto _ : state) {
        GEOSGeometry* r = nullptr;
        if (state.range(0) == 0) {
            std::vector<GEOSGeometry*> parts;
            for (const auto& sq : s.a) parts.push_back(g.Polygon(sq));
            for (const auto& sq : s.b) parts.push_back(g.Polygon(sq));
            GEOSGeometry* all = GEOSGeom_createCollection_r(g.h, GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                            static_cast<unsigned>(parts.size()));
            r = GEOSUnaryUnion_r(g.h, all);
            GEOSGeom_destroy_r(g.h, all);
        } else {
            GEOSGeometry* ga = group(s.a);
            GEOSGeometry* gb = group(s.b);
            GEOSGeometry* ua = GEOSUnaryUnion_r(g.h, ga);
            GEOSGeometry* ub = GEOSUnaryUnion_r(g.h, gb);
            r = state.range(0) == 1 ? GEOSIntersection_r(g.h, ua, ub) : GEOSDifference_r(g.h, ua, ub);
            for (GEOSGeometry* x : {ga, gb, ua, ub}) GEOSGeom_destroy_r(g.h, x);
        }
        area = g.Area(r);
        GEOSGeom_destroy_r(g.h, r);
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_GeosSquareGroups)->Apply(SquareCounts)->Unit(benchmark::kMillisecond)->Iterations(1);

// The area of GEOS's union of the parts, taking them (and freeing them).
double GeosUnionAreaOf(PlanarBooleanBenchGeos& g, std::vector<GEOSGeometry*>& parts) {
    GEOSGeometry* all = GEOSGeom_createCollection_r(g.h, GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                    static_cast<unsigned>(parts.size()));
    GEOSGeometry* u = GEOSUnaryUnion_r(g.h, all);
    const double area = g.Area(u);
    GEOSGeom_destroy_r(g.h, u);
    GEOSGeom_destroy_r(g.h, all);
    return area;
}

void BM_GeosUnionTotal(benchmark::State& state) {
    PlanarBooleanBenchGeos g;
    const Squares s = MakeSquares(static_cast<int>(state.range(0)));
    double area = 0;
    for (auto _ : state) {
        std::vector<GEOSGeometry*> parts;
        for (const auto& sq : s.a) parts.push_back(g.Polygon(sq));
        for (const auto& sq : s.b) parts.push_back(g.Polygon(sq));
        area = GeosUnionAreaOf(g, parts);
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_GeosUnionTotal)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GeosRegionWithPieces(benchmark::State& state) {
    PlanarBooleanBenchGeos g;
    const RegionWithPieces r = MakeRegionWithPieces(static_cast<int>(state.range(0)));
    double area = 0;
    for (auto _ : state) {
        std::vector<GEOSGeometry*> parts;
        parts.push_back(g.Polygon(r.circle));
        for (const auto& sq : r.pieces) parts.push_back(g.Polygon(sq));
        area = GeosUnionAreaOf(g, parts);
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_GeosRegionWithPieces)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_GeosCombs(benchmark::State& state) {
    const bench_shapes::Pair p = bench_shapes::Combs(static_cast<int>(state.range(1)));
    RunGeosPair(state, ToXY(p.a), ToXY(p.b));
}
BENCHMARK(BM_GeosCombs)->Apply(CombSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GeosWholeRectanglesUnionTotal(benchmark::State& state) {
    PlanarBooleanBenchGeos g;
    const auto rectangles = bench_shapes::WholeNumberRectangles(static_cast<int>(state.range(0)));
    double area = 0;
    for (auto _ : state) {
        std::vector<GEOSGeometry*> parts;
        for (const auto& r : rectangles) parts.push_back(g.Polygon(ToXY(r)));
        area = GeosUnionAreaOf(g, parts);
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_GeosWholeRectanglesUnionTotal)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

}  // namespace
