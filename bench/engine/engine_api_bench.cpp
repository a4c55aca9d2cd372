// The engine's C interface against the engine called directly: a Gyw
// drawing of 100,000 lines converted to Gyz and back through the exports of
// gyzcad.so (loaded from the system folder beside this program) and through
// CTovwinDoc in the same process; the counter "api_over_direct" is their
// ratio (the interface should cost at most 5 percent), "direct_over_program"
// the engine's steps against the program's own Gyw read and write of the
// same file.  Then GyzGetValue / GyzSetValue pairs through the interface
// (each call should stay under 20 ns).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/api/exports/gyzcad.h"
#include "engine/document/tovwin_doc.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/gyw_file.h"
#include "main/files/format/header_conversion.h"
#include "platform/files/file_system.h"
#include "platform/process/library_symbols.h"
#include "platform/process/shared_library.h"

namespace {

constexpr int kApiBenchLines = 100000;
const int kApiBenchAnchor = 0;

struct ApiBenchFiles {
    std::string gyw, gyz, back;
};

const ApiBenchFiles& ApiBenchPaths()
{
    static const ApiBenchFiles files = [] {
        ScopedDrawing z;
        for (int i = 0; i < kApiBenchLines; ++i)
            xtov_line_set(z.get(), -z->last_end, i % 500, i / 500, i % 500 + 40, i / 500 + 30);
        z->plot_scale = 0.01;
        drawing_context_to_header(z.get());
        std::string bytes;
        gyw_write_bytes(z.get(), 0, false, bytes);
        const std::string folder = platform::private_temp_folder();
        ApiBenchFiles f{folder + "api_bench.gyw", folder + "api_bench.gyz", folder + "api_bench_back.gyw"};
        platform::write_file_atomic(f.gyw, bytes);
        return f;
    }();
    return files;
}

// The engine library of this build, bound once.
struct ApiBenchLibrary {
    platform::SharedLibrary library;
    decltype(&GyzNew) newDoc = nullptr;
    decltype(&GyzRead) read = nullptr;
    decltype(&GyzWrite) write = nullptr;
    decltype(&GyzDelete) remove = nullptr;
    decltype(&GyzGetValue) getValue = nullptr;
    decltype(&GyzSetValue) setValue = nullptr;
    bool ok = false;

    ApiBenchLibrary()
    {
        const std::string self = platform::own_file_path(&kApiBenchAnchor);
        const std::string folder = self.substr(0, self.rfind('/'));
        if (!library.open(folder + "/STD_SYS/gyzcad.so")) return;
        newDoc = reinterpret_cast<decltype(newDoc)>(library.symbol("GyzNew"));
        read = reinterpret_cast<decltype(read)>(library.symbol("GyzRead"));
        write = reinterpret_cast<decltype(write)>(library.symbol("GyzWrite"));
        remove = reinterpret_cast<decltype(remove)>(library.symbol("GyzDelete"));
        getValue = reinterpret_cast<decltype(getValue)>(library.symbol("GyzGetValue"));
        setValue = reinterpret_cast<decltype(setValue)>(library.symbol("GyzSetValue"));
        ok = newDoc && read && write && remove && getValue && setValue;
    }
};

ApiBenchLibrary& ApiBenchEngine()
{
    static ApiBenchLibrary engine;
    return engine;
}

double ApiBenchSeconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Gyw -> Gyz -> Gyw through the exports.
double ApiBenchThroughExports(ApiBenchLibrary& e, const ApiBenchFiles& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    GyzDocument* doc = e.newDoc();
    e.read(doc, f.gyw.c_str());
    e.write(doc, f.gyz.c_str());
    e.remove(doc);
    doc = e.newDoc();
    e.read(doc, f.gyz.c_str());
    e.write(doc, f.back.c_str());
    e.remove(doc);
    return ApiBenchSeconds(t0);
}

// The same steps on engine documents made here.
double ApiBenchDirect(const ApiBenchFiles& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int pass = 0; pass < 2; ++pass) {
        auto doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(3000);
        doc->OnOpenDocument(pass == 0 ? f.gyw.c_str() : f.gyz.c_str());
        doc->OnSaveDocument(pass == 0 ? f.gyz.c_str() : f.back.c_str());
        doc->DeleteContents();
        doc->OnCloseDocument();
    }
    return ApiBenchSeconds(t0);
}

double ApiBenchProgram(const ApiBenchFiles& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    std::string bytes;
    platform::read_file(f.gyw, bytes);
    ScopedDrawing z;
    gyw_read_bytes(z.get(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0);
    std::string out;
    gyw_write_bytes(z.get(), 0, false, out);
    platform::write_file_atomic(f.back, out);
    return ApiBenchSeconds(t0);
}

void BM_EngineApiConversion(benchmark::State& state)
{
    ApiBenchLibrary& e = ApiBenchEngine();
    if (!e.ok) {
        state.SkipWithError("gyzcad.so is not in the system folder beside qv_bench");
        return;
    }
    const ApiBenchFiles& f = ApiBenchPaths();
    double api = 0, direct = 0, program = 0;
    for (auto _ : state) {
        api += ApiBenchThroughExports(e, f);
        state.PauseTiming();
        direct += ApiBenchDirect(f);
        program += ApiBenchProgram(f);
        state.ResumeTiming();
    }
    state.counters["api_over_direct"] = direct > 0 ? api / direct : 0;
    state.counters["direct_over_program"] = program > 0 ? direct / program : 0;
}
BENCHMARK(BM_EngineApiConversion)->Unit(benchmark::kMillisecond);

// One GyzGetValue and one GyzSetValue; the counter is the time of one call.
void BM_EngineApiValuePairs(benchmark::State& state)
{
    ApiBenchLibrary& e = ApiBenchEngine();
    if (!e.ok) {
        state.SkipWithError("gyzcad.so is not in the system folder beside qv_bench");
        return;
    }
    GyzDocument* doc = e.newDoc();
    double v = 0;
    for (auto _ : state) {
        v = e.getValue(doc, 14, 5);
        e.setValue(doc, 14, 5, v + 0.01);
    }
    benchmark::DoNotOptimize(v);
    e.remove(doc);
    state.counters["time_per_call"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineApiValuePairs)->Iterations(5000000);

}  // namespace
