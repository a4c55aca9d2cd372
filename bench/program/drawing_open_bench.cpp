// Opening drawings and reading a small DXF file: the fixed cost paid per
// drawing and per read, before any primitive (what a file dialog preview,
// a paste or a fuzzing run pays again and again).
#include <benchmark/benchmark.h>

#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/dxf/dxf_reader.h"

namespace {

void BM_OpenDrawing(benchmark::State& state)
{
    for (auto _ : state) {
        ScopedDrawing d;
        benchmark::DoNotOptimize(d.get());
    }
}
BENCHMARK(BM_OpenDrawing);

// Putting a drawing that held primitives back into the newly opened state.
void BM_ReopenDrawing(benchmark::State& state)
{
    ScopedDrawing pristine;
    ScopedDrawing work;
    for (auto _ : state) {
        ZumenRecord* z = work.get();
        xtov_line_set(z, 0, 1, 2, 3, 4);
        benchmark::DoNotOptimize(xtov_reopen(z, pristine.get()));
    }
}
BENCHMARK(BM_ReopenDrawing);

// A few entities on two layers: the read is mostly the fixed cost.
const std::string& small_dxf()
{
    static const std::string text =
        "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n8\nWALL\n10\n0\n20\n0\n11\n1000\n21\n0\n"
        "0\nLINE\n8\nWALL\n10\n1000\n20\n0\n11\n1000\n21\n800\n"
        "0\nCIRCLE\n8\nFIX\n10\n500\n20\n400\n40\n50\n"
        "0\nARC\n8\nFIX\n10\n0\n20\n0\n40\n300\n50\n0\n51\n90\n"
        "0\nTEXT\n8\nFIX\n10\n100\n20\n100\n40\n25\n1\nROOM\n"
        "0\nENDSEC\n0\nEOF\n";
    return text;
}

void BM_ReadSmallDxf(benchmark::State& state)
{
    ScopedDrawing d;
    for (auto _ : state) {
        const int ok = dxf_read_bytes(d.get(), small_dxf().data(), small_dxf().size(), 0);
        if (!ok) state.SkipWithError("the DXF was refused");
        benchmark::DoNotOptimize(d.get()->last_end);
    }
}
BENCHMARK(BM_ReadSmallDxf);

}  // namespace
