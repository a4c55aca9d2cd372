// Hatches of a DXF drawing imported into the engine: 10,000 pattern
// hatches, each a 50-vertex star with a hole and three pattern line
// families (0, 45 and 100 degrees), cut into their pattern lines.  The twin
// in the same run: GEOS cutting the same scan lines with the same polygons
// (each line in the family's frame intersected with the region, as the
// import's builder does).  Aim: within 2 times GEOS.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/dwg_read.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

constexpr int kHatchBenchCount = 10000;
constexpr int kHatchBenchVertices = 50;
// Angles in degrees, paired by index with the spacings below; the file and the GEOS twin both read
// the two arrays, so a change reaches both sides.
constexpr double kHatchBenchAngles[3] = {0, 45, 100};
constexpr double kHatchBenchSpacing[3] = {1.0, 1.3, 1.7};

using HatchBenchRing = std::vector<std::pair<double, double>>;

// The outer star and the hole of hatch i.
void hatch_bench_rings(int i, HatchBenchRing* outer, HatchBenchRing* hole)
{
    // Centres stand 30 apart on a grid 100 wide, so hatch 205 is centred at (150, 60). The star's
    // radius stays within 13.2, so neighbours never overlap.
    const double cx = (i % 100) * 30.0, cy = (i / 100) * 30.0;
    outer->clear();
    hole->clear();
    for (int k = 0; k < kHatchBenchVertices; ++k) {
        const double a = (k + 0.3) * 2 * M_PI / kHatchBenchVertices;
        // The radius stays between 6.8 and 13.2, while the hole's vertices reach at most about
        // 4.12 from this centre, so the hole lies strictly inside the star for every i.
        const double r = 10 + 2.5 * std::sin(7 * a + i) + 0.7 * std::cos(3 * a);
        outer->push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    for (int k = 0; k < 8; ++k) {
        const double a = (k + 0.1) * 2 * M_PI / 8;
        hole->push_back({cx + 1 + 3 * std::cos(a), cy - 0.5 + 3 * std::sin(a)});
    }
}

// Appends one polyline boundary. The first vertex is not repeated at the end, because group 73
// marks the loop as closed; group 93 must equal the number of points that follow.
void hatch_bench_loop(std::string& s, const HatchBenchRing& ring, int flags)
{
    char buf[96];
    s += "92\n" + std::to_string(flags) + "\n72\n0\n73\n1\n93\n" + std::to_string(ring.size()) + "\n";
    for (const auto& p : ring) {
        std::snprintf(buf, sizeof buf, "10\n%.17g\n20\n%.17g\n", p.first, p.second);
        s += buf;
    }
    s += "97\n0\n";
}

// Built on the first call and kept for the process, so callers fetch it before their timed loop.
const std::string& hatch_bench_file()
{
    static const std::string file = [] {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        HatchBenchRing outer, hole;
        char buf[160];
        for (int i = 0; i < kHatchBenchCount; ++i) {
            hatch_bench_rings(i, &outer, &hole);
            // The closing 91 announces two boundary loops, which must match the two calls below,
            // just as 78 further down must match the number of families.
            s += "0\nHATCH\n8\n0\n100\nAcDbEntity\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n2\nUSER\n70\n0\n71\n0\n91\n2\n";
            hatch_bench_loop(s, outer, 3);
            hatch_bench_loop(s, hole, 2);
            s += "75\n0\n76\n1\n52\n0\n41\n1\n77\n0\n78\n3\n";
            for (int f = 0; f < 3; ++f) {
                // The step from one line to the next is perpendicular to the family and d long: 45
                // degrees with d = 1.3 gives about (-0.919, 0.919).
                const double a = kHatchBenchAngles[f] * M_PI / 180, d = kHatchBenchSpacing[f];
                std::snprintf(buf, sizeof buf, "53\n%.17g\n43\n0\n44\n0\n45\n%.17g\n46\n%.17g\n79\n%d\n",
                              kHatchBenchAngles[f], -d * std::sin(a), d * std::cos(a), f == 1 ? 2 : 0);
                s += buf;
                // Only the 45 degree family is dashed, 1.5 drawn and 0.5 skipped; its two 49
                // entries must agree with the count of 2 written after 79.
                if (f == 1) s += "49\n1.5\n49\n-0.5\n";
            }
            s += "98\n0\n";
        }
        return s + "0\nENDSEC\n0\nEOF\n";
    }();
    return file;
}

// Times Import alone: the file is parsed once before the loop, and each pass fills a new document
// whose setup is kept off the clock.
void BM_DxfHatchImport(benchmark::State& state)
{
    const std::string& file = hatch_bench_file();
    CDwgDoc dwg;
    if (!dwg.ReadBytes(file.data(), file.size())) {
        state.SkipWithError("the kit refused the file");
        return;
    }
    dwg.Init(0);
    int records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(3000);
        doc->InitLayoutLimits();
        doc->SetUpLayouts();
        CDwgRead reader;
        reader.Bind(*doc, dwg);
        state.ResumeTiming();
        if (!reader.Import()) state.SkipWithError("the import failed");
        records = doc->m_nUsedCells;
        state.PauseTiming();
        // Freed here while the clock is stopped; otherwise the destructor would run at the end of
        // the scope, after timing resumes.
        doc.reset();
        state.ResumeTiming();
    }
    dwg.Close();
    state.counters["cells"] = records;
    state.SetItemsProcessed(state.iterations() * kHatchBenchCount);
}
BENCHMARK(BM_DxfHatchImport)->Unit(benchmark::kMillisecond);

