// SEIKEI's walk as a user runs it: a closed staircase figure of 1,000,
// 10,000 and 50,000 lines, a little off square, drawn in order and with its
// lines in shuffled slots, squared from its first line.  The counter
// us_per_line is the command's time per line of the figure; read the
// growth with bench/growth (by "lines"): the walk scans outward from the
// line it stands on, so figures drawn in order should grow about linearly
// (aim below 1.1), shuffled ones quadratically.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"

namespace {

struct SquaringLine {
    double x1, y1, x2, y2;
};

// A staircase of steps 10 wide and 10 high closed by its bottom and left
// sides: `count` lines (count even), every other side tilted by one unit.
std::vector<SquaringLine> squaring_staircase(int count)
{
    const int steps = (count - 2) / 2;
    std::vector<SquaringLine> lines;
    double x = 0, y = 0;
    const double width = 10.0 * steps;
    lines.push_back({0, 0, width, 0});
    x = width;
    for (int i = 0; i < steps; ++i) {
        lines.push_back({x, y, x + (i % 2), y + 10});
        y += 10;
        lines.push_back({x + (i % 2), y, x - 10, y});
        x -= 10;
    }
    lines.push_back({x, y, 0, 0});
    return lines;
}

bench_plugins::PluginBenchHost& squaring_host()
{
    static bench_plugins::PluginBenchHost host("sheets", "durira", true);
    return host;
}

void squaring_run(benchmark::State& state, bool shuffled)
{
    bench_plugins::PluginBenchHost& h = squaring_host();
    if (!h.ok()) {
        state.SkipWithError("the host or durira is missing");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<SquaringLine> lines = squaring_staircase(count);
    std::vector<int> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (shuffled) {
        std::mt19937 rng(114);
        std::shuffle(order.begin() + 1, order.end(), rng);
    }
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart();
        h.write_settings("durira.INI", "[SEIKEI]\r\nm_seikei_mode=0\r\nm_limit_mm_dist=2\r\n");
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 1;
        int at = 0;
        for (int i : order) {
            const SquaringLine& l = lines[static_cast<size_t>(i)];
            at = xtov_set_line(z, nullptr, 0, -at, l.x1, l.y1, l.x2, l.y2, 0, 1, 1, 1);
        }
        // Beside the panel, the figure's first line, back to the panel, end.
        h.s->click(620, 460).click(lines[0].x2 / 2, 0).right_click().right_click();
        state.ResumeTiming();
        ms += h.timed_run("SEIKEI");
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["lines"] = count;
    state.counters["us_per_line"] = runs > 0 ? 1000.0 * ms / runs / count : 0;
}

void BM_FigureSquaringInOrder(benchmark::State& state) { squaring_run(state, false); }
BENCHMARK(BM_FigureSquaringInOrder)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FigureSquaringShuffled(benchmark::State& state) { squaring_run(state, true); }
BENCHMARK(BM_FigureSquaringShuffled)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
