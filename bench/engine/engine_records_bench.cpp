// The engine's record store with a million records: adding lines one by one
// (time and bytes per record), a search by link key that walks all of them
// to the one keyed record at the end, and one key-collector walk.  The
// document's array of 64-byte cells is the only per-record memory.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "engine/document/tovwin_doc.h"

namespace {

constexpr int kRecords = 1000000;

std::unique_ptr<CTovwinDoc> DocWithLines(int n)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(3000);
    for (int i = 0; i < n; ++i) doc->AddLine(i, i * 0.5, i + 100.0, i * 0.5 + 50.0, 0, 0);
    return doc;
}

void PerRecord(benchmark::State& state, int n)
{
    state.counters["time_per_record"] = benchmark::Counter(
        static_cast<double>(n) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineAddLines(benchmark::State& state)
{
    double bytes = 0;
    for (auto _ : state) {
        auto doc = DocWithLines(kRecords);
        bytes = static_cast<double>(doc->Capacity()) * sizeof(Cgyz);
        benchmark::DoNotOptimize(doc->Records()[kRecords - 1].bytes[16]);
    }
    PerRecord(state, kRecords);
    state.counters["bytes_per_record"] = bytes / kRecords;
}
BENCHMARK(BM_EngineAddLines)->Unit(benchmark::kMillisecond);

// A block reference keyed 7 after a million lines.
std::unique_ptr<CTovwinDoc> DocWithKeyAtTheEnd()
{
    auto doc = DocWithLines(kRecords);
    Cgyz ref[2] = {};
    ref[0].bytes[0] = kPrimBlock;
    PrimSetCellCount(ref, 2);
    SetCellU16(ref, kCellKey, 7);
    ref[1].bytes[0] = kKindContinue;
    doc->AppendRecords(2, ref);
    return doc;
}

void BM_EngineFindRecordByKey(benchmark::State& state)
{
    auto doc = DocWithKeyAtTheEnd();
    for (auto _ : state) benchmark::DoNotOptimize(doc->FindRecordByKey(kPrimBlock, 7, 0));
    PerRecord(state, kRecords);
}
BENCHMARK(BM_EngineFindRecordByKey)->Unit(benchmark::kMillisecond);

void BM_EngineCollectBlockKeys(benchmark::State& state)
{
    auto doc = DocWithKeyAtTheEnd();
    static uint8_t keys[kKeyBitmapBytes];
    for (auto _ : state) {
        doc->CollectBlockKeys(keys);
        benchmark::DoNotOptimize(keys[0]);
    }
    PerRecord(state, kRecords);
}
BENCHMARK(BM_EngineCollectBlockKeys)->Unit(benchmark::kMillisecond);

}  // namespace
