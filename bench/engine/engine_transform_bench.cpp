// Moving, turning and scaling a large drawing: the engine's array walks
// over a million mixed records (lines, circles, arcs, texts, polylines and
// block references), and 100,000 arcs turned into polylines by segment
// length.  Reported per record.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/records/cell_array.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/geometry/records/record_transforms.h"

namespace {

constexpr int kEngineTransformBenchRecords = 1000000;

// A million records of six kinds in one array with its end marker.
std::vector<Cgyz> MixedRecords(int* records)
{
    // The document only builds records here: the Make calls write one record into buf and return
    // its length in cells, and the copies gathered in cells are what the caller gets.
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(3000);
    std::vector<Cgyz> cells;
    // Three cells a record is an estimate to spare regrowth; the vector still grows if the mix
    // needs more.
    cells.reserve(static_cast<std::size_t>(kEngineTransformBenchRecords) * 3);
    Cgyz buf[8];
    const double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10};
    for (int i = 0; i < kEngineTransformBenchRecords; ++i) {
        // x runs through 0 to 999 while y creeps up by 0.001 a record: i = 1234 gives x 234 and y
        // 1.234.
        const double x = i % 1000, y = i / 1000.0;
        int n = 0;
        switch (i % 6) {
        case 0: n = doc->MakeLine(buf, x, y, x + 5, y + 3, 0, 0); break;
        case 1: n = doc->MakeCircle(buf, x, y, 2, 0, 0); break;
        case 2: n = doc->MakeArc(buf, x, y, 2, 30, 200, 0, 0); break;
        case 3: n = doc->MakeText(buf, "ABC", x, y, 0, 0, 0, nullptr, 0, 0); break;
        case 4: n = doc->MakePolyline(buf, 4, xs, ys, 0, 1, 0, 0, 0); break;
        default: {
            // buf still holds the record made before, so the three cells are cleared before the
            // block reference is put together by hand: a head cell and two continuation cells.
            // Offsets count from the head, so with 64-byte cells 104 and 112 fall into the second
            // cell, at its bytes 40 and 48.
            std::fill(buf, buf + 3, Cgyz{});
            buf[0].bytes[0] = kPrimBlock;
            PrimSetCellCount(buf, 3);
            buf[1].bytes[0] = buf[2].bytes[0] = kKindContinue;
            SetCellF64(buf, 104, 1), SetCellF64(buf, 112, 1);
            n = 3;
        }
        }
        cells.insert(cells.end(), buf, buf + n);
    }
    Cgyz end = {};
    end.bytes[0] = kPrimEnd;
    cells.push_back(end);
    *records = kEngineTransformBenchRecords;
    return cells;
}

// Built on the first call and then shared. The three array benchmarks change these cells in place,
// so each one starts from the coordinates the one before it left.
std::vector<Cgyz>& Shared()
{
    static int records = 0;
    static std::vector<Cgyz> cells = MixedRecords(&records);
    return cells;
}

// The rate is records per second and kInvert turns it into seconds per record: a pass of 20 ms
// over 1,000,000 records shows as 20 ns.
void EngineTransformBenchPerRecord(benchmark::State& state, int n)
{
    state.counters["time_per_record"] = benchmark::Counter(
        static_cast<double>(n) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PrimArrayMove(benchmark::State& state)
{
    std::vector<Cgyz>& cells = Shared();
    const int count = static_cast<int>(cells.size());
    for (auto _ : state) {
        PrimArrayMove(cells.data(), count, 1.5, -2.5, 0);
        benchmark::ClobberMemory();
    }
    EngineTransformBenchPerRecord(state, kEngineTransformBenchRecords);
}
BENCHMARK(BM_PrimArrayMove)->Unit(benchmark::kMillisecond);

void BM_PrimArrayRotate(benchmark::State& state)
{
    std::vector<Cgyz>& cells = Shared();
    const int count = static_cast<int>(cells.size());
    for (auto _ : state) {
        // Steps of 15 degrees about a fixed centre close a full turn after 24 passes, so the
        // coordinates stay bounded however many iterations run.
        PrimArrayRotateDeg(cells.data(), count, 500, 500, 0, 15);
        benchmark::ClobberMemory();
    }
    EngineTransformBenchPerRecord(state, kEngineTransformBenchRecords);
}
BENCHMARK(BM_PrimArrayRotate)->Unit(benchmark::kMillisecond);

void BM_PrimArrayScale(benchmark::State& state)
{
    std::vector<Cgyz>& cells = Shared();
    const int count = static_cast<int>(cells.size());
    bool up = true;
    for (auto _ : state) {
        // Alternately up and down so that the values stay in range; equal
        // factors keep circles circles.
        const double k = up ? 1.25 : 0.8;
        // 1.25 * 0.8 is 1, so two passes restore the size; an odd number of iterations leaves the
        // shared cells 1.25 times as large.
        up = !up;
        PrimArrayScale(cells.data(), count, 0, 0, 0, k, k, 1, 0, 1);
        benchmark::ClobberMemory();
    }
    EngineTransformBenchPerRecord(state, kEngineTransformBenchRecords);
}
BENCHMARK(BM_PrimArrayScale)->Unit(benchmark::kMillisecond);

void BM_ArcsToPolylinesBySegmentLength(benchmark::State& state)
{
    constexpr int kArcs = 100000;
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(3000);
    // An arc takes two cells, so arc i starts at cell 2 * i.
    std::vector<Cgyz> arcs(2 * kArcs);
    for (int i = 0; i < kArcs; ++i)
        doc->MakeArc(&arcs[2 * i], i % 100, i / 100.0, 5 + i % 7, i % 360, (i * 7) % 360, 0, 0);
    // Pieces of about 0.5: at most 88 segments a turn for these radii.
    std::vector<Cgyz> out(200);
    long long segments = 0;
    for (auto _ : state) {
        // Reset in each iteration, so that after the loop it holds the total of a single pass and
        // can be divided by kArcs alone.
        segments = 0;
        for (int i = 0; i < kArcs; ++i) {
            const int n = RecordDivisionCount(&arcs[2 * i], 0.5);
            ArcToPolyline(&arcs[2 * i], out.data(), n);
            // The head cell is taken off the count, leaving one cell per segment: 11 cells are 10
            // segments. out is reused for every arc, so its 200 cells must hold the longest
            // polyline.
            segments += PrimCellCount(out.data()) - 1;
        }
        benchmark::DoNotOptimize(segments);
    }
    EngineTransformBenchPerRecord(state, kArcs);
    state.counters["segments_per_arc"] = static_cast<double>(segments) / kArcs;
}
BENCHMARK(BM_ArcsToPolylinesBySegmentLength)->Unit(benchmark::kMillisecond);

}  // namespace
