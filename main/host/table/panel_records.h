// The records of the parameter panel and of the widgets that plug-ins read:
// slot 519 returns a PanelControl of the panel's control table, slot 341 and
// its neighbours return Widgets.  The field names, their order and their
// element types are part of the plug-in ABI (int32_t for int, pointers
// native).
//
// Texts are zero-terminated CP932 host strings owned by the record.
#pragma once

#include <cstdint>

#include "main/host/table/xval.h"

// One control of the parameter panel, bound to the command's variables.
struct PanelControl {
    int32_t state;         // 0 removed, 1 active, 2 disabled
    int32_t row;           // panel row
    int32_t first_column;  // first cell column
    int32_t last_column;   // last cell column (inclusive)
    int32_t type;          // control type (1 step label ... 20 picture)
    int32_t style;         // 1 raised, 0 flat, -1 sunken, 98 filled, 99 invisible
    char* label;           // host string: label, or printf format of a value field
    double number1;        // per type: step, value, subtype, colour, width
    double number2;        // per type: wrap, toggle, read-only, row count
    double low;            // lower limit, default value or first entry
    double high;           // upper limit or last entry
    int32_t* int_var;      // bound int
    int32_t* int_ref;      // reference of the copy button
    double* double_var;    // bound double
    double* double_ref;    // reference of the copy button
    char** text_var;       // bound host string; entry texts (14, 19); picture (20)
    int32_t key;           // the command's identifier; -1, -2 drag handles
    double x, y, width, height;  // pixels inside the panel bitmap
    int32_t list_position; // first visible entry of an in-panel list
    int32_t group_key[3];  // the host's group keys when the control was added
};

// A widget: a host-drawn control over the view or inside the panel.
struct Widget {
    int32_t left, right, top, bottom;  // relative to the anchor origin
    int32_t width, height;
    int32_t type;          // 0 button, 1-4 arrows, 5 sunken box, 6 text field, 7 list
    int32_t arrow_inset_x, arrow_inset_y;
    int32_t style;         // 1 raised, -1 sunken, 0 flat, 98 filled, 99 invisible
    int32_t face_color;
    char* caption;         // host string
    int32_t text_height;
    int32_t text_color;
    OffscreenBitmap* picture;
    OffscreenBitmap* list_area;
    OffscreenBitmap* saved_screen;
    int32_t picture_x, picture_y;
    int32_t click_x, click_y;
    int32_t scroll_left, scroll_right;
    int32_t up_top, up_bottom;
    int32_t track_top, track_bottom;
    int32_t down_top, down_bottom;
    char** entries;        // host strings
    int32_t entry_capacity;
    int32_t entry_count;
    int32_t list_position;
    char* chosen_text;     // host string
    int32_t selection;     // -1 none
    int32_t chosen;
    int32_t shown;
    int32_t anchor_mode;   // 0 widget origin, 1 view, 2 panel bitmap
    int32_t anchor_x, anchor_y;
    int32_t redraw_mark;
    int32_t light_color, shadow_color;
    int32_t selected_text_color, selected_face_color;
    int32_t key_code;      // free for the owner (the number calculator)
};

constexpr int PANEL_CONTROL_CAPACITY = 1024;
constexpr int WIDGET_CAPACITY = 1024;
