// The one-line wrappers of host services: each calls one slot of the host
// callback table with its own arguments, in the same order and with the same
// types, and returns what the slot returns.  A wrapper checks nothing,
// converts nothing and keeps no state (one narrows its key to 16 bits).
//
// The same source is built into the main program and into every plug-in
// (through qv_plugin_sdk).  Each copy reads the table pointer of its own
// module: a plug-in hands the table it received to hw_set_table in StartDLL
// (and null in EndDLL); in the main program the table is the host's own,
// from start-up to shut-down.  A wrapper called while its module has no
// table, or for a slot that is not filled, is a caller's error.
#pragma once

#include <cstdint>

#include "main/host/table/text_param_set.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval.h"

// The table the wrappers of this module call.
void hw_set_table(Xproc* table);
Xproc* hw_table();

// slot 136
double hw_xtov_function(ZumenRecord* z, const char* keyword, double value, const char* text);
// slot 163
void hw_panel_begin(int rows, int columns, int x, int y);
// slot 185
int hw_host_add_text_with_defaults(const char* text, int index, int conversion, double x, double y,
                                   double width, double height, double spacing, double angle_a,
                                   double angle_s, int font_word);
// slot 187
int hw_host_get_text_primitive(char* buffer, int index, int* kind, double* x, double* y,
                               double* width, double* height, double* spacing, double* angle_a,
                               double* angle_s, int* flags);
// slot 204
void hw_panel_append_text_plain(const char* text, int cells);
// slot 207
void hw_panel_append_number(double value, const char* format, int color, int cells);
// slot 208
void hw_panel_append_text(const char* text, const char* format, int color, int cells);
// slot 209
int hw_panel_refresh_row(int row);
// slot 210
void hw_host_clear_panel_bitmaps(int color);
// slot 241
int hw_panel_add_control(int row, int first_column, int last_column, int type, int style,
                         const char* label, double number1, double number2, double low, double high,
                         int* int_variable, int* int_variable2, double* double_variable,
                         double* double_variable2, char** text_variable, int key, double x, double y,
                         double width, double height);
// slot 242
int hw_panel_add_real_row(int row, const char* label, double label_step, int* check_variable,
                          int check_value_a, int check_value_b, double* variable,
                          double* reference_variable, double low, double high, double step,
                          double default_value, int subtype, int first_column, int last_column);
// slot 243
int hw_panel_add_int_row(int row, const char* label, int label_step, int* check_variable,
                         int check_value_a, int check_value_b, int* variable,
                         int* reference_variable, double low, double high, double step,
                         double default_value, int subtype, int first_column, int last_column);
// slot 244
int hw_panel_add_option_row(int row, int* variable, int base_value, int key, const char* label1,
                            const char* label2, const char* label3, const char* label4,
                            const char* label5, const char* label6, const char* label7,
                            const char* label8, const char* label9, const char* label10,
                            const char* label11, const char* label12, const char* label13,
                            const char* label14, const char* label15, const char* label16,
                            const char* label17, const char* label18, const char* label19,
                            const char* label20);
// slot 245
int hw_panel_add_option_buttons(int row, int first_column, int last_column, int* variable,
                                int base_value, int key, const char* label1, const char* label2,
                                const char* label3, const char* label4, const char* label5,
                                const char* label6, const char* label7, const char* label8,
                                const char* label9, const char* label10, const char* label11,
                                const char* label12, const char* label13, const char* label14,
                                const char* label15, const char* label16, const char* label17,
                                const char* label18, const char* label19, const char* label20);
// slot 246
int hw_panel_refresh_bound_controls(int* int_variable, double* double_variable,
                                    char** text_variable);
// slot 275
int hw_file_open_drawing(ZumenRecord* z, const char* path, int mode, int option);
// slot 276
int hw_file_save_drawing(ZumenRecord* z, const char* path, int mode, double value, int flag);
// slot 278
int hw_open_or_save_drawing(ZumenRecord* z, const char* path, int mode, int option, double value,
                            int flag);
// slot 281
void hw_layer_flags_to_text(char* shown, char* locked);
// slot 282
void hw_layer_flags_from_text(const char* shown, const char* locked);
// slot 283
void hw_input_value_in_message_line(int x, int y, int width, int height);
// slot 286
int hw_pick_primitive_filtered(int lines, int arcs, int texts5, int texts6, int fills,
                               int include_hidden, int skip_locked);
