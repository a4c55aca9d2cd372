// The parameter panel's control table and how commands fill it: starting
// and resetting a panel, adding controls one by one or by the row
// builders, and enabling, disabling, finding and redrawing controls by
// key, row or group.  The panel is floating bar 3, a grid of character
// cells of text style 2 (cell width txm_char_width[2], row height
// txm_hdist[2]).
//
// The table holds 1024 records reused from one panel to the next; the
// controls point into the running command's variables, so the command
// runner clears the table after every plug-in command.
#pragma once

#include "main/host/table/panel_records.h"

// The table (made by panel_controls_create at start-up) and its count.
PanelControl* panel_control_table();
int panel_control_count();
void panel_controls_create();
void panel_controls_free();

// Panel geometry from text style 2.
int panel_cell_width();
int panel_row_height();

// Slot 163: rows, columns, screen x, y (-1: the pointer's position).
void panel_begin(int rows, int columns, int x, int y);
// Slot 164: panel_begin at the panel's present place snapped to cells.
void panel_rebuild_in_place();
// Slot 162: hides the panel, 24 columns, a 16 x 16 bitmap, no text masks.
void panel_reset();
// Slot 237.
void panel_clear_controls();
void panel_activate();    // 239
void panel_deactivate();  // 240

// Slot 241; returns the new count (the count unchanged when nothing was
// added).
int panel_add_control(int row, int first_column, int last_column, int type, int style,
                      const char* label, double number1, double number2, double low, double high,
                      int* int_var, int* int_ref, double* double_var, double* double_ref,
                      char** text_var, int key, double x, double y, double width, double height);
// Slots 524, 242, 527, 243.
int panel_add_real_row_keyed(int row, const char* label, double label_step, int* check_var,
                             int check_a, int check_b, double* variable, double* reference,
                             double low, double high, double step, double default_value,
                             int subtype, int first_column, int last_column, int key);
int panel_add_real_row(int row, const char* label, double label_step, int* check_var, int check_a,
                       int check_b, double* variable, double* reference, double low, double high,
                       double step, double default_value, int subtype, int first_column,
                       int last_column);
int panel_add_int_row_keyed(int row, const char* label, int label_step, int* check_var,
                            int check_a, int check_b, int* variable, int* reference, double low,
                            double high, double step, double default_value, int subtype,
                            int first_column, int last_column, int key);
int panel_add_int_row(int row, const char* label, int label_step, int* check_var, int check_a,
                      int check_b, int* variable, int* reference, double low, double high,
                      double step, double default_value, int subtype, int first_column,
                      int last_column);
// Slots 245, 244: labels up to the first null (at most 20).
int panel_add_option_buttons_list(int row, int first_column, int last_column, int* variable,
                                  int base, int key, const char* const* labels, int count);

// Slot 519.
PanelControl* panel_find_control(int key, int n);
int panel_enable_controls(int key, int mode);    // 525
int panel_disable_controls(int key, int mode);   // 526
int panel_enable_keyed(int key);                 // 513
int panel_disable_keyed(int key);                // 514
int panel_set_controls_enabled(int flag, int key, int mode);  // 542
int panel_set_controls_by_group(int flag, int mode, int g1, int g2, int g3);  // 583
int panel_set_group_keys(int g1, int g2, int g3);  // 584
int panel_redraw_keyed(int key);  // 512
void panel_redraw_all();          // 234
void panel_redraw_row(int row);   // 235
void panel_remove_row(int row);   // 238

// The start-up texts of the choice labels 0 to 3 (also at panel_begin).
void init_choice_labels();
// Slot 334: choice label (value register + 1) at the panel cell column
// and row, for a value register of 0..14.
void show_choice_label();
