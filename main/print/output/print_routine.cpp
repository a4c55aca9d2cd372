/*
 * Draws a whole drawing, or one band of its page, onto a device context at print scale. The
 * drawing record and the host state are changed in place for the print: their mapping fields are
 * saved, scale and origin are computed, the device rectangle and window are set, and the normal
 * display code does the drawing. Turned printing draws a scratch copy instead. Everything saved is
 * put back afterwards, so the order of saving, changing and restoring matters.
 */
#include "main/print/output/print_routine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "main/drawlib/display/display.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/print_display_options.h"
#include "main/host/state/host_state.h"
#include "main/print/output/header_texts.h"
#include "main/print/output/print_geometry.h"
#include "main/print/output/turned_copy.h"

namespace {

// NaN and infinity become 0, so they can't spread through the mapping. 2.5 gives 3 and -2.5 gives
// -3.
double round_half_away(double v) { return std::isfinite(v) ? std::round(v) : 0.0; }

// The drawing's mapping fields, as they were before the print.
struct PrintMappingKeep {
    int32_t print_device;
    double device_dpi;
    double disp_bscale, print_scale, origin[2];
    double dv[4], dv_width, dv_height;
    double dw[4], dw_width, dw_height;
    int32_t arc_polyline_sw;
    // These two belong to the host state, not to the drawing, and are kept because the scale
    // computation is given pointers to both.
    int32_t v2_genten, print_rotate_sw;
};

PrintMappingKeep keep_mapping(const ZumenRecord* z, const Xval* x)
{
    PrintMappingKeep k{};
    k.print_device = z->print_device;
    k.device_dpi = z->device_dpi;
    k.disp_bscale = z->disp_bscale;
    k.print_scale = z->print_scale;
    k.origin[0] = z->header_values[0];
    k.origin[1] = z->header_values[1];
    k.dv[0] = z->dvxmin, k.dv[1] = z->dvymin, k.dv[2] = z->dvxmax, k.dv[3] = z->dvymax;
    k.dv_width = z->dv_width, k.dv_height = z->dv_height;
    k.dw[0] = z->dwxmin, k.dw[1] = z->dwymin, k.dw[2] = z->dwxmax, k.dw[3] = z->dwymax;
    k.dw_width = z->dw_width, k.dw_height = z->dw_height;
    k.arc_polyline_sw = z->arc_polyline_sw;
    k.v2_genten = x->v2_genten;
    k.print_rotate_sw = x->print_rotate_sw;
    return k;
}

// Writes back exactly what keep_mapping read. A further mapping field changed by the print needs
// adding to the struct and to both functions.
void put_back_mapping(ZumenRecord* z, Xval* x, const PrintMappingKeep& k)
{
    x->v2_genten = k.v2_genten;
    x->print_rotate_sw = k.print_rotate_sw;
    z->header_values[0] = k.origin[0];
    z->header_values[1] = k.origin[1];
    z->arc_polyline_sw = k.arc_polyline_sw;
    z->disp_bscale = k.disp_bscale;
    z->print_scale = k.print_scale;
    z->dvxmin = k.dv[0], z->dvymin = k.dv[1], z->dvxmax = k.dv[2], z->dvymax = k.dv[3];
    z->dv_width = k.dv_width, z->dv_height = k.dv_height;
    z->dwxmin = k.dw[0], z->dwymin = k.dw[1], z->dwxmax = k.dw[2], z->dwymax = k.dw[3];
    z->dw_width = k.dw_width, z->dw_height = k.dw_height;
    z->device_dpi = k.device_dpi;
    z->print_device = k.print_device;
}

// Dot widths on paper: a pen's dots are dots of the screen, so that a line
// prints as wide as the screen shows it (a one-dot line is a hairline of
// 0.06 mm at 400 dpi, which readers of the PDF show grey or not at all).
// Millimetre widths print as they are.
class PrintScreenDots {
public:
    PrintScreenDots(ZumenRecord* z, double dpi) : z_(z)
    {
        // Both arrays are saved before the early return below, because the destructor copies them
        // back in every case.
        std::memcpy(widths_, z->pen_width, sizeof widths_);
        std::memcpy(white_, z->pen_width_dot_white, sizeof white_);
        const double screen_dpi = z->crt_dpi > 0 && std::isfinite(z->crt_dpi) ? z->crt_dpi : 100.0;
        const double f = dpi / screen_dpi;
        // On a device no finer than the screen the dots stay as they are. The negated test also
        // catches NaN.
        if (!(f > 1.0) || !std::isfinite(f)) return;
        // At 400 dpi and a 100 dpi screen, 1 dot becomes 4. Zero and negative widths pass
        // unchanged, and the cap of one million keeps the conversion to int32_t from overflowing.
        auto scaled = [f](int32_t w) {
            if (w <= 0) return w;
            const double v = std::round(w * f);
            return v >= 1e6 ? int32_t{1000000} : static_cast<int32_t>(v);
        };
        if (z->pen_width_sw == 0)
            for (int32_t& w : z->pen_width) w = scaled(w);
        if (z->pen_white_width_sw == 0)
            for (int32_t& w : z->pen_width_dot_white) w = scaled(w);
        xtov_function(z, "Delete_Pen", 0.0, nullptr);
    }
    ~PrintScreenDots()
    {
        std::memcpy(z_->pen_width, widths_, sizeof widths_);
        std::memcpy(z_->pen_width_dot_white, white_, sizeof white_);
        xtov_function(z_, "Delete_Pen", 0.0, nullptr);
    }
    // A copy would write the saved widths back a second time, at a moment of its own.
    PrintScreenDots(const PrintScreenDots&) = delete;
    PrintScreenDots& operator=(const PrintScreenDots&) = delete;

private:
    ZumenRecord* z_;
    int32_t widths_[16];
    int32_t white_[16];
};

}  // namespace

