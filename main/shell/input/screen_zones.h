// Where an input event happened: on a widget, on one of the floating bars
// or on the drawing; what a click on the pop-up page bar and on the snap
// bar does; moving the pop-up bar; and the ring of saved input states that
// nested interactions use.
#pragma once

#include "main/host/table/xval.h"

// Zone codes.
enum : int {
    ZONE_DRAWING = 1,
    ZONE_SNAP_BAR = 2,
    ZONE_PANEL = 3,
    ZONE_POPUP = 4,
    ZONE_INFO_SHEET = 5,
    ZONE_COMMAND = 6,  // a queued or typed command waits (callers use it)
    ZONE_WIDGET = 7,
};

// The zone of a screen point: 7 on a widget, 2 to 5 on a drawn, open bar
// (the topmost in the stacking order), else 1.
int screen_zone_at(int x, int y);
// The widget the last classification found (null: none); the input wait
// clears it.
Widget* screen_zone_hit_widget();
void screen_zone_clear_hit_widget();

// 1 when the bar exists, is open and the point lies in its shown rectangle
// (edges included).
int floatbar_contains(const FloatBar* bar, int x, int y);
// The button under a point of the pop-up bar by the strict test, or -1;
// *in_extension tells whether it lies in the extension area.
int popup_button_at(int x, int y, int* in_extension);
// Selects the button under the point of a press into the clicked-button
// block; 1, or 0 when no button with a command is there.
int popup_click_select(int x, int y);
// A click on the snap bar: with Shift the bar follows the pointer to the
// next click, otherwise the snap mode steps by the button.
void snapbar_click();
// Built-in command 94: the pop-up bar follows the pointer until a click;
// 0 when it is closed.
int popup_move();

// Slot 288: the pop-up bar off the screen and closed; slot 151 and 150:
// the snap bar off and closed, or shown at its place.
void popup_hide();
void snap_bar_hide();
int snap_bar_show();

// The input states that nested interactions save: the tracker's kinds and
// styles, the rubber-band, box and drag geometry and the snap state.
struct InputStateRecord {
    int32_t cursor_kind, cursor_style, rubber_kind, rubber_style, track_kind, rubber_shape;
    double base[4], rubber[4], offsets[6], zoom_anchor[2], params[12];
    int32_t drag_first;
    double drag[7];
    double snap[7];
    int32_t picture_index;  // the cursor picture of cursor kind 7
    double box_offset[2];   // the offset of the world-size box of rubber-band mode 11
};
int input_state_save(InputStateRecord* record);
int input_state_restore(const InputStateRecord* record);
// The ring of 12 records.
void input_state_push();
void input_state_pop();
// The forms the command runner uses: a new record, and putting it back
// (which frees it).
void* input_state_save_new();
void input_state_restore_free(void* record);
