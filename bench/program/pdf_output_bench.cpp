// PDF output of a page through the print pipeline (bands rendered by the
// print routine, strips written by CXoutPDF) for a drawing of 100,000
// lines and one of 100,000 lines and 10,000 texts, as an A4 page at 400 dpi
// and an A1 page at 200 dpi, against QPdfWriter writing the same band
// images at the same resolution, and QPdfWriter drawing the 100,000 lines as
// vectors (no target).  Reported as ms per page and file bytes.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_test_support.h"
#include "main/print/output/print_geometry.h"
#include "main/print/output/print_jobs.h"
#include "main/print/output/print_routine.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"
#include "platform/process/random_source.h"

namespace {

struct PdfBenchHost {
    host_test::TempInstall* install = nullptr;
    bool ok = false;
    std::string folder;
    PdfBenchHost()
    {
        platform::ensure_gui_application();
        install = new host_test::TempInstall();
        ok = install->start() == 1;
        folder = install->user;
    }
};

PdfBenchHost& pdf_host()
{
    static PdfBenchHost h;
    return h;
}

// The current drawing: lines over 400 x 270 m at 1:100 (and texts).
void pdf_fill_drawing(bool with_texts)
{
    ZumenRecord* z = host_current_drawing();
    xtov_new(z);
    z->plot_scale = 1;
    z->print_scale = 1400;
    platform::random_seed(1357);
    auto unit = [] { return platform::random_next() / 32768.0; };
    for (int i = 0; i < 100000; ++i) {
        const double x = unit() * 400000, y = unit() * 270000;
        xtov_line_set_d(z, nullptr, -z->last_end, 1, 1, 1 + i % 9, 1 + i % 8, x, y, x + unit() * 8000 - 4000,
                        y + unit() * 8000 - 4000, 0);
    }
    if (with_texts)
        for (int i = 0; i < 10000; ++i)
            xtov_text_set_attr(z, -z->last_end, 2, 1, 1 + i % 9, 1, unit() * 400000, unit() * 270000, 1500, 2000,
                               50, 0, 0, 0, i % 2 ? "A-12" : "Plan", 0);
}

long pdf_file_bytes(const std::string& path)
{
    struct stat st{};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

void pdf_set_paper(Xval* x, double long_side, int dpi)
{
    x->pdf_output_sw = 1;
    x->pdf_page_count = 1;
    x->paper_width2 = long_side;
    x->prev_paper_tate = 0;
    x->pdf_dpi = dpi;
    x->print_bairitu_sw = 0;
    host_update_print_band_count();
}

// range(0): 0 A4 at 400 dpi, 1 A1 at 200 dpi; range(1): texts too.
void BM_PdfPipelinePage(benchmark::State& state)
{
    PdfBenchHost& h = pdf_host();
    if (!h.ok) {
        state.SkipWithError("the host did not start");
        return;
    }
    Xval* x = host_xval();
    pdf_fill_drawing(state.range(1) == 1);
    pdf_set_paper(x, state.range(0) == 0 ? 297 : 840, state.range(0) == 0 ? 400 : 200);
    const std::string stored = platform::to_stored_path(h.folder) + "\\";
    std::snprintf(x->pdf_output_folder, sizeof x->pdf_output_folder, "%s", stored.c_str());
    for (auto _ : state) {
        print_job_begin("bench");
        print_page(nullptr, host_current_drawing());
        print_job_end();
    }
    state.counters["bytes"] = static_cast<double>(pdf_file_bytes(h.folder + "bench.pdf"));
    x->pdf_output_sw = 0;
}
BENCHMARK(BM_PdfPipelinePage)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// The same bands rendered by the print routine, written by QPdfWriter.
void BM_PdfQtWriterBands(benchmark::State& state)
{
    PdfBenchHost& h = pdf_host();
    if (!h.ok) {
        state.SkipWithError("the host did not start");
        return;
    }
    Xval* x = host_xval();
    pdf_fill_drawing(state.range(1) == 1);
    const double long_side = state.range(0) == 0 ? 297 : 840;
    const int dpi = state.range(0) == 0 ? 400 : 200;
    pdf_set_paper(x, long_side, dpi);
    const PdfPageLayout l = pdf_page_layout(x);
    const std::string path = h.folder + "qt_bands.pdf";
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(path));
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(QSizeF(x->print_paper_width_mm, x->print_paper_height_mm), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        platform::ImageDC band(l.width, l.band_height, dpi);
        for (int i = 0; i < l.bands; ++i) {
            band.fill(0xFFFFFF);
            print_drawing_on_dc(host_current_drawing(), &band, 0, 0, l.width, l.height, l.width, l.height, dpi, 1, 0,
                                -static_cast<double>(l.band_height) * i);
            const QImage image(reinterpret_cast<const uchar*>(band.surface().pixels()), l.width, l.band_height,
                               l.width * 4, QImage::Format_RGB32);
            painter.drawImage(QPoint(0, l.band_height * i), image);
        }
        painter.end();
    }
    state.counters["bytes"] = static_cast<double>(pdf_file_bytes(path));
    x->pdf_output_sw = 0;
}
BENCHMARK(BM_PdfQtWriterBands)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// QPdfWriter drawing the 100,000 lines as vectors on A4 (no target).
void BM_PdfQtWriterVectors(benchmark::State& state)
{
    PdfBenchHost& h = pdf_host();
    if (!h.ok) {
        state.SkipWithError("the host did not start");
        return;
    }
    // The same lines as the drawing, at the same mapping.
    std::vector<QLineF> lines;
    const double p = 400 / 25.4 / 1400;
    platform::random_seed(1357);
    auto unit = [] { return platform::random_next() / 32768.0; };
    for (int i = 0; i < 100000; ++i) {
        const double x = unit() * 400000, y = unit() * 270000;
        const double x2 = x + unit() * 8000 - 4000, y2 = y + unit() * 8000 - 4000;
        lines.emplace_back(x * p, y * p, x2 * p, y2 * p);
    }
    const std::string path = h.folder + "qt_vectors.pdf";
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(path));
        writer.setResolution(400);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&writer);
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        painter.end();
    }
    state.counters["bytes"] = static_cast<double>(pdf_file_bytes(path));
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_PdfQtWriterVectors)->Unit(benchmark::kMillisecond);

}  // namespace
