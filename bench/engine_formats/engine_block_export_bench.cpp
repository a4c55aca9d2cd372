// Drawings of many blocks saved through the engine's save path
// (CTovwinDoc::OnSaveDocument, what "Convert" and "GyzWrite" run), on
// drawings of 1,000, 10,000 and 40,000 block definitions of one line each,
// each inserted once, whose 37-byte names share their first 25 bytes (so
// each goes through the long-name tables).  The drawing is opened from a
// DXF file before the timing; each row times the save alone:
//   BM_BlockExportGyz   the Gyz archive (the compound file and its streams)
//   BM_BlockExportDxf   the export into a kit database and the AC1015 DXF text
//   BM_BlockExportDwg   the same export and the DWG file of the save version
// Each row reports "cpu_ms", the save's processor time; the DXF and DWG
// rows report "to_gyz" and "cpu_to_gyz", their wall and processor time over
// the Gyz row's of the same size.  The twin BM_BlockExportEzdxfTwin is a whole /usr/bin/python3
// process (start, import of ezdxf, the same blocks and references made in
// an R2000 document, saveas), timed from outside as manual time.  The aim:
// the DXF and DWG saves within 3 times the Gyz save, growing no faster
// than n log n.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "engine/document/tovwin_doc.h"

namespace {

const char* const kBlockExportName = "FURNITURE-SYMBOL-SET-2024-%07d-CHAIR";

std::string block_export_folder()
{
    static std::string folder;
    if (folder.empty()) {
        char dir[] = "/tmp/qv_block_export_bench_XXXXXX";
        if (!mkdtemp(dir)) return folder;
        folder = dir;
        std::atexit([] { std::system(("rm -rf '" + folder + "'").c_str()); });
    }
    return folder;
}

// The DXF file of n blocks (made once per n).
const std::string& block_export_source(int n)
{
    static std::map<int, std::string> files;
    std::string& path = files[n];
    if (!path.empty()) return path;
    std::string s = "0\nSECTION\n2\nBLOCKS\n";
    s.reserve(static_cast<std::size_t>(n) * 220);
    char name[64], buf[256];
    for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, kBlockExportName, i);
        std::snprintf(buf, sizeof buf, "0\nBLOCK\n8\n0\n2\n%s\n70\n0\n10\n0\n20\n0\n30\n0\n", name);
        s += buf;
        std::snprintf(buf, sizeof buf, "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n%d\n31\n0\n0\nENDBLK\n8\n0\n",
                      1 + i % 7);
        s += buf;
    }
    s += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, kBlockExportName, i);
        std::snprintf(buf, sizeof buf, "0\nINSERT\n8\n0\n2\n%s\n10\n%d\n20\n%d\n30\n0\n", name, (i % 200) * 3,
                      (i / 200) * 3);
        s += buf;
    }
    s += "0\nENDSEC\n0\nEOF\n";
    path = block_export_folder() + "/blocks_" + std::to_string(n) + ".dxf";
    std::ofstream(path, std::ios::binary) << s;
    return path;
}

// Seconds of the Gyz save by size, for the other rows' ratios.
std::map<int, double>& block_export_gyz_seconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

// Processor seconds of this process (the save runs on one thread).
double block_export_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::map<int, double>& block_export_gyz_cpu_seconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

void block_export_engine(benchmark::State& state, const char* extension)
{
    const int n = static_cast<int>(state.range(0));
    const std::string& source = block_export_source(n);
    const std::string target = block_export_folder() + "/saved_" + std::to_string(n) + extension;
    int blocks = 0;
    double seconds = 0;
    double cpu = 0;
    for (auto _ : state) {
        auto doc = CTovwinDoc::CreateObject();
        if (!doc || !doc->ResetDocument(3000) || doc->OnOpenDocument(source.c_str()) != 1) {
            state.SkipWithError("the engine did not open the drawing");
            break;
        }
        blocks = doc->m_nBlocks;
        const double cpu_start = block_export_cpu_seconds();
        const auto start = std::chrono::steady_clock::now();
        const int saved = doc->OnSaveDocument(target.c_str());
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = block_export_cpu_seconds() - cpu_start;
        if (saved != 1) {
            state.SkipWithError("the engine did not save the drawing");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::remove(target.c_str());
    state.counters["blocks"] = blocks;
    state.counters["cpu_ms"] = cpu * 1000;
    if (std::string(extension) == ".gyz") {
        block_export_gyz_seconds()[n] = seconds;
        block_export_gyz_cpu_seconds()[n] = cpu;
    } else if (block_export_gyz_seconds().count(n) && block_export_gyz_seconds()[n] > 0) {
        state.counters["to_gyz"] = seconds / block_export_gyz_seconds()[n];
        if (block_export_gyz_cpu_seconds()[n] > 0) state.counters["cpu_to_gyz"] = cpu / block_export_gyz_cpu_seconds()[n];
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// ezdxf making and writing the same blocks, the whole process timed.
void block_export_ezdxf(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string target = block_export_folder() + "/ezdxf_" + std::to_string(n) + ".dxf";
    const std::string command = std::string("/usr/bin/python3 -c 'import sys, ezdxf\n"
                                            "n = int(sys.argv[1]); doc = ezdxf.new(\"R2000\"); msp = doc.modelspace()\n"
                                            "for i in range(n):\n"
                                            "    name = \"") +
                                kBlockExportName +
                                "\" % i\n"
                                "    doc.blocks.new(name).add_line((0, 0), (1, 1 + i % 7))\n"
                                "    msp.add_blockref(name, ((i % 200) * 3, (i // 200) * 3))\n"
                                "doc.saveas(sys.argv[2])' " +
                                std::to_string(n) + " " + target + " 2>/dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = std::system(command.c_str()) == 0;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok) {
            state.SkipWithError("python3-ezdxf is not installed or failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::remove(target.c_str());
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_BlockExportGyz(benchmark::State& state) { block_export_engine(state, ".gyz"); }
void BM_BlockExportDxf(benchmark::State& state) { block_export_engine(state, ".dxf"); }
void BM_BlockExportDwg(benchmark::State& state) { block_export_engine(state, ".dwg"); }
void BM_BlockExportEzdxfTwin(benchmark::State& state) { block_export_ezdxf(state); }

BENCHMARK(BM_BlockExportGyz)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000)->Arg(40000)->UseManualTime()->Iterations(1);
BENCHMARK(BM_BlockExportDxf)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000)->Arg(40000)->UseManualTime()->Iterations(1);
BENCHMARK(BM_BlockExportDwg)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000)->Arg(40000)->UseManualTime()->Iterations(1);
BENCHMARK(BM_BlockExportEzdxfTwin)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
