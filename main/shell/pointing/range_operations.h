// Operations on blocks of primitives of the current drawing with their
// arguments in fixed fields of the host state, so that a plug-in fills the
// fields and calls one slot.  The drawing library does the work.
//
// Fields (Xval): the command range: first index last_text_end, last index
// range_last, target index range_target; the group start index
// selection_work; the text pick result found_index; the command box
// range_extents (x1, y1, x2, y2 in world units: a rectangle, or the segment
// (x1, y1)-(x2, y2)); the gather result gather_first; the current primitive
// last_written and the temporary-drawing mode draw_mode_index (1 move, 2 or
// 3 scale); the transform register pair work_point; the integer offsets
// temp_offset_x, temp_offset_y (world units, or factors in thousandths);
// the transform centre edit_center; the rotation angle edit_angle (degrees)
// and edit_angle_hundredths; the byte-change arguments change_values.
//
// The gathers skip primitives on locked layers and leave the search filter
// reset.
#pragma once

void gather_inside_command_box();        // 310
void gather_crossed_by_segment();        // 311
int next_line_crossing_segment();        // 312: first index := the next line, returned
int nearest_crossing_lines();            // 313: first and last index; 0
void change_command_bytes();             // 316
// Slot 317: in every live primitive from the start index to the end mark,
// word 0, 1 or 2 (w = 1, 2, 3) changes in its low byte (kind 1), second
// byte (kind 2) or low half (kind 3): set to the value, or with a non-zero
// key only where it equals the key.  0 for another word number, else 1.
int change_primitive_bytes(int word, int kind, int key, int value, int start);
void transform_current_primitive_int();  // 319
void transform_current_primitive();      // 320
void gather_by_points_in_box();          // 321
void extents_of_command_range();         // 322
int move_command_range();                // 323
int pack_command_range();                // 324
void stretch_in_command_box_int();       // 325
int rotate_command_range();              // 326
int rotate_current_primitive();          // 327
int gather_group_of_current();           // 328
void pick_text_as_current();             // 329
void stretch_in_command_box();           // 568
