/*
 * Makes one drawing record take over the settings of another by assigning them field by field.
 * ymor_equ locks two handles and passes the records to xtov_equ, which copies values and fixed
 * arrays directly, rebuilds layer names through drawing_settings_copy_copy_name and re-aims the
 * width-table pointer. The list is written by hand: a field that is not in it, such as last_end or
 * slot_array, keeps the target's value, and a new setting has to be added here to be carried over.
 */
#include "main/files/format/drawing_settings_copy.h"

#include <cstring>

#include "main/base/basic_utils.h"

namespace {

// Taking both arrays by reference makes the compiler check that element type and length agree, and
// lets sizeof dst give the whole array, where a pointer parameter would give only the pointer's
// size. The bytes are copied as they are, so this suits plain values, not elements that own
// memory.
template <class T, size_t N>
void copy_array(T (&dst)[N], const T (&src)[N])
{
    std::memcpy(dst, src, sizeof dst);
}

// The name is passed by reference because the rebuilt string may sit at another address, which has
// to go back into the record.
void drawing_settings_copy_copy_name(char*& dst, const char* src)
{
    // A missing source name counts as empty, so strcmp gets a real string; a null target does not
    // match it and is still built.
    if (src == nullptr) src = "";
    if (dst != nullptr && std::strcmp(dst, src) == 0) return;
    dst = host_string_build(dst, src, nullptr, 0);
}

}  // namespace

