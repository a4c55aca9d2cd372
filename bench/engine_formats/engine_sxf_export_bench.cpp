// A drawing of lines, arcs and texts with 1 % filled polygons and 1 %
// dimensions and 1,000 block references, written as an SXF file, beside the
// engine's Gyw conversion of the same drawing in the same run: the counter
// "sxf_over_gyw" is the ratio of their times, "sxf_cpu_over_gyw" the ratio
// of their processor times (the export's file is made durable on disk
// before it replaces the target, which the Gyw conversion to bytes has not
// to wait for).  Aim: within 4 times the Gyw conversion at 10,000 and
// 200,000 records.  The export changes the drawing
// it writes, so every round builds it again (outside the timing).
//
// BM_EngineSxfGroupNames makes 1,000 to 10,000 unnamed groups unique: read
// its growth with bench/growth (near 1: the name index keeps the pass near
// linear).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/sxf/step_doc.h"
#include "platform/files/owned_files.h"

namespace {

double SxfBenchSeconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The run's own folder, removed with the file in it when the run ends.
struct SxfBenchOwnFolder {
    std::string path = platform::create_unique_folder("/tmp", "sxfbench");
    platform::FileIdentity identity{};
    bool known = !path.empty() && platform::entry_identity(path, identity);
    ~SxfBenchOwnFolder()
    {
        if (known) platform::remove_folder_tree(path, true, true, &identity);
    }
};

const std::string& SxfBenchFolder()
{
    static const SxfBenchOwnFolder folder;
    return folder.path;
}

// A linear dimension between two points, without text.
std::vector<Cgyz> SxfBenchDimension(double x, double y)
{
    std::vector<Cgyz> c(4, Cgyz{});
    SetCellU8(&c[0], 0, kPrimDimension);
    SetCellU8(&c[0], kCellColor, 1);
    SetCellU8(&c[0], kCellLineType, 1);
    SetCellU8(&c[0], kCellWidth, 1);
    PrimSetLayer(1, &c[0]);
    SetCellU8(&c[0], 16, 1);
    PrimSetCellCount(&c[0], 4);
    SetCellU8(&c[1], 0, 65);
    SetCellF64(&c[1], 16, x);
    SetCellF64(&c[1], 24, y);
    SetCellF64(&c[1], 32, x + 30);
    SetCellF64(&c[1], 40, y);
    SetCellU8(&c[2], 0, 67);
    SetCellF64(&c[2], 16, x);
    SetCellF64(&c[2], 24, y - 5);
    SetCellU8(&c[3], 0, 67);
    SetCellF64(&c[3], 16, x + 30);
    SetCellF64(&c[3], 24, y - 5);
    return c;
}

std::unique_ptr<CTovwinDoc> SxfBenchDrawing(int records)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(records * 6 + 5000);
    doc->m_dScale = 1.0;
    SetTextStyleF64(doc->m_TextStyles[1], text_style::kHeight, 250);
    const double sq[5] = {0, 8, 8, 0, 0};
    for (int b = 0; b < 50; ++b) {
        const int first = doc->m_nUsedCells;
        doc->AddLine(0, 0, 10 + b, 0, 0, 0);
        doc->AddArc(0, 0, 5, 0, 90 + b, 0, 0);
        const std::string name = "B" + std::to_string(b);
        doc->DefineBlock(first, name.c_str(), 0, 0, 0, 0);
    }
    doc->CompactRecords();
    for (int i = 0; i < records; ++i) {
        const double x = i % 1000 * 10.0, y = i / 1000 * 10.0;
        if (records > 1000 && i % (records / 1000) == 0) {
            const std::string name = "B" + std::to_string(i % 50);
            doc->AddBlockReference(name.c_str(), x, y, 0, 1, 1, 0);
        } else if (i % 100 == 1) {
            double xs[5], ys[5];
            for (int k = 0; k < 5; ++k) xs[k] = x + sq[k], ys[k] = y + sq[(k + 3) % 4];
            const int p = doc->AddPolyline(5, xs, ys, 0, 1, 0, 0, 0);
            if (p >= 0) PrimSetFillColor(doc->Records() + p, 3, 0);
        } else if (i % 100 == 2) {
            const std::vector<Cgyz> d = SxfBenchDimension(x, y);
            doc->AppendRecords(static_cast<int>(d.size()), d.data());
        } else if (i % 10 == 8) {
            doc->AddArc(x, y, 20, 10, 200, 0, 0);
        } else if (i % 10 == 9) {
            doc->AddText("A1", x, y, 0, 0, 0, 1, 0);
        } else {
            doc->AddLine(x, y, x + 40, y + 30, 0, 0);
        }
    }
    return doc;
}

void BM_EngineSxfWrite(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = SxfBenchFolder() + "/bench.sfc";
    double sxf = 0, gyw = 0, sxfCpu = 0, gywCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = SxfBenchDrawing(n);
        auto s = CStepDoc::ForDocument(doc.get(), path.c_str());
        state.ResumeTiming();
        const std::clock_t c0 = std::clock();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(s->WriteSxf(path.c_str()));
        sxf += SxfBenchSeconds(t0);
        sxfCpu += static_cast<double>(std::clock() - c0);
        state.PauseTiming();
        auto again = SxfBenchDrawing(n);
        const std::clock_t c1 = std::clock();
        const auto t1 = std::chrono::steady_clock::now();
        CGywDoc g;
        RecordsToGyw(*again, g, 0, 0, DefaultGywWriteSettings());
        const std::string bytes = g.Bytes();
        benchmark::DoNotOptimize(bytes.data());
        gyw += SxfBenchSeconds(t1);
        gywCpu += static_cast<double>(std::clock() - c1);
        state.ResumeTiming();
    }
    state.counters["records"] = n;
    state.counters["sxf_over_gyw"] = gyw > 0 ? sxf / gyw : 0;
    // The same on processor time: without the wait for the disk to hold
    // the file (the Gyw conversion writes no file).
    state.counters["sxf_cpu_over_gyw"] = gywCpu > 0 ? sxfCpu / gywCpu : 0;
}
BENCHMARK(BM_EngineSxfWrite)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_EngineSxfGroupNames(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(n * 3 + 3000);
        for (int i = 0; i < n; ++i) {
            Cgyz cells[2] = {};
            SetCellU8(&cells[0], 0, kPrimPackage);
            PrimSetCellCount(&cells[0], 2);
            doc->MakeLine(&cells[1], i, 0, i + 1, 1, 0, 0);
            doc->AppendRecords(2, cells);
        }
        auto s = CStepDoc::ForDocument(doc.get(), "g.sfc");
        state.ResumeTiming();
        s->MakeAllGroupNamesUnique();
    }
    state.counters["groups"] = n;
}
BENCHMARK(BM_EngineSxfGroupNames)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
