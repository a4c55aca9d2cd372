// The partial cut CUTA of the utility plug-in chamfill as a user runs it (a
// host without a window, the plug-in loaded from bin/plugins/utility): a
// figure of 100,000 lines, each across the reference line x = 0, selected
// by area and cut back to it, against the drawing library's crossing of
// the same 100,000 pairs (xtov_cross_lines); counter ratio_to_crossing
// (aim: 2 or less once the selection and the drawing of the lines are
// counted apart; reported as measured, the run includes both).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "main/drawlib/geometry/intersections.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/app/shell_slots.h"
#include "main/shell/panels/panel_slots.h"
#include "platform/system/test_support.h"

namespace {

constexpr int kCutBenchLines = 100000;

std::string cut_bench_plugin()
{
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.rfind('/') + 1) + "plugins/utility/chamfill.so";
}

void cut_bench_no_undo(Xproc* t)
{
    if (t->undo_save_generation == nullptr) t->undo_save_generation = [](int) { return 0; };
}

double cut_bench_line_y(int i) { return -50000 + i; }

struct CutBenchHost {
    bool ok = false;
    host_test::ScriptedSession* s = nullptr;
    CutBenchHost()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        panels_install_hooks();
        host_add_table_filler(shell_fill_callback_slots);
        host_add_table_filler(cut_bench_no_undo);
        ok = !platform::test::read_text(cut_bench_plugin()).empty();
    }
    bool restart()
    {
        delete s;
        s = new host_test::ScriptedSession;
        if (!s->started()) return false;
        const std::string folder = s->install().program + "plugins/";
        platform::test::make_dir(folder);
        platform::test::make_dir(folder + "utility");
        platform::test::write_text(folder + "utility/chamfill.so", platform::test::read_text(cut_bench_plugin()));
        Xval* x = host_xval();
        if (x->view_bitmap == nullptr) x->view_bitmap = offscreen_new_empty();
        if (x->view_bitmap->dc == nullptr) {
            x->view_bitmap->dc = &s->view();
            x->view_bitmap->width = s->view().width();
            x->view_bitmap->height = s->view().height();
        }
        x->TAGCH = 0;
        x->TAGMD = 1;
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 1;
        for (int i = 0; i < kCutBenchLines; ++i)
            host_add_line(z, nullptr, -z->last_end, -100, cut_bench_line_y(i), 100, cut_bench_line_y(i), 0, 1, 1, 1);
        platform::test::make_dir(s->install().user + "plugins");
        platform::test::make_dir(s->install().user + "plugins/utility");
        platform::test::write_text(s->install().user + "plugins/utility/chamfill.INI", "[CUTA]\r\nkijun_line_sw=0\r\n");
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
        s->run_request("CUTA", 1, "plugins\\utility\\", "chamfill.DLL", 0);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
};

void BM_PartialCutAgainstTheCrossings(benchmark::State& state)
{
    static CutBenchHost host;
    if (!host.ok) {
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
