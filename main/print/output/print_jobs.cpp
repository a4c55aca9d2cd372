/*
 * Runs one print job at a time, from opening it through its pages to closing it. The job record
 * behind print_job() is shared by all the functions: beginning a job sets either its PDF writer or
 * its printer, and ending it clears them. A page goes to the PDF, to the printer or straight into
 * the caller's device context. The first two draw the whole page once per band, shifted up by the
 * bands before it, and pass on each band's pixels. A job must be opened before its pages and ended
 * before the next one begins.
 */
#include "main/print/output/print_jobs.h"

#include <cmath>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <strings.h>
#include <system_error>
#include <vector>

#include "main/commands/command_support.h"
#include "main/drawlib/display/band_filter.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_state.h"
#include "main/print/output/print_geometry.h"
#include "main/print/output/print_routine.h"
#include "main/print/pdf/xout_pdf.h"
#include "platform/files/file_copies.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"
#include "platform/system/message_box.h"
#include "platform/system/printing.h"

namespace {

// Pixels per printer band, used as a divisor whose result is cut to a whole number, so a band can
// hold more than this. 2362 x 3390 pixels are 8,007,180, which gives 2 bands of 1695 rows, about 4
// million pixels each.
constexpr double kPixelsPerBand = 3871000.0;

// At most one of pdf and printer is set. The PDF writer is owned, the printer only borrowed.
// page_open is true between an explicit page start and end; page_used says the document's current
// page is taken, so the next one needs new_page().
struct PrintJob {
    std::unique_ptr<CXoutPDF> pdf;
    std::string pdf_path;
    platform::PrintBackend* printer = nullptr;
    bool page_open = false;
    bool page_used = false;
};

PrintJob& print_job()
{
    static PrintJob job;
    return job;
}

void print_tell(const std::string& text_cp932)
{
    if (builtin_cmd::t() == nullptr || builtin_cmd::t()->host_message_box == nullptr) return;
    const std::string caption = builtin_cmd::sj("印刷");
    builtin_cmd::t()->host_message_box(text_cp932.c_str(), caption.c_str(), static_cast<int>(platform::MB_OK_ONLY));
}

void print_warn_sound()
{
    if (builtin_cmd::t() != nullptr && builtin_cmd::t()->play_error_sound != nullptr)
        builtin_cmd::t()->play_error_sound();
}

// The header switches of one band, and back.
struct HeaderSwitches {
    // The switches are saved here and written back by the destructor, so every way out of a page
    // restores them.
    explicit HeaderSwitches(Xval* x) : x_(x), date_(x->print_date_sw), file_(x->print_file_name_sw), name_(x->print_gakusei_sw) {}
    ~HeaderSwitches()
    {
        x_->print_date_sw = date_;
        x_->print_file_name_sw = file_;
        x_->print_gakusei_sw = name_;
    }
    HeaderSwitches(const HeaderSwitches&) = delete;
    HeaderSwitches& operator=(const HeaderSwitches&) = delete;
    void for_band(int band, int bands)
    {
        // Each band decides from the saved values, not the current ones; otherwise a switch
        // cleared for one band would stay off for the rest. With 3 bands and the date at position
        // 2, the switch goes 0, 0, 1.
        x_->print_date_sw = date_ == 1 && print_header_in_band(x_->print_date_pos, band, bands) ? 1 : 0;
        x_->print_file_name_sw = file_ == 1 && print_header_in_band(x_->print_file_name_pos, band, bands) ? 1 : 0;
        x_->print_gakusei_sw = name_ == 1 && print_header_in_band(x_->print_gakusei_pos, band, bands) ? 1 : 0;
    }

private:
    Xval* x_;
    int32_t date_, file_, name_;
};

// The band's pixels as packed RGB rows, top row first.
void band_to_rgb(const platform::ImageDC& band, std::vector<std::uint8_t>& rgb)
{
    const platform::Bitmap& s = band.surface();
    const int w = s.width(), h = s.height();
    // The cast comes first so that the product is formed in size_t and not in int.
    rgb.resize(static_cast<std::size_t>(w) * h * 3);
    std::uint8_t* out = rgb.data();
    const std::uint32_t* in = s.pixels();
    for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i) {
        // Red lies in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is dropped.
        const std::uint32_t p = in[i];
        out[0] = static_cast<std::uint8_t>(p >> 16);
        out[1] = static_cast<std::uint8_t>(p >> 8);
        out[2] = static_cast<std::uint8_t>(p);
        out += 3;
    }
}

