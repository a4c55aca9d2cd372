// The easy roof generator: the hip roof (kind 1) on orthogonal staircase
// footprints of 8, 32 and 128 corners, on convex 16- and 64-gons and on
// stars of 16, 64 and 128 corners (inward corners everywhere: the hip
// skeleton gives up on them and the outline is traced shrinking; read the
// growth with bench/growth, by "corners"; 128 corners should stay under
// 50 ms), and the vault and the dome with thickness and walls, whose time
// is mostly the solid engine's booleans.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/api/roof/easy_roof.h"
#include "engine/document/tovwin_doc.h"

namespace {

std::vector<RoofPoint> RoofBenchStaircase(int corners)
{
    // (0,0), (w,0), then steps up and left; 2k + 2 corners for k steps.
    const int steps = (corners - 2) / 2;
    std::vector<RoofPoint> p;
    const double w = 1000.0 * steps;
    p.push_back({0, 0, 0});
    p.push_back({w, 0, 0});
    double x = w, y = 0;
    for (int i = 0; i < steps; ++i) {
        y += 700 + 100 * (i % 3);
        p.push_back({x, y, 0});
        x -= 1000;
        p.push_back({x, y, 0});
    }
    return p;
}

std::vector<RoofPoint> RoofBenchConvex(int corners)
{
    std::vector<RoofPoint> p;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * 3.14159265358979323846 * (i + 0.37) / corners;
        p.push_back({std::round(9000 * std::cos(a)), std::round(6000 * std::sin(a)), 0});
    }
    return p;
}

std::vector<RoofPoint> RoofBenchStar(int corners)
{
    std::vector<RoofPoint> p;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * 3.14159265358979323846 * (i + 0.37) / corners;
        const double r = i % 2 ? 5000 + 300 * (i % 5) : 9000 - 200 * (i % 7);
        p.push_back({std::round(r * std::cos(a)), std::round(r * std::sin(a)), 0});
    }
    return p;
}

void RoofBenchBuild(benchmark::State& state, const std::vector<RoofPoint>& corners, int kind, int walls,
                    double thickness)
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(4000);
    CEasyRoof roof;
    roof.Attach(doc.get());
    std::vector<double> xs, ys, zs;
    for (const RoofPoint& c : corners) xs.push_back(c.x), ys.push_back(c.y), zs.push_back(c.z);
    roof.SetRoofPoint(static_cast<int>(xs.size()), xs.data(), ys.data(), zs.data());
    roof.RoofMode = kind;
    roof.bMakeWall = walls;
    roof.Thec = thickness;
    roof.bThec = thickness > 0;
    roof.Radius = 1200;
    roof.Height = 1000;
    roof.TopPos[0] = 1000, roof.TopPos[1] = 500;
    std::size_t cells = 0;
    for (auto _ : state) {
        const std::vector<Cgyz> block = roof.BuildRoofCells();
        cells = block.size();
        benchmark::DoNotOptimize(block.data());
    }
    if (cells == 0) state.SkipWithError("the footprint was refused");
    state.counters["corners"] = static_cast<double>(corners.size());
    state.counters["cells"] = static_cast<double>(cells);
}

void BM_EngineRoofHipStaircase(benchmark::State& state)
{
    RoofBenchBuild(state, RoofBenchStaircase(static_cast<int>(state.range(0))), roof_kind::kHip, 0, 0);
}
BENCHMARK(BM_EngineRoofHipStaircase)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_EngineRoofHipConvex(benchmark::State& state)
{
    RoofBenchBuild(state, RoofBenchConvex(static_cast<int>(state.range(0))), roof_kind::kHip, 0, 0);
}
BENCHMARK(BM_EngineRoofHipConvex)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_EngineRoofHipStar(benchmark::State& state)
{
    RoofBenchBuild(state, RoofBenchStar(static_cast<int>(state.range(0))), roof_kind::kHip, 0, 0);
}
BENCHMARK(BM_EngineRoofHipStar)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

const std::vector<RoofPoint> kRoofBenchRectangle = {{0, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {0, 1000, 0}};

void BM_EngineRoofVaultWithWalls(benchmark::State& state)
{
    RoofBenchBuild(state, kRoofBenchRectangle, roof_kind::kVault, 1, 100);
}
BENCHMARK(BM_EngineRoofVaultWithWalls)->Unit(benchmark::kMillisecond);

void BM_EngineRoofDomeWithWalls(benchmark::State& state)
{
    RoofBenchBuild(state, kRoofBenchRectangle, roof_kind::kDome, 1, 100);
}
BENCHMARK(BM_EngineRoofDomeWithWalls)->Unit(benchmark::kMillisecond);

}  // namespace
