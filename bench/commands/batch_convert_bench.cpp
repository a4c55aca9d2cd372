// A folder converted as a user converts it: FILE_CONVERT of the sheet
// plug-in plot_batch on 100 Gyw drawings of 2,000 lines each into DXF, from
// the click that starts the run to the last file written (a host without a
// window).  The counter ms_per_file is the time per drawing;
// ratio_to_loop compares the run with a plain loop of file_open_drawing and
// file_save_drawing over the same files in the same program; aim below
// 1.15.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/table/xproc.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kConvertFiles = 100;
constexpr int kConvertLines = 2000;

struct ConvertHost : bench_plugins::PluginBenchHost {
    ConvertHost() : PluginBenchHost("sheets", "plot_batch", true) {}
    ~ConvertHost()
    {
        if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
    }
    std::string folder;  // POSIX, with "/"
    // The drawings, once.
    void make_drawings()
    {
        if (!folder.empty()) return;
        char templ[] = "/tmp/qv_batch_convert_XXXXXX";
        if (mkdtemp(templ) == nullptr) return;
        folder = std::string(templ) + "/";
        Xproc* t = host_xproc();
        ZumenHandle h = t->ymor_open();
        ZumenRecord* p = t->ymor_lock(h);
        p->plot_scale = 1;
        p->print_scale = 1;
        for (int i = 0; i < kConvertLines; ++i) {
            const double x = (i % 100) * 20.0, y = (i / 100) * 20.0;
            xtov_line_set_d(p, nullptr, -p->last_end, 1, 1, 1, 1, x, y, x + 15, y + 10, 0);
        }
        for (int k = 0; k < kConvertFiles; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "d%03d.gyw", k);
            file_save_drawing(p, platform::to_stored_path(folder + name).c_str(), 0, -1.0, -1);
        }
        t->ymor_unlock(h);
        t->ymor_close(h);
    }
    // The program's open and save (the host without a window leaves the
    // slots empty).
    static void fill_file_slots()
    {
        Xproc* t = host_xproc();
        if (t->file_open_drawing == nullptr) t->file_open_drawing = file_open_drawing;
        if (t->file_save_drawing == nullptr) t->file_save_drawing = file_save_drawing;
    }
    void clear_targets() { std::system(("rm -f " + folder + "*.dxf").c_str()); }
    void settings()
    {
        const std::string stored = platform::to_stored_path(folder);
        write_settings("plot_batch.INI", "[FILE_CONVERT]\r\nsrc_edit_string=" + stored + "\\\r\ngyw=1\r\ndst_here=1\r\n"
                                         "dst_type=4\r\n");
    }
};

ConvertHost& convert_host()
{
    static ConvertHost host;
    return host;
}

double convert_loop_ms(const std::string& folder)
{
    ZumenRecord* z = host_current_drawing();
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < kConvertFiles; ++k) {
        char name[32], target[32];
        std::snprintf(name, sizeof name, "d%03d.gyw", k);
        std::snprintf(target, sizeof target, "d%03d.dxf", k);
        file_open_drawing(z, platform::to_stored_path(folder + name).c_str(), 0, -1);
        file_save_drawing(z, platform::to_stored_path(folder + target).c_str(), 0, -1.0, -1);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BatchConvertToDxf(benchmark::State& state)
{
    ConvertHost& h = convert_host();
    if (!h.ok() || !h.restart()) {
        state.SkipWithError("the host or plot_batch is missing");
        return;
    }
    h.make_drawings();
    double ms = 0, loop_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart();
        ConvertHost::fill_file_slots();
        h.settings();
        h.clear_targets();
        // A left click starts the run; the script runs out at the panel
        // after it, which ends the command.
        h.s->click(5, 5);
        state.ResumeTiming();
        ms += h.timed_run("FILE_CONVERT");
        state.PauseTiming();
        h.restart();
        h.clear_targets();
        loop_ms += convert_loop_ms(h.folder);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_per_file"] = runs > 0 ? ms / runs / kConvertFiles : 0;
    state.counters["ratio_to_loop"] = loop_ms > 0 ? ms / loop_ms : 0;
}
BENCHMARK(BM_BatchConvertToDxf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
