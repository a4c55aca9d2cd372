// The kit's DWG files on a drawing of 20,000 layers, 2,000 line types and
// 2,000 block records: writing the database and reading the file, as
// AC1015 and as AC1018 (the paged, compressed container) in the same run,
// so that what the pages, their checksums and the compression cost shows
// beside the R2000 route.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/kit_building.h"

namespace {

// Fills a fresh database with line types, layers and block records, numbering the names so that
// none repeats within its table. Every value comes from the loop index, so each run writes the
// same drawing and the sizes of two runs can be compared.
std::unique_ptr<OdDbDatabase> dwg04_bench_build()
{
    auto db = kitCreateDatabase();
    for (int i = 0; i < 2000; ++i) {
        auto* lt = kitCreate<OdDbLinetypeTableRecord>(*db);
        lt->setName(kitUtf16("DASH" + std::to_string(i)));
        kitAddRecord(*db, lt);
        lt->setComments(u"Dashed __ __ __");
        lt->setNumDashes(2);
        lt->setDashLengthAt(0, 12.7);
        lt->setDashLengthAt(1, -6.35);
        // The pattern length is the sum of the dash lengths without their signs: 12.7 + 6.35 =
        // 19.05.
        lt->setPatternLength(19.05);
    }
    for (int i = 0; i < 20000; ++i) {
        auto* layer = kitCreate<OdDbLayerTableRecord>(*db);
        layer->setName(kitUtf16("LAYER-" + std::to_string(i)));
        kitAddRecord(*db, layer);
        // Colours run from 1 to 255 and start over, so layer 254 gets 255 and layer 255 gets 1; 0
        // is never set.
        layer->setColorIndex(1 + i % 255);
        // The product is unsigned and wraps, and the mask keeps its low 24 bits: layer 3 gets
        // 0xA66D13. The multiplier is odd, so no two of the 6,667 layers that take a true colour
        // share one.
        if (i % 3 == 0) layer->setTrueColor(static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF);
        layer->setLineWeight(25);
    }
    for (int i = 0; i < 2000; ++i) {
        auto* b = kitCreate<OdDbBlockTableRecord>(*db);
        b->setName(kitUtf16("BLOCK" + std::to_string(i)));
        kitAddRecord(*db, b);
        b->setOrigin({i * 1.0, i * 2.0, 0});
    }
    return db;
}

const OdDbDatabase& dwg04_bench_database()
{
    static const std::unique_ptr<OdDbDatabase> db = dwg04_bench_build();
    return *db;
}

const std::string& dwg04_bench_file(const char* version)
{
    // The first call writes both files, whichever version it asks for; later calls only choose
    // between them.
    static const std::string r2000 = kitWriteDwg(dwg04_bench_database(), "AC1015");
    static const std::string r2004 = kitWriteDwg(dwg04_bench_database(), "AC1018");
    return std::string(version) == "AC1015" ? r2000 : r2004;
}

void dwg04_bench_write(benchmark::State& state, const char* version)
{
    // Fetched ahead of the loop, so that building the database on first use stays out of the
    // timing.
    const OdDbDatabase& db = dwg04_bench_database();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = kitWriteDwg(db, version);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void dwg04_bench_read(benchmark::State& state, const char* version)
{
    const std::string& file = dwg04_bench_file(version);
    for (auto _ : state) {
        // The database is destroyed at the end of the iteration, so freeing it counts as part of
        // the read time.
        auto db = kitReadDwg(file.data(), file.size());
        benchmark::DoNotOptimize(db.get());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

void BM_KitWriteDwgR2000(benchmark::State& state) { dwg04_bench_write(state, "AC1015"); }
void BM_KitWriteDwgR2004(benchmark::State& state) { dwg04_bench_write(state, "AC1018"); }
void BM_KitReadDwgR2000(benchmark::State& state) { dwg04_bench_read(state, "AC1015"); }
void BM_KitReadDwgR2004(benchmark::State& state) { dwg04_bench_read(state, "AC1018"); }
BENCHMARK(BM_KitWriteDwgR2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitWriteDwgR2004)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitReadDwgR2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitReadDwgR2004)->Unit(benchmark::kMillisecond);

}  // namespace