// pen_width_mili_ptr is chosen afresh by comparing the source's pointer with the source's white
// table: a match selects the target's own white table, and any other value, null included, selects
// the target's pen_width_mili. Copying the pointer itself would leave the target reading widths
// from the source record.
int xtov_equ(ZumenRecord* t, const ZumenRecord* s)
{
    // A null record or a copy onto itself changes nothing yet still returns 1, so the result does
    // not tell whether a copy took place. Leaving early for t == s also keeps memcpy away from
    // overlapping arrays.
    if (!t || !s || t == s) return 1;
    // Display values.
    t->marker_paint = s->marker_paint;
    t->real_draw = s->real_draw;
    t->lock_layer_color = s->lock_layer_color;
    t->back_color = s->back_color;
    t->draw_limit = s->draw_limit;
    t->draw_kanji_mode = s->draw_kanji_mode;
    t->draw_ank_mode = s->draw_ank_mode;
    t->print_device = s->print_device;
    t->device_dpi = s->device_dpi;
    copy_array(t->line_style_data, s->line_style_data);

    // Active attributes and the ints beside them.
    t->active_layer = s->active_layer;
    t->active_group = s->active_group;
    t->active_color = s->active_color;
    t->active_style = s->active_style;
    copy_array(t->saved_active, s->saved_active);
    t->gyp_unit_request = s->gyp_unit_request;

    t->disp_pen_width = s->disp_pen_width;
    t->disp_mode = s->disp_mode;
    t->disp_line_color = s->disp_line_color;
    t->disp_layer_number = s->disp_layer_number;
    t->disp_text_color = s->disp_text_color;
    t->disp_paint_color = s->disp_paint_color;
    t->disp_bscale = s->disp_bscale;
    t->dvxmin = s->dvxmin;
    t->dvymin = s->dvymin;
    t->dvxmax = s->dvxmax;
    t->dvymax = s->dvymax;

    // Pen and text tables and font names.
    copy_array(t->default_color, s->default_color);
    copy_array(t->default_width, s->default_width);
    copy_array(t->print_pen_color, s->print_pen_color);
    copy_array(t->pen_color, s->pen_color);
    copy_array(t->pen_width, s->pen_width);
    copy_array(t->kanji_font_kind, s->kanji_font_kind);
    copy_array(t->text_res, s->text_res);
    copy_array(t->text_back, s->text_back);
    copy_array(t->kanji_font_name, s->kanji_font_name);
    copy_array(t->ank_font_kind, s->ank_font_kind);
    copy_array(t->ank_res, s->ank_res);
    copy_array(t->ank_back, s->ank_back);
    copy_array(t->ank_font_name, s->ank_font_name);
    copy_array(t->paint_layer_color, s->paint_layer_color);

    // Search filter.
    t->search_from = s->search_from;
    t->by_ura_layer = s->by_ura_layer;
    t->by_lock_layer = s->by_lock_layer;
    t->by_command = s->by_command;
    t->by_layer = s->by_layer;
    t->by_group = s->by_group;
    t->by_color = s->by_color;
    t->by_style = s->by_style;
    t->by_all = s->by_all;

    // Header block and the values it mirrors.
    copy_array(t->header, s->header);
    // These fields are copied as well as the block, not derived from it, so the target keeps
    // whatever relation the two had in the source.
    t->version = s->version;
    t->plot_scale = s->plot_scale;
    t->gentenx = s->gentenx;
    t->genteny = s->genteny;
    copy_array(t->header_tables, s->header_tables);
    copy_array(t->header_values, s->header_values);
    t->dwxmin = s->dwxmin;
    t->dwymin = s->dwymin;
    t->dwxmax = s->dwxmax;
    t->dwymax = s->dwymax;
    copy_array(t->disp_layer, s->disp_layer);
    t->print_scale = s->print_scale;
    copy_array(t->print_values, s->print_values);
    copy_array(t->lock_layer, s->lock_layer);
    copy_array(t->view_xmin, s->view_xmin);
    copy_array(t->view_ymin, s->view_ymin);
    copy_array(t->view_xmax, s->view_xmax);
    copy_array(t->view_ymax, s->view_ymax);
    t->view_aspect = s->view_aspect;
    copy_array(t->drawing_comment, s->drawing_comment);

    // Folder for auxiliary files and the file record.
    copy_array(t->exec_path, s->exec_path);
    copy_array(t->file_path, s->file_path);
    copy_array(t->file_drive, s->file_drive);
    copy_array(t->file_dir, s->file_dir);
    copy_array(t->file_name, s->file_name);
    copy_array(t->file_ext, s->file_ext);
    copy_array(t->file_folder_label, s->file_folder_label);

    t->paint_mode = s->paint_mode;
    t->paste_tab = s->paste_tab;
    t->edit_flag = s->edit_flag;
    t->control_text_write = s->control_text_write;
    t->pen_width_sw = s->pen_width_sw;
    copy_array(t->pen_width_mili, s->pen_width_mili);
    copy_array(t->pen_bold, s->pen_bold);
    t->meta_dpi = s->meta_dpi;
    t->meta_type = s->meta_type;
    t->control_text_read = s->control_text_read;
    t->text_orgin_disp_sw = s->text_orgin_disp_sw;
    t->text_orgin_disp_size = s->text_orgin_disp_size;
    t->gmxmn_center_sw = s->gmxmn_center_sw;
    t->circle_fill_mode = s->circle_fill_mode;
    copy_array(t->fill_circle_layer, s->fill_circle_layer);
    t->layer_paint_jun = s->layer_paint_jun;
    t->group_paint_jun = s->group_paint_jun;
    copy_array(t->header_extra, s->header_extra);
    t->print_real_draw = s->print_real_draw;
    t->white_outline_sw = s->white_outline_sw;
    copy_array(t->pen_width_dot_white, s->pen_width_dot_white);
    copy_array(t->pen_width_mili_white, s->pen_width_mili_white);
    t->pen_white_width_sw = s->pen_white_width_sw;
    // The width table in use points into the record itself.
    t->pen_width_mili_ptr = s->pen_width_mili_ptr == s->pen_width_mili_white
                                ? t->pen_width_mili_white
                                : t->pen_width_mili;
    t->box_kanji = s->box_kanji;
    t->disp_moji_max_size = s->disp_moji_max_size;
    t->lf_height_type = s->lf_height_type;
    t->crt_dpi = s->crt_dpi;
    t->disp_text_angle_sw = s->disp_text_angle_sw;
    t->ext_pen_sw = s->ext_pen_sw;
    t->ext_pen_endcap = s->ext_pen_endcap;
    t->ext_pen_join = s->ext_pen_join;
    t->link_line_disp_sw = s->link_line_disp_sw;
    t->arc_snap_angle_deg = s->arc_snap_angle_deg;
    t->baketu_mode = s->baketu_mode;

    // Layer names and layer-group names: each a copy of its own; a name
    // that already reads the same is kept.
    for (int l = 0; l < ZUMEN_LAYERS; ++l) {
        // copy_array would not do here: the entries are pointers, and two records would then hold
        // the same strings.
        drawing_settings_copy_copy_name(t->layer_name[l], s->layer_name[l]);
        drawing_settings_copy_copy_name(t->layer_group_name[l], s->layer_group_name[l]);
    }
    copy_array(t->layer_color, s->layer_color);
    copy_array(t->layer_style, s->layer_style);
    t->lock_paint_same_color_sw = s->lock_paint_same_color_sw;
    t->image_enable = s->image_enable;
    // Origin marks: their colours and the wipe colour.
    copy_array(t->origin_mark_colours, s->origin_mark_colours);
    t->mark_colour = s->mark_colour;
    return 1;
}

// The target is locked first and the source second, and they are released in the opposite order.
// Each early return gives back the lock already held, if there is one, so a failed call leaves
// none behind.
int ymor_equ(ZumenHandle target, ZumenHandle source)
{
    ZumenRecord* t = ymor_lock(target);
    if (!t) return 0;
    const ZumenRecord* s = ymor_lock(source);
    if (!s) {
        ymor_unlock(target);
        return 0;
    }
    const int result = xtov_equ(t, s);
    ymor_unlock(source);
    ymor_unlock(target);
    return result;
}
