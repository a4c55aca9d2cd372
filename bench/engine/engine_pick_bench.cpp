// Picking in the engine view: PickRecord and SearchNearestRecord at 1,000
// random points over 1,000,000 short random lines, and over 1,000,000 mixed
// lines, arcs and polylines, against a plain linear scan of the same
// segments computing the point-segment distance (aim: at most 1.5 times
// the scan) and, with GEOS, an STRtree of the segments (its build time,
// its time per query and the queries after which the build pays off).
// SelectWindow with windows covering 1 % and 10 % of the drawing against
// the linear scan with box tests and an STRtree query followed by
// GEOSCovers.  Counters: us_per_pick, scan_us_per_pick, ratio_to_scan.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

// A million records on a square of side 100,000 leave about one for every 100 x 100 units, so
// shapes at most some 50 units long in each direction are spread thinly.
constexpr int kPickRecords = 1000000;
constexpr int kPickQueries = 1000;
constexpr double kPickSize = 100000;

struct PickSegment {
    double x1, y1, x2, y2;
};

// Holds one drawing twice: as engine records and as plain segments that the scan and the tree work
// on. The query points are stored as well, so each method answers the same questions.
struct PickBenchDrawing {
    ScopedEngineNeighbours hooks;
    std::unique_ptr<CTovwinDoc> doc;
    std::vector<PickSegment> segments;  // every straight piece, for the twins
    std::vector<std::pair<double, double>> points;

    // Without mixed every record is a line and gives one segment. With it, lines, arcs and
    // polylines take turns, giving 333,334 + 3,333,330 + 666,666 = 4,333,330 segments, so the scan
    // has over four times the work for the same number of records.
    explicit PickBenchDrawing(bool mixed)
    {
        InstallEngineView();
        doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(kPickRecords * 3 + 1000);
        std::mt19937 rng(85);
        std::uniform_real_distribution<double> u(0, kPickSize), d(-50, 50);
        for (int i = 0; i < kPickRecords; ++i) {
            const double x = u(rng), y = u(rng);
            const int kind = mixed ? i % 3 : 0;
            if (kind == 0) {
                const double x2 = x + d(rng), y2 = y + d(rng);
                doc->AddLine(x, y, x2, y2, 0, 0);
                segments.push_back({x, y, x2, y2});
            } else if (kind == 1) {
                doc->AddArc(x, y, 30, 0, 90, 0, 0);
                // The arc's chord pieces for the twins (10 of them).
                for (int k = 0; k < 10; ++k) {
                    // Ten chords of 9 degrees cover the quarter circle. At radius 30 a chord
                    // strays from the arc by at most 30 * (1 - cos 4.5°), about 0.09 units.
                    const double a0 = k * 9 * M_PI / 180, a1 = (k + 1) * 9 * M_PI / 180;
                    segments.push_back({x + 30 * std::cos(a0), y + 30 * std::sin(a0), x + 30 * std::cos(a1),
                                        y + 30 * std::sin(a1)});
                }
            } else {
                const double xs[3] = {x, x + d(rng), x + d(rng)}, ys[3] = {y, y + d(rng), y + d(rng)};
                doc->AddPolyline(3, xs, ys, 0, 0, 0, 0, 0);
                segments.push_back({xs[0], ys[0], xs[1], ys[1]});
                segments.push_back({xs[1], ys[1], xs[2], ys[2]});
            }
        }
        doc->m_pView->SetViewPort(0, 0, 1000, 1000);
        // 100,000 units across 1000 pixels puts 100 units on each pixel. The view has to be set
        // before the first pick, and the benchmarks do not change it afterwards.
        doc->m_pView->SetWindow(0, 0, kPickSize, kPickSize, 0);
        for (int q = 0; q < kPickQueries; ++q) points.emplace_back(u(rng), u(rng));
    }
};

// Projects the point on the segment's line and clamps the position to the ends. For (0, 0)-(10, 0)
// and the point (13, 4), t = 130 / 100 = 1.3 becomes 1, and the distance is hypot(3, 4) = 5.
double PickSegmentDistance(const PickSegment& s, double px, double py)
{
    const double bx = s.x2 - s.x1, by = s.y2 - s.y1;
    const double len = bx * bx + by * by;
    // A segment of length zero would divide by zero; t = 0 measures to its start instead.
    double t = len > 0 ? ((px - s.x1) * bx + (py - s.y1) * by) / len : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(px - (s.x1 + t * bx), py - (s.y1 + t * by));
}

