// The window-system printer (printing.h): Qt's QPrinter at high resolution
// in full-page mode, so that (0, 0) is the paper's corner, with its print
// dialog in Japanese, the page set-up dialog and the print preview.  Qt's
// "Print to File (PDF)" stays in the dialog: on a machine without printers
// it is the only way to a page.
#pragma once

#include <memory>
#include <string>

#include "platform/system/printing.h"

class QPrinter;
class QWidget;

namespace platform {

// The resolution a print to a file (Qt's PDF output chosen in the print
// dialog) takes, in dots per inch.
inline constexpr int kQtPrintFileDpi = 400;

class QtPrintBackend : public PrintBackend {
public:
    explicit QtPrintBackend(QWidget* parent);
    ~QtPrintBackend() override;

    bool choose_printer(bool show_dialog) override;
    bool begin_document(const std::string& name) override;
    PrintPageGeometry geometry() const override;
    DeviceContext* overlay() override;
    bool put_band(const std::uint32_t* pixels, int width, int height, int x, int y) override;
    bool new_page() override;
    void end_document() override;
    bool page_setup() override;
    void propose_output_file(const std::string& path) override;
    bool preview(const std::function<void()>& print_pages) override;

    // The printer the jobs go to.
    QPrinter& printer();
    // Sends the jobs to Qt's own PDF output into a file (POSIX path, UTF-8):
    // paper width x height mm with equal margins, at a resolution.
    void print_to_pdf_file(const std::string& path, double width_mm, double height_mm, double margin_mm, int dpi);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

std::unique_ptr<QtPrintBackend> make_qt_print_backend(QWidget* parent);

}  // namespace platform
