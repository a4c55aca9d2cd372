// The drawing extents over a million mixed records (time per record), the
// gathering of the selected records (every other one selected) against
// the run-by-run move it replaces (quadratic: 10,000 and 100,000 records
// only; read the growth with bench/growth), and the layout set-up of a
// million records over 126 layouts in one walk against one walk per
// layout.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/geometry/builders/record_cell_builders.h"

namespace {

// Prepared cell vectors are appended to a document, and one of its passes is then timed. The
// extents benchmark fills its document once, before the loop. Gathering and the layout set-up move
// records about, so their loops empty and refill the document in every round with the clock
// paused. Each of these two is a template whose bool parameter picks one of two ways to do the
// work, so both ways start from the same records.
constexpr int kMillion = 1000000;

std::unique_ptr<CTovwinDoc> ExtentsDoc(int cells)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(cells + 2000);
    return doc;
}

// count is the number of cells in the whole record, head included. Coordinates stay zero until the
// caller sets them, and the same helper makes the end mark of an emptied document.
Cgyz ExtentsHead(uint8_t type, int count = 1)
{
    Cgyz c = {};
    c.bytes[kCellType] = type;
    PrimSetCellCount(&c, count);
    PrimSetLayer(1, &c);
    return c;
}

// Lines, circles, arcs, points and three-member polylines, in turn.
std::vector<Cgyz> MixedRecords(int records)
{
    std::vector<Cgyz> cells;
    // Five records take 1 + 2 + 2 + 1 + 3 = 9 cells, so two a record is enough: a million records
    // fill 1,800,000 cells.
    cells.reserve(static_cast<std::size_t>(records) * 2);
    for (int i = 0; i < records; ++i) {
        // Both divisions are on integers, so the records stand on whole units, 1000 a row: record
        // 2503 is at (503, 2).
        const double x = i % 1000, y = i / 1000;
        switch (i % 5) {
        case 0: {
            Cgyz c = ExtentsHead(kPrimLine);
            SetCellF64(&c, 16, x);
            SetCellF64(&c, 24, y);
            SetCellF64(&c, 32, x + 3);
            SetCellF64(&c, 40, y + 1);
            cells.push_back(c);
            break;
        }
        case 1:
        case 2: {
            Cgyz arc[2];
            // Circle and arc share this builder. Case 1 goes from 0 to 360 and has its type
            // changed to a circle on the next line; case 2 goes from 30 to 200 and keeps the type
            // the builder gave it.
            PrimInitArcCells(arc, x, y, 2, i % 5 == 1 ? 0 : 30, i % 5 == 1 ? 360 : 200, 0, 0);
            if (i % 5 == 1) SetCellU8(arc, kCellType, kPrimCircle);
            PrimSetLayer(1, arc);
            cells.push_back(arc[0]);
            cells.push_back(arc[1]);
            break;
        }
        case 3: {
            Cgyz c = ExtentsHead(kPrimPoint);
            SetCellF64(&c, 16, x);
            SetCellF64(&c, 24, y);
            cells.push_back(c);
            break;
        }
        default: {
            // The 3 includes the head, so exactly two lines follow.
            cells.push_back(ExtentsHead(kPrimPolyline, 3));
            for (int k = 0; k < 2; ++k) {
                Cgyz c = ExtentsHead(kPrimLine);
                SetCellF64(&c, 16, x + k);
                SetCellF64(&c, 24, y);
                SetCellF64(&c, 32, x + k + 1);
                SetCellF64(&c, 40, y + 1);
                cells.push_back(c);
            }
            break;
        }
        }
    }
    return cells;
}

