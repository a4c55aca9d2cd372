// Drafting and change commands of the utility plug-in textdraft as a user
// runs them (a host without a window, the plug-in loaded from
// bin/plugins/utility):
//  - UTL_SMT1 rescaling a drawing of 100,000 lines ten times and rounding
//    every coordinate to 1 mm, against xtov_gbig alone on the same drawing;
//    counter ratio_to_gbig (aim: 2 or less);
//  - TOORISIN with 500 pitches each way (1,002 axes, their captions on all
//    four sides and four chains with their texts), against writing as many
//    lines with host_add_line as the grid has primitives; counter
//    ratio_to_lines (aim: 3 or less: no search of the whole drawing per
//    primitive);
//  - JIBAN with 100,000 divisions between two lines, against writing the
//    same 99,999 lines with host_add_line; counter ratio_to_lines (aim: 1.5
//    or less);
//  - one TATEGUI placement (the wall search at both faces, the cuts and the
//    final frame) in a drawing of 100,000 lines, against xtov_gsearch alone
//    at the same point; counter ratio_to_search (aim: 2 or less: the
//    search stays the drawing library's, no walk of the list per
//    candidate).  The command's panel and settings are measured with it.
#include <benchmark/benchmark.h>


#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/drawlib/store/zumen_record.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"