int print_pdf_page(ZumenRecord* z)
{
    Xval* x = host_xval();
    PrintJob& job = print_job();
    // Without an open PDF nothing is drawn, yet the result is 1, as it is for a page that does not
    // fit.
    if (job.pdf == nullptr || !job.pdf->is_open()) return 1;
    const PdfPageLayout l = pdf_page_layout(x);
    if (!l.fits) return 1;
    platform::ImageDC band(l.width, l.band_height, x->pdf_dpi);
    // Must be declared before the future below: a future from std::async waits in its destructor,
    // so if drawing throws, the writer ends before this buffer is freed.
    std::vector<std::uint8_t> rgb;
    HeaderSwitches headers(x);
    // The records' extents and the fit's, worked out in the first band,
    // serve them all.
    std::optional<DisplayBandScope> records_by_band;
    if (l.bands > 1) records_by_band.emplace();
    const PrintFitExtentsScope fit_extents;
    // A band's strip is compressed and written while the next band is
    // drawn; the strips reach the file in their order all the same.
    std::future<void> writing;
    CXoutPDF* const pdf = job.pdf.get();
    for (int i = 0; i < l.bands; ++i) {
        band.fill(0xFFFFFF);
        band.set_rop2(platform::ROP2_COPYPEN);
        headers.for_band(i, l.bands);
        // The page keeps its full size and only the vertical offset changes. With bands of 1102
        // rows, band 2 is drawn at -2204, which brings page row 2204 to the bitmap's row 0.
        print_drawing_on_dc(z, &band, 0, 0, l.width, l.height, l.width, l.height, x->pdf_dpi, 1, 0,
                            -static_cast<double>(l.band_height) * i);
        // The writer reads rgb, so it must finish before band_to_rgb overwrites the buffer.
        // Waiting also keeps the strips in order, and get() passes on an exception thrown by the
        // writer.
        if (writing.valid()) writing.get();
        band_to_rgb(band, rgb);
        try {
            // The async policy forces a real thread; a deferred task would not run until get() and
            // nothing would overlap. The buffer is captured by reference, the sizes by value.
            writing = std::async(std::launch::async,
                                 [pdf, &rgb, w = l.width, h = l.band_height] { pdf->AddRgbRows(rgb.data(), w, h); });
        } catch (const std::system_error&) {
            // The future is still without a task here, so the next round skips its wait.
            pdf->AddRgbRows(rgb.data(), l.width, l.band_height);  // no thread to be had
        }
    }
    // The last strip may still be on its way; it has to be in the writer before the caller can
    // finish the PDF.
    if (writing.valid()) writing.get();
    return 1;
}

// The printer page: the printable area in bands at the printer's resolution.
int print_printer_page(platform::PrintBackend* printer, ZumenRecord* z)
{
    Xval* x = host_xval();
    const platform::PrintPageGeometry g = printer->geometry();
    if (g.printable_width <= 0 || g.printable_height <= 0 || g.dpi <= 0) return 1;
    const double pixels = static_cast<double>(g.printable_width) * g.printable_height;
    int bands = static_cast<int>(pixels / kPixelsPerBand);
    if (bands < 1) bands = 1;
    // Rounded up so that the bands cover every row: 1000 rows in 3 bands give 334 each, and the
    // last band sends only 332.
    const int band_height = (g.printable_height + bands - 1) / bands;
    platform::ImageDC band(g.printable_width, band_height, g.dpi);
    HeaderSwitches headers(x);
    std::optional<DisplayBandScope> records_by_band;
    if (bands > 1) records_by_band.emplace();
    const PrintFitExtentsScope fit_extents;
    int result = 1;
    for (int i = 0; i < bands; ++i) {
        band.fill(0xFFFFFF);
        band.set_rop2(platform::ROP2_COPYPEN);
        headers.for_band(i, bands);
        // The value returned for the page is that of the last band.
        result = print_drawing_on_dc(z, &band, g.offset_x, g.offset_y, g.paper_width, g.paper_height,
                                     g.printable_width, g.printable_height, g.dpi, 1, 0,
                                     -static_cast<double>(band_height) * i);
        // Rounding up can leave the last bands with no rows at all: 10 rows in 7 bands give a
        // height of 2, so band 5 has 0 rows left and band 6 has -2. Such bands are not sent.
        const int rows = std::min(band_height, g.printable_height - band_height * i);
        if (rows > 0)
            printer->put_band(band.surface().pixels(), g.printable_width, rows, g.offset_x,
                              g.offset_y + band_height * i);
    }
    return result;
}

bool job_is_pdf() { return print_job().pdf != nullptr; }

}  // namespace

bool print_header_in_band(int position, int band, int bands)
{
    // With a single band both halves apply to band 0, so it draws all four corners. A position
    // outside 0 to 3 belongs to no band.
    return (band == 0 && (position == 0 || position == 1)) || (band == bands - 1 && (position == 2 || position == 3));
}

bool print_job_open() { return print_job().pdf != nullptr || print_job().printer != nullptr; }

std::string print_job_pdf_path() { return print_job().pdf_path; }

std::string print_pdf_path_for(const char* folder, const char* name)
{
    std::string path = folder != nullptr ? folder : "";
    const std::string n = name != nullptr ? name : "";
    path += n;
    // The length test keeps the pointer arithmetic inside the string. Case is ignored: "plan.PDF"
    // stays as it is, "plan" becomes "plan.pdf". No separator is put between folder and name.
    if (n.size() < 4 || strcasecmp(n.c_str() + n.size() - 4, ".pdf") != 0) path += ".pdf";
    return path;
}

