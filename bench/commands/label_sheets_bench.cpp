// Label sheets as a user prints them: SHEET of the sheet plug-in pageimage
// with 1,000 clipboard records over a label of ten placeholders and 40
// lines, four positions a sheet, the prints caught (a host without a
// window).  The counter us_per_record is the time per record;
// ratio_to_copy compares it with copying the label once with xtov_bridge
// per record; aim below 3.  The view is redrawn before every sheet is
// printed, as the command does it; that redraw is most of the time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/table/xproc.h"
#include "platform/gfx/clipboard.h"

namespace {

constexpr int kSheetRecords = 1000;
constexpr int kSheetLines = 40;

int g_sheet_prints = 0;
int sheet_bench_print(int, const char*) { return ++g_sheet_prints, 1; }

void write_label(ZumenRecord* z)
{
    Xproc* t = host_xproc();
    for (int i = 0; i < kSheetLines; ++i)
        xtov_line_set_d(z, nullptr, -z->last_end, 0, 3, 1, 1, i * 2.0, 0, i * 2.0, 40, 0);
    const char* fields[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    for (int k = 0; k < 10; ++k) t->host_add_text(z, nullptr, 0, fields[k], 5, 5, 4.0 * k, 3, 3, 0, 0, 0, 0, 0, 3, 7, 1);
    t->host_add_text(z, nullptr, 0, "&VOQ.SHEET&MASTER", 5, 0, 0, 3, 3, 0, 0, 0, 0, 0, 3, 7, 1);
    for (int n = 1; n <= 3; ++n)
        t->host_add_text(z, nullptr, 0, ("&VOQ.SHEET&SLAVE" + std::to_string(n)).c_str(), 5, 100.0 * n, 0, 3, 3, 0, 0,
                         0, 0, 0, 4, 7, 1);
}

std::string sheet_records()
{
    std::string text;
    for (int r = 0; r < kSheetRecords; ++r) {
        for (int k = 0; k < 10; ++k) text += "v" + std::to_string(r) + "_" + std::to_string(k) + (k < 9 ? "\t" : "");
        text += "\r\n";
    }
    return text;
}

// Copying the label (its 40 lines and ten texts) behind the end once per
// record with the drawing library alone.
double label_copies_ms(ZumenRecord* z)
{
    int end = 0;
    while ((z->slot_array[0][end] & 0xFFFF) != SLOT_END) ++end;
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < kSheetRecords; ++r) {
        if (r % 4 == 0) z->slot_array[0][end] = SLOT_END;  // a new sheet
        const int at = xtov_bridge(z, 0, end - 1, z, -1);
        if (at < 0) break;
        z->slot_array[0][at + 1 + end] = SLOT_END;
    }
    z->slot_array[0][end] = SLOT_END;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct SheetHost : bench_plugins::PluginBenchHost {
    SheetHost() : PluginBenchHost("sheets", "pageimage", true) {}
};

SheetHost& sheet_host()
{
    static SheetHost host;
    return host;
}

void BM_LabelSheets(benchmark::State& state)
{
    SheetHost& h = sheet_host();
    if (!h.ok() || !h.restart()) {
        state.SkipWithError("the host or pageimage is missing");
        return;
    }
    platform::clipboard_use_in_process(true);
    const std::string data = sheet_records();
    double ms = 0, copy_ms = 0;
    int prints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart();
        write_label(host_current_drawing());
        host_xproc()->clipboard_put_text(data.c_str(), 0);
        host_xproc()->print_via_view = sheet_bench_print;
        g_sheet_prints = 0;
        // The panel left by a click beside it, "確認" by another.
        h.s->click(700, 500).click(700, 500);
        state.ResumeTiming();
        ms += h.timed_run("SHEET");
        state.PauseTiming();
        prints = g_sheet_prints;
        h.restart();
        write_label(host_current_drawing());
        copy_ms += label_copies_ms(host_current_drawing());
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["us_per_record"] = runs > 0 ? ms * 1000 / runs / kSheetRecords : 0;
    state.counters["sheets_printed"] = prints;
    state.counters["ratio_to_copy"] = copy_ms > 0 ? ms / copy_ms : 0;
}
BENCHMARK(BM_LabelSheets)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
