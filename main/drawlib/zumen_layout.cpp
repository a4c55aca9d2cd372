/*
 * Translates byte offsets of the record's 32-bit layout into addresses inside ZumenRecord as it is
 * built here. A table lists the fields with their 32-bit offset, size and type, and the compiler
 * supplies the real offset of each. zumen_field_at searches that table, zumen_address_at turns a
 * hit into an address, and the two int table functions number the record in 4-byte steps from a
 * fixed base on top of that. An offset that falls in a gap, or on a field of an unfitting type,
 * gives null instead of an address.
 */
#include "main/drawlib/zumen_layout.h"

#include <cstddef>

namespace {

// The field name gives both the text and the real offset, so the two cannot drift apart when
// ZumenRecord is rearranged. The 32-bit offset and size are written by hand and must stay as the
// old layout has them.
#define ZF(field, off, size, type) {#field, off, size, type, static_cast<int>(offsetof(ZumenRecord, field))}

// Every field of the record with its 32-bit offset and size, in order.
const ZumenFieldInfo kFields[] = {
    ZF(pen_cache, 0, 1728, ZF_PTR),
    ZF(real_draw, 1736, 4, ZF_INT),
    ZF(lock_layer_color, 1740, 4, ZF_INT),
    ZF(draw_kind_sw, 1744, 1024, ZF_INT),
    ZF(pen_flush_sw, 2768, 4, ZF_INT),
    ZF(font_store, 2772, 4, ZF_PTR),
    ZF(back_color, 2776, 4, ZF_INT),
    ZF(dot_skip_counter, 2780, 4, ZF_INT),
    ZF(draw_counter, 2784, 4, ZF_INT),
    ZF(draw_limit, 2788, 4, ZF_INT),
    ZF(draw_kanji_mode, 2792, 4, ZF_INT),
    ZF(draw_ank_mode, 2796, 4, ZF_INT),
    ZF(print_device, 2800, 4, ZF_INT),
    ZF(device_dpi, 2808, 8, ZF_DOUBLE),
    ZF(device_dc, 2816, 4, ZF_PTR),
    ZF(pattern_last_x, 2824, 8, ZF_DOUBLE),
    ZF(pattern_last_y, 2832, 8, ZF_DOUBLE),
    ZF(display_prep_value, 2840, 8, ZF_DOUBLE),
    ZF(display_switch_a, 2856, 4, ZF_INT),
    ZF(line_style_data, 2864, 1152, ZF_DOUBLE),
    ZF(pattern_pos, 4016, 8, ZF_DOUBLE),
    ZF(pattern_index, 4024, 4, ZF_INT),
    ZF(pattern_style, 4028, 4, ZF_INT),
    ZF(clipboard_format, 4032, 4, ZF_INT),
    ZF(active_layer, 4036, 4, ZF_INT),
    ZF(active_group, 4040, 4, ZF_INT),
    ZF(active_color, 4044, 4, ZF_INT),
    ZF(active_style, 4048, 4, ZF_INT),
    ZF(saved_active, 4052, 16, ZF_INT),
    ZF(layer_stack, 4068, 40, ZF_PTR),
    ZF(layer_stack_top, 4108, 4, ZF_INT),
    ZF(last_end, 4120, 4, ZF_INT),
    ZF(disp_pen_width, 4124, 4, ZF_INT),
    ZF(paint_from, 4128, 4, ZF_INT),
    ZF(disp_mode, 4132, 4, ZF_INT),
    ZF(disp_line_color, 4136, 4, ZF_INT),
    ZF(disp_layer_number, 4140, 4, ZF_INT),
    ZF(disp_text_color, 4144, 4, ZF_INT),
    ZF(disp_paint_color, 4148, 4, ZF_INT),
    ZF(disp_bscale, 4152, 8, ZF_DOUBLE),
    ZF(disp_bscale_saved, 4160, 8, ZF_DOUBLE),
    ZF(trans_dx, 4168, 8, ZF_DOUBLE),
    ZF(trans_dy, 4176, 8, ZF_DOUBLE),
    ZF(dvxmin, 4184, 8, ZF_DOUBLE),
    ZF(dvymin, 4192, 8, ZF_DOUBLE),
    ZF(dvxmax, 4200, 8, ZF_DOUBLE),
    ZF(dvymax, 4208, 8, ZF_DOUBLE),
    ZF(dv_width, 4216, 8, ZF_DOUBLE),
    ZF(dv_height, 4224, 8, ZF_DOUBLE),
    ZF(dw_width, 4232, 8, ZF_DOUBLE),
    ZF(dw_height, 4240, 8, ZF_DOUBLE),
    ZF(default_color, 4256, 64, ZF_INT),
    ZF(default_width, 4320, 64, ZF_INT),
    ZF(print_pen_color, 4384, 64, ZF_INT),
    ZF(pen_color, 4448, 64, ZF_INT),
    ZF(pen_width, 4512, 64, ZF_INT),
    ZF(kanji_font_data, 4576, 64, ZF_PTR),
    ZF(kanji_font_kind, 4640, 64, ZF_INT),
    ZF(text_res, 4704, 64, ZF_INT),
    ZF(unused_4768, 4768, 64, ZF_INT),
    ZF(text_back, 4832, 64, ZF_INT),
    ZF(kanji_font_name, 4896, 512, ZF_CHAR),
    ZF(ank_font_data, 5408, 64, ZF_PTR),
    ZF(ank_font_kind, 5472, 64, ZF_INT),
    ZF(ank_res, 5536, 64, ZF_INT),
    ZF(unused_5600, 5600, 64, ZF_INT),
    ZF(ank_back, 5664, 64, ZF_INT),
    ZF(ank_font_name, 5728, 512, ZF_CHAR),
    ZF(pen_style, 6240, 36, ZF_INT),
    ZF(layer_exist, 6276, 1024, ZF_INT),
    ZF(paint_layer_color, 7300, 1024, ZF_INT),
    ZF(search_from, 8324, 4, ZF_INT),
    ZF(by_ura_layer, 8328, 4, ZF_INT),
    ZF(by_lock_layer, 8332, 4, ZF_INT),
    ZF(by_command, 8336, 4, ZF_INT),
    ZF(by_layer, 8340, 4, ZF_INT),
    ZF(by_group, 8344, 4, ZF_INT),
    ZF(by_color, 8348, 4, ZF_INT),
    ZF(by_style, 8352, 4, ZF_INT),
    ZF(by_all, 8356, 4, ZF_INT),
    ZF(value_ptr, 8360, 4, ZF_PTR),
    ZF(value_type, 8364, 4, ZF_INT),
    ZF(max, 8368, 4, ZF_INT),
    ZF(mau, 8372, 4, ZF_INT),
    ZF(mat, 8376, 4, ZF_INT),
    ZF(mem, 8384, 8, ZF_DOUBLE),
    ZF(header, 8392, 4096, ZF_DOUBLE),
    ZF(version, 12488, 8, ZF_DOUBLE),
    ZF(plot_scale, 12496, 8, ZF_DOUBLE),
    ZF(gentenx, 12504, 8, ZF_DOUBLE),
    ZF(genteny, 12512, 8, ZF_DOUBLE),
    ZF(header_tables, 12520, 240, ZF_DOUBLE),
    ZF(header_values, 12760, 48, ZF_DOUBLE),
    ZF(dwxmin, 12808, 8, ZF_DOUBLE),
    ZF(dwymin, 12816, 8, ZF_DOUBLE),
    ZF(dwxmax, 12824, 8, ZF_DOUBLE),
    ZF(dwymax, 12832, 8, ZF_DOUBLE),
    ZF(disp_layer, 12840, 1024, ZF_INT),
    ZF(print_scale, 13864, 8, ZF_DOUBLE),
    ZF(print_values, 13872, 16, ZF_DOUBLE),
    ZF(lock_layer, 13888, 1024, ZF_INT),
    ZF(view_xmin, 14912, 72, ZF_DOUBLE),
    ZF(view_ymin, 14984, 72, ZF_DOUBLE),
    ZF(view_xmax, 15056, 72, ZF_DOUBLE),
    ZF(drawing_comment, 15128, 256, ZF_CHAR),
    ZF(slot_array, 15384, 28, ZF_PTR),
    ZF(exec_path, 15412, 512, ZF_CHAR),
    ZF(file_path, 15924, 512, ZF_CHAR),
    ZF(file_drive, 16436, 256, ZF_CHAR),
    ZF(file_dir, 16692, 512, ZF_CHAR),
    ZF(file_name, 17204, 128, ZF_CHAR),
    ZF(file_ext, 17332, 128, ZF_CHAR),
    ZF(gyp_header_keep, 17460, 4, ZF_PTR),
    ZF(spare_block, 17464, 4, ZF_PTR),
    ZF(trans_cx, 17472, 8, ZF_DOUBLE),
    ZF(trans_cy, 17480, 8, ZF_DOUBLE),
    ZF(trans_sx, 17488, 8, ZF_DOUBLE),
    ZF(trans_sy, 17496, 8, ZF_DOUBLE),
    ZF(trans_angle, 17504, 8, ZF_DOUBLE),
    ZF(trans_sin, 17512, 8, ZF_DOUBLE),
    ZF(trans_cos, 17520, 8, ZF_DOUBLE),
    ZF(polyline_sort_state, 17528, 8, ZF_INT),
    ZF(prev_rop, 17536, 4, ZF_INT),
    ZF(pen_row_color, 17548, 192, ZF_INT),
    ZF(paint_mode, 17740, 4, ZF_INT),
    ZF(paste_tab, 17744, 4, ZF_INT),
    ZF(edit_flag, 17748, 4, ZF_INT),
    ZF(view_ymax, 17752, 72, ZF_DOUBLE),
    ZF(view_aspect, 17824, 8, ZF_DOUBLE),
    ZF(marker_paint, 17832, 4, ZF_INT),
    ZF(control_text_write, 17836, 4, ZF_INT),
    ZF(pen_width_sw, 17840, 4, ZF_INT),
    ZF(pen_width_mili, 17848, 128, ZF_DOUBLE),
    ZF(pen_bold, 17976, 64, ZF_INT),
    ZF(meta_dpi, 18040, 8, ZF_DOUBLE),
    ZF(dot_skip_limit, 18048, 4, ZF_INT),
    ZF(meta_type, 18052, 4, ZF_INT),
    ZF(limit_frame_sw, 18056, 4, ZF_INT),
    ZF(limit_frame, 18064, 32, ZF_DOUBLE),
    ZF(big_view_sw, 18096, 4, ZF_INT),
    ZF(arc_gdi_limit, 18100, 4, ZF_INT),
    ZF(saved_control_text_write, 18104, 4, ZF_INT),
    ZF(arc_polyline_sw, 18108, 4, ZF_INT),
    ZF(control_text_read, 18112, 4, ZF_INT),
    ZF(last_win_dot_sw, 18116, 4, ZF_INT),
    ZF(paint_flame_sw, 18120, 4, ZF_INT),
    ZF(text_orgin_disp_sw, 18124, 4, ZF_INT),
    ZF(text_orgin_disp_size, 18128, 8, ZF_DOUBLE),
    ZF(gmxmn_center_sw, 18136, 4, ZF_INT),
    ZF(circle_fill_mode, 18140, 4, ZF_INT),
    ZF(fill_circle_layer, 18144, 1024, ZF_INT),
    ZF(pen_row_width, 19168, 192, ZF_INT),
    ZF(pen_row_style, 19360, 192, ZF_INT),
    ZF(pen_row_last, 19552, 4, ZF_INT),
    ZF(layer_paint_jun, 19556, 4, ZF_INT),
    ZF(group_paint_jun, 19560, 4, ZF_INT),
    ZF(header_extra, 19568, 56, ZF_DOUBLE),
    ZF(disp_font_box_limit, 19624, 8, ZF_DOUBLE),
    ZF(print_real_draw, 19632, 4, ZF_INT),
    ZF(white_outline_sw, 19636, 4, ZF_INT),
    ZF(default_width_copy, 19640, 64, ZF_INT),
    ZF(pen_width_dot_white, 19704, 64, ZF_INT),
    ZF(pen_width_mili_ptr, 19768, 4, ZF_PTR),
    ZF(pen_width_mili_white, 19776, 128, ZF_DOUBLE),
    ZF(pen_white_width_sw, 19904, 4, ZF_INT),
    ZF(box_kanji, 19908, 4, ZF_INT),
    ZF(disp_moji_max_size, 19912, 4, ZF_INT),
    ZF(text_work_bitmap_limit, 19916, 4, ZF_INT),
    ZF(text_work_dc, 19920, 4, ZF_INT),
    ZF(lf_height_type, 19924, 4, ZF_INT),
    ZF(crt_dpi, 19928, 8, ZF_DOUBLE),
    ZF(disp_text_angle_sw, 19936, 4, ZF_INT),
    ZF(ext_pen_sw, 19940, 4, ZF_INT),
    ZF(ext_pen_endcap, 19944, 4, ZF_INT),
    ZF(ext_pen_join, 19948, 4, ZF_INT),
    ZF(link_line_disp_sw, 19952, 4, ZF_INT),
    ZF(arc_snap_angle_deg, 19960, 8, ZF_DOUBLE),
    ZF(active_stack, 19968, 4, ZF_PTR),
    ZF(active_stack_top, 19972, 4, ZF_INT),
    ZF(active_stack_bottom, 19976, 4, ZF_INT),
    ZF(baketu_mode, 19980, 4, ZF_INT),
    ZF(layer_name, 19984, 1024, ZF_PTR),
    ZF(layer_color, 21008, 1024, ZF_INT),
    ZF(layer_style, 22032, 1024, ZF_INT),
    ZF(layer_group_name, 23056, 1024, ZF_PTR),
    ZF(lock_paint_same_color_sw, 24080, 4, ZF_INT),
    ZF(image_enable, 24084, 4, ZF_INT),
    ZF(image_cache_limit, 24088, 4, ZF_INT),
    ZF(image_cache_size, 24092, 4, ZF_PTR),
    ZF(image_cache_time, 24096, 4, ZF_PTR),
    ZF(image_cache_count, 24100, 4, ZF_INT),
    ZF(image_cache_capacity, 24104, 4, ZF_INT),
    ZF(image_cache_image, 24108, 4, ZF_PTR),
    ZF(image_cache_name, 24112, 4, ZF_PTR),
    ZF(display_switch_b, 24116, 4, ZF_INT),
    ZF(text_first_sw, 24120, 4, ZF_INT),
    ZF(edge_layers_free_sw, 24124, 4, ZF_INT),
    ZF(layer_order_paint, 24128, 4, ZF_INT),
    ZF(font_width_factor, 24136, 256, ZF_DOUBLE),
    ZF(layer_order_up, 24392, 4, ZF_INT),
    ZF(hide_style8_sw, 24396, 4, ZF_INT),
    ZF(only_style8_sw, 24400, 4, ZF_INT),
    ZF(file_folder_label, 24404, 256, ZF_CHAR),
    ZF(not_paint_close_sw, 24660, 4, ZF_INT),
    ZF(by_kind, 24664, 4, ZF_INT),
};
#undef ZF

// Follows the table by itself when a row is added. A new row has to go in at its place by 32-bit
// offset, without overlapping its neighbours, or the binary search misses fields.
constexpr int kFieldCount = static_cast<int>(sizeof kFields / sizeof kFields[0]);

}  // namespace

