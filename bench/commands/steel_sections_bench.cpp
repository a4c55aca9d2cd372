// STEELFIG's section command as a user runs it (a host without a window,
// the plug-in loaded from bin/plugins/detail): 10,000 H sections placed at
// 45 degrees, one click each (16 lines and arcs a copy, each turned about
// its click and given a group of its own), against writing the same
// 160,000 lines and arcs with the drawing library's writers (10 mm a
// unit, so each copy is some 30 pixels on the view); counters
// us_per_section and ratio_to_writers (aim: below 2: no walk of the whole
// drawing per copy for its end or its group).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"

namespace {

constexpr int kSteelCopies = 10000;
constexpr double kSteelAsideX = 600, kSteelAsideY = 450;

struct SteelHost : bench_plugins::PluginBenchHost {
    SteelHost() : PluginBenchHost("detail", "STEELFIG", true) {}
};

SteelHost& steel_host()
{
    static SteelHost host;
    return host;
}

void BM_SteelSectionsAgainstWriters(benchmark::State& state)
{
    SteelHost& h = steel_host();
    if (!h.ok()) {
        state.SkipWithError("the host or STEELFIG is missing");
        return;
    }
    double plugin_ms = 0, writers_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The same primitives written by the drawing library alone.
        h.restart();
        ZumenRecord* z = host_current_drawing();
        z->plot_scale = 10;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteelCopies; ++i) {
            const double x = i % 100 * 20.0, y = i / 100 * 40.0;
            for (int k = 0; k < 12; ++k)
                xtov_set_line(z, nullptr, 0, -z->last_end, x + k, y, x + k + 15, y + 30, 100, i + 1, 6, 1);
            for (int k = 0; k < 4; ++k)
                xtov_set_arc(z, nullptr, 0, -z->last_end, x, y + k, 1.3, 0, 90, 100, i + 1, 6, 1);
        }
        writers_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        h.restart();
        h.write_settings("STEELFIG.INI", "[KOUZAI_H_FIG]\r\nfig_code=300\r\n[\x82\x67\x8C\x60\x8D\x7C]\r\nangle_sw=1\r\n");
        z = host_current_drawing();
        z->plot_scale = 10;
        h.s->click(kSteelAsideX, kSteelAsideY);
        for (int i = 0; i < kSteelCopies; ++i) h.s->click(i % 100 * 5.0 + 20, i / 100 * 4.0 + 20);
        h.s->right_click().right_click();
        state.ResumeTiming();
        plugin_ms += h.timed_run("KOUZAI_H_FIG");
    }
    state.counters["us_per_section"] = plugin_ms * 1000 / kSteelCopies / state.iterations();
    state.counters["writers_ms"] = writers_ms / state.iterations();
    state.counters["ratio_to_writers"] = writers_ms > 0 ? plugin_ms / writers_ms : 0;
}
BENCHMARK(BM_SteelSectionsAgainstWriters)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
