// DXF drawings opened in the engine, on a 200,000-entity file made through
// the kit's setters (lines, circles, arcs, points, ellipses and inserts of
// ten small blocks): the kit's reading of the bytes and the conversion of
// the database into an engine document, timed apart.  Twins in the same
// run: ezdxf reading the same file (a /usr/bin/python3 child timing
// ezdxf.readfile inside itself, reported as manual time) and the program's
// own dxf_read_bytes of the same bytes into a drawing.  A second file holds
// what the text and polyline encoders convert: 50,000 TEXT and MTEXT,
// 30,000 lightweight polylines with bulges and 10,000 inserts with two
// attributes each.  A third holds 20,000 hatches (solid and pattern) and
// 20,000 dimensions.  A fourth is the drawing of the speed issue: 200,000
// lines, circles, arcs, texts, lightweight polylines and inserts on eight
// layers.  BM_DxfImportWholeIssueDrawing opens it, and the drawing nobody
// tuned for (bench/make_peer_drawing.py, written by ezdxf), as whole
// processes against ezdxf's whole process on the same file: ours the
// engine started and the document's own open (every pass after the
// loading included), ezdxf's a /usr/bin/python3 that imports ezdxf and
// reads the file (counter x_ezdxf, aim at most 0.1).  Beside it, in
// memory, BM_DxfImportWholeIssueDrawingInMemory: the kit's reading, a fresh
// document and the conversion of the bytes (without the passes after the
// loading) beside the program's own reader of the same bytes (x_program,
// aim near 2) and ezdxf.readfile timed inside its process
// (x_ezdxf_in_memory).  BM_DxfImportKitReadPeerDrawing: the kit's reading
// alone of the drawing nobody tuned for, in memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "bench/engine_formats/kit_bench_drawing.h"
#include "bench/peer_process.h"
#include "engine/api/app/engine_app.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_building.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/dxf/dxf_reader.h"

