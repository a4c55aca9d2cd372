// The main program's basic utilities: rounding, heap blocks and the
// untracked string builder, byte-position substrings, Shift-JIS classes and
// half-width/full-width conversion, tokens, paths, small plane geometry,
// the Escape poll and a few system queries.
//
// Texts are zero-terminated CP932 byte strings; positions and lengths are
// byte counts unless a function says it steps over double-byte characters.
// Paths are stored Windows-style ("\" separators, drive letters); the
// functions that touch files map them to POSIX paths through platform/.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/text/sjis_chars.h"

// ---- numbers (basic_numbers.cpp) ----
int host_round_nearest(double value);
int host_floor_int(double value);
double host_random_unit();
int host_step_index(int index, double direction, int low, int high);
char* host_format_number_into(double value, int width, char* out);

// ---- heap blocks and the string builder (heap_blocks.cpp) ----
// A block pointer equal to this fill pattern counts as never set.
inline void* const HOST_UNSET_BLOCK = reinterpret_cast<void*>(static_cast<uintptr_t>(0xCDCDCDCDu));

void* host_alloc_zeroed(void* block, int size);
void* host_free_checked(void* block);
void* host_free(void* block);
void* host_realloc_zeroed(void* block, int n);
char* host_string_build(char* block, const char* text, const char* suffix, int size);

// ---- substrings (substrings.cpp) ----
char* host_substring_raw(char* block, const char* source, int start, int count);
char* host_right_string_raw(char* block, const char* source, int count);
char* host_mid_string_into(const char* source, int start, int count, char* out);
char* host_right_string_into(const char* source, int count, char* out);
char* host_substring_into(const char* source, int start, int count, char* out);
char* host_repeat_string_raw(char* block, int count, const char* text);
char* host_repeat_string_into(int count, const char* text, char* out);
int host_find_substring2(int start, const char* text, const char* pattern);
int host_compare_nocase(const char* a, const char* b);

// ---- Shift-JIS (sjis_text.cpp; the tables in platform/text/sjis_chars.h) ----
// Character classes of the byte at a position.
enum : int {
    SJIS_NEGATIVE = -1,  // negative position
    SJIS_END = platform::SJIS_BYTE_END,          // the terminating zero
    SJIS_SINGLE = platform::SJIS_BYTE_SINGLE,    // 0x20-0x7E, 0xA0-0xDF
    SJIS_LEAD = platform::SJIS_BYTE_LEAD,        // 0x81-0x9F, 0xE0-0xFC
    SJIS_CONTROL = platform::SJIS_BYTE_CONTROL,  // 0x01-0x1F
    SJIS_OTHER = platform::SJIS_BYTE_OTHER,      // 0x7F, 0x80, 0xFD-0xFF
};
int host_sjis_char_class(const char* text, int position);
inline int host_sjis_byte_class(unsigned char c) { return platform::sjis_byte_class(c); }
inline int host_to_halfwidth_into(const char* source, char* out) { return platform::sjis_to_halfwidth(source, out); }
inline int host_to_fullwidth_into(const char* source, char* out) { return platform::sjis_to_fullwidth(source, out); }
// Full-width form of one single-byte character (0 when it has none), and the
// single-byte form of one double-byte code (0 when it has none).
inline unsigned host_fullwidth_of(unsigned char c) { return platform::sjis_fullwidth_of(c); }
inline unsigned char host_halfwidth_of(unsigned code) { return platform::sjis_halfwidth_of(code); }
// Shift-JIS <-> JIS X 0208 code of one double-byte character; 0 when the
// code is outside the convertible range.
inline unsigned host_sjis_to_jis(unsigned sjis) { return platform::sjis_to_jis(sjis); }
inline unsigned host_jis_to_sjis(unsigned jis) { return platform::jis_to_sjis(jis); }
char* host_mark_halfwidth_runs(char* buffer);
char* host_normalize_path_chars(char* buffer);

// ---- tokens and lines (tokens.cpp) ----
int host_split_token(char* source, char* token, const char* d1 = nullptr,
                     const char* d2 = nullptr, const char* d3 = nullptr,
                     const char* d4 = nullptr, const char* d5 = nullptr,
                     const char* d6 = nullptr, const char* d7 = nullptr);
void host_trim_blanks_quotes(char* buffer);
void host_cut_at_line_end(char* buffer);
char* host_read_trimmed_line(char* buffer, int size, std::FILE* stream);

// ---- paths (path_utils.cpp) ----
int host_is_backslash_at(const char* text, int position);
char* host_normalize_path(const char* source, char* out);
char* host_resolve_path_into(const char* base, const char* path, char* out);
const char* host_resolve_path(const char* base, const char* path);
const char* host_make_relative_path(const char* base, const char* path);
char* host_make_relative_path_string(char* old, const char* path, const char* base1,
                                     const char* base2);
char* host_make_absolute_path(char* buffer, const char* folder1, const char* folder2);
void host_split_path_into(const char* path, char* drive, char* folder, char* name,
                          char* extension);
int host_split_path_parts(const char* path, char* part1, char* part2, char* part3,
                          char* part4);
char* host_to_backslashes(const char* source, char* out);
char* host_to_forward_slashes(const char* source, char* out);
void host_delete_drawing_files(const char* path);
// True when the stored path has a drive ("C:") or begins with "\\".
bool host_path_is_absolute(const char* path);

// ---- plane geometry (plane_geometry.cpp) ----
double host_point_line_distance(double px, double py, double ax, double ay, double bx, double by);
int host_point_side_of_line(double px, double py, double ax, double ay, double bx, double by,
                            double tolerance);
int host_point_in_rect(double px, double py, double xmin, double ymin, double xmax, double ymax);
int host_point_near_segment(double px, double py, double ax, double ay, double bx, double by,
                            double g, double h, double end_tolerance);
int host_unit_normal_offsets(double ax, double ay, double bx, double by, double* x1, double* y1,
                             double* x2, double* y2, double e, double f);
void host_swap_doubles2(double* a, double* b);
void host_rotate_vector(double a, double b, double c, double d, double* out_x, double* out_y);
int host_point_in_polygon(double px, double py, const double* vertices, int count);
int host_rects_overlap(const int32_t r[4], const int32_t s[4]);
double host_hypot(double a, double b);
double host_unit_vector(double x, double y, double* ux, double* uy);

// ---- system (system_queries.cpp) ----
int host_poll_escape(int interval);
int host_load_file_raw(const char* folder, const char* name);
uint64_t host_file_write_time(const char* name);
void host_read_shell_folder(const char* value_name, char* out, int size);
int host_monitor_work_size(int x, int y, int out[2]);

// Monitor work area source: the shell installs one; without it the work area
// is 1280 x 1024.
using HostWorkAreaSource = void (*)(int x, int y, int out[2]);
void host_set_work_area_source(HostWorkAreaSource source);
