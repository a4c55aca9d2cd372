#include "main/shell/app/shell_slots.h"

#include "main/shell/app/menu_commands.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/input/input_wait.h"
#include "main/shell/input/screen_zones.h"
#include "main/shell/input/wave_sounds.h"
#include "main/shell/surface/message_line.h"
#include "main/shell/surface/rubber_shapes.h"
#include "main/shell/surface/temp_drawing.h"
#include "main/shell/view/link_attributes.h"
#include "main/shell/view/paint_with_options.h"
#include "main/shell/view/screen_coordinates.h"
#include "main/shell/view/view_title.h"

void shell_fill_callback_slots(Xproc* t)
{
    if (t == nullptr) return;
    t->snap_bar_show = snap_bar_show;  // 150
    t->snap_bar_hide = snap_bar_hide;  // 151
    t->base_point_to_screen = base_point_to_screen;  // 175
    t->click_to_screen = clicked_point_to_screen;  // 176
    t->input_wait_event = wait_for_input_event;  // 178
    t->input_event_ready = input_event_ready;  // 179
    t->click_to_world = click_to_world;  // 182
    t->message_line_show_prompt = message_line_show_prompt;  // 200
    t->message_line_clear = message_line_clear;  // 201
    t->set_base_point_from_click = set_base_point_from_click;  // 215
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
    t->popup_hide = popup_hide;  // 288
    t->rubber_draw_shape = rubber_draw_shape;  // 314
    t->rubber_draw_default = rubber_draw_default;  // 315
    t->draw_current_primitive_temp = draw_current_primitive_temp;  // 318
    t->apply_display_colour = apply_display_colour;  // 333
    t->write_name_pairs_file = icon_list_write;  // 362
    t->read_name_pairs_file = icon_list_read;  // 363
    t->play_wave_file = play_wave_file;  // 467
    t->draw_primitive_temp = draw_primitive_temp;  // 470
    t->message_line_show = message_line_show;  // 507
    t->link_attribute_get = link_attribute_get;  // 548
    t->link_attribute_set = link_attribute_set;  // 549
    t->set_open_file_and_title = set_open_file_and_title;  // 553
    t->screen_to_world_x_raw = screen_to_world_x_raw;  // 566
    t->screen_to_world_y_raw = screen_to_world_y_raw;  // 567
    t->floatbar_show_by_window = floatbar_show_by_window;  // 581
    t->set_cursor_to_point = set_cursor_to_point;  // 591
    t->draw_drawing_transformed = paint_drawing_with_options;  // 598
    t->snap_mode_set = snap_mode_set;  // 604
}
