// The exports of libymor.so: each C function of ymor_api.h calls the
// drawing library's function of the same name.  The C names live in a
// namespace of their own here, so that they do not collide with the C++
// declarations they forward to.
#include "main/files/exchange/clipboard_exchange.h"
#include "main/drawlib/geometry/cutting.h"
#include "main/files/exchange/dimension_file.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/store/drawing_repair.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/file_identity.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/handle_api.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/library_strings.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/store/named_values.h"
#include "main/drawlib/geometry/polyline_chain.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/stroke_fonts.h"
#include "main/drawlib/text/text_display.h"
#include "main/drawlib/display/view_window.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/drawing_settings_copy.h"
#include "main/host/runner/command_runner.h"

#define QV_API extern "C" __attribute__((visibility("default")))

namespace qv_exports {

QV_API ZumenHandle ymor_open(void)
{
    return ::ymor_open();
}

QV_API int ymor_close(ZumenHandle h)
{
    return ::ymor_close(h);
}

QV_API ZumenRecord* ymor_lock(ZumenHandle h)
{
    return ::ymor_lock(h);
}

QV_API int ymor_unlock(ZumenHandle h)
{
    return ::ymor_unlock(h);
}

QV_API int ymor_new(ZumenHandle h)
{
    return ::ymor_new(h);
}

QV_API int xtov_new(ZumenRecord* z)
{
    return ::xtov_new(z);
}

QV_API int xtov_add_gyw_mem(ZumenRecord* z, int n)
{
    return ::xtov_add_gyw_mem(z, n);
}

QV_API int extend_max(ZumenRecord* z, int index)
{
    return ::extend_max(z, index);
}

QV_API void xtov_memory_kakuho(ZumenRecord* z, int index)
{
    ::xtov_memory_kakuho(z, index);
}

QV_API int ymor_yoyaku(ZumenHandle h, int start, int count)
{
    return ::ymor_yoyaku(h, start, count);
}

QV_API int xtov_yoyaku(ZumenRecord* z, int start, int n)
{
    return ::xtov_yoyaku(z, start, n);
}

QV_API int xtov_insert_space(ZumenRecord* z, int start, int end, int count)
{
    return ::xtov_insert_space(z, start, end, count);
}

QV_API int ymor_delete_primitive(ZumenHandle h, int index)
{
    return ::ymor_delete_primitive(h, index);
}

QV_API int xtov_delete_primitive(ZumenRecord* z, int index)
{
    return ::xtov_delete_primitive(z, index);
}

QV_API int ymor_move_primitive(ZumenHandle h, int from, int to)
{
    return ::ymor_move_primitive(h, from, to);
}

QV_API int xtov_move_primitive(ZumenRecord* z, int from, int to)
{
    return ::xtov_move_primitive(z, from, to);
}

QV_API int ymor_gpack(ZumenHandle h, int start, int end, int tracked)
{
    return ::ymor_gpack(h, start, end, tracked);
}

QV_API int xtov_gpack(ZumenRecord* z, int start, int end, int tracked)
{
    return ::xtov_gpack(z, start, end, tracked);
}

QV_API int ymor_bridge(ZumenHandle source, int first, int last, ZumenHandle target, int at)
{
    return ::ymor_bridge(source, first, last, target, at);
}

QV_API int xtov_bridge(ZumenRecord* source, int first, int last, ZumenRecord* target, int at)
{
    return ::xtov_bridge(source, first, last, target, at);
}

QV_API int ymor_gntrn(ZumenHandle h, int first, int last, int to)
{
    return ::ymor_gntrn(h, first, last, to);
}

QV_API int xtov_gntrn(ZumenRecord* z, int first, int last, int to)
{
    return ::xtov_gntrn(z, first, last, to);
}

QV_API int xtov_search_dend(ZumenRecord* z, int start)
{
    return ::xtov_search_dend(z, start);
}

QV_API int ymor_line_set(ZumenHandle h, int index, double x1, double y1, double x2, double y2)
{
    return ::ymor_line_set(h, index, x1, y1, x2, y2);
}

QV_API int xtov_line_set(ZumenRecord* z, int index, double x1, double y1, double x2, double y2)
{
    return ::xtov_line_set(z, index, x1, y1, x2, y2);
}

QV_API int xtov_line_set_d(ZumenRecord* z, void* dc, int index, int layer, int group, int color, int style, double x1, double y1, double x2, double y2, int mode)
{
    return ::xtov_line_set_d(z, dc, index, layer, group, color, style, x1, y1, x2, y2, mode);
}

QV_API int ymor_en_set(ZumenHandle h, int index, double cx, double cy, double radius, double start, double end)
{
    return ::ymor_en_set(h, index, cx, cy, radius, start, end);
}

QV_API int xtov_en_set(ZumenRecord* z, int index, double cx, double cy, double radius, double start, double end)
{
    return ::xtov_en_set(z, index, cx, cy, radius, start, end);
}

QV_API int ymor_moji_set(ZumenHandle h, int index, const char* text, double x, double y, double packed, double width, double height, double spacing, double rotation, double slant)
{
    return ::ymor_moji_set(h, index, text, x, y, packed, width, height, spacing, rotation, slant);
}

QV_API int xtov_moji_set(ZumenRecord* z, int index, const char* text, double x, double y, double packed, double width, double height, double spacing, double rotation, double slant)
{
    return ::xtov_moji_set(z, index, text, x, y, packed, width, height, spacing, rotation, slant);
}

QV_API int ymor_moji_change(ZumenHandle h, int index, const char* text, int mode)
{
    return ::ymor_moji_change(h, index, text, mode);
}

QV_API int xtov_moji_change(ZumenRecord* z, int index, const char* text, int mode)
{
    return ::xtov_moji_change(z, index, text, mode);
}

QV_API int ymor_getchar(ZumenHandle h, int index, char* buffer)
{
    return ::ymor_getchar(h, index, buffer);
}

QV_API int xtov_getchar(ZumenRecord* z, int index, char* buffer)
{
    return ::xtov_getchar(z, index, buffer);
}

QV_API int xtov_get_char_dat(ZumenRecord* z, int index, char* buffer)
{
    return ::xtov_get_char_dat(z, index, buffer);
}

QV_API int xtov_set_char_dat(ZumenRecord* z, int index, const char* bytes)
{
    return ::xtov_set_char_dat(z, index, bytes);
}

QV_API int xtov_set_line(ZumenRecord* z, void* dc, int mode, int index, double x1, double y1, double x2, double y2, int layer, int group, int color, int style)
{
    return ::xtov_set_line(z, dc, mode, index, x1, y1, x2, y2, layer, group, color, style);
}

QV_API int xtov_set_arc(ZumenRecord* z, void* dc, int mode, int index, double cx, double cy, double radius, double start, double end, int layer, int group, int color, int style)
{
    return ::xtov_set_arc(z, dc, mode, index, cx, cy, radius, start, end, layer, group, color, style);
}

QV_API int xtov_set_text(ZumenRecord* z, void* dc, int mode, int index, const char* text, int text_type, double x, double y, double width, double height, double spacing, double rotation, double slant, int packed, int layer, int group, int color, int style)
{
    return ::xtov_set_text(z, dc, mode, index, text, text_type, x, y, width, height, spacing, rotation, slant, packed, layer, group, color, style);
}

QV_API void xtov_push_pop_active(ZumenRecord* z, int operation, int layer, int group, int color, int style)
{
    ::xtov_push_pop_active(z, operation, layer, group, color, style);
}

QV_API int ymor_set_val(ZumenHandle h, const char* name, int index, double value)
{
    return ::ymor_set_val(h, name, index, value);
}

QV_API int xtov_set_val(ZumenRecord* z, const char* name, int index, double value)
{
    return ::xtov_set_val(z, name, index, value);
}

QV_API double ymor_get_val(ZumenHandle h, const char* name, int index)
{
    return ::ymor_get_val(h, name, index);
}

QV_API double xtov_get_val(ZumenRecord* z, const char* name, int index)
{
    return ::xtov_get_val(z, name, index);
}

QV_API int ymor_init_array(ZumenHandle h, const char* name, double value, int first, int last)
{
    return ::ymor_init_array(h, name, value, first, last);
}

QV_API int xtov_init_array(ZumenRecord* z, const char* name, double value, int first, int last)
{
    return ::xtov_init_array(z, name, value, first, last);
}

QV_API int ymor_get_array(ZumenHandle h, const char* name, double* values, int first, int last)
{
    return ::ymor_get_array(h, name, values, first, last);
}

QV_API int xtov_get_array(ZumenRecord* z, const char* name, double* values, int first, int last)
{
    return ::xtov_get_array(z, name, values, first, last);
}

QV_API int ymor_set_array(ZumenHandle h, const char* name, const double* values, int first, int last)
{
    return ::ymor_set_array(h, name, values, first, last);
}

QV_API int xtov_set_array(ZumenRecord* z, const char* name, const double* values, int first, int last)
{
    return ::xtov_set_array(z, name, values, first, last);
}

QV_API int ymor_search_array(ZumenHandle h, const char* name, double value, int first, int last)
{
    return ::ymor_search_array(h, name, value, first, last);
}

QV_API int xtov_search_array(ZumenRecord* z, const char* name, double value, int first, int last)
{
    return ::xtov_search_array(z, name, value, first, last);
}

QV_API int ymor_set_active(ZumenHandle h, int layer, int group, int color, int style)
{
    return ::ymor_set_active(h, layer, group, color, style);
}

QV_API int xtov_set_active(ZumenRecord* z, int layer, int group, int color, int style)
{
    return ::xtov_set_active(z, layer, group, color, style);
}

QV_API double ymor_function(ZumenHandle h, const char* keyword, double value)
{
    return ::ymor_function(h, keyword, value);
}

QV_API double xtov_function(ZumenRecord* z, const char* keyword, double value, const char* text)
{
    return ::xtov_function(z, keyword, value, text);
}

QV_API int ymor_get_aki(ZumenHandle h, const char* kind, int start)
{
    return ::ymor_get_aki(h, kind, start);
}

QV_API int xtov_get_aki(ZumenRecord* z, const char* kind, int start)
{
    return ::xtov_get_aki(z, kind, start);
}

QV_API int ymor_make_layer_exist(ZumenHandle h, int first)
{
    return ::ymor_make_layer_exist(h, first);
}

QV_API int xtov_make_layer_exist(ZumenRecord* z, int first)
{
    return ::xtov_make_layer_exist(z, first);
}

QV_API int ymor_delete_delimit_code(ZumenHandle h, int first, int last)
{
    return ::ymor_delete_delimit_code(h, first, last);
}

QV_API int xtov_delete_delimit_code(ZumenRecord* z, int first, int last)
{
    return ::xtov_delete_delimit_code(z, first, last);
}

QV_API int ymor_layer_name(ZumenHandle h, int layer, char* buffer, int set)
{
    return ::ymor_layer_name(h, layer, buffer, set);
}

QV_API int xtov_set_layer_name(ZumenRecord* z, int layer, const char* text)
{
    return ::xtov_set_layer_name(z, layer, text);
}

QV_API int ymor_layer_group(ZumenHandle h, int entry, char* buffer, int set)
{
    return ::ymor_layer_group(h, entry, buffer, set);
}

QV_API int xtov_set_layer_group(ZumenRecord* z, int entry, const char* text)
{
    return ::xtov_set_layer_group(z, entry, text);
}

QV_API int ymor_read_layer_file(ZumenHandle h, const char* path, int clear)
{
    return ::ymor_read_layer_file(h, path, clear);
}

QV_API int ymor_write_layer_file(ZumenHandle h, const char* path)
{
    return ::ymor_write_layer_file(h, path);
}

QV_API int ymor_set_string(ZumenHandle h, const char* kind, int slot, const char* name)
{
    return ::ymor_set_string(h, kind, slot, name);
}

QV_API int xtov_set_string(ZumenRecord* z, const char* kind, int slot, const char* name)
{
    return ::xtov_set_string(z, kind, slot, name);
}

QV_API int ymor_get_string(ZumenHandle h, const char* kind, int slot, char* buffer)
{
    return ::ymor_get_string(h, kind, slot, buffer);
}

QV_API int xtov_get_string(ZumenRecord* z, const char* kind, int slot, char* buffer)
{
    return ::xtov_get_string(z, kind, slot, buffer);
}

QV_API int ymor_set_execpath(ZumenHandle h, const char* path)
{
    return ::ymor_set_execpath(h, path);
}

QV_API int xtov_set_execpath(ZumenRecord* z, const char* path)
{
    return ::xtov_set_execpath(z, path);
}

QV_API int ymor_set_open_file(ZumenHandle h, const char* path, const char* drive, const char* folder, const char* name, const char* extension)
{
    return ::ymor_set_open_file(h, path, drive, folder, name, extension);
}

QV_API int xtov_set_open_file(ZumenRecord* z, const char* path, const char* drive, const char* folder, const char* name, const char* extension)
{
    return ::xtov_set_open_file(z, path, drive, folder, name, extension);
}

QV_API int ymor_get_last_file_name(ZumenHandle h, char* buffer)
{
    return ::ymor_get_last_file_name(h, buffer);
}

QV_API int xtov_get_last_file_name(ZumenRecord* z, char* buffer)
{
    return ::xtov_get_last_file_name(z, buffer);
}

QV_API int ymor_test(ZumenHandle h, int value)
{
    return ::ymor_test(h, value);
}

QV_API int ymor_make_window_d(ZumenHandle h, int mode, double wx1, double wy1, double wx2, double wy2, double dx1, double dy1, double dx2, double dy2)
{
    return ::ymor_make_window_d(h, mode, wx1, wy1, wx2, wy2, dx1, dy1, dx2, dy2);
}

QV_API int xtov_make_window_d(ZumenRecord* z, int mode, double wx1, double wy1, double wx2, double wy2, double dx1, double dy1, double dx2, double dy2)
{
    return ::xtov_make_window_d(z, mode, wx1, wy1, wx2, wy2, dx1, dy1, dx2, dy2);
}

QV_API double ymor_fn_gcx(ZumenHandle h, double x)
{
    return ::ymor_fn_gcx(h, x);
}

QV_API double xtov_fn_gcx(ZumenRecord* z, double x)
{
    return ::xtov_fn_gcx(z, x);
}

QV_API double ymor_fn_gcy(ZumenHandle h, double y)
{
    return ::ymor_fn_gcy(h, y);
}

QV_API double xtov_fn_gcy(ZumenRecord* z, double y)
{
    return ::xtov_fn_gcy(z, y);
}

QV_API int ymor_fn_mcx(ZumenHandle h, double x)
{
    return ::ymor_fn_mcx(h, x);
}

QV_API int xtov_fn_mcx(ZumenRecord* z, double x)
{
    return ::xtov_fn_mcx(z, x);
}

QV_API int ymor_fn_mcy(ZumenHandle h, double y)
{
    return ::ymor_fn_mcy(h, y);
}

QV_API int xtov_fn_mcy(ZumenRecord* z, double y)
{
    return ::xtov_fn_mcy(z, y);
}

QV_API double ymor_fn_mcl(ZumenHandle h, double length)
{
    return ::ymor_fn_mcl(h, length);
}

QV_API double xtov_fn_mcl(ZumenRecord* z, double length)
{
    return ::xtov_fn_mcl(z, length);
}

QV_API double ymor_fn_mcxr(ZumenHandle h, double x)
{
    return ::ymor_fn_mcxr(h, x);
}

QV_API double xtov_fn_mcxr(ZumenRecord* z, double x)
{
    return ::xtov_fn_mcxr(z, x);
}

QV_API double ymor_fn_mcyr(ZumenHandle h, double y)
{
    return ::ymor_fn_mcyr(h, y);
}

QV_API double xtov_fn_mcyr(ZumenRecord* z, double y)
{
    return ::xtov_fn_mcyr(z, y);
}

QV_API int ymor_disp_bscale(ZumenHandle h, HostDC dc, const char* word)
{
    return ::ymor_disp_bscale(h, dc, word);
}

QV_API int xtov_disp_bscale(ZumenRecord* z, void* dc, const char* word)
{
    return ::xtov_disp_bscale(z, dc, word);
}

QV_API int xtov_disp_black_pen_width(ZumenRecord* z, int color)
{
    return ::xtov_disp_black_pen_width(z, color);
}

QV_API int ymor_gdisp(ZumenHandle h, HostDC dc, int start, int rop, int paint_mode)
{
    return ::ymor_gdisp(h, dc, start, rop, paint_mode);
}

QV_API int xtov_gdisp(ZumenRecord* z, void* dc, int start, int rop, int paint_mode)
{
    return ::xtov_gdisp(z, dc, start, rop, paint_mode);
}

QV_API int ymor_gdisp_one(ZumenHandle h, HostDC dc, int index, int rop)
{
    return ::ymor_gdisp_one(h, dc, index, rop);
}

QV_API int xtov_gdisp_one(ZumenRecord* z, void* dc, int index, int rop)
{
    return ::xtov_gdisp_one(z, dc, index, rop);
}

QV_API int ymor_paint_all_layer(ZumenHandle h, HostDC dc, int start, int rop)
{
    return ::ymor_paint_all_layer(h, dc, start, rop);
}

QV_API int xtov_paint_all_layer(ZumenRecord* z, void* dc, int start, int rop)
{
    return ::xtov_paint_all_layer(z, dc, start, rop);
}

QV_API int ymor_paint_layer(ZumenHandle h, HostDC dc, int start, int rop, int first_layer, int last_layer, int color)
{
    return ::ymor_paint_layer(h, dc, start, rop, first_layer, last_layer, color);
}

QV_API int xtov_paint_layer(ZumenRecord* z, void* dc, int start, int rop, int first_layer, int last_layer, int color)
{
    return ::xtov_paint_layer(z, dc, start, rop, first_layer, last_layer, color);
}

QV_API int ymor_paint_group(ZumenHandle h, HostDC dc, int start, int rop, int group, int unused)
{
    return ::ymor_paint_group(h, dc, start, rop, group, unused);
}

QV_API int xtov_paint_group(ZumenRecord* z, void* dc, int start, int rop, int group, int unused)
{
    return ::xtov_paint_group(z, dc, start, rop, group, unused);
}

QV_API int ymor_gdisp_paint_by_zudat(ZumenHandle h, HostDC dc, int start, int rop)
{
    return ::ymor_gdisp_paint_by_zudat(h, dc, start, rop);
}

QV_API int xtov_gdisp_paint_by_zudat(ZumenRecord* z, void* dc, int start, int rop)
{
    return ::xtov_gdisp_paint_by_zudat(z, dc, start, rop);
}

QV_API int ymor_gdisp_paint_by_marker(ZumenHandle h, HostDC dc, int start, int rop)
{
    return ::ymor_gdisp_paint_by_marker(h, dc, start, rop);
}

QV_API int xtov_gdisp_paint_by_marker(ZumenRecord* z, void* dc, int start, int rop)
{
    return ::xtov_gdisp_paint_by_marker(z, dc, start, rop);
}

QV_API int ymor_set_layer(ZumenHandle h, int first, int last, int value)
{
    return ::ymor_set_layer(h, first, last, value);
}

QV_API int xtov_set_layer(ZumenRecord* z, int first, int last, int value)
{
    return ::xtov_set_layer(z, first, last, value);
}

QV_API int xtov_disp_or_not(ZumenRecord* z, int index)
{
    return ::xtov_disp_or_not(z, index);
}

QV_API int xtov_draw_link_line(ZumenRecord* z, void* dc, int start, int rop)
{
    return ::xtov_draw_link_line(z, dc, start, rop);
}

QV_API int ymor_draw_text_origin(ZumenHandle h, HostDC dc, int start, int rop)
{
    return ::ymor_draw_text_origin(h, dc, start, rop);
}

QV_API int xtov_draw_text_origin(ZumenRecord* z, void* dc, int start, int rop)
{
    return ::xtov_draw_text_origin(z, dc, start, rop);
}

QV_API int ymor_gsearch(ZumenHandle h, int start, double x, double y, double distance, int max_count, int* kinds, int* indexes, double* distances)
{
    return ::ymor_gsearch(h, start, x, y, distance, max_count, kinds, indexes, distances);
}

QV_API int xtov_gsearch(ZumenRecord* z, int start, double x, double y, double distance, int n, int* kinds, int* indexes, double* distances)
{
    return ::xtov_gsearch(z, start, x, y, distance, n, kinds, indexes, distances);
}

QV_API int ymor_search_point(ZumenHandle h, int start, double x, double y, double distance, int max_count, int* kinds, int* indexes, double* distances, double* px, double* py)
{
    return ::ymor_search_point(h, start, x, y, distance, max_count, kinds, indexes, distances, px, py);
}

QV_API int xtov_search_point(ZumenRecord* z, int start, double x, double y, double distance, int n, int* kinds, int* indexes, double* distances, double* xs, double* ys)
{
    return ::xtov_search_point(z, start, x, y, distance, n, kinds, indexes, distances, xs, ys);
}

QV_API int ymor_search_cross(ZumenHandle h, int start, double x, double y, double distance, double* px, double* py, double* found_distance, int* first, int* second)
{
    return ::ymor_search_cross(h, start, x, y, distance, px, py, found_distance, first, second);
}

QV_API int xtov_search_cross(ZumenRecord* z, int start, double x, double y, double distance, double* ox, double* oy, double* odistance, int* first, int* second)
{
    return ::xtov_search_cross(z, start, x, y, distance, ox, oy, odistance, first, second);
}

QV_API int ymor_inside_group(ZumenHandle h, double x, double y, int group, int start)
{
    return ::ymor_inside_group(h, x, y, group, start);
}

QV_API int xtov_inside_group(ZumenRecord* z, double x, double y, int group, int start)
{
    return ::xtov_inside_group(z, x, y, group, start);
}

QV_API int ymor_search_data(ZumenHandle h, int start, int kind, int layer, int group, int color, int style)
{
    return ::ymor_search_data(h, start, kind, layer, group, color, style);
}

QV_API int xtov_search_data(ZumenRecord* z, int start, int kind, int layer, int group, int color, int style)
{
    return ::xtov_search_data(z, start, kind, layer, group, color, style);
}

QV_API int ymor_search_keyword(ZumenHandle h, int start, const char* text)
{
    return ::ymor_search_keyword(h, start, text);
}

QV_API int xtov_search_keyword(ZumenRecord* z, int start, const char* text)
{
    return ::xtov_search_keyword(z, start, text);
}

QV_API int ymor_gatrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2)
{
    return ::ymor_gatrn(h, start, x1, y1, x2, y2);
}

