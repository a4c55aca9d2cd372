// The exchange kit on a 200,000-entity DXF file (lines, circles, arcs,
// texts, lightweight polylines and inserts of ten small blocks): reading
// it into a kit database (with the bytes the database holds per entity),
// the program's own DXF reader on the same bytes, and writing the database
// back as AC1015.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/dwg/kit/dxf/dxf_kit_reader.h"
#include "engine/dwg/kit/dxf/dxf_kit_writer.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/dxf/dxf_reader.h"

namespace {

// The DXF text is built in memory once and shared by all three benchmarks, so no disk access is
// timed. kit_bench_group appends one code and value pair, and kit_bench_real formats a number and
// passes it on to the same function. The sections depend on each other through handles and names:
// the block records come first, the blocks name them as owners, and the inserts pick blocks by
// name. The two readers parse the same bytes in every round, while the writer's benchmark parses
// once before its loop and times only the writing.
constexpr int kKitBenchEntities = 200000;

// A group is two lines, the code padded to three columns and then the value: code 8 with "0" gives
// "  8" and "0". The value is copied as it stands, so it must not hold a line break.
void kit_bench_group(std::string& out, int code, const char* value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3d\n", code);
    out += buf;
    out += value;
    out += '\n';
}

// Sixteen significant digits without trailing zeros: 2.5 is written as "2.5" and 0 as "0".
void kit_bench_real(std::string& out, int code, double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.16g", v);
    kit_bench_group(out, code, buf);
}

// An R2000 file written the way other programs write it.
const std::string& kit_bench_file()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The benchmarks fetch it before their loops, which keeps the building out of their
    // times.
    static const std::string file = [] {
        std::string s;
        s.reserve(64u << 20);
        // Running handles start at 100 hexadecimal, above the fixed handles 1, 1F and 20 to 29 of
        // the table, so no handle is given out twice.
        int handle = 0x100;
        char h[32];
        // The result points into the shared buffer h and lasts only until h is written again. That
        // is enough here, because kit_bench_group copies it at once.
        const auto next = [&] {
            std::snprintf(h, sizeof h, "%X", handle++);
            return h;
        };
        kit_bench_group(s, 0, "SECTION");
        kit_bench_group(s, 2, "HEADER");
        kit_bench_group(s, 9, "$ACADVER");
        kit_bench_group(s, 1, "AC1015");
        kit_bench_group(s, 0, "ENDSEC");
        kit_bench_group(s, 0, "SECTION");
        kit_bench_group(s, 2, "TABLES");
        kit_bench_group(s, 0, "TABLE");
        kit_bench_group(s, 2, "BLOCK_RECORD");
        kit_bench_group(s, 5, "1");
        kit_bench_group(s, 0, "BLOCK_RECORD");
        kit_bench_group(s, 5, "1F");
        kit_bench_group(s, 330, "1");
        kit_bench_group(s, 2, "*Model_Space");
        for (int b = 0; b < 10; ++b) {
            kit_bench_group(s, 0, "BLOCK_RECORD");
            // The ten block records get the handles 20 to 29 in hexadecimal. The BLOCKS loop works
            // out the same handles and names again, so both loops must change together.
            std::snprintf(h, sizeof h, "%X", 0x20 + b);
            kit_bench_group(s, 5, h);
            kit_bench_group(s, 330, "1");
            std::snprintf(h, sizeof h, "B%d", b);
            kit_bench_group(s, 2, h);
        }
        kit_bench_group(s, 0, "ENDTAB");
        kit_bench_group(s, 0, "ENDSEC");
        kit_bench_group(s, 0, "SECTION");
        kit_bench_group(s, 2, "BLOCKS");
        for (int b = 0; b < 10; ++b) {
            char owner[16], name[16];
            std::snprintf(owner, sizeof owner, "%X", 0x20 + b);
            std::snprintf(name, sizeof name, "B%d", b);
            kit_bench_group(s, 0, "BLOCK");
            kit_bench_group(s, 5, next());
            kit_bench_group(s, 330, owner);
            kit_bench_group(s, 8, "0");
            kit_bench_group(s, 2, name);
            kit_bench_real(s, 10, 0);
            kit_bench_real(s, 20, 0);
            kit_bench_group(s, 0, "LINE");
            kit_bench_group(s, 5, next());
            kit_bench_group(s, 330, owner);
            kit_bench_group(s, 8, "0");
            kit_bench_real(s, 10, 0);
            kit_bench_real(s, 20, 0);
            // The end point moves with the block number, so the ten blocks differ: B0 ends at (1,
            // 1) and B9 at (10, 1).
            kit_bench_real(s, 11, b + 1);
            kit_bench_real(s, 21, 1);
            kit_bench_group(s, 0, "ENDBLK");
            kit_bench_group(s, 5, next());
            kit_bench_group(s, 330, owner);
            kit_bench_group(s, 8, "0");
        }
        kit_bench_group(s, 0, "ENDSEC");
        kit_bench_group(s, 0, "SECTION");
        kit_bench_group(s, 2, "ENTITIES");
        for (int i = 0; i < kKitBenchEntities; ++i) {
            // Entities stand on a grid of 1000 a row, ten units apart: entity 1234 is at (2340,
            // 10).
            const double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
            const char* kinds[] = {"LINE", "CIRCLE", "ARC", "TEXT", "LWPOLYLINE", "INSERT"};
            const int k = i % 6;
            kit_bench_group(s, 0, kinds[k]);
            kit_bench_group(s, 5, next());
            // 1F is the handle of the *Model_Space record above, which owns every entity of this
            // section.
            kit_bench_group(s, 330, "1F");
            kit_bench_group(s, 100, "AcDbEntity");
            kit_bench_group(s, 8, k % 2 ? "WALLS" : "0");
            kit_bench_real(s, 10, x);
            kit_bench_real(s, 20, y);
            // Groups 10 and 20 above already gave each kind its first point, so the cases add only
            // what is particular to the kind.
            switch (k) {
            case 0: kit_bench_real(s, 11, x + 5); kit_bench_real(s, 21, y + 3); break;
            case 1: kit_bench_real(s, 40, 2.5); break;
            case 2: kit_bench_real(s, 40, 2.5); kit_bench_real(s, 50, 30); kit_bench_real(s, 51, 120); break;
            case 3: kit_bench_real(s, 40, 2.5); kit_bench_group(s, 1, "Room 101"); break;
            case 4:
                // The three vertices include the point written before the switch: (x, y), then (x
                // + 4, y) and (x + 4, y + 4).
                kit_bench_group(s, 90, "3");
                kit_bench_real(s, 10, x + 4); kit_bench_real(s, 20, y);
                kit_bench_real(s, 10, x + 4); kit_bench_real(s, 20, y + 4);
                break;
            case 5: {
                char name[16];
                // Every sixth entity is an insert, so i / 6 numbers the inserts and the blocks are
                // used in turn: entity 5 takes B0, entity 11 takes B1 and entity 65 takes B0
                // again.
                std::snprintf(name, sizeof name, "B%d", (i / 6) % 10);
                kit_bench_group(s, 2, name);
                break;
            }
            }
        }
        kit_bench_group(s, 0, "ENDSEC");
        kit_bench_group(s, 0, "EOF");
        return s;
    }();
    return file;
}