namespace {

constexpr int kDraftLines = 100000;
constexpr int kDraftPitches = 500;
constexpr double kDraftAsideX = 900, kDraftAsideY = 50;

struct DraftHost : bench_plugins::PluginBenchHost {
    DraftHost() : PluginBenchHost("utility", "textdraft", true) {}
    bool restart(const std::string& settings)
    {
        if (!PluginBenchHost::restart()) return false;
        write_settings("textdraft.INI", settings);
        return true;
    }
    double run(const char* command) { return timed_run(command); }
};

DraftHost& draft_host()
{
    static DraftHost host;
    return host;
}

void draft_write_lines(ZumenRecord* z)
{
    for (int i = 0; i < kDraftLines; ++i) {
        const double x = i % 300 * 1234.0 + 17, y = i / 300 * 567.0 + 3;
        xtov_set_line(z, nullptr, 0, -z->last_end, x, y, x + 987, y + 123, 0, 1, 1, 1);
    }
}

void BM_PrecisionAgainstScalingAlone(benchmark::State& state)
{
    DraftHost& h = draft_host();
    if (!h.ok()) {
        state.SkipWithError("the host or textdraft is missing");
        return;
    }
    double plugin_ms = 0, gbig_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart("[UTL_SMT1]\r\nsmt_dist=1\r\nsmt_dist_f=1\r\n");
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 0.01;
        draft_write_lines(z);
        const auto t0 = std::chrono::steady_clock::now();
        xtov_gbig(z, 0, 0, 0, 10, 10);
        gbig_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        h.restart("[UTL_SMT1]\r\nsmt_dist=1\r\nsmt_dist_f=1\r\n");
        z = host_current_drawing();
        z->plot_scale = 0.01;
        draft_write_lines(z);
        h.s->click(kDraftAsideX, kDraftAsideY);
        state.ResumeTiming();
        plugin_ms += h.run("UTL_SMT1");
    }
    state.counters["smt1_ms"] = plugin_ms / state.iterations();
    state.counters["gbig_ms"] = gbig_ms / state.iterations();
    state.counters["ratio_to_gbig"] = gbig_ms > 0 ? plugin_ms / gbig_ms : 0;
}
BENCHMARK(BM_PrecisionAgainstScalingAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AxisGridAgainstWritingLines(benchmark::State& state)
{
    DraftHost& h = draft_host();
    if (!h.ok()) {
        state.SkipWithError("the host or textdraft is missing");
        return;
    }
    std::string pitches;
    for (int i = 0; i < kDraftPitches; ++i) pitches += "100 ";
    const std::string settings = "[TOORISIN]\r\nhreal=2\r\nwreal=2\r\nx_dist_char=" + pitches + "\r\ny_dist_char=" +
                                 pitches + "\r\ntoori_cap_pos_top=1\r\ntoori_cap_pos_right=1\r\n";
    double plugin_ms = 0, lines_ms = 0;
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart(settings);
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 1;
        z->print_scale = 1;
        h.s->click(kDraftAsideX, kDraftAsideY).click(0, 0).right_click(kDraftAsideX, kDraftAsideY);
        state.ResumeTiming();
        plugin_ms += h.run("TOORISIN");
        state.PauseTiming();
        written = 0;
        for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0) ++written;
        h.restart(settings);
        z = host_current_drawing();
        const auto t0 = std::chrono::steady_clock::now();
        int at = -1;
        for (int i = 0; i < written; ++i) {
            const int k = host_add_line(z, nullptr, at, i, 0, i, 100, 0, 1, 1, 1);
            if (k >= 0) at = -k;
        }
        lines_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.ResumeTiming();
    }
    state.counters["primitives"] = written;
    state.counters["grid_ms"] = plugin_ms / state.iterations();
    state.counters["lines_ms"] = lines_ms / state.iterations();
    state.counters["ratio_to_lines"] = lines_ms > 0 ? plugin_ms / lines_ms : 0;
}
BENCHMARK(BM_AxisGridAgainstWritingLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CylinderAgainstWritingLines(benchmark::State& state)
{
    DraftHost& h = draft_host();
    if (!h.ok()) {
        state.SkipWithError("the host or textdraft is missing");
        return;
    }
    constexpr int kParts = 100000;
    double plugin_ms = 0, lines_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart("[JIBAN]\r\nhonsuu=" + std::to_string(kParts) + "\r\ngroup_type=0\r\n");
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 1;
        xtov_set_line(z, nullptr, 0, 0, 100, 100, 1100, 100, 0, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, 100, 200, 1100, 200, 0, 1, 1, 1);
        h.s->click(kDraftAsideX, kDraftAsideY).click(500, 100).click(500, 200);
        h.s->right_click(kDraftAsideX, kDraftAsideY).right_click(kDraftAsideX, kDraftAsideY);
        state.ResumeTiming();
        plugin_ms += h.run("JIBAN");
        state.PauseTiming();
        h.restart("");
        z = host_current_drawing();
        const auto t0 = std::chrono::steady_clock::now();
        int at = -1;
        for (int i = 1; i < kParts; ++i) {
            const int k = host_add_line(z, nullptr, at, 100, 100 + i * 0.001, 1100, 100 + i * 0.001, 0, 1, 1, 1);
            if (k >= 0) at = -k;
        }
        lines_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.ResumeTiming();
    }
    state.counters["jiban_ms"] = plugin_ms / state.iterations();
    state.counters["lines_ms"] = lines_ms / state.iterations();
    state.counters["ratio_to_lines"] = lines_ms > 0 ? plugin_ms / lines_ms : 0;
}
BENCHMARK(BM_CylinderAgainstWritingLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FittingFrameAgainstTheWallSearch(benchmark::State& state)
{
    DraftHost& h = draft_host();
    if (!h.ok()) {
        state.SkipWithError("the host or textdraft is missing");
        return;
    }
    double plugin_ms = 0, search_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart("[TATEGUI]\r\nf_kakikomi=1\r\n");
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 1;
        draft_write_lines(z);
        // The wall, far from the drawing's other lines' grid points.
        xtov_set_line(z, nullptr, 0, 0, -5000, -3000, 5000, -3000, 0, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, -5000, -2850, 5000, -2850, 0, 1, 1, 1);
        h.s->click(kDraftAsideX, kDraftAsideY).click(0, -3000).click(0, -2850).move(400, -2925).click(401, -2925);
        h.s->right_click(kDraftAsideX, kDraftAsideY).right_click(kDraftAsideX, kDraftAsideY);
        state.ResumeTiming();
        plugin_ms += h.run("TATEGUI");
        state.PauseTiming();
        int kinds[10] = {}, indexes[10] = {};
        double distances[10] = {};
        const auto t0 = std::chrono::steady_clock::now();
        z->by_command = 2;
        benchmark::DoNotOptimize(xtov_gsearch(z, 0, 0, -3000, 100, 10, kinds, indexes, distances));
        z->by_command = -1;
        search_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.ResumeTiming();
    }
    state.counters["tategui_ms"] = plugin_ms / state.iterations();
    state.counters["search_ms"] = search_ms / state.iterations();
    state.counters["ratio_to_search"] = search_ms > 0 ? plugin_ms / search_ms : 0;
}
BENCHMARK(BM_FittingFrameAgainstTheWallSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
