// DWG reading and writing as whole processes beside LibreDWG's tools, on
// two drawings (range(0)):
//   0  the 200,000-entity drawing of the kit's DWG benchmark (its AC1015
//      DWG and DXF files, both written by the kit);
//   1  the drawing nobody tuned for (bench/make_peer_drawing.py: 200,000
//      entities of a floor plan's mix on eight layers, an R2000 DXF file
//      written by ezdxf) and its DWG: LibreDWG's dxf2dwg of it when the kit
//      opens that file (it gives two objects the handle B, LibreDWG's own
//      VX table control and ezdxf's root dictionary), else the AC1015 DWG
//      the kit writes of it; the benchmarks' label names which.
// Figures, each a whole process against a whole process on the same file:
//   read:  this program opening the DWG as an engine document (the kit's
//          decode, then the import: the document's own open, the engine
//          started as engine_convert starts it), against `dwgread FILE`;
//   write: this program opening the DXF and saving the document as a DWG
//          file (AC1015, the default), against `dxf2dwg` (R2000);
//   beside them our own steps alone: the kit's decode (a process that only
//   decodes), and the engine opening the same drawing's DXF (the memory the
//   DWG read is held to); and in memory the save alone of the drawing
//   opened from its DXF (BM_DwgPeersSaveInMemory: the records built into a
//   kit database, counter export_s, and its AC1015 bytes, write_s).
// Each pair runs alternately twice and the faster run of each counts
// (manual time; bench/peer_process.h).  Ratio counters: time against the
// peer (wall and processor time), peak memory against the DXF open's.
// Aims: read <= 1 x dwgread with <= 1.5 x the DXF open's memory, write <= 0.8
// x dxf2dwg.  Without LibreDWG's tools (~/.cache/qv-oracles/libredwg) the
// peer benchmarks skip with a message; without python3-ezdxf so do those
// of drawing 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/engine_formats/import_bench_document.h"
#include "bench/engine_formats/kit_bench_drawing.h"
#include "bench/peer_process.h"
#include "engine/api/app/engine_app.h"
#include "engine/document/text/text_hooks.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/dwg/holder/dwg_doc.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/od_error.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/files/regular_file_read.h"

