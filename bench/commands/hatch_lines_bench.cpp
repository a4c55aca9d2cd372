// Simple hatching of a 1,000-vertex star polygon (stored units, star of
// radius 300 to 1000 scaled by 100): 10,000 hatch lines cut at its boundary
// by the even-odd rule.  The counter gives the time per hatch line;
// hatch_lines_clipper_bench.cpp cuts the same lines with Clipper's
// open-path clipping for the ratio.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/bench_shapes.h"
#include "plugins/standard/drawcmds/annotation/hatch_geometry.h"

namespace {

constexpr int kVertices = 1000;
constexpr int kHatchLines = 10000;
constexpr double kScale = 100;

void BM_HatchStarPolygon(benchmark::State& state)
{
    std::mt19937 rng(1);
    const auto star = bench_shapes::Star(rng, kVertices, 0, 0);
    std::vector<drawcmds::HatchElement> boundary;
    drawcmds::HatchPlan plan;
    for (size_t i = 0; i < star.size(); ++i) {
        drawcmds::HatchElement e;
        e.x1 = star[i].x * kScale, e.y1 = star[i].y * kScale;
        e.x2 = star[(i + 1) % star.size()].x * kScale, e.y2 = star[(i + 1) % star.size()].y * kScale;
        boundary.push_back(e);
        plan.xmin = std::min(plan.xmin, e.x1), plan.xmax = std::max(plan.xmax, e.x1);
        plan.ymin = std::min(plan.ymin, e.y1), plan.ymax = std::max(plan.ymax, e.y1);
    }
    plan.base = {plan.xmin, plan.ymin};
    plan.family[0] = {true, (plan.ymax - plan.ymin) / (kHatchLines - 1), 1, 0, false};
    plan.family[1] = {false, 1000, 1, 0, false};
    long long pieces = 0;
    for (auto _ : state) {
        pieces = 0;
        drawcmds::generate_hatch(plan, boundary, [&](stdcmd::Point, stdcmd::Point) { ++pieces; }, [] { return false; });
    }
    state.counters["lines"] = static_cast<double>(drawcmds::hatch_line_count(plan, 0));
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["time_per_hatch_line"] =
        benchmark::Counter(static_cast<double>(kHatchLines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HatchStarPolygon)->Unit(benchmark::kMillisecond);

}  // namespace
