// A Gyw drawing of a million line slots through the engine (file bytes into
// records and back into file bytes) beside the program's own reader and
// writer on the same file; the counter "engine_over_program" of the engine
// runs is their ratio of times per slot, measured in the same process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/gyw_file.h"
#include "main/files/format/header_conversion.h"

namespace {

constexpr int kSlots = 1000000;

const std::string& File()
{
    static const std::string bytes = [] {
        ScopedDrawing z;
        for (int i = 0; i < kSlots; ++i)
            xtov_line_set(z.get(), -z->last_end, i % 5000, i / 5000, i % 5000 + 40, i / 5000 + 30);
        z->plot_scale = 0.01;
        drawing_context_to_header(z.get());
        std::string out;
        gyw_write_bytes(z.get(), 0, false, out);
        return out;
    }();
    return bytes;
}

double ProgramRound()
{
    const std::string& bytes = File();
    const auto t0 = std::chrono::steady_clock::now();
    ScopedDrawing z;
    gyw_read_bytes(z.get(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0);
    std::string out;
    gyw_write_bytes(z.get(), 0, false, out);
    benchmark::DoNotOptimize(out.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double EngineRound()
{
    const std::string& bytes = File();
    const auto t0 = std::chrono::steady_clock::now();
    CGywDoc in;
    in.ReadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(kSlots + 3000);
    GywToRecords(*doc, in, DefaultGywReadSettings());
    CGywDoc out;
    RecordsToGyw(*doc, out, 0, 0, DefaultGywWriteSettings());
    const std::string written = out.Bytes();
    benchmark::DoNotOptimize(written.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ProgramGywReadWrite(benchmark::State& state)
{
    File();
    for (auto _ : state) benchmark::DoNotOptimize(ProgramRound());
    state.counters["time_per_slot"] = benchmark::Counter(
        static_cast<double>(kSlots) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProgramGywReadWrite)->Unit(benchmark::kMillisecond);

void BM_EngineGywReadWrite(benchmark::State& state)
{
    File();
    double engine = 0, program = 0;
    for (auto _ : state) {
        engine += EngineRound();
        state.PauseTiming();
        program += ProgramRound();
        state.ResumeTiming();
    }
    state.counters["time_per_slot"] = benchmark::Counter(
        static_cast<double>(kSlots) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["engine_over_program"] = program > 0 ? engine / program : 0;
}
BENCHMARK(BM_EngineGywReadWrite)->Unit(benchmark::kMillisecond);

}  // namespace