namespace {

constexpr int kDwgPeersEntities = 200000;

// The file's bytes, read as the program's open reads a drawing.
std::string dwg_peers_slurp(const std::string& path)
{
    std::string bytes;
    platform::read_regular_file(path, 0xFFFFFFFFull, bytes);
    return bytes;
}

// Whether the kit decodes the DWG file (it refuses a damaged one).
bool dwg_peers_kit_opens(const std::string& path)
{
    const std::string bytes = dwg_peers_slurp(path);
    try {
        return kitReadDwg(bytes.data(), bytes.size()) != nullptr;
    } catch (const OdError&) {
        return false;
    }
}

// The drawing's files; ok when both are there.
struct DwgPeersFiles {
    std::string dwg, dxf;
    const char* twin = "";  // who wrote the DWG of drawing 1
    bool ok = false;
};

const DwgPeersFiles& dwg_peers_files(int drawing)
{
    static std::map<int, DwgPeersFiles> kept;
    const auto found = kept.find(drawing);
    if (found != kept.end()) return found->second;
    DwgPeersFiles& f = kept[drawing];
    if (peer_folder().empty()) return f;
    const std::string stem = peer_folder() + "/dwg_peers" + std::to_string(drawing);
    f.dwg = stem + ".dwg";
    if (drawing == 0) {
        f.dxf = stem + ".dxf";
        const auto db = kit_bench_drawing(kDwgPeersEntities, &kit_bench_text_or_polyline);
        std::ofstream(f.dwg, std::ios::binary) << kitWriteDwg(*db, "AC1015");
        std::ofstream(f.dxf, std::ios::binary) << kitWriteDxf(*db, "AC1015");
        f.ok = true;
        return f;
    }
    f.dxf = peer_drawing_dxf();
    if (f.dxf.empty()) return f;
    const std::string dxf2dwg = dwg_oracles::program({"libredwg/dxf2dwg", "libredwg-build/dxf2dwg"});
    if (!dxf2dwg.empty() && peer_run({dxf2dwg, "-y", "-o", f.dwg, f.dxf}).ok && dwg_peers_kit_opens(f.dwg)) {
        f.twin = "DWG by LibreDWG's dxf2dwg";
        f.ok = true;
        return f;
    }
    const std::string bytes = dwg_peers_slurp(f.dxf);
    const auto db = kitReadDxf(bytes.data(), bytes.size());
    if (!db) return f;
    std::ofstream(f.dwg, std::ios::binary) << kitWriteDwg(*db, "AC1015");
    f.twin = "DWG by the kit";
    f.ok = true;
    return f;
}

struct DwgPeersFigures {
    PeerRun read, kit_read, dxf_read, dwgread, write, dxf2dwg;
    bool have_libredwg = false;
    bool have_files = false;
    const char* twin = "";
};

const DwgPeersFigures& dwg_peers_figures(int drawing)
{
    static std::map<int, DwgPeersFigures> kept;
    const auto found = kept.find(drawing);
    if (found != kept.end()) return found->second;
    DwgPeersFigures& t = kept[drawing];
    const DwgPeersFiles& f = dwg_peers_files(drawing);
    t.have_files = f.ok;
    t.twin = f.twin;
    if (!f.ok) return t;
    const std::string dwgread = dwg_oracles::program({"libredwg/dwgread"});
    const std::string dxf2dwg = dwg_oracles::program({"libredwg/dxf2dwg", "libredwg-build/dxf2dwg"});
    t.have_libredwg = !dwgread.empty() && !dxf2dwg.empty();
    const std::string ours = peer_folder() + "/dwg_peers_ours.dwg", theirs = peer_folder() + "/dwg_peers_theirs.dwg";
    for (int round = 0; round < 2; ++round) {
        t.read = peer_best(t.read, peer_job("engine_open", f.dwg));
        if (t.have_libredwg) t.dwgread = peer_best(t.dwgread, peer_run({dwgread, f.dwg}));
        t.write = peer_best(t.write, peer_job("engine_save", f.dxf, ours));
        if (t.have_libredwg) t.dxf2dwg = peer_best(t.dxf2dwg, peer_run({dxf2dwg, "-y", "-o", theirs, f.dxf}));
        t.kit_read = peer_best(t.kit_read, peer_job("kit_decode", f.dwg));
        t.dxf_read = peer_best(t.dxf_read, peer_job("engine_open", f.dxf));
    }
    std::remove(ours.c_str());
    std::remove(theirs.c_str());
    return t;
}

// The figures of a drawing: nullptr (the run skipped) when its files could
// not be made.
const DwgPeersFigures* dwg_peers_start(benchmark::State& state)
{
    const DwgPeersFigures& t = dwg_peers_figures(static_cast<int>(state.range(0)));
    state.SetLabel(t.twin);
    if (t.have_files) return &t;
    for (auto _ : state) state.SkipWithError("the drawing was not made (python3-ezdxf is missing?)");
    return nullptr;
}

void dwg_peers_report(benchmark::State& state, const PeerRun& run, const char* failed)
{
    peer_report(state, run, failed);
    state.SetItemsProcessed(state.iterations() * kDwgPeersEntities);
}

void dwg_peers_ratios(benchmark::State& state, const PeerRun& ours, const PeerRun& peer, const char* name)
{
    if (!ours.ok || !peer.ok) return;
    if (peer.seconds > 0) state.counters[std::string("ratio_to_") + name] = ours.seconds / peer.seconds;
    if (peer.cpu_seconds > 0) state.counters[std::string("cpu_ratio_to_") + name] = ours.cpu_seconds / peer.cpu_seconds;
}

// --- the child's jobs ---

// The engine started as its library starts (as engine_convert does).
void dwg_peers_start_engine()
{
    InstallEngineView();
    InstallEngineTexts();
    theApp.InitInstance();
}

// The document's own open of the file, as a user's open goes; the steps'
// times to the standard error (run the job by hand to see them).
std::unique_ptr<CTovwinDoc> dwg_peers_open(const char* in)
{
    auto t = std::chrono::steady_clock::now();
    auto step = [&t](const char* what) {
        const auto now = std::chrono::steady_clock::now();
        std::fprintf(stderr, "%s: %.0f ms\n", what, std::chrono::duration<double, std::milli>(now - t).count());
        t = now;
    };
    dwg_peers_start_engine();
    step("start");
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000) || !doc->OnOpenDocument(in)) return nullptr;
    step("open");
    return doc;
}

bool dwg_peers_open_job(const char* in, const char*) { return dwg_peers_open(in) != nullptr; }

