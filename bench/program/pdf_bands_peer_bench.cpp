// A PDF of the 200,000-entity drawing of the exchange kit's benchmarks
// (lines, circles, arcs, texts, lightweight polylines and inserts, read by
// the program's DXF reader; range(1) 1 makes the texts 20 high), A3
// landscape fitted to the drawing, at 200 and 400 dpi (range(0)): the print pipeline as it runs (each band draws only the records
// meeting it), the same bands each drawing the whole drawing through the
// same PDF writer, and LibreCAD's `dxf2pdf` printing the same DXF file as a
// whole-process child in the same run (manual time; skipped when
// /usr/bin/librecad is absent).  The pipeline reports its time divided by
// LibreCAD's as the counter `x_librecad`.  Aim: at most 0.1 at 400 dpi.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/engine_formats/kit_bench_drawing.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "main/files/dxf/dxf_reader.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_test_support.h"
#include "main/print/output/print_geometry.h"
#include "main/print/output/print_jobs.h"
#include "main/print/output/print_routine.h"
#include "main/print/pdf/xout_pdf.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"

namespace {

constexpr int kPdfPeerEntities = 200000;

// The benchmark's own kinds: the kit's room text (texts 0) or the same
// text 20 high (over its neighbours), so that at 400 dpi it is drawn in
// faces rather than as character cells
// (texts 1); a lightweight polyline.
int pdf_peer_texts = 0;

OdDbEntity* pdf_peer_own(OdDbDatabase& db, int kind, double x, double y)
{
    if (kind == 0) {
        auto* t = static_cast<OdDbText*>(kit_bench_room_text(db, x, y));
        if (pdf_peer_texts == 1) t->setHeight(20);
        return t;
    }
    auto* p = kitCreate<OdDbPolyline>(db);
    p->addVertex(x, y);
    p->addVertex(x + 4, y);
    p->addVertex(x + 4, y + 4);
    return p;
}

struct PdfPeerHost {
    host_test::TempInstall* install = nullptr;
    bool ok = false;
    std::string folder;
    int loaded = -1;  // the texts variant in the current drawing
    PdfPeerHost()
    {
        platform::ensure_gui_application();
        install = new host_test::TempInstall();
        ok = install->start() == 1;
        if (ok) folder = install->user;
    }
    ~PdfPeerHost()
    {
        // The files are large: none is left behind.
        for (int texts : {0, 1}) std::remove(dxf_path(texts).c_str());
        for (const char* name : {"pipeline.pdf", "whole.pdf"}) std::remove((folder + name).c_str());
    }
    PdfPeerHost(const PdfPeerHost&) = delete;
    PdfPeerHost& operator=(const PdfPeerHost&) = delete;
    std::string dxf_path(int texts) const { return folder + "librecad_peer" + std::to_string(texts) + ".dxf"; }
    // The variant's DXF file written and read into the current drawing.
    bool load(int texts)
    {
        if (!ok) return false;
        if (loaded == texts) return true;
        pdf_peer_texts = texts;
        const std::string file = kitWriteDxf(*kit_bench_drawing(kPdfPeerEntities, &pdf_peer_own), "AC1015");
        std::ofstream(dxf_path(texts), std::ios::binary) << file;
        ZumenRecord* z = host_current_drawing();
        xtov_new(z);
        if (dxf_read_bytes(z, file.data(), file.size(), 0) == 0) return false;
        loaded = texts;
        return true;
    }
};

PdfPeerHost& pdf_peer_host()
{
    static PdfPeerHost h;
    return h;
}

// A3 landscape, fitted, at dpi; the PDF into the host's folder.
void pdf_peer_paper(PdfPeerHost& h, int dpi)
{
    Xval* x = host_xval();
    x->pdf_output_sw = 1;
    x->pdf_page_count = 1;
    x->paper_width2 = 420;
    x->prev_paper_tate = 0;
    x->pdf_dpi = dpi;
    x->print_bairitu_sw = 2;
    x->print_rotate_sw = 0;
    x->print_date_sw = x->print_file_name_sw = x->print_gakusei_sw = 0;
    host_update_print_band_count();
    const std::string stored = platform::to_stored_path(h.folder) + "\\";
    std::snprintf(x->pdf_output_folder, sizeof x->pdf_output_folder, "%s", stored.c_str());
}

// LibreCAD's whole run on the same file, once per variant and resolution.
double pdf_peer_librecad_seconds(int texts, int dpi)
{
    static std::map<std::pair<int, int>, double> seconds;
    auto it = seconds.find({texts, dpi});
    if (it != seconds.end()) return it->second;
    double s = -1;
    PdfPeerHost& h = pdf_peer_host();
    if (h.load(texts) && access("/usr/bin/librecad", X_OK) == 0) {
        // dxf2pdf writes the PDF beside the DXF file, under its name.
        const std::string dxf = h.dxf_path(texts);
        const std::string out = dxf.substr(0, dxf.size() - 4) + ".pdf";
        std::remove(out.c_str());
        const std::string command = "cd '" + h.folder + "' && QT_QPA_PLATFORM=offscreen /usr/bin/librecad dxf2pdf -a -p 420x297 -r " +
                                    std::to_string(dpi) + " '" + dxf + "' >/dev/null 2>&1";
        const auto t0 = std::chrono::steady_clock::now();
        const int rc = std::system(command.c_str());
        const auto t1 = std::chrono::steady_clock::now();
        if (rc == 0 && access(out.c_str(), R_OK) == 0) s = std::chrono::duration<double>(t1 - t0).count();
        std::remove(out.c_str());
    }
    seconds[{texts, dpi}] = s;
    return s;
}

// The host with the run's drawing loaded and its paper set at dpi; nullptr
// (the run skipped) when the host did not start or refused the DXF.
PdfPeerHost* pdf_peer_start(benchmark::State& state, int dpi, int texts)
{
    PdfPeerHost& h = pdf_peer_host();
    if (!h.load(texts)) {
        state.SkipWithError("the host did not start or the DXF was refused");
        return nullptr;
    }
    pdf_peer_paper(h, dpi);
    return &h;
}

void BM_PdfPeerPipeline(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0)), texts = static_cast<int>(state.range(1));
    if (!pdf_peer_start(state, dpi, texts)) return;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        print_job_begin("pipeline");
        print_page(nullptr, host_current_drawing());
        print_job_end();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    host_xval()->pdf_output_sw = 0;
    state.counters["bands"] = host_xval()->print_band_count;
    const double peer = pdf_peer_librecad_seconds(texts, dpi);
    if (peer > 0) state.counters["x_librecad"] = total / static_cast<double>(state.iterations()) / peer;
}
BENCHMARK(BM_PdfPeerPipeline)->Args({200, 0})->Args({400, 0})->Args({400, 1})->Unit(benchmark::kMillisecond)->Iterations(2);