// Tests every segment for every point, a thousand million distances on the plain drawing. The
// result is the time for all points together; the caller divides it.
double PickScanMicros(const PickBenchDrawing& d)
{
    const auto t0 = std::chrono::steady_clock::now();
    // Writes to a volatile must be carried out, so the compiler cannot drop the loops whose result
    // nobody reads.
    volatile double sink = 0;
    for (const auto& [px, py] : d.points) {
        double best = 1e300;
        for (const PickSegment& s : d.segments) best = std::fmin(best, PickSegmentDistance(s, px, py));
        sink = sink + best;
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// Shared body of the three pick benchmarks: times the engine, then the scan, then the tree if GEOS
// is there, all on the same drawing and points.
void PickAgainstTheScan(benchmark::State& state, bool mixed, bool search)
{
    // One slot for each kind of drawing, filled on first use and kept. The two benchmarks on mixed
    // records thus share one drawing instead of building it twice.
    static std::unique_ptr<PickBenchDrawing> drawings[2];
    auto& drawing = drawings[mixed ? 1 : 0];
    if (!drawing) drawing = std::make_unique<PickBenchDrawing>(mixed);
    CTovwinView& v = *drawing->doc->m_pView;
    double pickUs = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& [px, py] : drawing->points) {
            // Both methods get the same point and the same 3, 3, so their times can be set side by
            // side.
            const int found = search ? v.SearchNearestRecord(0x10E, 0, px, py, 3, 3, 0, 0, 0)
                                     : v.PickRecord(px, py, 3, 3, 0, 0, 0);
            benchmark::DoNotOptimize(found);
        }
        pickUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
    }
    // The twin after the timed loop (its own clock).
    const double scanUs = PickScanMicros(*drawing);
    // One run answers all 1,000 points, so the total is divided by the runs and then by the
    // points; the scan was made once and is divided by the points only.
    const double perPick = pickUs / runs / kPickQueries, perScan = scanUs / kPickQueries;
    state.counters["us_per_pick"] = perPick;
    state.counters["scan_us_per_pick"] = perScan;
    state.counters["ratio_to_scan"] = perScan > 0 ? perPick / perScan : 0;
#ifdef QV_HAVE_GEOS
    GEOSContextHandle_t h = GEOS_init_r();
    const auto b0 = std::chrono::steady_clock::now();
    GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
    std::vector<GEOSGeometry*> geoms;
    geoms.reserve(drawing->segments.size());
    for (const PickSegment& s : drawing->segments) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, seq, 0, s.x1, s.y1);
        GEOSCoordSeq_setXY_r(h, seq, 1, s.x2, s.y2);
        // The line string takes over the coordinate sequence, so seq is not freed separately.
        geoms.push_back(GEOSGeom_createLineString_r(h, seq));
        // The geometry is passed both for its box and as the stored item, because the nearest
        // search measures to the items and needs them to be geometries. The tree keeps only the
        // pointer; geoms remains the owner.
        GEOSSTRtree_insert_r(h, tree, geoms.back(), geoms.back());
    }
    // Covers creating the geometries as well as inserting them.
    const double buildUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - b0).count();
    const auto q0 = std::chrono::steady_clock::now();
    for (const auto& [px, py] : drawing->points) {
        // The query point is made and freed within the measured span, so it counts towards the
        // time per query.
        GEOSGeometry* p = GEOSGeom_createPointFromXY_r(h, px, py);
        const GEOSGeometry* near = GEOSSTRtree_nearest_r(h, tree, p);
        benchmark::DoNotOptimize(near);
        GEOSGeom_destroy_r(h, p);
    }
    const double queryUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - q0).count() / kPickQueries;
    state.counters["tree_build_ms"] = buildUs / 1000;
    state.counters["tree_us_per_query"] = queryUs;
    // Building is repaid once the time saved per query adds up to it: 1,000,000 us to build, 12 us
    // per pick and 2 us per query give 100,000 queries. Zero means that the tree was not faster
    // per query, so it never pays.
    state.counters["tree_pays_after_queries"] = perPick > queryUs ? buildUs / (perPick - queryUs) : 0;
    // The tree goes first because it points at the geometries, and the context last because each
    // of these calls uses it.
    GEOSSTRtree_destroy_r(h, tree);
    for (GEOSGeometry* g : geoms) GEOSGeom_destroy_r(h, g);
    GEOS_finish_r(h);
#endif
}

