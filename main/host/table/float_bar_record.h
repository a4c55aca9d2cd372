// The record of a floating bar (the snap-mode bar, the parameter panel, the
// pop-up menu of icon pages, the information sheet).  Xval points at the
// bars; the host creates and draws them (main/host/view/float_bar.h), and a
// plug-in reads fields of a bar in place, such as the device context of the
// parameter panel's picture, on which a command draws into its own cells.
//
// Layout: the fields keep the order and element types of the 161-word
// record of the 32-bit program; pointers are native.
#pragma once

#include <cstdint>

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
