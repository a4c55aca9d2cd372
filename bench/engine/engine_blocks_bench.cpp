// Block references expanded: one reference to a definition of 10,000 mixed
// records (lines, circles, arcs, texts and polylines with an arc, under a
// turned, scaled placement), reported per output cell; and 10,000
// references to 100 definitions of 100 records each (one million cells
// written), reported per reference.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/document/cell_array.h"
#include "engine/document/tovwin_doc.h"

namespace {

void FillBlockBench(CTovwinDoc& doc, BlockDefinition& def, const char* name, int records)
{
    doc.SetLongName(kLongNameBlock, def.header, name);
    std::vector<Cgyz> cells;
    Cgyz buf[8];
    const double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10};
    for (int i = 0; i < records; ++i) {
        const double x = i % 100, y = i / 100.0;
        int n = 0;
        switch (i % 5) {
        case 0: n = doc.MakeLine(buf, x, y, x + 5, y + 3, 0, 0); break;
        case 1: n = doc.MakeCircle(buf, x, y, 2, 0, 0); break;
        case 2: n = doc.MakeArc(buf, x, y, 2, 30, 200, 0, 0); break;
        case 3: n = doc.MakeText(buf, "ABC", x, y, 0, 0, 0, nullptr, 0, 0); break;
        default: n = doc.MakePolyline(buf, 4, xs, ys, 0, 1, 0, 0, 0); break;
        }
        cells.insert(cells.end(), buf, buf + n);
    }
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
    const Cgyz* ref = doc->Records() + at;
    long long cells = 0;
    for (auto _ : state) {
        RecordArea out = doc->ExpandBlockReference(ref);
        cells += out.count();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(cells);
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
    state.counters["cells"] = static_cast<double>(cells) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ExpandManyReferences)->Unit(benchmark::kMillisecond);

}  // namespace
