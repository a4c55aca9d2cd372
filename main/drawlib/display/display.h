// Display of a drawing's primitives on a device context: the whole-drawing
// display with its passes (images, fills, texts, lines, halo, overlays),
// the display of one primitive, the overlays of link lines and text origins,
// the area fills and the image primitives.
//
// Exported functions take the device context as the host hands it (a
// platform::DeviceContext behind void*).
#pragma once

#include "main/drawlib/display/view_window.h"

// Registers the display's hooks with the rest of the library: drawing a
// primitive as it is written, releasing cached pens, binding the font slots
// ("SetFontType") and the text boxes that know the fonts.  The display
// functions call it themselves; start-up calls it before the first drawing
// is opened.
void drawlib_install_display_hooks();

// ---- whole-drawing display (display.cpp) ----
// 1 when finished, 0 when interrupted (Escape, draw limit) or no drawing.
// paint_mode bit 0: layer and group fills; bit 1: image primitives.
int xtov_gdisp(ZumenRecord* z, void* dc, int start, int rop, int paint_mode);
// One primitive, whatever its layer's display state: 1; 0 for no drawing
// or an index outside 0..mat.
int xtov_gdisp_one(ZumenRecord* z, void* dc, int index, int rop);
int xtov_gdisp_body(ZumenRecord* z, DrawDC* dc, int start, int rop);
int xtov_gdisp_passes(ZumenRecord* z, DrawDC* dc, int start, int rop);
int xtov_gdisp_walk(ZumenRecord* z, DrawDC* dc);
void xtov_measure_width_factors(ZumenRecord* z, DrawDC* dc);

// ---- overlays (display_overlays.cpp) ----
int xtov_draw_link_line(ZumenRecord* z, void* dc, int start, int rop);
int xtov_draw_text_origin(ZumenRecord* z, void* dc, int start, int rop);

// ---- area fills (area_fills.cpp, group_fills.cpp, paint_markers.cpp) ----
int xtov_paint_all_layer(ZumenRecord* z, void* dc, int start, int rop);
int xtov_paint_layer(ZumenRecord* z, void* dc, int start, int rop, int first_layer,
                     int last_layer, int color);
int xtov_paint_group(ZumenRecord* z, void* dc, int start, int rop, int group, int unused);
int xtov_gdisp_paint_by_zudat(ZumenRecord* z, void* dc, int start, int rop);
int xtov_gdisp_paint_by_marker(ZumenRecord* z, void* dc, int start, int rop);
int xtov_paint_shown_layers(ZumenRecord* z, DrawDC* dc, int start, int rop);
int xtov_paint_layer_range(ZumenRecord* z, DrawDC* dc, int start, int first, int last, int color);
int xtov_paint_groups(ZumenRecord* z, DrawDC* dc, int start, int group);
int xtov_paint_markers(ZumenRecord* z, DrawDC* dc, int start);
// The fill colour of a paint colour under the display's override.
int xtov_paint_color(ZumenRecord* z, int color);
int xtov_arc_chord_count(ZumenRecord* z, double radius, double start, double end);
// Frees a block (when given) and returns a zeroed block of n 32-byte records.
void* xtov_buffer_renew(void* block, int n);
int xtov_free_block(void* block);

// ---- image primitives (image_primitives.cpp, image_cache.cpp) ----
int xtov_paint_fills_by_layer(ZumenRecord* z, void* dc, int start, int rop);
int xtov_paint_image(ZumenRecord* z, void* dc, int index, int rop);
// Loads (through the cache) and draws an image file into the destination
// rectangle, cut to the clip rectangle (device pixels: left, top, right,
// bottom); width and height of the image go to the outs (600 x 600 when it
// cannot be loaded).  1 when loaded.
int xtov_draw_image_file(ZumenRecord* z, void* dc, const int dest[4], const int clip[4],
                         const char* path, int32_t* width, int32_t* height, int rop);
void xtov_image_cache_clear(ZumenRecord* z);
// True for a kind-15 primitive carrying the image marker.
bool is_image_primitive(const ZumenRecord* z, int index);
