// Sorting the layers by name as a user runs it: Tierbook of the aids
// plug-in tierbook, its button 名前でソート on a drawing of 1,000,000 lines
// over 255 named layers whose names run backwards (every layer moves),
// against the host's bare rewrite of the layer byte of the same primitives
// (change_primitive_bytes, slot 317), in a host without a window.  The
// counter ratio_to_rewrite is the command's time over the rewrite's (aim: 2
// or less); open_ms is a run left at once (the command's fixed cost, the same
// for any drawing size) and step_ratio_to_rewrite what the sort adds to it
// over the rewrite.  The grey display is off (m_disp_mode 0: it redraws the view)
// and no undo generations are kept, as in the other command benchmarks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/shell/panels/panel_controls.h"
#include "platform/system/message_box.h"

namespace {

constexpr int kSortLines = 1000000;

void write_sort_lines(ZumenRecord* z)
{
    Xproc* t = host_xproc();
    z->slot_array[0][0] = SLOT_END;
    z->last_end = 0;
    for (int layer = 1; layer < 256; ++layer) {
        char name[16];
        std::snprintf(name, sizeof name, "L%03d", 256 - layer);
        t->xtov_set_layer_name(z, layer, name);
    }
    for (int i = 0; i < kSortLines; ++i) {
        const double x = i % 1000 * 2.0, y = i / 1000 * 2.0;
        const int at = xtov_line_set(z, -z->last_end, x, y, x + 1, y + 1);
        if (at >= 0) z->slot_array[0][at] = (z->slot_array[0][at] & ~0xFF) | (1 + i % 255);
    }
}

// The tierbook plug-in in a fresh install for every run, its grey display
// off; message boxes answer OK.
struct SortHost {
    platform::RecordingMessageBox boxes;
    bench_plugins::PluginBenchHost host{"aids", "tierbook", true};
    SortHost() { platform::set_message_box_backend(&boxes); }
    bool restart()
    {
        if (!host.restart()) return false;
        host.write_settings("tierbook.INI", "[Tierbook]\r\nm_disp_mode=0\r\n");
        return true;
    }
};

SortHost& sort_host()
{
    static SortHost host;
    return host;
}

void run_tierbook(SortHost& h)
{
    h.host.s->input().settle();
    host_xval()->cursor_x = host_xval()->cursor_y = 0;
    h.host.run("Tierbook");
}

// Milliseconds of the sort as a user runs it, or of the bare rewrite; the
// run before it, left at once, adds to open_ms.
double sort_ms(SortHost& h, bool plugin, double* open_ms = nullptr)
{
    h.restart();
    write_sort_lines(host_current_drawing());
    Xval* x = host_xval();
    if (!plugin) {
        const auto t0 = std::chrono::steady_clock::now();
        host_xproc()->change_primitive_bytes(1, 1, 0, 7, 0);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // Small panel cells, so that the panel fits the session's view.
    x->txm_hdist[2] = 12;
    x->txm_char_width[2] = 6;
    // Where the panel opens: a first run left at once with the right
    // button (not timed) ...
    h.host.s->right_click(620, 470);
    const auto e0 = std::chrono::steady_clock::now();
    run_tierbook(h);
    if (open_ms != nullptr)
        *open_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - e0).count();
    const int left = x->panel_rect[0], top = x->panel_rect[1];
    // ... then 名前でソート, in row 17 of the 20 rows from column 16.
    h.host.s->click(left + 20.5 * panel_cell_width(), top + 17.5 * panel_row_height());
    h.host.s->right_click(620, 470);
    const auto t0 = std::chrono::steady_clock::now();
    run_tierbook(h);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LayerSortAgainstTheBareRewrite(benchmark::State& state)
{
    SortHost& h = sort_host();
    if (!h.host.ok()) {
        state.SkipWithError("the host or tierbook is missing");
        return;
    }
    double plugin_ms = 0, bare_ms = 0, open_ms = 0;
    bool sorted = true;
    for (auto _ : state) {
        state.PauseTiming();
        bare_ms += sort_ms(h, false);
        state.ResumeTiming();
        plugin_ms += sort_ms(h, true, &open_ms);
        // The command did sort: layer 1 holds the name that sorts first.
        const ZumenRecord* z = host_current_drawing();
        sorted = sorted && z->layer_name[1] != nullptr && std::string(z->layer_name[1]) == "L001";
    }
    if (!sorted) state.SkipWithError("the layers were not sorted");
    const double runs = static_cast<double>(state.iterations());
    state.counters["sort_ms"] = runs > 0 ? plugin_ms / runs : 0;
    state.counters["rewrite_ms"] = runs > 0 ? bare_ms / runs : 0;
    state.counters["ratio_to_rewrite"] = bare_ms > 0 ? plugin_ms / bare_ms : 0;
    // The run left at once (loading, in-use flags, panel, settings) and
    // what the sort adds to it, against the rewrite.
    state.counters["open_ms"] = runs > 0 ? open_ms / runs : 0;
    state.counters["step_ratio_to_rewrite"] = bare_ms > 0 ? (plugin_ms - open_ms) / bare_ms : 0;
}
BENCHMARK(BM_LayerSortAgainstTheBareRewrite)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
