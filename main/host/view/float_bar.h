// The floating bars that float over the view: the snap-mode bar (2), the
// parameter panel (3), the pop-up menu of icon pages (4) and the
// information sheet (5).  The host creates and frees the records, sizes
// their image strips, hides all of them around a full repaint and shows
// them again; the shell draws and hit-tests them.
//
// Layout: the fields keep the order and element types of the 161-word
// record of the 32-bit program; pointers are native.
#pragma once

#include <cstdint>

#include "main/host/state/host_neighbours.h"
#include "main/host/table/xval.h"

constexpr int FLOAT_BAR_PAGES = 128;

struct FloatBar {
    OffscreenBitmap* image;        // the pages side by side (page_width x page_count by page_height)
    HostDC image_dc;               // its device context
    int32_t page_count;
    int32_t page_width;            // one page, pixels, unscaled
    int32_t page_height;
    int32_t width;                 // size on the screen after zooming
    int32_t height;
    OffscreenBitmap* screen;       // the screen under the bar, saved when it is drawn
    OffscreenBitmap* mask_black;   // the parameter panel's two masks
    OffscreenBitmap* mask_white;
    int32_t shown;                 // 1: the bar is switched on (open)
    int32_t saved_shown;           // shown, kept while all bars are off the screen
    int32_t on_screen;             // 1: drawn, with the screen under it saved
    int32_t panel_refresh_allowed; // 1 from the start; parameter panel only
    int32_t x;                     // screen position of the top left corner
    int32_t y;
    int32_t page;                  // current page, 0-based
    int32_t covering_mark;         // set while a show works out which bars lie over this one
    int32_t button_pitch;          // pop-up menu: side of one button cell in pixels
    int32_t button_image_size;     // pop-up menu: side of the picture inside a cell
    int32_t button_count;          // pop-up menu: page_count x 20
    int32_t page_enabled[FLOAT_BAR_PAGES];  // a page whose flag is not 1 is skipped
    int32_t submenu_big;           // parameter panel colours (SUBMENU_BIG_COLOR ...)
    int32_t submenu_big_light;
    int32_t submenu_big_shadow;
    int32_t submenu_small;
    int32_t kind;                  // the bar number 2..5
    int32_t extend_on;             // pop-up menu: side strip on
    int32_t extend_size;           // pop-up menu: side-strip columns
    int32_t extend_show_page;      // pop-up menu: page shown in the side strip
    int32_t flags;                 // bit 0: never shown (stop-show switch), bit 1: fixed position
    int32_t back_colour;           // parameter panel background colour
    char* owner_command;           // host string: the command that sized the bar last
    int32_t pages_changed;         // pop-up menu: set by the icon-page editor
};

// Bits of FloatBar::flags.
constexpr int32_t FLOAT_BAR_STOP_SHOW = 1;
constexpr int32_t FLOAT_BAR_FIXED_PLACE = 2;

// A zero-filled bar: no bitmaps, not shown, all pages enabled, position
// (10, 32), page 0, panel refresh allowed.
FloatBar* host_new_float_bar();
// Frees the four bitmaps, the owner string and the record; null is ignored.
void host_free_float_bar(FloatBar* bar);
void host_set_float_bar_kind(FloatBar* bar, int kind);
// The int field of a bar that holds a setting (never null for a bar).
int32_t* host_float_bar_setting(FloatBar* bar, HostFloatBarSetting which);
// Installs the four functions above as the float-bar hooks of start-up and
// shut-down (the view does this before the host starts).
void host_install_float_bar_services();

// The bar of a number (0..7), or null.
FloatBar* host_float_bar(int number);

// Gives a bar its pages: image strip of count x w by h, sizes, the zoomed
// screen size and its saved-screen bitmap, the owner command.
void host_resize_panel(FloatBar* bar, int page_width, int page_height, int page_count);
// Slot 466: panel zoom kept within 0.1..10; the snap bar and the pop-up menu
// get their new screen size; the bars are hidden and shown again.
void host_set_panel_zoom(double zoom);

// Slot 198: hides every widget and takes every shown bar off the screen,
// keeping its shown flag.
void host_refresh_panels();
// Shows again the bars that host_refresh_panels found shown.
void host_restore_float_bars();
// As host_restore_float_bars, the pop-up menu shown at (x, y).
void host_float_bar_at(int x, int y);
// Slot 199: host_float_bar_at at the cursor position + 1.
void host_panel_at_cursor();
// Draws every shown bar from the bottom of the stack to the top.
void host_redraw_float_bars(int mode);
