// The view window: fitting, world <-> device conversion, the preparation
// of a device context for a display operation, its clip region and the
// raster operation and colour overrides.
#include "main/drawlib/display/view_window.h"

#include <cctype>
#include <algorithm>
#include <cmath>

#include "main/drawlib/geometry/drawing_extents.h"
#include "main/base/basic_utils.h"

namespace {

// The full width of the 32-bit world, WORLD_MAX - WORLD_MIN.
constexpr double kMaxSpan = 4294967295.0;
constexpr double kMaxScale = 10.0;

// Normalises one axis of a rectangle as the window fitting does.
void normalise_axis(double& a, double& b)
{
    // The order matters: the span is capped before the range is shifted, otherwise moving one end
    // inside the world could push the other out. Shifting keeps the span: an axis starting 10
    // below WORLD_MIN has both ends moved up by 10. Equal ends such as 50 and 50 become 50 to 150.
    if (b < a) std::swap(a, b);
    if (a == b) b = a + 100.0;
    if (b - a > kMaxSpan) b = a + kMaxSpan;
    if (a < WORLD_MIN) {
        b += WORLD_MIN - a;
        a = WORLD_MIN;
    }
    if (b > WORLD_MAX) {
        a -= b - WORLD_MAX;
        b = WORLD_MAX;
    }
    a = host_round_nearest(a);
    b = host_round_nearest(b);
}

bool same_word(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // Both strings must end together, so a mere prefix does not match.
    return *a == *b;
}

}  // namespace

// One scale serves both axes, so the world window is widened along the axis with room to spare. A
// 1000 x 1000 world on 800 x 600 pixels has ratios 0.8 and 0.6; 0.6 is taken, and the window
// becomes 1333.3 units wide, from -166.7 to 1166.7 when 0 to 1000 is centred.
int xtov_make_window_d(ZumenRecord* z, int mode, double wx1, double wy1, double wx2, double wy2,
                       double dx1, double dy1, double dx2, double dy2)
{
    if (!z) return 0;
    if (mode < 0) {
        // The drawing's extents; a given rectangle that is not inverted is
        // part of the box too (it is the whole box of an empty drawing).
        double x1, y1, x2, y2;
        const int taken = xtov_extents(z, 0, &x1, &y1, &x2, &y2, 0);
        // A rectangle inverted on either axis is the caller's way to ask for the extents alone.
        if (!(wx1 > wx2 || wy1 > wy2)) {
            if (taken) {
                x1 = std::min(x1, wx1);
                y1 = std::min(y1, wy1);
                x2 = std::max(x2, wx2);
                y2 = std::max(y2, wy2);
            } else {
                x1 = wx1;
                y1 = wy1;
                x2 = wx2;
                y2 = wy2;
            }
        }
        wx1 = x1;
        wy1 = y1;
        wx2 = x2;
        wy2 = y2;
        // 1 + 4: centred on both axes.
        mode = 5;
    }
    normalise_axis(wx1, wx2);
    normalise_axis(wy1, wy2);
    normalise_axis(dx1, dx2);
    normalise_axis(dy1, dy2);

    const double sw = dx2 - dx1;
    const double sh = dy2 - dy1;
    const double wx = sw / (wx2 - wx1);
    const double wy = sh / (wy2 - wy1);
    double scale, lower;
    // The smaller ratio lets the whole world rectangle fit. The lower limit is the scale at which
    // the device side would span the entire 32-bit range.
    if (wy > wx) {
        scale = wx;
        lower = sw / kMaxSpan;
    } else {
        scale = wy;
        lower = sh / kMaxSpan;
    }
    int result = 1;
    if (scale < lower) {
        scale = lower;
        result = 0;
    }
    // A limited scale gives result 0, but the window is still stored and usable.
    if (scale > kMaxScale) {
        scale = kMaxScale;
        result = 0;
    }
    z->disp_bscale = scale;

    // Taken from the final scale, so that the world window covers the device rectangle exactly
    // even after limiting.
    const double hx = sw / scale;
    const double hy = sh / scale;
    switch (mode & 3) {
    case 1: {
        const double c = (wx1 + wx2) / 2.0;
        z->dwxmin = c - hx / 2.0;
        z->dwxmax = c + hx / 2.0;
        break;
    }
    case 2:
        z->dwxmax = wx2;
        z->dwxmin = wx2 - hx;
        break;
    default:
        z->dwxmin = wx1;
        z->dwxmax = wx1 + hx;
        break;
    }
    switch (mode & 12) {
    case 4: {
        const double c = (wy1 + wy2) / 2.0;
        z->dwymin = c - hy / 2.0;
        z->dwymax = c + hy / 2.0;
        break;
    }
    case 8:
        z->dwymax = wy2;
        z->dwymin = wy2 - hy;
        break;
    default:
        z->dwymin = wy1;
        z->dwymax = wy1 + hy;
        break;
    }
    z->dvxmin = dx1;
    z->dvymin = dy1;
    z->dvxmax = dx2;
    z->dvymax = dy2;
    z->dv_width = sw;
    z->dv_height = sh;
    z->dw_width = z->dwxmax - z->dwxmin;
    z->dw_height = z->dwymax - z->dwymin;
    return result;
}

