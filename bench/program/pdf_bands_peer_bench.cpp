// A PDF of a drawing, A3 landscape fitted to the drawing, at 200 and 400
// dpi (range(0)), beside LibreCAD's `dxf2pdf` printing the same DXF file.
// The drawings (range(1)): 0 the 200,000-entity drawing of the exchange
// kit's benchmarks (lines, circles, arcs, texts, lightweight polylines and
// inserts, written by the kit), 1 the same with its texts 20 high (over
// their neighbours, so that at 400 dpi they are drawn in faces rather than
// as character cells), 2 the drawing nobody tuned for
// (bench/make_peer_drawing.py, written by ezdxf).
//   BM_PdfPeerPipeline: whole process against whole process on the same
//     file: ours a process that starts the program's host, reads the DXF
//     file as the program opens a drawing and prints it through the print
//     pipeline into a PDF (bench/peer_process.h), against LibreCAD's
//     `dxf2pdf`: its start, its DXF reading, its print.  Counter
//     x_librecad (wall time, and cpu_x_librecad of the processor time),
//     aim at most 0.1 at 400 dpi.
//   In memory, beside it, of the drawing read already: the print pipeline
//     as it runs (BM_PdfPeerPipelineInMemory, each band drawing only the
//     records meeting it) and the same bands each drawing the whole drawing
//     through the same PDF writer (BM_PdfPeerWholeDrawingBands).
//   BM_PdfPeerLibreCadDxf2Pdf: LibreCAD's whole run alone (manual time).
// LibreCAD's figures are skipped when /usr/bin/librecad is absent, drawing
// 2's without python3-ezdxf.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/engine_formats/kit_bench_drawing.h"
#include "bench/peer_process.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "main/files/dxf/dxf_reader.h"
#include "main/files/format/drawing_file_dispatch.h"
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
constexpr int kPdfPeerTuned = 2;  // the drawings below it are the kit's

// The benchmark's own kinds: the kit's room text (drawing 0) or the same
// text 20 high (drawing 1); a lightweight polyline.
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

// The drawing's DXF file, written once; "" when it could not be made.
const std::string& pdf_peer_dxf(int drawing)
{
    static std::map<int, std::string> kept;
    const auto found = kept.find(drawing);
    if (found != kept.end()) return found->second;
    std::string& path = kept[drawing];
    if (drawing >= kPdfPeerTuned) {
        path = peer_drawing_dxf();
    } else if (!peer_folder().empty()) {
        pdf_peer_texts = drawing;
        path = peer_folder() + "/pdf_peer" + std::to_string(drawing) + ".dxf";
        std::ofstream(path, std::ios::binary) << kitWriteDxf(*kit_bench_drawing(kPdfPeerEntities, &pdf_peer_own), "AC1015");
    }
    return path;
}

// A3 landscape, fitted, at dpi; the PDF into the folder.
void pdf_peer_paper(const std::string& folder, int dpi)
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
    const std::string stored = platform::to_stored_path(folder) + "\\";
    std::snprintf(x->pdf_output_folder, sizeof x->pdf_output_folder, "%s", stored.c_str());
}

// --- our whole process: the child's job ---

// The host started in a scratch install, the DXF file read as the program
// opens a drawing, printed into out/whole.pdf at QV_PEER_DPI.
bool pdf_peer_print_job(const char* in, const char* out)
{
    const char* dpi = std::getenv("QV_PEER_DPI");
    if (!dpi || !out[0]) return false;
    platform::ensure_gui_application();
    host_test::TempInstall install;
    if (install.start() != 1) return false;
    ZumenRecord* z = host_current_drawing();
    if (xtov_read(z, platform::to_stored_path(in).c_str(), 0) != 1) return false;
    pdf_peer_paper(out, std::atoi(dpi));
    print_job_begin("whole");
    print_page(nullptr, z);
    print_job_end();
    // What was printed to the standard error (run the job by hand to see it).
    const std::string pdf = std::string(out) + "/whole.pdf";
    std::ifstream made(pdf, std::ios::binary | std::ios::ate);
    const long long bytes = made ? static_cast<long long>(made.tellg()) : -1;
    std::fprintf(stderr, "%d slots read, %d bands, a PDF of %lld bytes\n", z->max, host_xval()->print_band_count, bytes);
    std::remove(pdf.c_str());
    return bytes > 0;
}
const PeerJobRegistration kPdfPeerPrint("program_pdf", &pdf_peer_print_job);

struct PdfPeerWhole {
    PeerRun ours, librecad;
    bool have_file = false, have_librecad = false;
};

