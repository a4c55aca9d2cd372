// Metafile pictures played onto an image device: an enhanced metafile of
// 10,000 and 100,000 polylines played into a 2000 x 2000 image device
// context, beside drawing the same polylines straight through the device
// context in the same run (the floor).  The target is at most 1.5 times
// the floor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/document/pictures/metafile.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"

namespace {

constexpr int kMfBenchSide = 2000;

// Polyline k: four points on a walk over the picture.
void MfBenchPoints(int k, platform::Point* p)
{
    const int x = (k * 37) % 1900, y = (k * 53) % 1900;
    p[0] = {x, y};
    p[1] = {x + 60, y + 10};
    p[2] = {x + 70, y + 80};
    p[3] = {x + 5, y + 95};
}

std::vector<uint8_t> MfBenchEmf(int polylines)
{
    std::vector<uint8_t> b;
    auto put = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    // Frame of 2000 x 2000 mm on a device of one pixel a millimetre.
    for (uint32_t v : {1u, 88u, 0u, 0u, 1999u, 1999u, 0u, 0u, 200000u, 200000u, 0x464D4520u, 0x10000u, 0u, 0u, 8u,
                       0u, 0u, 0u, 2000u, 2000u, 2000u, 2000u})
        put(v);
    for (int k = 0; k < polylines; ++k) {
        platform::Point p[4];
        MfBenchPoints(k, p);
        put(4);
        put(28 + 4 * 8);
        for (int j = 0; j < 4; ++j) put(0);
        put(4);
        for (const platform::Point& q : p) {
            put(static_cast<uint32_t>(q.x));
            put(static_cast<uint32_t>(q.y));
        }
    }
    for (uint32_t v : {14u, 20u, 0u, 16u, 20u}) put(v);
    StoreU32LE(b.data() + 48, static_cast<uint32_t>(b.size()));
    return b;
}

void BM_MetafilePlay(benchmark::State& state)
{
    platform::ensure_gui_application();
    const std::vector<uint8_t> bytes = MfBenchEmf(static_cast<int>(state.range(0)));
    std::unique_ptr<Metafile, void (*)(Metafile*)> m(LoadMetafileFromMemory(bytes.data(), bytes.size()), &DeleteMetafile);
    platform::ImageDC dc(kMfBenchSide, kMfBenchSide);
    for (auto _ : state) {
        PlayMetafileInRect(&dc, m.get(), 0, 0, kMfBenchSide, kMfBenchSide);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MetafilePlay)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MetafileFloorPolylines(benchmark::State& state)
{
    platform::ensure_gui_application();
    const int n = static_cast<int>(state.range(0));
    platform::ImageDC dc(kMfBenchSide, kMfBenchSide);
    for (auto _ : state) {
        for (int k = 0; k < n; ++k) {
            platform::Point p[4];
            MfBenchPoints(k, p);
            dc.polyline(p, 4);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MetafileFloorPolylines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
