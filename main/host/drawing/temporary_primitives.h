// The temporary primitive: a line or arc that stands in the current drawing
// while the user moves the pointer and is rewritten in place on every move
// (the drawing never grows while the pointer moves).  Beginning it reserves
// one slot (line) or two (arc) and records the index in last_written; every
// rewrite first marks the slots deleted and then writes them again, so a
// rewrite that fails leaves them deleted.  error_flag reports the outcome
// of the last call (0 success).
#pragma once

// Slot 213: keeps room for 500 more slots after the index.
void host_reserve_drawing_memory(int index);
// Slot 214: last_written := temp_kind free slots from index 0 on (or new
// ones before the end marker); the index, negative when there is no room.
int host_reserve_temp_primitive();
// Slot 183: a line from the base point to the clicked point; the click
// then becomes the base point, so successive calls draw a chain.
void host_begin_temp_line();
// Slot 184: rewrites the line from rubber_x1/y1 to rubber_x2/y2.
void host_update_temp_line();
// Slot 219: an arc of centre snap_x/snap_y, radius temp_radius, from
// temp_arc_start to temp_arc_end (degrees).
void host_begin_temp_arc();
// Slot 220: rewrites the arc.
void host_update_temp_arc();
// Slot 218: the arc from the plug-in's shape values (radians).
void host_begin_temp_arc_from_state();
// Slot 194: draws primitive last_written on the view with the draw mode
// draw_modes[draw_mode_index] (nothing while temp_draw_off is set).
void host_draw_current_primitive();
