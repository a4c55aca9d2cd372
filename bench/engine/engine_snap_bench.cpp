// Snapping on 1,000,000 random short lines.  Mode 1 (the walk over the
// whole array) against a plain loop over the same end points (aim: at most
// 1.5 times the loop); mode 4 (the nearest-record search and the pair
// intersections) against a GEOS STRtree query of the aperture box followed
// by GEOSIntersection of the segments found (the ratio and the tree's build
// time are reported); GyzDisplay of the lines through gyzcad.so against
// CTovwinView::Paint called directly (aim: at most 1.05 times).
// Counters: us_per_snap, loop_us_per_snap, ratio_to_loop, tree_build_ms,
// tree_us_per_query, ratio_to_tree, export_ms, direct_ms, ratio_to_direct.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/api/exports/gyzcad.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/image_dc.h"
#include "platform/process/library_symbols.h"
#include "platform/process/shared_library.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

constexpr int kSnapBenchLines = 1000000;
constexpr int kSnapBenchQueries = 200;
constexpr double kSnapBenchSize = 100000;
// Only its address matters: it lies in this program's own image, which lets own_file_path find the
// file it was loaded from.
const int kSnapBenchAnchor = 0;

// The same end points that go into the document, kept apart so that the plain loop, the GEOS tree
// and the exported document all work on identical lines.
struct SnapBenchLine {
    double x1, y1, x2, y2;
};

// The member order matters: hooks is constructed before doc and destroyed after it, so the
// document lives entirely within its lifetime.
struct SnapBenchDrawing {
    ScopedEngineNeighbours hooks;
    std::unique_ptr<CTovwinDoc> doc;
    std::vector<SnapBenchLine> lines;
    std::vector<std::pair<double, double>> points;

    SnapBenchDrawing()
    {
        InstallEngineView();
        doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(kSnapBenchLines + 1000);
        // A fixed seed gives the same drawing on every run with the same standard library, which
        // keeps timings comparable. The query points come from the same generator after the lines,
        // so changing kSnapBenchLines changes the queries too.
        std::mt19937 rng(86);
        std::uniform_real_distribution<double> u(0, kSnapBenchSize), d(-50, 50);
        for (int i = 0; i < kSnapBenchLines; ++i) {
            // The end lies within 50 of the start on each axis, so a line is at most about 71 long
            // and may stick out of the square a little.
            const double x = u(rng), y = u(rng), x2 = x + d(rng), y2 = y + d(rng);
            doc->AddLine(x, y, x2, y2, 0, 0);
            lines.push_back({x, y, x2, y2});
        }
        for (int i = 0; i < kSnapBenchQueries; ++i) points.emplace_back(u(rng), u(rng));
        CTovwinView* v = doc->GetView();
        v->SetViewPort(0, 0, 1000, 1000);
        v->SetWindow(0, 0, kSnapBenchSize, kSnapBenchSize, 0);
        // Used as a distance in drawing units by the loop and the tree query below. With a million
        // lines on 100,000 by 100,000, a 40 by 40 box holds about 0.16 line starts on average, so
        // many queries find little or nothing.
        v->m_dPickTolerance = 20;
    }
};

// Built at the first call and kept until the program ends. The benchmarks call it before their
// loops, so the building is never in their times, and a run that filters them all out does not pay
// for it.
SnapBenchDrawing& SnapBenchShared()
{
    static SnapBenchDrawing drawing;
    return drawing;
}

double SnapBenchMicros(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// The snaps and the loop take turns within one iteration over the same 200 points, each with its
// own clock, so the ratio compares work done under like conditions.
void BM_SnapEndPointLines(benchmark::State& state)
{
    SnapBenchDrawing& d = SnapBenchShared();
    CTovwinView* v = d.doc->GetView();
    ScopedEngineSettings settings;
    engineSettings.m_nSnapMode = 1;
    double snapUs = 0, loopUs = 0, sink = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const auto& [x, y] : d.points) {
            double p[3];
            v->SnapPoint(x, y, &p[0], &p[1], &p[2], 1, 3, 0, 3, 3, 0);
            sink += p[0];
        }
        snapUs += SnapBenchMicros(t0);
        t0 = std::chrono::steady_clock::now();
        // Distances are compared as squares, which saves a root for each end point: a tolerance of
        // 20 becomes 400, and an end exactly 20 away is not taken.
        const double tol2 = v->m_dPickTolerance * v->m_dPickTolerance;
        for (const auto& [x, y] : d.points) {
            // bx starts at the query's own x, so a point with nothing in reach still adds a
            // defined value to sink.
            double best = tol2, bx = x;
            for (const SnapBenchLine& l : d.lines) {
                const double a = (l.x1 - x) * (l.x1 - x) + (l.y1 - y) * (l.y1 - y);
                if (a < best) best = a, bx = l.x1;
                const double b = (l.x2 - x) * (l.x2 - x) + (l.y2 - y) * (l.y2 - y);
                if (b < best) best = b, bx = l.x2;
            }
            sink += bx;
        }
        loopUs += SnapBenchMicros(t0);
    }
    benchmark::DoNotOptimize(sink);
    const double n = static_cast<double>(state.iterations()) * kSnapBenchQueries;
    state.counters["us_per_snap"] = snapUs / n;
    state.counters["loop_us_per_snap"] = loopUs / n;
    // Both totals cover the same queries, so they divide directly without going through n.
    state.counters["ratio_to_loop"] = loopUs > 0 ? snapUs / loopUs : 0;
}