// Finds the field that covers a 32-bit offset, at its first byte or anywhere inside it. Offset
// 4456 lies in pen_color, which runs from 4448 to 4511. The result points into the constant table
// and is not to be freed.
const ZumenFieldInfo* zumen_field_at(int offset32)
{
    if (offset32 < 0 || offset32 >= ZUMEN_RECORD_SIZE32) return nullptr;
    // Binary search over the ordered table.
    int lo = 0, hi = kFieldCount - 1;
    // Each round drops the half that cannot hold the offset. The three cases are before the field,
    // behind its last byte, and inside it; the end is exclusive, so 1740 belongs to
    // lock_layer_color and no longer to real_draw (1736 plus 4).
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        const ZumenFieldInfo& f = kFields[mid];
        if (offset32 < f.offset32)
            hi = mid - 1;
        else if (offset32 >= f.offset32 + f.size32)
            lo = mid + 1;
        else
            return &f;
    }
    // Reached for offsets between fields: pen_cache ends at 1728 and real_draw starts at 1736, so
    // 1728 to 1735 belong to no field.
    return nullptr;
}

// Gives the address of the byte that offset32 named in the 32-bit layout, or null. The offset need
// not be the start of an element, so a caller that wants a whole int or double has to pass an
// aligned one. type may be null, and is written only on success.
void* zumen_address_at(ZumenRecord* z, int offset32, ZumenFieldType* type)
{
    const ZumenFieldInfo* f = zumen_field_at(offset32);
    // Pointer fields are refused: their listed sizes count 4 bytes a pointer, so distances inside
    // such a field do not carry over to a build with wider pointers.
    if (!f || f->type == ZF_PTR) return nullptr;
    if (type) *type = f->type;
    // Ints, doubles and chars have the same size in both layouts, so the distance from the field's
    // start can be added unchanged. For 4456 it is 8, which leads to pen_color[2].
    return reinterpret_cast<char*>(z) + f->offset64 + (offset32 - f->offset32);
}

