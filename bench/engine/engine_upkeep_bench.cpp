// Keeping a document in shape: packing a million records of which half are
// deleted, and fresh block keys for pasted pairs.  The indexed renumbering
// is set beside the plain walk with one search per pair (quadratic, so it
// runs on a tenth of the records and pairs); compare their time per pair.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

constexpr int kEngineUpkeepBenchRecords = 1000000;

// The 16 cells beyond the records are spare room, so that a full load with its end marker does not
// fill the document to the brim.
std::unique_ptr<CTovwinDoc> EmptyDoc(int cells)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(cells + 16);
    return doc;
}

// A record of a single cell, zero except for type, cell count, kind at byte 16 and key. The key is
// cut to 16 bits, so 65536 would be stored as 0.
Cgyz Head(uint8_t type, int key = 0, uint8_t kind = 0)
{
    Cgyz c = {};
    c.bytes[kCellType] = type;
    PrimSetCellCount(&c, 1);
    SetCellU8(&c, 16, kind);
    SetCellU16(&c, kCellKey, static_cast<uint16_t>(key));
    return c;
}

void BM_EngineCompactHalfDeleted(benchmark::State& state)
{
    auto doc = EmptyDoc(kEngineUpkeepBenchRecords);
    std::vector<Cgyz> cells(kEngineUpkeepBenchRecords);
    // Odd indexes are deleted and even ones are lines, so 500,000 records survive and the gaps are
    // spread evenly.
    for (int i = 0; i < kEngineUpkeepBenchRecords; ++i) cells[i] = Head(i % 2 ? kPrimDeleted : kPrimLine);
    for (auto _ : state) {
        // Compacting uses up its own input, so the document is emptied and refilled before each
        // pass with the clock stopped.
        state.PauseTiming();
        doc->m_nUsedCells = 0;
        doc->Records()[0] = Head(kPrimEnd);
        doc->AppendRecords(kEngineUpkeepBenchRecords, cells.data());
        state.ResumeTiming();
        doc->CompactRecords();
        benchmark::DoNotOptimize(doc->m_nUsedCells);
    }
    state.counters["time_per_record"] = benchmark::Counter(static_cast<double>(kEngineUpkeepBenchRecords) * state.iterations(),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineCompactHalfDeleted)->Unit(benchmark::kMillisecond);

// records lines, then pairs pasted block packages with their references,
// all keyed 1 (every pair collides).
std::vector<Cgyz> PastedPairs(int records, int pairs)
{
    std::vector<Cgyz> cells;
    cells.reserve(records);
    // With 1,000,000 records and 10,000 pairs this gives 980,000 lines followed by 20,000 pair
    // cells. records must be at least twice pairs, or the start index worked out in RenumberBlocks
    // goes negative.
    for (int i = 0; i < records - 2 * pairs; ++i) cells.push_back(Head(kPrimLine));
    for (int p = 0; p < pairs; ++p) {
        cells.push_back(Head(kPrimPackage, 1, kPackageBlock));
        cells.push_back(Head(kPrimBlock, 1));
    }
    return cells;
}

int PlainRenumberBlocks(CTovwinDoc& doc, int start)
{
    Cgyz* a = doc.Records();
    // Asked for once and then counted up locally, so the cost per pair is the search for the
    // reference and not a new key lookup.
    int next = doc.NextBlockKey(1);
    int count = 0;
    PrimWalk(a, start, doc.m_nUsedCells, PrimStep::IntoPlain, [&](int i) {
        if (PrimType(a + i) != kPrimPackage || CellU8(a + i, 16) != kPackageBlock) return true;
        int old = CellU16(a + i, kCellKey);
        // Key 0 counts as no key. The search begins at start each time; references already handled
        // carry new keys and no longer match, so pair p has to pass p earlier ones, which makes
        // the walk quadratic.
        int p = old ? doc.FindBlockReference(old, start) : -1;
        if (p < 0) return true;
        SetCellU16(a + i, kCellKey, static_cast<uint16_t>(next));
        SetCellU16(a + p, kCellKey, static_cast<uint16_t>(next));
        ++next;
        ++count;
        return true;
    });
    return count;
}

template <bool kIndexed>
void RenumberBlocks(benchmark::State& state, int records, int pairs)
{
    auto doc = EmptyDoc(records);
    const auto cells = PastedPairs(records, pairs);
    // Index of the first pasted package; it must agree with the number of lines PastedPairs puts
    // in front.
    const int start = records - 2 * pairs;
    for (auto _ : state) {
        // The renumbering leaves distinct keys behind, so the colliding ones are loaded again
        // before each pass, untimed.
        state.PauseTiming();
        doc->m_nUsedCells = 0;
        doc->Records()[0] = Head(kPrimEnd);
        doc->AppendRecords(records, cells.data());
        state.ResumeTiming();
        int n = kIndexed ? doc->RenumberBlockKeys(start) : PlainRenumberBlocks(*doc, start);
        benchmark::DoNotOptimize(n);
    }
    state.counters["time_per_pair"] = benchmark::Counter(static_cast<double>(pairs) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineRenumberBlockKeysIndexed(benchmark::State& state) { RenumberBlocks<true>(state, kEngineUpkeepBenchRecords, 10000); }
void BM_EngineRenumberBlockKeysPlain(benchmark::State& state) { RenumberBlocks<false>(state, kEngineUpkeepBenchRecords / 10, 1000); }
BENCHMARK(BM_EngineRenumberBlockKeysIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineRenumberBlockKeysPlain)->Unit(benchmark::kMillisecond);

}  // namespace
