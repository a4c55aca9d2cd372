// Block references expanded: one reference to a definition of 10,000 mixed
// records (lines, circles, arcs, texts and polylines with an arc, under a
// turned, scaled placement), reported per output cell; and 10,000
// references to 100 definitions of 100 records each (one million cells
// written), reported per reference; the same references given their block
// packages in the document; and the hatch package of a 1,000-vertex polygon
// filled with about 10,000 lines, beside GEOS cutting the same lines with
// the same polygon (the aim: at most twice GEOS's time).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/cell_array.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/gyz_buf.h"
#include "engine/geometry/regions/hatch_fills.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

// Measures how fast block references are expanded and hatch lines are cut by a polygon.
// FillBlockBench fills definitions with mixed records through the document's own Make methods, and
// the reference benchmarks then add references by name, so a definition has to be filled and named
// first. Expansion either returns a separate area or, for packages, appends to the document, which
// is then rolled back after each pass. The hatch benchmark and its GEOS twin, built only with
// QV_HAVE_GEOS, get their ring and hatch from the same function, so both cut equal input.
void FillBlockBench(CTovwinDoc& doc, BlockDefinition& def, const char* name, int records)
{
    doc.SetLongName(kLongNameBlock, def.header, name);
    std::vector<Cgyz> cells;
    // Holds one record at a time. The Make methods return the number of cells they wrote, so a
    // record of more than eight cells would need a larger buffer.
    Cgyz buf[8];
    const double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10};
    for (int i = 0; i < records; ++i) {
        // Spreads the records over rows of 100 that climb slowly: record 250 lies at (50, 2.5).
        const double x = i % 100, y = i / 100.0;
        int n = 0;
        // The five kinds come in turn, so 10,000 records hold 2,000 of each. The polyline ignores
        // x and y and lies on the same square each time.
        switch (i % 5) {
        case 0: n = doc.MakeLine(buf, x, y, x + 5, y + 3, 0, 0); break;
        case 1: n = doc.MakeCircle(buf, x, y, 2, 0, 0); break;
        case 2: n = doc.MakeArc(buf, x, y, 2, 30, 200, 0, 0); break;
        case 3: n = doc.MakeText(buf, "ABC", x, y, 0, 0, 0, nullptr, 0, 0); break;
        default: n = doc.MakePolyline(buf, 4, xs, ys, 0, 1, 0, 0, 0); break;
        }
        cells.insert(cells.end(), buf, buf + n);
    }
    // One cell more than the records need, for the end mark written behind them. SetUsed is given
    // the count without that mark.
    def.cells.Allocate(static_cast<int>(cells.size()) + 1);
    std::copy(cells.begin(), cells.end(), def.cells.data());
    SetCellU8(def.cells.data() + cells.size(), kCellType, kPrimEnd);
    def.SetUsed(static_cast<int>(cells.size()));
    def.SyncCapacity();
}

