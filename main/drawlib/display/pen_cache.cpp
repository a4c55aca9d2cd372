// Pen widths by colour in the two width modes (pixels, paper millimetres)
// and the cache of display pens by colour row and line-style column.
#include <cmath>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/display/view_window.h"
#include "main/base/basic_utils.h"

namespace {

// Rows: 16 colours, again for locked layers, again for the background
// colour; columns: the line styles 0..8.
constexpr int kRows = 48;
constexpr int kColumns = 9;
// The cells are addressed by row and column from these constants, so the array in the record must
// hold exactly 48 * 9 = 432 pointers.
static_assert(sizeof(ZumenRecord::pen_cache) == sizeof(void*) * kRows * kColumns);

// Device 0 is the screen and is handled apart; for a value outside 0..3 the width conversions
// below leave their targets as they were.
bool on_printer_like(const ZumenRecord* z) { return z->print_device >= 1 && z->print_device <= 3; }

// Paper millimetres to device pixels at the current scale.
double mm_factor(const ZumenRecord* z)
{
    // The 25.4 cancels against the one in mm_to_pixels, leaving v * disp_bscale * print_scale /
    // plot_scale: 0.5 mm at 0.1, 100 and 1 gives 5 pixels.
    return 25.4 / z->plot_scale * z->disp_bscale * z->print_scale;
}

int mm_to_pixels(const ZumenRecord* z, double v)
{
    const int w = host_round_nearest(v / 25.4 * mm_factor(z));
    // Thin pens would round to 0, which means not drawn, so one pixel is the least.
    return w < 1 ? 1 : w;
}

void release_pen(void* pen) { platform::delete_object(static_cast<platform::Pen*>(pen)); }

}  // namespace

// Colours below 0 count as 15, those above 15 as 0. The override disp_pen_width is applied only
// after the test for undrawn colours, so it cannot make a hidden colour appear.
int xtov_color_pen_width(ZumenRecord* z, int color)
{
    if (color < 0 || color > 15) color = color < 0 ? 15 : 0;
    const int w = z->pen_width[color];
    if (z->print_device == 0) {
        if (w < 0) return 0;
        // Width 0 is a one-pixel line on the screen but an undrawn colour on other devices.
        if (w == 0) return 1;
    } else if (w <= 0) {
        return 0;
    }
    return z->disp_pen_width >= 0 ? z->disp_pen_width : w;
}

void xtov_pen_width_from_px(ZumenRecord* z, const int32_t* source, int32_t* target)
{
    for (int c = 0; c < 16; ++c) {
        const int v = source[c];
        if (z->print_device == 0)
            target[c] = v < 0 ? -1 : v;
        else if (on_printer_like(z))
            target[c] = v <= 0 ? -1 : v;
    }
}

// A width of 0 becomes one pixel on the screen and -1, not drawn, on devices 1 to 3. The result
// depends on disp_bscale, so the window has to be fitted first.
void xtov_pen_width_from_mm(ZumenRecord* z, const double* source, int32_t* target)
{
    for (int c = 0; c < 16; ++c) {
        const double v = source[c];
        if (z->print_device == 0)
            target[c] = v < 0 ? -1 : mm_to_pixels(z, v);
        else if (on_printer_like(z))
            target[c] = v <= 0 ? -1 : mm_to_pixels(z, v);
    }
}

// Meant as a pair of calls: the first passes widths_out to keep the old widths, the second passes
// them as widths_in to put them back. With widths_in given, widths_out is ignored.
int xtov_pen_width_swap(ZumenRecord* z, const int32_t* widths_in, int32_t* widths_out)
{
    if (widths_in) {
        for (int c = 0; c < 16; ++c) z->pen_width[c] = widths_in[c];
        return 1;
    }
    int32_t saved[16];
    for (int c = 0; c < 16; ++c) saved[c] = z->pen_width[c];
    if (widths_out)
        for (int c = 0; c < 16; ++c) widths_out[c] = saved[c];
    if (z->pen_width_sw == 0)
        xtov_pen_width_from_px(z, saved, z->pen_width);
    else if (z->pen_width_sw == 1)
        xtov_pen_width_from_mm(z, z->pen_width_mili, z->pen_width);
    return 1;
}

