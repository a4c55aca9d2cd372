// The icon pages and the floating bars drawn by the program over the view.
//
// Icon pages: pages of 20 command buttons (4 columns by 5 rows) cut from one
// picture, "PopUpA.BMP" of the system folder; the cell side is
// (picture height - 1) / 5 and the pages lie side by side.  The buttons'
// commands come from the button list "PopUpA.CTL" (one line of eleven
// fields per button: command, DLL file, kind, flag, DLL folder, label, key 1
// to key 5; texts in double quotes, a double quote inside a text written
// twice).  An optional frame picture "PopUpAf.BMP" is laid over every cell,
// and the cursor pictures come from "Gpatt.BMP".
//
// Floating bars (float_bar.h holds the record): the snap bar (2), the
// parameter panel (3), the pop-up page bar (4) and the information sheet
// (5).  Each keeps its pages pre-drawn side by side in a strip and the
// screen under it in a background bitmap, so showing, moving and hiding a
// bar never repaints the drawing.  Bars are stacked in the host state's
// fixed order; showing one takes the bars over it off the screen first and
// puts them back afterwards.
#pragma once

#include <string>

#include "main/host/view/float_bar.h"
#include "main/host/table/xval.h"

constexpr int ICON_PAGE_BUTTONS = 20;
// The host state holds this many button pointers, so a picture may give at
// most this many pages (a bar could flag 128).
constexpr int ICON_PAGES_MAX = XVAL_ICON_BUTTONS / ICON_PAGE_BUTTONS;

// ---- the button list file ----
// Slot 362: writes `count` buttons (null entries as empty buttons); 1, or 0
// when the file (stored path) cannot be written.
int icon_list_write(const char* path, IconButton** buttons, int count);
// Slot 363: reads at most `count` lines into the buttons (each line resets
// its button first, allocating it when null); stops at the end, after
// `count` lines, or at a line holding only one field.  1, or 0 when the
// file cannot be opened (the buttons are then untouched).
int icon_list_read(const char* path, IconButton** buttons, int count);
// One line of the file for a button, without the line end.
std::string icon_list_line(const IconButton* button);
// Reads one line into a button (reset first); false when the line holds
// only one field.
bool icon_list_parse_line(const std::string& line, IconButton* button);

// ---- measures of the page picture ----
struct IconPageMeasures {
    int cell = 0;        // side of a button cell
    int small_icon = 0;  // cell - 3
    int page_width = 0;  // 4 x cell + 1
    int page_height = 0; // 5 x cell + 1
    int page_count = 0;  // width / page width, at most ICON_PAGES_MAX
};
// False for a picture that yields no page (too small) or cells below 4
// pixels; a picture with more pages than the table holds is cut to
// ICON_PAGES_MAX pages.
bool icon_page_measures(int width, int height, IconPageMeasures& m);

// ---- loading ----
// Loads the pop-up pages from a stem (stored path without extension):
// picture, frame, buttons, enabled pages, snap-bar pages and the cursor
// pictures of the system folder.  1, or 0 when the picture or the cursor
// pictures cannot be read.
int popup_pages_load(const char* stem);
// Reads a picture strip of square pictures (page width = height x ratio,
// rounded) into a bar; 1, or 0 when the file cannot be read or the picture
// is empty.
int floatbar_load_picture_strip(const char* path, FloatBar* bar, double ratio);
// The snap bar's 13 pages from the snap buttons' cells.
void snapbar_build_pages();
// A strip of the 16 page-number pictures (buttons C135 to C150).
OffscreenBitmap* page_digit_strip_build(OffscreenBitmap* bitmap);
// The view's pictures of the pop-up pages: the digit strip and the scratch
// page (made at view creation, freed at its destruction).
void popup_page_pictures_build();
void popup_page_pictures_free();
// The cursor-picture bar (host state's spare bar).
FloatBar* cursor_picture_bar();

// ---- bars on the screen ----
void floatbar_draw(int n, int save);
void floatbar_hide(int n);
// Mode 1 shows the bar at (x, y), 0 redraws it in place, -1 takes it off.
void floatbar_show_at(int n, int x, int y, int mode);
// Slot 581: floatbar_show_at for the bar number of the record (2 to 5);
// 0 for any other record.
int floatbar_show_by_window(FloatBar* bar, int x, int y, int mode);
int floatbar_set_page(int n, int page);
int floatbar_cycle_page(int n, int direction);
int floatbar_blit_page(HostDC dc, int x, int y, int w, int h, int n, int page, int sx, int sy,
                       int sw, int sh);
void floatbar_keep_on_resize(int n, int width, int height);
int floatbar_clamp_to_view(FloatBar* bar, int* x, int* y, int width, int height);
int screen_rect_clamp_to_view(int* x, int* y, int w, int h);
// Rectangles of the shown size, edges included.
bool floatbar_overlaps(const FloatBar* a, const FloatBar* b);
// Marks bar n and the drawn bars over it that touch it, directly or
// through other marked bars.
void floatbar_mark_covering(int n);

// ---- finding buttons ----
int find_icon_button(const char* text);
int icon_button_by_command(const char* text);
void icon_index_split(int index, int* page, int* column, int* row);
// Number of buttons in use (the pop-up bar's button count, within the
// table).
int icon_buttons_in_use();

// The side margin of the bars while the cursor is confined (0) or not.
void icon_pages_set_cursor_confined(bool confined);
