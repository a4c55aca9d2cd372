// The engine's rectangle clip of record runs (1,000,000 lines, 100,000
// arcs), the joining of 100,000 shuffled lines into polylines and the
// triangulation of star polygons of 250 to 16,000 vertices, with twins in
// GEOS (rectangle clip, line merge, constrained triangulation) on the same
// inputs, and the plain walks the join's and the triangulation's bucket
// grids replace.
// Compare the times for the ratios; the Clipper twin of the clip is in
// engine_clip_clipper_bench.cpp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/engine/engine_clip_inputs.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/geometry/regions/polylinize.h"
#include "engine/geometry/regions/rect_clip.h"
#include "engine/geometry/space/polygon_triangulation.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using namespace engine_clip_inputs;

// The area test by the boxes of lines and arcs.
class BoxView : public RecordClipView {
public:
    // Tests the record's box and not its shape. With the rectangle (0, 0)-(100, 100), a line from
    // (-10, 5) to (5, -10) passes the touching test though it runs outside the corner. Records
    // other than lines and arcs are refused.
    bool AreaCheckRecord(const Cgyz* rec, double xmin, double ymin, double xmax, double ymax, int mode,
                         int) override
    {
        double x0, y0, z0, x1, y1, z1;
        if (PrimType(rec) == kPrimLine)
            LineRecordBounds(rec, &x0, &y0, &z0, &x1, &y1, &z1);
        else if (PrimType(rec) == kPrimArc)
            ArcRecordBounds(rec, &x0, &y0, &z0, &x1, &y1, &z1);
        else
            return false;
        // Mode 0 wants the whole box inside, borders included; any other mode is content with a
        // touch. A line from (90, 50) to (110, 50) fails the first and passes the second.
        if (mode == 0) return x0 >= xmin && y0 >= ymin && x1 <= xmax && y1 <= ymax;
        return x0 <= xmax && x1 >= xmin && y0 <= ymax && y1 >= ymin;
    }
    // The runs built here hold only lines and arcs, so the remaining hooks are empty. A run with
    // texts, images or symbols would need real answers from them.
    void GetTextOutline(const Cgyz*, double*, double*) override {}
    void ImageOutline(const Cgyz*, double*, double*) override {}
    RecordArea ExpandSymbol(const Cgyz*) override { return {}; }
    RecordArea ExpandOverlay(const Cgyz*, int) override { return {}; }
    int ExpandArrowhead(const Cgyz*, Cgyz*) override { return 0; }
};

Cgyz LineCell(const Segment& s)
{
    // The braces clear the cell, so fields not set below are zero and not left over from the
    // stack.
    Cgyz c{};
    SetCellU8(&c, kCellType, kPrimLine);
    PrimSetCellCount(&c, 1);
    SetCellF64(&c, 16, s.x1), SetCellF64(&c, 24, s.y1), SetCellF64(&c, 32, s.x2), SetCellF64(&c, 40, s.y2);
    return c;
}

std::vector<Cgyz> LineRun(const std::vector<Segment>& segs)
{
    std::vector<Cgyz> run;
    run.reserve(segs.size());
    for (const Segment& s : segs) run.push_back(LineCell(s));
    return run;
}

std::vector<Cgyz> ArcRun(const std::vector<ArcShape>& arcs)
{
    std::vector<Cgyz> run;
    for (const ArcShape& a : arcs) {
        // An arc takes two cells. The offsets of radius and angles count from the first one, so
        // both cells have to lie in one array while they are written.
        Cgyz c[2] = {};
        SetCellU8(c, kCellType, kPrimArc);
        PrimSetCellCount(c, 2);
        SetCellU8(c + 1, kCellType, kKindContinue);
        SetCellF64(c, 16, a.cx), SetCellF64(c, 24, a.cy), SetCellF64(c, 80, a.r);
        SetCellF64(c, 88, a.start), SetCellF64(c, 96, a.end);
        // The two cells must stay neighbours in this order, because the head's count of 2 claims
        // the cell that follows it.
        run.push_back(c[0]), run.push_back(c[1]);
    }
    return run;
}

