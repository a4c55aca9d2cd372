// The drawing library as a shared library (libymor.so): 221 plain
// functions with C linkage.  The handle functions (ymor_) take the handle of
// a drawing (ymor_open) and return their failure value when it cannot be
// locked; the context functions (xtov_) take a locked ZumenRecord; xcf_ and
// xfc_ are geometry functions (and the header reader xfc_read_mem); tovfont_
// are the stroke-font store.  What each does is described with its
// C++ declaration in main/drawlib/ and main/files/.
//
// The names carry no decoration: argument byte counts of the 32-bit
// interface are listed in kExportedApi (4 per int or pointer, 8 per
// double).  The repair handle form is exported as plain "ymor_gbaketu".
//
// Include this header instead of the library's C++ headers (a translation
// unit cannot see both).
#pragma once

#include <cstdint>

#include "main/drawlib/store/zumen_record.h"

namespace platform {
struct MemBlockEntry;
}
using ZumenHandle = platform::MemBlockEntry*;
using TovFontHandle = platform::MemBlockEntry*;
using HostDC = void*;

#define QV_API __attribute__((visibility("default")))

extern "C" {
QV_API ZumenHandle ymor_open(void);
QV_API int ymor_close(ZumenHandle h);
QV_API ZumenRecord* ymor_lock(ZumenHandle h);
QV_API int ymor_unlock(ZumenHandle h);
QV_API int ymor_new(ZumenHandle h);
QV_API int xtov_new(ZumenRecord* z);
QV_API int xtov_add_gyw_mem(ZumenRecord* z, int n);
QV_API int extend_max(ZumenRecord* z, int index);
QV_API void xtov_memory_kakuho(ZumenRecord* z, int index);
QV_API int ymor_yoyaku(ZumenHandle h, int start, int count);
QV_API int xtov_yoyaku(ZumenRecord* z, int start, int n);
QV_API int xtov_insert_space(ZumenRecord* z, int start, int end, int count);
QV_API int ymor_delete_primitive(ZumenHandle h, int index);
QV_API int xtov_delete_primitive(ZumenRecord* z, int index);
QV_API int ymor_move_primitive(ZumenHandle h, int from, int to);
QV_API int xtov_move_primitive(ZumenRecord* z, int from, int to);
QV_API int ymor_gpack(ZumenHandle h, int start, int end, int tracked);
QV_API int xtov_gpack(ZumenRecord* z, int start, int end, int tracked);
QV_API int ymor_bridge(ZumenHandle source, int first, int last, ZumenHandle target, int at);
QV_API int xtov_bridge(ZumenRecord* source, int first, int last, ZumenRecord* target, int at);
QV_API int ymor_gntrn(ZumenHandle h, int first, int last, int to);
QV_API int xtov_gntrn(ZumenRecord* z, int first, int last, int to);
QV_API int xtov_search_dend(ZumenRecord* z, int start);
QV_API int ymor_line_set(ZumenHandle h, int index, double x1, double y1, double x2, double y2);
QV_API int xtov_line_set(ZumenRecord* z, int index, double x1, double y1, double x2, double y2);
QV_API int xtov_line_set_d(ZumenRecord* z, void* dc, int index, int layer, int group, int color, int style, double x1, double y1, double x2, double y2, int mode);
QV_API int ymor_en_set(ZumenHandle h, int index, double cx, double cy, double radius, double start, double end);
QV_API int xtov_en_set(ZumenRecord* z, int index, double cx, double cy, double radius, double start, double end);
QV_API int ymor_moji_set(ZumenHandle h, int index, const char* text, double x, double y, double packed, double width, double height, double spacing, double rotation, double slant);
QV_API int xtov_moji_set(ZumenRecord* z, int index, const char* text, double x, double y, double packed, double width, double height, double spacing, double rotation, double slant);
QV_API int ymor_moji_change(ZumenHandle h, int index, const char* text, int mode);
QV_API int xtov_moji_change(ZumenRecord* z, int index, const char* text, int mode);
QV_API int ymor_getchar(ZumenHandle h, int index, char* buffer);
QV_API int xtov_getchar(ZumenRecord* z, int index, char* buffer);
QV_API int xtov_get_char_dat(ZumenRecord* z, int index, char* buffer);
QV_API int xtov_set_char_dat(ZumenRecord* z, int index, const char* bytes);
QV_API int xtov_set_line(ZumenRecord* z, void* dc, int mode, int index, double x1, double y1, double x2, double y2, int layer, int group, int color, int style);
QV_API int xtov_set_arc(ZumenRecord* z, void* dc, int mode, int index, double cx, double cy, double radius, double start, double end, int layer, int group, int color, int style);
QV_API int xtov_set_text(ZumenRecord* z, void* dc, int mode, int index, const char* text, int text_type, double x, double y, double width, double height, double spacing, double rotation, double slant, int packed, int layer, int group, int color, int style);
QV_API void xtov_push_pop_active(ZumenRecord* z, int operation, int layer, int group, int color, int style);
QV_API int ymor_set_val(ZumenHandle h, const char* name, int index, double value);
QV_API int xtov_set_val(ZumenRecord* z, const char* name, int index, double value);
QV_API double ymor_get_val(ZumenHandle h, const char* name, int index);
QV_API double xtov_get_val(ZumenRecord* z, const char* name, int index);
QV_API int ymor_init_array(ZumenHandle h, const char* name, double value, int first, int last);
QV_API int xtov_init_array(ZumenRecord* z, const char* name, double value, int first, int last);
QV_API int ymor_get_array(ZumenHandle h, const char* name, double* values, int first, int last);
QV_API int xtov_get_array(ZumenRecord* z, const char* name, double* values, int first, int last);
QV_API int ymor_set_array(ZumenHandle h, const char* name, const double* values, int first, int last);
QV_API int xtov_set_array(ZumenRecord* z, const char* name, const double* values, int first, int last);
QV_API int ymor_search_array(ZumenHandle h, const char* name, double value, int first, int last);
QV_API int xtov_search_array(ZumenRecord* z, const char* name, double value, int first, int last);
QV_API int ymor_set_active(ZumenHandle h, int layer, int group, int color, int style);
QV_API int xtov_set_active(ZumenRecord* z, int layer, int group, int color, int style);
QV_API double ymor_function(ZumenHandle h, const char* keyword, double value);
QV_API double xtov_function(ZumenRecord* z, const char* keyword, double value, const char* text);
QV_API int ymor_get_aki(ZumenHandle h, const char* kind, int start);
QV_API int xtov_get_aki(ZumenRecord* z, const char* kind, int start);
QV_API int ymor_make_layer_exist(ZumenHandle h, int first);
QV_API int xtov_make_layer_exist(ZumenRecord* z, int first);
QV_API int ymor_delete_delimit_code(ZumenHandle h, int first, int last);
QV_API int xtov_delete_delimit_code(ZumenRecord* z, int first, int last);
QV_API int ymor_layer_name(ZumenHandle h, int layer, char* buffer, int set);
QV_API int xtov_set_layer_name(ZumenRecord* z, int layer, const char* text);
QV_API int ymor_layer_group(ZumenHandle h, int entry, char* buffer, int set);
QV_API int xtov_set_layer_group(ZumenRecord* z, int entry, const char* text);
QV_API int ymor_read_layer_file(ZumenHandle h, const char* path, int clear);
QV_API int ymor_write_layer_file(ZumenHandle h, const char* path);
QV_API int ymor_set_string(ZumenHandle h, const char* kind, int slot, const char* name);
QV_API int xtov_set_string(ZumenRecord* z, const char* kind, int slot, const char* name);
QV_API int ymor_get_string(ZumenHandle h, const char* kind, int slot, char* buffer);
QV_API int xtov_get_string(ZumenRecord* z, const char* kind, int slot, char* buffer);
QV_API int ymor_set_execpath(ZumenHandle h, const char* path);
QV_API int xtov_set_execpath(ZumenRecord* z, const char* path);
QV_API int ymor_set_open_file(ZumenHandle h, const char* path, const char* drive, const char* folder, const char* name, const char* extension);
QV_API int xtov_set_open_file(ZumenRecord* z, const char* path, const char* drive, const char* folder, const char* name, const char* extension);
QV_API int ymor_get_last_file_name(ZumenHandle h, char* buffer);
QV_API int xtov_get_last_file_name(ZumenRecord* z, char* buffer);
QV_API int ymor_test(ZumenHandle h, int value);
QV_API int ymor_make_window_d(ZumenHandle h, int mode, double wx1, double wy1, double wx2, double wy2, double dx1, double dy1, double dx2, double dy2);
QV_API int xtov_make_window_d(ZumenRecord* z, int mode, double wx1, double wy1, double wx2, double wy2, double dx1, double dy1, double dx2, double dy2);
QV_API double ymor_fn_gcx(ZumenHandle h, double x);
QV_API double xtov_fn_gcx(ZumenRecord* z, double x);
QV_API double ymor_fn_gcy(ZumenHandle h, double y);
QV_API double xtov_fn_gcy(ZumenRecord* z, double y);
QV_API int ymor_fn_mcx(ZumenHandle h, double x);
QV_API int xtov_fn_mcx(ZumenRecord* z, double x);
QV_API int ymor_fn_mcy(ZumenHandle h, double y);
QV_API int xtov_fn_mcy(ZumenRecord* z, double y);
QV_API double ymor_fn_mcl(ZumenHandle h, double length);
QV_API double xtov_fn_mcl(ZumenRecord* z, double length);
QV_API double ymor_fn_mcxr(ZumenHandle h, double x);
QV_API double xtov_fn_mcxr(ZumenRecord* z, double x);
QV_API double ymor_fn_mcyr(ZumenHandle h, double y);
QV_API double xtov_fn_mcyr(ZumenRecord* z, double y);
QV_API int ymor_disp_bscale(ZumenHandle h, HostDC dc, const char* word);
QV_API int xtov_disp_bscale(ZumenRecord* z, void* dc, const char* word);
QV_API int xtov_disp_black_pen_width(ZumenRecord* z, int color);
QV_API int ymor_gdisp(ZumenHandle h, HostDC dc, int start, int rop, int paint_mode);
QV_API int xtov_gdisp(ZumenRecord* z, void* dc, int start, int rop, int paint_mode);
QV_API int ymor_gdisp_one(ZumenHandle h, HostDC dc, int index, int rop);
QV_API int xtov_gdisp_one(ZumenRecord* z, void* dc, int index, int rop);
QV_API int ymor_paint_all_layer(ZumenHandle h, HostDC dc, int start, int rop);
QV_API int xtov_paint_all_layer(ZumenRecord* z, void* dc, int start, int rop);
QV_API int ymor_paint_layer(ZumenHandle h, HostDC dc, int start, int rop, int first_layer, int last_layer, int color);
QV_API int xtov_paint_layer(ZumenRecord* z, void* dc, int start, int rop, int first_layer, int last_layer, int color);
QV_API int ymor_paint_group(ZumenHandle h, HostDC dc, int start, int rop, int group, int unused);
QV_API int xtov_paint_group(ZumenRecord* z, void* dc, int start, int rop, int group, int unused);
QV_API int ymor_gdisp_paint_by_zudat(ZumenHandle h, HostDC dc, int start, int rop);
QV_API int xtov_gdisp_paint_by_zudat(ZumenRecord* z, void* dc, int start, int rop);
QV_API int ymor_gdisp_paint_by_marker(ZumenHandle h, HostDC dc, int start, int rop);
QV_API int xtov_gdisp_paint_by_marker(ZumenRecord* z, void* dc, int start, int rop);
QV_API int ymor_set_layer(ZumenHandle h, int first, int last, int value);
QV_API int xtov_set_layer(ZumenRecord* z, int first, int last, int value);
QV_API int xtov_disp_or_not(ZumenRecord* z, int index);
QV_API int xtov_draw_link_line(ZumenRecord* z, void* dc, int start, int rop);
QV_API int ymor_draw_text_origin(ZumenHandle h, HostDC dc, int start, int rop);
QV_API int xtov_draw_text_origin(ZumenRecord* z, void* dc, int start, int rop);
QV_API int ymor_gsearch(ZumenHandle h, int start, double x, double y, double distance, int max_count, int* kinds, int* indexes, double* distances);
QV_API int xtov_gsearch(ZumenRecord* z, int start, double x, double y, double distance, int n, int* kinds, int* indexes, double* distances);
QV_API int ymor_search_point(ZumenHandle h, int start, double x, double y, double distance, int max_count, int* kinds, int* indexes, double* distances, double* px, double* py);
QV_API int xtov_search_point(ZumenRecord* z, int start, double x, double y, double distance, int n, int* kinds, int* indexes, double* distances, double* xs, double* ys);
QV_API int ymor_search_cross(ZumenHandle h, int start, double x, double y, double distance, double* px, double* py, double* found_distance, int* first, int* second);
QV_API int xtov_search_cross(ZumenRecord* z, int start, double x, double y, double distance, double* ox, double* oy, double* odistance, int* first, int* second);
QV_API int ymor_inside_group(ZumenHandle h, double x, double y, int group, int start);
QV_API int xtov_inside_group(ZumenRecord* z, double x, double y, int group, int start);
QV_API int ymor_search_data(ZumenHandle h, int start, int kind, int layer, int group, int color, int style);
QV_API int xtov_search_data(ZumenRecord* z, int start, int kind, int layer, int group, int color, int style);
QV_API int ymor_search_keyword(ZumenHandle h, int start, const char* text);
QV_API int xtov_search_keyword(ZumenRecord* z, int start, const char* text);
QV_API int ymor_gatrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2);
QV_API int xtov_gatrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2);
QV_API int ymor_gcltrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2, double segment_tolerance, double primitive_tolerance);
QV_API int xtov_gcltrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2, double segment_tolerance, double primitive_tolerance);
QV_API int ymor_gptrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2);
QV_API int xtov_gptrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2);
QV_API int xtov_gcatrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2);
QV_API int ymor_gsegm(ZumenHandle h, int start, int group);
QV_API int xtov_gsegm(ZumenRecord* z, int start, int group);
QV_API int ymor_gdxdy(ZumenHandle h, int start, double dx, double dy);
QV_API int xtov_gdxdy(ZumenRecord* z, int start, double dx, double dy);
QV_API int ymor_gbig(ZumenHandle h, int start, double px, double py, double sx, double sy);
QV_API int xtov_gbig(ZumenRecord* z, int start, double px, double py, double sx, double sy);
QV_API int ymor_grota(ZumenHandle h, int start, double px, double py, double angle);
QV_API int xtov_grota(ZumenRecord* z, int start, double px, double py, double angle);
QV_API int ymor_gpint(ZumenHandle h, int start, double dx, double dy, double x1, double y1, double x2, double y2);
QV_API int xtov_gpint(ZumenRecord* z, int start, double dx, double dy, double x1, double y1, double x2, double y2);
QV_API int xtov_gscl(ZumenRecord* z, int start, double x1, double y1, double x2, double y2, double segment_tolerance, double line_tolerance);
QV_API int xtov_gsncl(ZumenRecord* z, int start, double x1, double y1, double x2, double y2, double px, double py, int* start_side, int* end_side, double segment_tolerance, double line_tolerance);
QV_API int xtov_henkei(ZumenRecord* z, int start, double px, double py, double sx, double sy, double angle, double ox, double oy, int mode);
QV_API int ymor_gbaketu(ZumenHandle h, int start);
QV_API int xtov_gbaketu(ZumenRecord* z, int start);
QV_API int ymor_gmxmn(ZumenHandle h, int start, double* xmin, double* ymin, double* xmax, double* ymax);
QV_API int xtov_gmxmn(ZumenRecord* z, int start, double* xmin, double* ymin, double* xmax, double* ymax);
QV_API int ymor_sort_polyline(ZumenHandle h, int start, int layer, int group, int* first, int* end);
QV_API int xtov_sort_polyline(ZumenRecord* z, int start, int layer, int group, int* first_out, int* end_out);
QV_API int xtov_change_new_link_code(ZumenRecord* z, int start);
QV_API int right_left(double px, double py, double sx, double sy, double ex, double ey, double tolerance);
QV_API int xtov_cross_point_by_primitive(ZumenRecord* z, int i, int j, double* x, double* y, double* x2, double* y2);
QV_API float xtov_basic_float(const unsigned char* bytes);
QV_API int xcf_cross_arc_arc(double cx1, double cy1, double r1, double start1, double end1, double cx2, double cy2, double r2, double start2, double end2, double* xs, double* ys, double tolerance);
QV_API int xcf_cross_line_arc(double x1, double y1, double x2, double y2, double cx, double cy, double r, double start, double end, double* xs, double* ys, double tolerance);
QV_API int xcf_line_clip_by_circle(double cx, double cy, double r, double x1, double y1, double x2, double y2, int* count, int* flags, double* xs, double* ys, double extension);
QV_API int xfc_arc_clip_by_arc(double cx1, double cy1, double r1, double start1, double end1, double cx2, double cy2, double r2, double start2, double end2, int* count, int* flags, double* angles);
QV_API int xfc_arc_clip_by_rect(double xmin, double ymin, double xmax, double ymax, double cx, double cy, double r, double start, double end, int* count, int* flags, double* angles);
QV_API int xfc_cross_or_not(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* ox, double* oy, double tolerance1, double tolerance2);
QV_API int xfc_line_clip_by_rect(double xmin, double ymin, double xmax, double ymax, double x1, double y1, double x2, double y2, double* ox1, double* oy1, double* ox2, double* oy2);
QV_API int ymor_kiritori_by_rect(ZumenHandle h, int start, int mode, double xmin, double ymin, double xmax, double ymax, int frame_mode);
QV_API int xtov_kiritori_by_rect(ZumenRecord* z, int start, int mode, double xmin, double ymin, double xmax, double ymax, int frame_mode);
QV_API int ymor_kiritori_by_circle(ZumenHandle h, int start, int mode, double cx, double cy, double radius, int frame_mode);
QV_API int xtov_kiritori_by_circle(ZumenRecord* z, int start, int mode, double cx, double cy, double radius, int frame_mode);
QV_API int ymor_get_text_4point(ZumenHandle h, int index, double* x0, double* y0, double* x1, double* y1, double* x2, double* y2, double* x3, double* y3);
QV_API int xtov_get_text_4point(ZumenRecord* z, int index, double* x0, double* y0, double* x1, double* y1, double* x2, double* y2, double* x3, double* y3);
QV_API int ymor_set_text_font(ZumenHandle h, int slot, const char* name);
QV_API int xtov_set_text_font(ZumenRecord* z, int slot, const char* name);
QV_API int ymor_get_text_font(ZumenHandle h, int slot, char* buffer);
QV_API int xtov_get_text_font(ZumenRecord* z, int slot, char* buffer);
QV_API int ymor_get_font(ZumenHandle h, int index, char* buffer);
QV_API int xtov_get_font(ZumenRecord* z, int index, char* buffer);
QV_API int xtov_get_oozappa_text_area(ZumenRecord* z, int index, double* box, int estimate_mode);
QV_API int xtov_make_text_line(ZumenRecord* z, void* dc, int index, int target, int rop);
QV_API TovFontHandle tovfont_open(void);
QV_API int tovfont_close(TovFontHandle h);
QV_API StrokeFontStore* tovfont_lock(TovFontHandle h);
QV_API void tovfont_unlock(TovFontHandle h);
QV_API int tovfont_load_ank(TovFontHandle h, const char* folder);
QV_API int tovfont_load_kanji(TovFontHandle h, const char* folder);
QV_API int xtov_input_string(char* text, char* token, const char* s1, const char* s2, const char* s3, const char* s4, const char* s5, const char* s6, const char* s7);
QV_API int xtov_instr(int start, const char* text, const char* pattern);
QV_API char* xtov_mid_string(const char* text, int start, int count, char* buffer);
QV_API char* xtov_right_string(const char* text, int count, char* buffer);
QV_API char* xtov_string_string(int count, const char* text, char* buffer);
QV_API char* xtov_str_string(double value, int leading_mode, char* buffer);
QV_API char* xtov_new_mid_string(char* old, const char* text, int start, int count);
QV_API char* xtov_new_right_string(char* old, const char* text, int count);
QV_API char* xtov_new_string_string(char* old, int count, const char* text);
QV_API char* xtov_new_string_memory(char* old, int size);
QV_API char* xtov_new_kacnv_string(char* old, const char* text);
QV_API char* xtov_new_akcnv_string(char* old, const char* text);
QV_API int ymor_cboard_copy(ZumenHandle h, int start);
QV_API int xtov_cboard_copy(ZumenRecord* z, int start);
QV_API int ymor_cboard_paste(ZumenHandle h, int index);
QV_API int xtov_cboard_paste(ZumenRecord* z, int target);
QV_API int ymor_dimconv_write(ZumenHandle h, const char* path, int start);
QV_API int xtov_dimconv_write(ZumenRecord* z, const char* path, int start);
QV_API int ymor_dimconv_read(ZumenHandle h, const char* path, int index);
QV_API int xtov_dimconv_read(ZumenRecord* z, const char* path, int index);
QV_API int xtov_get_link_attribute(ZumenRecord* z, int index, int* link, int* numeric, int* grouping, int* no_padding, int* rounding, int* unit, int* decimals);
QV_API int xtov_set_link_attribute(ZumenRecord* z, int index, int link, int numeric, int grouping, int no_padding, int rounding, int unit, int decimals);
QV_API int xtov_set_dimstring(ZumenRecord* z, void* dc, int rop, int rewrite, int line, int text, int format, int decimals, int grouping, int unit, int no_padding, int link);
QV_API int xtov_change_dimstring_d(ZumenRecord* z, void* dc, int unused, int line, int text, int target);
QV_API char* xtov_new_marume(char* old, double value, int format, int decimals, int unit, int grouping, int area, int no_padding);
QV_API int ymor_read(ZumenHandle h, const char* path, int start);
QV_API int xtov_read(ZumenRecord* z, const char* path, int start);
QV_API int ymor_write(ZumenHandle h, const char* path, int start, double gyp_unit);
QV_API int xtov_write(ZumenRecord* z, const char* path, int start, double gyp_unit);
QV_API int ymor_equ(ZumenHandle target, ZumenHandle source);
QV_API int xtov_equ(ZumenRecord* target, const ZumenRecord* source);
QV_API int xfc_read_mem(const char* path, double* values, int32_t* shown, int32_t* locked, char* comment);
QV_API int xtov_do_key_command(const char* text);
QV_API StrokeFontStore* ymor_link_tovfont(ZumenHandle h, TovFontHandle font, const char* word);
}

