// Page frames as a user makes them: PAGEING of the sheet plug-in pageimage
// on a book of 10, 100 and 300 A4 pages whose page 0 holds a template of
// 5,000 lines on a page layer, from the click on "作成" to the frames and
// the template copied into every page (a host without a window).  The
// counter us_per_page is the time per page; ratio_to_copies compares it
// with copying the same block that many times with the drawing library
// alone (xtov_bridge and xtov_gdxdy); aim below 1.5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/base/basic_utils.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/table/xproc.h"
#include "plugins/sheets/pageimage/pages/page_grid.h"
#include "plugins/sheets/pageimage/pages/page_texts.h"

namespace {

constexpr int kTemplateLines = 5000;

std::string frames_number(double v)
{
    char out[512];
    host_format_number_into(v, 1, out);
    std::string t = out;
    while (!t.empty() && t[0] == ' ') t.erase(0, 1);
    return t;
}

// The book's grid text at the origin and the template on layer 181 of page 0.
pageimage::PageGrid write_book(ZumenRecord* z, int pages)
{
    pageimage::PageGrid g;
    g.paper = 5;
    g.count = pages;
    g.rows = pages;
    g.columns = 1;
    g.origin_x = 0;
    g.origin_y = 0;
    pageimage::lay_out_cells(g, 1, 1);
    z->plot_scale = 1;
    z->print_scale = 1;
    const std::string grid = pageimage::grid_text(g, 1, frames_number);
    host_xproc()->host_add_text(z, nullptr, 0, grid.c_str(), 5, 0, 0, 3, 3, 0, 0, 0, 0, pageimage::kFrameLayer, 1, 7, 1);
    for (int i = 0; i < kTemplateLines; ++i) {
        const double x = 10 + (i % 100) * 16.0, y = 10 + (i / 100) * 30.0;
        xtov_line_set_d(z, nullptr, -z->last_end, 181, 1, 1, 1, x, y, x + 10, y + 5, 0);
    }
    return g;
}

struct FramesHost : bench_plugins::PluginBenchHost {
    FramesHost() : PluginBenchHost("sheets", "pageimage", true) {}
    // "作成" on the full panel at the origin, a click to confirm, the right
    // button beside the rebuilt panel ends.
    void script()
    {
        const Xval* x = host_xval();
        const double cw = x->txm_char_width[2], rh = x->txm_hdist[2];
        // The panel opened at the origin stands one cell in and one row down.
        s->click(cw + 15.5 * cw, rh + 4.5 * rh).click(600, 470).right_click(0, 0);
        s->input().settle();
        host_xval()->cursor_x = host_xval()->cursor_y = 0;
    }
};

FramesHost& frames_host()
{
    static FramesHost host;
    return host;
}

// The same copies with the drawing library alone: the template gathered
// and joined, then bridged behind the end and moved up once per page.
double library_copies_ms(ZumenRecord* z, const pageimage::PageGrid& g)
{
    const auto t0 = std::chrono::steady_clock::now();
    const int r = xtov_gatrn(z, 0, 0, 0, g.cell_width, g.cell_height);
    if (r < 0) return 0;
    z->slot_array[0][r] = 0;
    const int first = r + 1;
    int end = first;
    while ((z->slot_array[0][end] & 0xFFFF) != SLOT_END) ++end;
    for (int t = 1; t < g.count; ++t) {
        const int at = xtov_bridge(z, first, end - 1, z, -1);
        if (at < 0) break;
        z->slot_array[0][at + 1 + (end - first)] = SLOT_END;
        xtov_gdxdy(z, at + 1, 0, t * g.cell_height);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_PageFramesWithTemplate(benchmark::State& state)
{
    FramesHost& h = frames_host();
    if (!h.ok()) {
        state.SkipWithError("the host or pageimage is missing");
        return;
    }
    const int pages = static_cast<int>(state.range(0));
    double ms = 0, library_ms = 0;
    int copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart();
        write_book(host_current_drawing(), pages);
        h.script();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        h.run("PAGEING");
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        copies = 0;
        const ZumenRecord* z = host_current_drawing();
        for (int i = 0; i <= z->mat && (z->slot_array[0][i] & 0xFFFF) != SLOT_END; ++i)
            if ((z->slot_array[0][i] & 0xFFFF) == ((2 << 8) | 181)) ++copies;
        h.restart();
        const pageimage::PageGrid g = write_book(host_current_drawing(), pages);
        library_ms += library_copies_ms(host_current_drawing(), g);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["us_per_page"] = runs > 0 ? ms * 1000 / runs / pages : 0;
    state.counters["template_lines"] = copies;
    state.counters["ratio_to_copies"] = library_ms > 0 ? ms / library_ms : 0;
}
BENCHMARK(BM_PageFramesWithTemplate)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
