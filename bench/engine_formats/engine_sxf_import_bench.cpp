// The SXF import on files of 10,000 and 200,000 features (lines, arcs and
// texts, one in a hundred a colour fill on a composite curve of its own),
// against the file layer's bare read loop over the same file in the same
// run (open, every table, assembly and feature read and dropped), which
// gives the cost of building records on top of parsing.  The counter
// "import_over_read" is their ratio.  Aim: at most 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_file/sxf_file.h"

namespace {

std::string SxfImpBenchPath(int features)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/qv_sxf_import_bench_" + std::to_string(features) + ".sfc";
}

// Writes the drawing once per size; its path.
const std::string& SxfImpBenchFile(int features)
{
    static std::string made[2];
    std::string& path = made[features > 10000];
    if (!path.empty()) return path;
    path = SxfImpBenchPath(features);
    SxfFile w;
    w.OpenWrite(path, kSxfFeatureMode, 1e-5, 1e-11, 2, "", "", "BENCH");
    SxfTableEntry e;
    SetSxfName(e.layer.name, "S-1");
    w.WriteTable(kSxfLayer, e);
    SetSxfName(e.predefinedColour.name, "white");
    w.WriteTable(kSxfPredefinedColour, e);
    SetSxfName(e.predefinedLineType.name, "continuous");
    w.WriteTable(kSxfPredefinedLineType, e);
    e.width.width = 0.25;
    w.WriteTable(kSxfLineWidth, e);
    SetSxfName(e.font.name, "Gothic");
    w.WriteTable(kSxfTextFont, e);
    const int fills = features / 100;
    SxfCompositeCurve curve;
    curve.color = 8, curve.type = 1, curve.line_width = 3;
    SxfPolyline loop;
    loop.number = 5;
    for (int c = 0; c < fills; ++c) {
        w.WriteAssemblyName(kSxfCompositeCurve, curve);
        const double x = c * 20.0;
        loop.x = {x, x + 10, x + 10, x, x};
        loop.y = {0, 0, 10, 10, 0};
        w.WriteNextFeature("POLYLINE", loop);
    }
    SxfSheet sheet;
    SetSxfName(sheet.name, "PLAN");
    w.WriteAssemblyName(kSxfSheet, sheet);
    SxfLine line;
    line.layer = 1, line.color = 8, line.type = 1, line.line_width = 3;
    SxfArc arc;
    arc.layer = 1, arc.color = 8, arc.type = 1, arc.line_width = 3, arc.radius = 5;
    SxfText text;
    text.layer = 1, text.color = 8, text.font = 1, text.height = 2.5, text.width = 10;
    SetSxfName(text.str, "A-101");
    SxfFillColour fill;
    fill.layer = 1, fill.color = 8;
    for (int i = 0, c = 0; i < features; ++i) {
        if (i % 100 == 99 && c < fills) {
            fill.out_id = ++c;
            w.WriteNextFeature("FILL_AREA_STYLE_COLOUR", fill);
        } else if (i % 3 == 0) {
            line.start_x = i * 0.25;
            line.end_x = line.start_x + 100.5;
            w.WriteNextFeature("LINE", line);
        } else if (i % 3 == 1) {
            arc.center_x = i * 0.25;
            w.WriteNextFeature("ARC", arc);
        } else {
            text.text_x = i * 0.5;
            w.WriteNextFeature("TEXT", text);
        }
    }
    w.Close();
    return path;
}

// The layer's read loop alone: its wall time in seconds.
double SxfImpBenchBareRead(const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    SxfFile r;
    r.OpenRead(path, kSxfFeatureMode, 1e-5, 1e-11, 2);
    for (int type = 1; type <= 7; ++type) {
        for (int end = 0; !end;) {
            SxfTableEntry e;
            r.ReadTable(type, e, end);
        }
    }
    for (int type : {3, 2, 1}) {
        for (int endA = 0; !endA;) {
            std::unique_ptr<SxfAssembly> a;
            if (r.ReadAssemblyName(type, a, endA) < 0) break;
            for (int endF = 0; !endF;) {
                std::string kind;
                std::unique_ptr<SxfFeature> f;
                r.ReadNextFeature(kind, f, endF);
                benchmark::DoNotOptimize(f.get());
            }
        }
    }
    r.Close();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SxfImportRead(benchmark::State& state)
{
    const std::string& path = SxfImpBenchFile(static_cast<int>(state.range(0)));
    double importSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(10000);
        auto s = CStepDoc::ForDocument(doc.get(), path.c_str());
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(s->ReadSxf(path.c_str()));
        importSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        bareSeconds += SxfImpBenchBareRead(path);
        s.reset();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["import_over_read"] = bareSeconds > 0 ? importSeconds / bareSeconds : 0;
}
BENCHMARK(BM_SxfImportRead)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