// Entry k of the record seen as a run of 4-byte ints from ZUMEN_INT_TABLE_OFFSET32 on. Null when
// the entry falls on a gap or on a field that is not of ints; doubles are reached through
// zumen_int_table_double.
int32_t* zumen_int_table(ZumenRecord* z, int k)
{
    // A negative k could otherwise reach fields that lie before the table's base and return them
    // as entries.
    if (k < 0) return nullptr;
    ZumenFieldType type{};
    void* p = zumen_address_at(z, ZUMEN_INT_TABLE_OFFSET32 + 4 * k, &type);
    // Without the type check, half of a double or four characters would be handed out as an int.
    if (!p || type != ZF_INT) return nullptr;
    return static_cast<int32_t*>(p);
}

// The counterpart for doubles. k still counts 4-byte steps, so a double takes up two consecutive
// values of k, and only the first of them is accepted.
double* zumen_int_table_double(ZumenRecord* z, int k)
{
    if (k < 0) return nullptr;
    const int offset32 = ZUMEN_INT_TABLE_OFFSET32 + 4 * k;
    // The field itself is looked up here rather than its address, because the check below needs
    // the field's start.
    const ZumenFieldInfo* f = zumen_field_at(offset32);
    // Only the start of a double passes. In line_style_data, which starts at 2864, offset 2872 is
    // 8 bytes in and gives the second double; 2868 is 4 bytes in and gives null.
    if (!f || f->type != ZF_DOUBLE || (offset32 - f->offset32) % 8 != 0) return nullptr;
    return reinterpret_cast<double*>(reinterpret_cast<char*>(z) + f->offset64 +
                                     (offset32 - f->offset32));
}
