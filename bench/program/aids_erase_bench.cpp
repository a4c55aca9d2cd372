// Area erase as a user runs it: DELA of the aids plug-in kitpage_a erasing
// 1,000,000 lines chosen by one area, against the built-in erase J61 on the
// same drawing and clicks in the same run (a host without a window).  The
// counter ratio_to_builtin is DELA's time over J61's (aim: 1.2 or less).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "main/commands/builtin_commands.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/input/scripted_session.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/app/shell_slots.h"
#include "main/shell/panels/panel_slots.h"
#include "platform/system/test_support.h"

namespace {

constexpr int kEraseLines = 1000000;
constexpr double kAsideX = 620, kAsideY = 460;

// 1000 x 1000 short lines, two units apart.
void write_erase_lines(ZumenRecord* z)
{
    z->slot_array[0][0] = SLOT_END;
    z->last_end = 0;
    for (int i = 0; i < kEraseLines; ++i) {
        const double x = i % 1000 * 2.0, y = i / 1000 * 2.0;
        xtov_line_set(z, -z->last_end, x, y, x + 1, y + 1);
    }
}

std::string built_kitpage_a()
{
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.rfind('/') + 1) + "plugins/aids/kitpage_a.so";
}

// Undo checkpoints cost both roads the same: none are kept here.
void fill_erase_slots(Xproc* t)
{
    if (t->undo_save_generation == nullptr) t->undo_save_generation = [](int) { return 0; };
}

struct EraseHost {
    bool ok = false;
    host_test::ScriptedSession* s = nullptr;
    EraseHost()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        panels_install_hooks();
        host_add_table_filler(shell_fill_callback_slots);
        host_add_table_filler(fill_erase_slots);
        ok = !platform::test::read_text(built_kitpage_a()).empty();
    }
    bool restart()
    {
        delete s;
        s = new host_test::ScriptedSession;
        if (!s->started()) return false;
        commands_register_builtin_handlers();
        const std::string folder = s->install().program + "plugins/";
        platform::test::make_dir(folder);
        platform::test::make_dir(folder + "aids");
        platform::test::write_text(folder + "aids/kitpage_a.so", platform::test::read_text(built_kitpage_a()));
        Xval* x = host_xval();
        if (x->view_bitmap == nullptr) x->view_bitmap = offscreen_new_empty();
        if (x->view_bitmap->dc == nullptr) {
            x->view_bitmap->dc = &s->view();
            x->view_bitmap->width = s->view().width();
            x->view_bitmap->height = s->view().height();
        }
        x->TAGCH = 0;
        host_current_drawing()->plot_scale = 1;
        // Both erase by an area of two corners.
        const std::string user = s->install().user + "plugins/aids/";
        platform::test::make_dir(s->install().user + "plugins");
        platform::test::make_dir(user);
        platform::test::write_text(user + "kitpage_a.INI", "[DELA]\r\nC61_target_mode=1\r\n");
        host_xproc()->host_ini_write_string("C61_target_mode", "1", x->host_ini_path, "C61");
        return true;
    }
    // Out of the panel, the whole grid by an area, an empty area (the
    // notice, back to the panel), the end.
    void script()
    {
        s->click(kAsideX, kAsideY).click(-5, -5).click(2005, 2005).click(3000, 3000).click(3010, 3010);
        s->right_click(kAsideX, kAsideY);
        s->input().settle();
        host_xval()->cursor_x = host_xval()->cursor_y = 0;
    }
};

EraseHost& erase_host()
{
    static EraseHost host;
    return host;
}

// One run of the plug-in's snap command on the same drawing: what loading
// the plug-in for a command costs, apart from erasing.
double load_ms(EraseHost& h)
{
    h.restart();
    write_erase_lines(host_current_drawing());
    const auto t0 = std::chrono::steady_clock::now();
    h.s->run_request("SnapFree", 1, "plugins\\aids\\", "kitpage_a.DLL", 0);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double erase_ms(EraseHost& h, bool plugin, int* left)
{
    h.restart();
    ZumenRecord* z = host_current_drawing();
    write_erase_lines(z);
    h.script();
    const auto t0 = std::chrono::steady_clock::now();
    if (plugin)
        h.s->run_request("DELA", 1, "plugins\\aids\\", "kitpage_a.DLL", 0);
    else
        h.s->run_builtin(61);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    *left = 0;
    for (int i = 0; (z->slot_array[0][i] & 0xFFFF) != SLOT_END; ++i)
        if (static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) > 0) ++*left;
    return ms;
}

void BM_AreaEraseAgainstTheBuiltIn(benchmark::State& state)
{
    EraseHost& h = erase_host();
    if (!h.ok) {
        state.SkipWithError("the host or kitpage_a is missing");
        return;
    }
    double plugin_ms = 0, builtin_ms = 0, loading_ms = 0;
    int left_plugin = 0, left_builtin = 0;
    for (auto _ : state) {
        state.PauseTiming();
        builtin_ms += erase_ms(h, false, &left_builtin);
        loading_ms += load_ms(h);
        state.ResumeTiming();
        plugin_ms += erase_ms(h, true, &left_plugin);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["lines_left"] = left_plugin;
    state.counters["lines_left_builtin"] = left_builtin;
    state.counters["dela_ms"] = runs > 0 ? plugin_ms / runs : 0;
    state.counters["j61_ms"] = runs > 0 ? builtin_ms / runs : 0;
    state.counters["plugin_load_ms"] = runs > 0 ? loading_ms / runs : 0;
    state.counters["ratio_to_builtin"] = builtin_ms > 0 ? plugin_ms / builtin_ms : 0;
}
BENCHMARK(BM_AreaEraseAgainstTheBuiltIn)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