void print_propose_file_beside(const std::string& stored_drawing)
{
    platform::PrintBackend* backend = platform::print_backend();
    if (backend == nullptr || stored_drawing.empty()) return;
    std::string pdf = platform::to_posix_path(stored_drawing);
    const std::size_t dot = pdf.rfind('.'), slash = pdf.rfind('/');
    // Only a dot after the last slash starts an extension: "/a.b/plan" keeps its folder and
    // becomes "/a.b/plan.pdf".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) pdf.resize(dot);
    backend->propose_output_file(pdf + ".pdf");
}

HostDC print_job_begin(const char* name) { return print_job_begin_with(name, true); }

// A null result does not by itself mean failure, because a PDF job that opened well returns null
// too; print_job_open() tells the two apart.
HostDC print_job_begin_with(const char* name, bool show_dialog)
{
    Xval* x = host_xval();
    if (x == nullptr) return nullptr;
    PrintJob& job = print_job();
    if (print_job_open()) {
        print_warn_sound();
        return nullptr;
    }
    if (x->pdf_output_sw == 1) {
        // Open below takes print_band_count, so it is brought up to date first.
        host_update_print_band_count();
        const std::string path = print_pdf_path_for(x->pdf_output_folder, name);
        const PdfPageLayout l = pdf_page_layout(x);
        if (!l.fits) {
            print_tell(builtin_cmd::sj("用紙が大きすぎて出力できません。"));
            return nullptr;
        }
        // Held locally until Open succeeds, so a failed attempt leaves no job open.
        auto pdf = std::make_unique<CXoutPDF>();
        if (pdf->Open(x->pdf_page_count, x->print_band_count, x->print_paper_width_mm, x->print_paper_height_mm,
                      path.c_str()) != 1) {
            print_tell(path + builtin_cmd::sj("\r\nを作成できませんでした。"));
            return nullptr;
        }
        job.pdf = std::move(pdf);
        job.pdf_path = path;
        return nullptr;
    }
    platform::PrintBackend* printer = platform::print_backend();
    if (printer == nullptr) {
        print_tell(builtin_cmd::sj("印刷できるプリンタがありません。"));
        return nullptr;
    }
    if (!printer->choose_printer(show_dialog)) return nullptr;
    if (!printer->begin_document(name != nullptr ? name : "")) return nullptr;
    // Set only after the dialog and the document start have both succeeded; a cancelled dialog
    // therefore leaves the job closed.
    job.printer = printer;
    job.page_open = false;
    job.page_used = false;
    platform::DeviceContext* dc = printer->overlay();
    // Without an overlay the measuring context is returned, so that an opened printer job never
    // answers null.
    return dc != nullptr ? static_cast<HostDC>(dc) : static_cast<HostDC>(&platform::measuring_dc());
}

int print_job_end()
{
    PrintJob& job = print_job();
    if (job.pdf != nullptr) {
        job.pdf->Finish();
        // Asked after Finish, so that errors in the final writing count too. The writer is then
        // destroyed before its file is removed.
        const bool failed = job.pdf->write_failed();
        job.pdf.reset();
        if (failed) {
            platform::remove_file(platform::to_posix_path(job.pdf_path));
            print_tell(job.pdf_path + builtin_cmd::sj("\r\nを作成できませんでした。"));
        }
        job.pdf_path.clear();
        return 1;
    }
    if (job.printer != nullptr) {
        job.printer->end_document();
        job.printer = nullptr;
    }
    job.page_open = false;
    job.page_used = false;
    return 1;
}

void print_job_start_page()
{
    PrintJob& job = print_job();
    if (job.printer == nullptr) return;
    // The document's first page needs no new_page(). One page printed, then an empty started page,
    // then another started page make two calls and three pages.
    if (job.page_used) job.printer->new_page();
    job.page_open = true;
    job.page_used = true;
}

// page_used stays set, so whatever comes next begins on a new page, even if this one was left
// empty.
void print_job_end_page() { print_job().page_open = false; }

int print_page_on_cdc(HostDC dc, ZumenRecord* z)
{
    if (z == nullptr) return 0;
    PrintJob& job = print_job();
    if (job.printer != nullptr) {
        // Inside an explicitly started page the drawing goes onto that page. Outside one,
        // page_open stays false, so a second call gets a page of its own.
        if (!job.page_open) {
            if (job.page_used) job.printer->new_page();
            job.page_used = true;
        }
        return print_printer_page(job.printer, z);
    }
    // A device context outside a job: the drawing fills it.
    auto* target = static_cast<platform::DeviceContext*>(dc);
    if (target == nullptr) return 1;
    return print_drawing_on_dc(z, dc, 0, 0, target->width(), target->height(), target->width(), target->height(),
                               target->dpi_x(), 1, 0, 0);
}

int print_page(HostDC dc, ZumenRecord* z)
{
    if (z == nullptr) return 0;
    const Xval* x = host_xval();
    if (x == nullptr) return 0;
    // The open job is checked as well as the switch, so a PDF job keeps its pages if the switch is
    // turned off meanwhile.
    if (x->pdf_output_sw == 1 || job_is_pdf()) return print_pdf_page(z);
    return print_page_on_cdc(dc, z);
}
