// Filling the host callback table: every slot whose service exists is set,
// slot by slot in ascending order.  Services of the shell, the drawing-file
// layer, the built-in commands and printing are added here as they are
// built; until then their slots stay null.  Each assignment is checked
// against the slot's prototype by the compiler.
#include "main/host/xproc_fill.h"

#include "main/drawlib/cutting.h"
#include "main/drawlib/display.h"
#include "main/drawlib/drawing_extents.h"
#include "main/drawlib/drawing_repair.h"
#include "main/drawlib/drawing_state.h"
#include "main/drawlib/drawing_store.h"
#include "main/drawlib/file_identity.h"
#include "main/drawlib/gather_transforms.h"
#include "main/drawlib/intersections.h"
#include "main/drawlib/library_strings.h"
#include "main/drawlib/line_drawing.h"
#include "main/drawlib/named_values.h"
#include "main/drawlib/polyline_chain.h"
#include "main/drawlib/primitive_search.h"
#include "main/drawlib/primitive_write.h"
#include "main/drawlib/text_display.h"
#include "main/drawlib/view_window.h"
#include "main/files/drawing_file_dispatch.h"
#include "main/files/drawing_settings_copy.h"
#include "main/files/path_text.h"
#include "main/host/basic_input_wait.h"
#include "main/host/basic_utils.h"
#include "main/host/command_runner.h"
#include "main/host/command_writes.h"
#include "main/host/current_drawing.h"
#include "main/host/drag_transform.h"
#include "main/host/float_bar.h"
#include "main/host/host_strings.h"
#include "main/host/icon_buttons.h"
#include "main/host/input_services.h"
#include "main/host/input_source.h"
#include "main/host/message_boxes.h"
#include "main/host/name_list.h"
#include "main/host/plugin_runner.h"
#include "main/host/settings_cache.h"
#include "main/host/settings_services.h"
#include "main/host/temporary_primitives.h"
#include "main/host/type_ahead.h"
#include "main/host/typed_commands.h"
#include "main/host/view_services.h"
#include "main/host/work_texts.h"
#include "main/shell/link_attributes.h"
#include "main/shell/message_line.h"
#include "main/shell/offscreen_bitmap.h"
#include "main/shell/paint_with_options.h"
#include "main/shell/rubber_shapes.h"
#include "main/shell/screen_coordinates.h"
#include "main/shell/temp_drawing.h"
#include "main/shell/view_title.h"