void BM_ExpandLargeDefinition(benchmark::State& state)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(3000);
    FillBlockBench(*doc, doc->m_Blocks[doc->m_nBlocks++], "Large", 10000);
    const int at = doc->AddBlockReference("Large", 100, 50, 0, 2, 2, 30);
    // The reference comes back as an index and is turned into a pointer only here, after the last
    // addition to the document.
    const Cgyz* ref = doc->Records() + at;
    long long cells = 0;
    for (auto _ : state) {
        RecordArea out = doc->ExpandBlockReference(ref);
        cells += out.count();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(cells);
    // An inverted rate is time per cell, held in seconds: 50,000,000 cells in one second give
    // 2e-8, which the console shows as 20n.
    state.counters["ns_per_cell"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExpandLargeDefinition)->Unit(benchmark::kMillisecond);

void BM_ExpandManyReferences(benchmark::State& state)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(30000);
    for (int b = 0; b < 100; ++b) {
        const std::string name = "D" + std::to_string(b);
        FillBlockBench(*doc, doc->m_Blocks[doc->m_nBlocks++], name.c_str(), 100);
    }
    std::vector<int> refs;
    for (int r = 0; r < 10000; ++r) {
        const std::string name = "D" + std::to_string(r % 100);
        // The remainder picks both the definition and the column, and r / 100 is an integer
        // division giving the row. Reference 1234 uses D34, lies at (6800, 2400) and is turned by
        // 154.
        refs.push_back(doc->AddBlockReference(name.c_str(), r % 100 * 200.0, r / 100 * 200.0, 0, 1, 1, r % 360));
    }
    long long cells = 0;
    for (auto _ : state) {
        for (int at : refs) {
            RecordArea out = doc->ExpandBlockReference(doc->Records() + at);
            cells += out.count();
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * 10000);
    // The sum over all passes is divided by their number, so the counter shows the cells of one
    // pass however many passes run.
    state.counters["cells"] = static_cast<double>(cells) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ExpandManyReferences)->Unit(benchmark::kMillisecond);

void BM_BuildManyBlockPackages(benchmark::State& state)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(30000);
    for (int b = 0; b < 100; ++b) {
        const std::string name = "D" + std::to_string(b);
        FillBlockBench(*doc, doc->m_Blocks[doc->m_nBlocks++], name.c_str(), 100);
    }
    std::vector<int> refs;
    for (int r = 0; r < 10000; ++r) {
        const std::string name = "D" + std::to_string(r % 100);
        refs.push_back(doc->AddBlockReference(name.c_str(), r % 100 * 200.0, r / 100 * 200.0, 0, 1, 1, r % 360));
    }
    // Taken after the last reference is added: this is the state each pass must start from.
    const int used = doc->m_nUsedCells, records = doc->m_nRecordCount;
    long long cells = 0;
    for (auto _ : state) {
        for (int at : refs) benchmark::DoNotOptimize(doc->BuildBlockPackage(at));
        // The packages are appended to the document's own cells, so the growth of the used count
        // is what this pass wrote.
        cells += doc->m_nUsedCells - used;
        // The rollback stays outside the measured time. Without it each pass would start with a
        // longer document than the one before. The indices in refs stay good, as they lie below
        // the restored end.
        state.PauseTiming();
        doc->m_nUsedCells = used;
        doc->m_nRecordCount = records;
        // The packages were written from this cell on, so the end mark has to be put back where
        // the records now stop.
        SetCellU8(doc->Records() + used, kCellType, kPrimEnd);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * 10000);
    state.counters["ns_per_cell"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildManyBlockPackages)->Unit(benchmark::kMillisecond);

// A wavy ring of 1,000 vertices about (500, 500) hatched by horizontal lines
// 0.1 apart (about 10,000 of them over its box).
struct HatchBenchArea {
    // The first two hold the ring and the hatch as engine records; points keeps the same vertices
    // as plain numbers for GEOS.
    std::vector<Cgyz> polygon, hatch;
    std::vector<std::pair<double, double>> points;
};

HatchBenchArea MakeHatchBenchArea(CTovwinDoc& doc)
{
    HatchBenchArea area;
    for (int k = 0; k < 1000; ++k) {
        // Even vertices lie at radius 496 and odd ones at 500, which makes the waves. The vertex
        // count is even, so the pattern also alternates across the closing edge.
        const double a = 2 * M_PI * k / 1000, r = (k % 2) ? 500 : 496;
        area.points.emplace_back(500 + r * std::cos(a), 500 + r * std::sin(a));
    }
    // Two head cells come before the 1,000 edges. The outer record counts all 1,002 cells, the
    // polyline inside it the 1,001 from its own head on; the two counts must change together with
    // the number of vertices.
    area.polygon.assign(2 + 1000, Cgyz{});
    area.polygon[0].bytes[kCellType] = kPrimExtPoly;
    PrimSetCellCount(&area.polygon[0], 1002);
    SetCellU16(&area.polygon[0], 28, 1);
    area.polygon[1].bytes[kCellType] = kPrimPolyline;
    PrimSetCellCount(&area.polygon[1], 1001);
    SetCellU8(&area.polygon[1], 17, 1);
    for (int k = 0; k < 1000; ++k) {
        const auto& p = area.points[k];
        // The remainder closes the ring: edge 999 runs from vertex 999 back to vertex 0.
        const auto& q = area.points[(k + 1) % 1000];
        doc.MakeLine(&area.polygon[2 + k], p.first, p.second, q.first, q.second, 0, 0);
        SetCellU8(&area.polygon[2 + k], kCellFlag, kFlagChild);
    }
    area.hatch.assign(2, Cgyz{});
    area.hatch[0].bytes[kCellType] = kPrimHatch;
    PrimSetCellCount(&area.hatch[0], 2);
    SetCellU16(&area.hatch[0], 18, 1);
    area.hatch[1].bytes[kCellType] = kKindHatchFirst;
    SetCellF64(&area.hatch[1], 24, 0.05);
    // The spacing of the lines: the ring's box is about 1,000 high, so 1,000 / 0.1 gives about
    // 10,000 lines.
    SetCellF64(&area.hatch[1], 32, 0.1);
    return area;
}

void BM_HatchPackageOfRing(benchmark::State& state)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(3000);
    HatchBenchArea area = MakeHatchBenchArea(*doc);
    long long cells = 0;
    for (auto _ : state) {
        RecordArea package = doc->BuildHatchPackage(area.polygon.data(), area.hatch.data());
        cells += package.count();
        benchmark::DoNotOptimize(package.data());
    }
    state.counters["cells"] = static_cast<double>(cells) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HatchPackageOfRing)->Unit(benchmark::kMillisecond);

