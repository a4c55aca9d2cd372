/*
 * Builds a scratch drawing that can be displayed in place of the given one. The primitives are
 * bridged across first, then the display settings are copied member by member, and at the end two
 * xtov_ calls run on the finished copy. The turned copy is this plain copy plus a rotation, so a
 * display field added to the plain copy reaches both. A false return means the copy was abandoned
 * part way and must not be drawn.
 */
#include "main/print/output/turned_copy.h"

#include <cstring>

#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawing_store.h"

namespace {

// Both parameters are references to arrays with one shared T and N, so a differing element type or
// length fails to compile.
template <typename T, std::size_t N>
void copy_field(T (&to)[N], const T (&from)[N])
{
    // `to` is still an array here, not a pointer, so sizeof gives the whole block. The copy is
    // bytewise, so T must be trivially copyable.
    std::memcpy(to, from, sizeof to);
}

}  // namespace

bool print_copy_for_display(const ZumenRecord* z, ZumenRecord* copy)
{
    if (z == nullptr || copy == nullptr) return false;
    // The xtov_ calls below take the record through a non-const pointer; this function itself
    // writes nothing through `source`.
    auto* source = const_cast<ZumenRecord*>(z);
    const int end = xtov_find_end(source, 0);
    // Only a negative end is refused, and at this point nothing has been written to `copy`.
    if (end < 0) return false;
    // Failing here returns before the first setting is copied.
    if (xtov_bridge(source, 0, end, copy, 0) < 0) return false;
    // What the display of the primitives reads.
    copy->real_draw = z->real_draw;
    copy->lock_layer_color = z->lock_layer_color;
    copy->back_color = z->back_color;
    copy->draw_kanji_mode = z->draw_kanji_mode;
    copy->draw_ank_mode = z->draw_ank_mode;
    copy_field(copy->line_style_data, z->line_style_data);
    copy->disp_pen_width = z->disp_pen_width;
    copy->dvxmin = z->dvxmin, copy->dvymin = z->dvymin, copy->dvxmax = z->dvxmax, copy->dvymax = z->dvymax;
    copy->dv_width = z->dv_width, copy->dv_height = z->dv_height;
    copy_field(copy->default_color, z->default_color);
    copy_field(copy->default_width, z->default_width);
    copy_field(copy->print_pen_color, z->print_pen_color);
    copy_field(copy->pen_color, z->pen_color);
    copy_field(copy->pen_width, z->pen_width);
    copy_field(copy->text_res, z->text_res);
    copy_field(copy->text_back, z->text_back);
    // The size is that of the destination member, which is right only while the member is an array
    // inside the record and not a pointer.
    std::memcpy(copy->kanji_font_name, z->kanji_font_name, sizeof copy->kanji_font_name);
    copy_field(copy->ank_res, z->ank_res);
    copy_field(copy->ank_back, z->ank_back);
    std::memcpy(copy->ank_font_name, z->ank_font_name, sizeof copy->ank_font_name);
    copy_field(copy->pen_style, z->pen_style);
    copy_field(copy->paint_layer_color, z->paint_layer_color);
    std::memcpy(copy->header, z->header, sizeof copy->header);
    copy->version = z->version;
    copy->plot_scale = z->plot_scale;
    copy->gentenx = z->gentenx;
    copy->genteny = z->genteny;
    std::memcpy(copy->header_tables, z->header_tables, sizeof copy->header_tables);
    copy_field(copy->header_values, z->header_values);
    copy_field(copy->disp_layer, z->disp_layer);
    copy->print_scale = z->print_scale;
    copy_field(copy->print_values, z->print_values);
    copy_field(copy->lock_layer, z->lock_layer);
    std::memcpy(copy->file_path, z->file_path, sizeof copy->file_path);
    std::memcpy(copy->file_drive, z->file_drive, sizeof copy->file_drive);
    std::memcpy(copy->file_dir, z->file_dir, sizeof copy->file_dir);
    std::memcpy(copy->file_name, z->file_name, sizeof copy->file_name);
    std::memcpy(copy->file_ext, z->file_ext, sizeof copy->file_ext);
    copy->pen_width_sw = z->pen_width_sw;
    copy_field(copy->pen_width_mili, z->pen_width_mili);
    copy_field(copy->pen_bold, z->pen_bold);
    copy->circle_fill_mode = z->circle_fill_mode;
    copy_field(copy->fill_circle_layer, z->fill_circle_layer);
    copy->layer_paint_jun = z->layer_paint_jun;
    copy->group_paint_jun = z->group_paint_jun;
    std::memcpy(copy->header_extra, z->header_extra, sizeof copy->header_extra);
    copy->disp_font_box_limit = z->disp_font_box_limit;
    copy->print_real_draw = z->print_real_draw;
    copy->white_outline_sw = z->white_outline_sw;
    copy->lock_paint_same_color_sw = z->lock_paint_same_color_sw;
    copy->image_enable = z->image_enable;
    std::memcpy(copy->font_width_factor, z->font_width_factor, sizeof copy->font_width_factor);
    copy->hide_style8_sw = z->hide_style8_sw;
    copy->only_style8_sw = z->only_style8_sw;
    copy->not_paint_close_sw = z->not_paint_close_sw;
    copy->text_first_sw = z->text_first_sw;
    copy->disp_text_angle_sw = z->disp_text_angle_sw;
    copy_field(copy->layer_color, z->layer_color);
    copy_field(copy->layer_style, z->layer_style);
    // These two calls come after the last field copy, so they work on a copy that already has its
    // primitives, layer settings and font names.
    xtov_make_layer_exist(copy, 0);
    xtov_function(copy, "SetFontType", 0.0, nullptr);
    return true;
}

bool print_make_turned_copy(const ZumenRecord* z, ZumenRecord* copy)
{
    if (!print_copy_for_display(z, copy)) return false;
    // The turn comes last. The settings were copied from the unturned drawing, before this call.
    xtov_grota(copy, 0, 0.0, 0.0, -90.0);
    return true;
}
