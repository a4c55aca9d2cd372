// The exchange kit's DWG files on the 200,000-entity drawing of the kit's
// DXF benchmark (lines, circles, arcs, texts, lightweight polylines and
// inserts of ten small blocks): the database written as AC1015 DWG, and
// that file read back.  No library of the system reads DWG from a program,
// so the twins in the same run are the kit's own DXF writing and reading of
// the same database.  Aims: reading DWG at least twice as fast as reading
// DXF (no text to parse), writing DWG within 1.5 times writing DXF.  The
// same drawing as AC1018 (paged, compressed, its entities' owned lists)
// beside AC1015: within 1.5 times both ways; as AC1021 (R2007: texts in
// UTF-16 streams of their own, pages compressed and Reed-Solomon coded)
// within 2 times AC1015.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/engine_formats/kit_bench_drawing.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_building.h"

namespace {

constexpr int kDwgBenchEntities = 200000;

const OdDbDatabase& dwg_bench_database()
{
    static const std::unique_ptr<OdDbDatabase> db = kit_bench_drawing(kDwgBenchEntities, &kit_bench_text_or_polyline);
    return *db;
}

const std::string& dwg_bench_dwg()
{
    static const std::string file = kitWriteDwg(dwg_bench_database(), "AC1015");
    return file;
}

const std::string& dwg_bench_dwg2004()
{
    static const std::string file = kitWriteDwg(dwg_bench_database(), "AC1018");
    return file;
}

const std::string& dwg_bench_dwg2007()
{
    static const std::string file = kitWriteDwg(dwg_bench_database(), "AC1021");
    return file;
}

const std::string& dwg_bench_dxf()
{
    static const std::string file = kitWriteDxf(dwg_bench_database(), "AC1015");
    return file;
}

void BM_DwgKitWriteAC1015(benchmark::State& state)
{
    const OdDbDatabase& db = dwg_bench_database();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = kitWriteDwg(db, "AC1015");
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["entities"] = kDwgBenchEntities;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kDwgBenchEntities);
}
BENCHMARK(BM_DwgKitWriteAC1015)->Unit(benchmark::kMillisecond);

void BM_DwgKitWriteAC1018(benchmark::State& state)
{
    const OdDbDatabase& db = dwg_bench_database();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = kitWriteDwg(db, "AC1018");
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["entities"] = kDwgBenchEntities;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kDwgBenchEntities);
}
BENCHMARK(BM_DwgKitWriteAC1018)->Unit(benchmark::kMillisecond);

void BM_DwgKitWriteAC1021(benchmark::State& state)
{
    const OdDbDatabase& db = dwg_bench_database();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = kitWriteDwg(db, "AC1021");
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["entities"] = kDwgBenchEntities;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kDwgBenchEntities);
}
BENCHMARK(BM_DwgKitWriteAC1021)->Unit(benchmark::kMillisecond);

void BM_DwgKitWriteTwinDxfAC1015(benchmark::State& state)
{
    const OdDbDatabase& db = dwg_bench_database();
    for (auto _ : state) {
        const std::string out = kitWriteDxf(db, "AC1015");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kDwgBenchEntities);
}
BENCHMARK(BM_DwgKitWriteTwinDxfAC1015)->Unit(benchmark::kMillisecond);

void BM_DwgKitRead(benchmark::State& state)
{
    const std::string& file = dwg_bench_dwg();
    for (auto _ : state) {
        auto db = kitReadDwg(file.data(), file.size());
        benchmark::DoNotOptimize(db.get());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
    state.SetItemsProcessed(state.iterations() * kDwgBenchEntities);
}
BENCHMARK(BM_DwgKitRead)->Unit(benchmark::kMillisecond);

void BM_DwgKitReadAC1018(benchmark::State& state)
{
    const std::string& file = dwg_bench_dwg2004();
    for (auto _ : state) {
        auto db = kitReadDwg(file.data(), file.size());
        benchmark::DoNotOptimize(db.get());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
    state.SetItemsProcessed(state.iterations() * kDwgBenchEntities);
}
BENCHMARK(BM_DwgKitReadAC1018)->Unit(benchmark::kMillisecond);

void BM_DwgKitReadAC1021(benchmark::State& state)
{
    const std::string& file = dwg_bench_dwg2007();
    for (auto _ : state) {
        auto db = kitReadDwg(file.data(), file.size());
        benchmark::DoNotOptimize(db.get());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
    state.SetItemsProcessed(state.iterations() * kDwgBenchEntities);
}
BENCHMARK(BM_DwgKitReadAC1021)->Unit(benchmark::kMillisecond);

void BM_DwgKitReadTwinDxf(benchmark::State& state)
{
    const std::string& file = dwg_bench_dxf();
    for (auto _ : state) {
        auto db = kitReadDxf(file.data(), file.size());
        benchmark::DoNotOptimize(db.get());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
    state.SetItemsProcessed(state.iterations() * kDwgBenchEntities);
}
BENCHMARK(BM_DwgKitReadTwinDxf)->Unit(benchmark::kMillisecond);

}  // namespace
