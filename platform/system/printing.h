// Printers: choosing one (with or without the print dialog), documents of
// pages, the page geometry in device pixels, a device context for what is
// drawn on a page besides the drawing, and the drawing itself handed over as
// band images.  The main window installs the window system's backend; tests
// use the recording one.
//
// Page coordinates are device pixels with (0, 0) at the paper's top-left
// corner; the printable area lies at (offset_x, offset_y).  The overlay
// device context draws in the coordinates of the printable area, as a
// printer device context of the system the program was written for does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DeviceContext;

struct PrintPageGeometry {
    int paper_width = 0;   // the whole sheet
    int paper_height = 0;
    int offset_x = 0;      // the printable area from the paper's corner
    int offset_y = 0;
    int printable_width = 0;
    int printable_height = 0;
    int dpi = 0;           // dots per inch (both directions)
};

class PrintBackend {
public:
    virtual ~PrintBackend() = default;
    // Chooses the printer: through the print dialog when asked (all pages,
    // no selection, no page numbers), else the current one.  False when the
    // dialog was cancelled or there is no printer at all.
    virtual bool choose_printer(bool show_dialog) = 0;
    // Starts a document (name in CP932) on the chosen printer; false when it
    // cannot be started.  The first page is open afterwards.
    virtual bool begin_document(const std::string& name) = 0;
    // The geometry of the chosen printer's pages.
    virtual PrintPageGeometry geometry() const = 0;
    // Draws on the open page, in printable-area coordinates; null outside a
    // document.
    virtual DeviceContext* overlay() = 0;
    // Puts an image of width x height pixels (0x00RRGGBB, the top byte
    // ignored, top row first) with its top-left at (x, y) of the page.
    virtual bool put_band(const std::uint32_t* pixels, int width, int height, int x, int y) = 0;
    // Ends the open page and opens the next one.
    virtual bool new_page() = 0;
    // Ends the document (the last page with it).
    virtual void end_document() = 0;
    // Where a print to a file is proposed to go (POSIX path, UTF-8), when the
    // machine has no printer of its own and the page goes to a file.
    virtual void propose_output_file(const std::string& path) { (void)path; }
    // The printer and paper set-up dialog; false when cancelled or missing.
    virtual bool page_setup() { return false; }
    // The print preview: runs the page output (which opens its own job)
    // once for every repaint of the preview window.  False when there is no
    // preview.
    virtual bool preview(const std::function<void()>& print_pages)
    {
        (void)print_pages;
        return false;
    }
};

// The installed backend (null: printing is not available).
void set_print_backend(PrintBackend* backend);
PrintBackend* print_backend();

// A printer of the tests: it answers the dialog from a queue (an empty queue
// confirms), has the geometry given to it, and records documents, pages and
// bands.  The overlay is the device context a test hands it (an image
// device context of the printable size, for example).
class RecordingPrintBackend : public PrintBackend {
public:
    struct Band {
        int page = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };
    PrintPageGeometry page_geometry;
    bool has_printer = true;
    bool fail_begin = false;
    DeviceContext* overlay_dc = nullptr;

    void queue_dialog_answer(bool confirm) { answers_.push_back(confirm); }

    bool choose_printer(bool show_dialog) override;
    bool begin_document(const std::string& name) override;
    PrintPageGeometry geometry() const override { return page_geometry; }
    DeviceContext* overlay() override { return in_document ? overlay_dc : nullptr; }
    bool put_band(const std::uint32_t* pixels, int width, int height, int x, int y) override;
    bool new_page() override;
    void end_document() override;
    bool page_setup() override
    {
        ++setups;
        return true;
    }
    void propose_output_file(const std::string& path) override { proposed.push_back(path); }

    // What happened.
    int dialogs = 0;
    int direct_choices = 0;
    int setups = 0;
    std::vector<std::string> documents;  // names of begun documents
    std::vector<std::string> proposed;   // files proposed for a print into a file
    std::vector<int> pages;              // page count of each ended document
    bool in_document = false;
    int page = 0;                        // the open page of the open document
    std::vector<Band> bands;
    // Pixel (x, y) of a page as the bands put it there (white where none).
    std::uint32_t pixel(int page_index, int x, int y) const;

private:
    std::vector<bool> answers_;
};

}  // namespace platform