QV_API int xtov_gatrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2)
{
    return ::xtov_gatrn(z, start, x1, y1, x2, y2);
}

QV_API int ymor_gcltrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2, double segment_tolerance, double primitive_tolerance)
{
    return ::ymor_gcltrn(h, start, x1, y1, x2, y2, segment_tolerance, primitive_tolerance);
}

QV_API int xtov_gcltrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2, double segment_tolerance, double primitive_tolerance)
{
    return ::xtov_gcltrn(z, start, x1, y1, x2, y2, segment_tolerance, primitive_tolerance);
}

QV_API int ymor_gptrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2)
{
    return ::ymor_gptrn(h, start, x1, y1, x2, y2);
}

QV_API int xtov_gptrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2)
{
    return ::xtov_gptrn(z, start, x1, y1, x2, y2);
}

QV_API int xtov_gcatrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2)
{
    return ::xtov_gcatrn(z, start, x1, y1, x2, y2);
}

QV_API int ymor_gsegm(ZumenHandle h, int start, int group)
{
    return ::ymor_gsegm(h, start, group);
}

QV_API int xtov_gsegm(ZumenRecord* z, int start, int group)
{
    return ::xtov_gsegm(z, start, group);
}

QV_API int ymor_gdxdy(ZumenHandle h, int start, double dx, double dy)
{
    return ::ymor_gdxdy(h, start, dx, dy);
}

