// Drawing the parameter panel's controls into its bitmap (floating bar 3)
// and copying cells to the screen with the text overlay on top.  Drawing a
// control clamps its bound value into the control's limits (a choice index
// wraps instead) and writes it back.
#pragma once

#include "main/host/table/panel_records.h"
#include "platform/gfx/device_context.h"

// The panel's screen rectangle and grid position from bar 3; 1.
int panel_update_screen_rect();
// Copies a pixel rectangle of the panel (with the text overlay) to the
// screen, while the bar is drawn and its refresh is allowed.
void panel_copy_rect(int x, int y, int width, int height);
void panel_copy_cells(int column, int row, int columns, int rows);
// Mode 0 nothing, 1 into the panel bitmap, 2 also to the screen.
void panel_draw_control(int index, int mode);
// Fills a control's rectangle with the panel background (and copies it to
// the screen).
void panel_fill_control_background(int index, bool to_screen);
// Slot 246: redraws the value controls bound to any of the variables;
// returns the table's count.
int panel_refresh_bound_controls(int* int_var, double* double_var, char** text_var);
// Slots 247, 248: a raised empty cell over the host state's panel cell
// column, row and size.
void panel_draw_cell_box();

// The look of a cell: 1 raised, -1 sunken, 0 flat, 98 filled, others no
// box; colours -1 take the panel's.
void draw_cell_look(platform::DeviceContext* dc, int x, int y, int width, int height, int style,
                    int light, int face, int shadow);
// A cell with its text (see the panel's drawing rules): inset by one
// pixel when wider than 8; "__" splits the text into lines.
void panel_draw_cell(platform::DeviceContext* dc, int x, int y, int width, int height, int style,
                     int light, int face, int shadow, const char* text, int text_color,
                     int text_height, int centred);
// A text in the panel font at a height, transparent.
void panel_text_out(platform::DeviceContext* dc, int x, int y, const char* text, int length,
                    int color, int height);
// The sample of a line style in a cell (the look g, background f, line e).
void draw_line_style_sample(platform::DeviceContext* dc, int style, double x, double y, double w,
                            double h, int line_color, int back_color, int look);
