// The record exports of the engine's C interface against the engine called
// directly: 1,000,000 GyzSetLine calls through gyzcad.so (from the system
// folder beside this program) against CTovwinDoc::AddLine in this process
// (counter "api_over_direct", at most 1.2); GyzMoveData2D and
// GyzRotateData2D over 1,000,000 lines against PrimArrayMove and
// PrimArrayRotate (at most 1.05); and the property text of 100,000
// selected records (counter "MB_per_s").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/api/exports/gyzcad.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/record_transforms.h"
#include "platform/process/library_symbols.h"
#include "platform/process/shared_library.h"

namespace {

// Two of the three benchmarks time the same record work through function pointers taken from
// gyzcad.so and through a CTovwinDoc in this process, then publish the ratio of the summed times.
// The third has no direct twin and reports the text produced per second. All of them share one
// library object, loaded on first use, and must test its ok flag before calling through a pointer.
// Documents are filled alike on both sides, so that the ratio shows the cost of the interface and
// not of different input.
constexpr int kRecBenchLines = 1000000;
constexpr int kRecBenchSelected = 100000;
// Only the address matters: it lies in this program, so own_file_path can tell from it which file
// the code was loaded from.
const int kRecBenchAnchor = 0;

struct RecBenchLibrary {
    platform::SharedLibrary library;
    // decltype takes the pointer type from the header without evaluating the name, so the program
    // needs no link to the exports and the types follow any change of the declarations.
    decltype(&GyzNew) newDoc = nullptr;
    decltype(&GyzDelete) remove = nullptr;
    decltype(&GyzSetLine) setLine = nullptr;
    decltype(&GyzMoveData2D) move = nullptr;
    decltype(&GyzRotateData2D) rotate = nullptr;
    decltype(&GyzSetFlagSelectedData) setFlags = nullptr;
    decltype(&GyzSetAttribute) setAttribute = nullptr;
    decltype(&GyzGetXMLPropertySelected) selectedXml = nullptr;
    decltype(&GyzGlobalSize) size = nullptr;
    decltype(&GyzGlobalFree) free = nullptr;
    bool ok = false;

    RecBenchLibrary()
    {
        const std::string self = platform::own_file_path(&kRecBenchAnchor);
        // Cuts the file name off: "/a/b/qv_bench" gives "/a/b". Without a slash rfind returns npos
        // and the whole string stays.
        const std::string folder = self.substr(0, self.rfind('/'));
        if (!library.open(folder + "/STD_SYS/gyzcad.so")) return;
        // decltype(f) is a reference type here, so the reference has to be removed before the cast
        // to the plain pointer type. The cast checks nothing: a name that does not match its
        // member compiles and fails only at the call.
        auto bind = [&](auto& f, const char* name) { f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(library.symbol(name)); };
        bind(newDoc, "GyzNew");
        bind(remove, "GyzDelete");
        bind(setLine, "GyzSetLine");
        bind(move, "GyzMoveData2D");
        bind(rotate, "GyzRotateData2D");
        bind(setFlags, "GyzSetFlagSelectedData");
        bind(setAttribute, "GyzSetAttribute");
        bind(selectedXml, "GyzGetXMLPropertySelected");
        bind(size, "GyzGlobalSize");
        bind(free, "GyzGlobalFree");
        // One missing export turns every benchmark off, so none of them has to test single
        // pointers.
        ok = newDoc && remove && setLine && move && rotate && setFlags && setAttribute && selectedXml && size && free;
    }
};

RecBenchLibrary& RecBenchEngine()
{
    // Built once, at the first call. A failed load is kept as well and is not tried again by later
    // benchmarks.
    static RecBenchLibrary engine;
    return engine;
}

double RecBenchSeconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::unique_ptr<CTovwinDoc> RecBenchDoc()
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(kRecBenchLines + 5000);
    return doc;
}

void BM_EngineApiSetLine(benchmark::State& state)
{
    RecBenchLibrary& e = RecBenchEngine();
    if (!e.ok) {
        state.SkipWithError("gyzcad.so is not in the system folder beside qv_bench");
        return;
    }
    double api = 0, direct = 0;
    for (auto _ : state) {
        GyzDocument* doc = e.newDoc();
        // The clock starts after the document exists and is read before it is removed, so only the
        // line calls are counted.
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRecBenchLines; ++i) e.setLine(doc, i, 0, i, 100);
        api += RecBenchSeconds(t0);
        e.remove(doc);
        auto own = RecBenchDoc();
        t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRecBenchLines; ++i) own->AddLine(i, 0, i, 100, 0, 0);
        direct += RecBenchSeconds(t0);
    }
    // The ratio is taken of the sums: 0.6 s against 0.5 s gives 1.2, just within the aim.
    state.counters["api_over_direct"] = api / direct;
}
// The framework's own time also covers making and removing both documents, so the counter is the
// figure to read.
BENCHMARK(BM_EngineApiSetLine)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EngineApiMoveRotate(benchmark::State& state)
{
    RecBenchLibrary& e = RecBenchEngine();
    if (!e.ok) {
        state.SkipWithError("gyzcad.so is not in the system folder beside qv_bench");
        return;
    }
    GyzDocument* doc = e.newDoc();
    for (int i = 0; i < kRecBenchLines; ++i) e.setLine(doc, i, 0, i, 100);
    auto own = RecBenchDoc();
    for (int i = 0; i < kRecBenchLines; ++i) own->AddLine(i, 0, i, 100, 0, 0);
    // The export is given degrees, while PrimArrayRotate also wants the cosine and sine, which
    // need radians: 30 degrees are about 0.5236.
    const double r = 30.0 / 180.0 * 3.14159265358979323846;
    double api = 0, direct = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Nothing is set back between passes, so the moves and turns add up; both sides get the
        // same sequence and keep holding like coordinates.
        e.move(doc, 0, 0, 1, 2);
        e.rotate(doc, 0, 0, 0, 0, 30);
        api += RecBenchSeconds(t0);
        t0 = std::chrono::steady_clock::now();
        PrimArrayMove(own->Records(), own->m_nUsedCells, 1, 2, 0);
        PrimArrayRotate(own->Records(), own->m_nUsedCells, 0, 0, 0, 30, std::cos(r), std::sin(r));
        direct += RecBenchSeconds(t0);
    }
    e.remove(doc);
    state.counters["api_over_direct"] = api / direct;
}
BENCHMARK(BM_EngineApiMoveRotate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineApiSelectedXml(benchmark::State& state)
{
    RecBenchLibrary& e = RecBenchEngine();
    if (!e.ok) {
        state.SkipWithError("gyzcad.so is not in the system folder beside qv_bench");
        return;
    }
    GyzDocument* doc = e.newDoc();
    int first = -1;
    for (int i = 0; i < kRecBenchSelected; ++i) {
        const int at = e.setLine(doc, i, 0, i + 0.5, 100.25);
        if (first < 0) first = at;
        e.setAttribute(doc, at, -1, 1, -1, -1, -1, -1, -1, -1, -1, 0);
    }
    double bytes = 0, seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        GyzHandle text = e.selectedXml(doc);
        // The time is added before the size is asked for and the handle freed, so only the making
        // of the text counts.
        seconds += RecBenchSeconds(t0);
        bytes += static_cast<double>(e.size(text));
        e.free(text);
    }
    e.remove(doc);
    // Megabytes are decimal: 25,000,000 bytes in 0.5 s give 50.
    state.counters["MB_per_s"] = bytes / 1e6 / seconds;
}
BENCHMARK(BM_EngineApiSelectedXml)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