QV_API int xtov_gdxdy(ZumenRecord* z, int start, double dx, double dy)
{
    return ::xtov_gdxdy(z, start, dx, dy);
}

QV_API int ymor_gbig(ZumenHandle h, int start, double px, double py, double sx, double sy)
{
    return ::ymor_gbig(h, start, px, py, sx, sy);
}

QV_API int xtov_gbig(ZumenRecord* z, int start, double px, double py, double sx, double sy)
{
    return ::xtov_gbig(z, start, px, py, sx, sy);
}

QV_API int ymor_grota(ZumenHandle h, int start, double px, double py, double angle)
{
    return ::ymor_grota(h, start, px, py, angle);
}

QV_API int xtov_grota(ZumenRecord* z, int start, double px, double py, double angle)
{
    return ::xtov_grota(z, start, px, py, angle);
}

QV_API int ymor_gpint(ZumenHandle h, int start, double dx, double dy, double x1, double y1, double x2, double y2)
{
    return ::ymor_gpint(h, start, dx, dy, x1, y1, x2, y2);
}

QV_API int xtov_gpint(ZumenRecord* z, int start, double dx, double dy, double x1, double y1, double x2, double y2)
{
    return ::xtov_gpint(z, start, dx, dy, x1, y1, x2, y2);
}

