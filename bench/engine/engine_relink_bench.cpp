// Linked packages rebuilt after a read: RelinkAllPackages on a drawing of
// about a million cells with 10,000 dimensions, 2,000 leaders, 2,000 curve
// definitions and 5,000 block references (1,000 of them inside plain
// packages); one dimension expanded; a 1,000-point B-spline approximated
// at 60 divisions; 100,000 thick polylines given their 3D form.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/records/cell_array.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/document/tovwin_doc.h"

namespace {

// DimensionRecordRoom gives the room to allocate for these values, and the count MakeDimension
// returns trims the vector to the cells really written. The record is handed back, so the caller
// decides whether to append it (RelinkBenchDrawing) or only expand it (BM_ExpandDimension).
std::vector<Cgyz> RelinkBenchDimension(CTovwinDoc& doc, double x)
{
    DimensionBuilderValues v;
    v.x1 = x, v.x2 = x + 100;
    v.ex1 = x, v.ey1 = -50, v.ex2 = x + 100, v.ey2 = -50;
    v.gap1 = v.gap2 = 2;
    v.ext1 = v.ext2 = 3;
    v.value = 100;
    std::vector<Cgyz> cells(static_cast<std::size_t>(CTovwinDoc::DimensionRecordRoom(v)));
    cells.resize(static_cast<std::size_t>(doc.MakeDimension(cells.data(), static_cast<int>(cells.size()), v)));
    return cells;
}

// Cell 0 is the polyline header and the other points - 1 cells are lines, so the argument is also
// the cell count: 5 gives one header and four lines.
std::vector<Cgyz> RelinkBenchCurve(double x, int points, int r)
{
    std::vector<Cgyz> cells(static_cast<std::size_t>(points));
    SetCellU8(cells.data(), kCellType, kPrimPolyline);
    PrimSetCellCount(cells.data(), points);
    SetCellU8(cells.data(), 16, kPolyCubicSpline);
    // The value goes into a single byte, so r must stay within 0 to 255; the callers here pass 8
    // and 60.
    SetCellU8(cells.data(), 19, static_cast<uint8_t>(r));
    for (int i = 1; i < points; ++i) {
        Cgyz* l = cells.data() + i;
        SetCellU8(l, kCellType, kPrimLine);
        PrimSetCellCount(l, 1);
        SetCellF64(l, 16, x + i - 1);
        SetCellF64(l, 24, std::sin(i - 1.0));
        SetCellF64(l, 32, x + i);
        SetCellF64(l, 40, std::sin(static_cast<double>(i)));
    }
    return cells;
}

std::unique_ptr<CTovwinDoc> RelinkBenchDrawing()
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(1100000);
    // The definition "B" is filled in before any AddBlockReference("B") below, so the references
    // have a block to name.
    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    doc->SetLongName(kLongNameBlock, block.header, "B");
    block.cells.Allocate(2);
    doc->MakeLine(block.cells.data(), 0, 0, 10, 0, 0, 0);
    SetCellU8(block.cells.data() + 1, kCellType, kPrimEnd);
    // Two cells are allocated, the line and the end cell, but the used count is 1: the end cell is
    // not counted.
    block.SetUsed(1);
    block.SyncCapacity();
    for (int i = 0; i < 10000; ++i) {
        const auto d = RelinkBenchDimension(*doc, i);
        doc->AppendRecords(static_cast<int>(d.size()), d.data());
    }
    const double xs[3] = {0, 10, 20}, ys[3] = {0, 10, 10};
    std::vector<Cgyz> leader(12);
    // Twelve cells are only the room offered; the returned count cuts the leader to its real
    // length before it is appended 2,000 times.
    leader.resize(static_cast<std::size_t>(
        doc->MakeLeader(leader.data(), 12, 0, 0, 1, 0, 3, xs, ys, nullptr, nullptr, 3, 1, 20, 10, 0, 0, "L")));
    for (int i = 0; i < 2000; ++i) doc->AppendRecords(static_cast<int>(leader.size()), leader.data());
    for (int i = 0; i < 2000; ++i) {
        const auto c = RelinkBenchCurve(i, 5, 8);
        doc->AppendRecords(static_cast<int>(c.size()), c.data());
    }
    for (int i = 0; i < 4000; ++i) doc->AddBlockReference("B", i, 0, 0, 1, 1, 0);
    // 1,000 references inside plain packages, ten to a package.
    const int ref = doc->AddBlockReference("B", 0, 0, 0, 1, 1, 0);
    const int refCells = PrimCellCount(doc->Records() + ref);
    // A copy of the reference's cells, so that building the packages does not depend on a pointer
    // into the document's array while records are being appended to it.
    std::vector<Cgyz> refRec(doc->Records() + ref, doc->Records() + ref + refCells);
    for (int p = 0; p < 100; ++p) {
        std::vector<Cgyz> pkg(1);
        SetCellU8(pkg.data(), kCellType, kPrimPackage);
        for (int k = 0; k < 10; ++k) pkg.insert(pkg.end(), refRec.begin(), refRec.end());
        // The count is set last because it covers the header cell and everything inside: for a
        // reference of n cells it is 1 + 10n.
        PrimSetCellCount(pkg.data(), static_cast<int>(pkg.size()));
        doc->AppendRecords(static_cast<int>(pkg.size()), pkg.data());
    }
    // Plain lines up to about a million cells.
    Cgyz line{};
    // The records added so far count towards the million, so the number of these lines follows
    // from the sizes above; changing a record count leaves the total about the same.
    doc->MakeLine(&line, 0, 0, 1, 1, 0, 0);
    while (doc->m_nUsedCells < 1000000) doc->AppendRecords(1, &line);
    return doc;
}

