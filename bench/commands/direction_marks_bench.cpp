// The direction marks as the host repaints them: MASMUKIDISP of the detail
// plug-in MASS after a repaint of drawings of 10,000, 100,000 and 1,000,000
// lines, half of them on the target layer and half of them on screen, the
// arrows drawn as pixel runs on the view.  The counter ms_per_repaint is the
// command's time for one repaint; display_ratio is that over the host's own
// display of the same drawing on the same view (xtov_gdisp), aim below 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/view_surface.h"

namespace {

// Lines 6 units long on a grid twice the view's size: half of them on
// screen, every other one on the target layer 3.
void write_direction_lines(ZumenRecord* z, int count)
{
    z->slot_array[0][0] = SLOT_END;
    z->last_end = 0;
    const int columns = 200;
    const double step_x = 1280.0 / columns;
    const double rows = (count + columns - 1) / columns;
    const double step_y = 480.0 / rows;
    int at = 0;
    for (int i = 0; i < count; ++i) {
        const double x = (i % columns) * step_x, y = (i / columns) * step_y;
        at = xtov_set_line(z, nullptr, 0, -at, x, y, x + 6, y + 2, i % 2 == 0 ? 3 : 4, 1, 1, 1);
    }
}

bench_plugins::PluginBenchHost& direction_host()
{
    static bench_plugins::PluginBenchHost host("detail", "MASS", true);
    return host;
}

void BM_DirectionMarksPerRepaint(benchmark::State& state)
{
    bench_plugins::PluginBenchHost& h = direction_host();
    if (!h.ok()) {
        state.SkipWithError("the host or MASS is missing");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::string flags(256, '0');
    flags[3] = '1';
    double marks_ms = 0, display_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart();
        h.write_settings("MASS.INI", "[MAS_MUKI]\r\nm_size_mode=1\r\nm_size_dot=8\r\nm_yaji_sw=1\r\nm_tanten_sw=0\r\n"
                                     "m_target_layer=" + flags + "\r\n");
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 1;
        write_direction_lines(z, count);
        const auto d0 = std::chrono::steady_clock::now();
        xtov_gdisp(z, host_view_dc(), 0, 15, 0);
        display_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - d0).count();
        // The runner's own repaint after the command is left out: the
        // command is measured as the repaint runs it, on top of it.
        Xval* x = host_xval();
        const int32_t locked = x->drawing_locked;
        x->drawing_locked = 1;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        h.run("MASMUKIDISP");
        marks_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        x->drawing_locked = locked;
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    const double per_repaint = runs > 0 ? marks_ms / runs : 0;
    state.counters["ms_per_repaint"] = per_repaint;
    state.counters["display_ratio"] = display_ms > 0 ? marks_ms / display_ms : 0;
}
BENCHMARK(BM_DirectionMarksPerRepaint)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