// Sizes and offsets are in device pixels. Returns 0 only without a drawing or host state; a scale
// that can't be used draws nothing but still returns 1.
int print_drawing_on_dc(ZumenRecord* z, HostDC dc, double offset_x, double offset_y, double paper_width,
                        double paper_height, double printable_width, double printable_height, double dpi,
                        int output_type, double band_x, double band_y)
{
    Xval* x = host_xval();
    if (z == nullptr || x == nullptr) return 0;
    // 2: the print drawing takes the current drawing's fonts and becomes
    // current for the print.
    ZumenRecord* const previous = host_current_drawing();
    const ZumenHandle previous_handle = host_current_drawing_handle();
    if (previous != nullptr && previous != z) {
        z->draw_kanji_mode = previous->draw_kanji_mode;
        z->draw_ank_mode = previous->draw_ank_mode;
    }
    xtov_function(z, "SetFontType", 0.0, nullptr);
    // Only the record behind the handle is exchanged. Both exits after this point must set the
    // previous one again.
    host_set_current_drawing(previous_handle, z);
    PrintMappingKeep keep = keep_mapping(z, x);
    z->print_device = output_type;
    z->disp_layer[0] = 1;
    z->lock_layer[0] = 0;
    // 3
    offset_x = round_half_away(offset_x);
    offset_y = round_half_away(offset_y);
    paper_width = round_half_away(paper_width);
    paper_height = round_half_away(paper_height);
    const double extent_w = x->able_paper_size_sw == 1 ? paper_width : printable_width;
    const double extent_h = x->able_paper_size_sw == 1 ? paper_height : printable_height;
    // 5: an automatic fit keeps the extents inside the printable area (the
    // widest of the device's four unprintable margins, and 5 mm at least).
    double origin_x = z->header_values[0], origin_y = z->header_values[1];
    // With paper 2480 wide, 2362 printable and an offset of 59, the far margin is 2480 - 2362 - 59
    // = 59. The 0.0 covers a printable area reported larger than the paper.
    const double unprintable = std::max({offset_x, offset_y, paper_width - printable_width - offset_x,
                                         paper_height - printable_height - offset_y, 0.0});
    // Scale, turning and origin mode are written straight into the records and read from there
    // below. The origin goes through local copies.
    print_compute_scale(z->plot_scale, x->print_bairitu_sw, paper_width, paper_height, dpi,
                        print_fit_margin_px(dpi, unprintable), x->print_bairitu, x->paper_flame_layer_sw,
                        x->paper_flame_layer_number, &z->print_scale, &z->disp_bscale, &x->print_rotate_sw,
                        &x->v2_genten, &origin_x, &origin_y);
    // Device pixels per drawing unit, so dividing pixels by p gives drawing units.
    const double p = z->disp_bscale;
    if (!(z->print_scale > 0.0) || !std::isfinite(z->print_scale) || !(p > 0.0) || !std::isfinite(p)) {
        // A scale of 0 maps nothing onto the page.
        put_back_mapping(z, x, keep);
        host_set_current_drawing(previous_handle, previous);
        return 1;
    }
    // 6: turned printing prints a copy turned by -90 degrees about (0, 0).
    ScratchDrawingLease turned_lease;
    ZumenRecord* target = z;
    // If the copy can't be made, the drawing is printed unturned.
    if (x->print_rotate_sw == 1 && print_make_turned_copy(z, turned_lease.get())) {
        target = turned_lease.get();
        // The origin turns with the primitives (y grows downward).
        const double ox = origin_x, oy = origin_y;
        // A point (3, 5) turns to (-5, 3).
        origin_x = -oy;
        origin_y = ox;
        // Turning puts another corner of the paper at the top left, so corner origins move by the
        // paper's width. Mode 2 counts from the centre and needs no shift.
        if (x->v2_genten == 0) {
            origin_x -= paper_width / p;
        } else if (x->v2_genten == 1) {
            origin_x += (offset_y + offset_x - paper_width) / p;
            origin_y += (offset_y - offset_x) / p;
        }
        target->print_device = output_type;
        target->print_scale = z->print_scale;
        target->disp_bscale = p;
        target->dvxmin = z->dvxmin;
        target->dvymin = z->dvymin;
    }
    // 7
    target->arc_polyline_sw = x->arc_by_line;
    // 8: the device rectangle
    target->dvxmin = target->dvxmin + band_x;
    // For the second band of 1102 rows band_y is -1102: the rectangle runs from -1102 to 2203 on a
    // 3306-row page, and the band shows page rows 1102 to 2203.
    target->dvymin = target->dvymin + band_y;
    target->dvxmax = target->dvxmin + extent_w - 1;
    target->dvymax = target->dvymin + extent_h - 1;
    target->dv_width = extent_w;
    target->dv_height = extent_h;
    // 9: the window
    double wx = target->dwxmin, wy = target->dwymin;
    // Mode 0 counts from the paper's corner, so the window starts further in by the margin: 59
    // pixels at 300 dpi and 1:1 are about 5 mm. Mode 1 counts from the printable corner and mode 2
    // from the paper's centre.
    switch (x->v2_genten) {
    case 0: wx = origin_x + offset_x / p, wy = origin_y + offset_y / p; break;
    case 1: wx = origin_x, wy = origin_y; break;
    case 2:
        wx = origin_x - paper_width / 2 / p + offset_x / p;
        wy = origin_y - paper_height / 2 / p + offset_y / p;
        break;
    default: break;
    }
    target->dwxmin = wx;
    target->dwymin = wy;
    target->dwxmax = wx + extent_w / p + 1;
    target->dwymax = wy + extent_h / p + 1;
    target->dw_width = extent_w / p;
    target->dw_height = extent_h / p;
    target->header_values[0] = origin_x;
    target->header_values[1] = origin_y;
    target->device_dpi = dpi;
    HeaderCorners corners;
    corners.left = wx;
    corners.top = wy;
    // Uses the printable size, not the extent, so the header texts keep to the printable area even
    // when the extent is the whole paper.
    corners.right = wx + printable_width / p + 1;
    corners.bottom = wy + printable_height / p + 1;
    // 10-11
    PrintDisplayOptions options;
    options.apply(target, x, output_type, dc);
    {
        // The inner block ends the scaling, and so restores the pen widths, before the options and
        // the mapping are put back.
        const PrintScreenDots dots(target, dpi);
        xtov_gdisp(target, dc, 0, 13, x->print_nurikomi_sw + 2 * x->print_bmp_sw);
        print_draw_header_texts(target, x, dc, corners);
    }
    // 12
    options.restore(target);
    // Only the original needs this; the turned copy is scratch.
    put_back_mapping(z, x, keep);
    xtov_function(z, "Delete_Pen", 0.0, nullptr);
    host_set_current_drawing(previous_handle, previous);
    return 1;
}