// Writes the address of one function into each field named below and hands the table back. Nothing
// is called here, so no drawing or view has to exist yet. The fields are not cleared first: a slot
// without a line keeps whatever the caller's table held, so a table that is to have null there
// must be zeroed before this runs. Filling the same table a second time undoes any change made to
// a listed slot in between.
Xproc* host_fill_callback_table(Xproc* t)
{
    // A null table comes back as null, so the result has to be tested before a slot is used.
    if (t == nullptr) return nullptr;
    // The number after each line is for the reader only; the assignment goes by field name. The
    // real place of a slot follows from the order of the fields in Xproc, so moving a line here
    // moves no slot.
    t->ymor_open = ymor_open;  // 0
    t->ymor_close = ymor_close;  // 1
    t->ymor_read = ymor_read;  // 2
    t->ymor_write = ymor_write;  // 3
    // The numbers jump from 3 to 67, so slots 4 to 66 get nothing here. Code that calls through
    // the table has to test such a slot for null first, as snap_if_ctrl does with
    // snap_clicked_point, which has no line in this function either.
    t->ymor_lock = ymor_lock;  // 67
    t->ymor_unlock = ymor_unlock;  // 68
    // The compiler cannot notice two slots of the same prototype that were given each other's
    // function. Only the names on both sides of the line show such a swap, so compare them when
    // adding or moving lines, above all in pairs that differ by an x or y.
    t->xtov_read = xtov_read;  // 73
    t->xtov_write = xtov_write;  // 74
    t->xtov_gdisp = xtov_gdisp;  // 75
    t->xtov_gdisp_one = xtov_gdisp_one;  // 76
    t->xtov_paint_all_layer = xtov_paint_all_layer;  // 77
    t->xtov_paint_layer = xtov_paint_layer;  // 78
    t->xtov_paint_group = xtov_paint_group;  // 79
    t->xtov_gdisp_paint_by_zudat = xtov_gdisp_paint_by_zudat;  // 80
    // host_set_view_window calls xtov_make_window_d by name and not through this slot, so another
    // function put here would change the window only for callers that go by the table.
    t->xtov_make_window_d = xtov_make_window_d;  // 81
    t->xtov_fn_gcx = xtov_fn_gcx;  // 82
    t->xtov_fn_gcy = xtov_fn_gcy;  // 83
    t->xtov_fn_mcx = xtov_fn_mcx;  // 84
    t->xtov_fn_mcy = xtov_fn_mcy;  // 85
    t->xtov_gmxmn = xtov_gmxmn;  // 86
    t->xtov_set_text_font = xtov_set_text_font;  // 89
    t->xtov_get_text_font = xtov_get_text_font;  // 90
    t->xtov_set_layer = xtov_set_layer;  // 91
    t->xtov_gsearch = xtov_gsearch;  // 92
    t->xtov_search_point = xtov_search_point;  // 93
    t->xtov_search_cross = xtov_search_cross;  // 94
    t->xtov_init_array = xtov_init_array;  // 95
    t->xtov_get_array = xtov_get_array;  // 96
    t->xtov_set_array = xtov_set_array;  // 97
    t->xtov_search_array = xtov_search_array;  // 98
    t->xtov_getchar = xtov_getchar;  // 99
    t->xtov_gatrn = xtov_gatrn;  // 100
    t->xtov_gscl = xtov_gscl;  // 101
    t->xtov_gcltrn = xtov_gcltrn;  // 102
    t->xtov_gsncl = xtov_gsncl;  // 103
    t->xtov_gptrn = xtov_gptrn;  // 104
    t->xtov_gsegm = xtov_gsegm;  // 105
    t->xtov_gdxdy = xtov_gdxdy;  // 106
    t->xtov_gbig = xtov_gbig;  // 107
    t->xtov_grota = xtov_grota;  // 108
    t->xtov_gpint = xtov_gpint;  // 109
    t->xtov_line_set = xtov_line_set;  // 110
    t->xtov_en_set = xtov_en_set;  // 111
    t->xtov_moji_set = xtov_moji_set;  // 112
    t->xtov_set_val = xtov_set_val;  // 113
    t->xtov_get_val = xtov_get_val;  // 114
    t->xtov_make_layer_exist = xtov_make_layer_exist;  // 115
    t->xtov_bridge = xtov_bridge;  // 116
    t->xtov_inside_group = xtov_inside_group;  // 117
    t->xtov_search_data = xtov_search_data;  // 118
    t->xtov_delete_primitive = xtov_delete_primitive;  // 119
    t->xtov_moji_change = xtov_moji_change;  // 120
    t->xtov_get_aki = xtov_get_aki;  // 121
    t->xtov_gpack = xtov_gpack;  // 122
    t->xtov_move_primitive = xtov_move_primitive;  // 123
    t->xtov_delete_delimit_code = xtov_delete_delimit_code;  // 126
    t->xtov_disp_bscale = xtov_disp_bscale;  // 127
    t->xtov_set_execpath = xtov_set_execpath;  // 132
    t->xtov_get_text_4point = xtov_get_text_4point;  // 133
    t->xtov_get_last_file_name = xtov_get_last_file_name;  // 134
    t->xtov_search_keyword = xtov_search_keyword;  // 135
    t->xtov_function = xtov_function;  // 136
    t->xtov_sort_polyline = xtov_sort_polyline;  // 137
    t->xtov_yoyaku = xtov_yoyaku;  // 138
    t->xtov_fn_mcl = xtov_fn_mcl;  // 141
    t->xtov_fn_mcxr = xtov_fn_mcxr;  // 142
    t->xtov_fn_mcyr = xtov_fn_mcyr;  // 143
    t->xtov_gntrn = xtov_gntrn;  // 144
    // The run of xtov_ functions breaks off here, but later numbers mix the kinds again, so a
    // prefix does not tell where a slot lies: xtov_add_gyw_mem is at 468, between
    // host_set_panel_zoom at 466 and host_transform_point at 469.
    t->host_run_queued_commands = host_run_queued_commands;  // 145
    // Only sounds a warning while drawing_locked is set; otherwise it fits the view and redraws.
    // Slot 547 holds the fit alone, which neither tests the lock nor redraws.
    t->host_view_whole_drawing = host_view_whole_drawing;  // 146
    t->host_show_primitive_attributes = host_show_primitive_attributes;  // 147
    t->host_view_history_by_button = host_view_history_by_button;  // 148
    t->host_redraw_view = host_redraw_view;  // 149
    // Runs a whole dialogue of two picks and returns only when the box is set or the first pick is
    // cancelled. It reaches host_pick_primitive by name, so a replaced slot 168 has no effect on
    // it, while the snap with CTRL does go through the table.
    t->host_zoom_by_box = host_zoom_by_box;  // 165
    t->host_wait_input_loop = host_wait_input_loop;  // 166
    t->host_wait_input = host_wait_input;  // 167
    t->host_pick_primitive = host_pick_primitive;  // 168
    t->host_pick_input_loop = host_pick_input_loop;  // 169
    t->host_get_point = host_get_point;  // 170
    t->host_point_input_loop = host_point_input_loop;  // 171
    t->host_route_input_event = host_route_input_event;  // 172
    // Uses the corners in rubber_x1 to rubber_y2 as they stand, without sorting them, and has no
    // redraw call of its own as slots 146 and 165 have.
    t->host_zoom_to_rubber_box = host_zoom_to_rubber_box;  // 173
    // Gives no result back. A caller finds the outcome in last_window_result of the Xval, which
    // stays as it was when there is no drawing to work on.
    t->host_set_view_window = host_set_view_window;  // 174
    t->base_point_to_screen = base_point_to_screen;  // 175
    // Field and function differ in name here. A search for click_to_screen does not lead to
    // clicked_point_to_screen, so look up both before changing either.
    t->click_to_screen = clicked_point_to_screen;  // 176
    // Slots 178 and 179 also go by other names than their functions. Filling the table again puts
    // these basic versions back if something else was installed in the two slots meanwhile.
    t->input_wait_event = host_basic_input_wait;  // 178
    t->input_event_ready = host_basic_input_ready;  // 179
    t->host_process_typed_key = host_process_typed_key;  // 180
    t->click_to_world = click_to_world;  // 182
    t->host_begin_temp_line = host_begin_temp_line;  // 183
    t->host_update_temp_line = host_update_temp_line;  // 184
    t->host_add_text_with_defaults = host_add_text_with_defaults;  // 185
    t->host_add_text_from_param_set = host_add_text_from_param_set;  // 186
    t->host_get_text_primitive = host_get_text_primitive;  // 187
    t->host_draw_current_primitive = host_draw_current_primitive;  // 194
    t->host_refresh_panels = host_refresh_panels;  // 198
    t->host_panel_at_cursor = host_panel_at_cursor;  // 199
    t->message_line_show_prompt = message_line_show_prompt;  // 200
    t->message_line_clear = message_line_clear;  // 201
    t->host_preview_first_primitive = host_preview_first_primitive;  // 211
    t->host_paint_drawing_view = host_paint_drawing_view;  // 212
    t->host_reserve_drawing_memory = host_reserve_drawing_memory;  // 213
    t->host_reserve_temp_primitive = host_reserve_temp_primitive;  // 214
    t->set_base_point_from_click = set_base_point_from_click;  // 215
    t->host_join_into = host_join_into;  // 216
    t->host_append_into = host_append_into;  // 217
    t->host_begin_temp_arc_from_state = host_begin_temp_arc_from_state;  // 218
    t->host_begin_temp_arc = host_begin_temp_arc;  // 219
    t->host_update_temp_arc = host_update_temp_arc;  // 220
    t->screen_to_world_x = screen_to_world_x;  // 251
    t->screen_to_world_y = screen_to_world_y;  // 252
    t->screen_to_world_dx = screen_to_world_dx;  // 253
    // The field has its words in another order than its neighbours: screen_dy_to_world is the y
    // partner of screen_to_world_dx at 253.
    t->screen_dy_to_world = screen_to_world_dy;  // 254
    t->world_to_screen_x = world_to_screen_x;  // 255
    t->world_to_screen_y = world_to_screen_y;  // 256
    // From here to 260 x and y are not side by side as at 255 and 256: both x slots come first,
    // then both y slots, with the rounding one ahead of the real one each time.
    t->grid_round_x = grid_round_x;  // 257
    t->world_to_screen_x_real = world_to_screen_x_real;  // 258
    t->grid_round_y = grid_round_y;  // 259
    t->world_to_screen_y_real = world_to_screen_y_real;  // 260
    // The names cross over in these four slots. What the table calls real to stored is world to
    // real in the function names, and what it calls stored to real is real to world. The word real
    // is thus the source in real_to_stored_x but the target in world_to_real_x. Pair them by
    // direction, 261 and 262 one way, 263 and 264 back, and not by the shared word.
    t->real_to_stored_x = world_to_real_x;  // 261
    t->real_to_stored_y = world_to_real_y;  // 262
    t->stored_to_real_x = real_to_world_x;  // 263
    t->stored_to_real_y = real_to_world_y;  // 264
    t->host_ini_read_double = host_ini_read_double;  // 293
    t->host_ini_read_string = host_ini_read_string;  // 294
    t->host_ini_read_string_alloc = host_ini_read_string_alloc;  // 295
    t->host_ini_write_double = host_ini_write_double;  // 296
    t->host_ini_write_string = host_ini_write_string;  // 297
    t->rubber_draw_shape = rubber_draw_shape;  // 314
    t->rubber_draw_default = rubber_draw_default;  // 315
    // Easily mixed up with host_draw_current_primitive at 194 and draw_primitive_temp at 470; the
    // three slots hold three different functions.
    t->draw_current_primitive_temp = draw_current_primitive_temp;  // 318
    t->apply_display_colour = apply_display_colour;  // 333
    t->host_register_command = host_register_command;  // 339
    t->offscreen_create = offscreen_create;  // 351
    t->offscreen_free = offscreen_free;  // 352
    t->offscreen_clear = offscreen_clear;  // 353
    t->host_string_assign = host_string_assign;  // 354
    t->host_string_free = host_string_free;  // 355
    t->icon_button_reset = icon_button_reset;  // 357
    t->icon_button_free = icon_button_free;  // 358
    t->icon_button_copy = icon_button_copy;  // 359
    t->host_load_plugin_button_images = host_load_plugin_button_images;  // 361
    t->host_make_relative_path = host_make_relative_path;  // 374
    t->stretch_blit = stretch_blit;  // 375
    t->host_pop_typeahead_key = host_pop_typeahead_key;  // 403
    t->host_renumber_new_groups = host_renumber_new_groups;  // 465
    t->host_set_panel_zoom = host_set_panel_zoom;  // 466
    t->xtov_add_gyw_mem = xtov_add_gyw_mem;  // 468
    t->host_transform_point = host_transform_point;  // 469
    t->draw_primitive_temp = draw_primitive_temp;  // 470
    t->host_add_line = host_add_line;  // 478
    t->host_add_arc = host_add_arc;  // 479
    t->host_add_text = host_add_text;  // 480
    t->right_left = right_left;  // 481
    t->host_message_ok = host_message_ok;  // 484
    t->xtov_basic_float = xtov_basic_float;  // 489
    t->host_queue_command = host_queue_command;  // 493
    t->host_step_view_history = host_step_view_history;  // 497
    t->host_resolve_path = host_resolve_path;  // 506
    t->message_line_show = message_line_show;  // 507
    t->host_copy_primitive = host_copy_primitive;  // 509
    t->host_primitive_span = host_primitive_span;  // 510
    t->host_set_drag_transform = host_set_drag_transform;  // 511
    t->path_normalize = path_normalize;  // 515
    t->xtov_gbaketu = xtov_gbaketu;  // 523
    t->host_append_typeahead = host_append_typeahead;  // 530
    t->xfc_read_mem = xfc_read_mem;  // 540
    // A call can change a setting: the fit limits the stored margin to the range 1 to 2 before
    // using it. It returns without doing anything when there is no current drawing or its first
    // slot array is null.
    t->host_fit_view_to_drawing = host_fit_view_to_drawing;  // 547
    t->link_attribute_get = link_attribute_get;  // 548
    t->link_attribute_set = link_attribute_set;  // 549
    t->xfc_line_clip_by_rect = xfc_line_clip_by_rect;  // 550
    t->xfc_cross_or_not = xfc_cross_or_not;  // 551
    t->host_message_box = host_message_box;  // 552
    t->set_open_file_and_title = set_open_file_and_title;  // 553
    t->xtov_kiritori_by_rect = xtov_kiritori_by_rect;  // 555
    t->xfc_arc_clip_by_rect = xfc_arc_clip_by_rect;  // 557
    t->xfc_arc_clip_by_arc = xfc_arc_clip_by_arc;  // 559
    t->xtov_kiritori_by_circle = xtov_kiritori_by_circle;  // 561
    t->extend_max = extend_max;  // 562
    // The prefix changes from xfc_ to xcf_ for slots 563 to 565. Both spellings are the actual
    // function names, so changing one in this place alone breaks the build.
    t->xcf_line_clip_by_circle = xcf_line_clip_by_circle;  // 563
    t->xcf_cross_line_arc = xcf_cross_line_arc;  // 564
    t->xcf_cross_arc_arc = xcf_cross_arc_arc;  // 565
    t->screen_to_world_x_raw = screen_to_world_x_raw;  // 566
    t->screen_to_world_y_raw = screen_to_world_y_raw;  // 567
    t->xtov_make_text_line = xtov_make_text_line;  // 572
    t->xtov_cross_point_by_primitive = xtov_cross_point_by_primitive;  // 575
    t->xtov_line_set_d = xtov_line_set_d;  // 577
    t->xtov_henkei = xtov_henkei;  // 578
    t->xtov_equ = xtov_equ;  // 592
    t->xtov_set_open_file = xtov_set_open_file;  // 593
    t->xtov_disp_black_pen_width = xtov_disp_black_pen_width;  // 594
    t->normalize_angle_deg = normalize_angle_deg;  // 595
    t->normalize_angle_180 = normalize_angle_180;  // 596
    t->fold_angle_90 = fold_angle_90;  // 597
    // Callers that go by the table know only the left name. Renaming the function touches this
    // line, while renaming the field touches each caller.
    t->draw_drawing_transformed = paint_drawing_with_options;  // 598
    t->host_pump_message = host_pump_message;  // 600
    t->pump_messages_until_idle = pump_messages_until_idle;  // 601
    t->xtov_insert_space = xtov_insert_space;  // 605
    t->xtov_memory_kakuho = xtov_memory_kakuho;  // 606
    t->xtov_set_layer_name = xtov_set_layer_name;  // 607
    t->xtov_input_string = xtov_input_string;  // 608
    t->host_ini_cache_open = host_ini_cache_open;  // 611
    t->host_ini_cache_close = host_ini_cache_close;  // 612
    t->host_ini_cache_set = host_ini_cache_set;  // 613
    t->host_ini_cache_write_double = host_ini_cache_write_double;  // 614
    t->host_ini_cache_write_string = host_ini_cache_write_string;  // 615
    t->host_ini_cache_get = host_ini_cache_get;  // 616
    t->host_ini_cache_read_double = host_ini_cache_read_double;  // 617
    // The names at 618 and 619 differ only in the ending _into, so check the number when editing
    // either.
    t->host_ini_cache_read_string_into = host_ini_cache_read_string_into;  // 618
    t->host_ini_cache_read_string = host_ini_cache_read_string;  // 619
    t->xtov_set_layer_group = xtov_set_layer_group;  // 620
    t->host_make_relative_path_string = host_make_relative_path_string;  // 622
    t->host_mark_halfwidth_runs = host_mark_halfwidth_runs;  // 623
    t->host_normalize_path_chars = host_normalize_path_chars;  // 624
    t->host_make_absolute_path = host_make_absolute_path;  // 625
    t->xtov_push_pop_active = xtov_push_pop_active;  // 628
    t->xtov_set_text = xtov_set_text;  // 629
    t->xtov_set_line = xtov_set_line;  // 630
    t->xtov_set_arc = xtov_set_arc;  // 631
    // From 628 on the gaps are single slots: 632, 635, 637, 653 and 656 have no line. They are
    // easy to miss in what looks like an unbroken run, and the null test is needed for them as
    // well.
    t->xtov_new_akcnv_string = xtov_new_akcnv_string;  // 633
    t->xtov_new_kacnv_string = xtov_new_kacnv_string;  // 634
    t->xtov_str_string = xtov_str_string;  // 636
    t->xtov_mid_string = xtov_mid_string;  // 638
    t->xtov_new_mid_string = xtov_new_mid_string;  // 639
    t->xtov_instr = xtov_instr;  // 640
    t->xtov_right_string = xtov_right_string;  // 641
    t->xtov_new_right_string = xtov_new_right_string;  // 642
    t->xtov_string_string = xtov_string_string;  // 643
    t->xtov_new_string_string = xtov_new_string_string;  // 644
    t->xtov_new_string_memory = xtov_new_string_memory;  // 645
    t->xtov_set_char_dat = xtov_set_char_dat;  // 646
    t->xtov_get_char_dat = xtov_get_char_dat;  // 647
    // The exported API test shows what to expect: with one line stored in a new drawing, a search
    // from 0 gives 1.
    t->xtov_search_dend = xtov_search_dend;  // 648
    t->xtov_change_new_link_code = xtov_change_new_link_code;  // 649
    t->xtov_get_oozappa_text_area = xtov_get_oozappa_text_area;  // 650
    t->host_name_list_index = host_name_list_index;  // 651
    t->host_name_list_remove = host_name_list_remove;  // 652
    t->xtov_disp_or_not = xtov_disp_or_not;  // 654
    t->xtov_do_key_command = xtov_do_key_command;  // 655
    t->xtov_get_font = xtov_get_font;  // 657
    // The caller's own pointer comes back, not a copy, so the table has to live as long as
    // anything calls through it.
    return t;
}
