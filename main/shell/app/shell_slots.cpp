#include "main/shell/app/shell_slots.h"

#include "main/shell/app/menu_commands.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/fields/fields_slots.h"
#include "main/shell/input/input_wait.h"
#include "main/shell/input/screen_zones.h"
#include "main/shell/input/wave_sounds.h"
#include "main/shell/layers/layer_flags.h"
#include "main/shell/layers/layer_picks.h"
#include "main/shell/panels/panel_slots.h"
#include "main/shell/pointing/line_geometry.h"
#include "main/shell/pointing/pick_services.h"
#include "main/shell/pointing/range_operations.h"
#include "main/shell/pointing/snap_by_mode.h"
#include "main/shell/pointing/snap_services.h"
#include "main/shell/prompts/program_sounds.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/prompts/small_host_services.h"
#include "main/shell/selection/select_by_mode.h"
#include "main/shell/services/services_slots.h"
#include "main/shell/sheet/sheet_slots.h"
#include "main/shell/surface/message_line.h"
#include "main/shell/surface/rubber_shapes.h"
#include "main/shell/surface/temp_drawing.h"
#include "main/shell/texts/texts_slots.h"
#include "main/shell/tracker/pointer_tracker.h"
#include "main/shell/view/link_attributes.h"
#include "main/shell/view/paint_with_options.h"
#include "main/shell/view/screen_coordinates.h"
#include "main/shell/view/view_title.h"
#include "main/shell/view/zoom_pan.h"

