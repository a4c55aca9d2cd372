// DWG reading and writing as whole processes beside LibreDWG's tools, on
// the 200,000-entity drawing of the kit's DWG benchmark (its AC1015 DWG
// and DXF files written to a temporary folder once):
//   read:  this program opening the DWG as an engine document (the kit's
//          decode, then the import: the document's own open, the engine
//          started as engine_convert starts it), against `dwgread FILE`;
//   write: this program opening the DXF and saving the document as a DWG
//          file (AC1015, the default), against `dxf2dwg` (R2000);
//   the kit's decode alone, and the engine opening the same drawing's DXF
//   (the memory the DWG read is held to).
// Our side runs as a child of this program started again with one job
// (QV_DWG_PEERS_JOB, run by BM_DwgPeersChildJob), so that each figure is
// one process's: wall time, and peak memory and processor time (counter
// cpu_s, steadier than wall time on a loaded machine) from the child's
// rusage as /usr/bin/time reports it.  Each
// pair runs alternately twice and the faster run of each counts (manual
// time).  Ratio counters: time against the peer, peak memory against the
// DXF open's.  Aims: read <= 1 x dwgread with <= 1.5 x the DXF open's
// memory, write <= 1 x dxf2dwg.  Without LibreDWG's tools
// (~/.cache/qv-oracles/libredwg) the peer benchmarks skip with a message.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/engine_formats/kit_bench_drawing.h"
#include "engine/api/app/engine_app.h"
#include "engine/document/text/text_hooks.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_building.h"
#include "engine/view/mapping/view_installer.h"

extern char** environ;

namespace {

constexpr int kDwgPeersEntities = 200000;
constexpr const char* kDwgPeersJobVariable = "QV_DWG_PEERS_JOB";

// One child's run: wall seconds and peak resident memory (MiB); ok when it
// ended with 0.
struct DwgPeersRun {
    bool ok = false;
    double seconds = 0, peak_mib = 0;
    double cpu_seconds = 0;  // user and system (0 without /usr/bin/time)
};

// A job of ours ends with this status when it did its work.
constexpr int kDwgPeersJobDone = 42;

// Runs argv as a child (its output thrown away), with the environment
// given added to this one's; ok when it ends with the status given.  The
// peak memory comes from /usr/bin/time (its child is started from a small
// process: a child started from this one would count this one's memory at
// its start as its own peak), 0 without it.
DwgPeersRun dwg_peers_spawn(const std::vector<std::string>& command, const std::vector<std::string>& env_extra = {},
                            int done_status = 0)
{
    DwgPeersRun run;
    const bool timed = access("/usr/bin/time", X_OK) == 0;
    char report_name[] = "/tmp/qv_dwg_peers_time_XXXXXX";
    const int report_fd = timed ? mkstemp(report_name) : -1;
    if (report_fd >= 0) close(report_fd);
    std::vector<std::string> argv;
    if (report_fd >= 0) argv = {"/usr/bin/time", "-f", "%M %U %S", "-o", report_name};
    argv.insert(argv.end(), command.begin(), command.end());
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env_store(env_extra);
    for (char** e = environ; *e; ++e) env_store.emplace_back(*e);
    std::vector<char*> env;
    for (std::string& e : env_store) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == done_status;
    }
    if (report_fd >= 0) {
        // The last line of the report: the peak in KiB, user and system seconds.
        std::ifstream in(report_name);
        std::string line, last;
        while (std::getline(in, line))
            if (!line.empty()) last = line;
        double kib = 0, user = 0, system = 0;
        if (std::sscanf(last.c_str(), "%lf %lf %lf", &kib, &user, &system) == 3) {
            run.peak_mib = kib / 1024.0;
            run.cpu_seconds = user + system;
        }
        std::remove(report_name);
    }
    return run;
}

