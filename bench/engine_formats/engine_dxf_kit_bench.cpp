// The exchange kit on a 200,000-entity DXF file made through the kit's
// setters (lines, circles, arcs, texts, lightweight polylines and inserts
// of ten small blocks): building the database (with the bytes it holds per
// entity), reading the file into a kit database, and writing the database
// as AC1015.  Twins in the same run: ezdxf reading the same file and saving
// it again (a /usr/bin/python3 child that times ezdxf.readfile and saveas
// inside itself, reported as manual time), the program's own DXF reader on
// the same bytes, and the program's dxf_write of a drawing of the same
// lines, circles, arcs and texts.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/engine_formats/kit_bench_drawing.h"
#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_building.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/dxf/dxf_reader.h"
#include "main/files/dxf/dxf_writer.h"

namespace {

constexpr int kKitBenchEntities = 200000;

// The drawing through the setters the export calls, with texts and
// lightweight polylines.
OdDbEntity* kit_bench_own(OdDbDatabase& db, int kind, double x, double y)
{
    if (kind == 0) return kit_bench_room_text(db, x, y);
    auto* p = kitCreate<OdDbPolyline>(db);
    p->addVertex(x, y);
    p->addVertex(x + 4, y);
    p->addVertex(x + 4, y + 4);
    return p;
}

std::unique_ptr<OdDbDatabase> kit_bench_build() { return kit_bench_drawing(kKitBenchEntities, &kit_bench_own); }

// The file: the built database as AC1015.
const std::string& kit_bench_file()
{
    static const std::string file = kitWriteDxf(*kit_bench_build(), "AC1015");
    return file;
}

size_t kit_bench_held(const OdDbDatabase& db)
{
    return db.kitGroups().capacity() * sizeof(KitGroup) + db.kitText().capacity() * 2 +
           db.objectCount() * (sizeof(OdDbObject) + 16 + 8 + 32);
}

// ezdxf's times for the same file, measured once inside one Python child:
// readfile, then saveas of the document it read.
struct KitBenchEzdxf {
    bool ok = false;
    double read_seconds = 0, save_seconds = 0;
};

const KitBenchEzdxf& kit_bench_ezdxf()
{
    static const KitBenchEzdxf times = [] {
        KitBenchEzdxf t;
        char dir[] = "/tmp/qv_kit_bench_XXXXXX";
        if (!mkdtemp(dir)) return t;
        const std::string in = std::string(dir) + "/in.dxf", out = std::string(dir) + "/out.dxf",
                          report = std::string(dir) + "/times.txt";
        std::ofstream(in, std::ios::binary) << kit_bench_file();
        const std::string command =
            "/usr/bin/python3 -c 'import sys, time, ezdxf\n"
            "t0 = time.perf_counter(); doc = ezdxf.readfile(sys.argv[1]); t1 = time.perf_counter()\n"
            "doc.saveas(sys.argv[2]); t2 = time.perf_counter()\n"
            "print(t1 - t0, t2 - t1)' " +
            in + " " + out + " > " + report + " 2>/dev/null";
        if (std::system(command.c_str()) == 0) {
            std::ifstream r(report);
            t.ok = static_cast<bool>(r >> t.read_seconds >> t.save_seconds);
        }
        std::remove(in.c_str());
        std::remove(out.c_str());
        std::remove(report.c_str());
        rmdir(dir);
        return t;
    }();
    return times;
}

void BM_KitBuildDatabase(benchmark::State& state)
{
    size_t held = 0;
    for (auto _ : state) {
        auto db = kit_bench_build();
        held = kit_bench_held(*db);
        benchmark::DoNotOptimize(db);
    }
    state.counters["bytes_per_entity"] = static_cast<double>(held) / kKitBenchEntities;
    state.SetItemsProcessed(state.iterations() * kKitBenchEntities);
}
BENCHMARK(BM_KitBuildDatabase)->Unit(benchmark::kMillisecond);

void BM_KitReadDxf(benchmark::State& state)
{
    const std::string& file = kit_bench_file();
    size_t held = 0;
    for (auto _ : state) {
        auto db = kitReadDxf(file.data(), file.size());
        held = kit_bench_held(*db);
        benchmark::DoNotOptimize(db);
    }
    state.counters["bytes_per_entity"] = static_cast<double>(held) / kKitBenchEntities;
    state.SetItemsProcessed(state.iterations() * kKitBenchEntities);
}
BENCHMARK(BM_KitReadDxf)->Unit(benchmark::kMillisecond);

void BM_ProgramReadDxfTwin(benchmark::State& state)
{
    const std::string& file = kit_bench_file();
    for (auto _ : state) {
        ScopedDrawing d;
        const int ok = dxf_read_bytes(d.get(), file.data(), file.size(), 0);
        if (!ok) state.SkipWithError("the program's reader refused the file");
    }
    state.SetItemsProcessed(state.iterations() * kKitBenchEntities);
}
BENCHMARK(BM_ProgramReadDxfTwin)->Unit(benchmark::kMillisecond);

void BM_EzdxfReadTwin(benchmark::State& state)
{
    const KitBenchEzdxf& t = kit_bench_ezdxf();
    for (auto _ : state) {
        if (!t.ok) {
            state.SkipWithError("python3-ezdxf is not installed or failed on the file");
            break;
        }
        state.SetIterationTime(t.read_seconds);
    }
    state.SetItemsProcessed(state.iterations() * kKitBenchEntities);
}
BENCHMARK(BM_EzdxfReadTwin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_KitWriteDxf(benchmark::State& state)
{
    const std::string& file = kit_bench_file();
    const auto db = kitReadDxf(file.data(), file.size());
    for (auto _ : state) {
        const std::string out = kitWriteDxf(*db, "AC1015");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kKitBenchEntities);
}
BENCHMARK(BM_KitWriteDxf)->Unit(benchmark::kMillisecond);

void BM_EzdxfSaveasTwin(benchmark::State& state)
{
    const KitBenchEzdxf& t = kit_bench_ezdxf();
    for (auto _ : state) {
        if (!t.ok) {
            state.SkipWithError("python3-ezdxf is not installed or failed on the file");
            break;
        }
        state.SetIterationTime(t.save_seconds);
    }
    state.SetItemsProcessed(state.iterations() * kKitBenchEntities);
}
BENCHMARK(BM_EzdxfSaveasTwin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The program's writer on a drawing of the file's lines, circles, arcs and
// texts (it writes no polylines or inserts).
void BM_ProgramWriteDxfTwin(benchmark::State& state)
{
    ScopedDrawing d;
    int made = 0;
    for (int i = 0; i < kKitBenchEntities; ++i) {
        const double x = (i % 1000) * 10000.0, y = (i / 1000) * 10000.0;
        ZumenRecord* z = d.get();
        switch (i % 6) {
        case 0: xtov_line_set(z, -z->last_end, x, y, x + 5000, y + 3000); ++made; break;
        case 1: xtov_en_set(z, -z->last_end, x, y, 2500, 0, 360); ++made; break;
        case 2: xtov_en_set(z, -z->last_end, x, y, 2500, 30, 120); ++made; break;
        case 3: xtov_text_set_active(z, -z->last_end, "Room 101", x, y, 2500, 2500, 0, 0, 0, 0, 0); ++made; break;
        default: break;
        }
    }
    for (auto _ : state) {
        std::string out;
        if (!dxf_write_bytes(d.get(), 0, out)) {
            state.SkipWithError("the program's writer refused the drawing");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["entities"] = made;
    state.SetItemsProcessed(state.iterations() * made);
}
BENCHMARK(BM_ProgramWriteDxfTwin)->Unit(benchmark::kMillisecond);

}  // namespace