// slot 293
double hw_host_ini_read_double(const char* key, const char* file, const char* section,
                               double default_value);
// slot 294
char* hw_host_ini_read_string(const char* key, char* buffer, int size, const char* file,
                              const char* section, const char* default_text);
// slot 295
char* hw_host_ini_read_string_alloc(char* old, const char* key, const char* file,
                                    const char* section, const char* default_text);
// slot 296
int hw_host_ini_write_double(const char* key, double value, const char* file, const char* section);
// slot 297
int hw_host_ini_write_string(const char* key, const char* value, const char* file,
                             const char* section);
// slot 301
int hw_panel_add_layer_row(int row, int* variable, int* check_variable, int check_count);
// slot 302
int hw_panel_add_group_row(int row, int* variable, int* check_variable, int check_count);
// slot 303
void hw_panel_add_color_row(int row, int* variable, int* check_variable, int check_count);
// slot 304
void hw_panel_add_line_style_row(int row, int* variable, int* check_variable, int check_count);
// slot 305
char* hw_set_string_choices(char** table, int index, const char* text1, const char* text2,
                            const char* text3, const char* text4, const char* text5,
                            const char* text6, const char* text7, const char* text8,
                            const char* text9, const char* text10);
// slot 314
void hw_rubber_draw_shape(HostDC dc, int width, int color, double x1, double y1, double x2,
                          double y2, int shape, int style, int mix);
// slot 331
int hw_layer_flags_op(int selector, char* text, int unused);
// slot 339
int hw_host_register_command(const char* name, int flag, const char* label, const char* key1,
                             const char* key2, const char* key3, const char* key4,
                             const char* key5);
// slot 340
int hw_host_widget_list_command(Widget* widget, const char* command, const char* text,
                                const char* pattern);
// slot 341
Widget* hw_widget_create(Widget* old, double x, double y, double width, double height, int type,
                         int style, int face_color);
// slot 345
int hw_widget_draw(Widget* widget, int mode);
// slot 346
void hw_host_draw_all_widgets(int mode);
// slot 347
Widget* hw_host_find_widget_at(double x, double y, int test_only);
// slot 348
int hw_widget_handle_click(Widget* widget, double x, double y, int test_only);
// slot 349
Widget* hw_widget_create_button(Widget* old, int draw, const char* caption, int x, int y, int width,
                                int height, int face_color, int text_color);
// slot 351
OffscreenBitmap* hw_offscreen_create(OffscreenBitmap* old, int width, int height, int color,
                                     int rule);
// slot 353
int hw_offscreen_clear(OffscreenBitmap* bitmap, int color);
// slot 354
char* hw_host_string_assign(char* old, const char* text, const char* suffix, int size);
// slot 357
IconButton* hw_icon_button_reset(IconButton* button);
// slot 367
TextParamSet* hw_textparam_new(TextParamSet* old);
// slot 369
int hw_textparam_keyword_op(const char* keyword, TextParamSet* set, const char* text1,
                            const char* text2);
// slot 370
int hw_textparam_run_panel(TextParamSet* set, int layout, int x, int y);
// slot 371
int hw_textparam_write_or_replace_text(TextParamSet* set, const char* text, int repeat, void* unused1,
                                       int unused2);
// slot 373
char* hw_dim_format_number(char* previous, double value, int rounding_code, int decimals, int unit,
                           int comma, int area, int no_zero_fill);
// slot 375
int hw_stretch_blit(HostDC destination, int x, int y, int width, int height, HostDC source,
                    int source_x, int source_y, int source_width, int source_height, int rop);
// slot 382
double hw_host_atan_degrees(double y, double x);
// slot 383
int hw_host_beep(int n);
// slot 384
int hw_host_read_file_into(char* buffer, const char* path, int length);
// slot 385
char* hw_host_load_file(char* old, const char* path, int length);
// slot 388
int hw_host_draw_arc_in_view(double cx, double cy, double radius, int color_index, double start,
                             double end, const char* fill, int fill_color_index);
