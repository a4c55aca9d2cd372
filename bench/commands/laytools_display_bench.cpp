// The view and text commands of the utility plug-in laytools as a user runs
// them (a host without a window, the plug-in loaded from
// bin/plugins/utility).  EMBOSS on a drawing of 100,000 lines: one run
// (panel, the embossed repaint, the right button, the normal view drawn
// again) less one redraw of the view of the same drawing, against that
// redraw: the embossed repaint draws the drawing twice, so counter
// ratio_to_redraw should stay at 2.2 or less.  ANKKANJI of 10,000 selected
// texts against host_to_fullwidth over the same strings: the rewrite of
// each text costs more than its conversion, a rescan of the drawing per
// text far more; counter ratio_to_conversion, aim 3 or less.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/input/scripted_session.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"

namespace {

constexpr int kEmbossBenchLines = 100000;
constexpr int kWidthBenchTexts = 10000;
constexpr double kLaytoolsBenchAsideX = 900, kLaytoolsBenchAsideY = 700;

bench_plugins::PluginBenchHost& laytools_bench_host()
{
    static bench_plugins::PluginBenchHost host("utility", "laytools", true);
    return host;
}

double laytools_bench_redraw_ms()
{
    const auto t0 = std::chrono::steady_clock::now();
    host_xproc()->host_redraw_view();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_EmbossRepaint(benchmark::State& state)
{
    bench_plugins::PluginBenchHost& h = laytools_bench_host();
    if (!h.ok() || !h.restart()) {
        state.SkipWithError("the host or laytools is missing");
        return;
    }
    ZumenRecord* z = host_current_drawing();
    for (int i = 0; i < kEmbossBenchLines; ++i) {
        const double lx = i % 400 * 2.0, ly = i / 400 * 2.0;
        host_add_line(z, nullptr, -z->last_end, lx, ly, lx + 30, ly + 10, 0, 1 + i % 50, 1 + i % 9, 1);
    }
    double emboss = 0, redraw = 0;
    for (auto _ : state) {
        h.s->click(kLaytoolsBenchAsideX, kLaytoolsBenchAsideY).right_click().right_click();
        emboss += h.timed_run("EMBOSS");
        redraw += laytools_bench_redraw_ms();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["emboss_run_ms"] = emboss / n;
    state.counters["redraw_ms"] = redraw / n;
    state.counters["ratio_to_redraw"] = redraw > 0 ? (emboss - redraw) / redraw : 0;
}
BENCHMARK(BM_EmbossRepaint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TextWidthConversion(benchmark::State& state)
{
    bench_plugins::PluginBenchHost& h = laytools_bench_host();
    if (!h.ok()) {
        state.SkipWithError("the host or laytools is missing");
        return;
    }
    double rewrite = 0, conversion = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!h.restart()) {
            state.SkipWithError("the host did not start");
            return;
        }
        ZumenRecord* z = host_current_drawing();
        std::vector<std::string> strings;
        for (int i = 0; i < kWidthBenchTexts; ++i) {
            strings.push_back("Text " + std::to_string(i));
            xtov_set_text(z, nullptr, 0, -z->last_end, strings.back().c_str(), 0, i % 100 * 60.0, i / 100 * 30.0, 5,
                          10, 0, 0, 0, 0, 0, 1, 1, 1);
        }
        host_xval()->TAGMD = 1;
        host_xval()->TAGCH = 0;
        h.s->click(kLaytoolsBenchAsideX, kLaytoolsBenchAsideY).click(-100000, -100000).click(100000, 100000);
        h.s->right_click().right_click();
        state.ResumeTiming();
        rewrite += h.timed_run("ANKKANJI");
        const auto t0 = std::chrono::steady_clock::now();
        for (const std::string& text : strings) benchmark::DoNotOptimize(host_xproc()->host_to_fullwidth(text.c_str()));
        conversion += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rewrite_ms"] = rewrite / n;
    state.counters["conversion_ms"] = conversion / n;
    state.counters["ratio_to_conversion"] = conversion > 0 ? rewrite / conversion : 0;
}
BENCHMARK(BM_TextWidthConversion)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
