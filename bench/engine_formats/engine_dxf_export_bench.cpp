// Engine drawings saved as DXF, on a 200,000-record document (lines, arcs,
// circles, texts, polylines, block references and 5,000 solid fills): the
// export into a new kit database and the kit's writing of the AC1015 file,
// timed together.  Twins in the same run: ezdxf writing the same entities
// (a /usr/bin/python3 child reads our file first and times only its
// saveas, reported as manual time) and the program's own dxf_write of the
// same drawing (lines, arcs and texts), made from the document through the
// Gyw conversion.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/dxf/dxf_writer.h"
#include "main/files/format/gyw_file.h"

namespace {

constexpr int kExportBenchRecords = 200000;
constexpr int kExportBenchFills = 5000;

// Builds the document from the index alone: seven cases in turn, two of them lines, on a grid
// 1,000 wide with a step of 10. Record 1001 lands at (10, 10).
std::unique_ptr<CTovwinDoc> export_bench_document()
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(kExportBenchRecords * 3 + 3000);
    doc->InitLayoutLimits();
    doc->SetUpLayouts();
    // A block of two lines for the references.
    std::vector<Cgyz> block(3);
    for (int k = 0; k < 2; ++k) {
        doc->MakeLine(&block[static_cast<size_t>(k)], 0, k, 10, k, 0, 0);
    }
    // The new definition takes the next free slot and the block count goes up in the same step. It
    // has to exist before the main loop, whose references find it by the name "WIN".
    BlockDefinition& def = doc->m_Blocks[doc->m_nBlocks++];
    SetFixedText(def.header + block_def::kName, block_def::kNameBytes, "WIN");
    // Room for the two lines and an end mark. The used count set below is 2, so it leaves the mark
    // out.
    def.cells.Allocate(3);
    def.cells.data()[0] = block[0];
    def.cells.data()[1] = block[1];
    def.cells.data()[2] = Cgyz{};
    def.cells.data()[2].bytes[0] = kPrimEnd;
    def.SetUsed(2);
    def.SyncCapacity();
    int fills = 0;
    for (int i = 0; i < kExportBenchRecords; ++i) {
        const double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
        // Layers 1 to 20 in turn. Since 20 and 7 share no factor, every kind of record turns up on
        // every layer.
        doc->m_CurAttr.layer = static_cast<uint16_t>(1 + i % 20);
        switch (i % 7) {
        case 0: doc->AddLine(x, y, x + 5, y + 3, 0, 0); break;
        case 1: doc->AddArc(x, y, 2.5, 30, 120, 0, 0); break;
        case 2: {
            // Taken before AddCircle, this is the cell where the new circle will start, which is
            // how the fill colour finds its record.
            const int at = doc->m_nUsedCells;
            doc->AddCircle(x, y, 2.5, 0, 0);
            // The first 5,000 circles are filled, in colours 1 to 8 over and over, the last of
            // them at i = 34,995; later circles stay unfilled.
            if (fills < kExportBenchFills) {
                PrimSetFillColor(doc->Records() + at, 1 + fills % 8, 0);
                ++fills;
            }
            break;
        }
        case 3: doc->AddText("Room 101", x, y, 0, 0, 0, 0, 0); break;
        case 4: {
            const double xs[] = {x, x + 3, x + 3, x}, ys[] = {y, y, y + 3, y + 3};
            doc->AddPolyline(4, xs, ys, 0, 0, 0, 0, 0);
            break;
        }
        case 5: doc->AddBlockReference("WIN", x, y, 0, 1, 1, 0); break;
        // Only remainder 6 comes here: a vertical line, the second of the two line cases.
        default: doc->AddLine(x, y, x, y + 5, 0, 0); break;
        }
    }
    return doc;
}

CTovwinDoc& export_bench_doc()
{
    static const std::unique_ptr<CTovwinDoc> doc = export_bench_document();
    return *doc;
}

// Exports the shared document into a new database and returns the file's bytes; an empty string
// means the export failed, and the callers rely on that.
std::string export_bench_write()
{
    CDwgDoc dwg;
    dwg.Init(0);
    dwg.CreateDatabase();
    CDwgWrite writer;
    writer.Bind(export_bench_doc(), dwg, nullptr);
    std::string bytes;
    if (writer.ExportDwg()) bytes = kitWriteDxf(*dwg.database(), "AC1015");
    dwg.Close();
    return bytes;
}

