// Turning the whole drawing as a user runs it: whirlall of the aids plug-in
// whirla turning 1,000,000 lines by 30 degrees (its range test over every
// primitive, the turn and the view shift), against the host's turn of the
// same primitives alone (rotate_current_primitive, slot 327), in a host
// without a window.  The counter ratio_to_turn is whirlall's time over the
// bare turn's (aim: 1.2 or less).  whirlall also tests the range of every
// primitive first (xtov_gmxmn, slot 86) and redraws the view afterwards
// (host_redraw_view, slot 149); range_ms and redraw_ms time those host
// steps alone, and ratio_to_steps is whirlall over the sum of the three
// host steps it cannot leave out (what the plug-in adds of its own).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/commands/plugin_bench_host.h"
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

struct WhirlSteps {
    double range_ms = 0, turn_ms = 0, redraw_ms = 0;
};

// The host steps of a whole turn one by one: the range, the turn, the redraw.
WhirlSteps whirl_steps(WhirlHost& h)
{
    h.restart();
    ZumenRecord* z = host_current_drawing();
    write_whirl_lines(z);
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    const auto t0 = std::chrono::steady_clock::now();
    t->xtov_gmxmn(z, 0, &xmin, &ymin, &xmax, &ymax);
    const auto t1 = std::chrono::steady_clock::now();
    x->last_written = 0;
    x->edit_center[0] = x->edit_center[1] = 0;
    x->edit_angle = 30;
    t->rotate_current_primitive();
    const auto t2 = std::chrono::steady_clock::now();
    t->host_redraw_view();
    const auto t3 = std::chrono::steady_clock::now();
    return {ms(t0, t1), ms(t1, t2), ms(t2, t3)};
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
    WhirlSteps steps;
    for (auto _ : state) {
        state.PauseTiming();
        bare_ms += whirl_ms(h, false);
        const WhirlSteps one = whirl_steps(h);
        steps.range_ms += one.range_ms;
        steps.turn_ms += one.turn_ms;
        steps.redraw_ms += one.redraw_ms;
        state.ResumeTiming();
        plugin_ms += whirl_ms(h, true);
    }
    const double runs = static_cast<double>(state.iterations());
    const double floor_ms = steps.range_ms + steps.turn_ms + steps.redraw_ms;
    state.counters["whirlall_ms"] = runs > 0 ? plugin_ms / runs : 0;
    state.counters["turn_ms"] = runs > 0 ? bare_ms / runs : 0;
    state.counters["range_ms"] = runs > 0 ? steps.range_ms / runs : 0;
    state.counters["redraw_ms"] = runs > 0 ? steps.redraw_ms / runs : 0;
    state.counters["ratio_to_turn"] = bare_ms > 0 ? plugin_ms / bare_ms : 0;
    state.counters["ratio_to_steps"] = floor_ms > 0 ? plugin_ms / floor_ms : 0;
}
BENCHMARK(BM_WholeRotationAgainstTheBareTurn)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