#ifdef QV_HAVE_GEOS
// Rebuilds the same rings and turns them by minus the family's angle, so that its lines become
// horizontal scans. Making the rings and polygons is part of the measured time.
void BM_DxfHatchImportGeosTwin(benchmark::State& state)
{
    GEOSContextHandle_t h = GEOS_init_r();
    HatchBenchRing outer, hole;
    long pieces = 0;
    for (auto _ : state) {
        pieces = 0;
        for (int i = 0; i < kHatchBenchCount; ++i) {
            hatch_bench_rings(i, &outer, &hole);
            for (int f = 0; f < 3; ++f) {
                const double a = -kHatchBenchAngles[f] * M_PI / 180, c = std::cos(a), s = std::sin(a);
                auto ring = [&](const HatchBenchRing& r, double* ymin, double* ymax, double* xmin, double* xmax) {
                    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(r.size() + 1), 2);
                    // Runs one step past the end and wraps to point 0, since GEOS accepts only
                    // closed rings.
                    for (size_t k = 0; k <= r.size(); ++k) {
                        const auto& p = r[k % r.size()];
                        const double x = c * p.first - s * p.second, y = s * p.first + c * p.second;
                        GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(k), x, y);
                        *ymin = std::min(*ymin, y), *ymax = std::max(*ymax, y);
                        *xmin = std::min(*xmin, x), *xmax = std::max(*xmax, x);
                    }
                    return GEOSGeom_createLinearRing_r(h, seq);
                };
                double ymin = 1e300, ymax = -1e300, xmin = 1e300, xmax = -1e300, u0, u1, u2, u3;
                // The hole's extents go to these throwaway variables; the outer ring's extents
                // already cover it.
                u0 = u2 = 1e300, u1 = u3 = -1e300;
                GEOSGeometry* holes[1] = {ring(hole, &u0, &u1, &u2, &u3)};
                // The polygon takes ownership of both rings, and they of their sequences, so
                // destroying it frees them all.
                GEOSGeometry* poly = GEOSGeom_createPolygon_r(h, ring(outer, &ymin, &ymax, &xmin, &xmax), holes, 1);
                const double d = kHatchBenchSpacing[f];
                // Scans sit at multiples of d from the origin, where the file places the pattern's
                // base. With d = 1.3, a ymin of 17 starts at 16.9, just below the shape, and -17
                // starts at -16.9, the first multiple inside it.
                for (double y = d * std::trunc(ymin / d); y < ymax; y += d) {
                    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
                    // The scan overshoots by 1 on both sides so that its ends lie outside the
                    // polygon.
                    GEOSCoordSeq_setXY_r(h, seq, 0, xmin - 1, y);
                    GEOSCoordSeq_setXY_r(h, seq, 1, xmax + 1, y);
                    GEOSGeometry* line = GEOSGeom_createLineString_r(h, seq);
                    GEOSGeometry* cut = GEOSIntersection_r(h, line, poly);
                    if (cut) {
                        // A scan crossing the hole or a notch in the star comes back as several
                        // pieces. Dashes are not cut here, so this total is not comparable with
                        // the import's cell count.
                        pieces += GEOSGetNumGeometries_r(h, cut);
                        GEOSGeom_destroy_r(h, cut);
                    }
                    GEOSGeom_destroy_r(h, line);
                }
                GEOSGeom_destroy_r(h, poly);
            }
        }
        benchmark::DoNotOptimize(pieces);
    }
    GEOS_finish_r(h);
    state.counters["stretches"] = static_cast<double>(pieces);
    state.SetItemsProcessed(state.iterations() * kHatchBenchCount);
}
BENCHMARK(BM_DxfHatchImportGeosTwin)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
