/*
 * Works out page sizes in pixels, the margin for fitting, and the scale that turns stored units
 * into printed pixels. Fitting measures the extents of the current drawing, chooses whether to
 * turn it, and returns a scale and an origin. A page printed in bands repeats that calculation, so
 * a PrintFitExtentsScope keeps the last extents for its thread and reuses them while the drawing
 * and layer choice still match.
 */
#include "main/print/output/print_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/search/search_filter.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/host/drawing/current_drawing.h"

namespace {

// The largest band image: 4 bytes a pixel within 1 GB, rows of at most
// 2^20 pixels.
constexpr double kMaxBandPixels = 256.0 * 1024.0 * 1024.0;
constexpr double kMaxSidePixels = 1048576.0;

// Converting an out-of-range double to int is undefined in C++, so large values are clamped first
// and NaN or infinity becomes 0.
int trunc_int(double v)
{
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483647.0) return -2147483647;
    return static_cast<int>(v);
}

}  // namespace

// One search result together with the state it was found for. The outer pointer links nested
// scopes, so ending one brings the previous one back.
struct PrintFitExtentsScope::Kept {
    Kept* outer = nullptr;
    bool valid = false;
    const ZumenRecord* z = nullptr;
    int32_t last_end = 0, mat = 0;
    bool only_frame = false;
    int frame_layer = 0;
    int32_t shown[256] = {};
    int found = 0;
    double box[4] = {};
    int searches = 0;
};

namespace {

thread_local PrintFitExtentsScope::Kept* print_fit_kept = nullptr;

// The extents the fit works with: kept ones where they still hold.
int print_fit_extents(ZumenRecord* z, bool only_frame, int frame_layer, double* x1, double* y1, double* x2, double* y2)
{
    PrintFitExtentsScope::Kept* k = print_fit_kept;
    // Kept extents count only if the record, its last_end and mat, the frame choice and all 256
    // layer flags are unchanged. A record added between bands that moves last_end thus leads to a
    // new search.
    if (k != nullptr && k->valid && k->z == z && k->last_end == z->last_end && k->mat == z->mat &&
        k->only_frame == only_frame && k->frame_layer == frame_layer &&
        std::memcmp(k->shown, z->disp_layer, sizeof k->shown) == 0) {
        *x1 = k->box[0], *y1 = k->box[1], *x2 = k->box[2], *y2 = k->box[3];
        return k->found;
    }
    if (k != nullptr) {
        // The key takes the flags as the caller set them, before the frame-only case below
        // overwrites them; otherwise the next comparison would not match.
        std::memcpy(k->shown, z->disp_layer, sizeof k->shown);
        ++k->searches;
    }
    xtov_make_layer_exist(z, 0);
    int32_t shown[256];
    std::memcpy(shown, z->disp_layer, sizeof shown);
    if (only_frame) {
        // Only the frame layer counts (layer 0 stays as it is shown).
        for (int i = 1; i < 256; ++i) z->disp_layer[i] = 0;
        // Frame layer 0 is switched on here even if it was hidden.
        z->disp_layer[frame_layer] = 1;
    }
    xtov_filter_reset(z);
    const int found = xtov_extents(z, 0, x1, y1, x2, y2, 0);
    // The search ran on the drawing's own flags, so they are put back before returning.
    std::memcpy(z->disp_layer, shown, sizeof shown);
    if (k != nullptr) {
        k->valid = true;
        k->z = z;
        k->last_end = z->last_end;
        k->mat = z->mat;
        k->only_frame = only_frame;
        k->frame_layer = frame_layer;
        k->found = found;
        k->box[0] = *x1, k->box[1] = *y1, k->box[2] = *x2, k->box[3] = *y2;
    }
    return found;
}

}  // namespace

// A new scope starts with nothing kept and hides any outer one. Scopes must end in reverse order
// on the thread that made them, as the destructor simply reinstates the outer pointer.
PrintFitExtentsScope::PrintFitExtentsScope() : kept_(std::make_unique<Kept>())
{
    kept_->outer = print_fit_kept;
    print_fit_kept = kept_.get();
}

PrintFitExtentsScope::~PrintFitExtentsScope() { print_fit_kept = kept_->outer; }

int PrintFitExtentsScope::searches() const { return kept_->searches; }

