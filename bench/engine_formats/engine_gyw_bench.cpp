// A Gyw drawing of a million line slots through the engine (file bytes into
// records and back into file bytes) beside the program's own reader and
// writer on the same file; the counter "engine_over_program" of the engine
// runs is their ratio of times per slot, measured in the same process.
// Beside them the save alone of drawings of 2,000 to 32,000 dimensions
// (bench/growth shows how it grows with their number).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_cell.h"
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

// A drawing of n dimensions as a Gyw file reads them: each its dimension
// line, two extension lines and its number text, sharing one dimension id
// (the lines are written linked to the text).
std::unique_ptr<CTovwinDoc> GywDimensionDrawing(int n)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(n * 8 + 3000);
    for (int i = 0; i < n; ++i) {
        const double x = (i % 100) * 3000.0, y = (i / 100) * 3000.0;
        const int key = i + 1;
        const int lines[3] = {doc->AddLine(x, y, x + 1000, y, 0, 0), doc->AddLine(x, y - 500, x, y + 100, 0, 0),
                              doc->AddLine(x + 1000, y - 500, x + 1000, y + 100, 0, 0)};
        for (const int l : lines)
            if (l >= 0) SetCellU16(doc->Records() + l, kCellDimId, static_cast<uint16_t>(key));
        const int t = doc->AddText("1000", x + 500, y + 100, 0, 0, 0, 0, 0);
        if (t < 0) continue;
        SetCellU16(doc->Records() + t, kCellDimId, static_cast<uint16_t>(key));
        SetCellU8(doc->Records() + t, text_record::kUnit + 2, 1);
    }
    return doc;
}

void BM_EngineGywSaveDimensions(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto doc = GywDimensionDrawing(n);
    for (auto _ : state) {
        CGywDoc out;
        RecordsToGyw(*doc, out, 0, 0, DefaultGywWriteSettings());
        const std::string written = out.Bytes();
        benchmark::DoNotOptimize(written.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineGywSaveDimensions)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace
