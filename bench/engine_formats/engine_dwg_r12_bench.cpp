// The kit's DWG files: a 50,000-entity drawing made through the kit's
// setters (lines, circles, arcs, texts, 2D polylines and inserts of ten
// small blocks) written and read as AC1009 (R12), against the same drawing
// as AC1015 (R2000; its writer carries the tables, blocks and objects, not
// yet the entities, so the pair shows what the R12 layout costs per file
// next to the container of R2000).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/engine_formats/kit_bench_drawing.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/kit_building.h"

namespace {

constexpr int kDwgR12BenchEntities = 50000;

OdDbEntity* dwg_r12_bench_own(OdDbDatabase& db, int kind, double x, double y)
{
    if (kind == 0) return kit_bench_room_text(db, x, y);
    auto* p = kitCreate<OdDb2dPolyline>(db);
    kitAppendVertex(p, {x, y, 0}, 0, 0);
    kitAppendVertex(p, {x + 4, y, 0}, 0.5, 0);
    kitAppendVertex(p, {x + 4, y + 4, 0}, 0, 0);
    return p;
}

const OdDbDatabase& dwg_r12_bench_drawing()
{
    static const auto db = kit_bench_drawing(kDwgR12BenchEntities, &dwg_r12_bench_own);
    return *db;
}

const std::string& dwg_r12_bench_file(const char* version)
{
    static const std::string r12 = kitWriteDwg(dwg_r12_bench_drawing(), "AC1009");
    static const std::string r2000 = kitWriteDwg(dwg_r12_bench_drawing(), "AC1015");
    return std::string(version) == "AC1009" ? r12 : r2000;
}

void BM_KitWriteDwg(benchmark::State& state, const char* version)
{
    const OdDbDatabase& db = dwg_r12_bench_drawing();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = kitWriteDwg(db, version);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_KitWriteDwg, AC1009, "AC1009")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KitWriteDwg, AC1015, "AC1015")->Unit(benchmark::kMillisecond);

void BM_KitReadDwg(benchmark::State& state, const char* version)
{
    const std::string& file = dwg_r12_bench_file(version);
    for (auto _ : state) {
        const auto db = kitReadDwg(file.data(), file.size());
        benchmark::DoNotOptimize(db.get());
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK_CAPTURE(BM_KitReadDwg, AC1009, "AC1009")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KitReadDwg, AC1015, "AC1015")->Unit(benchmark::kMillisecond);

}  // namespace
