// Editing a large selection as a user does it: MOVE, and COPYXY with ten
// copies, of 100,000 lines chosen by one area, run through the editing
// plug-in with scripted clicks in a host without a window.  Counters give
// the time per selected line and the ratio to the bare gather and rotate of
// the same lines (the library work every such command starts with).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"
#include "platform/files/ini_file.h"

namespace {

constexpr int kSelectionEditBenchLines = 100000;
constexpr int kCopies = 10;
constexpr double kBesideX = 620, kBesideY = 460;

// 500 x 200 short lines, two units apart.
void selection_edit_bench_write_lines(ZumenRecord* z)
{
    z->slot_array[0][0] = SLOT_END;
    z->last_end = 0;
    for (int i = 0; i < kSelectionEditBenchLines; ++i) {
        const double x = i % 500 * 2.0, y = i / 500 * 2.0;
        xtov_line_set(z, -z->last_end, x, y, x + 1, y + 1);
    }
}

// A host with the shell's services and the editing plug-in installed; a
// fresh one for every run, so that no run sees what the last one left.
struct EditHost : bench_plugins::PluginBenchHost {
    EditHost() : PluginBenchHost("standard", "editcmds", false) {}
    bool restart()
    {
        if (!PluginBenchHost::restart()) return false;
        host_current_drawing()->plot_scale = 1;
        Xval* x = host_xval();
        x->TAGMD = 1;  // an area by two corners
        x->TAGCH = 0;
        return true;
    }
    void settings(const std::string& text) { write_settings("editcmds.INI", text); }
    void run(const char* command)
    {
        s->input().settle();
        PluginBenchHost::run(command);
    }
};

EditHost& edit_host()
{
    static EditHost host;
    return host;
}

// The bare library work on the same lines: gather them all by a window and
// turn the block; the best of a few runs, milliseconds.
double gather_rotate_ms(ZumenRecord* z)
{
    double best = 1e300;
    for (int k = 0; k < 3; ++k) {
        selection_edit_bench_write_lines(z);
        const auto t0 = std::chrono::steady_clock::now();
        const int r = xtov_gatrn(z, 0, -5, -5, 1005, 405);
        xtov_grota(z, r + 1, 500, 200, 90);
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

template <typename Script>
void run_edit(benchmark::State& state, const char* command, const std::string& settings, Script script)
{
    EditHost& h = edit_host();
    if (!h.ok()) {
        state.SkipWithError("the host or the editing plug-in is missing");
        return;
    }
    if (!h.restart()) {
        state.SkipWithError("the host did not start");
        return;
    }
    const double baseline = gather_rotate_ms(host_current_drawing());
    double ms = 0;
    ZumenRecord* z = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart();
        z = host_current_drawing();
        selection_edit_bench_write_lines(z);
        h.settings(settings);
        // Out of the panel, the whole grid by an area, then the command's
        // own points.
        h.s->click(kBesideX, kBesideY).click(-5, -5).click(1005, 405);
        script(*h.s);
        h.s->right_click().right_click();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        h.run(command);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // What the last run left: the lines of the drawing, to see that the
    // command did its work.
    int lines = 0;
    for (int i = 0; (z->slot_array[0][i] & 0xFFFF) != SLOT_END; ++i)
        if (((z->slot_array[0][i] >> 8) & 0xFF) == 2 && (z->slot_array[0][i] & 0xFFFF) < 0x8000) ++lines;
    state.counters["lines_after"] = lines;
    const double runs = static_cast<double>(state.iterations());
    state.counters["time_per_line"] =
        benchmark::Counter(kSelectionEditBenchLines * runs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ratio_to_gather_rotate"] = runs > 0 && baseline > 0 ? ms / runs / baseline : 0;
}

void BM_MoveSelection(benchmark::State& state)
{
    run_edit(state, "C70", "[C70]\r\nc70_Rotate=0\r\nc70_Drag=0\r\n",
             [](host_test::ScriptedSession& s) { s.click(0, 0).click(100, 50); });
}
BENCHMARK(BM_MoveSelection)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyTenTimesByDistance(benchmark::State& state)
{
    std::ostringstream text;
    text << "[C75]\r\nc75_DistXMode-0=1\r\nc75_DistanceX-0=1100\r\nc75_DistYMode-0=0\r\nc75_CopyCount-0=" << kCopies
         << "\r\nc75_GroupMode-0=0\r\n";
    // The copies kept at the question.
    run_edit(state, "C75", text.str(), [](host_test::ScriptedSession& s) { s.click(kBesideX, kBesideY); });
}
BENCHMARK(BM_CopyTenTimesByDistance)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