// Our process and LibreCAD's on the drawing's file at dpi, alternately
// twice, the faster of each.
const PdfPeerWhole& pdf_peer_whole(int drawing, int dpi)
{
    static std::map<std::pair<int, int>, PdfPeerWhole> kept;
    const auto found = kept.find({drawing, dpi});
    if (found != kept.end()) return found->second;
    PdfPeerWhole& w = kept[{drawing, dpi}];
    const std::string& dxf = pdf_peer_dxf(drawing);
    w.have_file = !dxf.empty();
    w.have_librecad = access("/usr/bin/librecad", X_OK) == 0;
    if (!w.have_file) return w;
    // dxf2pdf writes the PDF beside the DXF file, under its name.
    const std::string theirs = dxf.substr(0, dxf.size() - 4) + ".pdf";
    const std::string d = std::to_string(dpi);
    for (int round = 0; round < 2; ++round) {
        w.ours = peer_best(w.ours, peer_job("program_pdf", dxf, peer_folder(), {"QV_PEER_DPI=" + d}));
        if (!w.have_librecad) continue;
        std::remove(theirs.c_str());
        PeerRun r = peer_run({"/usr/bin/librecad", "dxf2pdf", "-a", "-p", "420x297", "-r", d, dxf}, {"QT_QPA_PLATFORM=offscreen"});
        r.ok = r.ok && access(theirs.c_str(), R_OK) == 0;
        w.librecad = peer_best(w.librecad, r);
    }
    std::remove(theirs.c_str());
    return w;
}

void BM_PdfPeerPipeline(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0)), drawing = static_cast<int>(state.range(1));
    const PdfPeerWhole& w = pdf_peer_whole(drawing, dpi);
    peer_report(state, w.ours, w.have_file ? "our print of the file failed" : "the drawing was not made");
    if (w.ours.ok && w.librecad.ok && w.librecad.seconds > 0) {
        state.counters["x_librecad"] = w.ours.seconds / w.librecad.seconds;
        state.counters["librecad_s"] = w.librecad.seconds;
        if (w.librecad.cpu_seconds > 0) state.counters["cpu_x_librecad"] = w.ours.cpu_seconds / w.librecad.cpu_seconds;
    } else {
        state.SetLabel(w.have_librecad ? "librecad dxf2pdf failed on the file" : "LibreCAD is not installed");
    }
}
BENCHMARK(BM_PdfPeerPipeline)
    ->Args({200, 0})->Args({400, 0})->Args({400, 1})->Args({200, 2})->Args({400, 2})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_PdfPeerLibreCadDxf2Pdf(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0)), drawing = static_cast<int>(state.range(1));
    if (access("/usr/bin/librecad", X_OK) != 0) {
        for (auto _ : state) state.SkipWithError("LibreCAD is not installed (/usr/bin/librecad)");
        return;
    }
    peer_report(state, pdf_peer_whole(drawing, dpi).librecad, "librecad dxf2pdf failed on the file");
}
BENCHMARK(BM_PdfPeerLibreCadDxf2Pdf)
    ->Args({200, 0})->Args({400, 0})->Args({400, 1})->Args({200, 2})->Args({400, 2})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// --- in memory, of the drawing read already ---

struct PdfPeerHost {
    host_test::TempInstall* install = nullptr;
    bool ok = false;
    std::string folder;
    int loaded = -1;  // the drawing in the current drawing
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
        for (const char* name : {"pipeline.pdf", "whole.pdf"}) std::remove((folder + name).c_str());
    }
    PdfPeerHost(const PdfPeerHost&) = delete;
    PdfPeerHost& operator=(const PdfPeerHost&) = delete;
    // The drawing's DXF file read into the current drawing.
    bool load(int drawing)
    {
        if (!ok) return false;
        if (loaded == drawing) return true;
        const std::string& path = pdf_peer_dxf(drawing);
        if (path.empty()) return false;
        std::ifstream in(path, std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ZumenRecord* z = host_current_drawing();
        xtov_new(z);
        if (dxf_read_bytes(z, file.data(), file.size(), 0) == 0) return false;
        loaded = drawing;
        return true;
    }
};

PdfPeerHost& pdf_peer_host()
{
    static PdfPeerHost h;
    return h;
}

// The host with the run's drawing loaded and its paper set at dpi; nullptr
// (the run skipped) when the host did not start or refused the DXF.
PdfPeerHost* pdf_peer_start(benchmark::State& state, int dpi, int drawing)
{
    PdfPeerHost& h = pdf_peer_host();
    if (!h.load(drawing)) {
        state.SkipWithError("the host did not start or the DXF was refused");
        return nullptr;
    }
    pdf_peer_paper(h.folder, dpi);
    return &h;
}

void BM_PdfPeerPipelineInMemory(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0)), drawing = static_cast<int>(state.range(1));
    if (!pdf_peer_start(state, dpi, drawing)) return;
    for (auto _ : state) {
        print_job_begin("pipeline");
        print_page(nullptr, host_current_drawing());
        print_job_end();
    }
    host_xval()->pdf_output_sw = 0;
    state.counters["bands"] = host_xval()->print_band_count;
}
BENCHMARK(BM_PdfPeerPipelineInMemory)
    ->Args({200, 0})->Args({400, 0})->Args({400, 1})->Args({200, 2})->Args({400, 2})
    ->Unit(benchmark::kMillisecond)->Iterations(2);

// The same page with every band drawing the whole drawing, through the
// same writer.
void BM_PdfPeerWholeDrawingBands(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0)), drawing = static_cast<int>(state.range(1));
    PdfPeerHost* started = pdf_peer_start(state, dpi, drawing);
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

}  // namespace
