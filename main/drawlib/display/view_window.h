// The view window of a drawing: the world rectangle (stored units) shown in
// a device rectangle (pixels) at one scale, the conversions between the two,
// the preparation of a device context for one display operation, the raster
// operation and colour overrides in force during it, and the pen widths and
// cached pens that every line, arc and frame is drawn with.
//
// World y is not turned: device y grows with world y.
//
// A display operation runs: xtov_disp_prepare (keeping the scale it
// returns), xtov_disp_clip_begin, xtov_disp_rop phase 1 or 2, drawing,
// xtov_disp_rop phase 0 with the values phase 1 handed back, disp_bscale set
// back to the kept scale, xtov_disp_clip_end.
//
// Functions the host reaches through its callback table take the device
// context as the host hands it (a platform::DeviceContext behind void*);
// the internal ones take it typed.
#pragma once

#include "main/drawlib/store/zumen_record.h"
#include "platform/gfx/device_context.h"

using DrawDC = platform::DeviceContext;

// Limits of the world coordinates (32-bit stored values).
constexpr double WORLD_MIN = -2147483648.0;
constexpr double WORLD_MAX = 2147483647.0;

// ---- the window and the conversions (view_window.cpp) ----
// Fits the world rectangle into the device rectangle; mode bits 0-1 place
// it horizontally (0/3 left, 1 centred, 2 right), bits 2-3 vertically
// (0/12 top, 4 centred, 8 bottom); a negative mode fits the drawing's
// extents centred.  1, or 0 when the scale had to be limited (or no drawing).
int xtov_make_window_d(ZumenRecord* z, int mode, double wx1, double wy1, double wx2, double wy2,
                       double dx1, double dy1, double dx2, double dy2);
int xtov_fn_mcx(ZumenRecord* z, double x);
int xtov_fn_mcy(ZumenRecord* z, double y);
double xtov_fn_mcxr(ZumenRecord* z, double x);
double xtov_fn_mcyr(ZumenRecord* z, double y);
double xtov_fn_gcx(ZumenRecord* z, double x);
double xtov_fn_gcy(ZumenRecord* z, double y);
double xtov_fn_mcl(ZumenRecord* z, double length);
// A real length (millimetres) in stored units: 1, or 0 when clamped.
int xtov_length_to_units(ZumenRecord* z, double length, int* units);
// "Create" (any case) keeps the scale while preparing the device, "Back"
// puts it back; 0, or -1 for any other word.
int xtov_disp_bscale(ZumenRecord* z, void* dc, const char* word);

// ---- display operations (view_window.cpp) ----
// Device resolution, the device context kept for measuring, layers 0 and
// 255 shown; returns disp_bscale as it was (1.0 without a drawing).
double xtov_disp_prepare(ZumenRecord* z, DrawDC* dc);
platform::Region* xtov_disp_clip_begin(ZumenRecord* z, DrawDC* dc);
void xtov_disp_clip_end(platform::Region* region, DrawDC* dc);
// Phase 0 restores the ROP code and colour handed in; phases 1, 2 and 3
// set them (ROP 1 erases in the background colour except in phase 3) and
// hand the previous values back through rop and color.
int xtov_disp_rop(ZumenRecord* z, DrawDC* dc, int* rop, int* color, int phase);

// ---- pen widths and the pen cache (pen_cache.cpp) ----
// The display width of a colour (0: not drawn).
int xtov_color_pen_width(ZumenRecord* z, int color);
// Without widths_in: saves pen_width into widths_out (when given) and turns
// it into pixel widths; with widths_in: copies them back into pen_width.
int xtov_pen_width_swap(ZumenRecord* z, const int32_t* widths_in, int32_t* widths_out);
void xtov_pen_width_from_px(ZumenRecord* z, const int32_t* source, int32_t* target);
void xtov_pen_width_from_mm(ZumenRecord* z, const double* source, int32_t* target);
int xtov_disp_black_pen_width(ZumenRecord* z, int color);
// Selects the cached pen of a colour, line style and layer (solid flag 1:
// the solid column); the pen's colour goes to color_out.  Returns the pen
// selected before, or null when the colour is not drawn (nothing selected).
platform::Pen* xtov_select_pen(ZumenRecord* z, DrawDC* dc, int color, int style, int layer,
                               int solid, int* color_out);
void xtov_pen_cache_flush(ZumenRecord* z);