// For a 297 x 210 mm page at 200 dpi in five bands, the width of 2338 is rounded down to 2336, a
// multiple of 4. Each band is 330 rows and the height 1650, a whole number of bands rather than
// the full 1653.
PdfPageLayout pdf_page_layout(const Xval* x)
{
    PdfPageLayout l;
    if (x == nullptr) return l;
    const int bands = x->print_band_count < 1 ? 1 : x->print_band_count;
    const double across = x->print_paper_width_mm / 25.4 * x->pdf_dpi;
    const double down = x->print_paper_height_mm / 25.4 * x->pdf_dpi / bands;
    l.bands = bands;
    l.width = trunc_int(across) / 4 * 4;
    l.band_height = trunc_int(down);
    l.height = static_cast<int>(std::min<long long>(2147483647LL, 1LL * l.band_height * bands));
    // The sides are tested as doubles, before truncation and clamping, so NaN or huge sizes fail
    // here. The pixel product is also formed as a double and cannot overflow.
    l.fits = l.width >= 4 && l.band_height >= 1 && across < kMaxSidePixels && down < kMaxSidePixels &&
             static_cast<double>(l.width) * l.band_height <= kMaxBandPixels;
    return l;
}

double print_fit_margin_px(double dpi, double unprintable_px)
{
    const double own = PRINT_FIT_MARGIN_MM / 25.4 * dpi;
    // 1 mm, and at least 2 pixels (a preview at 12 dots an inch would
    // otherwise put the extents' lines on its printable area's edge).
    const double inside_device = (std::isfinite(unprintable_px) && unprintable_px > 0 ? unprintable_px : 0.0) +
                                 std::max(1.0 / 25.4 * dpi, 2.0);
    return std::max(own, inside_device);
}

// Mode 1 divides the scale by the magnification, mode 2 fits the extents to the paper, and other
// modes leave the scale alone. Returns 0 without a scale pointer, 2 if a fit found nothing usable,
// otherwise 1.
int print_compute_scale(double mm_per_unit, int mode, double paper_width_px, double paper_height_px,
                        double dpi, double fit_margin_px, double magnification, int frame_flag, int frame_layer,
                        double* scale, double* pixels_per_unit, int* turn, int* origin_mode, double* origin_x,
                        double* origin_y)
{
    if (scale == nullptr) return 0;
    int result = 1;
    if (mode == 1) {
        // Written as a negated test so that NaN is caught along with zero and negative values. A
        // scale of 100 at magnification 2 becomes 50.
        if (!(magnification > 0.0)) magnification = 1.0;
        *scale = *scale / magnification;
    } else if (mode == 2) {
        ZumenRecord* z = host_current_drawing();
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int found = 0;
        if (z != nullptr) {
            const bool only_frame = frame_flag == 1 && frame_layer >= 0 && frame_layer <= 255;
            found = print_fit_extents(z, only_frame, frame_layer, &x1, &y1, &x2, &y2);
        }
        const double w = (x2 - x1) * mm_per_unit, h = (y2 - y1) * mm_per_unit;
        // The extents go inside the margins, whose pixels do not count.
        double margin = std::isfinite(fit_margin_px) && fit_margin_px > 0 ? fit_margin_px : 0.0;
        if (2 * margin >= std::min(paper_width_px, paper_height_px)) margin = 0;  // a paper too small for them
        const double pw = (paper_width_px - 2 * margin) / dpi * 25.4, ph = (paper_height_px - 2 * margin) / dpi * 25.4;
        int t = 0;
        double s = 0;
        // The longer side of the drawing goes along the longer side of the paper, turning if they
        // differ, and the larger ratio wins so both sides fit. A 400 x 200 mm drawing on 200 x 280
        // mm paper is turned: max(400/280, 200/200) is about 1.43. A square drawing counts as
        // upright, so it is turned on wide paper.
        if (ph < pw) {
            if (h < w) s = std::max(w / pw, h / ph), t = 0;
            else s = std::max(h / pw, w / ph), t = 1;
        } else {
            if (h < w) s = std::max(w / ph, h / pw), t = 1;
            else s = std::max(h / ph, w / pw), t = 0;
        }
        // Extents shrunk to a single point give s = 0 and are refused, which also keeps the
        // divisions by s below valid.
        if (found == 1 && std::isfinite(s) && s > 0.0) {
            *scale = s;
            if (turn != nullptr) *turn = t;
            if (origin_mode != nullptr) *origin_mode = 0;
            // The corner before the extents' by the margin: the extents'
            // corner lands the margin inside the paper's, turned or not.
            const double margin_units = margin / (mm_per_unit / s / 25.4 * dpi);
            // At 0.001 mm a unit, s = 2 and 254 dpi, a unit is 0.005 pixels, so a margin of 20
            // pixels moves the origin back by 4000 units.
            if (origin_x != nullptr) *origin_x = x1 - margin_units;
            if (origin_y != nullptr) *origin_y = y1 - margin_units;
        } else {
            result = 2;  // nothing to fit: the scale stays
        }
    }
    // Uses the scale as changed above, so the result agrees with what the caller gets back.
    if (pixels_per_unit != nullptr && *scale != 0.0) *pixels_per_unit = mm_per_unit / *scale / 25.4 * dpi;
    return result;
}