QV_API int xtov_gscl(ZumenRecord* z, int start, double x1, double y1, double x2, double y2, double segment_tolerance, double line_tolerance)
{
    return ::xtov_gscl(z, start, x1, y1, x2, y2, segment_tolerance, line_tolerance);
}

QV_API int xtov_gsncl(ZumenRecord* z, int start, double x1, double y1, double x2, double y2, double px, double py, int* start_side, int* end_side, double segment_tolerance, double line_tolerance)
{
    return ::xtov_gsncl(z, start, x1, y1, x2, y2, px, py, start_side, end_side, segment_tolerance, line_tolerance);
}

QV_API int xtov_henkei(ZumenRecord* z, int start, double px, double py, double sx, double sy, double angle, double ox, double oy, int mode)
{
    return ::xtov_henkei(z, start, px, py, sx, sy, angle, ox, oy, mode);
}

QV_API int ymor_gbaketu(ZumenHandle h, int start)
{
    return ::ymor_gbaketu(h, start);
}

QV_API int xtov_gbaketu(ZumenRecord* z, int start)
{
    return ::xtov_gbaketu(z, start);
}

QV_API int ymor_gmxmn(ZumenHandle h, int start, double* xmin, double* ymin, double* xmax, double* ymax)
{
    return ::ymor_gmxmn(h, start, xmin, ymin, xmax, ymax);
}

