// Drawings of many block definitions opened through the engine's open path
// (CTovwinDoc::OnOpenDocument, what "Convert" and "GyzRead" run: the kit's
// reading, the import, the repair, the block packages, the purge and the
// extents), on DXF files of 1,000, 10,000 and 100,000 definitions: flat
// (one line each, each inserted once) and chained (chains of 100, each
// definition holding a line and inserting the next, the head of each chain
// inserted once).  Twins in the same run: ezdxf reading the same file (a
// /usr/bin/python3 child timing ezdxf.readfile inside itself, reported as
// manual time).  The aim: time growing no faster than n log n, and at most
// half of ezdxf's.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "engine/document/tovwin_doc.h"

namespace {

constexpr int kBlockOpenChainDepth = 100;

// The DXF text of n definitions, flat or in chains of 100.
std::string block_open_make(bool chained, int n)
{
    std::string s = "0\nSECTION\n2\nBLOCKS\n";
    s.reserve(static_cast<std::size_t>(n) * 200);
    char buf[256];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "0\nBLOCK\n8\n0\n2\nBLOCK_%07d\n70\n0\n10\n0\n20\n0\n30\n0\n", i);
        s += buf;
        std::snprintf(buf, sizeof buf, "0\nLINE\n8\n0\n10\n%d\n20\n0\n30\n0\n11\n%d\n21\n1\n31\n0\n", i % 100,
                      i % 100 + 1);
        s += buf;
        if (chained && (i + 1) % kBlockOpenChainDepth != 0 && i + 1 < n) {
            std::snprintf(buf, sizeof buf, "0\nINSERT\n8\n0\n2\nBLOCK_%07d\n10\n0\n20\n1\n30\n0\n", i + 1);
            s += buf;
        }
        s += "0\nENDBLK\n8\n0\n";
    }
    s += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < n; i += chained ? kBlockOpenChainDepth : 1) {
        std::snprintf(buf, sizeof buf, "0\nINSERT\n8\n0\n2\nBLOCK_%07d\n10\n%d\n20\n%d\n30\n0\n", i, (i % 1000) * 3,
                      (i / 1000) * 3);
        s += buf;
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

// The file of the drawing in a folder of the run's own (made once).
const std::string& block_open_file(bool chained, int n)
{
    static std::map<std::pair<bool, int>, std::string> files;
    static std::string folder;
    if (folder.empty()) {
        char dir[] = "/tmp/qv_block_open_bench_XXXXXX";
        if (!mkdtemp(dir)) return folder;
        folder = dir;
        std::atexit([] {
            for (const auto& [key, path] : files) std::remove(path.c_str());
            rmdir(folder.c_str());
        });
    }
    auto& path = files[{chained, n}];
    if (path.empty()) {
        path = folder + (chained ? "/chained_" : "/flat_") + std::to_string(n) + ".dxf";
        std::ofstream(path, std::ios::binary) << block_open_make(chained, n);
    }
    return path;
}

void block_open_engine(benchmark::State& state, bool chained)
{
    const int n = static_cast<int>(state.range(0));
    const std::string& path = block_open_file(chained, n);
    int blocks = 0, records = 0, notices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(3000);
        state.ResumeTiming();
        if (doc->OnOpenDocument(path.c_str()) != 1) {
            state.SkipWithError("the engine did not open the drawing");
            break;
        }
        blocks = doc->m_nBlocks;
        records = doc->m_nRecordCount;
        notices = doc->m_nOpenNotice;
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["blocks"] = blocks;
    state.counters["records"] = records;
    state.counters["unexpanded"] = notices;
    state.SetItemsProcessed(state.iterations() * n);
}

// ezdxf reading the same file, timed inside the child (manual time).
void block_open_ezdxf(benchmark::State& state, bool chained)
{
    const int n = static_cast<int>(state.range(0));
    const std::string& path = block_open_file(chained, n);
    const std::string report = path + ".time";
    const std::string command =
        "/usr/bin/python3 -c 'import sys, time, ezdxf\n"
        "t0 = time.perf_counter(); doc = ezdxf.readfile(sys.argv[1]); t1 = time.perf_counter()\n"
        "print(t1 - t0)' " +
        path + " > " + report + " 2>/dev/null";
    for (auto _ : state) {
        double seconds = 0;
        bool ok = std::system(command.c_str()) == 0;
        if (ok) {
            std::ifstream r(report);
            ok = static_cast<bool>(r >> seconds);
        }
        std::remove(report.c_str());
        if (!ok) {
            state.SkipWithError("python3-ezdxf is not installed or failed on the file");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_BlockOpenFlat(benchmark::State& state) { block_open_engine(state, false); }
void BM_BlockOpenChained(benchmark::State& state) { block_open_engine(state, true); }
void BM_BlockOpenFlatEzdxfTwin(benchmark::State& state) { block_open_ezdxf(state, false); }
void BM_BlockOpenChainedEzdxfTwin(benchmark::State& state) { block_open_ezdxf(state, true); }

BENCHMARK(BM_BlockOpenFlat)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1);
BENCHMARK(BM_BlockOpenFlatEzdxfTwin)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_BlockOpenChained)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1);
BENCHMARK(BM_BlockOpenChainedEzdxfTwin)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
