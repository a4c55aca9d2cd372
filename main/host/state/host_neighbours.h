// Services of the shell, the drawing-file layer and printing that the host
// core calls but that are not slots of the callback table (services that are
// slots are called through the table).  Those parts install their functions
// here when they start; a hook left null is skipped (start-up then leaves
// the field it would fill null, shut-down has nothing to free).  Tests
// install fakes.
#pragma once

#include <cstdint>

#include "main/host/table/xval.h"

// Services of this host core that the command runner reaches through the
// hooks below (they are the hooks' defaults).
int host_run_builtin_command(const char* code);
void host_handle_typed_control_key();
// The running delay value print_y and the print bands (small_services.h).
void host_advance_print_y_by(double steps);
void host_reset_print_y_value();
void host_update_print_band_count();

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

// The values of a text parameter set that the text services read.
struct HostTextParamValues {
    int32_t width, height, spacing;  // converted, whole numbers
    double angle_a, angle_s;         // degrees, 0..360
    int32_t font;                    // font number
    int32_t x, y;                    // whole numbers
    int32_t layer, group, color, style;  // -1 = keep the active one
    const char* text;                // the set's text (owned by the set)
    int32_t moji_type, tateyoko, link_code, marume, kanma, toru, keta, unit, maru_type;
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

    // ---- shell: the view surface and its painting ----
    // The device context of the view's drawing surface (view_bitmap).
    HostDC (*view_surface_dc)();
    // Records a new size of a bitmap (the view bitmap follows the client
    // size).
    void (*offscreen_set_size)(OffscreenBitmap* bitmap, int width, int height);
    void (*view_redraw_all)();                 // the full redraw
    void (*view_flush_double_buffer)();        // back buffer to the window when ready
    void (*view_flush_rect)(int left, int top, int right, int bottom);
    void (*view_paint_begin)(int ready);       // a paint pass of the double buffer
    void (*view_paint_end)();
    HostDC (*view_set_double_buffer)(int on);
    void (*view_paint_all_white)(ZumenRecord* z);

    // ---- shell: zones, bars, sheet, tablet ----
    int (*screen_zone_at)(int x, int y);       // 1 drawing, 2..5 a bar, 7 a widget
    void (*snapbar_handle_click)();
    void (*infosheet_draw)(int mode);
    void (*floatbar_hide)(int bar);
    void (*floatbar_draw)(int bar, int option);
    int (*floatbar_set_page)(int bar, int page);
    int (*floatbar_cycle_page)(int bar, int direction);
    int (*popup_move)();
    void (*tablet_point_to_world)();
    void (*save_as)();                         // the main window's Save As

    // ---- shell: text parameter sets ----
    // Fills the values of a set; 0 for a null set.
    int (*textparam_values)(const TextParamSet* set, HostTextParamValues* out);
    // Sets the set's unit and maru_type to 0.
    void (*textparam_clear_unit_maru)(TextParamSet* set);

    // ---- host services built elsewhere ----
    int (*run_builtin_command)(const char* code) = host_run_builtin_command;  // by J-number
    void (*handle_typed_control_key)() = host_handle_typed_control_key;       // typed point or move
    void (*advance_print_y)(double steps) = host_advance_print_y_by;  // the running delay value
    void (*reset_print_y)() = host_reset_print_y_value;
    void (*update_print_band_count)() = host_update_print_band_count;

    // ---- drawing files ----
    // The undo checkpoint the host itself takes (slot 471's service, mode 1)
    // before a command the user starts and before each line of the default
    // click: null while the undo ring is not installed.
    int (*undo_checkpoint)(int mode);
    // The notices of the last file-to-file conversion (PluginHostServices::
    // conversion_notices): null while the converters are not installed.
    int (*conversion_notices)(char* buffer, int size);
    JumpList* (*jump_list_new)();
    int32_t* (*jump_list_options)(JumpList* list);  // the eight option words
    // Sets the list-file name and writes the list; 1 when written.
    int (*jump_list_write)(JumpList* list, const char* path);
    // Sets the list-file name and reads the list; 1 when read.
    int (*jump_list_read)(JumpList* list, const char* path);
    void (*jump_list_free)(JumpList* list);

    // 1 when the program may go on (a modified drawing was saved or the user
    // declined); the exit command leaves only then.
    int (*file_confirm_save)();

    // Gives a drawing just cleared by xtov_new the standing settings of new
    // drawings (the line styles, pens and text styles of NewDraw.ZMN); null
    // leaves the drawing library's own settings.
    void (*new_drawing_settings)(ZumenRecord* z);

    // ---- classroom link ----
    int (*lan_link_stop)();
    int (*lan_cleanup)();
    int (*is_classroom_mode)();
    void (*classroom_log_event)(int what);
    // Start-up (setting winsock_use 1): starts the link without waiting.
    int (*lan_link_start)();
    // The window title records a drawing file: its stored path and whether
    // it has unsaved changes (the link publishes them and announces the path).
    void (*lan_title_changed)(const char* path, int modified);
    // The user's details read when the host state is created, and the user
    // information panel of start-up (in school mode the login).
    void (*user_info_load)();
    void (*user_info_start)();
};

// The one set of hooks (null until installed, except the host services
// that are their own defaults).
HostNeighbours& host_neighbours();
