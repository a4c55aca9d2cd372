// Dimensions and leaders saved as DXF: 20,000 dimensions of mixed kinds
// (1,000 distinct looks, so that the style matching scores against up to
// 1,000 styles) and 5,000 leaders written as AC1015, each dimension with
// its drawn block.  Reported: the style matching alone, the whole export
// with the file, and its twin, the same dimensions exploded into their
// plain lines, arcs and texts and written as such (the ratio of the two is
// a counter; the aim is at most 3).  No outside library writes dimensions
// with their blocks, so the exploded export stands in for the twin.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"

namespace {

constexpr int kDimBenchDimensions = 20000;
constexpr int kDimBenchLeaders = 5000;
// Dimension i has look i % 1000, so 20 dimensions share a look. As 1,000 is a multiple of the five
// kinds, dimensions of one look are also of one kind.
constexpr int kDimBenchLooks = 1000;

// Makes one cell from its kind and pairs of byte offset and value. The cell starts zeroed, so
// whatever the pairs leave out reads as 0.
Cgyz dimbench_cell(uint8_t kind, std::initializer_list<std::pair<int, double>> v)
{
    Cgyz c{};
    SetCellU8(&c, kCellType, kind);
    for (auto [off, d] : v) SetCellF64(&c, off, d);
    return c;
}

// The cells of one text record "1000", moved to (x, y).
std::vector<Cgyz> dimbench_text(double x, double y)
{
    // The text is made once in a scratch document and copied from then on, which spares the
    // builder an AddText for every dimension. The record begins at the used-cell count taken
    // before the call, and its cells are copied out because the scratch document dies with the
    // lambda.
    static const std::vector<Cgyz> made = [] {
        auto scratch = CTovwinDoc::CreateObject();
        scratch->ResetDocument(100);
        const int at = scratch->m_nUsedCells;
        scratch->AddText("1000", 0, 0, 0, 0, 1, 0, 0);
        const Cgyz* t = scratch->Records() + at;
        return std::vector<Cgyz>(t, t + PrimCellCount(t));
    }();
    std::vector<Cgyz> out = made;
    // Only the copy's first cell changes: x lies at byte 16 and y at byte 24. The static original
    // stays as it was for the next caller.
    SetCellF64(out.data(), 16, x);
    SetCellF64(out.data(), 24, y);
    return out;
}

// Builds the same dimensions and leaders in one of two forms: as composite records, or taken apart
// into plain ones. Both forms use the same positions and sizes, which is what makes the two
// exports comparable.
std::unique_ptr<CTovwinDoc> dimbench_make(bool exploded)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(kDimBenchDimensions * 40 + kDimBenchLeaders * 12 + 3000);
    doc->InitLayoutLimits();
    doc->SetUpLayouts();
    for (int i = 0; i < kDimBenchDimensions; ++i) {
        // A grid 200 wide with a step of 1,500: dimension 201 sits at (1500, 1500).
        const double x = (i % 200) * 1500.0, y = (i / 200) * 1500.0;
        const int kind = 1 + i % 5;
        // Runs from 1.00 to 10.99 in steps of 0.01 and goes into the arrow cell times 100, so the
        // arrow values tell the looks apart: dimension 5 gets 105, dimension 999 gets 1,099.
        const double w = 1 + (i % kDimBenchLooks) * 0.01;
        std::vector<Cgyz> c;
        Cgyz head = dimbench_cell(kPrimDimension, {{40, 100}});
        SetCellU8(&head, 16, static_cast<uint8_t>(kind));
        SetCellU8(&head, 19, 5), SetCellU8(&head, 20, 1), SetCellU8(&head, 21, 5), SetCellU8(&head, 22, 1);
        SetCellU8(&head, 23, 51);
        c.push_back(head);
        const bool angular = kind == 3;
        // For kind 3 the cell holds the two ends of a quarter circle around (x, y), namely (x +
        // 1000, y) and (x, y + 1000), and the arc cell after it gives the centre. The other kinds
        // run straight from (x, y) to (x + 1000, y).
        c.push_back(dimbench_cell(kKindDimLine, {{16, x + (angular ? 1000 : 0)}, {24, y}, {32, x + (angular ? 0 : 1000)},
                                                 {40, y + (angular ? 1000 : 0)}}));
        if (angular) c.push_back(dimbench_cell(kKindDimArc, {{16, x}, {24, y}}));
        // Kinds 1 to 3 get two of these cells, kinds 4 and 5 none. Ahead of the text, a record
        // thus has 5 cells for kinds 1 and 2, 6 for kind 3 and 3 for kinds 4 and 5.
        if (kind <= 3) {
            c.push_back(dimbench_cell(kKindDimExt, {{16, x + (angular ? 500 : 0)}, {24, y - (angular ? 0 : 500)}, {32, 100}, {40, 200}}));
            c.push_back(dimbench_cell(kKindDimExt, {{16, x + (angular ? 0 : 1000)}, {24, y + (angular ? 500 : -500)}, {32, 100}, {40, 200}}));
        }
        c.push_back(dimbench_cell(kKindDimArrow, {{16, w * 100}, {24, 750}, {32, w * 100}, {40, 750}}));
        const std::vector<Cgyz> t = dimbench_text(x + 500, y + 100);
        c.insert(c.end(), t.begin(), t.end());
        // The count covers the whole record, text cells included, so it can be set only after the
        // last cell is in.
        PrimSetCellCount(c.data(), static_cast<int>(c.size()));
        doc->ApplyCurrentAttribute(c.data());
        if (!exploded) {
            doc->AppendRecords(static_cast<int>(c.size()), c.data());
            continue;
        }
        // The area owns the expanded cells and the pointer below only looks into them, so the area
        // has to live until the walk is over. A null pointer skips the walk, and that dimension
        // then adds nothing.
        RecordArea area = doc->ExpandDimension(c.data(), 0);
        Cgyz* a = area.data();
        // The walk starts at cell 1, leaving out the first, and moves from record to record by
        // their cell counts until the end mark or the end of the area.
        for (int k = 1; a && k < area.count();) {
            const int type = CellU8(a + k, kCellType);
            if (type == kPrimEnd) break;
            const int n = PrimCellCount(a + k);
            // Plain records: no dimension id that would pair them again.
            SetCellU16(a + k, kCellDimId, 0);
            // Only types from 1 up to, but not including, kCellFirstKind are copied; other records
            // are stepped over by the same count.
            if (type >= 1 && type < kCellFirstKind) doc->AppendRecords(n, a + k);
            k += n;
        }
    }
    for (int i = 0; i < kDimBenchLeaders; ++i) {
        // Leaders stand 100 to a row with a step of 2,000, going down from y = -5000 and so clear
        // of the dimensions, which start at y = 0 and go up. Leader 101 is at (2000, -7000).
        const double x = (i % 100) * 2000.0, y = -5000.0 - (i / 100) * 2000.0;
        if (exploded) {
            doc->AddLine(x, y, x + 500, y + 500, 0, 0);
            doc->AddLine(x + 500, y + 500, x + 1000, y + 500, 0, 0);
            doc->AddText("NOTE", x + 1000, y + 500, 0, 0, 0, 0, 0);
            continue;
        }
        std::vector<Cgyz> c;
        Cgyz head = dimbench_cell(kPrimLeader, {{48, 250}, {56, 750}});
        SetCellU8(&head, 16, 1);
        SetCellU8(&head, 19, 5);
        c.push_back(head);
        // Two joined segments, the second starting where the first ends; the text is placed at the
        // far end of the second. The exploded form draws the same two lines.
        c.push_back(dimbench_cell(kKindLeaderLine, {{16, x}, {24, y}, {32, x + 500}, {40, y + 500}}));
        c.push_back(dimbench_cell(kKindLeaderLine, {{16, x + 500}, {24, y + 500}, {32, x + 1000}, {40, y + 500}}));
        const std::vector<Cgyz> t = dimbench_text(x + 1000, y + 500);
        c.insert(c.end(), t.begin(), t.end());
        PrimSetCellCount(c.data(), static_cast<int>(c.size()));
        doc->ApplyCurrentAttribute(c.data());
        doc->AppendRecords(static_cast<int>(c.size()), c.data());
    }
    return doc;
}

