// The SXF file layer on files of 10,000 and 1,000,000 LINE and TEXT
// features (half each), in both forms.
//  - Reading (the open and every table, assembly and feature read) against
//    a plain tokenizer over the same bytes that splits them into instances
//    at ";" outside strings and counts parameters, building nothing; the
//    counter "read_over_floor" is their ratio.  Aim: at most 3.
//  - Writing 1,000,000 LINE features (the open, the features and the whole
//    file's bytes) against formatting the same instances with
//    std::to_chars into a buffer; the counter "write_over_floor".  Aim: at
//    most 2.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/formats/sxf_file/sxf_file.h"

namespace {

// Puts one entry into each of five tables. The same e serves for all of them, so its type and the
// matching member are set anew before each WriteTable.
void SxfBenchTables(SxfFile& w)
{
    SxfTableEntry e;
    e.type = kSxfLayer;
    SetSxfName(e.layer.name, "S-1");
    w.WriteTable(kSxfLayer, e);
    e.type = kSxfPredefinedColour;
    SetSxfName(e.predefinedColour.name, "white");
    w.WriteTable(kSxfPredefinedColour, e);
    e.type = kSxfPredefinedLineType;
    SetSxfName(e.predefinedLineType.name, "continuous");
    w.WriteTable(kSxfPredefinedLineType, e);
    e.type = kSxfLineWidth;
    e.width.width = 0.25;
    w.WriteTable(kSxfLineWidth, e);
    e.type = kSxfTextFont;
    SetSxfName(e.font.name, "Gothic");
    w.WriteTable(kSxfTextFont, e);
}

// Writes one sheet of features to a temporary file and returns the file's bytes, or an empty
// string without readBack. The file name depends on the mode alone and the file is removed on both
// ways out, so calls with the same mode must not overlap.
std::string SxfBenchFile(int features, int mode, bool textsToo, bool readBack = true)
{
    SxfFile w;
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/qv_sxf_bench." +
                             (mode == kSxfAp202Mode ? "p21" : "sfc");
    w.OpenWrite(path, mode, 1e-5, 1e-11, 2, "", "", "BENCH");
    SxfBenchTables(w);
    SxfSheet sheet;
    SetSxfName(sheet.name, "PLAN");
    w.WriteAssemblyName(kSxfSheet, sheet);
    SxfLine line;
    // SxfBenchFormatFloor spells out the same four numbers as '1','8','1','3'; change both
    // together, or the two sides of the write ratio no longer format the same lines.
    line.layer = 1, line.color = 8, line.type = 1, line.line_width = 3;
    SxfText text;
    text.layer = 1, text.color = 8, text.font = 1, text.height = 2.5, text.width = 10;
    SetSxfName(text.str, "A-101");
    for (int i = 0; i < features; ++i) {
        // Odd i give texts: 10,000 features are 5,000 lines and 5,000 texts, and i = 3 puts its
        // text at x = 1.5.
        if (textsToo && i % 2) {
            text.text_x = i * 0.5;
            w.WriteNextFeature("TEXT", text);
        } else {
            line.start_x = i * 0.25;
            line.end_x = line.start_x + 100.5;
            line.end_y = -3.75;
            w.WriteNextFeature("LINE", line);
        }
    }
    w.Close();
    if (!readBack) {
        std::remove(path.c_str());
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The name can go here because the bytes are already held in ss.
    std::remove(path.c_str());
    return ss.str();
}

const std::string& SxfBenchInput(int features, int mode)
{
    // One slot for each size class and form, filled on first use. The row tells sizes up to 10,000
    // from larger ones and nothing more: after a run with 1,000,000, a request for 200,000 would
    // get the bytes of the million.
    static std::string files[2][2];
    std::string& f = files[features > 10000][mode == kSxfAp202Mode];
    if (f.empty()) f = SxfBenchFile(features, mode, true);
    return f;
}

// Instances at ";" outside strings and parameters at "," outside strings.
long SxfBenchFloor(const std::string& bytes)
{
    // A doubled quote inside a string flips inString twice and so leaves it as it was. For
    // a('1','x;y'); the inner semicolon is skipped, giving 1 instance + 1 parameter = 2.
    long instances = 0, params = 0;
    bool inString = false;
    for (char c : bytes) {
        if (c == '\'') inString = !inString;
        else if (!inString && c == ';') ++instances;
        else if (!inString && c == ',') ++params;
    }
    return instances + params;
}

// Returns the number of successful reads, which gives the caller a result to keep alive.
long SxfBenchRead(const std::string& bytes, int mode)
{
    SxfFile r;
    r.OpenReadMemory(bytes, mode, 1e-5, 1e-11, 2);
    long n = 0;
    for (int t = 1; t <= 7; ++t) {
        SxfTableEntry e;
        // Starting at 1 ends the loop after one call if ReadTable leaves end untouched.
        int end = 1;
        do {
            n += r.ReadTable(t, e, end) > 0;
        } while (!end);
    }
    std::unique_ptr<SxfAssembly> a;
    int end = 1;
    // One sheet is enough, as SxfBenchFile writes a single one.
    if (r.ReadAssemblyName(kSxfSheet, a, end) > 0) {
        std::string kind;
        std::unique_ptr<SxfFeature> f;
        int fend = 0;
        while (!fend) n += r.ReadNextFeature(kind, f, fend) > 0;
    }
    r.Close();
    return n;
}

template <class F>
double SxfBenchSeconds(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The input is built before the loop and the floor runs with the timing paused, so the reported
// time is the read's own. Both sums cover the same rounds: 0.6 s over 0.2 s gives 3.
void BM_EngineSxfFileRead(benchmark::State& state)
{
    const int features = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    const std::string& bytes = SxfBenchInput(features, mode);
    double read = 0, floor = 0;
    for (auto _ : state) {
        read += SxfBenchSeconds([&] { benchmark::DoNotOptimize(SxfBenchRead(bytes, mode)); });
        state.PauseTiming();
        floor += SxfBenchSeconds([&] { benchmark::DoNotOptimize(SxfBenchFloor(bytes)); });
        state.ResumeTiming();
    }
    state.counters["features"] = features;
    state.counters["read_over_floor"] = floor > 0 ? read / floor : 0;
}
BENCHMARK(BM_EngineSxfFileRead)
    ->Args({10000, kSxfFeatureMode})
    ->Args({10000, kSxfAp202Mode})
    ->Args({1000000, kSxfFeatureMode})
    ->Args({1000000, kSxfAp202Mode})
    ->Unit(benchmark::kMillisecond);

// The same LINE instances as text, formatted with std::to_chars.
std::string SxfBenchFormatFloor(int features)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(features) * 100);
    char buf[64];
    // Appends v with six decimals, 0.25 as 0.250000. to_chars writes no terminating zero, so r.ptr
    // marks the end.
    auto real = [&](double v) {
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
        out.append(buf, r.ptr);
    };
    for (int i = 0; i < features; ++i) {
        out += "\n/*SXF\n#";
        // Instance numbers go up in tens: i = 0 gives #10, i = 1 gives #20.
        const auto r = std::to_chars(buf, buf + sizeof buf, 10L * (i + 1));
        out.append(buf, r.ptr);
        out += " = line_feature('1','8','1','3','";
        real(i * 0.25);
        out += "','";
        real(0);
        out += "','";
        real(i * 0.25 + 100.5);
        out += "','";
        real(-3.75);
        out += "')\nSXF*/\n\n";
    }
    return out;
}

void BM_EngineSxfFileWrite(benchmark::State& state)
{
    const int features = static_cast<int>(state.range(0));
    double write = 0, floor = 0;
    for (auto _ : state) {
        // Lines alone and no reading back, so size() is 0 here; the time covers the tables, the
        // sheet, the close and the file's removal as well as the features.
        write += SxfBenchSeconds([&] { benchmark::DoNotOptimize(SxfBenchFile(features, kSxfFeatureMode, false, false).size()); });
        state.PauseTiming();
        floor += SxfBenchSeconds([&] { benchmark::DoNotOptimize(SxfBenchFormatFloor(features).size()); });
        state.ResumeTiming();
    }
    state.counters["features"] = features;
    state.counters["write_over_floor"] = floor > 0 ? write / floor : 0;
}
BENCHMARK(BM_EngineSxfFileWrite)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