QV_API int xtov_gmxmn(ZumenRecord* z, int start, double* xmin, double* ymin, double* xmax, double* ymax)
{
    return ::xtov_gmxmn(z, start, xmin, ymin, xmax, ymax);
}

QV_API int ymor_sort_polyline(ZumenHandle h, int start, int layer, int group, int* first, int* end)
{
    return ::ymor_sort_polyline(h, start, layer, group, first, end);
}

QV_API int xtov_sort_polyline(ZumenRecord* z, int start, int layer, int group, int* first_out, int* end_out)
{
    return ::xtov_sort_polyline(z, start, layer, group, first_out, end_out);
}

QV_API int xtov_change_new_link_code(ZumenRecord* z, int start)
{
    return ::xtov_change_new_link_code(z, start);
}

QV_API int right_left(double px, double py, double sx, double sy, double ex, double ey, double tolerance)
{
    return ::right_left(px, py, sx, sy, ex, ey, tolerance);
}

QV_API int xtov_cross_point_by_primitive(ZumenRecord* z, int i, int j, double* x, double* y, double* x2, double* y2)
{
    return ::xtov_cross_point_by_primitive(z, i, j, x, y, x2, y2);
}

QV_API float xtov_basic_float(const unsigned char* bytes)
{
    return ::xtov_basic_float(bytes);
}

