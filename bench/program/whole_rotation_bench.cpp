// Turning the whole drawing as a user runs it: whirlall of the aids plug-in
// whirla turning 1,000,000 lines by 30 degrees (its range test over every
// primitive, the turn and the view shift), against the host's turn of the
// same primitives alone (rotate_current_primitive, slot 327), in a host
// without a window.  The counter ratio_to_turn is whirlall's time over the
// bare turn's (aim: 1.2 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/program/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"

namespace {

constexpr int kWhirlLines = 1000000;

void write_whirl_lines(ZumenRecord* z)
{
    z->slot_array[0][0] = SLOT_END;
    z->last_end = 0;
    for (int i = 0; i < kWhirlLines; ++i) {
        const double x = i % 1000 * 2.0, y = i / 1000 * 2.0;
        xtov_line_set(z, -z->last_end, x, y, x + 1, y + 1);
    }
}

struct WhirlHost : bench_plugins::PluginBenchHost {
    WhirlHost() : PluginBenchHost("aids", "whirla", true) {}
    bool restart()
    {
        if (!PluginBenchHost::restart()) return false;
        host_current_drawing()->plot_scale = 1;
        write_settings("whirla.INI", "[whirlall]\r\nwhirlall_Mode=0\r\nwhirlall_Angle=30\r\n");
        return true;
    }
};

WhirlHost& whirl_host()
{
    static WhirlHost host;
    return host;
}

double whirl_ms(WhirlHost& h, bool plugin)
{
    h.restart();
    write_whirl_lines(host_current_drawing());
    Xval* x = host_xval();
    const auto t0 = std::chrono::steady_clock::now();
    if (plugin) {
        h.s->click(620, 470);
        h.s->input().settle();
        x->cursor_x = x->cursor_y = 0;
        h.run("whirlall");
    } else {
        x->last_written = 0;
        x->edit_center[0] = x->edit_center[1] = 0;
        x->edit_angle = 30;
        host_xproc()->rotate_current_primitive();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_WholeRotationAgainstTheBareTurn(benchmark::State& state)
{
    WhirlHost& h = whirl_host();
    if (!h.ok()) {
        state.SkipWithError("the host or whirla is missing");
        return;
    }
    double plugin_ms = 0, bare_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bare_ms += whirl_ms(h, false);
        state.ResumeTiming();
        plugin_ms += whirl_ms(h, true);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["whirlall_ms"] = runs > 0 ? plugin_ms / runs : 0;
    state.counters["turn_ms"] = runs > 0 ? bare_ms / runs : 0;
    state.counters["ratio_to_turn"] = bare_ms > 0 ? plugin_ms / bare_ms : 0;
}
BENCHMARK(BM_WholeRotationAgainstTheBareTurn)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
