// The text panel: a text parameter set shown on the parameter panel in one
// of three layouts, edited until the user leaves it, and kept in the running
// command's settings file under the memory in use (eight numbered memories
// and the extra memory "Ｍ", each a section "<command>-real-<n>").
#pragma once

#include <string>

#include "main/host/table/text_param_set.h"

// Slot 370: layout 1 (text kinds, lift and shift, number format, write
// modes), 2 (lift, shift and number format; with umode -2 the selection
// modes and apply check boxes instead) or 3 (selection modes, apply check
// boxes, the fixed-text choice); any other layout shows an empty panel and
// still waits.  At screen (x, y), or at the pointer when either is below 0.
// Ends with a click outside the panel (refused with the error sound while
// the height or width is 0) or the right button (a height or width of 0
// becomes 1); the set then goes to the memory section of kiroku_number.
// Returns 1.
int textparam_run_panel(TextParamSet* set, int layout, int x, int y);

// The section of memory n of the running command: "<command>-real-<n>".
std::string textparam_memory_section(int n);

// Control keys of the panel.
enum : int {
    kTextPanelKindKey = 0,          // text kinds
    kTextPanelModeKey = 350,        // write, replace, edit
    kTextPanelReferenceKey = 110101,  // "図面参照"
    kTextPanelExtendKey = 110102,   // "拡張"
    kTextPanelFormatKey = 110103,   // decimals, comma, zero dropping
    kTextPanelValuesKey = 110104,   // sizes, angles, vertical, origin
    kTextPanelMemoryKey = 110105,   // memories 0-7, "Ｍ", "Ｒ"
    kTextPanelAllOnKey = 110106,
    kTextPanelAllOffKey = 110107,
    kTextPanelOriginKey = 110108,   // the nine origin buttons
};