void BM_EngineDrawingExtents(benchmark::State& state)
{
    const std::vector<Cgyz> cells = MixedRecords(kMillion);
    auto doc = ExtentsDoc(static_cast<int>(cells.size()));
    doc->AppendRecords(static_cast<int>(cells.size()), cells.data());
    for (auto _ : state) {
        doc->ComputeDrawingExtents(1, 0, 0, 0);
        benchmark::DoNotOptimize(doc->m_dExtents[3]);
    }
    state.counters["time_per_record"] = benchmark::Counter(static_cast<double>(kMillion) * state.iterations(),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineDrawingExtents)->Unit(benchmark::kMillisecond);

// records one-cell lines, every other one selected.
std::vector<Cgyz> HalfSelected(int records)
{
    std::vector<Cgyz> cells(static_cast<std::size_t>(records), ExtentsHead(kPrimLine));
    // Selecting the even indexes leaves no two selected records side by side. Every run is then
    // one record long, the worst case for moving run by run: 100,000 records make 50,000 runs.
    for (int i = 0; i < records; i += 2) SetCellU8(&cells[static_cast<std::size_t>(i)], kCellFlag, 0x01);
    return cells;
}

template <bool RunByRun>
void GatherBench(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const std::vector<Cgyz> cells = HalfSelected(records);
    auto doc = ExtentsDoc(records);
    for (auto _ : state) {
        state.PauseTiming();
        // Gathering changes the order of the records, so each round must start again from the
        // alternating pattern. The zero count and the end mark at index 0 together make the
        // document empty.
        doc->m_nUsedCells = 0;
        doc->Records()[0] = ExtentsHead(kPrimEnd);
        doc->AppendRecords(records, cells.data());
        state.ResumeTiming();
        int first = 0, count = 0;
        if (RunByRun)
            doc->GatherSelectedRecordsRunByRun(&first, &count);
        else
            doc->GatherSelectedRecords(&first, &count);
        benchmark::DoNotOptimize(first);
    }
    state.counters["time_per_record"] = benchmark::Counter(static_cast<double>(records) * state.iterations(),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineGatherSelected(benchmark::State& state) { GatherBench<false>(state); }
void BM_EngineGatherSelectedRunByRun(benchmark::State& state) { GatherBench<true>(state); }
BENCHMARK(BM_EngineGatherSelected)->Arg(10000)->Arg(100000)->Arg(kMillion)->Unit(benchmark::kMillisecond);
// From 10,000 to 100,000 records a quadratic method takes about a hundred times as long and a
// linear one about ten times, so one iteration of each size shows the difference.
BENCHMARK(BM_EngineGatherSelectedRunByRun)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A million lines spread over layouts 1..126 (and the model).
std::vector<Cgyz> OnLayouts()
{
    std::vector<Cgyz> cells(kMillion, ExtentsHead(kPrimLine));
    // The remainder runs from 0 to 126, so neighbouring records never share a layout. As 1,000,000
    // = 127 x 7874 + 2, layouts 0 and 1 get 7875 lines and the others 7874.
    for (int i = 0; i < kMillion; ++i) PrimSetLayoutNo(i % 127, &cells[static_cast<std::size_t>(i)]);
    return cells;
}

template <bool PerLayout>
void LayoutSetUpBench(benchmark::State& state)
{
    const std::vector<Cgyz> cells = OnLayouts();
    auto doc = ExtentsDoc(kMillion);
    for (auto _ : state) {
        state.PauseTiming();
        doc->m_nUsedCells = 0;
        doc->Records()[0] = ExtentsHead(kPrimEnd);
        doc->AppendRecords(kMillion, cells.data());
        // The last round left its records in the layout slots, so emptying the main records alone
        // would not restore the starting state.
        doc->FreeAllLayoutSlots();
        state.ResumeTiming();
        // These two calls are timed in both variants, so the difference between the results comes
        // from the branch below.
        doc->InitLayoutLimits();
        doc->CollectLayoutRecords();
        if (PerLayout) {
            for (int n = 1; n <= kLastLayoutNo; ++n) {
                const int c = doc->CountLayoutCells(n);
                // The slot must exist before records are moved into it. It gets 1000 cells to
                // spare, 8874 for a layout of 7874 lines, and a layout without cells gets no slot.
                if (c > 0) doc->AllocLayoutSlot(n, c + 1000);
                doc->MoveRecordsToLayout(n);
            }
        } else {
            // All slots are allocated before the move, which then has a place for the records of
            // every layout.
            doc->AllocLayoutSlots();
            doc->MoveAllLayoutRecords();
        }
        // 126 is the highest layout number OnLayouts gives out, so this reads a slot that both
        // variants must have filled.
        benchmark::DoNotOptimize(doc->m_LayoutCells[126].usedCells);
    }
    state.counters["time_per_record"] = benchmark::Counter(static_cast<double>(kMillion) * state.iterations(),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineLayoutSetUp(benchmark::State& state) { LayoutSetUpBench<false>(state); }
void BM_EngineLayoutSetUpPerLayout(benchmark::State& state) { LayoutSetUpBench<true>(state); }
BENCHMARK(BM_EngineLayoutSetUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineLayoutSetUpPerLayout)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
