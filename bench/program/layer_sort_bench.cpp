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

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"
#include "main/shell/app/shell_slots.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_slots.h"
#include "platform/system/message_box.h"
#include "platform/system/test_support.h"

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

std::string built_tierbook()
{
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.rfind('/') + 1) + "plugins/aids/tierbook.so";
}

void fill_sort_slots(Xproc* t)
{
    if (t->undo_save_generation == nullptr) t->undo_save_generation = [](int) { return 0; };
}

struct SortHost {
    bool ok = false;
    host_test::ScriptedSession* s = nullptr;
    platform::RecordingMessageBox boxes;  // answers OK
    SortHost()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        panels_install_hooks();
        host_add_table_filler(shell_fill_callback_slots);
        host_add_table_filler(fill_sort_slots);
        platform::set_message_box_backend(&boxes);
        ok = !platform::test::read_text(built_tierbook()).empty();
    }
    bool restart()
    {
        delete s;
        s = new host_test::ScriptedSession;
        if (!s->started()) return false;
        const std::string folder = s->install().program + "plugins/";
        platform::test::make_dir(folder);
        platform::test::make_dir(folder + "aids");
        platform::test::write_text(folder + "aids/tierbook.so", platform::test::read_text(built_tierbook()));
        const std::string user = s->install().user + "plugins/aids/";
        platform::test::make_dir(s->install().user + "plugins");
        platform::test::make_dir(user);
        platform::test::write_text(user + "tierbook.INI", "[Tierbook]\r\nm_disp_mode=0\r\n");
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
    h.s->input().settle();
    host_xval()->cursor_x = host_xval()->cursor_y = 0;
    h.s->run_request("Tierbook", 1, "plugins\\aids\\", "tierbook.DLL", 0);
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
    h.s->right_click(620, 470);
    const auto e0 = std::chrono::steady_clock::now();
    run_tierbook(h);
    if (open_ms != nullptr)
        *open_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - e0).count();
    const int left = x->panel_rect[0], top = x->panel_rect[1];
    // ... then 名前でソート, in row 17 of the 20 rows from column 16.
    h.s->click(left + 20.5 * panel_cell_width(), top + 17.5 * panel_row_height());
    h.s->right_click(620, 470);
    const auto t0 = std::chrono::steady_clock::now();
    run_tierbook(h);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LayerSortAgainstTheBareRewrite(benchmark::State& state)
{
    SortHost& h = sort_host();
    if (!h.ok) {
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
