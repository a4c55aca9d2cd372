// The host services library that plug-ins reach through the callback table
// (and the host uses itself): strings whose results need no freeing, number
// and text conversions, half-width and full-width text, degree
// trigonometry, dates and times as text, random numbers, text files on 32
// numbered handles, sounds, a text cursor with printing and input boxes,
// and drawing in pixels on the view or on any device context.
//
// Results come in three kinds:
//   ring  a text in the result ring (result_ring.h), owned by the host and
//         valid until 251 further ring results; never freed by the caller;
//   new   a new tracked host string replacing the caller's old one (the old
//         one is freed; null for none); the caller frees it with slot 355
//         or leaves it to shut-down;
//   into  written into the caller's buffer.
// The value -990000 (int or double) stands for an argument not given where
// a service says so.  Pixel coordinates are doubles rounded half away from
// zero.  Texts are CP932.
#pragma once

#include <cstdint>
#include <string>

#include "main/host/table/xval.h"

constexpr int HOST_MISSING = -990000;
constexpr double HOST_MISSING_D = -990000.0;

// ---- strings and conversions (host_services_strings.cpp) ----
char* host_append_in_place(char* buffer, const char* text);                     // 376
char* host_concat_to_ring(const char* text1, const char* text2);                // 377
char* host_to_fullwidth(const char* text);                                      // 379
char* host_to_fullwidth_alloc(char* old, const char* text);                     // 380
char* host_to_halfwidth(const char* text);                                      // 409
char* host_to_halfwidth_alloc(char* old, const char* text);                     // 410
int host_char_code(const char* text);                                           // 381
int host_string_length(const char* text);                                       // 415
char* host_left_string(const char* text, int n);                                // 413
char* host_left_string_alloc(char* old, const char* text, int n);               // 414
char* host_mid_string(const char* text, int start, int n);                      // 427
char* host_substring_alloc(char* old, const char* text, int start, int n);      // 426
char* host_right_string(const char* text, int n);                               // 446
char* host_right_string_alloc(char* old, const char* text, int n);              // 447
char* host_replace_in_place(char* buffer, int start, int n, const char* text);  // 424
char* host_replace_substring_alloc(char* old, int start, int n, const char* text);  // 425
int host_find_substring(int start, const char* text, const char* pattern);      // 407
int host_find_substring_nocase(int start, const char* text, const char* pattern);  // 582
char* host_repeat_string(int n, const char* text);                              // 456
char* host_repeat_string_alloc(char* old, int n, const char* text);             // 457
char* host_spaces_alloc(char* old, int n);                                      // 453
char* host_alloc_buffer(char* old, int n);                                      // 464

// ---- numbers (host_services_numbers.cpp) ----
// The host state's pi_value (pi before start-up).
double host_pi_value();
int host_to_int(const char* text);                      // 394
double host_to_double(const char* text);                // 396
double host_to_float(const char* text);                 // 395
double host_parse_number(const char* text);             // 462
char* host_hex_text(int value);                         // 401
char* host_hex_text_alloc(char* old, int value);        // 402
char* host_octal_text(int value);                       // 429
char* host_octal_text_alloc(char* old, int value);      // 430
char* host_format_number(double value, int width);      // 454
char* host_number_to_string_alloc(char* old, double value);  // 455
int host_round_to_int(double value);                    // 387
int host_floor_to_int(double value);                    // 408
double host_truncate(double value);                     // 398
double host_abs(double value);                          // 378
int host_sign(double value);                            // 451
int host_swap_ints(int* a, int* b);                     // 458
int host_swap_doubles(double* a, double* b);            // 459
double host_cos_degrees(double degrees);                // 393
double host_sin_degrees(double degrees);                // 452
double host_tan_degrees(double degrees);                // 460
double host_atan_degrees(double y, double x);           // 382
double host_atan2_radians(double y, double x);          // 576
int host_seed_random(int seed);                         // 445
double host_random(int unused);                         // 448
int host_access_user_ints(int a, int b, int c, int d);  // 463

// ---- dates and times (host_services_dates.cpp) ----
char* host_time_text(char* buffer);           // 461: "09:05:30"
char* host_date_text(char* buffer);           // 529: "2026/01/07"
char* host_time_text_alloc(char* old);
char* host_date_text_alloc(char* old);
char* host_date_number_text(int yyyymmdd);    // "2026年1月7日"
// The clock the date services read; tests set a fixed one (null: the
// computer's local time).
struct HostLocalTime {
    int year, month, day, hour, minute, second;
};
using HostClock = HostLocalTime (*)();
void host_set_clock(HostClock clock);
HostLocalTime host_local_time();

