// The shown-layer and locked-layer tables of the current drawing as the
// callback table reaches them: whole-table operations, layer-flag texts,
// all layers on or off, and single layers by the value register
// (snap_value).
//
// A layer-flag text is 256 characters, character n '1' when entry n is set
// and '0' when it is not, then a terminating zero: 257 bytes.  The host
// state keeps one text per table (shown_layers_text, locked_layers_text).
#pragma once

// Bytes of a layer-flag text with its terminating zero.
constexpr int kLayerFlagTextBytes = 257;

// Slot 331.  Selectors 0..4 work on the shown-layer table, 100..104 on the
// locked-layer table: 0 writes the table into the text, 1 reads the text
// into it ('0' clears, any other character sets; a shorter text stops at
// its end and the entries past it stay), 2 inverts, 3 sets and 4 clears
// entries 1 to 254 (entries 0 and 255 never change).  Other selectors and
// a null text for 0 and 1 do nothing.  Returns 0.
int layer_flags_op(int selector, char* text, int unused);
// Slot 330: layer_flags_op with the selector in rubber_pen_width and the
// prompt text.
void layer_op_from_state();
// Slots 281, 282: both tables to or from texts; null stands for the host
// state's text of that table.
void layer_flags_to_text(char* shown, char* locked);
void layer_flags_from_text(const char* shown, const char* locked);
// Slot 156: clears the layer filter, then entries 1 to 255 of the shown
// table (of the locked table when Shift was held) := layer_flag_table != 0.
// Returns 1 (0 without a drawing).
int set_all_layer_flags();
// Slot 155: slot 156, then the view is redrawn.
int layers_set_all_and_redraw();
// Slots 157, 158: the layer int(snap_value) in 1..255 shown or hidden;
// layer_show returns 1, or the layer number when it is outside 1..255.
int layer_show();
void layer_hide();
// Slots 159, 160: the value register := the shown or locked flag of layer
// int(snap_value) (0 outside 0..255); returns it.
int get_disp_layer_value();
int get_lock_layer_value();