// slot 389
int hw_host_draw_circle_on_dc(HostDC dc, double cx, double cy, double radius, int color,
                              double start, double end, const char* fill, int fill_color);
// slot 391
int hw_host_clear_bitmap(OffscreenBitmap* bitmap, int color);
// slot 392
int hw_host_set_palette_entry(int index, int color, int mode);
// slot 404
char* hw_host_input_line(char* old, int handle);
// slot 416
int hw_host_draw_box_in_view(double x1, double y1, double x2, double y2, int color_index,
                             const char* kind, int second_color_index);
// slot 417
int hw_host_draw_line_or_box(HostDC dc, double x1, double y1, double x2, double y2, int color,
                             const char* kind, int second_value, int mix_index);
// slot 418
char* hw_host_input_line_into(char* buffer, const char* prompt, int handle);
// slot 419
char* hw_host_input_with_prompt(char* old, const char* prompt, int handle);
// slot 426
char* hw_host_substring_alloc(char* old, const char* text, int start, int n);
// slot 427
char* hw_host_mid_string(const char* text, int start, int n);
// slot 432
int hw_host_play_sound_file(const char* name, const char* folder);
// slot 434
int hw_host_get_text_column(int unused);
// slot 436
int hw_host_print_at_text_cursor(const char* text, const char* format, int color);
// slot 437
int hw_host_draw_number_text(HostDC dc, double value, const char* format, double x, double y,
                             int color, double width, double height, double angle, int back_color,
                             int opaque, const char* face, int mix, int bold, int orientation,
                             int italic, int underline, int strike_out, int char_set,
                             int out_precision, int clip_precision, int quality,
                             int pitch_and_family);
// slot 438
int hw_host_draw_text_on_dc(HostDC dc, const char* text, const char* format, double x, double y,
                            int color, double width, double height, double angle, int back_color,
                            int opaque, const char* face, int mix, int bold, int orientation,
                            int italic, int underline, int strike_out, int char_set,
                            int out_precision, int clip_precision, int quality,
                            int pitch_and_family);
// slot 439
int hw_host_write_number_to_file(int handle, double value, const char* format);
// slot 440
int hw_host_write_string_to_file(int handle, const char* text, const char* format);
// slot 441
int hw_host_set_pixel_in_view(double x, double y, int color);
// slot 442
int hw_host_draw_pixel_on_dc(HostDC dc, double x, double y, int color, int mix_index);
// slot 443
int hw_host_blit_bitmap_in_view(double x, double y, OffscreenBitmap* bitmap, int type);
// slot 444
int hw_host_blit_bitmap(HostDC dc, double x, double y, OffscreenBitmap* bitmap, int type);
// slot 445
int hw_host_seed_random(int seed);
// slot 448
double hw_host_random(int unused);
// slot 450
int hw_host_find_word_in_primitive_array(const int32_t* words, uint16_t key, int start);
// slot 454
char* hw_host_format_number(double value, int width);
// slot 461
char* hw_host_time_text(char* buffer);
// slot 463
int hw_host_access_user_ints(int a, int b, int c, int d);
// slot 471
int hw_undo_save_generation(int mode);
// slot 472
int hw_dim_update_linked_texts(ZumenRecord* z, int first, int last, int mode, int confirm);
// slot 474
int hw_host_update_length_text(ZumenRecord* z, int line, int text, int position, int confirm);
// slot 475
int hw_prompt_wait_confirm(const char* text);
// slot 490
int hw_host_read_clipboard_lines(int unused);
// slot 491
int hw_clipboard_put_text(const char* text, int append);
// slot 492
int hw_host_scan_folder_to_lists(const char* folder, const char* pattern, int unused);
// slot 524
int hw_panel_add_real_row_keyed(int row, const char* label, double label_step, int* check_variable,
                                int check_value_a, int check_value_b, double* variable,
                                double* reference_variable, double low, double high, double step,
                                double default_value, int subtype, int first_column,
                                int last_column, int key);
// slot 527
int hw_panel_add_int_row_keyed(int row, const char* label, int label_step, int* check_variable,
                               int check_value_a, int check_value_b, int* variable,
                               int* reference_variable, double low, double high, double step,
                               double default_value, int subtype, int first_column, int last_column,
                               int key);
// slot 529
char* hw_host_date_text(char* buffer);
