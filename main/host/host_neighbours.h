// Services of the shell, the drawing-file layer and printing that the host
// core calls but that are not slots of the callback table (services that are
// slots are called through the table).  Those parts install their functions
// here when they start; a hook left null is skipped (start-up then leaves
// the field it would fill null, shut-down has nothing to free).  Tests
// install fakes.
#pragma once

#include <cstdint>

#include "main/host/xval.h"

// Settings kept in floating-bar records (float_bar_setting).
enum HostFloatBarSetting : int {
    BAR_CURRENT_PAGE = 0,    // pop-up menu: POPUP_APPEAR_PAGE
    BAR_EXTEND_ON,           // pop-up menu: extend_on
    BAR_EXTEND_SIZE,         // pop-up menu: extend_size
    BAR_EXTEND_SHOW_PAGE,    // pop-up menu: extend_show_page
    BAR_SUBMENU_BIG,         // parameter panel: SUBMENU_BIG_COLOR
    BAR_SUBMENU_SMALL,       // parameter panel: SUBMENU_SMALL_COLOR
    BAR_SUBMENU_BIG_LIGHT,   // parameter panel: SUBMENU_BIG_LIGHT
    BAR_SUBMENU_BIG_SHADOW,  // parameter panel: SUBMENU_BIG_SHADOW
    BAR_BACK_COLOUR,         // parameter panel: background colour
    BAR_SETTING_COUNT
};

struct HostNeighbours {
    // ---- shell: pictures, bars, panel, widgets ----
    // Loads a bitmap file as picture and mask; sets *ok to 1, or to 0 when
    // the file cannot be read (a placeholder picture is returned then).
    MaskedImage* (*masked_image_load)(MaskedImage* old, const char* path, int32_t* ok);
    void (*masked_image_free)(MaskedImage* image);
    FloatBar* (*new_float_bar)();
    void (*free_float_bar)(FloatBar* bar);
    void (*set_float_bar_kind)(FloatBar* bar, int kind);
    // The int field of a bar that holds a setting, or null.
    int32_t* (*float_bar_setting)(FloatBar* bar, HostFloatBarSetting which);
    // An OffscreenBitmap record with every field 0; the device context of a
    // bitmap; a 16 x 16 picture made from 256 COLORREF values (reusing old).
    OffscreenBitmap* (*new_empty_offscreen)();
    HostDC (*offscreen_dc)(OffscreenBitmap* bitmap);
    OffscreenBitmap* (*offscreen_from_pixels)(OffscreenBitmap* old, const uint32_t* pixels,
                                              int width, int height);
    OffscreenBitmap* (*offscreen_copy)(OffscreenBitmap* target, const OffscreenBitmap* source);
    void (*panel_controls_create)();   // the 1,024 parameter-panel control records
    void (*panel_controls_free)();
    void (*panel_labels_reset)();      // colour and line-style label arrays := null
    void (*panel_labels_free)();
    void (*widgets_reset)();           // widget list entries := null
    void (*widgets_free)();            // frees each widget of the list
    void (*value_labels_init)();       // labels 0 to 3 of value_labels
    void (*close_tablet)();

    // ---- shell: what the command runner saves and uses ----
    // The message-line text (copied by the caller) and setting it.
    const char* (*message_line_text)();
    // An opaque record of the input and tracking state, and putting it back
    // (the record is freed by the restore).
    void* (*input_state_save)();
    void (*input_state_restore)(void* saved);
    void (*enable_close_item)(int enabled);  // Close item of the main window's menu
    void (*clear_pending_mouse)();           // the view's pending button flags
    void (*set_pending_event_position)(int x, int y);
    // 1 when the screen position lies on a button of the icon menu; the
    // button's fields are then copied into the button_ fields of Xval.
    int (*icon_menu_hit_test)(int x, int y);
    // Index of the icon button holding the text as a command key, or -1.
    int (*find_icon_button)(const char* text);
    void (*floatbar_show_at)(int bar, int x, int y, int option);

    // ---- host services built elsewhere ----
    int (*run_builtin_command)(const char* code);  // built-in dispatcher by J-number
    void (*handle_typed_control_key)();            // typed point or move
    void (*update_print_band_count)();

    // ---- drawing files ----
    JumpList* (*jump_list_new)();
    int32_t* (*jump_list_options)(JumpList* list);  // the eight option words
    // Sets the list-file name and writes the list; 1 when written.
    int (*jump_list_write)(JumpList* list, const char* path);
    void (*jump_list_free)(JumpList* list);

    // ---- classroom link ----
    int (*lan_link_stop)();
    int (*lan_cleanup)();
};

// The one set of hooks (all null until installed).
HostNeighbours& host_neighbours();