namespace {

constexpr int kImportBenchEntities = 200000;

// Points and ellipses.
OdDbEntity* import_bench_own(OdDbDatabase& db, int kind, double x, double y)
{
    if (kind == 0) {
        auto* p = kitCreate<OdDbPoint>(db);
        p->setPosition({x, y, 0});
        return p;
    }
    auto* el = kitCreate<OdDbEllipse>(db);
    el->set({x, y, 0}, {0, 0, 1}, {3, 1, 0}, 0.5, 0.2, 2.5);
    return el;
}

std::unique_ptr<OdDbDatabase> import_bench_build() { return kit_bench_drawing(kImportBenchEntities, &import_bench_own); }

const std::string& import_bench_file()
{
    static const std::string file = kitWriteDxf(*import_bench_build(), "AC1015");
    return file;
}

constexpr int kImportBenchTextEntities = 50000 + 30000 + 10000;

std::unique_ptr<OdDbDatabase> import_bench_build_texts()
{
    auto db = kitCreateDatabase();
    auto* tag = kitCreate<OdDbBlockTableRecord>(*db);
    tag->setName(u"TAG");
    const OdDbObjectId tagId = kitAddRecord(*db, tag);
    auto* l = kitCreate<OdDbLine>(*db);
    l->setEndPoint({2, 0, 0});
    kitAppendEntity(tag, l);
    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    for (int i = 0; i < 50000; ++i) {
        const double x = (i % 500) * 10.0, y = (i / 500) * 10.0;
        if (i % 2) {
            auto* t = kitCreate<OdDbText>(*db);
            t->setPosition({x, y, 0});
            t->setHeight(2.5);
            t->setTextString(u"Room %%c" + kitUtf16(std::to_string(i)) + u" \u56f3\u9762");
            kitAppendEntity(ms, t);
        } else {
            auto* m = kitCreate<OdDbMText>(*db);
            m->setLocation({x, y, 0});
            m->setTextHeight(2.5);
            m->setContents(u"{\\H2x;Note}\\P\\A1;line " + kitUtf16(std::to_string(i)) + u" \\C3;red");
            kitAppendEntity(ms, m);
        }
    }
    for (int i = 0; i < 30000; ++i) {
        const double x = (i % 300) * 20.0, y = 6000 + (i / 300) * 20.0;
        auto* p = kitCreate<OdDbPolyline>(*db);
        p->addVertex(x, y, 0.4);
        p->addVertex(x + 5, y, 0);
        p->addVertex(x + 5, y + 5, -0.3);
        p->addVertex(x, y + 5, 0);
        p->setClosed(true);
        kitAppendEntity(ms, p);
    }
    for (int i = 0; i < 10000; ++i) {
        auto* r = kitCreate<OdDbBlockReference>(*db);
        r->setBlockTableRecord(tagId);
        r->setPosition({(i % 100) * 10.0, -1000 - (i / 100) * 10.0, 0});
        kitAppendEntity(ms, r);
        for (int k = 0; k < 2; ++k) {
            OdDbAttribute* a = kitAppendAttribute(r);
            a->setTag(k ? u"NAME" : u"NUMBER");
            a->setTextString(kitUtf16(std::to_string(i * 2 + k)));
            a->setHeight(1);
            a->setPosition({(i % 100) * 10.0, -1000 - (i / 100) * 10.0 + k, 0});
        }
    }
    return db;
}

const std::string& import_bench_text_file()
{
    static const std::string file = kitWriteDxf(*import_bench_build_texts(), "AC1015");
    return file;
}

constexpr int kImportBenchAnnotations = 20000 + 20000;

const std::string& import_bench_annotation_file()
{
    static const std::string file = [] {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        char buf[512];
        for (int i = 0; i < 20000; ++i) {
            const double x = (i % 200) * 20.0, y = (i / 200) * 20.0;
            const bool solid = i % 2 == 0;
            std::snprintf(buf, sizeof buf,
                          "0\nHATCH\n8\n0\n100\nAcDbEntity\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n2\n%s\n70\n%d\n"
                          "71\n0\n91\n1\n92\n2\n72\n0\n73\n1\n93\n4\n10\n%g\n20\n%g\n10\n%g\n20\n%g\n10\n%g\n"
                          "20\n%g\n10\n%g\n20\n%g\n97\n0\n75\n0\n76\n1\n",
                          solid ? "SOLID" : "USER", solid ? 1 : 0, x, y, x + 10, y, x + 10, y + 10, x, y + 10);
            s += buf;
            if (!solid) s += "52\n0\n41\n1\n77\n0\n78\n1\n53\n45\n43\n0\n44\n0\n45\n-0.7\n46\n0.7\n79\n0\n";
            s += "98\n0\n";
        }
        for (int i = 0; i < 20000; ++i) {
            const double x = (i % 200) * 20.0, y = -10000 - (i / 200) * 20.0;
            std::snprintf(buf, sizeof buf,
                          "0\nDIMENSION\n8\n0\n100\nAcDbEntity\n100\nAcDbDimension\n2\n*D\n10\n%g\n20\n%g\n30\n0\n"
                          "11\n%g\n21\n%g\n31\n0\n70\n33\n1\n<>\n3\nStandard\n100\nAcDbAlignedDimension\n13\n%g\n"
                          "23\n%g\n33\n0\n14\n%g\n24\n%g\n34\n0\n",
                          x + 10, y + 5, x + 5, y + 5, x, y, x + 10, y);
            s += buf;
        }
        return s + "0\nENDSEC\n0\nEOF\n";
    }();
    return file;
}

struct ImportBenchEzdxf {
    bool ok = false;
    double read_seconds = 0;
};

// ezdxf.readfile of the file, timed inside the child; once per file.
const ImportBenchEzdxf& import_bench_ezdxf(const std::string& file)
{
    static std::map<const std::string*, ImportBenchEzdxf> kept;
    const auto found = kept.find(&file);
    if (found != kept.end()) return found->second;
    ImportBenchEzdxf& times = kept[&file];
    times = [&file] {
        ImportBenchEzdxf t;
        char dir[] = "/tmp/qv_import_bench_XXXXXX";
        if (!mkdtemp(dir)) return t;
        const std::string in = std::string(dir) + "/in.dxf", report = std::string(dir) + "/times.txt";
        std::ofstream(in, std::ios::binary) << file;
        const std::string command =
            "/usr/bin/python3 -c 'import sys, time, ezdxf\n"
            "t0 = time.perf_counter(); doc = ezdxf.readfile(sys.argv[1]); t1 = time.perf_counter()\n"
            "print(t1 - t0)' " +
            in + " > " + report + " 2>/dev/null";
        if (std::system(command.c_str()) == 0) {
            std::ifstream r(report);
            t.ok = static_cast<bool>(r >> t.read_seconds);
        }
        std::remove(in.c_str());
        std::remove(report.c_str());
        rmdir(dir);
        return t;
    }();
    return times;
}

// The issue's drawing: texts and lightweight polylines as the own kinds,
// the polylines on six layers of their own.
OdDbEntity* import_bench_issue_own(OdDbDatabase& db, int kind, double x, double y)
{
    if (kind == 0) return kit_bench_room_text(db, x, y);
    auto* p = kitCreate<OdDbPolyline>(db);
    p->addVertex(x, y);
    p->addVertex(x + 4, y);
    p->addVertex(x + 4, y + 4, 0.5);
    p->setLayer(u"P" + kitUtf16(std::to_string(static_cast<int>(x / 10) % 6)));
    return p;
}

const std::string& import_bench_issue_file()
{
    static const std::string file = [] {
        auto db = kit_bench_drawing(kImportBenchEntities, &import_bench_issue_own);
        for (int k = 0; k < 6; ++k) {
            auto* layer = kitCreate<OdDbLayerTableRecord>(*db);
            layer->setName(u"P" + kitUtf16(std::to_string(k)));
            layer->setColorIndex(k + 1);
            kitAddRecord(*db, layer);
        }
        return kitWriteDxf(*db, "AC1015");
    }();
    return file;
}

void BM_DxfImportKitRead(benchmark::State& state)
{
    const std::string& file = import_bench_file();
    for (auto _ : state) {
        CDwgDoc dwg;
        if (!dwg.ReadBytes(file.data(), file.size())) state.SkipWithError("the kit refused the file");
        benchmark::DoNotOptimize(dwg.database());
    }
    state.SetItemsProcessed(state.iterations() * kImportBenchEntities);
}
BENCHMARK(BM_DxfImportKitRead)->Unit(benchmark::kMillisecond);

// The kit's reading of the drawing nobody tuned for (ezdxf's), in memory.
void BM_DxfImportKitReadPeerDrawing(benchmark::State& state)
{
    const std::string& path = peer_drawing_dxf();
    std::string file;
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (auto _ : state) {
        if (file.empty()) {
            state.SkipWithError("the drawing was not made (python3-ezdxf)");
            break;
        }
        CDwgDoc dwg;
        if (!dwg.ReadBytes(file.data(), file.size())) state.SkipWithError("the kit refused the file");
        benchmark::DoNotOptimize(dwg.database());
    }
    state.SetItemsProcessed(state.iterations() * kPeerDrawingEntities);
}
BENCHMARK(BM_DxfImportKitReadPeerDrawing)->Unit(benchmark::kMillisecond);

// The import of a file the kit has read, into a fresh document each time.
void import_bench_convert(benchmark::State& state, const std::string& file, int entities)
{
    CDwgDoc dwg;
    if (!dwg.ReadBytes(file.data(), file.size())) {
        state.SkipWithError("the kit refused the file");
        return;
    }
    dwg.Init(0);
    int records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(3000);
        doc->InitLayoutLimits();
        doc->SetUpLayouts();
        state.ResumeTiming();
        CDwgRead reader;
        reader.Bind(*doc, dwg);
        if (!reader.Import()) state.SkipWithError("the import failed");
        records = doc->m_nRecordCount;
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    dwg.Close();
    state.counters["records"] = records;
    state.SetItemsProcessed(state.iterations() * entities);
}

void BM_DxfImportConvert(benchmark::State& state)
{
    import_bench_convert(state, import_bench_file(), kImportBenchEntities);
}
BENCHMARK(BM_DxfImportConvert)->Unit(benchmark::kMillisecond);

void BM_DxfImportConvertTexts(benchmark::State& state)
{
    import_bench_convert(state, import_bench_text_file(), kImportBenchTextEntities);
}
BENCHMARK(BM_DxfImportConvertTexts)->Unit(benchmark::kMillisecond);

void BM_DxfImportConvertAnnotations(benchmark::State& state)
{
    import_bench_convert(state, import_bench_annotation_file(), kImportBenchAnnotations);
}
BENCHMARK(BM_DxfImportConvertAnnotations)->Unit(benchmark::kMillisecond);

void BM_DxfImportEzdxfTwin(benchmark::State& state)
{
    const ImportBenchEzdxf& t = import_bench_ezdxf(import_bench_file());
    for (auto _ : state) {
        if (!t.ok) {
            state.SkipWithError("python3-ezdxf is not installed or failed on the file");
            break;
        }
        state.SetIterationTime(t.read_seconds);
    }
    state.SetItemsProcessed(state.iterations() * kImportBenchEntities);
}
BENCHMARK(BM_DxfImportEzdxfTwin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_DxfImportProgramTwin(benchmark::State& state)
{
    const std::string& file = import_bench_file();
    for (auto _ : state) {
        ScopedDrawing d;
        if (!dxf_read_bytes(d.get(), file.data(), file.size(), 0))
            state.SkipWithError("the program's reader refused the file");
    }
    state.SetItemsProcessed(state.iterations() * kImportBenchEntities);
}
BENCHMARK(BM_DxfImportProgramTwin)->Unit(benchmark::kMillisecond);

// The issue's drawing written to a file once (the whole-process runs read
// files); "" when it could not be written.
const std::string& import_bench_issue_path()
{
    static const std::string path = [] {
        if (peer_folder().empty()) return std::string();
        const std::string p = peer_folder() + "/import_issue.dxf";
        std::ofstream(p, std::ios::binary) << import_bench_issue_file();
        return p;
    }();
    return path;
}

struct ImportBenchWhole {
    PeerRun ours, ezdxf;
};

// Our open and ezdxf's reading of the drawing's file as whole processes,
// alternately twice, the faster of each.
const ImportBenchWhole& import_bench_whole(int drawing)
{
    static std::map<int, ImportBenchWhole> kept;
    const auto found = kept.find(drawing);
    if (found != kept.end()) return found->second;
    ImportBenchWhole& w = kept[drawing];
    const std::string& path = drawing == 0 ? import_bench_issue_path() : peer_drawing_dxf();
    if (path.empty()) return w;
    for (int round = 0; round < 2; ++round) {
        w.ours = peer_best(w.ours, peer_job("engine_open", path));
        w.ezdxf = peer_best(w.ezdxf, peer_run({"/usr/bin/python3", "-c", "import sys, ezdxf; ezdxf.readfile(sys.argv[1])",
                                               path}));
    }
    return w;
}

// The whole open of the issue's drawing (range(0) 0) or of the drawing
// nobody tuned for (1) in a process of its own, against ezdxf's whole
// process on the same file.
void BM_DxfImportWholeIssueDrawing(benchmark::State& state)
{
    const ImportBenchWhole& w = import_bench_whole(static_cast<int>(state.range(0)));
    peer_report(state, w.ours, "the drawing was not made or the open failed");
    if (w.ours.ok && w.ezdxf.ok && w.ezdxf.seconds > 0) {
        state.counters["x_ezdxf"] = w.ours.seconds / w.ezdxf.seconds;
        state.counters["ezdxf_s"] = w.ezdxf.seconds;
        if (w.ezdxf.cpu_seconds > 0) state.counters["cpu_x_ezdxf"] = w.ours.cpu_seconds / w.ezdxf.cpu_seconds;
    } else {
        state.SetLabel("python3-ezdxf is not installed or failed on the file: no ezdxf ratio");
    }
    state.SetItemsProcessed(state.iterations() * kImportBenchEntities);
}
BENCHMARK(BM_DxfImportWholeIssueDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// A drawing of state.range(0) aligned dimensions (25,000 to 100,000, past
// the 65,535 identifiers a dimension can take) opened whole in a process of
// its own: the growth along the sweep is the open's growth in dimensions.
// Its file is made through the kit once per size.
const std::string& import_bench_dimensions_path(int count)
{
    static std::map<int, std::string> kept;
    const auto found = kept.find(count);
    if (found != kept.end()) return found->second;
    std::string& path = kept[count];
    if (peer_folder().empty()) return path;
    auto db = kitCreateDatabase();
    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    for (int i = 0; i < count; ++i) {
        const double x = (i % 200) * 20.0, y = (i / 200) * 20.0;
        auto* d = kitCreate<OdDbAlignedDimension>(*db);
        d->setDefPoint(13, {x, y, 0});
        d->setDefPoint(14, {x + 10, y, 0});
        d->setDefPoint(10, {x + 10, y + 5, 0});
        d->setTextPosition({x + 5, y + 5, 0});
        kitAppendEntity(ms, d);
    }
    path = peer_folder() + "/dimensions_" + std::to_string(count) + ".dxf";
    std::ofstream(path, std::ios::binary) << kitWriteDxf(*db, "AC1015");
    return path;
}

void BM_DxfOpenDimensions(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string& path = import_bench_dimensions_path(count);
    PeerRun best;
    if (!path.empty())
        for (int round = 0; round < 2; ++round) best = peer_best(best, peer_job("engine_open", path));
    peer_report(state, best, "the drawing was not made or the open failed");
    state.counters["dimensions"] = count;
}
BENCHMARK(BM_DxfOpenDimensions)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// In memory: the engine import of the issue's bytes, and in the same
// benchmark (untimed by the framework, by the clock) the program's reader
// of the same bytes; ezdxf's time of the file from its child.
void BM_DxfImportWholeIssueDrawingInMemory(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& file = import_bench_issue_file();
    const ImportBenchEzdxf& ezdxf = import_bench_ezdxf(file);
    double engine_seconds = 0, program_seconds = 0;
    int records = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CDwgDoc dwg;
        if (!dwg.ReadBytes(file.data(), file.size())) {
            state.SkipWithError("the kit refused the file");
            break;
        }
        dwg.Init(0);
        auto doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(3000);
        doc->InitLayoutLimits();
        doc->SetUpLayouts();
        CDwgRead reader;
        reader.Bind(*doc, dwg);
        if (!reader.Import()) state.SkipWithError("the import failed");
        records = doc->m_nRecordCount;
        const auto t1 = Clock::now();
        state.PauseTiming();
        doc.reset();
        dwg.Close();
        const auto t2 = Clock::now();
        {
            ScopedDrawing d;
            if (!dxf_read_bytes(d.get(), file.data(), file.size(), 0))
                state.SkipWithError("the program's reader refused the file");
        }
        const auto t3 = Clock::now();
        state.ResumeTiming();
        engine_seconds += std::chrono::duration<double>(t1 - t0).count();
        program_seconds += std::chrono::duration<double>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["records"] = records;
    if (n > 0 && program_seconds > 0) state.counters["x_program"] = engine_seconds / program_seconds;
    if (n > 0 && ezdxf.ok && ezdxf.read_seconds > 0)
        state.counters["x_ezdxf_in_memory"] = engine_seconds / n / ezdxf.read_seconds;
    else
        state.SetLabel("python3-ezdxf is not installed or failed on the file: no ezdxf ratio");
    state.SetItemsProcessed(state.iterations() * kImportBenchEntities);
}
BENCHMARK(BM_DxfImportWholeIssueDrawingInMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