// The first call builds both documents, whichever one it asks for. All exports then share them.
CTovwinDoc& dimbench_doc(bool exploded)
{
    static const std::unique_ptr<CTovwinDoc> drawn = dimbench_make(false);
    static const std::unique_ptr<CTovwinDoc> plain = dimbench_make(true);
    return exploded ? *plain : *drawn;
}

// Runs one full export into a new database and returns the size of the DXF, or 0 when the export
// fails. Creating and closing the database belong to the measured time.
size_t dimbench_write(bool exploded)
{
    CDwgDoc dwg;
    dwg.Init(0);
    dwg.CreateDatabase();
    CDwgWrite writer;
    writer.Bind(dimbench_doc(exploded), dwg, nullptr);
    size_t bytes = 0;
    if (writer.ExportDwg()) bytes = kitWriteDxf(*dwg.database(), "AC1015").size();
    dwg.Close();
    return bytes;
}

double dimbench_seconds(bool exploded)
{
    const auto t0 = std::chrono::steady_clock::now();
    dimbench_write(exploded);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DxfDimensionStyleMatching(benchmark::State& state)
{
    CTovwinDoc& doc = dimbench_doc(false);
    CDwgDoc dwg;
    dwg.Init(0);
    dwg.CreateDatabase();
    CDwgWrite writer;
    writer.Bind(doc, dwg, nullptr);
    // Binding, the standard ids and the options are set up once before the loop, so the time
    // covers CollectDimStyles alone.
    writer.ReadStandardIds();
    writer.LoadOptions();
    for (auto _ : state) {
        writer.CollectDimStyles();
        benchmark::DoNotOptimize(writer.pDimStyles.size());
    }
    state.counters["styles"] = static_cast<double>(writer.pDimStyles.size() - 1);
    // The inverted rate gives time divided by iterations and by 0.02 (20,000 dimensions times
    // 1e-6), which comes out in microseconds per dimension: an iteration of 1 second reads as 50.
    state.counters["us_per_dimension"] = benchmark::Counter(
        static_cast<double>(kDimBenchDimensions) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    dwg.Close();
}
BENCHMARK(BM_DxfDimensionStyleMatching)->Unit(benchmark::kMillisecond);

void BM_DxfDimensionExport(benchmark::State& state)
{
    // Both drawings are made before the timing.
    dimbench_doc(false);
    dimbench_doc(true);
    size_t bytes = 0;
    for (auto _ : state) bytes = dimbench_write(false);
    if (!bytes) state.SkipWithError("the export failed");
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["us_per_dimension"] = benchmark::Counter(
        static_cast<double>(kDimBenchDimensions) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    // Against the exploded twin, measured once here (aim: at most 3).
    const double drawn = dimbench_seconds(false), plain = dimbench_seconds(true);
    // Both times are single wall-clock runs taken after the loop, so they add nothing to the
    // benchmark's own time. A plain time of 0 gives a ratio of 0 instead of a division by zero.
    state.counters["ratio_to_exploded"] = plain > 0 ? drawn / plain : 0;
    state.SetItemsProcessed(state.iterations() * (kDimBenchDimensions + kDimBenchLeaders));
}
BENCHMARK(BM_DxfDimensionExport)->Unit(benchmark::kMillisecond);

void BM_DxfDimensionExplodedTwin(benchmark::State& state)
{
    dimbench_doc(true);
    size_t bytes = 0;
    for (auto _ : state) bytes = dimbench_write(true);
    if (!bytes) state.SkipWithError("the export failed");
    state.counters["bytes"] = static_cast<double>(bytes);
    // Counts the original dimensions and leaders, not the plain records they became, so that items
    // per second can be set beside the export above.
    state.SetItemsProcessed(state.iterations() * (kDimBenchDimensions + kDimBenchLeaders));
}
BENCHMARK(BM_DxfDimensionExplodedTwin)->Unit(benchmark::kMillisecond);

}  // namespace