// The files, written once into a temporary folder left at exit.
struct DwgPeersFiles {
    std::string dir, dwg, dxf, out_ours, out_peer;
    bool ok = false;
    ~DwgPeersFiles()
    {
        if (dir.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const DwgPeersFiles& dwg_peers_files()
{
    static const DwgPeersFiles files = [] {
        DwgPeersFiles f;
        char dir[] = "/tmp/qv_dwg_peers_XXXXXX";
        if (!mkdtemp(dir)) return f;
        f.dir = dir;
        f.dwg = f.dir + "/drawing.dwg";
        f.dxf = f.dir + "/drawing.dxf";
        f.out_ours = f.dir + "/ours.dwg";
        f.out_peer = f.dir + "/peer.dwg";
        const auto db = kit_bench_drawing(kDwgPeersEntities, &kit_bench_text_or_polyline);
        std::ofstream(f.dwg, std::ios::binary) << kitWriteDwg(*db, "AC1015");
        std::ofstream(f.dxf, std::ios::binary) << kitWriteDxf(*db, "AC1015");
        f.ok = true;
        return f;
    }();
    return files;
}

std::string dwg_peers_self()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

DwgPeersRun dwg_peers_ours(const char* job, const std::string& in, const std::string& out = {})
{
    return dwg_peers_spawn({dwg_peers_self(), "--benchmark_filter=^BM_DwgPeersChildJob"},
                           {std::string(kDwgPeersJobVariable) + "=" + job, "QV_DWG_PEERS_IN=" + in,
                            "QV_DWG_PEERS_OUT=" + out},
                           kDwgPeersJobDone);
}

// The faster of two runs (each pair alternately).
DwgPeersRun dwg_peers_best(const DwgPeersRun& a, const DwgPeersRun& b)
{
    if (!a.ok) return b;
    if (!b.ok) return a;
    DwgPeersRun r = a.seconds <= b.seconds ? a : b;
    r.peak_mib = a.peak_mib < b.peak_mib ? a.peak_mib : b.peak_mib;
    r.cpu_seconds = a.cpu_seconds < b.cpu_seconds ? a.cpu_seconds : b.cpu_seconds;
    return r;
}

struct DwgPeersFigures {
    DwgPeersRun read, kit_read, dxf_read, dwgread, write, dxf2dwg;
    bool have_libredwg = false;
};

const DwgPeersFigures& dwg_peers_figures()
{
    static const DwgPeersFigures figures = [] {
        DwgPeersFigures t;
        const DwgPeersFiles& f = dwg_peers_files();
        if (!f.ok) return t;
        const std::string dwgread = dwg_oracles::program({"libredwg/dwgread"});
        const std::string dxf2dwg = dwg_oracles::program({"libredwg/dxf2dwg"});
        t.have_libredwg = !dwgread.empty() && !dxf2dwg.empty();
        for (int round = 0; round < 2; ++round) {
            t.read = dwg_peers_best(t.read, dwg_peers_ours("read", f.dwg));
            if (t.have_libredwg) t.dwgread = dwg_peers_best(t.dwgread, dwg_peers_spawn({dwgread, f.dwg}));
            t.write = dwg_peers_best(t.write, dwg_peers_ours("write", f.dxf, f.out_ours));
            if (t.have_libredwg)
                t.dxf2dwg = dwg_peers_best(t.dxf2dwg, dwg_peers_spawn({dxf2dwg, "-y", "-o", f.out_peer, f.dxf}));
            t.kit_read = dwg_peers_best(t.kit_read, dwg_peers_ours("kitread", f.dwg));
            t.dxf_read = dwg_peers_best(t.dxf_read, dwg_peers_ours("read", f.dxf));
        }
        return t;
    }();
    return figures;
}

void dwg_peers_report(benchmark::State& state, const DwgPeersRun& run, const char* what)
{
    for (auto _ : state) {
        if (!run.ok) {
            state.SkipWithError(what);
            break;
        }
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_mib"] = run.peak_mib;
    state.counters["cpu_s"] = run.cpu_seconds;
    state.SetItemsProcessed(state.iterations() * kDwgPeersEntities);
}

// --- the child's jobs ---

std::string dwg_peers_slurp(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// kDwgPeersJobDone when the job was done: the engine started as its
// library starts (as engine_convert does), then the document's own open
// and save of the files, as a user's open and save go.
int dwg_peers_job(const std::string& job)
{
    const char* in = std::getenv("QV_DWG_PEERS_IN");
    const char* out = std::getenv("QV_DWG_PEERS_OUT");
    if (!in) return 2;
    // The steps' times go to the standard error (run the job by hand to see them).
    auto t = std::chrono::steady_clock::now();
    auto step = [&t](const char* what) {
        const auto now = std::chrono::steady_clock::now();
        std::fprintf(stderr, "%s: %.0f ms\n", what, std::chrono::duration<double, std::milli>(now - t).count());
        t = now;
    };
    if (job == "kitread") {
        const std::string bytes = dwg_peers_slurp(in);
        return kitReadDwg(bytes.data(), bytes.size()) ? kDwgPeersJobDone : 1;
    }
    InstallEngineView();
    InstallEngineTexts();
    theApp.InitInstance();
    step("start");
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) return 1;
    if (!doc->OnOpenDocument(in)) return 1;
    step("open");
    if (job == "read") return kDwgPeersJobDone;
    if (job != "write" || !out) return 2;
    if (!doc->OnSaveDocument(out)) return 1;
    step("save");
    return kDwgPeersJobDone;
}

// The job of a child started by the benchmarks below (nothing without one).
void BM_DwgPeersChildJob(benchmark::State& state)
{
    const char* job = std::getenv(kDwgPeersJobVariable);
    for (auto _ : state) {
        if (!job) {
            state.SkipWithError("runs only as the child of the DWG peer benchmarks");
            break;
        }
        std::fflush(nullptr);
        std::_Exit(dwg_peers_job(job));
    }
}
BENCHMARK(BM_DwgPeersChildJob)->Iterations(1);

// --- the figures ---

void BM_DwgPeersRead(benchmark::State& state)
{
    const DwgPeersFigures& t = dwg_peers_figures();
    dwg_peers_report(state, t.read, "the DWG open failed");
    if (t.dwgread.ok && t.dwgread.seconds > 0) state.counters["ratio_to_dwgread"] = t.read.seconds / t.dwgread.seconds;
    if (t.dwgread.ok && t.dwgread.cpu_seconds > 0) state.counters["cpu_ratio_to_dwgread"] = t.read.cpu_seconds / t.dwgread.cpu_seconds;
    if (t.dxf_read.ok && t.dxf_read.peak_mib > 0) state.counters["peak_to_dxf_open"] = t.read.peak_mib / t.dxf_read.peak_mib;
}
BENCHMARK(BM_DwgPeersRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DwgPeersReadKitDecode(benchmark::State& state)
{
    const DwgPeersFigures& t = dwg_peers_figures();
    dwg_peers_report(state, t.kit_read, "the kit refused the DWG");
    if (t.dwgread.ok && t.dwgread.seconds > 0) state.counters["ratio_to_dwgread"] = t.kit_read.seconds / t.dwgread.seconds;
    if (t.dwgread.ok && t.dwgread.cpu_seconds > 0)
        state.counters["cpu_ratio_to_dwgread"] = t.kit_read.cpu_seconds / t.dwgread.cpu_seconds;
}
BENCHMARK(BM_DwgPeersReadKitDecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DwgPeersReadTwinDxfOpen(benchmark::State& state)
{
    dwg_peers_report(state, dwg_peers_figures().dxf_read, "the DXF open failed");
}
BENCHMARK(BM_DwgPeersReadTwinDxfOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DwgPeersReadTwinDwgread(benchmark::State& state)
{
    const DwgPeersFigures& t = dwg_peers_figures();
    if (!t.have_libredwg) {
        for (auto _ : state) state.SkipWithError("LibreDWG's dwgread is not in ~/.cache/qv-oracles/libredwg");
        return;
    }
    dwg_peers_report(state, t.dwgread, "dwgread failed on the file");
}
BENCHMARK(BM_DwgPeersReadTwinDwgread)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DwgPeersWrite(benchmark::State& state)
{
    const DwgPeersFigures& t = dwg_peers_figures();
    dwg_peers_report(state, t.write, "the DXF open or the DWG export failed");
    if (t.dxf2dwg.ok && t.dxf2dwg.seconds > 0) state.counters["ratio_to_dxf2dwg"] = t.write.seconds / t.dxf2dwg.seconds;
    if (t.dxf2dwg.ok && t.dxf2dwg.cpu_seconds > 0)
        state.counters["cpu_ratio_to_dxf2dwg"] = t.write.cpu_seconds / t.dxf2dwg.cpu_seconds;
}
BENCHMARK(BM_DwgPeersWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DwgPeersWriteTwinDxf2dwg(benchmark::State& state)
{
    const DwgPeersFigures& t = dwg_peers_figures();
    if (!t.have_libredwg) {
        for (auto _ : state) state.SkipWithError("LibreDWG's dxf2dwg is not in ~/.cache/qv-oracles/libredwg");
        return;
    }
    dwg_peers_report(state, t.dxf2dwg, "dxf2dwg failed on the file");
}
BENCHMARK(BM_DwgPeersWriteTwinDxf2dwg)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
