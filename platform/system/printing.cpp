/*
 * Holds the installed print backend and implements the recording one, a small state machine:
 * begin_document opens page 0, bands and page changes are accepted only while a document is open,
 * and end_document closes it. The bands stay stored, so page contents can be read back after the
 * document has ended.
 */
#include "platform/system/printing.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<PrintBackend*> g_print_backend{nullptr};
}  // namespace

void set_print_backend(PrintBackend* backend) { g_print_backend.store(backend); }

PrintBackend* print_backend() { return g_print_backend.load(); }

bool RecordingPrintBackend::choose_printer(bool show_dialog)
{
    // Without a printer neither counter moves and no queued answer is used up.
    if (!has_printer) return false;
    if (!show_dialog) {
        ++direct_choices;
        return true;
    }
    ++dialogs;
    if (answers_.empty()) return true;
    const bool answer = answers_.front();
    answers_.erase(answers_.begin());
    return answer;
}

bool RecordingPrintBackend::begin_document(const std::string& name)
{
    if (fail_begin || in_document) return false;
    documents.push_back(name);
    in_document = true;
    page = 0;
    return true;
}

bool RecordingPrintBackend::put_band(const std::uint32_t* pixels, int width, int height, int x, int y)
{
    if (!in_document || pixels == nullptr || width <= 0 || height <= 0) return false;
    Band b;
    b.page = page;
    b.x = x;
    b.y = y;
    b.width = width;
    b.height = height;
    // Copies the pixels, so the caller may reuse its buffer. The factors are widened before
    // multiplying to keep the product out of int range limits.
    b.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    bands.push_back(std::move(b));
    return true;
}

bool RecordingPrintBackend::new_page()
{
    if (!in_document) return false;
    ++page;
    return true;
}

void RecordingPrintBackend::end_document()
{
    if (!in_document) return;
    // page counts from 0, so a document with one new_page call ends with page 1 and records 2
    // pages.
    pages.push_back(page + 1);
    in_document = false;
}

std::uint32_t RecordingPrintBackend::pixel(int page_index, int x, int y) const
{
    std::uint32_t value = 0xFFFFFF;
    // Does not stop at the first hit: where bands overlap, the one put last wins.
    for (const Band& b : bands) {
        if (b.page != page_index || x < b.x || y < b.y || x >= b.x + b.width || y >= b.y + b.height) continue;
        value = b.pixels[static_cast<std::size_t>(y - b.y) * static_cast<std::size_t>(b.width) +
                         static_cast<std::size_t>(x - b.x)] & 0xFFFFFF;
    }
    return value;
}

}  // namespace platform
