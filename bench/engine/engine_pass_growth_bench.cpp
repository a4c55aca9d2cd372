// How the passes after loading grow with the drawing where each record may
// need something found or moved elsewhere in the array: hatches looking up
// their polygons in the repair pass, generated curve polylines taken out of
// packages, block arrays packed over many runs of deleted records.  Each
// runs at a few sizes (the argument: records, below the 65,535 cells a
// package can count); bench/growth prints the exponent (about 1 when the
// pass is linear).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

std::unique_ptr<CTovwinDoc> PassGrowthDoc(int cells)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(cells + 16);
    return doc;
}

Cgyz PassGrowthCell(uint8_t type, int count = 1)
{
    Cgyz c = {};
    c.bytes[kCellType] = type;
    PrimSetCellCount(&c, count);
    SetCellU8(&c, kCellLineType, 1);
    SetCellU8(&c, kCellWidth, 1);
    return c;
}

Cgyz PassGrowthLine(double x)
{
    Cgyz c = PassGrowthCell(kPrimLine);
    SetCellF64(&c, line_record::kStartX, x);
    SetCellF64(&c, line_record::kEndX, x + 10);
    SetCellF64(&c, line_record::kEndY, 5);
    return c;
}

// Hatches each after its polygon (a one-member extended polygon holding a
// closed polyline), keyed one by one, among lines: about `records` cells.
std::vector<Cgyz> PassGrowthHatches(int records)
{
    std::vector<Cgyz> cells;
    const int hatches = records / 10;
    for (int h = 0; h < hatches; ++h) {
        const int key = h % 60000 + 1;
        Cgyz polygon = PassGrowthCell(kPrimExtPoly, 4);
        SetCellU16(&polygon, extpoly_record::kHatchNo, static_cast<uint16_t>(key));
        cells.push_back(polygon);
        cells.push_back(PassGrowthCell(kPrimPolyline, 3));
        cells.push_back(PassGrowthLine(h));
        cells.push_back(PassGrowthLine(h + 10));
        // The fill's fields run on into the hatch's second and third cells.
        const std::size_t at = cells.size();
        cells.push_back(PassGrowthCell(kPrimHatch, 3));
        cells.push_back(PassGrowthCell(kKindHatchFirst));
        cells.push_back(PassGrowthCell(kKindContinue));
        Cgyz* hatch = &cells[at];
        SetCellU8(hatch, hatch_record::kFillKind, 1);
        SetCellU16(hatch, hatch_record::kKey, static_cast<uint16_t>(key));
        for (int off : {96, 112, 144, 152}) SetCellF64(hatch, off, 10);
        SetCellF64(hatch, 120, 90);
        for (int k = 0; k < 3; ++k) cells.push_back(PassGrowthLine(h + k));
    }
    return cells;
}

// One package of lines, every other record a generated polyline of two
// segments approximating a curve.
std::vector<Cgyz> PassGrowthApproximations(int records)
{
    std::vector<Cgyz> cells = {PassGrowthCell(kPrimPackage)};
    SetCellU8(&cells[0], package_record::kKind, kPackagePlain);
    while (static_cast<int>(cells.size()) < records) {
        Cgyz generated = PassGrowthCell(kPrimPolyline, 3);
        SetCellU8(&generated, polyline_record::kKind, kPolyGenerated);
        cells.push_back(generated);
        cells.push_back(PassGrowthLine(0));
        cells.push_back(PassGrowthLine(10));
        cells.push_back(PassGrowthLine(20));
    }
    PrimSetCellCount(&cells[0], static_cast<int>(cells.size()));
    return cells;
}

void PassGrowthFillDoc(CTovwinDoc& doc, const std::vector<Cgyz>& cells)
{
    doc.m_nUsedCells = 0;
    doc.m_nRecordCount = 0;
    doc.Records()[0] = PassGrowthCell(kPrimEnd);
    doc.AppendRecords(static_cast<int>(cells.size()), cells.data());
}

void BM_EnginePassGrowthHatchPolygons(benchmark::State& state)
{
    const auto cells = PassGrowthHatches(static_cast<int>(state.range(0)));
    auto doc = PassGrowthDoc(static_cast<int>(cells.size()));
    for (auto _ : state) {
        state.PauseTiming();
        PassGrowthFillDoc(*doc, cells);
        state.ResumeTiming();
        doc->RepairRecords(0, 0);
        benchmark::DoNotOptimize(doc->m_nUsedCells);
    }
}
BENCHMARK(BM_EnginePassGrowthHatchPolygons)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_EnginePassGrowthCurveApproximations(benchmark::State& state)
{
    const auto cells = PassGrowthApproximations(static_cast<int>(state.range(0)));
    auto doc = PassGrowthDoc(static_cast<int>(cells.size()));
    for (auto _ : state) {
        state.PauseTiming();
        PassGrowthFillDoc(*doc, cells);
        state.ResumeTiming();
        doc->StripCurveApproximations(0);
        benchmark::DoNotOptimize(doc->m_nUsedCells);
    }
}
BENCHMARK(BM_EnginePassGrowthCurveApproximations)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// A block definition whose records alternate kept and deleted.
void BM_EnginePassGrowthPackBlock(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    auto doc = PassGrowthDoc(16);
    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    block.cells.Allocate(records + 16);
    for (auto _ : state) {
        state.PauseTiming();
        Cgyz* a = block.Records();
        for (int i = 0; i < records; ++i) a[i] = i % 2 ? PassGrowthCell(kPrimDeleted) : PassGrowthLine(i);
        a[records] = PassGrowthCell(kPrimEnd);
        block.SetUsed(records);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->CompactBlockRecords(block));
    }
}
BENCHMARK(BM_EnginePassGrowthPackBlock)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