#ifdef QV_HAVE_GEOS
void BM_HatchPackageOfRingGeos(benchmark::State& state)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(3000);
    HatchBenchArea area = MakeHatchBenchArea(*doc);
    double x0, y0, z0, x1, y1, z1;
    // The box and the uncut lines are made once before the loop, so the measured time holds the
    // building of the GEOS lines, the cut and the length, but not the filling.
    doc->GetRecordExtents(area.polygon.data(), &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
    CGyzBuf lines;
    FillHatchLines(&lines, area.hatch.data(), x0, y0, x1, y1);
    GEOSContextHandle_t h = GEOS_init_r();
    // GEOS wants a ring's first point repeated at its end, hence 1,001 points; k % 1000 turns the
    // last one into point 0.
    GEOSCoordSequence* ring = GEOSCoordSeq_create_r(h, 1001, 2);
    for (unsigned k = 0; k <= 1000; ++k)
        GEOSCoordSeq_setXY_r(h, ring, k, area.points[k % 1000].first, area.points[k % 1000].second);
    // The ring takes over the coordinates and the polygon takes over the ring, so only the region
    // is destroyed later.
    GEOSGeometry* region = GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, ring), nullptr, 0);
    double length = 0;
    for (auto _ : state) {
        std::vector<GEOSGeometry*> parts;
        parts.reserve(static_cast<std::size_t>(lines.m_nCount));
        for (int i = 0; i < lines.m_nCount; ++i) {
            const Cgyz* l = lines.m_pRec + i;
            GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, 2, 2);
            // A line cell holds its start x and y at 16 and 24 and its end at 32 and 40.
            GEOSCoordSeq_setXY_r(h, s, 0, CellF64(l, 16), CellF64(l, 24));
            GEOSCoordSeq_setXY_r(h, s, 1, CellF64(l, 32), CellF64(l, 40));
            parts.push_back(GEOSGeom_createLineString_r(h, s));
        }
        // The collection takes over the line geometries, though not the array of pointers, so
        // destroying it frees them all and parts must not be freed one by one.
        GEOSGeometry* all = GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, parts.data(),
                                                        static_cast<unsigned>(parts.size()));
        GEOSGeometry* cut = GEOSIntersection_r(h, all, region);
        double l = 0;
        GEOSLength_r(h, cut, &l);
        length += l;
        GEOSGeom_destroy_r(h, cut);
        GEOSGeom_destroy_r(h, all);
    }
    benchmark::DoNotOptimize(length);
    // Geometries have to be destroyed while their context still exists, so the context is finished
    // last.
    GEOSGeom_destroy_r(h, region);
    GEOS_finish_r(h);
    state.counters["lines"] = lines.m_nCount;
}
BENCHMARK(BM_HatchPackageOfRingGeos)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
