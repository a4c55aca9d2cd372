// The live preview of the new chamfer MENTORI of the utility plug-in
// chamfill as a user sees it (a host without a window, the plug-in loaded
// from bin/plugins/utility): the round and the notched preview at one
// cursor position, in a drawing of 1,000 lines and in one of 100,000.  The
// time of one preview is the run with 200 pointer moves less the same run
// without them, a move each (the tracker's drawing and erasing call).  The
// preview works in the work area behind the list only, so its time must
// not grow with the drawing: counter ratio_large_to_small (aim: 1.5 or
// less).
#include <benchmark/benchmark.h>


#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"

namespace {

constexpr int kChamferBenchMoves = 200;
constexpr double kChamferBenchAsideX = 900, kChamferBenchAsideY = 700;

struct ChamferBenchHost : bench_plugins::PluginBenchHost {
    ChamferBenchHost() : PluginBenchHost("utility", "chamfill", true) {}
    // A fresh host whose drawing holds the corner at (100, 100) and `lines`
    // further short lines far from it.
    bool restart(const std::string& settings, int lines)
    {
        if (!PluginBenchHost::restart()) return false;
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 0.1;
        host_add_line(z, nullptr, 0, 100, 100, 500, 100, 0, 1, 2, 1);
        host_add_line(z, nullptr, 0, 100, 100, 100, 450, 0, 1, 3, 1);
        for (int i = 0; i < lines; ++i) {
            const double lx = 2000 + i % 300 * 40.0, ly = 2000 + i / 300 * 40.0;
            host_add_line(z, nullptr, -z->last_end, lx, ly, lx + 30, ly + 10, 0, 1, 1, 1);
        }
        write_settings("chamfill.INI", settings);
        return true;
    }
    // One run of MENTORI on the corner with `moves` pointer moves while the
    // position is asked; milliseconds.
    double run(int moves, bool notch)
    {
        s->click(kChamferBenchAsideX, kChamferBenchAsideY).click(300, 100).click(100, 300);
        for (int i = 0; i < moves; ++i) s->move(notch ? 140 + i % 40 : 130 + i % 50, notch ? 130 + i % 30 : 100);
        s->right_click().right_click().right_click().right_click();
        s->input().settle();
        host_xval()->cursor_x = host_xval()->cursor_y = 0;
        const auto t0 = std::chrono::steady_clock::now();
        PluginBenchHost::run("MENTORI");
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
};

ChamferBenchHost& chamfer_bench_host()
{
    static ChamferBenchHost host;
    return host;
}

// Microseconds of one preview in a drawing of that many further lines.
double chamfer_bench_one_preview(const std::string& settings, int lines, bool notch)
{
    ChamferBenchHost& h = chamfer_bench_host();
    if (!h.restart(settings, lines)) return 0;
    h.run(0, notch);  // the plug-in loaded and the caches warm
    double without = 0, with = 0;
    for (int k = 0; k < 3; ++k) {
        without += h.run(0, notch);
        with += h.run(kChamferBenchMoves, notch);
    }
    const double per_move = (with - without) / 3 / kChamferBenchMoves * 1000;
    return per_move > 0 ? per_move : 0;
}

void chamfer_bench_preview(benchmark::State& state, const std::string& settings, bool notch)
{
    if (!chamfer_bench_host().ok()) {
        state.SkipWithError("the host or chamfill is missing");
        return;
    }
    double small_us = 0, large_us = 0;
    for (auto _ : state) {
        small_us += chamfer_bench_one_preview(settings, 1000, notch);
        large_us += chamfer_bench_one_preview(settings, 100000, notch);
    }
    state.counters["preview_1000_us"] = small_us / state.iterations();
    state.counters["preview_100000_us"] = large_us / state.iterations();
    state.counters["ratio_large_to_small"] = small_us > 0 ? large_us / small_us : 0;
}

void BM_ChamferRoundPreview(benchmark::State& state)
{
    chamfer_bench_preview(state, "[MENTORI]\r\nmentori_type=1\r\nmentori_sw_maru=0\r\n", false);
}
BENCHMARK(BM_ChamferRoundPreview)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ChamferNotchPreview(benchmark::State& state)
{
    chamfer_bench_preview(state, "[MENTORI]\r\nmentori_type=2\r\nmentori_sw_heko=0\r\nheko_type=1\r\n", true);
}
BENCHMARK(BM_ChamferNotchPreview)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
