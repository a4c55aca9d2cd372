// The display options a drawing is printed with: the drawing's display
// fields switched to the printing values of the host's settings before the
// print routine draws, and put back afterwards.  One object saves exactly
// what printing changes and restores it; the fields that hold the same host
// settings the display uses anyway (the degenerate-line limit, last pixel,
// text sizes, geometric pens, frame painting, layer order) are set and left.
#pragma once

#include <cstdint>

#include "main/host/table/xval.h"

struct PrintDisplayOptions {
    // Switches the drawing to printing: print pen colours, own pen widths,
    // pen 0 one pixel, locked layers by print_lock_sw, real lines
    // (print_real_sw), white background, screen aids off.  With output type
    // 1 lines that collapse to a pixel are all drawn.  The white dither grid
    // of the lightest halftone is drawn over the device rectangle of the
    // drawing on dc.
    void apply(ZumenRecord* z, const Xval* x, int output_type, HostDC dc);
    // The same options for an exported image: lines always real, the
    // image's background colour, no grid, the degenerate-line limit and
    // layer 0's lock left as they are.
    void apply_for_image(ZumenRecord* z, const Xval* x, uint32_t background);
    // Everything apply saved, back as it was; the cached pens deleted.
    void restore(ZumenRecord* z) const;

    int32_t pen_color[16] = {};
    int32_t disp_pen_width = 0;
    int32_t pen_width0 = 0;
    double pen_width_mili0 = 0;
    int32_t disp_layer[256] = {};
    int32_t lock_layer[256] = {};
    int32_t real_draw = 0;
    uint32_t back_color = 0;
    int32_t text_orgin_disp_sw = 0;
    int32_t link_line_disp_sw = 0;
    bool applied = false;

private:
    void apply_common(ZumenRecord* z, const Xval* x, int32_t real_draw_value, uint32_t background);
    void apply_display_settings(ZumenRecord* z, const Xval* x);
};
