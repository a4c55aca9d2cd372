// Panning by dragging as a user runs it: DRAGVIEW of the aids plug-in
// DRAGVIEW on a drawing of 100,000 lines, a press, 20 pointer moves and a
// release, in a host without a window.  Each move draws the whole drawing
// shifted into one off-screen bitmap and copies it to the view; the counter
// ms_per_move is the drag's time over its moves, against a frame of 16 ms
// (frame_ratio: ms_per_move / 16, aim 1 or less).  redraw_ms is the host's
// redraw of the same view for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/state/host_state.h"
#include "main/host/drawing/current_drawing.h"

namespace {

constexpr int kDragLines = 100000;
constexpr int kDragMoves = 20;

void write_drag_lines(ZumenRecord* z)
{
    z->slot_array[0][0] = SLOT_END;
    z->last_end = 0;
    for (int i = 0; i < kDragLines; ++i) {
        const double x = i % 400 * 1.5, y = i / 400 * 1.8;
        xtov_line_set(z, -z->last_end, x, y, x + 1, y + 1);
    }
}

bench_plugins::PluginBenchHost& drag_host()
{
    static bench_plugins::PluginBenchHost host("aids", "DRAGVIEW", false);
    return host;
}

void BM_DragPanningPerPointerMove(benchmark::State& state)
{
    bench_plugins::PluginBenchHost& h = drag_host();
    if (!h.ok()) {
        state.SkipWithError("the host or DRAGVIEW is missing");
        return;
    }
    double drag_ms = 0, redraw_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart();
        host_current_drawing()->plot_scale = 1;
        write_drag_lines(host_current_drawing());
        const auto r0 = std::chrono::steady_clock::now();
        host_xproc()->host_redraw_view();
        redraw_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - r0).count();
        h.s->press(200, 200);
        for (int k = 1; k <= kDragMoves; ++k) h.s->move(200 + 5 * k, 200 + 3 * k);
        h.s->release(200 + 5 * kDragMoves, 200 + 3 * kDragMoves).right_click(300, 300);
        h.s->input().settle();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        h.run("DRAGVIEW");
        drag_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double runs = static_cast<double>(state.iterations());
    const double per_move = runs > 0 ? drag_ms / runs / kDragMoves : 0;
    state.counters["ms_per_move"] = per_move;
    state.counters["frame_ratio"] = per_move / 16.0;
    state.counters["redraw_ms"] = runs > 0 ? redraw_ms / runs : 0;
}
BENCHMARK(BM_DragPanningPerPointerMove)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