void BM_RelinkAll(benchmark::State& state)
{
    auto doc = RelinkBenchDrawing();
    for (auto _ : state) {
        doc->RelinkAllPackages();
        benchmark::DoNotOptimize(doc->m_nUsedCells);
    }
    state.counters["cells"] = doc->m_nUsedCells;
}
// One iteration, because the drawing is built once outside the loop and relinked in place: a
// second pass would start from the result of the first.
BENCHMARK(BM_RelinkAll)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExpandDimension(benchmark::State& state)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(3000);
    const auto dim = RelinkBenchDimension(*doc, 0);
    for (auto _ : state) {
        // The returned area lives for one iteration, so releasing it is part of the time measured.
        RecordArea pkg = doc->ExpandDimension(dim.data(), 1);
        benchmark::DoNotOptimize(pkg.count());
    }
}
BENCHMARK(BM_ExpandDimension)->Unit(benchmark::kNanosecond);

void BM_BSplineToPolyline(benchmark::State& state)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(3000);
    // 1,000 cells, that is the header and 999 joined lines.
    const auto curve = RelinkBenchCurve(0, 1000, 60);
    for (auto _ : state) {
        RecordArea area = doc->BSplineToPolyline(curve.data());
        benchmark::DoNotOptimize(area.count());
    }
}
BENCHMARK(BM_BSplineToPolyline)->Unit(benchmark::kMicrosecond);

void BM_ExtrudeThickPolylines(benchmark::State& state)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(3000);
    // A 10 by 10 square whose fifth point repeats the first.
    const double xs[5] = {0, 10, 10, 0, 0}, ys[5] = {0, 0, 10, 10, 0};
    Cgyz poly[8];
    doc->MakePolyline(poly, 5, xs, ys, kPolyPlain, kPolyClosed, 0, 0, 30);
    for (auto _ : state) {
        long long cells = 0;
        // Adding up the cell counts makes use of every result, and the 100,000 calls together make
        // one iteration.
        for (int i = 0; i < 100000; ++i) cells += doc->ExtrudeRecord(poly).count();
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_ExtrudeThickPolylines)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