QV_API int xcf_cross_arc_arc(double cx1, double cy1, double r1, double start1, double end1, double cx2, double cy2, double r2, double start2, double end2, double* xs, double* ys, double tolerance)
{
    return ::xcf_cross_arc_arc(cx1, cy1, r1, start1, end1, cx2, cy2, r2, start2, end2, xs, ys, tolerance);
}

QV_API int xcf_cross_line_arc(double x1, double y1, double x2, double y2, double cx, double cy, double r, double start, double end, double* xs, double* ys, double tolerance)
{
    return ::xcf_cross_line_arc(x1, y1, x2, y2, cx, cy, r, start, end, xs, ys, tolerance);
}

QV_API int xcf_line_clip_by_circle(double cx, double cy, double r, double x1, double y1, double x2, double y2, int* count, int* flags, double* xs, double* ys, double extension)
{
    return ::xcf_line_clip_by_circle(cx, cy, r, x1, y1, x2, y2, count, flags, xs, ys, extension);
}

QV_API int xfc_arc_clip_by_arc(double cx1, double cy1, double r1, double start1, double end1, double cx2, double cy2, double r2, double start2, double end2, int* count, int* flags, double* angles)
{
    return ::xfc_arc_clip_by_arc(cx1, cy1, r1, start1, end1, cx2, cy2, r2, start2, end2, count, flags, angles);
}

QV_API int xfc_arc_clip_by_rect(double xmin, double ymin, double xmax, double ymax, double cx, double cy, double r, double start, double end, int* count, int* flags, double* angles)
{
    return ::xfc_arc_clip_by_rect(xmin, ymin, xmax, ymax, cx, cy, r, start, end, count, flags, angles);
}

