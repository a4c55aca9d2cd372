// A drawing of lines, arcs and texts (8:1:1) written as jww and read back
// into an engine document, beside the engine's Gyw conversion of the same
// document in the same process: the counter "jww_over_gyw" is the ratio of
// their times.  Aim: reading and writing within 3 times the Gyw conversion,
// growing linearly from 10,000 to 1,000,000 elements.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/jww/jww_doc.h"

namespace {

// Times jww reading and jww writing apart, each against the Gyw conversion of the same drawing.
// JwwBenchFor makes one input per element count: the document, which the write functions export,
// and its jww and Gyw bytes, which the read functions load into fresh documents. Each function
// returns the seconds it clocked, and the two benchmarks sum them over their iterations to form
// the ratio. The input owns its document, while the converters only borrow a pointer to it.
struct JwwBenchInput {
    std::unique_ptr<CTovwinDoc> doc;
    std::string jww, gyw;
};

const JwwBenchInput& JwwBenchFor(int elements)
{
    // The benchmark library may call a benchmark function several times while it settles the
    // number of iterations; the map keeps the input of each size from being rebuilt. There is no
    // lock, so calls must come from one thread.
    static std::map<int, JwwBenchInput> inputs;
    auto it = inputs.find(elements);
    if (it != inputs.end()) return it->second;
    JwwBenchInput in;
    in.doc = CTovwinDoc::CreateObject();
    in.doc->ResetDocument(elements * 4 + 3000);
    SetTextStyleF64(in.doc->m_TextStyles[1], text_style::kHeight, 250);
    for (int i = 0; i < elements; ++i) {
        // Rows of 1,000 elements, with the last digit of i choosing the kind. Element 12,345 lies
        // at (3450, 120) and is a line; 12,348 would be an arc and 12,349 a text.
        const double x = i % 1000 * 10.0, y = i / 1000 * 10.0;
        if (i % 10 == 8) in.doc->AddArc(x, y, 20, 10, 200, 0, 0);
        else if (i % 10 == 9) in.doc->AddText("A1", x, y, 0, 0, 0, 1, 0);
        else in.doc->AddLine(x, y, x + 40, y + 30, 0, 0);
    }
    CJwwDoc jww;
    jww.m_pDoc = in.doc.get();
    jww.ExportJwwBytes(in.jww);
    CGywDoc gyw;
    RecordsToGyw(*in.doc, gyw, 0, 0, DefaultGywWriteSettings());
    in.gyw = gyw.Bytes();
    // Moving the input leaves the document at its address, since only the unique_ptr moves. A
    // std::map never relocates its entries, so references returned earlier stay valid when another
    // size is added.
    return inputs.emplace(elements, std::move(in)).first->second;
}

double JwwBenchSeconds(std::chrono::steady_clock::time_point t0)
{
    // Callers use this in their return statement, so their locals are still alive and the time to
    // free them is left out.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double JwwBenchRead(const JwwBenchInput& in, int elements)
{
    const auto t0 = std::chrono::steady_clock::now();
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(elements * 4 + 3000);
    CJwwDoc jww;
    jww.m_pDoc = doc.get();
    jww.ReadJwwImage(reinterpret_cast<const std::uint8_t*>(in.jww.data()), in.jww.size());
    return JwwBenchSeconds(t0);
}

double JwwBenchGywRead(const JwwBenchInput& in, int elements)
{
    const auto t0 = std::chrono::steady_clock::now();
    CGywDoc gyw;
    gyw.ReadBytes(reinterpret_cast<const std::uint8_t*>(in.gyw.data()), in.gyw.size());
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(elements * 4 + 3000);
    GywToRecords(*doc, gyw, DefaultGywReadSettings());
    return JwwBenchSeconds(t0);
}

double JwwBenchWrite(const JwwBenchInput& in)
{
    const auto t0 = std::chrono::steady_clock::now();
    CJwwDoc jww;
    // The const of the input does not reach the document behind the unique_ptr. All write rounds
    // of one size share it, so any change made to it would carry over into later rounds.
    jww.m_pDoc = in.doc.get();
    std::string bytes;
    jww.ExportJwwBytes(bytes);
    benchmark::DoNotOptimize(bytes.data());
    return JwwBenchSeconds(t0);
}

double JwwBenchGywWrite(const JwwBenchInput& in)
{
    const auto t0 = std::chrono::steady_clock::now();
    CGywDoc gyw;
    RecordsToGyw(*in.doc, gyw, 0, 0, DefaultGywWriteSettings());
    const std::string bytes = gyw.Bytes();
    benchmark::DoNotOptimize(bytes.data());
    return JwwBenchSeconds(t0);
}

void BM_EngineJwwRead(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // Fetched before the loop; the first call for a size builds the whole drawing and both files.
    const JwwBenchInput& in = JwwBenchFor(n);
    double jww = 0, gyw = 0;
    for (auto _ : state) {
        jww += JwwBenchRead(in, n);
        state.PauseTiming();
        gyw += JwwBenchGywRead(in, n);
        state.ResumeTiming();
    }
    state.counters["elements"] = n;
    state.counters["jww_over_gyw"] = gyw > 0 ? jww / gyw : 0;
}
BENCHMARK(BM_EngineJwwRead)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_EngineJwwWrite(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const JwwBenchInput& in = JwwBenchFor(n);
    double jww = 0, gyw = 0;
    for (auto _ : state) {
        jww += JwwBenchWrite(in);
        state.PauseTiming();
        gyw += JwwBenchGywWrite(in);
        state.ResumeTiming();
    }
    state.counters["elements"] = n;
    state.counters["jww_over_gyw"] = gyw > 0 ? jww / gyw : 0;
}
BENCHMARK(BM_EngineJwwWrite)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
