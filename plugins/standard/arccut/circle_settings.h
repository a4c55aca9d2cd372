// The settings the ten circle and arc commands share: one record, read and
// written by groups in the running command's section (each value once per
// memory set, "radius-0" ... "angle-7"), and the two parameter panels that
// show them.
#pragma once

#include <cstdint>

namespace arccut {

// Panel lengths are drawing millimetres; angles degrees.  The field names
// are the settings-file keys.
struct CircleSettings {
    int32_t mode = 0;             // 0 three points, 1 fixed radius, 2 diameter
    double radius = 0;            // millimetres
    int32_t type = 0;             // segment rule: 0 angle, 1 side length, 2 count
    double angle = 0;             // rule 0, degrees
    double length = 0;            // rule 1, millimetres
    int32_t number = 0;           // rule 2
    int32_t tate_bai_sw = 0;      // apply the vertical ratio
    double tate_bai_ritu = 0;     // y half-axis = radius x ratio
    int32_t kaiten_sw = 0;        // apply the rotation
    double kaiten_kaku = 0;       // degrees
    int32_t dx_sw = 0;            // apply the x offset
    double dx_val = 0;            // millimetres, to the right
    int32_t dy_sw = 0;            // apply the y offset
    double dy_val = 0;            // millimetres, up
    int32_t origin = 0;           // point of the bounding square on the click
    int32_t kind = 0;             // first group shown: 1 construction, 2 offsets, 0 none
};

// Reads (writes) the groups of the record that `kind` (1 construction, 2
// offsets) and `segments` select, for memory set `set`.
void circle_settings_load(CircleSettings& s, int set, int kind, bool segments);
void circle_settings_save(const CircleSettings& s, int set, int kind, bool segments);

// Panel A (C14, C15 with the construction group; C128, C127 with the
// segment group; C129, C130 with both) and panel B (C84 without, C131 with
// the segment group).  The panel reads its memory set and record, lets the
// user change and check them, and writes them back; true when it closed
// with valid settings (the record then holds them), false when the user
// ended the command with the right button.
bool circle_panel(CircleSettings& out, bool construction, bool segments);
bool circle_offset_panel(CircleSettings& out, bool segments);

// Lets the user pick a circle or arc: true with its radius in millimetres,
// false (and `current`) when the user gave up.
bool circle_pick_radius(double current, double& radius);

}  // namespace arccut
