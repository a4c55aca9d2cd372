// The repair pass of every load over a million mixed records, the explode
// passes of a Gyw save over a drawing of dimensions, symbols and ellipses,
// one symbol of a large drawing expanded, and the re-basing of many symbol
// records on a new path.  No peer library does these.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/references/file_caches.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/document/tovwin_doc.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

// The benchmarks time the document's repair, explode, expand and rebase calls on documents made
// here with room for 1000 cells more than asked. Where the timed pass rewrites the records,
// ExplodeBenchLoad puts the same cells back in each round while the clock is paused. The symbol
// benchmarks first save a small or large drawing with ExplodeBenchDrawing and add symbols that
// refer to it by its stored path. Those that explode or expand symbols clear the application's
// symbol cache at the end, so that it does not carry over into later benchmarks.
std::unique_ptr<CTovwinDoc> ExplodeBenchDoc(int cells)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(cells + 1000);
    return doc;
}

// The document's records replaced by the cells.
void ExplodeBenchLoad(CTovwinDoc& doc, const std::vector<Cgyz>& cells)
{
    // The document is emptied by hand: with no used cells the end mark belongs at index 0. The two
    // settings go together, and the append then starts from an empty document.
    doc.m_nUsedCells = 0;
    doc.Records()[0].bytes[kCellType] = kPrimEnd;
    doc.AppendRecords(static_cast<int>(cells.size()), cells.data());
}

// A drawing of n lines saved in the private temporary folder; its stored path.
std::string ExplodeBenchDrawing(const char* name, int lines)
{
    const std::string posix = platform::private_temp_folder() + name;
    auto doc = ExplodeBenchDoc(lines * 2);
    doc->m_bEmbedFiles = 0;
    for (int i = 0; i < lines; ++i) doc->AddLine(i, 0, i, 10, 0, 0);
    doc->OnSaveDocument(posix.c_str());
    // The file is written under the platform's path, but symbol records take the stored form, so
    // that is what callers get.
    return platform::to_stored_path(posix);
}

void BM_EngineRepairMillionRecords(benchmark::State& state)
{
    constexpr int kRecords = 1000000;
    auto doc = ExplodeBenchDoc(kRecords * 2);
    // The circle takes two cells, at indexes 1 and 2, which is why the point goes to index 3.
    std::vector<Cgyz> cells(4);
    doc->MakeLine(&cells[0], 0, 0, 10, 0, 0, 0);
    doc->MakeCircle(&cells[1], 0, 0, 5, 0, 0);
    doc->MakePoint(&cells[3], 1, 1, 0, 1);
    std::vector<Cgyz> mixed;
    mixed.reserve(kRecords + 4);
    while (static_cast<int>(mixed.size()) < kRecords) mixed.insert(mixed.end(), cells.begin(), cells.end());
    for (auto _ : state) {
        state.PauseTiming();
        ExplodeBenchLoad(*doc, mixed);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->RepairRecords(0, 0));
    }
    // kIsRate divides the total by the elapsed time and kInvert turns the result over, which gives
    // seconds per unit: ten million units in 2 s show as 0.2 microseconds.
    state.counters["time_per_record"] = benchmark::Counter(static_cast<double>(kRecords) * state.iterations(),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineRepairMillionRecords)->Unit(benchmark::kMillisecond);

void BM_EngineExplodeForGyw(benchmark::State& state)
{
    const std::string symbol = ExplodeBenchDrawing("explode_bench_symbol.gyz", 100);
    auto source = ExplodeBenchDoc(200000);
    DimensionBuilderValues v;
    v.x2 = 100;
    v.value = 100;
    for (int i = 0; i < 10000; ++i) {
        // Both ends share one height, which rises by 10 each time, so the 10,000 dimensions do not
        // lie on top of each other.
        v.y1 = v.y2 = i * 10.0;
        source->AddDimension(v, 0);
        source->AddEllipse(i, 0, 20, 10, 0, 0, 0);
    }
    for (int i = 0; i < 1000; ++i) source->AddSymbol(nullptr, symbol.c_str(), 0, 0, 0, i, 0, 0, 1, 1, 1, 0, 0, 0);
    // A copy is needed because the explode pass changes its document in place; each round reloads
    // these cells into doc.
    std::vector<Cgyz> cells(source->Records(), source->Records() + source->m_nUsedCells);
    // Room for two million cells against the source's 200,000, since exploding puts the parts of a
    // record in its place.
    auto doc = ExplodeBenchDoc(2000000);
    for (auto _ : state) {
        state.PauseTiming();
        ExplodeBenchLoad(*doc, cells);
        state.ResumeTiming();
        // BM_EngineExplodePackagesForGyw passes the same two arguments, so change them in both
        // places to keep the results comparable.
        benchmark::DoNotOptimize(doc->ExplodeComplexRecords(3, 0x1E80F));
    }
    theApp.SymbolCache().Clear(1);
}
BENCHMARK(BM_EngineExplodeForGyw)->Unit(benchmark::kMillisecond)->Iterations(3);