// ---- text files and whole files (host_services_text_files.cpp) ----
int host_open_text_file(const char* path, const char* mode, int handle);  // 431
int host_close_file(int handle);                                         // 390
int host_file_at_end(int handle);                                        // 397
char* host_read_line_alloc(char* old, int handle);                       // 420
char* host_read_chars_alloc(char* old, int n, int handle);               // 406
char* host_read_chars_into(char* buffer, int n, int handle);             // 405
int host_file_position(int handle);                                      // 421
int host_file_size(int handle);                                          // 423
int host_write_number_to_file(int handle, double value, const char* format);  // 439
int host_write_string_to_file(int handle, const char* text, const char* format);  // 440
char* host_input_line(char* old, int handle);                            // 404
char* host_input_with_prompt(char* old, const char* prompt, int handle); // 419
char* host_input_line_into(char* buffer, const char* prompt, int handle);  // 418
int host_read_file_into(char* buffer, const char* path, int length);     // 384
char* host_load_file(char* old, const char* path, int length);           // 385
int host_write_file(const char* buffer, const char* path, int n);        // 386
int host_delete_file(const char* path);                                  // 412
int host_rename_file(const char* old_path, const char* new_path);        // 428
int host_read_line_into(char* buffer, int handle);
int host_free_file_handle();

// ---- caller-supplied formats (host_format_check.cpp) ----
// What a caller's printf format may convert: one double, or one text.
enum class HostFormatKind { Number, Text };
// True when the format holds exactly one conversion of the kind (flags,
// a width and a precision of at most three digits each; "%lf" allowed for a
// number) and otherwise only plain characters and "%%".
bool host_format_is_safe(const char* format, HostFormatKind kind);
// The value formatted by the format, or by "%f" when the format is null or
// not safe.
std::string host_format_double(const char* format, double value);
// The text formatted by the format, or by "%s" when the format is null or
// not safe.
std::string host_format_text(const char* format, const char* text);

// ---- text cursor, printing and text drawing (host_services_text_drawing.cpp) ----
int host_set_text_cursor(double column, double row);                     // 422
int host_get_text_column(int unused);                                    // 434
int host_print_at_text_cursor(const char* text, const char* format, int color);  // 436
int host_draw_text_on_dc(HostDC dc, const char* text, const char* format, double x, double y,
                         int color, double width, double height, double angle, int back_color,
                         int opaque, const char* face, int mix, int bold, int orientation,
                         int italic, int underline, int strike_out, int char_set,
                         int out_precision, int clip_precision, int quality,
                         int pitch_and_family);                          // 438
int host_draw_number_text(HostDC dc, double value, const char* format, double x, double y,
                          int color, double width, double height, double angle, int back_color,
                          int opaque, const char* face, int mix, int bold, int orientation,
                          int italic, int underline, int strike_out, int char_set,
                          int out_precision, int clip_precision, int quality,
                          int pitch_and_family);                         // 437

// ---- drawing in pixels (host_services_pixel_drawing.cpp) ----
// The device context a service draws on: the given one, or the view's.
HostDC host_dc_or_view(HostDC dc);
int host_draw_line_or_box(HostDC dc, double x1, double y1, double x2, double y2, int color,
                          const char* kind, int second_value, int mix_index);  // 417
int host_draw_box_in_view(double x1, double y1, double x2, double y2, int color_index,
                          const char* kind, int second_color_index);      // 416
int host_draw_circle_on_dc(HostDC dc, double cx, double cy, double radius, int color,
                           double start, double end, const char* fill, int fill_color);  // 389
int host_draw_arc_in_view(double cx, double cy, double radius, int color_index, double start,
                          double end, const char* fill, int fill_color_index);  // 388
int host_set_pixel_in_view(double x, double y, int color);               // 441
int host_draw_pixel_on_dc(HostDC dc, double x, double y, int color, int mix_index);  // 442
int host_get_pixel(HostDC dc, int x, int y);                             // 433
int host_plot_pixel(int x, int y);                                       // 435
int host_blit_bitmap(HostDC dc, double x, double y, OffscreenBitmap* bitmap, int type);  // 444
int host_blit_bitmap_in_view(double x, double y, OffscreenBitmap* bitmap, int type);  // 443
OffscreenBitmap* host_grab_screen_rect(OffscreenBitmap* bitmap, HostDC dc, double x, double y,
                                       double width, double height);     // 400
OffscreenBitmap* host_grab_view_rect(OffscreenBitmap* bitmap, double x, double y, double width,
                                     double height);                     // 399
int host_clear_bitmap(OffscreenBitmap* bitmap, int color);               // 391
int host_set_palette_entry(int index, int color, int mode);              // 392
int host_scroll_view_image(int vertical, int horizontal);                // 449

// ---- other services (host_services_other.cpp) ----
int host_beep(int n);                                                    // 383
int host_play_sound_file(const char* name, const char* folder);          // 432
int host_set_function_key(int key, const char* text);                    // 411
int host_find_word_in_primitive_array(const int32_t* words, int key, int start);  // 450
