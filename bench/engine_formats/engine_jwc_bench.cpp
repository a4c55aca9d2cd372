// A jwc drawing of 200,000 elements (lines, arcs and texts) read into an
// engine document and written back, beside the engine's Gyw conversion of
// the same elements (no library here reads jwc); the counter
// "jwc_over_gyw" of the jwc runs is their ratio of times, measured in the
// same process.  Aim: within 1.5 times the Gyw conversion.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/jwc/jwc_doc.h"

namespace {

// Times a jwc and a Gyw conversion of one generated drawing and divides the two sums of seconds.
// JwcBenchInput draws the elements once and keeps them as two byte strings; each round function
// reads its string into a fresh document, writes it out again and returns the seconds it clocked
// itself. Both benchmarks ask for the input before their loop, so making it is never part of a
// timed iteration.
constexpr int kJwcBenchLines = 180000;
constexpr int kJwcBenchArcs = 10000;
constexpr int kJwcBenchTexts = 10000;  // the string area holds at most 64 KB
constexpr int kJwcBenchElements = kJwcBenchLines + kJwcBenchArcs + kJwcBenchTexts;

struct JwcBenchFiles {
    std::string jwc, gyw;
};

const JwcBenchFiles& JwcBenchInput()
{
    static const JwcBenchFiles files = [] {
        auto doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(kJwcBenchElements * 4 + 3000);
        for (int i = 0; i < kJwcBenchLines; ++i)
            doc->AddLine(i % 5000 * 10.0, i / 5000 * 10.0, i % 5000 * 10.0 + 40, i / 5000 * 10.0 + 30, 0, 0);
        for (int i = 0; i < kJwcBenchArcs; ++i) doc->AddArc(i % 100 * 50.0, i / 100 * 50.0, 20, 10, 200, 0, 0);
        SetTextStyleF64(doc->m_TextStyles[1], text_style::kHeight, 250);
        for (int i = 0; i < kJwcBenchTexts; ++i) doc->AddText("A1", i % 100 * 80.0, i / 100 * 80.0, 0, 0, 0, 1, 0);
        JwcBenchFiles f;
        CJwcDoc jwc;
        jwc.m_pDoc = doc.get();
        jwc.ExportJwc(f.jwc);
        CGywDoc gyw;
        RecordsToGyw(*doc, gyw, 0, 0, DefaultGywWriteSettings());
        f.gyw = gyw.Bytes();
        return f;
    }();
    return files;
}

double JwcBenchRound()
{
    const std::string& bytes = JwcBenchInput().jwc;
    // The clock starts once the input is at hand and is read in the return expression, before the
    // locals are destroyed, so freeing the document is not in the returned seconds.
    const auto t0 = std::chrono::steady_clock::now();
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(kJwcBenchElements * 4 + 3000);
    CJwcDoc in;
    in.m_pDoc = doc.get();
    in.ReadJwcBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    CJwcDoc out;
    out.m_pDoc = doc.get();
    std::string written;
    out.ExportJwc(written);
    benchmark::DoNotOptimize(written.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double JwcBenchGywRound()
{
    const std::string& bytes = JwcBenchInput().gyw;
    const auto t0 = std::chrono::steady_clock::now();
    // The Gyw path passes through a CGywDoc in each direction: bytes, CGywDoc, records, CGywDoc,
    // bytes.
    CGywDoc in;
    in.ReadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(kJwcBenchElements * 4 + 3000);
    GywToRecords(*doc, in, DefaultGywReadSettings());
    CGywDoc out;
    RecordsToGyw(*doc, out, 0, 0, DefaultGywWriteSettings());
    const std::string written = out.Bytes();
    benchmark::DoNotOptimize(written.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_EngineGywSameElements(benchmark::State& state)
{
    JwcBenchInput();
    for (auto _ : state) benchmark::DoNotOptimize(JwcBenchGywRound());
    state.counters["elements"] = kJwcBenchElements;
}
BENCHMARK(BM_EngineGywSameElements)->Unit(benchmark::kMillisecond);

void BM_EngineJwcReadWrite(benchmark::State& state)
{
    JwcBenchInput();
    double jwc = 0, gyw = 0;
    for (auto _ : state) {
        jwc += JwcBenchRound();
        state.PauseTiming();
        // Runs with the benchmark's timer paused: the Gyw round enters the ratio but not the
        // reported time.
        gyw += JwcBenchGywRound();
        state.ResumeTiming();
    }
    state.counters["elements"] = kJwcBenchElements;
    // Both sums cover the same number of rounds, so 1.2 s against 1.0 s gives 1.2; a zero Gyw sum
    // gives 0 instead of a division by zero.
    state.counters["jwc_over_gyw"] = gyw > 0 ? jwc / gyw : 0;
}
BENCHMARK(BM_EngineJwcReadWrite)->Unit(benchmark::kMillisecond);

}  // namespace
