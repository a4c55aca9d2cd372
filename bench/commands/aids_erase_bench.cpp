// Area erase as a user runs it: DELA of the aids plug-in kitpage_a erasing
// 1,000,000 lines chosen by one area, against the built-in erase J61 on the
// same drawing and clicks in the same run (a host without a window).  The
// counter ratio_to_builtin is DELA's time over J61's (aim: 1.2 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/commands/builtin_commands.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/input/scripted_session.h"
#include "main/host/runner/builtin_dispatcher.h"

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

struct EraseHost : bench_plugins::PluginBenchHost {
    EraseHost() : PluginBenchHost("aids", "kitpage_a", true) {}
    bool restart()
    {
        if (!PluginBenchHost::restart()) return false;
        host_current_drawing()->plot_scale = 1;
        commands_register_builtin_handlers();
        Xval* x = host_xval();
        x->TAGCH = 0;
        // Both erase by an area of two corners.
        write_settings("kitpage_a.INI", "[DELA]\r\nC61_target_mode=1\r\n");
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
    h.run("SnapFree");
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
        h.run("DELA");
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
    if (!h.ok()) {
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
