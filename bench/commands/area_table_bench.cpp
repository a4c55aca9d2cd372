// The area table as a user makes it: SANKYUU of the detail plug-in SANSYA
// in mode 1 ("表の作成") over drawings of 500, 2,000 and 8,000 linked regions
// (each a number, two value texts and its two link lines) among 50,000
// unrelated lines, from the click on a number to the confirmed table (a
// host without a window).  The counter us_per_row is the time per table
// row; bench/growth reports its exponent over the sizes (aim: below 1.2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/text/text_display.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"

namespace {

constexpr double kTableAsideX = 620, kTableAsideY = 460;
constexpr int kUnrelatedLines = 50000;

double text_centre(ZumenRecord* z, int i, bool want_x)
{
    double x[4] = {}, y[4] = {};
    xtov_get_text_4point(z, i, &x[0], &y[0], &x[1], &y[1], &x[2], &y[2], &x[3], &y[3]);
    return want_x ? (x[0] + x[1] + x[2] + x[3]) / 4 : (y[0] + y[1] + y[2] + y[3]) / 4;
}

// The regions on a grid 100 units apart: the number on layer 0, its base
// and height texts on layer 1, the link lines on layer 0; then the other
// lines on layer 2.  The first number stands at (10, 10).
void write_regions(ZumenRecord* z, int regions)
{
    z->slot_array[0][0] = SLOT_END;
    z->last_end = 0;
    for (int r = 0; r < regions; ++r) {
        const double x = (r % 200) * 100.0 + 10, y = (r / 200) * 100.0 + 10;
        const std::string number = std::to_string(r + 1);
        const int n = xtov_text_set_attr(z, z->last_end, 0, 1, 5, 1, x, y, 8, 10, 0, 0, 0, 0, number.c_str(), 0);
        const int b = xtov_text_set_attr(z, z->last_end, 1, 1, 1, 1, x + 30, y, 8, 10, 0, 0, 0, 0, "5.00", 0);
        const int h = xtov_text_set_attr(z, z->last_end, 1, 1, 1, 1, x + 30, y + 40, 8, 10, 0, 0, 0, 0, "2.50", 0);
        const double nx = text_centre(z, n, true), ny = text_centre(z, n, false);
        xtov_line_set_d(z, nullptr, -z->last_end, 0, 1, 15, 1, nx, ny, text_centre(z, b, true),
                        text_centre(z, b, false), 0);
        xtov_line_set_d(z, nullptr, -z->last_end, 0, 1, 15, 2, nx, ny, text_centre(z, h, true),
                        text_centre(z, h, false), 0);
    }
    for (int i = 0; i < kUnrelatedLines; ++i) {
        const double x = (i % 500) * 40.0, y = 30000 + (i / 500) * 40.0;
        xtov_line_set_d(z, nullptr, -z->last_end, 2, 1, 1, 1, x, y, x + 20, y + 10, 0);
    }
}

struct TableHost : bench_plugins::PluginBenchHost {
    TableHost() : PluginBenchHost("detail", "SANSYA", true) {}
    bool restart()
    {
        if (!PluginBenchHost::restart()) return false;
        host_current_drawing()->plot_scale = 1;
        write_settings("SANSYA.INI", "[SANKYUU]\r\ndummy=1\r\n[fig_text]\r\nhreal=10\r\nwreal=8\r\nmarume=1\r\nketa=2\r\n");
        return true;
    }
    // Out of the panel, the first number, the table's place, the check,
    // the end at the panel.
    void script()
    {
        s->click(kTableAsideX, kTableAsideY).click(12, 8).click(300, 200).click(kTableAsideX, kTableAsideY);
        s->right_click(kTableAsideX, kTableAsideY);
        s->input().settle();
        host_xval()->cursor_x = host_xval()->cursor_y = 0;
    }
};

TableHost& table_host()
{
    static TableHost host;
    return host;
}

void BM_AreaTableOfLinkedRegions(benchmark::State& state)
{
    TableHost& h = table_host();
    if (!h.ok()) {
        state.SkipWithError("the host or SANSYA is missing");
        return;
    }
    const int regions = static_cast<int>(state.range(0));
    double ms = 0;
    int texts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart();
        ZumenRecord* z = host_current_drawing();
        write_regions(z, regions);
        const int end = z->last_end;
        h.script();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        h.run("SANKYUU");
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        texts = 0;
        for (int i = end; i <= z->mat && (z->slot_array[0][i] & 0xFFFF) != SLOT_END; ++i)
            if (((z->slot_array[0][i] >> 8) & 0xFF) >= 5 && static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) > 0)
                ++texts;
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["table_texts"] = texts;
    state.counters["us_per_row"] = runs > 0 ? ms * 1000 / runs / regions : 0;
}
BENCHMARK(BM_AreaTableOfLinkedRegions)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