bool dwg_peers_save_job(const char* in, const char* out)
{
    auto doc = dwg_peers_open(in);
    const auto t = std::chrono::steady_clock::now();
    const bool saved = doc && out[0] && doc->OnSaveDocument(out);
    std::fprintf(stderr, "save: %.0f ms\n",
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
    return saved;
}

bool dwg_peers_decode_job(const char* in, const char*) { return dwg_peers_kit_opens(in); }

// The engine's open of any file it reads (DWG or DXF here; the DXF import
// benchmark runs it too), its save as the output's extension, the kit's
// decode of a DWG file.
const PeerJobRegistration kDwgPeersOpen("engine_open", &dwg_peers_open_job);
const PeerJobRegistration kDwgPeersSave("engine_save", &dwg_peers_save_job);
const PeerJobRegistration kDwgPeersDecode("kit_decode", &dwg_peers_decode_job);

// --- the figures ---

void BM_DwgPeersRead(benchmark::State& state)
{
    const DwgPeersFigures* t = dwg_peers_start(state);
    if (!t) return;
    dwg_peers_report(state, t->read, "the DWG open failed");
    dwg_peers_ratios(state, t->read, t->dwgread, "dwgread");
    if (t->dxf_read.ok && t->dxf_read.peak_mib > 0) state.counters["peak_to_dxf_open"] = t->read.peak_mib / t->dxf_read.peak_mib;
}
BENCHMARK(BM_DwgPeersRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DwgPeersReadKitDecode(benchmark::State& state)
{
    const DwgPeersFigures* t = dwg_peers_start(state);
    if (!t) return;
    dwg_peers_report(state, t->kit_read, "the kit refused the DWG");
    dwg_peers_ratios(state, t->kit_read, t->dwgread, "dwgread");
}
BENCHMARK(BM_DwgPeersReadKitDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DwgPeersReadTwinDxfOpen(benchmark::State& state)
{
    const DwgPeersFigures* t = dwg_peers_start(state);
    if (t) dwg_peers_report(state, t->dxf_read, "the DXF open failed");
}
BENCHMARK(BM_DwgPeersReadTwinDxfOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DwgPeersReadTwinDwgread(benchmark::State& state)
{
    const DwgPeersFigures* t = dwg_peers_start(state);
    if (!t) return;
    if (!t->have_libredwg) {
        for (auto _ : state) state.SkipWithError("LibreDWG's dwgread is not in ~/.cache/qv-oracles/libredwg");
        return;
    }
    dwg_peers_report(state, t->dwgread, "dwgread failed on the file");
}
BENCHMARK(BM_DwgPeersReadTwinDwgread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DwgPeersWrite(benchmark::State& state)
{
    const DwgPeersFigures* t = dwg_peers_start(state);
    if (!t) return;
    dwg_peers_report(state, t->write, "the DXF open or the DWG export failed");
    dwg_peers_ratios(state, t->write, t->dxf2dwg, "dxf2dwg");
}
BENCHMARK(BM_DwgPeersWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The save alone, in this process: the drawing's DXF opened once as the
// child's job opens it (the engine started here), then each iteration the
// records exported into a new kit database and its AC1015 DWG bytes made
// (what the DWG save does before it writes the file).
void BM_DwgPeersSaveInMemory(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const DwgPeersFiles& f = dwg_peers_files(static_cast<int>(state.range(0)));
    state.SetLabel(f.twin);
    std::unique_ptr<CTovwinDoc> doc = f.ok ? dwg_peers_open(f.dxf.c_str()) : nullptr;
    if (!doc) {
        for (auto _ : state) state.SkipWithError("the drawing was not made or did not open");
        return;
    }
    double exported = 0, written = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CDwgDoc dwg;
        dwg.Init(0);
        dwg.bDwg = 1;
        if (!dwg.CreateDatabase() || !ExportDwgRecords(*doc, dwg)) {
            state.SkipWithError("the export failed");
            break;
        }
        const auto t1 = Clock::now();
        bytes = kitWriteDwg(*dwg.database(), "AC1015").size();
        const auto t2 = Clock::now();
        exported += std::chrono::duration<double>(t1 - t0).count();
        written += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        state.PauseTiming();
        dwg.Close();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["export_s"] = exported / n;
        state.counters["write_s"] = written / n;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kDwgPeersEntities);
}
BENCHMARK(BM_DwgPeersSaveInMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The import alone, in this process (the engine started as the child's
// job starts it): each iteration the DWG decoded by the kit (untimed), then
// CDwgRead::Import of it into a fresh document, without the passes after
// the loading.
void BM_DwgPeersImportInMemory(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const DwgPeersFiles& f = dwg_peers_files(static_cast<int>(state.range(0)));
    state.SetLabel(f.twin);
    if (!f.ok) {
        for (auto _ : state) state.SkipWithError("the drawing was not made");
        return;
    }
    static const bool started = (dwg_peers_start_engine(), true);
    (void)started;
    const std::string bytes = dwg_peers_slurp(f.dwg);
    int records = 0;
    double cpu = 0;
    for (auto _ : state) {
        CDwgDoc dwg;
        if (!dwg.ReadBytes(bytes.data(), bytes.size())) {
            state.SkipWithError("the kit refused the file");
            break;
        }
        dwg.Init(0);
        auto doc = import_bench_document();
        CDwgRead reader;
        reader.Bind(*doc, dwg);
        const auto t0 = Clock::now();
        const std::clock_t c0 = std::clock();
        if (!reader.Import()) state.SkipWithError("the import failed");
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        records = doc->m_nRecordCount;
        state.PauseTiming();
        doc.reset();
        dwg.Close();
        state.ResumeTiming();
    }
    state.counters["records"] = records;
    if (state.iterations() > 0) state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kDwgPeersEntities);
}
BENCHMARK(BM_DwgPeersImportInMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_DwgPeersWriteTwinDxf2dwg(benchmark::State& state)
{
    const DwgPeersFigures* t = dwg_peers_start(state);
    if (!t) return;
    if (!t->have_libredwg) {
        for (auto _ : state) state.SkipWithError("LibreDWG's dxf2dwg is not in ~/.cache/qv-oracles");
        return;
    }
    dwg_peers_report(state, t->dxf2dwg, "dxf2dwg failed on the file");
}
BENCHMARK(BM_DwgPeersWriteTwinDxf2dwg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