QV_API int xfc_cross_or_not(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* ox, double* oy, double tolerance1, double tolerance2)
{
    return ::xfc_cross_or_not(x1, y1, x2, y2, x3, y3, x4, y4, ox, oy, tolerance1, tolerance2);
}

QV_API int xfc_line_clip_by_rect(double xmin, double ymin, double xmax, double ymax, double x1, double y1, double x2, double y2, double* ox1, double* oy1, double* ox2, double* oy2)
{
    return ::xfc_line_clip_by_rect(xmin, ymin, xmax, ymax, x1, y1, x2, y2, ox1, oy1, ox2, oy2);
}

QV_API int ymor_kiritori_by_rect(ZumenHandle h, int start, int mode, double xmin, double ymin, double xmax, double ymax, int frame_mode)
{
    return ::ymor_kiritori_by_rect(h, start, mode, xmin, ymin, xmax, ymax, frame_mode);
}

QV_API int xtov_kiritori_by_rect(ZumenRecord* z, int start, int mode, double xmin, double ymin, double xmax, double ymax, int frame_mode)
{
    return ::xtov_kiritori_by_rect(z, start, mode, xmin, ymin, xmax, ymax, frame_mode);
}

QV_API int ymor_kiritori_by_circle(ZumenHandle h, int start, int mode, double cx, double cy, double radius, int frame_mode)
{
    return ::ymor_kiritori_by_circle(h, start, mode, cx, cy, radius, frame_mode);
}

QV_API int xtov_kiritori_by_circle(ZumenRecord* z, int start, int mode, double cx, double cy, double radius, int frame_mode)
{
    return ::xtov_kiritori_by_circle(z, start, mode, cx, cy, radius, frame_mode);
}

QV_API int ymor_get_text_4point(ZumenHandle h, int index, double* x0, double* y0, double* x1, double* y1, double* x2, double* y2, double* x3, double* y3)
{
    return ::ymor_get_text_4point(h, index, x0, y0, x1, y1, x2, y2, x3, y3);
}

QV_API int xtov_get_text_4point(ZumenRecord* z, int index, double* x0, double* y0, double* x1, double* y1, double* x2, double* y2, double* x3, double* y3)
{
    return ::xtov_get_text_4point(z, index, x0, y0, x1, y1, x2, y2, x3, y3);
}

QV_API int ymor_set_text_font(ZumenHandle h, int slot, const char* name)
{
    return ::ymor_set_text_font(h, slot, name);
}

QV_API int xtov_set_text_font(ZumenRecord* z, int slot, const char* name)
{
    return ::xtov_set_text_font(z, slot, name);
}

QV_API int ymor_get_text_font(ZumenHandle h, int slot, char* buffer)
{
    return ::ymor_get_text_font(h, slot, buffer);
}

QV_API int xtov_get_text_font(ZumenRecord* z, int slot, char* buffer)
{
    return ::xtov_get_text_font(z, slot, buffer);
}

QV_API int ymor_get_font(ZumenHandle h, int index, char* buffer)
{
    return ::ymor_get_font(h, index, buffer);
}

QV_API int xtov_get_font(ZumenRecord* z, int index, char* buffer)
{
    return ::xtov_get_font(z, index, buffer);
}

QV_API int xtov_get_oozappa_text_area(ZumenRecord* z, int index, double* box, int estimate_mode)
{
    return ::xtov_get_oozappa_text_area(z, index, box, estimate_mode);
}

QV_API int xtov_make_text_line(ZumenRecord* z, void* dc, int index, int target, int rop)
{
    return ::xtov_make_text_line(z, dc, index, target, rop);
}

QV_API TovFontHandle tovfont_open(void)
{
    return ::tovfont_open();
}

QV_API int tovfont_close(TovFontHandle h)
{
    return ::tovfont_close(h);
}

QV_API StrokeFontStore* tovfont_lock(TovFontHandle h)
{
    return ::tovfont_lock(h);
}

QV_API void tovfont_unlock(TovFontHandle h)
{
    ::tovfont_unlock(h);
}

QV_API int tovfont_load_ank(TovFontHandle h, const char* folder)
{
    return ::tovfont_load_ank(h, folder);
}

QV_API int tovfont_load_kanji(TovFontHandle h, const char* folder)
{
    return ::tovfont_load_kanji(h, folder);
}

QV_API int xtov_input_string(char* text, char* token, const char* s1, const char* s2, const char* s3, const char* s4, const char* s5, const char* s6, const char* s7)
{
    return ::xtov_input_string(text, token, s1, s2, s3, s4, s5, s6, s7);
}

QV_API int xtov_instr(int start, const char* text, const char* pattern)
{
    return ::xtov_instr(start, text, pattern);
}

QV_API char* xtov_mid_string(const char* text, int start, int count, char* buffer)
{
    return ::xtov_mid_string(text, start, count, buffer);
}

QV_API char* xtov_right_string(const char* text, int count, char* buffer)
{
    return ::xtov_right_string(text, count, buffer);
}