void BM_SnapIntersectionLines(benchmark::State& state)
{
    SnapBenchDrawing& d = SnapBenchShared();
    CTovwinView* v = d.doc->GetView();
    ScopedEngineSettings settings;
    engineSettings.m_nSnapMode = 4;
    double snapUs = 0, sink = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& [x, y] : d.points) {
            double p[3];
            v->SnapPoint(x, y, &p[0], &p[1], &p[2], 1, 3, 0, 3, 3, 0);
            sink += p[0];
        }
        snapUs += SnapBenchMicros(t0);
    }
    benchmark::DoNotOptimize(sink);
    const double n = static_cast<double>(state.iterations()) * kSnapBenchQueries;
    state.counters["us_per_snap"] = snapUs / n;
#ifdef QV_HAVE_GEOS
    GEOSContextHandle_t h = GEOS_init_r();
    auto t0 = std::chrono::steady_clock::now();
    GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
    std::vector<GEOSGeometry*> geoms;
    // Room for all the pointers at once, so growing the vector does not disturb the build time.
    geoms.reserve(d.lines.size());
    for (const SnapBenchLine& l : d.lines) {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, s, 0, l.x1, l.y1);
        GEOSCoordSeq_setXY_r(h, s, 1, l.x2, l.y2);
        // The line string takes over the coordinate sequence, so s is not destroyed here.
        geoms.push_back(GEOSGeom_createLineString_r(h, s));
        // The first pointer supplies the envelope and the second is the item a query hands back.
        // The tree does not own the geometry, so geoms must outlive it.
        GEOSSTRtree_insert_r(h, tree, geoms.back(), geoms.back());
    }
    {
        // The tree is built at its first query.
        GEOSGeometry* none = GEOSGeom_createRectangle_r(h, -2, -2, -1, -1);
        // A throwaway query that puts the build inside buildUs rather than in the first real
        // query. Its callback does nothing, so it does not matter whether a line reaches the box.
        GEOSSTRtree_query_r(h, tree, none, [](void*, void*) {}, nullptr);
        GEOSGeom_destroy_r(h, none);
    }
    const double buildUs = SnapBenchMicros(t0);
    const double tol = v->m_dPickTolerance;
    t0 = std::chrono::steady_clock::now();
    for (const auto& [x, y] : d.points) {
        GEOSGeometry* box = GEOSGeom_createRectangle_r(h, x - tol, y - tol, x + tol, y + tol);
        std::vector<const GEOSGeometry*> found;
        GEOSSTRtree_query_r(
            h, tree, box,
            [](void* item, void* data) {
                // The item is the geometry given at insertion, and data is the address of found
                // passed as the last argument of the query.
                static_cast<std::vector<const GEOSGeometry*>*>(data)->push_back(static_cast<GEOSGeometry*>(item));
            },
            &found);
        // Each pair is intersected once: four lines found make six intersections. The tree
        // compares envelopes only, so found can hold lines that miss the box itself.
        for (std::size_t i = 0; i < found.size(); ++i)
            for (std::size_t j = i + 1; j < found.size(); ++j) {
                // A null result means an error. Segments that do not meet still give an empty
                // geometry, which has to be destroyed like any other.
                GEOSGeometry* c = GEOSIntersection_r(h, found[i], found[j]);
                if (c) GEOSGeom_destroy_r(h, c);
            }
        GEOSGeom_destroy_r(h, box);
    }
    // Already divided by the number of queries, unlike snapUs, which is why the ratio below
    // divides snapUs by n first.
    const double treeUs = SnapBenchMicros(t0) / kSnapBenchQueries;
    state.counters["tree_build_ms"] = buildUs / 1000;
    state.counters["tree_us_per_query"] = treeUs;
    state.counters["ratio_to_tree"] = treeUs > 0 ? snapUs / n / treeUs : 0;
    // The tree goes first because it refers to the geometries, and the context last because every
    // call needs it.
    GEOSSTRtree_destroy_r(h, tree);
    for (GEOSGeometry* g : geoms) GEOSGeom_destroy_r(h, g);
    GEOS_finish_r(h);