void shell_fill_callback_slots(Xproc* t)
{
    if (t == nullptr) return;
    panels_fill_callback_slots(t);
    fields_fill_callback_slots(t);
    sheet_fill_callback_slots(t);
    services_fill_callback_slots(t);
    texts_fill_callback_slots(t);
    t->snap_bar_show = snap_bar_show;  // 150
    t->snap_bar_hide = snap_bar_hide;  // 151
    t->layer_show_by_pick = layer_show_by_pick;  // 152
    t->layer_hide_by_pick = layer_hide_by_pick;  // 153
    t->layer_lock_command = layer_lock_command;  // 154
    t->layers_set_all_and_redraw = layers_set_all_and_redraw;  // 155
    t->set_all_layer_flags = set_all_layer_flags;  // 156
    t->layer_show = layer_show;  // 157
    t->layer_hide = layer_hide;  // 158
    t->get_disp_layer_value = get_disp_layer_value;  // 159
    t->get_lock_layer_value = get_lock_layer_value;  // 160
    t->project_point_on_rubber_line = project_point_on_rubber_line;  // 161
    t->base_point_to_screen = base_point_to_screen;  // 175
    t->click_to_screen = clicked_point_to_screen;  // 176
    t->track_pointer = track_pointer;  // 177
    t->input_wait_event = wait_for_input_event;  // 178
    t->input_event_ready = input_event_ready;  // 179
    t->snap_clicked_point = snap_clicked_point;  // 181
    t->click_to_world = click_to_world;  // 182
    t->snap_pick_point = snap_pick_point;  // 188
    t->snap_pick_line_or_arc = snap_pick_line_or_arc;  // 189
    t->snap_pick_line_or_arc_unlocked = snap_pick_line_or_arc_unlocked;  // 190
    t->snap_to_grid = snap_to_grid;  // 191
    t->snap_perpendicular = snap_perpendicular;  // 192
    t->snap_nearest_point = snap_nearest_point;  // 193
    t->play_error_sound = play_error_sound;  // 195
    t->play_notice_sound = play_notice_sound;  // 196
    t->view_pan_interactive = pan_interactive;  // 197
    t->message_line_show_prompt = message_line_show_prompt;  // 200
    t->message_line_clear = message_line_clear;  // 201
    t->set_base_point_from_click = set_base_point_from_click;  // 215
    t->snap_angle_step = snap_step_angle;  // 221
    t->snap_cross_lines = snap_cross_lines;  // 222
    t->snap_midpoint = snap_midpoint;  // 223
    t->snap_pick_arc = snap_pick_arc;  // 224
    t->snap_pick_line = snap_pick_line;  // 225
    t->snap_pick_text = snap_pick_text;  // 226
    t->snap_arc_center = snap_arc_centre;  // 227
    t->snap_tangent_point = snap_tangent_point;  // 228
    t->snap_cross_arcs = snap_cross_arcs;  // 229
    t->snap_cross_arc_line = snap_cross_arc_line;  // 230
    t->snap_cross_lines_arcs = snap_cross_any;  // 231
    t->snap_cross_or_point = snap_cross_or_point;  // 232
    t->get_modifier_keys = get_modifier_keys;  // 233
    t->rubber_band_angle = rubber_band_angle;  // 249
    t->wrap_step_int = wrap_step_int;  // 250
    t->screen_to_world_x = screen_to_world_x;  // 251
    t->screen_to_world_y = screen_to_world_y;  // 252
    t->screen_to_world_dx = screen_to_world_dx;  // 253
    t->screen_dy_to_world = screen_to_world_dy;  // 254
    t->world_to_screen_x = world_to_screen_x;  // 255
    t->world_to_screen_y = world_to_screen_y;  // 256
    t->grid_round_x = grid_round_x;  // 257
    t->world_to_screen_x_real = world_to_screen_x_real;  // 258
    t->grid_round_y = grid_round_y;  // 259
    t->world_to_screen_y_real = world_to_screen_y_real;  // 260
    t->real_to_stored_x = world_to_real_x;  // 261
    t->real_to_stored_y = world_to_real_y;  // 262
    t->stored_to_real_x = real_to_world_x;  // 263
    t->stored_to_real_y = real_to_world_y;  // 264
    t->state_segments_cross = state_segments_cross;  // 265
    t->line_cross_coord = line_cross_coord;  // 266
    t->state_lines_cross_x = state_lines_cross_x;  // 267
    t->state_lines_cross_y = state_lines_cross_y;  // 268
    t->state_lines_parallel = state_lines_parallel;  // 269
    t->type_word_kind = type_word_kind;  // 270
    t->type_word_layer = type_word_layer;  // 271
    t->make_type_word = make_type_word;  // 272
    t->identity_ptr = identity_ptr;  // 273
    t->cursor_on_snap_bar = cursor_on_snap_bar;  // 274
    t->layer_flags_to_text = layer_flags_to_text;  // 281
    t->layer_flags_from_text = layer_flags_from_text;  // 282
    t->pick_unlocked_primitive = pick_unlocked_primitive;  // 284
    t->snap_pick_any = snap_pick_any;  // 285
    t->pick_primitive_filtered = pick_primitive_filtered;  // 286
    t->popup_bar_show = popup_show;  // 287
    t->popup_hide = popup_hide;  // 288
    t->popup_show_at_cursor = popup_move_to_cursor;  // 289
    t->select_by_mode = select_by_mode;  // 300
    t->gather_in_range_box = gather_inside_command_box;  // 310
    t->gather_crossed_by_segment = gather_crossed_by_segment;  // 311
    t->next_line_crossing_segment = next_line_crossing_segment;  // 312
    t->nearest_crossing_lines = nearest_crossing_lines;  // 313
    t->rubber_draw_shape = rubber_draw_shape;  // 314
    t->rubber_draw_default = rubber_draw_default;  // 315
    t->change_command_bytes = change_command_bytes;  // 316
    t->change_primitive_bytes = change_primitive_bytes;  // 317
    t->draw_current_primitive_temp = draw_current_primitive_temp;  // 318
    t->draw_current_primitive_moved = transform_current_primitive_int;  // 319
    t->transform_current_primitive = transform_current_primitive;  // 320
    t->gather_points_in_box = gather_by_points_in_box;  // 321
    t->extents_of_command_range = extents_of_command_range;  // 322
    t->move_command_range = move_command_range;  // 323
    t->pack_command_range = pack_command_range;  // 324
    t->stretch_range_in_box = stretch_in_command_box_int;  // 325
    t->rotate_command_range = rotate_command_range;  // 326
    t->rotate_current_primitive = rotate_current_primitive;  // 327
    t->gather_group_of_current = gather_group_of_current;  // 328
    t->pick_nearest_text = pick_text_as_current;  // 329
    t->layer_op_from_state = layer_op_from_state;  // 330
    t->layer_flags_op = layer_flags_op;  // 331
    t->prompt_wait_current = prompt_wait_current;  // 332
    t->apply_display_colour = apply_display_colour;  // 333
    t->zoom_view_and_redraw = zoom_by_factor;  // 337
    t->zoom_by_clicks = zoom_interactive;  // 338
    t->write_name_pairs_file = icon_list_write;  // 362
    t->read_name_pairs_file = icon_list_read;  // 363
    t->play_wave_file = play_wave_file;  // 467
    t->draw_primitive_temp = draw_primitive_temp;  // 470
    t->prompt_wait_confirm = prompt_wait_confirm;  // 475
    t->find_free_layer = find_free_layer;  // 476
    t->find_free_group = find_free_group;  // 477
    t->prompt_wait_input = prompt_wait_input;  // 496
    t->message_line_show = message_line_show;  // 507
    t->play_named_sound = play_named_sound;  // 528
    t->project_point_on_line = project_point_on_line;  // 543
    t->snap_point_by_mode = snap_point_by_mode;  // 544
    t->link_attribute_get = link_attribute_get;  // 548
    t->link_attribute_set = link_attribute_set;  // 549
    t->set_open_file_and_title = set_open_file_and_title;  // 553
    t->screen_to_world_x_raw = screen_to_world_x_raw;  // 566
    t->screen_to_world_y_raw = screen_to_world_y_raw;  // 567
    t->stretch_in_command_box = stretch_in_command_box;  // 568
    t->floatbar_show_by_window = floatbar_show_by_window;  // 581
    t->set_cursor_to_point = set_cursor_to_point;  // 591
    t->draw_drawing_transformed = paint_drawing_with_options;  // 598
    t->snap_mode_set = snap_mode_set;  // 604
}