void BM_KitReadDxf(benchmark::State& state)
{
    const std::string& file = kit_bench_file();
    size_t held = 0;
    for (auto _ : state) {
        auto db = kitReadDxf(file.data(), file.size());
        // An estimate, not a measurement. Capacities include reserved room that is not in use,
        // text counts two bytes a unit, and each object adds a flat 16 + 8 + 32 = 56 bytes to its
        // own size.
        held = db->kitGroups().capacity() * sizeof(KitGroup) + db->kitText().capacity() * 2 +
               db->objectCount() * (sizeof(OdDbObject) + 16 + 8 + 32);
        benchmark::DoNotOptimize(db);
    }
    // held is overwritten in every round, so the counter shows the last database and is not a sum
    // over the rounds.
    state.counters["bytes_per_entity"] = static_cast<double>(held) / kKitBenchEntities;
    state.SetItemsProcessed(state.iterations() * kKitBenchEntities);
}
BENCHMARK(BM_KitReadDxf)->Unit(benchmark::kMillisecond);

void BM_ProgramReadDxfTwin(benchmark::State& state)
{
    const std::string& file = kit_bench_file();
    for (auto _ : state) {
        // A new drawing for every round keeps entities from piling up; making and destroying it is
        // part of the time.
        ScopedDrawing d;
        const int ok = dxf_read_bytes(d.get(), file.data(), file.size(), 0);
        if (!ok) state.SkipWithError("the program's reader refused the file");
    }
    state.SetItemsProcessed(state.iterations() * kKitBenchEntities);
}
BENCHMARK(BM_ProgramReadDxfTwin)->Unit(benchmark::kMillisecond);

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

}  // namespace
