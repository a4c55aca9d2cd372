// Page geometry of printing: the PDF page image in bands, and the scale a
// drawing prints at (as drawn, by a magnification, or fitted to the paper).
#pragma once

#include <memory>

#include "main/host/table/xval.h"

// A PDF page: W x H pixels at pdf_dpi as `bands` images of W x B pixels.
struct PdfPageLayout {
    int width = 0;        // W, a multiple of 4
    int band_height = 0;  // B
    int height = 0;       // H = B x bands
    int bands = 1;
    // False when the page cannot be rendered: a band under one row, or
    // wider or taller than one band image may be.
    bool fits = false;
};
PdfPageLayout pdf_page_layout(const Xval* x);

// The scale of a print.  Mode 1 divides the scale by the magnification (1
// when not above 0); mode 2 fits the current drawing's extents (only the
// frame layer's with frame_flag 1) to the paper less fit_margin_px on every
// side, turning it when that fits better, with origin mode 0 and the
// extents' corner fit_margin_px inside the paper's corner; an empty drawing
// (or frame layer) keeps its scale and returns 2.  Pixels per unit follow
// the scale.  Returns 0 when the scale pointer is null, else 1 (2 as above).
int print_compute_scale(double mm_per_unit, int mode, double paper_width_px, double paper_height_px,
                        double dpi, double fit_margin_px, double magnification, int frame_flag, int frame_layer,
                        double* scale, double* pixels_per_unit, int* turn, int* origin_mode, double* origin_x,
                        double* origin_y);

// The margin an automatic fit keeps between the drawing's extents and the
// paper's edges, in pixels at dpi: 5 mm (the printable area the preview
// shows and "左上内側" starts at), or 1 mm (2 pixels at least) inside the
// device's own unprintable margin (the widest of its four) where that
// leaves less, so
// that lines on the extents print whole, never on or beyond the edge.
constexpr double PRINT_FIT_MARGIN_MM = 5.0;
double print_fit_margin_px(double dpi, double unprintable_px);

// While one lives on this thread (the bands of one page), the automatic fit
// keeps the extents it found and gives them again while the drawing, its
// end, the shown layers and the frame layer choice are those it found them
// for.
class PrintFitExtentsScope {
public:
    PrintFitExtentsScope();
    ~PrintFitExtentsScope();
    PrintFitExtentsScope(const PrintFitExtentsScope&) = delete;
    PrintFitExtentsScope& operator=(const PrintFitExtentsScope&) = delete;
    // How many times the extents were worked out.
    int searches() const;

    struct Kept;

private:
    std::unique_ptr<Kept> kept_;
};