#endif
}

// The engine library of this build, bound once.
struct SnapBenchLibrary {
    // The function pointers below are valid only while this library stays loaded, so they are kept
    // together in one object.
    platform::SharedLibrary library;
    // decltype takes the signature from gyzcad.h without calling or linking the function, so the
    // pointer types follow the header.
    decltype(&GyzNew) newDoc = nullptr;
    decltype(&GyzDelete) remove = nullptr;
    decltype(&GyzSetLine) setLine = nullptr;
    decltype(&GyzCreateImageDC) createDC = nullptr;
    decltype(&GyzDeleteImageDC) deleteDC = nullptr;
    decltype(&GyzSetViewPort) viewPort = nullptr;
    decltype(&GyzSetWindow) window = nullptr;
    decltype(&GyzDisplay) display = nullptr;
    bool ok = false;

    SnapBenchLibrary()
    {
        const std::string self = platform::own_file_path(&kSnapBenchAnchor);
        // Cuts the name at the last slash: /a/b/qv_bench gives /a/b, and the library is looked for
        // at /a/b/STD_SYS/gyzcad.so.
        const std::string folder = self.substr(0, self.rfind('/'));
        if (!library.open(folder + "/STD_SYS/gyzcad.so")) return;
        newDoc = reinterpret_cast<decltype(newDoc)>(library.symbol("GyzNew"));
        remove = reinterpret_cast<decltype(remove)>(library.symbol("GyzDelete"));
        setLine = reinterpret_cast<decltype(setLine)>(library.symbol("GyzSetLine"));
        createDC = reinterpret_cast<decltype(createDC)>(library.symbol("GyzCreateImageDC"));
        deleteDC = reinterpret_cast<decltype(deleteDC)>(library.symbol("GyzDeleteImageDC"));
        viewPort = reinterpret_cast<decltype(viewPort)>(library.symbol("GyzSetViewPort"));
        window = reinterpret_cast<decltype(window)>(library.symbol("GyzSetWindow"));
        display = reinterpret_cast<decltype(display)>(library.symbol("GyzDisplay"));
        // True only when all eight functions were found. A library that does not open leaves it
        // false through the early return.
        ok = newDoc && remove && setLine && createDC && deleteDC && viewPort && window && display;
    }
};

void BM_DisplayLinesThroughExport(benchmark::State& state)
{
    // Static, so the library is loaded once and stays loaded however often the benchmark function
    // is entered.
    static SnapBenchLibrary e;
    if (!e.ok) {
        state.SkipWithError("gyzcad.so is not in the system folder beside qv_bench");
        return;
    }
    SnapBenchDrawing& d = SnapBenchShared();
    GyzDocument* doc = e.newDoc();
    // The exported engine gets a document of its own, filled with the same lines; the shared
    // drawing serves only the direct side.
    for (const SnapBenchLine& l : d.lines) e.setLine(doc, l.x1, l.y1, l.x2, l.y2);
    e.viewPort(doc, 0, 0, 1000, 1000);
    e.window(doc, 0, 0, kSnapBenchSize, kSnapBenchSize);
    GyzDC* dc = e.createDC(1000, 1000, 96, 0);
    CTovwinView* v = d.doc->GetView();
    // The same width, height and third argument as the image made through the export, so both
    // sides paint the same number of pixels.
    platform::ImageDC direct(1000, 1000, 96);
    double exportUs = 0, directUs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        e.display(doc, dc, 0);
        exportUs += SnapBenchMicros(t0);
        t0 = std::chrono::steady_clock::now();
        v->Paint(&direct, 0);
        directUs += SnapBenchMicros(t0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["export_ms"] = exportUs / n / 1000;
    state.counters["direct_ms"] = directUs / n / 1000;
    state.counters["ratio_to_direct"] = directUs > 0 ? exportUs / directUs : 0;
    // What the library created is given back through the same library.
    e.deleteDC(dc);
    e.remove(doc);
}

}  // namespace

// One pass is already heavy: 200 queries over a million lines with two ends each make 400 million
// distance tests in the plain loop alone.
BENCHMARK(BM_SnapEndPointLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SnapIntersectionLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DisplayLinesThroughExport)->Unit(benchmark::kMillisecond)->Iterations(2);