// Every export with the argument bytes of its 32-bit form.
struct ExportedApiEntry {
    const char* name;
    int arg_bytes;
};
inline constexpr ExportedApiEntry kExportedApi[] = {
    {"ymor_open", 0},
    {"ymor_close", 4},
    {"ymor_lock", 4},
    {"ymor_unlock", 4},
    {"ymor_new", 4},
    {"xtov_new", 4},
    {"xtov_add_gyw_mem", 8},
    {"extend_max", 8},
    {"xtov_memory_kakuho", 8},
    {"ymor_yoyaku", 12},
    {"xtov_yoyaku", 12},
    {"xtov_insert_space", 16},
    {"ymor_delete_primitive", 8},
    {"xtov_delete_primitive", 8},
    {"ymor_move_primitive", 12},
    {"xtov_move_primitive", 12},
    {"ymor_gpack", 16},
    {"xtov_gpack", 16},
    {"ymor_bridge", 20},
    {"xtov_bridge", 20},
    {"ymor_gntrn", 16},
    {"xtov_gntrn", 16},
    {"xtov_search_dend", 8},
    {"ymor_line_set", 40},
    {"xtov_line_set", 40},
    {"xtov_line_set_d", 64},
    {"ymor_en_set", 48},
    {"xtov_en_set", 48},
    {"ymor_moji_set", 76},
    {"xtov_moji_set", 76},
    {"ymor_moji_change", 16},
    {"xtov_moji_change", 16},
    {"ymor_getchar", 12},
    {"xtov_getchar", 12},
    {"xtov_get_char_dat", 12},
    {"xtov_set_char_dat", 12},
    {"xtov_set_line", 64},
    {"xtov_set_arc", 72},
    {"xtov_set_text", 100},
    {"xtov_push_pop_active", 24},
    {"ymor_set_val", 20},
    {"xtov_set_val", 20},
    {"ymor_get_val", 12},
    {"xtov_get_val", 12},
    {"ymor_init_array", 24},
    {"xtov_init_array", 24},
    {"ymor_get_array", 20},
    {"xtov_get_array", 20},
    {"ymor_set_array", 20},
    {"xtov_set_array", 20},
    {"ymor_search_array", 24},
    {"xtov_search_array", 24},
    {"ymor_set_active", 20},
    {"xtov_set_active", 20},
    {"ymor_function", 16},
    {"xtov_function", 20},
    {"ymor_get_aki", 12},
    {"xtov_get_aki", 12},
    {"ymor_make_layer_exist", 8},
    {"xtov_make_layer_exist", 8},
    {"ymor_delete_delimit_code", 12},
    {"xtov_delete_delimit_code", 12},
    {"ymor_layer_name", 16},
    {"xtov_set_layer_name", 12},
    {"ymor_layer_group", 16},
    {"xtov_set_layer_group", 12},
    {"ymor_read_layer_file", 12},
    {"ymor_write_layer_file", 8},
    {"ymor_set_string", 16},
    {"xtov_set_string", 16},
    {"ymor_get_string", 16},
    {"xtov_get_string", 16},
    {"ymor_set_execpath", 8},
    {"xtov_set_execpath", 8},
    {"ymor_set_open_file", 24},
    {"xtov_set_open_file", 24},
    {"ymor_get_last_file_name", 8},
    {"xtov_get_last_file_name", 8},
    {"ymor_test", 8},
    {"ymor_make_window_d", 72},
    {"xtov_make_window_d", 72},
    {"ymor_fn_gcx", 12},
    {"xtov_fn_gcx", 12},
    {"ymor_fn_gcy", 12},
    {"xtov_fn_gcy", 12},
    {"ymor_fn_mcx", 12},
    {"xtov_fn_mcx", 12},
    {"ymor_fn_mcy", 12},
    {"xtov_fn_mcy", 12},
    {"ymor_fn_mcl", 12},
    {"xtov_fn_mcl", 12},
    {"ymor_fn_mcxr", 12},
    {"xtov_fn_mcxr", 12},
    {"ymor_fn_mcyr", 12},
    {"xtov_fn_mcyr", 12},
    {"ymor_disp_bscale", 12},
    {"xtov_disp_bscale", 12},
    {"xtov_disp_black_pen_width", 8},
    {"ymor_gdisp", 20},
    {"xtov_gdisp", 20},
    {"ymor_gdisp_one", 16},
    {"xtov_gdisp_one", 16},
    {"ymor_paint_all_layer", 16},
    {"xtov_paint_all_layer", 16},
    {"ymor_paint_layer", 28},
    {"xtov_paint_layer", 28},
    {"ymor_paint_group", 24},
    {"xtov_paint_group", 24},
    {"ymor_gdisp_paint_by_zudat", 16},
    {"xtov_gdisp_paint_by_zudat", 16},
    {"ymor_gdisp_paint_by_marker", 16},
    {"xtov_gdisp_paint_by_marker", 16},
    {"ymor_set_layer", 16},
    {"xtov_set_layer", 16},
    {"xtov_disp_or_not", 8},
    {"xtov_draw_link_line", 16},
    {"ymor_draw_text_origin", 16},
    {"xtov_draw_text_origin", 16},
    {"ymor_gsearch", 48},
    {"xtov_gsearch", 48},
    {"ymor_search_point", 56},
    {"xtov_search_point", 56},
    {"ymor_search_cross", 52},
    {"xtov_search_cross", 52},
    {"ymor_inside_group", 28},
    {"xtov_inside_group", 28},
    {"ymor_search_data", 28},
    {"xtov_search_data", 28},
    {"ymor_search_keyword", 12},
    {"xtov_search_keyword", 12},
    {"ymor_gatrn", 40},
    {"xtov_gatrn", 40},
    {"ymor_gcltrn", 56},
    {"xtov_gcltrn", 56},
    {"ymor_gptrn", 40},
    {"xtov_gptrn", 40},
    {"xtov_gcatrn", 40},
    {"ymor_gsegm", 12},
    {"xtov_gsegm", 12},
    {"ymor_gdxdy", 24},
    {"xtov_gdxdy", 24},
    {"ymor_gbig", 40},
    {"xtov_gbig", 40},
    {"ymor_grota", 32},
    {"xtov_grota", 32},
    {"ymor_gpint", 56},
    {"xtov_gpint", 56},
    {"xtov_gscl", 56},
    {"xtov_gsncl", 80},
    {"xtov_henkei", 68},
    {"ymor_gbaketu", 8},
    {"xtov_gbaketu", 8},
    {"ymor_gmxmn", 24},
    {"xtov_gmxmn", 24},
    {"ymor_sort_polyline", 24},
    {"xtov_sort_polyline", 24},
    {"xtov_change_new_link_code", 8},
    {"right_left", 56},
    {"xtov_cross_point_by_primitive", 28},
    {"xtov_basic_float", 4},
    {"xcf_cross_arc_arc", 96},
    {"xcf_cross_line_arc", 88},
    {"xcf_line_clip_by_circle", 80},
    {"xfc_arc_clip_by_arc", 92},
    {"xfc_arc_clip_by_rect", 84},
    {"xfc_cross_or_not", 88},
    {"xfc_line_clip_by_rect", 80},
    {"ymor_kiritori_by_rect", 48},
    {"xtov_kiritori_by_rect", 48},
    {"ymor_kiritori_by_circle", 40},
    {"xtov_kiritori_by_circle", 40},
    {"ymor_get_text_4point", 40},
    {"xtov_get_text_4point", 40},
    {"ymor_set_text_font", 12},
    {"xtov_set_text_font", 12},
    {"ymor_get_text_font", 12},
    {"xtov_get_text_font", 12},
    {"ymor_get_font", 12},
    {"xtov_get_font", 12},
    {"xtov_get_oozappa_text_area", 16},
    {"xtov_make_text_line", 20},
    {"tovfont_open", 0},
    {"tovfont_close", 4},
    {"tovfont_lock", 4},
    {"tovfont_unlock", 4},
    {"tovfont_load_ank", 8},
    {"tovfont_load_kanji", 8},
    {"xtov_input_string", 36},
    {"xtov_instr", 12},
    {"xtov_mid_string", 16},
    {"xtov_right_string", 12},
    {"xtov_string_string", 12},
    {"xtov_str_string", 16},
    {"xtov_new_mid_string", 16},
    {"xtov_new_right_string", 12},
    {"xtov_new_string_string", 12},
    {"xtov_new_string_memory", 8},
    {"xtov_new_kacnv_string", 8},
    {"xtov_new_akcnv_string", 8},
    {"ymor_cboard_copy", 8},
    {"xtov_cboard_copy", 8},
    {"ymor_cboard_paste", 8},
    {"xtov_cboard_paste", 8},
    {"ymor_dimconv_write", 12},
    {"xtov_dimconv_write", 12},
    {"ymor_dimconv_read", 12},
    {"xtov_dimconv_read", 12},
    {"xtov_get_link_attribute", 36},
    {"xtov_set_link_attribute", 36},
    {"xtov_set_dimstring", 48},
    {"xtov_change_dimstring_d", 24},
    {"xtov_new_marume", 36},
    {"ymor_read", 12},
    {"xtov_read", 12},
    {"ymor_write", 20},
    {"xtov_write", 20},
    {"ymor_equ", 8},
    {"xtov_equ", 8},
    {"xfc_read_mem", 20},
    {"xtov_do_key_command", 4},
    {"ymor_link_tovfont", 12},
};
