// The drawing list's scan of a folder against reading every drawing whole:
// 1,024 Gyw drawings of 10,000 primitives each, summarised (comment, date,
// count, settings mark) by a few reads at fixed offsets, or opened through
// the format layer; "ratio_to_scan" says how many times longer reading
// the folder whole takes than the scan.  And the preview of a drawing of 100,000
// primitives into a list's preview box, in ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <sys/stat.h>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/fileops/browser/drawing_list_model.h"
#include "main/fileops/browser/drawing_summary.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/host/view/offscreen_bitmap.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kDrawings = 1024;
constexpr int kDrawingSummaryBenchPrimitives = 10000;

void drawing_summary_bench_fill(ZumenRecord* z, int n)
{
    z->control_text_write = 0;
    for (int i = 0; i < n; ++i) {
        const double x = (i % 100) * 1000.0, y = (i / 100) * 1000.0;
        xtov_line_set(z, -z->last_end, x, y, x + 900, y + 450);
    }
}

// A folder of 1,024 copies of one drawing, made once.
const std::string& folder()
{
    static const std::string stored = [] {
        const std::string posix = platform::private_temp_folder() + "summary_bench/";
        ::mkdir(posix.c_str(), 0700);
        std::string bytes;
        ScopedDrawing d;
        drawing_summary_bench_fill(d.get(), kDrawingSummaryBenchPrimitives);
        xtov_write_bytes(d.get(), ".gyw", 0, 0, bytes);
        for (int i = 0; i < kDrawings; ++i)
            platform::write_file_atomic(posix + "d" + std::to_string(i) + ".gyw", bytes);
        return platform::to_stored_path(posix);
    }();
    return stored;
}

void BM_ScanFolderSummaries(benchmark::State& state)
{
    DrawingList list;
    list.folder = folder();
    list.extension = ".GYW";
    int count = 0;
    for (auto _ : state) {
        count = drawing_list_scan(list, "");
        benchmark::DoNotOptimize(count);
    }
    state.counters["drawings"] = count;
    state.counters["per_folder_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanFolderSummaries)->Unit(benchmark::kMillisecond);

void BM_ReadFolderWhole(benchmark::State& state)
{
    const std::string f = folder();
    // One scan of the same folder, timed here, for the ratio.
    DrawingList list;
    list.folder = f;
    list.extension = ".GYW";
    const auto t0 = std::chrono::steady_clock::now();
    drawing_list_scan(list, "");
    const double scan = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ScopedDrawing d;
    double whole = 0;
    for (auto _ : state) {
        const auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kDrawings; ++i)
            benchmark::DoNotOptimize(xtov_read(d.get(), (f + "d" + std::to_string(i) + ".gyw").c_str(), 0));
        whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    }
    state.counters["ratio_to_scan"] = scan > 0 ? whole / scan : 0;
    state.counters["per_folder_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadFolderWhole)->Unit(benchmark::kMillisecond);

void BM_Preview100k(benchmark::State& state)
{
    const std::string posix = platform::private_temp_folder() + "preview_bench.gyw";
    {
        std::string bytes;
        ScopedDrawing d;
        drawing_summary_bench_fill(d.get(), 100000);
        xtov_write_bytes(d.get(), ".gyw", 0, 0, bytes);
        platform::write_file_atomic(posix, bytes);
    }
    const std::string stored = platform::to_stored_path(posix);
    OffscreenBitmap* bitmap = offscreen_create(nullptr, 104, 92, 0, OFFSCREEN_SAME_SIZE);
    for (auto _ : state) benchmark::DoNotOptimize(drawing_file_preview(bitmap, stored.c_str()));
    offscreen_free(bitmap);
}
BENCHMARK(BM_Preview100k)->Unit(benchmark::kMillisecond);

}  // namespace