// Works out the width from the source values without changing pen_width. A hidden colour gives -1
// in pixel mode and 0 in millimetre mode, so callers should test for a positive result.
int xtov_disp_black_pen_width(ZumenRecord* z, int color)
{
    if (color < 0 || color > 15) color = color < 0 ? 15 : 0;
    int result = 1;
    if (z->pen_width_sw == 0) {
        const int w = z->pen_width[color];
        if (z->print_device == 0)
            result = w < 0 ? -1 : w;
        else if (on_printer_like(z))
            result = w <= 0 ? -1 : w;
    } else if (z->pen_width_sw == 1) {
        const double v = z->pen_width_mili[color];
        if (z->print_device == 0)
            result = v < 0 ? 0 : mm_to_pixels(z, v);
        else if (on_printer_like(z))
            result = v <= 0 ? 0 : mm_to_pixels(z, v);
    }
    if (z->disp_pen_width > 0 && result > 0) result = z->disp_pen_width;
    return result;
}

void xtov_pen_cache_flush(ZumenRecord* z)
{
    // The store keeps the pens as plain pointers, so the function that deletes them is registered
    // before they are released.
    drawlib_set_pen_releaser(release_pen);
    xtov_release_pens(z);
}

platform::Pen* xtov_select_pen(ZumenRecord* z, DrawDC* dc, int color, int style, int layer,
                               int solid, int* color_out)
{
    if (color < 0) color = 15;
    if (color > 15) color = 0;
    const int width = xtov_color_pen_width(z, color);
    // An undrawn colour leaves color_out and the selected pen untouched.
    if (width <= 0) return nullptr;
    layer &= 0xFF;
    int row = color;
    // Drawing in the background colour wins over a locked layer: colour 3 uses row 3, row 19 when
    // locked, row 35 in the background colour. The highest row is 15 + 32 = 47.
    if (z->disp_line_color == static_cast<int32_t>(z->back_color))
        row = color + 32;
    else if (z->lock_layer[layer] == 1)
        row = color + 16;
    int column;
    if (solid == 1) {
        column = 1;
    } else {
        column = style;
        if (column < 0) column = 8;
        if (column > 8) column = 0;
    }
    void*& cell = z->pen_cache[row][column];
    // A filled cell is reused as it stands. Width and colour are read only when it is empty, so a
    // change to either shows after xtov_pen_cache_flush.
    if (!cell) {
        drawlib_set_pen_releaser(release_pen);
        platform::ColorRef c;
        if (z->disp_line_color < 0)
            c = z->lock_layer[layer] == 1 ? z->lock_layer_color
                                          : static_cast<platform::ColorRef>(z->pen_color[color]);
        else
            c = static_cast<platform::ColorRef>(z->disp_line_color);
        const int pen_style = z->pen_style[column];
        platform::Pen* pen;
        // End cap and join apply only to geometric pens, which are used for widths of 3 pixels and
        // more.
        if (z->print_device != 2 && z->ext_pen_sw == 1 && width > 2)
            pen = platform::ext_create_pen(platform::PEN_GEOMETRIC | pen_style | z->ext_pen_endcap |
                                               z->ext_pen_join,
                                           width, c);
        else
            pen = platform::create_pen(pen_style, width, c);
        cell = pen;
        // The row data is shared by all nine columns and describes the pen created last in that
        // row.
        z->pen_row_color[row] = static_cast<int32_t>(c & 0xFFFFFF);
        z->pen_row_width[row] = width;
        z->pen_row_style[row] = column;
    }
    if (color_out) *color_out = z->pen_row_color[row];
    z->pen_row_last = row;
    // Without a context the pen is still created and its colour reported, but the result is null
    // just as for an undrawn colour.
    if (!dc) return nullptr;
    return dc->select_pen(static_cast<platform::Pen*>(cell));
}