QV_API char* xtov_string_string(int count, const char* text, char* buffer)
{
    return ::xtov_string_string(count, text, buffer);
}

QV_API char* xtov_str_string(double value, int leading_mode, char* buffer)
{
    return ::xtov_str_string(value, leading_mode, buffer);
}

QV_API char* xtov_new_mid_string(char* old, const char* text, int start, int count)
{
    return ::xtov_new_mid_string(old, text, start, count);
}

QV_API char* xtov_new_right_string(char* old, const char* text, int count)
{
    return ::xtov_new_right_string(old, text, count);
}

QV_API char* xtov_new_string_string(char* old, int count, const char* text)
{
    return ::xtov_new_string_string(old, count, text);
}

QV_API char* xtov_new_string_memory(char* old, int size)
{
    return ::xtov_new_string_memory(old, size);
}

QV_API char* xtov_new_kacnv_string(char* old, const char* text)
{
    return ::xtov_new_kacnv_string(old, text);
}

QV_API char* xtov_new_akcnv_string(char* old, const char* text)
{
    return ::xtov_new_akcnv_string(old, text);
}

QV_API int ymor_cboard_copy(ZumenHandle h, int start)
{
    return ::ymor_cboard_copy(h, start);
}

QV_API int xtov_cboard_copy(ZumenRecord* z, int start)
{
    return ::xtov_cboard_copy(z, start);
}

QV_API int ymor_cboard_paste(ZumenHandle h, int index)
{
    return ::ymor_cboard_paste(h, index);
}

QV_API int xtov_cboard_paste(ZumenRecord* z, int target)
{
    return ::xtov_cboard_paste(z, target);
}

QV_API int ymor_dimconv_write(ZumenHandle h, const char* path, int start)
{
    return ::ymor_dimconv_write(h, path, start);
}

QV_API int xtov_dimconv_write(ZumenRecord* z, const char* path, int start)
{
    return ::xtov_dimconv_write(z, path, start);
}

QV_API int ymor_dimconv_read(ZumenHandle h, const char* path, int index)
{
    return ::ymor_dimconv_read(h, path, index);
}

QV_API int xtov_dimconv_read(ZumenRecord* z, const char* path, int index)
{
    return ::xtov_dimconv_read(z, path, index);
}

QV_API int xtov_get_link_attribute(ZumenRecord* z, int index, int* link, int* numeric, int* grouping, int* no_padding, int* rounding, int* unit, int* decimals)
{
    return ::xtov_get_link_attribute(z, index, link, numeric, grouping, no_padding, rounding, unit, decimals);
}

QV_API int xtov_set_link_attribute(ZumenRecord* z, int index, int link, int numeric, int grouping, int no_padding, int rounding, int unit, int decimals)
{
    return ::xtov_set_link_attribute(z, index, link, numeric, grouping, no_padding, rounding, unit, decimals);
}

QV_API int xtov_set_dimstring(ZumenRecord* z, void* dc, int rop, int rewrite, int line, int text, int format, int decimals, int grouping, int unit, int no_padding, int link)
{
    return ::xtov_set_dimstring(z, dc, rop, rewrite, line, text, format, decimals, grouping, unit, no_padding, link);
}

QV_API int xtov_change_dimstring_d(ZumenRecord* z, void* dc, int unused, int line, int text, int target)
{
    return ::xtov_change_dimstring_d(z, dc, unused, line, text, target);
}

QV_API char* xtov_new_marume(char* old, double value, int format, int decimals, int unit, int grouping, int area, int no_padding)
{
    return ::xtov_new_marume(old, value, format, decimals, unit, grouping, area, no_padding);
}

QV_API int ymor_read(ZumenHandle h, const char* path, int start)
{
    return ::ymor_read(h, path, start);
}

QV_API int xtov_read(ZumenRecord* z, const char* path, int start)
{
    return ::xtov_read(z, path, start);
}

QV_API int ymor_write(ZumenHandle h, const char* path, int start, double gyp_unit)
{
    return ::ymor_write(h, path, start, gyp_unit);
}

QV_API int xtov_write(ZumenRecord* z, const char* path, int start, double gyp_unit)
{
    return ::xtov_write(z, path, start, gyp_unit);
}

QV_API int ymor_equ(ZumenHandle target, ZumenHandle source)
{
    return ::ymor_equ(target, source);
}

QV_API int xtov_equ(ZumenRecord* target, const ZumenRecord* source)
{
    return ::xtov_equ(target, source);
}

QV_API int xfc_read_mem(const char* path, double* values, int32_t* shown, int32_t* locked, char* comment)
{
    return ::xfc_read_mem(path, values, shown, locked, comment);
}

QV_API int xtov_do_key_command(const char* text)
{
    return ::xtov_do_key_command(text);
}

QV_API StrokeFontStore* ymor_link_tovfont(ZumenHandle h, TovFontHandle font, const char* word)
{
    return ::ymor_link_tovfont(h, font, word);
}

}  // namespace qv_exports
