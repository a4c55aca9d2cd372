// The pointer tracker: the program's own cursor and the command's rubber
// band, drawn over the view with exclusive-or so that the same call made a
// second time takes them off again.  The input wait calls it around every
// pointer event: once to draw (the tracker-drawn flag modifier_refresh set
// to 1) and, before anything the figures depend on changes, once more to
// erase (the flag set to 0).
//
// What it draws (Xval):
//  - the cursor kind track_kind: 1, 2, 3 a cross-hair across the view, 4 a
//    small cross, 5 a box at the box offsets rubber_offsets[2..5] from the
//    pointer, 6 a box from the pointer of the fixed size rubber_offsets[0..1],
//    7 the cursor picture input_display_modes[3] of the cursor-picture
//    strip, 8 the zoom box, 9 the running plug-in's USA hook; drawn with
//    the cursor line style cursor_kind (1..5) and pen rubber_color;
//  - the rubber-band mode rubber_kind, 1..16: lines, boxes and circles from
//    the base point, the drag base point zoom_anchor_x/y, the box corner on
//    the screen rubber_params[0..1], the line anchors rubber_params[2..9],
//    a box of the world size rubber_params[10..11] offset by
//    placement_origin, the drag preview of the primitives from drag_first,
//    or the USSR hook (13); with the rubber line style rubber_style;
//  - while Shift is held or the snap mode is the angle step: the
//    angle-stepped point as the preview and its angle as a label.
//
// Each drawing call converts the pointer into the preview point (world)
// and leaves it in the clicked point.
#pragma once

#include <string>

// Slot 177.
void track_pointer();
// The angle label: the angle (degrees) folded into 0..90 beside the screen
// point, drawn with exclusive-or (a second identical call removes it).
// Nothing when the switch is 0.  Returns 0.
int draw_angle_label(int label_switch, double angle, double x, double y);
// The text of the label for an angle ("30", "7.5").
std::string angle_label_text(double angle);
