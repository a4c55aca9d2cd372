// Filling the host callback table: every slot whose service lies in the
// host or below it (the drawing library, the drawing files) is set here,
// slot by slot in ascending order; the layers above the host (the shell,
// the built-in commands, the file services, printing) fill their own slots
// through the fillers they register (xproc_fill.h).  Slots of services not
// built yet stay null.  Each assignment is checked against the slot's
// prototype by the compiler.
#include "main/files/exchange/clipboard_exchange.h"
#include "main/files/exchange/dimension_file.h"
#include "main/drawlib/store/handle_api.h"
#include "main/host/services/clipboard_lines.h"
#include "main/host/services/clipboard_text_service.h"
#include "main/host/services/host_services.h"
#include "main/host/services/small_services.h"
#include "main/host/table/xproc_fill.h"

#include <algorithm>
#include <vector>

#include "main/drawlib/geometry/cutting.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/store/drawing_repair.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/file_identity.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/library_strings.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/store/named_values.h"
#include "main/drawlib/geometry/polyline_chain.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/text_display.h"
#include "main/drawlib/display/view_window.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/drawing_settings_copy.h"
#include "main/base/path_text.h"
#include "main/host/input/basic_input_wait.h"
#include "main/base/basic_utils.h"
#include "main/host/runner/command_runner.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/drawing/drag_transform.h"
#include "main/host/view/float_bar.h"
#include "main/base/host_strings.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/input/input_services.h"
#include "main/host/input/input_source.h"
#include "main/host/state/message_boxes.h"
#include "main/host/state/name_list.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/settings/settings_cache.h"
#include "main/host/settings/settings_services.h"
#include "main/host/drawing/temporary_primitives.h"
#include "main/host/input/type_ahead.h"
#include "main/host/input/typed_commands.h"
#include "main/host/view/view_services.h"
#include "main/host/services/work_texts.h"
#include "main/host/view/offscreen_bitmap.h"

namespace {

std::vector<HostTableFiller>& table_fillers()
{
    static std::vector<HostTableFiller> fillers;
    return fillers;
}

}  // namespace

void host_add_table_filler(HostTableFiller filler)
{
    if (filler == nullptr) return;
    auto& fillers = table_fillers();
    if (std::find(fillers.begin(), fillers.end(), filler) == fillers.end()) fillers.push_back(filler);
}

void host_remove_table_filler(HostTableFiller filler)
{
    auto& fillers = table_fillers();
    fillers.erase(std::remove(fillers.begin(), fillers.end(), filler), fillers.end());
}

Xproc* host_fill_callback_table(Xproc* t)
{
    if (t == nullptr) return nullptr;
    host_fill_own_slots(t);
    for (HostTableFiller filler : table_fillers()) filler(t);
    return t;
}

