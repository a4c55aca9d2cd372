// Small host services: thin forwards to the drawing library, command icons
// cut from the pop-up menu's page images, the running repeat-delay value,
// files and folders (existence, listings, the temporary folder), starting
// programs and opening documents, the checked transform, the scaled
// rendering of a drawing into any device context and the print band count.
#pragma once

#include <cstdint>

#include "main/host/table/xval.h"

// ---- forwards (small_services_forwarding.cpp) ----
int host_take_token(char* line, char* token);                                 // 495
int host_take_token_wide(char* line, char* token);                            // 546
int host_get_char_data(ZumenRecord* z, int index, char* buffer);              // 504
int host_set_char_data(ZumenRecord* z, int index, const char* text);          // 505
int host_paint_fills(ZumenRecord* z, HostDC dc, int start, int rop, int unused);  // 537
int host_paint_fill(ZumenRecord* z, HostDC dc, int index, int rop, int unused);   // 538

// ---- command icons (small_services_icons.cpp) ----
// The picture of icon button `index` (negative: the button one of whose
// command keys is `name`) from the pop-up menu's page image: with
// whole_cell the square of side button_pitch + 1 with its frame lines,
// else the picture of side button_image_size inside it.  Button 0 and an
// unknown name free the bitmap and give null.
OffscreenBitmap* host_make_command_icon(OffscreenBitmap* bitmap, const char* name, int whole_cell,
                                        int index);

// ---- the running value print_y and print bands (small_services_print.cpp) ----
double host_set_print_y(double value);
double host_reset_print_y();
double host_advance_print_y(double step);
void host_update_print_band_count();
// Draws the drawing with its printing colours and the print settings at
// `dpi` onto a device context of width x height pixels, the window starting
// at the drawing's first two header_values.  Leaves the drawing as it was
// (but device_dpi and the display settings copied from the host); sets
// image_back_color to white.  Returns 0.
int host_render_drawing_scaled(ZumenRecord* z, HostDC dc, double dpi, double width, double height);

// ---- files, programs and documents (small_services_files.cpp) ----
int host_file_exists(const char* path);                                       // 531
// Starts a program file (absolute against the current folder) with the
// parameter text split into arguments, or opens a file of a plain document
// type with the desktop's viewer.  1 when started, 0 when nothing was.
int host_run_program(const char* path, const char* parameters);
// Opens folder + name with the desktop's viewer (mode 0 or 1) when it is an
// existing file of a plain document type: 33 when it was handed over (a
// result above 32 means success), 31 when the type may not be opened, 0
// when nothing was done (no such file, a path of 1,024 characters or more,
// a mode other than 0 and 1).
int host_open_document(const char* folder, const char* name, int mode);      // 545
int host_list_directory(int count, char** names, int* dates, int* sizes, const char* folder,
                        const char* pattern, const char* select, int* selected);  // 573
// The folder "Quorvel_tmp\" inside this process's private temporary folder
// (made with mode 0700, never a fixed shared name), as a stored path ending
// in "\".  1 when it exists and fits the buffer (length 0 or below: 1,000
// bytes), else 0 with an empty text.
int host_make_temp_folder(char* buffer, int length);
// Registering a COM server has no meaning here: always 0.
int host_register_com_server(const char* path, int register_flag);            // 580

// ---- other services (small_services_misc.cpp) ----
int host_step_by_button(double* value, double step);                           // 541
int host_tablet_available();
void host_update_document_title(int add_to_recent);                            // 571
int host_transform_point_in_range(double x, double y, double base_x, double base_y,
                                  double scale_x, double scale_y, double angle, double new_x,
                                  double new_y);
int host_transform_primitives_checked(ZumenRecord* z, int start, double base_x, double base_y,
                                      double new_x, double new_y, double scale_x, double scale_y,
                                      double angle, double x1, double y1, double x2,
                                      double y2);                             // 574

// The view installs the function that shows a drawing's path as its window
// title and document path (adding it to the recent-file list when the flag
// is 1); without one the document title service does nothing.
using HostDocumentTitleSink = void (*)(const char* path, int add_to_recent);
void host_set_document_title_sink(HostDocumentTitleSink sink);
// Shows another path (or name) in the window title for a while, such as
// the drawing being printed; host_update_document_title shows the current
// drawing's again.
void host_show_document_title(const char* path);
