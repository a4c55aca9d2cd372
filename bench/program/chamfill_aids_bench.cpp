// The partial cut CUTA of the utility plug-in chamfill as a user runs it (a
// host without a window, the plug-in loaded from bin/plugins/utility): a
// figure of 100,000 lines, each across the reference line x = 0, selected
// by area and cut back to it, against the drawing library's crossing of
// the same 100,000 pairs (xtov_cross_lines); counter ratio_to_crossing
// (aim: 2 or less once the selection and the drawing of the lines are
// counted apart; reported as measured, the run includes both).
#include <benchmark/benchmark.h>


#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/program/plugin_bench_host.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"

namespace {

constexpr int kCutBenchLines = 100000;

double cut_bench_line_y(int i) { return -50000 + i; }

struct CutBenchHost : bench_plugins::PluginBenchHost {
    CutBenchHost() : PluginBenchHost("utility", "chamfill", true) {}
    bool restart()
    {
        if (!PluginBenchHost::restart()) return false;
        Xval* x = host_xval();
        x->TAGCH = 0;
        x->TAGMD = 1;
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 1;
        for (int i = 0; i < kCutBenchLines; ++i)
            host_add_line(z, nullptr, -z->last_end, -100, cut_bench_line_y(i), 100, cut_bench_line_y(i), 0, 1, 1, 1);
        write_settings("chamfill.INI", "[CUTA]\r\nkijun_line_sw=0\r\n");
        return true;
    }
    double run()
    {
        s->click(900, 700).click(-200, -60000).click(200, 60000);
        s->click(0, -70000).click(0, 70000).click(50, 0);
        s->right_click().right_click().right_click();
        s->input().settle();
        host_xval()->cursor_x = host_xval()->cursor_y = 0;
        const auto t0 = std::chrono::steady_clock::now();
        PluginBenchHost::run("CUTA");
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
};

void BM_PartialCutAgainstTheCrossings(benchmark::State& state)
{
    static CutBenchHost host;
    if (!host.ok()) {
        state.SkipWithError("the host or chamfill is missing");
        return;
    }
    double cut_ms = 0, cross_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host.restart();
        state.ResumeTiming();
        cut_ms += host.run();
        const auto t0 = std::chrono::steady_clock::now();
        double sum = 0;
        for (int i = 0; i < kCutBenchLines; ++i) {
            double cx = 0, cy = 0;
            xtov_cross_lines(0, -70000, 0, 70000, -100, cut_bench_line_y(i), 100, cut_bench_line_y(i), &cx, &cy);
            sum += cx + cy;
        }
        benchmark::DoNotOptimize(sum);
        cross_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["cuta_ms"] = cut_ms / state.iterations();
    state.counters["crossing_ms"] = cross_ms / state.iterations();
    state.counters["ratio_to_crossing"] = cross_ms > 0 ? cut_ms / cross_ms : 0;
}
BENCHMARK(BM_PartialCutAgainstTheCrossings)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
