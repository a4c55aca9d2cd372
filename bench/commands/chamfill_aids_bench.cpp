// The drawing aids of the utility plug-in chamfill as a user runs them (a
// host without a window, the plug-in loaded from bin/plugins/utility):
// - the partial cut CUTA: a figure of 100,000 lines, each across the
//   reference line x = 0, selected by area and cut back to it, against the
//   drawing library's crossing of the same 100,000 pairs
//   (xtov_cross_lines); counter ratio_to_crossing (aim: 2 or less once the
//   selection and the drawing of the lines are counted apart; reported as
//   measured, the run includes both);
// - the group paint of V3PAINT: a group of four lines painted in a drawing
//   of 100,000 primitives (the pick, the gather, the scan of the group and
//   the new fill text), against the drawing library's gather of the same
//   group (xtov_gsegm); counter ratio_to_gather (aim: 1.5 or less; the run
//   includes the pick's search of the drawing);
// - FIGDIV: 1,000 copies of a figure of 100 lines placed along a line,
//   against xtov_gntrn copying the same 100 slots 1,000 times; counter
//   ratio_to_copies (aim: 2 or less; the run includes drawing each copy).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"
#include "platform/system/edit_box.h"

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
        return timed_run("CUTA");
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

constexpr int kPaintBenchPrimitives = 100000;

// Live primitives of a kind in the list.
int chamfill_bench_live(const ZumenRecord* z, int kind)
{
    int n = 0;
    for (int i = 0; i < z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i)
        if (static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) > 0 && ((z->slot_array[0][i] >> 8) & 0xFF) == kind) ++n;
    return n;
}

// A box of four lines in group 7 at (0, 0)-(100, 50), then lines of group 1
// up to 100,000 primitives away from it.
void paint_bench_drawing(ZumenRecord* z)
{
    const int box[4][4] = {{0, 0, 100, 0}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}};
    for (const auto& b : box) host_add_line(z, nullptr, -z->last_end, b[0], b[1], b[2], b[3], 0, 7, 1, 1);
    for (int i = 4; i < kPaintBenchPrimitives; ++i)
        host_add_line(z, nullptr, -z->last_end, 2000, 1000 + i % 5000, 2100, 1000 + i % 5000, 0, 1, 1, 1);
}

struct PaintBenchHost : bench_plugins::PluginBenchHost {
    PaintBenchHost() : PluginBenchHost("utility", "chamfill", true) {}
    bool restart()
    {
        if (!PluginBenchHost::restart()) return false;
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 1;
        paint_bench_drawing(z);
        write_settings("chamfill.INI", "[V3PAINT]\r\ntarget=1\r\nset_color=255\r\n");
        return true;
    }
    double run()
    {
        s->click(900, 700).click(50, 0).click(100, 25);  // painted; the same group ends the loop
        s->right_click();
        return timed_run("V3PAINT");
    }
};

void BM_GroupPaintAgainstTheGather(benchmark::State& state)
{
    static PaintBenchHost host;
    if (!host.ok()) {
        state.SkipWithError("the host or chamfill is missing");
        return;
    }
    double paint_ms = 0, gather_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host.restart();
        state.ResumeTiming();
        paint_ms += host.run();
        state.PauseTiming();
        if (chamfill_bench_live(host_current_drawing(), 5) != 1) {
            state.SkipWithError("the group was not painted");
            return;
        }
        host.restart();
        ZumenRecord* z = host_current_drawing();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(xtov_gsegm(z, 0, 7));
        gather_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["paint_ms"] = paint_ms / state.iterations();
    state.counters["gather_ms"] = gather_ms / state.iterations();
    state.counters["ratio_to_gather"] = gather_ms > 0 ? paint_ms / gather_ms : 0;
}
BENCHMARK(BM_GroupPaintAgainstTheGather)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kEvenBenchFigure = 100;
constexpr int kEvenBenchCopies = 1000;

// The figure: 100 short lines at (100, 400) and below.
void even_bench_figure(ZumenRecord* z)
{
    for (int i = 0; i < kEvenBenchFigure; ++i)
        host_add_line(z, nullptr, -z->last_end, 100, 400 + i % 20, 110, 400 + i % 20, 0, 1, 1, 1);
}

struct EvenBenchHost : bench_plugins::PluginBenchHost {
    EvenBenchHost() : PluginBenchHost("utility", "chamfill", true) {}
    bool restart()
    {
        if (!PluginBenchHost::restart()) return false;
        Xval* x = host_xval();
        x->TAGCH = 0;
        x->TAGMD = 1;
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 1;
        even_bench_figure(z);
        write_settings("chamfill.INI",
                       "[FIGDIV]\r\nm_drag_sw=0\r\nm_naname_sw=0\r\nm_group_mode=0\r\nm_divide_sw=0\r\n");
        return true;
    }
    double run()
    {
        boxes.queue(std::to_string(kEvenBenchCopies));
        platform::set_edit_box_backend(&boxes);
        s->click(900, 700).click(90, 390).click(120, 430).click(100, 400);
        s->click(0, 100).click(10000, 100);
        s->right_click().right_click().right_click().right_click();
        s->input().settle();
        host_xval()->cursor_x = host_xval()->cursor_y = 0;
        const auto t0 = std::chrono::steady_clock::now();
        PluginBenchHost::run("FIGDIV");
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        platform::set_edit_box_backend(nullptr);
        return ms;
    }
    platform::ScriptedEditBoxes boxes;
};

void BM_EvenPlacementAgainstTheCopies(benchmark::State& state)
{
    static EvenBenchHost host;
    if (!host.ok()) {
        state.SkipWithError("the host or chamfill is missing");
        return;
    }
    double place_ms = 0, copy_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host.restart();
        state.ResumeTiming();
        place_ms += host.run();
        state.PauseTiming();
        if (chamfill_bench_live(host_current_drawing(), 2) != kEvenBenchFigure * (kEvenBenchCopies + 1)) {
            state.SkipWithError("the copies were not placed");
            return;
        }
        host.restart();
        ZumenRecord* z = host_current_drawing();
        const int end = z->last_end;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < kEvenBenchCopies; ++k)
            benchmark::DoNotOptimize(xtov_gntrn(z, 0, end, end + 1 + k * (end + 1)));
        copy_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["figdiv_ms"] = place_ms / state.iterations();
    state.counters["copies_ms"] = copy_ms / state.iterations();
    state.counters["ratio_to_copies"] = copy_ms > 0 ? place_ms / copy_ms : 0;
}
BENCHMARK(BM_EvenPlacementAgainstTheCopies)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
