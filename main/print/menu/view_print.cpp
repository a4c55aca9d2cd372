/*
 * Turns the view's print commands and slot 503 into one print job of a single page. Printing and
 * the preview both go through view_print_pages, which picks the document name, opens the job,
 * draws the page and closes the job in that order; the printer set-up only calls the backend. What
 * is drawn depends on the host's print_text, which print_via_view sets or clears before it prints.
 */
#include "main/print/menu/view_print.h"

#include <string>

#include "main/base/host_strings.h"
#include "main/commands/exchange/jump_list_print.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/print/output/print_jobs.h"
#include "platform/system/key_state.h"
#include "platform/system/printing.h"

namespace {

constexpr int kViewShiftKey = platform::VKEY_SHIFT;

// The view prints on the printer even while PDF output is chosen for the
// print menu.
struct PrinterOnly {
    // The switch is put back by the destructor, so the early return of a cancelled dialog restores
    // it too.
    explicit PrinterOnly(Xval* x) : x_(x), kept_(x->pdf_output_sw) { x->pdf_output_sw = 0; }
    ~PrinterOnly() { x_->pdf_output_sw = kept_; }
    PrinterOnly(const PrinterOnly&) = delete;
    PrinterOnly& operator=(const PrinterOnly&) = delete;

private:
    Xval* x_;
    int32_t kept_;
};

std::string view_document_name(const Xval* x)
{
    if (x->print_text != nullptr && x->print_text[0] != '\0') return x->print_text;
    const ZumenRecord* z = host_current_drawing();
    if (z != nullptr && z->file_path[0] != '\0') return z->file_path;
    return "UNTITLED.GYW";
}

bool view_print_pages(bool with_dialog)
{
    Xval* x = host_xval();
    // A current drawing is required even when print_text names a file.
    if (x == nullptr || host_current_drawing() == nullptr) return false;
    const PrinterOnly printer(x);
    const std::string document = view_document_name(x);
    // The fallback name has no folder, so there is no place to propose a file beside.
    if (document != "UNTITLED.GYW") print_propose_file_beside(document);
    HostDC dc = print_job_begin_with(document.c_str(), with_dialog);
    if (dc == nullptr) return false;
    print_job_start_page();
    // Taken from print_text again and not from document, which may hold the current drawing's own
    // path; null selects the current drawing.
    const char* file = x->print_text != nullptr && x->print_text[0] != '\0' ? x->print_text : nullptr;
    print_drawing_on_device(dc, file);
    print_job_end_page();
    print_job_end();
    return true;
}

}  // namespace

bool view_print(bool with_dialog) { return view_print_pages(with_dialog); }

void view_print_preview()
{
    platform::PrintBackend* printer = platform::print_backend();
    if (printer == nullptr) return;
    // The backend receives the whole job as a callback, without the dialog.
    printer->preview([] { view_print_pages(false); });
}

void view_print_setup()
{
    if (platform::PrintBackend* printer = platform::print_backend()) printer->page_setup();
}

int print_via_view(int flag, const char* name)
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    x->print_view_work = 1;
    // An empty or null name frees the old text, so that the current drawing is printed instead.
    if (name != nullptr && name[0] != '\0') {
        x->print_text = host_string_assign(x->print_text, name, nullptr, 0);
    } else if (x->print_text != nullptr) {
        host_string_free(x->print_text);
        x->print_text = nullptr;
    }
    // The depth is zero only while the page prints; the caller's value comes back afterwards.
    const int32_t depth = x->command_depth;
    x->command_depth = 0;
    view_print_pages(flag == 1);
    x->command_depth = depth;
    if (platform::key_is_down(kViewShiftKey)) x->print_view_work = 0;
    return x->print_view_work;
}
