// The snap services on the host state: the click in the drawing made into
// the input point by the snap mode, and each snap mode and snap pick as a
// service of the callback table.
//
// Host state fields (Xval): clicked point click_x, click_y; input point
// snap_x, snap_y; base point base_x, base_y; reference point snap_from;
// snap mode snap_mode; Shift and Ctrl flags shift_held, ctrl_held; pick
// distance SEARCH_DIST; error flag error_flag (1: nothing found); current
// primitive last_written (-1 none); picked kind picked_kind; pick distance
// result pick_distance (-1 none); the two primitives of a crossing
// last_text_end and range_last; the geometry registers P1 and P2 (rubber_x1
// .. rubber_y2) hold the two tangent points.  A service that finds its
// target moves the input point there and clears the error flag; one that
// finds nothing leaves the input point and sets the error flag.
#pragma once

// Slot 181: input point := the clicked position (or the taken tablet
// point, whose button code may choose the mode for this click) snapped by
// the snap mode; with Shift the angle step follows (after the mode's own
// snap when c_SETBL_SHIFT_SNAP is 1 or Ctrl is held).  A click on a widget
// is not snapped.  Clicked point := input point.
void snap_clicked_point();
// The service of a snap mode 0..12 (modes 2 and 3 first set the reference
// point to the base point or the input point); other modes do nothing.
void snap_apply_mode(int mode);

void snap_pick_point();                 // 188: nearest characteristic point
void snap_pick_line_or_arc();           // 189
void snap_pick_line_or_arc_unlocked();  // 190
void snap_to_grid();                    // 191
void snap_perpendicular();              // 192: from the reference point
void snap_nearest_point();              // 193
void snap_step_angle();                 // 221
void snap_cross_lines();                // 222
void snap_midpoint();                   // 223
void snap_pick_arc();                   // 224
void snap_pick_line();                  // 225
void snap_pick_text();                  // 226
void snap_arc_centre();                 // 227
void snap_tangent_point();              // 228: from the base point
void snap_cross_arcs();                 // 229
void snap_cross_arc_line();             // 230
void snap_cross_any();                  // 231
void snap_cross_or_point();             // 232
// Slot 274: 1 when the snap bar is open and the cursor point lies on it;
// the hit-widget marker is cleared.
int cursor_on_snap_bar();
