// Reading and writing drawing files: a Gyw file of a million primitives and
// a DXF file of 200,000 entities, from and to memory (the format code) and
// through the file system (Gyw).  Counters give MB/s of file bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kGywPrimitives = 1000000;
constexpr int kDxfEntities = 200000;

// Lines, with an arc and a text every hundred primitives.
void drawing_files_bench_fill(ZumenRecord* z, int n)
{
    z->control_text_write = 0;
    for (int i = 0; i < n; ++i) {
        // A grid with 1000 primitives to a row, 1000 units apart; the integer division picks the
        // row, so i = 1001 lands at x = 1000, y = 1000.
        const double x = (i % 1000) * 1000.0, y = (i / 1000) * 1000.0;
        // Each hundred holds one arc, one text and 98 lines: a million primitives are 980,000
        // lines, 10,000 arcs and 10,000 texts.
        if (i % 100 == 1)
            xtov_en_set(z, -z->last_end, x, y, 400, 0, 90);
        else if (i % 100 == 2)
            xtov_text_set_active(z, -z->last_end, "Room 12", x, y, 200, 250, 0, 0, 0, 0, 0);
        else
            xtov_line_set(z, -z->last_end, x, y, x + 900, y + 450);
    }
}

void report(benchmark::State& state, size_t bytes)
{
    // Takes the bytes of one pass and multiplies by the passes; the library divides by the time to
    // get the rate. file_MB counts in units of 1,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * static_cast<int64_t>(state.iterations()));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void write_bench(benchmark::State& state, const char* extension, int n)
{
    ScopedDrawing d;
    drawing_files_bench_fill(d.get(), n);
    // Declared outside the loop because its size after the last pass is what gets reported.
    std::string out;
    for (auto _ : state) {
        xtov_write_bytes(d.get(), extension, 0, 0, out);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, out.size());
}

void read_bench(benchmark::State& state, const char* extension, int n)
{
    // The input is produced by the program's own writer before timing starts, and the inner block
    // closes the source drawing, so only the file bytes stay in memory during the reads.
    std::string file;
    {
        ScopedDrawing d;
        drawing_files_bench_fill(d.get(), n);
        xtov_write_bytes(d.get(), extension, 0, 0, file);
    }
    for (auto _ : state) {
        // Each pass reads into a newly opened drawing, so nothing piles up from the pass before;
        // opening and closing it are part of the measured time.
        ScopedDrawing d;
        const int ok = xtov_read_bytes(d.get(), extension,
                                       reinterpret_cast<const uint8_t*>(file.data()), file.size(), 0);
        // SkipWithError marks the run as failed but does not leave the loop body, so the rest of
        // this pass still runs.
        if (!ok) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(d->last_end);
    }
    report(state, file.size());
}

void BM_GywWriteMemory(benchmark::State& state) { write_bench(state, ".GYW", kGywPrimitives); }
BENCHMARK(BM_GywWriteMemory)->Unit(benchmark::kMillisecond);

void BM_GywReadMemory(benchmark::State& state) { read_bench(state, ".GYW", kGywPrimitives); }
BENCHMARK(BM_GywReadMemory)->Unit(benchmark::kMillisecond);

void BM_GywWriteReadFile(benchmark::State& state)
{
    ScopedDrawing d;
    drawing_files_bench_fill(d.get(), kGywPrimitives);
    const std::string path =
        platform::to_stored_path(platform::private_temp_folder() + "bench.gyw");
    size_t bytes = 0;
    // One pass writes the file and reads it back from the same path, so the time covers both
    // directions and each pass writes over the last one's file.
    for (auto _ : state) {
        if (!xtov_write(d.get(), path.c_str(), 0, 0)) state.SkipWithError("write failed");
        ScopedDrawing back;
        if (!xtov_read(back.get(), path.c_str(), 0)) state.SkipWithError("read failed");
        // An estimate from the drawing read back, not the size of the file on disk: a last_end of
        // 999,999 gives 1,000,000 * 28 + 4096 = 28,004,096 bytes.
        bytes = static_cast<size_t>(back->last_end + 1) * 28 + 4096;
    }
    // Doubled because the bytes pass through the file system twice per pass; file_MB therefore
    // shows the doubled figure too.
    report(state, 2 * bytes);
}
BENCHMARK(BM_GywWriteReadFile)->Unit(benchmark::kMillisecond);

void BM_DxfWriteMemory(benchmark::State& state) { write_bench(state, ".DXF", kDxfEntities); }
BENCHMARK(BM_DxfWriteMemory)->Unit(benchmark::kMillisecond);

void BM_DxfReadMemory(benchmark::State& state) { read_bench(state, ".DXF", kDxfEntities); }
BENCHMARK(BM_DxfReadMemory)->Unit(benchmark::kMillisecond);

}  // namespace
