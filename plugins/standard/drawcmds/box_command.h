// C60: boxes of a given size placed with clicks, each drawn by one of
// twelve editable box patterns, with a reference point, a shift, a rotation
// (Ctrl with a click steps it) and a new group per box.
#pragma once

#include <cstdint>

#include "plugins/standard/common/state_fields.h"
#include "plugins/standard/drawcmds/box_patterns.h"

namespace drawcmds {

// The settings of one memory set (section "C60").
struct BoxSettings {
    double width = 100;       // C60XL, millimetres
    double height = 100;      // C60YL
    int32_t inner_on = 0;     // C60NORISW: every pattern draws its inner box
    double margin = 10;       // C60NORI, millimetres
    int32_t turn_on = 0;      // C60QM: start with the rotation step
    double turn_step = 0;     // C60DQ, degrees
    int32_t shift_x_on = 0;   // C60SX
    double shift_x = 0;       // C60DX, millimetres to the right
    int32_t shift_y_on = 0;   // C60SY
    double shift_y = 0;       // C60DY, millimetres up
    int32_t new_group = 1;    // C60GM
    int32_t origin = 5;       // c60_origin: horizontal code + 4 x vertical code
    int32_t pattern = 0;      // C60TYPE, 0..11
};

// Panel cells in pixels, relative to the panel's top-left corner.
struct CellRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// The state of one C60 run.
struct BoxRun {
    BoxSettings s;
    int32_t set = 0;  // memory set
    BoxPattern patterns[kPatternCount];
    ZumenHandle pattern_handle = nullptr;
    ZumenRecord* pattern_drawing = nullptr;  // blocks 100 x i and 2000
    double rotation = 0;
    // The box just placed is drawn on the view where the preview of the
    // next placement stands while the pointer rests on the click; drawn
    // there in exclusive-or the preview would cancel it.  The preview is
    // held back until the pointer leaves that point (or the box is turned).
    bool placed_hold = false;
    double placed_cursor_x = 0, placed_cursor_y = 0;
    bool editing = false;
    int panel_rows = 11;
    CellRect buttons[kPatternCount];
    CellRect preview;
    CellRect enlarged;
};

// The run of the loaded plug-in.
BoxRun& box_run();

// The pattern chosen by the settings (0 for a number outside 0..11).
int chosen_pattern(const BoxRun& r);
// Block index of pattern i in the pattern drawing, and of the chosen one.
constexpr int pattern_block(int i) { return 100 * i; }
constexpr int kChosenBlock = 2000;
// Rewrites the twelve pattern blocks and the chosen block in preview style
// (the chosen one in edit style while the enlarged view is open).
void write_pattern_blocks(BoxRun& r);
void write_chosen_block(BoxRun& r);

// Reading and writing the settings of memory set r.set, and the patterns'
// switches, each as one batch of the settings file.
void load_box_settings(BoxRun& r);
void save_box_settings(const BoxRun& r);

// The command and its rubber band.
void box_command();
void box_rubber_band();

// The panel (box_panel.cpp): builds it and runs its loop; false when the
// user left it with the right button.
void box_panel_build(BoxRun& r);
void box_panel_loop(BoxRun& r);

}  // namespace drawcmds
