// A folder printed as a user prints it: PLOT_BATCH of the sheet plug-in
// plot_batch on 50 Gyw drawings of 2,000 lines each into one combined PDF
// (at 100 dpi on A4), from the click on "印刷実行" to the file written (a host
// without a window).  The counter ms_per_drawing is the time per drawing;
// ratio_to_job compares the run with opening the same drawings and calling
// print_page for each in one print job directly; aim below 1.2.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/commands/plugin_bench_host.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/table/xproc.h"
#include "main/print/output/print_jobs.h"
#include "platform/files/win_paths.h"
#include "platform/system/file_dialog.h"

namespace {

constexpr int kPrintDrawings = 50;
constexpr int kPrintLines = 2000;

struct PrintHost : bench_plugins::PluginBenchHost {
    PrintHost() : PluginBenchHost("sheets", "plot_batch", true) {}
    ~PrintHost()
    {
        if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
    }
    std::string folder;  // POSIX, with "/"
    platform::RecordingFileDialog files;
    void make_drawings()
    {
        if (!folder.empty()) return;
        char templ[] = "/tmp/qv_batch_print_XXXXXX";
        if (mkdtemp(templ) == nullptr) return;
        folder = std::string(templ) + "/";
        Xproc* t = host_xproc();
        ZumenHandle h = t->ymor_open();
        ZumenRecord* p = t->ymor_lock(h);
        p->plot_scale = 1;
        p->print_scale = 1;
        for (int i = 0; i < kPrintLines; ++i) {
            const double x = 10 + (i % 50) * 5.0, y = 10 + (i / 50) * 4.0;
            xtov_line_set_d(p, nullptr, -p->last_end, 1, 1, 1, 1, x, y, x + 4, y + 3, 0);
        }
        for (int k = 0; k < kPrintDrawings; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "p%03d.gyw", k);
            file_save_drawing(p, platform::to_stored_path(folder + name).c_str(), 0, -1.0, -1);
        }
        t->ymor_unlock(h);
        t->ymor_close(h);
    }
    // The program's open, save, file dialog and print services (the host
    // without a window leaves their slots empty), PDF output at 100 dpi.
    void prepare()
    {
        Xproc* t = host_xproc();
        if (t->file_open_drawing == nullptr) t->file_open_drawing = file_open_drawing;
        if (t->file_save_drawing == nullptr) t->file_save_drawing = file_save_drawing;
        if (t->file_show_common_dialog == nullptr) t->file_show_common_dialog = file_show_common_dialog;
        if (t->print_job_begin == nullptr) t->print_job_begin = print_job_begin;
        if (t->print_job_end == nullptr) t->print_job_end = print_job_end;
        if (t->print_page == nullptr) t->print_page = print_page;
        Xval* x = host_xval();
        x->pdf_output_sw = 1;
        x->pdf_separate_sw = 0;
        x->paper_width2 = 297;
        x->prev_paper_tate = 0;
        x->pdf_dpi = 100;
        platform::set_file_dialog_backend(&files);
        write_settings("plot_batch.INI",
                       "[PLOT_BATCH]\r\nm_renzoku->holder-0=" + platform::to_stored_path(folder) + "\\\r\n");
    }
};

PrintHost& print_host()
{
    static PrintHost host;
    return host;
}

double print_job_ms(const std::string& folder)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    const auto t0 = std::chrono::steady_clock::now();
    x->pdf_page_count = kPrintDrawings;
    std::snprintf(x->pdf_output_folder, sizeof x->pdf_output_folder, "%s",
                  (platform::to_stored_path(folder) + "\\").c_str());
    print_job_begin("direct.pdf");
    for (int k = 0; k < kPrintDrawings; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "p%03d.gyw", k);
        file_open_drawing(z, platform::to_stored_path(folder + name).c_str(), 0, -1);
        print_page(nullptr, z);
    }
    print_job_end();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BatchPrintToOnePdf(benchmark::State& state)
{
    PrintHost& h = print_host();
    if (!h.ok() || !h.restart()) {
        state.SkipWithError("the host or plot_batch is missing");
        return;
    }
    h.make_drawings();
    double ms = 0, job_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart();
        h.prepare();
        h.files.queue_choice({h.folder + "batch.pdf"});
        // "印刷実行" on the panel at the view's top left; the script runs
        // out at the panel after the run, which ends the command.
        const Xval* x = host_xval();
        h.s->click(2.0 * x->txm_char_width[2] + 2, 0.5 * x->txm_hdist[2] + 2);
        state.ResumeTiming();
        ms += h.timed_run("PLOT_BATCH");
        state.PauseTiming();
        h.restart();
        h.prepare();
        job_ms += print_job_ms(h.folder);
        platform::set_file_dialog_backend(nullptr);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_per_drawing"] = runs > 0 ? ms / runs / kPrintDrawings : 0;
    state.counters["ratio_to_job"] = job_ms > 0 ? ms / job_ms : 0;
    state.counters["pdf_written"] = std::system(("test -s '" + h.folder + "batch.pdf'").c_str()) == 0 ? 1 : 0;
}
BENCHMARK(BM_BatchPrintToOnePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