void BM_PickRecordShortLines(benchmark::State& state) { PickAgainstTheScan(state, false, false); }
void BM_PickRecordMixed(benchmark::State& state) { PickAgainstTheScan(state, true, false); }
void BM_SearchNearestRecordMixed(benchmark::State& state) { PickAgainstTheScan(state, true, true); }
// A single iteration is already 1,000 picks, and the count is fixed so that the library does not
// raise it.
BENCHMARK(BM_PickRecordShortLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PickRecordMixed)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SearchNearestRecordMixed)->Unit(benchmark::kMillisecond)->Iterations(1);

// Window selections covering 1 % and 10 % of the drawing's area.
void BM_SelectWindow(benchmark::State& state)
{
    // Separate from the drawings of PickAgainstTheScan, so selections made here do not touch the
    // ones used for picking.
    static std::unique_ptr<PickBenchDrawing> drawing;
    if (!drawing) drawing = std::make_unique<PickBenchDrawing>(false);
    CTovwinView& v = *drawing->doc->m_pView;
    // The argument is a share of the area, so the side grows with its root: 1 % gives 10,000 and
    // 10 % about 31,623. Starting at 1000, both windows lie inside the drawing.
    const double side = kPickSize * std::sqrt(state.range(0) / 100.0);
    double selectUs = 0;
    for (auto _ : state) {
        // Runs before the clock is read, so its cost stays out of selectUs.
        drawing->doc->SelectAll(0, 0, 1);
        const auto t0 = std::chrono::steady_clock::now();
        v.SelectWindow(1000, 1000, 1000 + side, 1000 + side, 0);
        selectUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    // The linear twin: box tests of every segment.
    const auto s0 = std::chrono::steady_clock::now();
    int inside = 0;
    for (const PickSegment& s : drawing->segments)
        if (std::fmin(s.x1, s.x2) >= 1000 && std::fmax(s.x1, s.x2) <= 1000 + side && std::fmin(s.y1, s.y2) >= 1000 &&
            std::fmax(s.y1, s.y2) <= 1000 + side)
            ++inside;
    benchmark::DoNotOptimize(inside);
    const double scanUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - s0).count();
    state.counters["select_ms"] = selectUs / static_cast<double>(state.iterations()) / 1000;
    state.counters["scan_ms"] = scanUs / 1000;
    // Left by the window of the last iteration, not a sum over them.
    state.counters["selected"] = drawing->doc->m_nSelected;
#ifdef QV_HAVE_GEOS
    GEOSContextHandle_t h = GEOS_init_r();
    GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
    std::vector<GEOSGeometry*> geoms;
    for (const PickSegment& s : drawing->segments) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, seq, 0, s.x1, s.y1);
        GEOSCoordSeq_setXY_r(h, seq, 1, s.x2, s.y2);
        geoms.push_back(GEOSGeom_createLineString_r(h, seq));
        GEOSSTRtree_insert_r(h, tree, geoms.back(), geoms.back());
    }
    GEOSCoordSequence* ring = GEOSCoordSeq_create_r(h, 5, 2);
    // GEOS accepts a linear ring only if it is closed, hence the fifth point equal to the first.
    const double xs[5] = {1000, 1000 + side, 1000 + side, 1000, 1000};
    const double ys[5] = {1000, 1000, 1000 + side, 1000 + side, 1000};
    for (unsigned k = 0; k < 5; ++k) GEOSCoordSeq_setXY_r(h, ring, k, xs[k], ys[k]);
    // The ring takes over the sequence and the polygon takes over the ring, so destroying window
    // frees all three.
    GEOSGeometry* window = GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, ring), nullptr, 0);
    // The callback is passed as a plain function pointer, so its lambda cannot capture anything.
    // The context, the window and the counter travel through the data pointer instead.
    struct Hits {
        GEOSContextHandle_t h;
        GEOSGeometry* window;
        int count;
    } hits{h, window, 0};
    const auto g0 = std::chrono::steady_clock::now();
    GEOSSTRtree_query_r(
        h, tree, window,
        [](void* item, void* data) {
            auto* hits = static_cast<Hits*>(data);
            // The tree reports items whose boxes meet the window's box, including lines that cross
            // its edge, so each one is tested exactly. GEOS returns 2 for an error, and comparing
            // with 1 keeps that from counting as a hit.
            if (GEOSCovers_r(hits->h, hits->window, static_cast<GEOSGeometry*>(item)) == 1) ++hits->count;
        },
        &hits);
    state.counters["tree_query_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g0).count();
    GEOSGeom_destroy_r(h, window);
    GEOSSTRtree_destroy_r(h, tree);
    for (GEOSGeometry* g : geoms) GEOSGeom_destroy_r(h, g);
    GEOS_finish_r(h);
#endif
}
// The arguments are the percentages that state.range(0) reads.
BENCHMARK(BM_SelectWindow)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
