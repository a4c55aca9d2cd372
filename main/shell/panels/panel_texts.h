// Plain texts and numbers that a command writes into the parameter panel
// at a text cursor.  They live in an overlay of two masks of the panel's
// size (floating bar 3's mask_black: the texts in their colours on black;
// mask_white: the texts in black on white), which every copy of panel
// cells to the screen combines over the controls, so redrawing a control
// never erases them.
#pragma once

void panel_set_text_cursor(double column, double row);  // 203
// Slot 208: the text (through a non-empty printf format) at the cursor in
// a colour (-1 the panel text colour) over n cells (-1: its byte length);
// the cursor moves by n.  Texts are cut at 1023 bytes (1039 formatted) on
// a character boundary.
void panel_append_text(const char* text, const char* format, int color, int cells);
void panel_append_text_plain(const char* text, int cells);                        // 204
void panel_append_number(double value, const char* format, int color, int cells);  // 207
void panel_clear_text_rows(int first_row, int last_row);                          // 205
// Slot 209: allows the panel's refresh and copies a row (negative: all)
// to the screen; 0.
int panel_refresh_row(int row);
void host_clear_panel_bitmaps(int color);  // 210
void host_set_text_pair(double a, double b);  // 202
void panel_ensure_text_masks();
void panel_free_text_masks();
