// The fields of the state record and of the current drawing that the
// plug-in commands use, each named once for the role it plays for them.
// The record keeps the host's own names (xval.h, zumen_record.h); the
// commands read and write the roles below instead, so that each mapping
// lives in one place.
#pragma once

#include "plugins/common/plugin_core.h"

namespace plugkit {

struct Point {
    double x = 0;
    double y = 0;
};

// ---- input ----
// Kind of input and cursor the tracker shows: 2 a point, 4 a pick, 7 a
// panel wait, 9 the plug-in's USA hook draws the cursor.
inline int32_t& input_kind() { return xv()->track_kind; }
// Pen of the tracker's cursor, 1..5.
inline int32_t& cursor_pen() { return xv()->cursor_kind; }
// Rubber band of the tracker: 0 none, 1 from the base point, 6 from rubber
// point 0, 12 the dragged block, 13 the plug-in's USSR hook.
inline int32_t& rubber_mode() { return xv()->rubber_kind; }
inline int32_t& rubber_style() { return xv()->rubber_style; }
// 1 while the tracker draws (its hooks rebuild their preview then), 0 while
// it erases what it drew.
inline int32_t& cursor_drawn() { return xv()->modifier_refresh; }
// The cursor in screen pixels while the tracker runs.
inline Point cursor_point() { return {xv()->cursor_x, xv()->cursor_y}; }
// The point of the last input: snapped for a point input, raw for a pick.
inline Point input_point() { return {xv()->click_x, xv()->click_y}; }
inline void set_input_point(Point p)
{
    xv()->click_x = p.x;
    xv()->click_y = p.y;
}
// 1 a left click (point or pick), 2 the right button (end or step back).
inline int32_t& input_result() { return xv()->input_result; }
inline int32_t& input_shift() { return xv()->shift_held; }
inline int32_t& input_ctrl() { return xv()->ctrl_held; }
// Anchor of the host's rubber bands.
inline Point base_point() { return {xv()->base_x, xv()->base_y}; }
// The point the pick services search at; the centre of the temporary arc.
inline void set_snapped_point(Point p)
{
    xv()->snap_x = p.x;
    xv()->snap_y = p.y;
}
// Fixed points of the host's rubber bands: point 0 starts rubber mode 6,
// points 1 and 2 those of mode 7.
inline void set_rubber_point(int k, Point p)
{
    xv()->rubber_params[2 + 2 * k] = p.x;
    xv()->rubber_params[3 + 2 * k] = p.y;
}
// The prompt line shown while the host waits.
inline char* prompt_text() { return xv()->prompt_text; }
constexpr int kPromptSize = sizeof(Xval::prompt_text);
// Cursor and button-guide codes of an input wait.
inline int32_t* cursor_codes() { return xv()->input_display_modes; }

// ---- drag and transform ----
inline int32_t& drag_first_primitive() { return xv()->drag_first; }
inline void set_drag_base_point(Point p)
{
    xv()->drag_anchor_x = p.x;
    xv()->drag_anchor_y = p.y;
}
inline Point drag_base_point() { return {xv()->drag_anchor_x, xv()->drag_anchor_y}; }
// Offset (draw mode 1) or factors (draw modes 2, 3) of the transform
// service; also the vector whose angle rubber_band_angle computes.
inline void set_direction_vector(double dx, double dy)
{
    xv()->work_point[0] = dx;
    xv()->work_point[1] = dy;
}
inline Point direction_vector() { return {xv()->work_point[0], xv()->work_point[1]}; }
// Centre (stored units) and angle (degrees) of the rotate service.
inline void set_transform_centre(int32_t x, int32_t y)
{
    xv()->edit_center[0] = x;
    xv()->edit_center[1] = y;
}
inline double& transform_angle() { return xv()->edit_angle; }
inline double& rubber_angle() { return xv()->rubber_angle; }
inline double pi_value() { return xv()->pi_value != 0 ? xv()->pi_value : 3.141592653589793; }

// ---- the lines held in the host state ----
inline void set_work_line(Point a, Point b)
{
    xv()->rubber_x1 = a.x;
    xv()->rubber_y1 = a.y;
    xv()->rubber_x2 = b.x;
    xv()->rubber_y2 = b.y;
}
inline void set_work_line2(Point a, Point b)
{
    xv()->line2_start[0] = a.x;
    xv()->line2_start[1] = a.y;
    xv()->line2_end[0] = b.x;
    xv()->line2_end[1] = b.y;
}

// ---- writing and drawing the current primitive ----
inline int32_t& last_primitive() { return xv()->last_written; }
// Mode of host_draw_current_primitive and draw_current_primitive_temp:
// 0 normal, 1 exclusive-or, 2 erase, 3 draw; also the kind of the transform
// service (1 move, 2 and 3 scale).
inline int32_t& draw_mode() { return xv()->draw_mode_index; }
// While 1 the current primitive is written but not drawn.
inline int32_t& draw_suppressed() { return xv()->temp_draw_off; }
inline void set_temp_draw_offset(int32_t dx, int32_t dy)
{
    xv()->temp_offset_x = dx;
    xv()->temp_offset_y = dy;
}
// Line-width number the temporary drawing services are handed.
inline int32_t& temp_draw_width() { return xv()->PAINTMODE; }
// Attributes of the line or arc the temporary writers write.
inline int32_t& temp_layer() { return xv()->temp_layer; }
inline int32_t& temp_group() { return xv()->temp_group; }
inline int32_t& temp_colour() { return xv()->temp_colour; }
inline int32_t& temp_style() { return xv()->temp_style; }
// Slots the temporary writers reserve: 1 a line, 2 an arc.
inline int32_t& temp_slot_count() { return xv()->temp_kind; }
// Radius and angles (degrees) of the temporary arc; its centre is the
// snapped point.
inline double& arc_radius() { return xv()->temp_radius; }
inline double& arc_start_angle() { return xv()->temp_arc_start; }
inline double& arc_end_angle() { return xv()->temp_arc_end; }
// Raster-operation code of the host's rubber and highlight drawing.
inline int32_t& rubber_draw_code() { return xv()->rubber_pen_width; }

// ---- panel ----
// Key of the panel control the last input went to (0 none).
inline int32_t& panel_key() { return xv()->panel_result; }
// The last panel click relative to the panel's top-left corner, pixels.
inline Point panel_click() { return {double(xv()->panel_cursor_offset[0]), double(xv()->panel_cursor_offset[1])}; }
inline int32_t& panel_columns() { return xv()->panel_columns; }
// Size in pixels of a panel row and of a panel column (character cell).
inline int panel_row_height() { return xv()->txm_hdist[2]; }
inline int panel_cell_width() { return xv()->txm_char_width[2]; }

// Where the panel stands: the point panel_begin and the text panel take
// to show it there again (it opens 2 pixels right of and below it).
inline Point panel_position() { return {double(xv()->panel_rect[0] - 2), double(xv()->panel_rect[1] - 2)}; }

// ---- values handed to and from host services ----
inline double& host_value() { return xv()->snap_value; }
inline int32_t& error_flag() { return xv()->error_flag; }
// Kind of value the message-line input asks for (2 a length).
inline int32_t& value_input_kind() { return xv()->message_input_kind; }
// The value the message-line input read (typed_value).
inline double& typed_value() { return xv()->snap_value; }
inline double& pick_distance() { return xv()->SEARCH_DIST; }
inline int32_t& preview_limit() { return xv()->DRAG_MAX; }

// ---- the drawing and the run ----
// The drawing-changed flag, set after every change a command makes.
inline int32_t& modified() { return xv()->changed_flag; }
inline const char* main_ini_path() { return xv()->host_ini_path; }
inline const char* ini_path() { return xv()->ini_path; }
inline double host_version() { return xv()->host_version; }

// Millimetres per stored unit of the current drawing (0.001 in a new one).
inline double unit_factor() { return drawing()->plot_scale; }
// First slot of the work area of the current drawing (1000 slots that hold
// previews, never part of the drawing).
inline int work_area_start() { return drawing()->mau; }
// 1 makes the next display rebuild its pens; previews clear it.
inline int32_t& pen_width_refresh() { return drawing()->pen_flush_sw; }

// ---- line input and the snap mode ----
// 1 continuous lines, 2 single lines.
inline int32_t& line_input_mode() { return xv()->line_mode; }
// 1: the next click of the line input starts a new line.
inline int32_t& line_chain_state() { return xv()->click_phase; }
inline int32_t& snap_mode() { return xv()->snap_mode; }

// ---- selection runs behind the end marker (select_by_mode) ----
// Selection type: 0 line, 1 area, 2 group, 3 group by number, 4 crossing
// line, 5 crossing area, 6 layer, 7 layer by number, 9 cut.
inline int32_t& target_mode() { return xv()->TAGMD; }
inline int32_t& select_confirm() { return xv()->TAGCH; }
inline int32_t& select_group_no() { return xv()->TAGSEG; }
inline int32_t& select_layer_no() { return xv()->TAGLAY; }
inline int32_t& select_filter_line() { return xv()->TAG_L; }
inline int32_t& select_filter_colour() { return xv()->TAG_C; }
inline int32_t& select_filter_style() { return xv()->TAG_S; }
inline int32_t& select_extent() { return xv()->TAGEXT; }
// The word put in front of the selection prompts.
inline char* prompt_command_word() { return xv()->command_title; }
constexpr int kCommandWordSize = sizeof(Xval::command_title);
inline char* prompt_second_line() { return xv()->prompt_text2; }
// The skip marker (-2) that opens the run, the end marker (-1) that closes
// it, and a cut's second run up to the next end marker.
inline int32_t& run_start() { return xv()->block_first; }
inline int32_t& run_end() { return xv()->block_last; }
inline int32_t& run2_end() { return xv()->block_end; }
// Range of pack_command_range and extents_of_command_range.
inline int32_t& pack_from() { return xv()->last_text_end; }
inline int32_t& pack_to() { return xv()->range_last; }
// Extents of the range as slot 322 stores them (x min, y min, x max, y max).
inline const int32_t* range_extents() { return xv()->range_extents; }
// Cut options of selection type 9: 0 keep inside, 1 outside; 0 box,
// 1 circle, 2 picked figure; 1 draw the boundary; the boundary the last
// cut used (2 box, 3 circle).
inline int32_t& cut_side() { return xv()->TAG_SELECT_AREA; }
inline int32_t& cut_shape() { return xv()->TAG_KIRITORI_METHOD; }
inline int32_t& cut_keep_boundary() { return xv()->TAG_KIRITORI_BASE_1; }
inline int32_t& cut_boundary_kind() { return xv()->TAG_KIRITORI_SEL_OBJECT; }

// ---- the line input's last line ----
// Index of the primitive the line input wrote last (-1 none) and copies of
// its seven words as written.
inline int32_t& last_line_index() { return xv()->temp_copy_index; }
inline int32_t* last_line_words() { return xv()->temp_copy_words; }

// ---- host state the aids read ----
// Non-zero while the icon-page editor runs: drawing commands do nothing.
inline bool icon_editor_active() { return xv()->drawing_locked != 0; }
// The host's shared text parameter set.
inline TextParamSet* shared_text_set() { return xv()->text_params2; }
// Offset, factors and angle (degrees) of the block rubber band 12 drags.
inline void set_drag_transform(double dx, double dy, double fx, double fy, double degrees)
{
    xv()->drag_dx = dx;
    xv()->drag_dy = dy;
    xv()->drag_sx = fx;
    xv()->drag_sy = fy;
    xv()->drag_angle = degrees;
}

// ---- fields of the current drawing ----
// The drawing's own changed flag.
inline int32_t& drawing_edit_flag() { return drawing()->edit_flag; }
// 1 while a pick runs: locked layers stay out of the search.
inline int32_t& pick_skips_locked() { return drawing()->by_lock_layer; }
// The first slot of the scratch area behind the end (previews).
inline int scratch_index() { return drawing()->mau; }
// Drawing scale (100 when not set).
inline double drawing_scale() { return drawing()->print_scale; }
// The box of the last cut or area selection: x min, y min, x max, y max.
inline const double* cut_box() { return drawing()->last_selection; }

}  // namespace plugkit