void ClipRun(benchmark::State& state, const std::vector<Cgyz>& run)
{
    BoxView view;
    for (auto _ : state) {
        // Made anew in each pass, so no pass inherits the cells of the one before; releasing them
        // is part of the measured time.
        RecordArea area;
        int count = 0;
        ClipRecordArrayToRect(&view, run.data(), static_cast<int>(run.size()), kRectMin, kRectMin, kRectMax, kRectMax,
                              &area, &count);
        benchmark::DoNotOptimize(count);
    }
}

// The argument is the number of lines or arcs; the small sizes are the ones
// the Clipper twins finish at.
void BM_EngineClipLines(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // The input is built before ClipRun starts its loop, so its making is not measured.
    ClipRun(state, LineRun(Segments(n)));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineClipLines)->Arg(1000)->Arg(4000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_EngineClipArcs(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ClipRun(state, ArcRun(Arcs(n)));
    // Counted in arcs, not cells: 100 arcs are a run of 200 cells.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineClipArcs)->Arg(100)->Arg(400)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EngineJoinLines(benchmark::State& state)
{
    const std::vector<Cgyz> run = LineRun(ShuffledChains(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // The join works on the cells and the count it is given, so each pass starts from a fresh
        // copy of the run. The copying is part of the measured time.
        CellArray cells;
        // Twice the number of lines, 40,000 cells for 20,000 lines, leaves space beyond the input
        // cells.
        cells.Allocate(static_cast<int>(run.size()) * 2);
        std::copy(run.begin(), run.end(), cells.data());
        int count = static_cast<int>(run.size());
        // The 1e-9 is the same distance the plain walk below accepts as a joint.
        benchmark::DoNotOptimize(PolyLinizeRecords(&cells, &count, 1e-9, 0, 0, 1));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineJoinLines)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The plain walk: every step looks at every element for the nearest end.
void BM_PlainWalkJoinLines(benchmark::State& state)
{
    const std::vector<Segment> segs = ShuffledChains(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The walk turns elements round in place, so it needs its own copy in each pass.
        std::vector<Segment> s = segs;
        std::vector<char> taken(s.size(), 0);
        int chains = 0;
        for (std::size_t first = 0; first < s.size(); ++first) {
            if (taken[first]) continue;
            ++chains;
            // The walk begins at the first element's start, and that element is not yet marked.
            // The search below finds it at distance 0, and as all earlier elements are taken and
            // ties keep the lower index, it is the one picked first.
            double px = s[first].x1, py = s[first].y1;
            for (;;) {
                long best = -1;
                // Starts as the widest gap allowed and then becomes the smallest distance found.
                double best_d = 1e-9;
                bool rev = false;
                for (std::size_t k = 0; k < s.size(); ++k) {
                    if (taken[k]) continue;
                    const double ds = std::hypot(s[k].x1 - px, s[k].y1 - py), de = std::hypot(s[k].x2 - px, s[k].y2 - py);
                    const double d = std::min(ds, de);
                    // While nothing is found a distance equal to the limit still counts;
                    // afterwards only a smaller one wins, so of equal candidates the first stays.
                    if (d <= best_d && (best < 0 || d < best_d)) best = static_cast<long>(k), best_d = d, rev = de < ds;
                }
                if (best < 0) break;
                taken[best] = 1;
                // Turns the element so that it leads away from the current point. At (5, 0) a line
                // from (9, 0) to (5, 0) has de = 0 and ds = 4, is swapped, and the walk goes on
                // from (9, 0).
                if (rev) std::swap(s[best].x1, s[best].x2), std::swap(s[best].y1, s[best].y2);
                px = s[best].x2, py = s[best].y2;
            }
        }
        benchmark::DoNotOptimize(chains);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Each step scans the whole list, so 20,000 lines already mean more than 400 million looks; hence
// the one small size.
BENCHMARK(BM_PlainWalkJoinLines)->Arg(20000)->Unit(benchmark::kMillisecond);

// Writes a closed 3D polyline: a head cell, then one line cell for each edge, so 250 points give
// 251 cells. The ring closes through the remainder in the index, and the points must not repeat
// the first one at the end.
std::vector<Cgyz> RingRecord(const std::vector<std::pair<double, double>>& star)
{
    std::vector<Cgyz> rec(star.size() + 1);
    SetCellU8(&rec[0], kCellType, kPrimPolyline3D);
    PrimSetCellCount(&rec[0], static_cast<int>(rec.size()));
    SetCellU8(&rec[0], 17, 1);
    for (std::size_t i = 0; i < star.size(); ++i) {
        Cgyz& c = rec[i + 1];
        SetCellU8(&c, kCellType, kPrimLine3D);
        PrimSetCellCount(&c, 1);
        const auto& a = star[i];
        const auto& b = star[(i + 1) % star.size()];
        // The x and y of the start go to 16 and 24, those of the end to 40 and 48. The z values
        // stay zero from the vector's initialisation, so the ring is flat.
        SetCellF64(&c, 16, a.first), SetCellF64(&c, 24, a.second), SetCellF64(&c, 40, b.first),
            SetCellF64(&c, 48, b.second);
    }
    return rec;
}

std::vector<Cgyz> StarRecord(int n) { return RingRecord(Star(n)); }

void BM_EngineTriangulate(benchmark::State& state)
{
    const auto rec = StarRecord(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int n = 0;
        RecordArea out = TriangulatePolygon3D(&n, rec.data(), 0, 0);
        benchmark::DoNotOptimize(n);
    }
    // Hands the vertex count to the fit that Complexity() makes over all sizes.
    state.SetComplexityN(state.range(0));
}
// The sizes double, so the growth can be read from neighbours: about twice the time per step is
// linear, four times is quadratic.
BENCHMARK(BM_EngineTriangulate)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A convex ring (a circle's outline): vertex 0 sees every other vertex, so
// one vertex carries all the diagonals.
void BM_EngineTriangulateConvex(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::pair<double, double>> ring;
    // Vertex n would fall on vertex 0 and is left out, as RingRecord adds the closing edge itself.
    for (int i = 0; i < n; ++i) ring.push_back({100 * std::cos(2 * M_PI * i / n), 100 * std::sin(2 * M_PI * i / n)});
    const auto rec = RingRecord(ring);
    for (auto _ : state) {
        int count = 0;
        RecordArea out = TriangulatePolygon3D(&count, rec.data(), 0, 0);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_EngineTriangulateConvex)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The same triangles by trying every pair against every edge and vertex:
// the cubic search the indexed one replaces (up to 2,000 vertices).
void BM_PlainSearchTriangulate(benchmark::State& state)
{
    const auto rec = StarRecord(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int n = 0;
        RecordArea out = TriangulatePolygon3DByPlainSearch(&n, rec.data(), 0, 0);
        benchmark::DoNotOptimize(n);
    }
}
// Cubic work grows eightfold with each doubling, so 2,000 vertices cost about 512 times as much as
// 250.
BENCHMARK(BM_PlainSearchTriangulate)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

#ifdef QV_HAVE_GEOS
// Ties a GEOS context to a scope. Geometries made with h have to be destroyed before the object
// goes, since its destructor finishes the context.
class Geos {
public:
    Geos() : h(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(h); }
    GEOSGeometry* Line(const std::vector<std::pair<double, double>>& p)
    {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(p.size()), 2);
        for (std::size_t i = 0; i < p.size(); ++i) GEOSCoordSeq_setXY_r(h, s, static_cast<unsigned>(i), p[i].first, p[i].second);
        // The line string takes over the coordinates; the caller owns the returned geometry and
        // has to destroy it.
        return GEOSGeom_createLineString_r(h, s);
    }
    GEOSContextHandle_t h;
};

void GeosClip(benchmark::State& state, const std::vector<std::vector<std::pair<double, double>>>& paths)
{
    Geos g;
    std::vector<GEOSGeometry*> lines;
    for (const auto& p : paths) lines.push_back(g.Line(p));
    for (auto _ : state) {
        long kept = 0;
        for (GEOSGeometry* l : lines) {
            // Each clip returns a new geometry, which is destroyed within the pass; the input
            // lines are untouched and serve all passes.
            GEOSGeometry* c = GEOSClipByRect_r(g.h, l, kRectMin, kRectMin, kRectMax, kRectMax);
            kept += GEOSGetNumGeometries_r(g.h, c);
            GEOSGeom_destroy_r(g.h, c);
        }
        benchmark::DoNotOptimize(kept);
    }
    // Has to happen here, before g leaves the scope and ends the context.
    for (GEOSGeometry* l : lines) GEOSGeom_destroy_r(g.h, l);
}

void BM_GeosClipLines(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::vector<std::pair<double, double>>> paths;
    for (const Segment& s : Segments(n)) paths.push_back({{s.x1, s.y1}, {s.x2, s.y2}});
    GeosClip(state, paths);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GeosClipLines)->Arg(1000)->Arg(4000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_GeosClipArcs(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::vector<std::pair<double, double>>> paths;
    // GEOS has no arcs in this twin: each one is clipped as the polyline of its points, while the
    // engine clips the arc record itself.
    for (const ArcShape& a : Arcs(n)) paths.push_back(ArcPoints(a));
    GeosClip(state, paths);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GeosClipArcs)->Arg(100)->Arg(400)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GeosLineMerge(benchmark::State& state)
{
    Geos g;
    std::vector<GEOSGeometry*> parts;
    for (const Segment& s : ShuffledChains(static_cast<int>(state.range(0))))
        parts.push_back(g.Line({{s.x1, s.y1}, {s.x2, s.y2}}));
    // Takes over the parts, so destroying the collection at the end frees them too.
    GEOSGeometry* all =
        GEOSGeom_createCollection_r(g.h, GEOS_MULTILINESTRING, parts.data(), static_cast<unsigned>(parts.size()));
    for (auto _ : state) {
        // The merge leaves its input alone and returns a new geometry, so no fresh copy is needed
        // per pass as in the engine's join.
        GEOSGeometry* m = GEOSLineMerge_r(g.h, all);
        benchmark::DoNotOptimize(GEOSGetNumGeometries_r(g.h, m));
        GEOSGeom_destroy_r(g.h, m);
    }
    GEOSGeom_destroy_r(g.h, all);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GeosLineMerge)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GeosTriangulate(benchmark::State& state)
{
    Geos g;
    auto star = Star(static_cast<int>(state.range(0)));
    // Repeats the first point to close the ring as GEOS requires: 250 vertices become 251 points.
    // The engine's record gets its closing edge in RingRecord instead.
    star.push_back(star.front());
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(g.h, static_cast<unsigned>(star.size()), 2);
    for (std::size_t i = 0; i < star.size(); ++i)
        GEOSCoordSeq_setXY_r(g.h, s, static_cast<unsigned>(i), star[i].first, star[i].second);
    // Ownership passes from the coordinates to the ring and on to the polygon, so destroying poly
    // releases all three.
    GEOSGeometry* poly = GEOSGeom_createPolygon_r(g.h, GEOSGeom_createLinearRing_r(g.h, s), nullptr, 0);
    for (auto _ : state) {
        GEOSGeometry* t = GEOSConstrainedDelaunayTriangulation_r(g.h, poly);
        benchmark::DoNotOptimize(GEOSGetNumGeometries_r(g.h, t));
        GEOSGeom_destroy_r(g.h, t);
    }
    GEOSGeom_destroy_r(g.h, poly);
}
BENCHMARK(BM_GeosTriangulate)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