const std::string& export_bench_file()
{
    static const std::string file = export_bench_write();
    return file;
}

// The time means something only when ok is true; a failure at any step leaves ok false.
struct ExportBenchEzdxf {
    bool ok = false;
    double write_seconds = 0;
};

const ExportBenchEzdxf& export_bench_ezdxf()
{
    // The child runs once per process, on first use, and later calls get the kept result, a
    // failure included.
    static const ExportBenchEzdxf times = [] {
        ExportBenchEzdxf t;
        // A writable array and not a pointer to a literal, because mkdtemp puts the real name in
        // place of the six X.
        char dir[] = "/tmp/qv_export_bench_XXXXXX";
        if (!mkdtemp(dir)) return t;
        const std::string in = std::string(dir) + "/in.dxf", out = std::string(dir) + "/out.dxf",
                          report = std::string(dir) + "/times.txt";
        // The unnamed stream is closed at the end of this statement, so the whole file is on disk
        // before the child opens it.
        std::ofstream(in, std::ios::binary) << export_bench_file();
        // The shell takes the script in single quotes, so the script itself may contain none. The
        // two paths after it arrive as argv[1] and argv[2], and the printed time goes to the
        // report file.
        const std::string command =
            "/usr/bin/python3 -c 'import sys, time, ezdxf\n"
            "doc = ezdxf.readfile(sys.argv[1])\n"
            "t0 = time.perf_counter(); doc.saveas(sys.argv[2]); t1 = time.perf_counter()\n"
            "print(t1 - t0)' " +
            in + " " + out + " > " + report + " 2>/dev/null";
        if (std::system(command.c_str()) == 0) {
            std::ifstream r(report);
            // A child that ended well but left no readable number still counts as failed.
            t.ok = static_cast<bool>(r >> t.write_seconds);
        }
        // The files go first because rmdir removes only an empty directory. A file that was never
        // written just makes its remove fail, which is ignored.
        for (const std::string& f : {in, out, report}) std::remove(f.c_str());
        rmdir(dir);
        return t;
    }();
    return times;
}

void BM_DxfExportWrite(benchmark::State& state)
{
    // Builds the document now, so that the first iteration does not pay for it.
    export_bench_doc();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = export_bench_write();
        if (file.empty()) state.SkipWithError("the export failed");
        bytes = file.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kExportBenchRecords);
}
BENCHMARK(BM_DxfExportWrite)->Unit(benchmark::kMillisecond);

void BM_DxfExportEzdxfTwin(benchmark::State& state)
{
    const ExportBenchEzdxf& t = export_bench_ezdxf();
    for (auto _ : state) {
        if (!t.ok) {
            state.SkipWithError("python3-ezdxf is not installed or failed on the file");
            break;
        }
        state.SetIterationTime(t.write_seconds);
    }
    state.SetItemsProcessed(state.iterations() * kExportBenchRecords);
}
// There is a single measured time to report, so one iteration is enough; manual time makes the
// framework use the child's figure and not the time of this loop.
BENCHMARK(BM_DxfExportEzdxfTwin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DxfExportProgramTwin(benchmark::State& state)
{
    // The drawing as the program holds it, through the Gyw conversion.
    CGywDoc gyw;
    // The conversion and the reading back happen once, before the loop, so only dxf_write_bytes
    // and its output string are timed.
    RecordsToGyw(export_bench_doc(), gyw, 0, 0, DefaultGywWriteSettings());
    const std::string bytes = gyw.Bytes();
    ScopedDrawing z;
    if (gyw_read_bytes(z.get(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0) != 1) {
        state.SkipWithError("the program's reader refused the Gyw bytes");
        return;
    }
    for (auto _ : state) {
        std::string out;
        if (!dxf_write_bytes(z.get(), 0, out)) state.SkipWithError("the program's writer failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kExportBenchRecords);
}
BENCHMARK(BM_DxfExportProgramTwin)->Unit(benchmark::kMillisecond);

}  // namespace
