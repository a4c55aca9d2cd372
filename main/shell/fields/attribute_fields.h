// Ready-made rows of the parameter panel for the attributes new primitives
// get: layer, group, colour and line style, each optionally with a picture
// check box in front.  They are built from the ordinary panel controls, so
// they look and behave the same in every command.
//
// A null variable takes the default: the current drawing's active layer,
// group, colour or line style, and for the check box one of four ints kept
// here.  The colour and line-style choice fields show the name tables kept
// here (filled again on every call).
#pragma once

// Slots 532, 533: a layer (1..255) or group (1..32000) row over the columns
// first..first + width - 1.  The value is wrapped into its range first (0
// shows as the top, one past the top as 1).  Returns the control count.
int panel_add_layer_field(int row, int* variable, int* check_variable, int check_count,
                          int first_column, int width, int key);
int panel_add_group_field(int row, int* variable, int* check_variable, int check_count,
                          int first_column, int width, int key);
// Slots 534, 535: colour 1..15 or line style 1..8 over 20 columns from the
// first column (the width argument is not used).
int panel_add_color_field(int row, int* variable, int* check_variable, int check_count,
                          int first_column, int width, int key);
int panel_add_line_style_field(int row, int* variable, int* check_variable, int check_count,
                               int first_column, int width, int key);
// Slots 301-304: the same from column 0 (layer and group 20 wide), key 0.
int panel_add_layer_row(int row, int* variable, int* check_variable, int check_count);
int panel_add_group_row(int row, int* variable, int* check_variable, int check_count);
void panel_add_color_row(int row, int* variable, int* check_variable, int check_count);
void panel_add_line_style_row(int row, int* variable, int* check_variable, int check_count);

// The name tables (16 colour names, 9 line-style names; constant texts the
// program keeps, null until the first field is built) and their start-up
// and shut-down (both only forget the pointers).
char** attribute_color_names();
char** attribute_line_style_names();
void attribute_names_reset();
void attribute_names_free();