// With dwxmin 100, scale 0.5 and dvxmin 10, world x 300 maps to pixel 110, and xtov_fn_gcx takes
// 110 back to 300. The integer forms round, so going there and back through them can lose up to
// half a pixel.
double xtov_fn_mcxr(ZumenRecord* z, double x) { return (x - z->dwxmin) * z->disp_bscale + z->dvxmin; }
double xtov_fn_mcyr(ZumenRecord* z, double y) { return (y - z->dwymin) * z->disp_bscale + z->dvymin; }
int xtov_fn_mcx(ZumenRecord* z, double x) { return host_round_nearest(xtov_fn_mcxr(z, x)); }
int xtov_fn_mcy(ZumenRecord* z, double y) { return host_round_nearest(xtov_fn_mcyr(z, y)); }
double xtov_fn_gcx(ZumenRecord* z, double x) { return (x - z->dvxmin) / z->disp_bscale + z->dwxmin; }
double xtov_fn_gcy(ZumenRecord* z, double y) { return (y - z->dvymin) / z->disp_bscale + z->dwymin; }
double xtov_fn_mcl(ZumenRecord* z, double length) { return length * z->disp_bscale; }

int xtov_length_to_units(ZumenRecord* z, double length, int* units)
{
    if (!units) return 1;
    const double v = length / z->plot_scale;
    // Written as a negated comparison so that NaN is caught here too; converting it to int would
    // be undefined.
    if (!(v <= WORLD_MAX)) {
        *units = 2147483647;
        return 0;
    }
    *units = static_cast<int>(std::max(v, WORLD_MIN));
    return 1;
}

// Does not change disp_bscale itself; it only hands the value back for the caller to restore
// later. The context is kept in the record without taking ownership.
double xtov_disp_prepare(ZumenRecord* z, DrawDC* dc)
{
    if (!z) return 1.0;
    if (!z->edge_layers_free_sw) {
        z->disp_layer[0] = 1;
        z->disp_layer[255] = 1;
    }
    z->device_dc = dc;
    const double kept = z->disp_bscale;
    switch (z->print_device) {
    case 0:
        z->device_dpi = z->crt_dpi;
        if (z->disp_pen_width < 1) {
            // Line patterns at paper size: the window's paper width in inches.
            if (!(z->print_scale > 0)) z->print_scale = 100.0;
            // 1000 units at plot_scale 1 and print_scale 10 are 100 mm of paper, or 3.937 inches;
            // across 800 pixels that gives 203.2 dpi, so a 4 mm dash takes 32 pixels.
            double b = z->dw_width * z->plot_scale / z->print_scale / 25.4;
            // An empty window would divide by zero below; this fallback yields 100 dpi.
            if (!(b > 0)) b = z->dv_width / 100.0;
            z->device_dpi = z->dv_width / b;
        }
        break;
    case 1: z->device_dpi = dc ? dc->dpi_x() : 96.0; break;
    case 2: z->device_dpi = z->meta_dpi; break;
    // Device 3 keeps the device_dpi already in the record.
    case 3: break;
    default:
        // An unknown device is turned into the screen for everything that follows.
        z->print_device = 0;
        z->device_dpi = dc ? dc->dpi_x() : 96.0;
        break;
    }
    return kept;
}

// The caller owns the region and must hand it to xtov_disp_clip_end, even when dc is null, because
// it is created either way.
platform::Region* xtov_disp_clip_begin(ZumenRecord* z, DrawDC* dc)
{
    // Clamping comes before the cast, since converting a double outside the int range is
    // undefined.
    auto cut = [](double v) { return static_cast<int>(std::trunc(std::clamp(v, WORLD_MIN, WORLD_MAX))); };
    platform::Region* region =
        platform::create_rect_region(cut(z->dvxmin), cut(z->dvymin), cut(z->dvxmax), cut(z->dvymax));
    if (dc) dc->select_clip_region(region);
    return region;
}

void xtov_disp_clip_end(platform::Region* region, DrawDC* dc)
{
    // The region is taken out of the context before it is deleted.
    if (dc) dc->select_clip_region(nullptr);
    platform::delete_object(region);
}

int xtov_disp_bscale(ZumenRecord* z, void* dc, const char* word)
{
    if (!word) return -1;
    if (same_word(word, "Create")) {
        // There is a single saved slot, so a second "Create" before "Back" replaces the first
        // scale.
        z->disp_bscale_saved = xtov_disp_prepare(z, static_cast<DrawDC*>(dc));
        return 0;
    }
    if (same_word(word, "Back")) {
        z->disp_bscale = z->disp_bscale_saved;
        return 0;
    }
    return -1;
}

// The caller keeps one pair of variables: a non-zero phase reads the new values from them and
// leaves the previous ones there, ready to be passed to phase 0 unchanged.
int xtov_disp_rop(ZumenRecord* z, DrawDC* dc, int* rop, int* color, int phase)
{
    if (!z) return 0;
    if (phase == 0) {
        z->disp_line_color = *color;
        z->disp_text_color = *color;
        z->disp_mode = *rop;
        if (dc) dc->set_rop2(*rop);
        // Ends the erase override that ROP 1 may have set.
        z->disp_paint_color = -1;
        return 1;
    }
    // Read before the next lines overwrite the caller's variables with the previous state.
    int r = *rop;
    if (r < 1 || r > 16) r = 15;
    int c = *color;
    *rop = z->disp_mode;
    *color = z->disp_line_color;
    // An out-of-range code such as 20 first becomes 15, and then 13 unless the background is 0.
    if (z->back_color != 0 && r == 15) r = 13;
    if (r == 1 && phase != 3) {
        r = 13;
        // With the line colour equal to the background, xtov_select_pen takes its pens from the
        // separate rows 32 to 47, so erasing does not disturb the cached normal pens.
        c = static_cast<int>(z->back_color);
        z->disp_paint_color = static_cast<int>(z->back_color);
    }
    z->disp_line_color = c;
    z->disp_text_color = c;
    z->disp_mode = r;
    if (dc) dc->set_rop2(r);
    return 1;
}
