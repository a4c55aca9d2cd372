// The handle forms of the drawing library: each takes the handle of a
// drawing (ymor_open) in place of the locked record, locks it, calls its
// context twin with the remaining arguments, unlocks it and returns the
// twin's result.  When the handle cannot be locked it returns its failure
// value (listed beside each) and changes nothing.
//
// The lifecycle (ymor_open, ymor_close, ymor_lock, ymor_unlock), the layer
// names (ymor_layer_name ...), ymor_test, the files (ymor_read, ymor_write)
// and ymor_equ are declared with their twins.
#pragma once

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/text/stroke_fonts.h"

using HostDC = void*;

// 0 after xtov_new; 1 when the lock fails.
int ymor_new(ZumenHandle h);
// Locks the target, then the source; -1 when either cannot be locked.
int ymor_bridge(ZumenHandle source, int first, int last, ZumenHandle target, int at);
// 0 after the twin; -1 when the lock fails.
int ymor_set_active(ZumenHandle h, int layer, int group, int color, int style);
int ymor_set_execpath(ZumenHandle h, const char* path);
// 1 after the twin; 0 when the lock fails.
int ymor_get_last_file_name(ZumenHandle h, char* buffer);
// xtov_function without a text; -1.0 when the lock fails.
double ymor_function(ZumenHandle h, const char* keyword, double value);
// With a word beginning with "LINK" (any case) locks the font store, keeps
// the locked store in the drawing's font_store and returns it; any other
// word unlocks the font store once (ending an earlier link) and gives null.
// Null when the drawing cannot be locked.
StrokeFontStore* ymor_link_tovfont(ZumenHandle h, TovFontHandle font, const char* word);

// Failure values: -1 for indexes and counts, 0 for 1-or-0 results, 0.0 for
// doubles (see the exported API's table).
int ymor_yoyaku(ZumenHandle h, int start, int count);
int ymor_delete_primitive(ZumenHandle h, int index);
int ymor_move_primitive(ZumenHandle h, int from, int to);
int ymor_gpack(ZumenHandle h, int start, int end, int tracked);
int ymor_gntrn(ZumenHandle h, int first, int last, int to);
int ymor_line_set(ZumenHandle h, int index, double x1, double y1, double x2, double y2);
int ymor_en_set(ZumenHandle h, int index, double cx, double cy, double radius, double start, double end);
int ymor_moji_set(ZumenHandle h, int index, const char* text, double x, double y, double packed, double width, double height, double spacing, double rotation, double slant);
int ymor_moji_change(ZumenHandle h, int index, const char* text, int mode);
int ymor_getchar(ZumenHandle h, int index, char* buffer);
int ymor_set_val(ZumenHandle h, const char* name, int index, double value);
double ymor_get_val(ZumenHandle h, const char* name, int index);
int ymor_init_array(ZumenHandle h, const char* name, double value, int first, int last);
int ymor_get_array(ZumenHandle h, const char* name, double* values, int first, int last);
int ymor_set_array(ZumenHandle h, const char* name, const double* values, int first, int last);
int ymor_search_array(ZumenHandle h, const char* name, double value, int first, int last);
int ymor_get_aki(ZumenHandle h, const char* kind, int start);
int ymor_make_layer_exist(ZumenHandle h, int first);
int ymor_delete_delimit_code(ZumenHandle h, int first, int last);
int ymor_set_string(ZumenHandle h, const char* kind, int slot, const char* name);
int ymor_get_string(ZumenHandle h, const char* kind, int slot, char* buffer);
int ymor_set_open_file(ZumenHandle h, const char* path, const char* drive, const char* folder, const char* name, const char* extension);
int ymor_make_window_d(ZumenHandle h, int mode, double wx1, double wy1, double wx2, double wy2, double dx1, double dy1, double dx2, double dy2);
double ymor_fn_gcx(ZumenHandle h, double x);
double ymor_fn_gcy(ZumenHandle h, double y);
int ymor_fn_mcx(ZumenHandle h, double x);
int ymor_fn_mcy(ZumenHandle h, double y);
double ymor_fn_mcl(ZumenHandle h, double length);
double ymor_fn_mcxr(ZumenHandle h, double x);
double ymor_fn_mcyr(ZumenHandle h, double y);
int ymor_disp_bscale(ZumenHandle h, HostDC dc, const char* word);
int ymor_gdisp(ZumenHandle h, HostDC dc, int start, int rop, int paint_mode);
int ymor_gdisp_one(ZumenHandle h, HostDC dc, int index, int rop);
int ymor_paint_all_layer(ZumenHandle h, HostDC dc, int start, int rop);
int ymor_paint_layer(ZumenHandle h, HostDC dc, int start, int rop, int first_layer, int last_layer, int color);
int ymor_paint_group(ZumenHandle h, HostDC dc, int start, int rop, int group, int unused);
int ymor_gdisp_paint_by_zudat(ZumenHandle h, HostDC dc, int start, int rop);
int ymor_gdisp_paint_by_marker(ZumenHandle h, HostDC dc, int start, int rop);
int ymor_set_layer(ZumenHandle h, int first, int last, int value);
int ymor_draw_text_origin(ZumenHandle h, HostDC dc, int start, int rop);
int ymor_gsearch(ZumenHandle h, int start, double x, double y, double distance, int max_count, int* kinds, int* indexes, double* distances);
int ymor_search_point(ZumenHandle h, int start, double x, double y, double distance, int max_count, int* kinds, int* indexes, double* distances, double* px, double* py);
int ymor_search_cross(ZumenHandle h, int start, double x, double y, double distance, double* px, double* py, double* found_distance, int* first, int* second);
int ymor_inside_group(ZumenHandle h, double x, double y, int group, int start);
int ymor_search_data(ZumenHandle h, int start, int kind, int layer, int group, int color, int style);
int ymor_search_keyword(ZumenHandle h, int start, const char* text);
int ymor_gatrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2);
int ymor_gcltrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2, double segment_tolerance, double primitive_tolerance);
int ymor_gptrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2);
int ymor_gsegm(ZumenHandle h, int start, int group);
int ymor_gdxdy(ZumenHandle h, int start, double dx, double dy);
int ymor_gbig(ZumenHandle h, int start, double px, double py, double sx, double sy);
int ymor_grota(ZumenHandle h, int start, double px, double py, double angle);
int ymor_gpint(ZumenHandle h, int start, double dx, double dy, double x1, double y1, double x2, double y2);
int ymor_gbaketu(ZumenHandle h, int start);
int ymor_gmxmn(ZumenHandle h, int start, double* xmin, double* ymin, double* xmax, double* ymax);
int ymor_sort_polyline(ZumenHandle h, int start, int layer, int group, int* first, int* end);
int ymor_kiritori_by_rect(ZumenHandle h, int start, int mode, double xmin, double ymin, double xmax, double ymax, int frame_mode);
int ymor_kiritori_by_circle(ZumenHandle h, int start, int mode, double cx, double cy, double radius, int frame_mode);
int ymor_get_text_4point(ZumenHandle h, int index, double* x0, double* y0, double* x1, double* y1, double* x2, double* y2, double* x3, double* y3);
int ymor_set_text_font(ZumenHandle h, int slot, const char* name);
int ymor_get_text_font(ZumenHandle h, int slot, char* buffer);
int ymor_get_font(ZumenHandle h, int index, char* buffer);
