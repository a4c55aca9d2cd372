// The document's passes after a drawing is read (NormalizeAfterLoad: the
// repairs, the compactions, the packages relinked, the references, the
// layouts, the extents), in process: range(0) 0 the 200,000-entity drawing
// of the kit's DWG benchmark (an AC1015 DWG file), 1 the drawing nobody
// tuned for (bench/make_peer_drawing.py, R2000 DXF by ezdxf; skipped without
// python3-ezdxf), 2 and 3 the kit's drawing of 50,000 and 800,000 entities
// (the growth).  Each iteration reads the file into a fresh document as the
// open does (untimed; its processor time is the counter read_cpu_ms), then
// times the passes alone (processor time of this thread, the machine is
// shared).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/engine_formats/kit_bench_drawing.h"
#include "bench/peer_process.h"
#include "engine/api/app/engine_app.h"
#include "engine/document/block_expansion_budget.h"
#include "engine/document/open_save/drawing_formats.h"
#include "engine/document/text/text_hooks.h"
#include "engine/document/tovwin_doc.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/view/mapping/view_installer.h"

namespace {

constexpr int kOpenPassesEntities = 200000;

// The entities of each drawing.
int open_passes_entities(int drawing)
{
    return drawing == 2 ? kOpenPassesEntities / 4 : drawing == 3 ? kOpenPassesEntities * 4 : kOpenPassesEntities;
}

const std::string& open_passes_file(int drawing)
{
    static std::string files[4];
    static bool made[4] = {false, false, false, false};
    std::string& f = files[drawing];
    if (made[drawing]) return f;
    made[drawing] = true;
    if (drawing == 1) {
        f = peer_drawing_dxf();
        return f;
    }
    if (peer_folder().empty()) return f;
    f = peer_folder() + "/open_passes" + std::to_string(drawing) + ".dwg";
    const auto db = kit_bench_drawing(open_passes_entities(drawing), &kit_bench_text_or_polyline);
    std::ofstream(f, std::ios::binary) << kitWriteDwg(*db, "AC1015");
    return f;
}

double open_passes_thread_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// The open's steps up to the passes (OnOpenDocument's): false when it failed.
bool open_passes_read(CTovwinDoc& doc, const std::string& path)
{
    const std::string ext = UpperExtensionOf(path.c_str());
    const DrawingFormat* format = OpenFormatOfExtension(ext);
    doc.DeleteContents();
    if (!doc.CreateTempStorage(0) || !doc.ResetDocument(10000)) return false;
    doc.SetPathName(path.c_str(), 0);
    const DrawingFileRequest request{format, ext};
    return OpenWithDrawingFormat(doc, path.c_str(), request) != 0;
}

void open_passes_start()
{
    static bool started = false;
    if (started) return;
    InstallEngineView();
    InstallEngineTexts();
    theApp.InitInstance();
    started = true;
}

// The benchmark's iterations: each reads the drawing into a fresh document
// as the open does, under the open's one budget of block expansions sized by
// the file (untimed; its processor time added to readCpu), does `before`
// (untimed), then `timed`; the processor time of `timed` per iteration.
// cells: the used cells after the last.
template <class Before, class Timed>
double open_passes_iterations(benchmark::State& state, const std::string& path, Before before, Timed timed,
                              double& readCpu, int& cells)
{
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = CTovwinDoc::CreateObject();
        if (!doc || !doc->ResetDocument(3000)) {
            state.SkipWithError("no document");
            break;
        }
        {
            const BlockExpansionScope scope(*doc, static_cast<long long>(std::filesystem::file_size(path)));
            const double r0 = open_passes_thread_seconds();
            if (!open_passes_read(*doc, path)) {
                state.SkipWithError("the drawing was not read");
                break;
            }
            readCpu += open_passes_thread_seconds() - r0;
            before(*doc);
            state.ResumeTiming();
            const double t0 = open_passes_thread_seconds();
            timed(*doc);
            cpu += open_passes_thread_seconds() - t0;
            state.PauseTiming();
        }
        cells = doc->m_nUsedCells;
        doc.reset();
        state.ResumeTiming();
    }
    return cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// The drawing of range(0), or null (the iterations skipped with the error).
const std::string* open_passes_drawing(benchmark::State& state)
{
    open_passes_start();
    const std::string& path = open_passes_file(static_cast<int>(state.range(0)));
    if (!path.empty()) return &path;
    for (auto _ : state) state.SkipWithError("the drawing was not made (python3-ezdxf is missing?)");
    return nullptr;
}

void BM_OpenPassesNormalizeAfterLoad(benchmark::State& state)
{
    const std::string* drawing = open_passes_drawing(state);
    if (!drawing) return;
    const std::string& path = *drawing;
    const DrawingFormat* format = OpenFormatOfExtension(UpperExtensionOf(path.c_str()));
    double readCpu = 0;
    int cells = 0;
    const double cpu = open_passes_iterations(
        state, path, [](CTovwinDoc&) {},
        [&](CTovwinDoc& doc) { doc.NormalizeAfterLoad(path.c_str(), format && format->purgeBlocksAfterOpen); }, readCpu,
        cells);
    state.counters["cpu_ms"] = benchmark::Counter(1e3 * cpu);
    // The read before the passes (untimed), for the steps of the open
    // outside them.
    state.counters["read_cpu_ms"] = benchmark::Counter(1e3 * readCpu / static_cast<double>(state.iterations()));
    state.counters["cells"] = cells;
    state.SetItemsProcessed(state.iterations() * open_passes_entities(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OpenPassesNormalizeAfterLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

// The explode passes a DWG save runs first (ExplodeComplexRecords(6,
// 0x1E801)) on a drawing just opened, which holds nothing they explode:
// range(0) as above, 0 and 1 only.
void BM_OpenPassesExplodeBeforeDwgSave(benchmark::State& state)
{
    const std::string* drawing = open_passes_drawing(state);
    if (!drawing) return;
    const std::string& path = *drawing;
    const DrawingFormat* format = OpenFormatOfExtension(UpperExtensionOf(path.c_str()));
    double readCpu = 0;
    int cells = 0;
    const double cpu = open_passes_iterations(
        state, path,
        [&](CTovwinDoc& doc) { doc.NormalizeAfterLoad(path.c_str(), format && format->purgeBlocksAfterOpen); },
        [](CTovwinDoc& doc) { benchmark::DoNotOptimize(doc.ExplodeComplexRecords(6, 0x1E801)); }, readCpu, cells);
    state.counters["cpu_ms"] = benchmark::Counter(1e3 * cpu);
}
BENCHMARK(BM_OpenPassesExplodeBeforeDwgSave)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