// The same page with every band drawing the whole drawing, through the
// same writer.
void BM_PdfPeerWholeDrawingBands(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0)), texts = static_cast<int>(state.range(1));
    PdfPeerHost* started = pdf_peer_start(state, dpi, texts);
    if (!started) return;
    PdfPeerHost& h = *started;
    Xval* x = host_xval();
    const PdfPageLayout l = pdf_page_layout(x);
    const std::string path = platform::to_stored_path(h.folder + "whole.pdf");
    std::vector<std::uint8_t> rgb;
    for (auto _ : state) {
        CXoutPDF pdf;
        pdf.Open(1, l.bands, x->print_paper_width_mm, x->print_paper_height_mm, path.c_str());
        platform::ImageDC band(l.width, l.band_height, dpi);
        for (int i = 0; i < l.bands; ++i) {
            band.fill(0xFFFFFF);
            band.set_rop2(platform::ROP2_COPYPEN);
            print_drawing_on_dc(host_current_drawing(), &band, 0, 0, l.width, l.height, l.width, l.height, dpi, 1, 0,
                                -static_cast<double>(l.band_height) * i);
            const platform::Bitmap& s = band.surface();
            rgb.resize(static_cast<std::size_t>(s.width()) * s.height() * 3);
            for (std::size_t k = 0, n = static_cast<std::size_t>(s.width()) * s.height(); k < n; ++k) {
                const std::uint32_t p = s.pixels()[k];
                rgb[3 * k] = static_cast<std::uint8_t>(p >> 16);
                rgb[3 * k + 1] = static_cast<std::uint8_t>(p >> 8);
                rgb[3 * k + 2] = static_cast<std::uint8_t>(p);
            }
            pdf.AddRgbRows(rgb.data(), l.width, l.band_height);
        }
        pdf.Finish();
    }
    x->pdf_output_sw = 0;
}
BENCHMARK(BM_PdfPeerWholeDrawingBands)->Args({200, 0})->Args({400, 0})->Args({400, 1})->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PdfPeerLibreCadDxf2Pdf(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0)), texts = static_cast<int>(state.range(1));
    if (access("/usr/bin/librecad", X_OK) != 0) {
        state.SkipWithError("LibreCAD is not installed (/usr/bin/librecad)");
        return;
    }
    const double s = pdf_peer_librecad_seconds(texts, dpi);
    if (s <= 0) {
        state.SkipWithError("librecad dxf2pdf failed on the file");
        return;
    }
    for (auto _ : state) state.SetIterationTime(s);
}
BENCHMARK(BM_PdfPeerLibreCadDxf2Pdf)->Args({200, 0})->Args({400, 0})->Args({400, 1})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