// The explode passes of a Gyw save over 20,000 plain packages of 20 lines
// and an ellipse each (a drawing of many groups, as hatches and imported
// blocks make): the passes must not grow with the square of the packages.
void BM_EngineExplodePackagesForGyw(benchmark::State& state)
{
    const int packages = static_cast<int>(state.range(0));
    std::vector<Cgyz> cells;
    Cgyz line;
    auto source = ExplodeBenchDoc(1000);
    source->MakeLine(&line, 0, 0, 10, 0, 0, 0);
    source->AddEllipse(0, 0, 20, 10, 0, 0, 0);
    // The ellipse's cells are taken from a real document, so the package count below follows
    // however many cells AddEllipse makes.
    const std::vector<Cgyz> ellipseCells(source->Records(), source->Records() + source->m_nUsedCells);
    for (int p = 0; p < packages; ++p) {
        Cgyz head = {};
        head.bytes[kCellType] = kPrimPackage;
        // The count takes in the head itself, the 20 lines and the ellipse; with an ellipse of two
        // cells it is 1 + 20 + 2 = 23.
        PrimSetCellCount(&head, 1 + 20 + static_cast<int>(ellipseCells.size()));
        SetCellU8(&head, 16, kPackagePlain);
        cells.push_back(head);
        for (int k = 0; k < 20; ++k) cells.push_back(line);
        cells.insert(cells.end(), ellipseCells.begin(), ellipseCells.end());
    }
    auto doc = ExplodeBenchDoc(static_cast<int>(cells.size()) * 40);
    for (auto _ : state) {
        state.PauseTiming();
        ExplodeBenchLoad(*doc, cells);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->ExplodeComplexRecords(3, 0x1E80F));
    }
}
// The two sizes show the growth: four times the packages should take about four times as long,
// where quadratic passes would take sixteen times.
BENCHMARK(BM_EngineExplodePackagesForGyw)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EngineExpandLargeSymbol(benchmark::State& state)
{
    const std::string symbol = ExplodeBenchDrawing("explode_bench_large.gyz", 100000);
    auto doc = ExplodeBenchDoc(100);
    const int at = doc->AddSymbol(nullptr, symbol.c_str(), 0, 0, 0, 5, 5, 0, 2, 2, 1, 0, 0, 30);
    int cells = 0;
    for (auto _ : state) {
        // The record is found from its index in every round, so no pointer into the document's
        // storage is kept between calls.
        RecordArea area = doc->ExpandSymbol(doc->Records() + at, 1);
        cells = area.count();
        benchmark::DoNotOptimize(area.data());
    }
    // Divided by the cells the expansion gave, not by the symbol's lines, so the figure follows
    // the real size of the result.
    state.counters["time_per_cell"] = benchmark::Counter(static_cast<double>(cells) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    theApp.SymbolCache().Clear(1);
}
BENCHMARK(BM_EngineExpandLargeSymbol)->Unit(benchmark::kMillisecond);

void BM_EngineRebaseSymbols(benchmark::State& state)
{
    const std::string symbol = ExplodeBenchDrawing("explode_bench_rebase.gyz", 1);
    auto doc = ExplodeBenchDoc(10000 * 8);
    for (int i = 0; i < 10000; ++i) doc->AddSymbol(nullptr, symbol.c_str(), 0, 0, 0, i, 0, 0, 1, 1, 1, 0, 0, 0);
    // The bases lie in different folders and alternate by the low bit of round: rounds 0 and 2 use
    // a/plan.gyz, rounds 1 and 3 use plan.gyz. With a single base, the records would already be on
    // the wanted path from the second round on.
    const std::string bases[2] = {platform::to_stored_path(platform::private_temp_folder() + "a/plan.gyz"),
                                  platform::to_stored_path(platform::private_temp_folder() + "plan.gyz")};
    int round = 0;
    for (auto _ : state) benchmark::DoNotOptimize(doc->RebaseSymbols(bases[round++ & 1].c_str(), 0));
    state.counters["time_per_record"] = benchmark::Counter(10000.0 * state.iterations(),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineRebaseSymbols)->Unit(benchmark::kMillisecond);

}  // namespace