Xproc* host_fill_own_slots(Xproc* t)
{
    if (t == nullptr) return nullptr;
    t->ymor_open = ymor_open;  // 0
    t->ymor_close = ymor_close;  // 1
    t->ymor_read = ymor_read;  // 2
    t->ymor_write = ymor_write;  // 3
    t->ymor_gdisp = ymor_gdisp;  // 4
    t->ymor_gdisp_one = ymor_gdisp_one;  // 5
    t->ymor_paint_all_layer = ymor_paint_all_layer;  // 6
    t->ymor_paint_layer = ymor_paint_layer;  // 7
    t->ymor_paint_group = ymor_paint_group;  // 8
    t->ymor_gdisp_paint_by_zudat = ymor_gdisp_paint_by_zudat;  // 9
    t->ymor_make_window_d = ymor_make_window_d;  // 10
    t->ymor_fn_gcx = ymor_fn_gcx;  // 11
    t->ymor_fn_gcy = ymor_fn_gcy;  // 12
    t->ymor_fn_mcx = ymor_fn_mcx;  // 15
    t->ymor_fn_mcy = ymor_fn_mcy;  // 16
    t->ymor_gmxmn = ymor_gmxmn;  // 17
    t->ymor_set_text_font = ymor_set_text_font;  // 20
    t->ymor_get_text_font = ymor_get_text_font;  // 21
    t->ymor_set_layer = ymor_set_layer;  // 22
    t->ymor_gsearch = ymor_gsearch;  // 23
    t->ymor_search_point = ymor_search_point;  // 24
    t->ymor_search_cross = ymor_search_cross;  // 25
    t->ymor_init_array = ymor_init_array;  // 26
    t->ymor_get_array = ymor_get_array;  // 27
    t->ymor_set_array = ymor_set_array;  // 28
    t->ymor_search_array = ymor_search_array;  // 29
    t->ymor_getchar = ymor_getchar;  // 30
    t->ymor_gatrn = ymor_gatrn;  // 31
    t->ymor_gptrn = ymor_gptrn;  // 32
    t->ymor_gsegm = ymor_gsegm;  // 33
    t->ymor_gdxdy = ymor_gdxdy;  // 34
    t->ymor_gbig = ymor_gbig;  // 35
    t->ymor_grota = ymor_grota;  // 36
    t->ymor_gpint = ymor_gpint;  // 37
    t->ymor_line_set = ymor_line_set;  // 38
    t->ymor_en_set = ymor_en_set;  // 39
    t->ymor_moji_set = ymor_moji_set;  // 40
    t->ymor_set_val = ymor_set_val;  // 41
    t->ymor_get_val = ymor_get_val;  // 42
    t->ymor_make_layer_exist = ymor_make_layer_exist;  // 43
    t->ymor_bridge = ymor_bridge;  // 44
    t->ymor_inside_group = ymor_inside_group;  // 45
    t->ymor_search_data = ymor_search_data;  // 46
    t->ymor_delete_primitive = ymor_delete_primitive;  // 47
    t->ymor_moji_change = ymor_moji_change;  // 48
    t->ymor_get_aki = ymor_get_aki;  // 49
    t->ymor_gpack = ymor_gpack;  // 50
    t->ymor_move_primitive = ymor_move_primitive;  // 51
    t->ymor_cboard_copy = ymor_cboard_copy;  // 52
    t->ymor_cboard_paste = ymor_cboard_paste;  // 53
    t->ymor_delete_delimit_code = ymor_delete_delimit_code;  // 54
    t->ymor_disp_bscale = ymor_disp_bscale;  // 55
    t->ymor_set_execpath = ymor_set_execpath;  // 60
    t->ymor_get_text_4point = ymor_get_text_4point;  // 61
    t->ymor_get_last_file_name = ymor_get_last_file_name;  // 62
    t->ymor_search_keyword = ymor_search_keyword;  // 63
    t->ymor_function = ymor_function;  // 64
    t->ymor_sort_polyline = ymor_sort_polyline;  // 65
    t->ymor_yoyaku = ymor_yoyaku;  // 66
    t->ymor_lock = ymor_lock;  // 67
    t->ymor_unlock = ymor_unlock;  // 68
    t->ymor_fn_mcl = ymor_fn_mcl;  // 69
    t->ymor_fn_mcxr = ymor_fn_mcxr;  // 70
    t->ymor_fn_mcyr = ymor_fn_mcyr;  // 71
    t->ymor_gntrn = ymor_gntrn;  // 72
    t->xtov_read = xtov_read;  // 73
    t->xtov_write = xtov_write;  // 74
    t->xtov_gdisp = xtov_gdisp;  // 75
    t->xtov_gdisp_one = xtov_gdisp_one;  // 76
    t->xtov_paint_all_layer = xtov_paint_all_layer;  // 77
    t->xtov_paint_layer = xtov_paint_layer;  // 78
    t->xtov_paint_group = xtov_paint_group;  // 79
    t->xtov_gdisp_paint_by_zudat = xtov_gdisp_paint_by_zudat;  // 80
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
    t->xtov_cboard_copy = xtov_cboard_copy;  // 124
    t->xtov_cboard_paste = xtov_cboard_paste;  // 125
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
    t->host_run_queued_commands = host_run_queued_commands;  // 145
    t->host_view_whole_drawing = host_view_whole_drawing;  // 146
    t->host_show_primitive_attributes = host_show_primitive_attributes;  // 147
    t->host_view_history_by_button = host_view_history_by_button;  // 148
    t->host_redraw_view = host_redraw_view;  // 149
    t->host_zoom_by_box = host_zoom_by_box;  // 165
    t->host_wait_input_loop = host_wait_input_loop;  // 166
    t->host_wait_input = host_wait_input;  // 167
    t->host_pick_primitive = host_pick_primitive;  // 168
    t->host_pick_input_loop = host_pick_input_loop;  // 169
    t->host_get_point = host_get_point;  // 170
    t->host_point_input_loop = host_point_input_loop;  // 171
    t->host_route_input_event = host_route_input_event;  // 172
    t->host_zoom_to_rubber_box = host_zoom_to_rubber_box;  // 173
    t->host_set_view_window = host_set_view_window;  // 174
    // The host's own input wait serves until the shell fills its wait with
    // pointer tracking (scripted sessions without a window run on it).
    t->input_wait_event = host_basic_input_wait;  // 178
    t->input_event_ready = host_basic_input_ready;  // 179
    t->host_process_typed_key = host_process_typed_key;  // 180
    t->host_begin_temp_line = host_begin_temp_line;  // 183
    t->host_update_temp_line = host_update_temp_line;  // 184
    t->host_add_text_with_defaults = host_add_text_with_defaults;  // 185
    t->host_add_text_from_param_set = host_add_text_from_param_set;  // 186
    t->host_get_text_primitive = host_get_text_primitive;  // 187
    t->host_draw_current_primitive = host_draw_current_primitive;  // 194
    t->host_refresh_panels = host_refresh_panels;  // 198
    t->host_panel_at_cursor = host_panel_at_cursor;  // 199
    t->host_preview_first_primitive = host_preview_first_primitive;  // 211
    t->host_paint_drawing_view = host_paint_drawing_view;  // 212
    t->host_reserve_drawing_memory = host_reserve_drawing_memory;  // 213
    t->host_reserve_temp_primitive = host_reserve_temp_primitive;  // 214
    t->host_join_into = host_join_into;  // 216
    t->host_append_into = host_append_into;  // 217
    t->host_begin_temp_arc_from_state = host_begin_temp_arc_from_state;  // 218
    t->host_begin_temp_arc = host_begin_temp_arc;  // 219
    t->host_update_temp_arc = host_update_temp_arc;  // 220
    t->host_ini_read_double = host_ini_read_double;  // 293
    t->host_ini_read_string = host_ini_read_string;  // 294
    t->host_ini_read_string_alloc = host_ini_read_string_alloc;  // 295
    t->host_ini_write_double = host_ini_write_double;  // 296
    t->host_ini_write_string = host_ini_write_string;  // 297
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
    t->host_append_in_place = host_append_in_place;  // 376
    t->host_concat_to_ring = host_concat_to_ring;  // 377
    t->host_abs = host_abs;  // 378
    t->host_to_fullwidth = host_to_fullwidth;  // 379
    t->host_to_fullwidth_alloc = host_to_fullwidth_alloc;  // 380
    t->host_char_code = host_char_code;  // 381
    t->host_atan_degrees = host_atan_degrees;  // 382
    t->host_beep = host_beep;  // 383
    t->host_read_file_into = host_read_file_into;  // 384
    t->host_load_file = host_load_file;  // 385
    t->host_write_file = host_write_file;  // 386
    t->host_round_to_int = host_round_to_int;  // 387
    t->host_draw_arc_in_view = host_draw_arc_in_view;  // 388
    t->host_draw_circle_on_dc = host_draw_circle_on_dc;  // 389
    t->host_close_file = host_close_file;  // 390
    t->host_clear_bitmap = host_clear_bitmap;  // 391
    t->host_set_palette_entry = host_set_palette_entry;  // 392
    t->host_cos_degrees = host_cos_degrees;  // 393
    t->host_to_int = host_to_int;  // 394
    t->host_to_float = host_to_float;  // 395
    t->host_to_double = host_to_double;  // 396
    t->host_file_at_end = host_file_at_end;  // 397
    t->host_truncate = host_truncate;  // 398
    t->host_grab_view_rect = host_grab_view_rect;  // 399
    t->host_grab_screen_rect = host_grab_screen_rect;  // 400
    t->host_hex_text = host_hex_text;  // 401
    t->host_hex_text_alloc = host_hex_text_alloc;  // 402
    t->host_pop_typeahead_key = host_pop_typeahead_key;  // 403
    t->host_input_line = host_input_line;  // 404
    t->host_read_chars_into = host_read_chars_into;  // 405
    t->host_read_chars_alloc = host_read_chars_alloc;  // 406
    t->host_find_substring = host_find_substring;  // 407
    t->host_floor_to_int = host_floor_to_int;  // 408
    t->host_to_halfwidth = host_to_halfwidth;  // 409
    t->host_to_halfwidth_alloc = host_to_halfwidth_alloc;  // 410
    t->host_set_function_key = host_set_function_key;  // 411
    t->host_delete_file = host_delete_file;  // 412
    t->host_left_string = host_left_string;  // 413
    t->host_left_string_alloc = host_left_string_alloc;  // 414
    t->host_string_length = host_string_length;  // 415
    t->host_draw_box_in_view = host_draw_box_in_view;  // 416
    t->host_draw_line_or_box = host_draw_line_or_box;  // 417
    t->host_input_line_into = host_input_line_into;  // 418
    t->host_input_with_prompt = host_input_with_prompt;  // 419
    t->host_read_line_alloc = host_read_line_alloc;  // 420
    t->host_file_position = host_file_position;  // 421
    t->host_set_text_cursor = host_set_text_cursor;  // 422
    t->host_file_size = host_file_size;  // 423
    t->host_replace_in_place = host_replace_in_place;  // 424
    t->host_replace_substring_alloc = host_replace_substring_alloc;  // 425
    t->host_substring_alloc = host_substring_alloc;  // 426
    t->host_mid_string = host_mid_string;  // 427
    t->host_rename_file = host_rename_file;  // 428
    t->host_octal_text = host_octal_text;  // 429
    t->host_octal_text_alloc = host_octal_text_alloc;  // 430
    t->host_open_text_file = host_open_text_file;  // 431
    t->host_play_sound_file = host_play_sound_file;  // 432
    t->host_get_pixel = host_get_pixel;  // 433
    t->host_get_text_column = host_get_text_column;  // 434
    t->host_plot_pixel = host_plot_pixel;  // 435
    t->host_print_at_text_cursor = host_print_at_text_cursor;  // 436
    t->host_draw_number_text = host_draw_number_text;  // 437
    t->host_draw_text_on_dc = host_draw_text_on_dc;  // 438
    t->host_write_number_to_file = host_write_number_to_file;  // 439
    t->host_write_string_to_file = host_write_string_to_file;  // 440
    t->host_set_pixel_in_view = host_set_pixel_in_view;  // 441
    t->host_draw_pixel_on_dc = host_draw_pixel_on_dc;  // 442
    t->host_blit_bitmap_in_view = host_blit_bitmap_in_view;  // 443
    t->host_blit_bitmap = host_blit_bitmap;  // 444
    t->host_seed_random = host_seed_random;  // 445
    t->host_right_string = host_right_string;  // 446
    t->host_right_string_alloc = host_right_string_alloc;  // 447
    t->host_random = host_random;  // 448
    t->host_scroll_view_image = host_scroll_view_image;  // 449
    t->host_find_word_in_primitive_array = host_find_word_in_primitive_array;  // 450
    t->host_sign = host_sign;  // 451
    t->host_sin_degrees = host_sin_degrees;  // 452
    t->host_spaces_alloc = host_spaces_alloc;  // 453
    t->host_format_number = host_format_number;  // 454
    t->host_number_to_string_alloc = host_number_to_string_alloc;  // 455
    t->host_repeat_string = host_repeat_string;  // 456
    t->host_repeat_string_alloc = host_repeat_string_alloc;  // 457
    t->host_swap_ints = host_swap_ints;  // 458
    t->host_swap_doubles = host_swap_doubles;  // 459
    t->host_tan_degrees = host_tan_degrees;  // 460
    t->host_time_text = host_time_text;  // 461
    t->host_parse_number = host_parse_number;  // 462
    t->host_access_user_ints = host_access_user_ints;  // 463
    t->host_alloc_buffer = host_alloc_buffer;  // 464
    t->host_renumber_new_groups = host_renumber_new_groups;  // 465
    t->host_set_panel_zoom = host_set_panel_zoom;  // 466
    t->xtov_add_gyw_mem = xtov_add_gyw_mem;  // 468
    t->host_transform_point = host_transform_point;  // 469
    t->host_add_line = host_add_line;  // 478
    t->host_add_arc = host_add_arc;  // 479
    t->host_add_text = host_add_text;  // 480
    t->right_left = right_left;  // 481
    t->host_message_ok = host_message_ok;  // 484
    t->xtov_basic_float = xtov_basic_float;  // 489
    t->host_read_clipboard_lines = host_read_clipboard_lines;  // 490
    t->clipboard_put_text = host_clipboard_put_text;  // 491
    t->host_scan_folder_to_lists = host_scan_folder_to_lists;  // 492
    t->host_queue_command = host_queue_command;  // 493
    t->host_take_token = host_take_token;  // 495
    t->host_step_view_history = host_step_view_history;  // 497
    t->host_get_char_data = host_get_char_data;  // 504
    t->host_set_char_data = host_set_char_data;  // 505
    t->host_resolve_path = host_resolve_path;  // 506
    t->host_copy_primitive = host_copy_primitive;  // 509
    t->host_primitive_span = host_primitive_span;  // 510
    t->host_set_drag_transform = host_set_drag_transform;  // 511
    t->path_normalize = path_normalize;  // 515
    t->xtov_gbaketu = xtov_gbaketu;  // 523
    t->host_date_text = host_date_text;  // 529
    t->host_append_typeahead = host_append_typeahead;  // 530
    t->host_file_exists = host_file_exists;  // 531
    t->host_paint_fills = host_paint_fills;  // 537
    t->host_paint_fill = host_paint_fill;  // 538
    t->xfc_read_mem = xfc_read_mem;  // 540
    t->host_step_by_button = host_step_by_button;  // 541
    t->host_open_document = host_open_document;  // 545
    t->host_take_token_wide = host_take_token_wide;  // 546
    t->host_fit_view_to_drawing = host_fit_view_to_drawing;  // 547
    t->xfc_line_clip_by_rect = xfc_line_clip_by_rect;  // 550
    t->xfc_cross_or_not = xfc_cross_or_not;  // 551
    t->host_message_box = host_message_box;  // 552
    t->xtov_kiritori_by_rect = xtov_kiritori_by_rect;  // 555
    t->ymor_kiritori_by_rect = ymor_kiritori_by_rect;  // 556
    t->xfc_arc_clip_by_rect = xfc_arc_clip_by_rect;  // 557
    t->drawing_zero_primitive_range = drawing_zero_primitive_range;  // 558
    t->xfc_arc_clip_by_arc = xfc_arc_clip_by_arc;  // 559
    t->ymor_kiritori_by_circle = ymor_kiritori_by_circle;  // 560
    t->xtov_kiritori_by_circle = xtov_kiritori_by_circle;  // 561
    t->extend_max = extend_max;  // 562
    t->xcf_line_clip_by_circle = xcf_line_clip_by_circle;  // 563
    t->xcf_cross_line_arc = xcf_cross_line_arc;  // 564
    t->xcf_cross_arc_arc = xcf_cross_arc_arc;  // 565
    t->host_update_document_title = host_update_document_title;  // 571
    t->xtov_make_text_line = xtov_make_text_line;  // 572
    t->host_list_directory = host_list_directory;  // 573
    t->host_transform_primitives_checked = host_transform_primitives_checked;  // 574
    t->xtov_cross_point_by_primitive = xtov_cross_point_by_primitive;  // 575
    t->host_atan2_radians = host_atan2_radians;  // 576
    t->xtov_line_set_d = xtov_line_set_d;  // 577
    t->xtov_henkei = xtov_henkei;  // 578
    t->host_register_com_server = host_register_com_server;  // 580
    t->host_find_substring_nocase = host_find_substring_nocase;  // 582
    t->xtov_equ = xtov_equ;  // 592
    t->xtov_set_open_file = xtov_set_open_file;  // 593
    t->xtov_disp_black_pen_width = xtov_disp_black_pen_width;  // 594
    t->normalize_angle_deg = normalize_angle_deg;  // 595
    t->normalize_angle_180 = normalize_angle_180;  // 596
    t->fold_angle_90 = fold_angle_90;  // 597
    t->host_pump_message = host_pump_message;  // 600
    t->pump_messages_until_idle = pump_messages_until_idle;  // 601
    t->xtov_dimconv_write = xtov_dimconv_write;  // 602
    t->xtov_dimconv_read = xtov_dimconv_read;  // 603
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
    t->host_ini_cache_read_string_into = host_ini_cache_read_string_into;  // 618
    t->host_ini_cache_read_string = host_ini_cache_read_string;  // 619
    t->xtov_set_layer_group = xtov_set_layer_group;  // 620
    t->host_make_relative_path_string = host_make_relative_path_string;  // 622
    t->host_mark_halfwidth_runs = host_mark_halfwidth_runs;  // 623
    t->host_normalize_path_chars = host_normalize_path_chars;  // 624
    t->host_make_absolute_path = host_make_absolute_path;  // 625
    t->xtov_get_link_attribute = xtov_get_link_attribute;  // 626
    t->xtov_set_link_attribute = xtov_set_link_attribute;  // 627
    t->xtov_push_pop_active = xtov_push_pop_active;  // 628
    t->xtov_set_text = xtov_set_text;  // 629
    t->xtov_set_line = xtov_set_line;  // 630
    t->xtov_set_arc = xtov_set_arc;  // 631
    t->xtov_change_dimstring_d = xtov_change_dimstring_d;  // 632
    t->xtov_new_akcnv_string = xtov_new_akcnv_string;  // 633
    t->xtov_new_kacnv_string = xtov_new_kacnv_string;  // 634
    t->xtov_set_dimstring = xtov_set_dimstring;  // 635
    t->xtov_str_string = xtov_str_string;  // 636
    t->xtov_new_marume = xtov_new_marume;  // 637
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
    t->xtov_search_dend = xtov_search_dend;  // 648
    t->xtov_change_new_link_code = xtov_change_new_link_code;  // 649
    t->xtov_get_oozappa_text_area = xtov_get_oozappa_text_area;  // 650
    t->host_name_list_index = host_name_list_index;  // 651
    t->host_name_list_remove = host_name_list_remove;  // 652
    t->xtov_disp_or_not = xtov_disp_or_not;  // 654
    t->xtov_do_key_command = xtov_do_key_command;  // 655
    t->ymor_get_font = ymor_get_font;  // 656
    t->xtov_get_font = xtov_get_font;  // 657
    return t;
}
