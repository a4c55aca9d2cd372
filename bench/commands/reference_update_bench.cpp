// Updating every reference figure as a user runs it: BLKLINK_UPDATE ("全部を
// 更新") on 100 definitions of 200 lines each with 20 references to each,
// in a host without a window, against the floor of the same copies made
// with the drawing library alone (xtov_bridge of each definition's lines
// behind the list and xtov_henkei of each copy to its marker).  The
// counter ratio_to_copies is the update's time over the floor's (aim: 3 or
// less); a rescan of the whole drawing for every marker would be far above.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"

namespace {

constexpr int kUpdateDefinitions = 100;
constexpr int kUpdateReferences = 20;
constexpr int kUpdateLines = 200;

// Definition k: a frame of 1,000 x 1,000 at (k * 2,000, 0) in group k + 1
// with its marker "DEF;;d<k>" at the frame's corner and 200 lines inside
// (group 5,000 + k); the references below, 20 a definition, in groups of
// their own from 10,000.
int g_update_first_line[kUpdateDefinitions];

void write_update_drawing(ZumenRecord* z)
{
    z->slot_array[0][0] = SLOT_END;
    for (int k = 0; k < kUpdateDefinitions; ++k) {
        const double x0 = k * 2000.0;
        const int g = k + 1;
        xtov_set_line(z, nullptr, 0, 0, x0, 0, x0 + 1000, 0, 1, g, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, x0 + 1000, 0, x0 + 1000, 1000, 1, g, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, x0 + 1000, 1000, x0, 1000, 1, g, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, x0, 1000, x0, 0, 1, g, 1, 1);
        const std::string name = "DEF;;d" + std::to_string(k);
        xtov_set_text(z, nullptr, 0, 0, name.c_str(), 5, x0, 0, 10, 10, 0, 0, 0, 0, 1, g, 1, 1);
        g_update_first_line[k] = xtov_find_end(z, 0);
        for (int i = 0; i < kUpdateLines; ++i)
            xtov_set_line(z, nullptr, 0, 0, x0 + 10 + i * 4, 100, x0 + 12 + i * 4, 900, 2, 5000 + k, 1, 1);
    }
    for (int k = 0; k < kUpdateDefinitions; ++k) {
        const std::string text = "REF;;d" + std::to_string(k) + ",0;;1";
        for (int r = 0; r < kUpdateReferences; ++r)
            xtov_set_text(z, nullptr, 0, 0, text.c_str(), 5, k * 2000.0, 5000.0 + r * 2000, 10, 10, 0, 30, 0, 0, 1,
                          10000 + k * kUpdateReferences + r, 1, 1);
    }
}

struct UpdateHost : bench_plugins::PluginBenchHost {
    UpdateHost() : PluginBenchHost("aids", "BLKLINK", true) {}
    bool restart()
    {
        if (!PluginBenchHost::restart()) return false;
        host_current_drawing()->plot_scale = 1;
        write_settings("BLKLINK.INI", "[BLKLINK]\r\nm_mode=2\r\nm_update_mode=1\r\n");
        return true;
    }
};

UpdateHost& update_host()
{
    static UpdateHost host;
    return host;
}

double update_ms(UpdateHost& h, bool plugin)
{
    h.restart();
    ZumenRecord* z = host_current_drawing();
    write_update_drawing(z);
    Xval* x = host_xval();
    const auto t0 = std::chrono::steady_clock::now();
    if (plugin) {
        h.s->click(620, 470);
        h.s->click(300, 300);
        h.s->right_click(620, 470);
        h.s->input().settle();
        x->cursor_x = x->cursor_y = 0;
        h.run("BLKLINK_UPDATE");
    } else {
        // Each definition's lines copied behind the list once a reference
        // and moved to the reference's place.
        int end = xtov_find_end(z, 0);
        for (int k = 0; k < kUpdateDefinitions; ++k) {
            const int first = g_update_first_line[k];
            for (int r = 0; r < kUpdateReferences; ++r) {
                if (xtov_bridge(z, first, first + kUpdateLines - 1, z, end) < 0) break;
                z->slot_array[0][end + kUpdateLines] = SLOT_END;
                xtov_henkei(z, end, k * 2000.0, 0, 1, 1, 30, 0, 5000.0 + r * 2000, 1);
                end += kUpdateLines;
            }
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_UpdateAllReferencesAgainstTheCopies(benchmark::State& state)
{
    UpdateHost& h = update_host();
    if (!h.ok()) {
        state.SkipWithError("the host or BLKLINK is missing");
        return;
    }
    double plugin_ms = 0, floor_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor_ms += update_ms(h, false);
        state.ResumeTiming();
        plugin_ms += update_ms(h, true);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["update_ms"] = runs > 0 ? plugin_ms / runs : 0;
    state.counters["copies_ms"] = runs > 0 ? floor_ms / runs : 0;
    state.counters["ratio_to_copies"] = floor_ms > 0 ? plugin_ms / floor_ms : 0;
}
BENCHMARK(BM_UpdateAllReferencesAgainstTheCopies)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
