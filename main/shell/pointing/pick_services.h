// Picks of the primitive nearest the input point (snap_x, snap_y) within
// the pick distance (SEARCH_DIST), free layer and group numbers, and the
// pop-up page bar switched on and moved by commands.
//
// A pick leaves the primitive in the current primitive (last_written; -1
// none), its distance in pick_distance and the error flag (1: nothing
// found); the drawing's search filter is reset afterwards.
#pragma once

// Slot 284: as slot 285, skipping primitives on locked layers.
int pick_unlocked_primitive();
// Slot 285: the nearest primitive with the drawing's filter as it is; the
// picked kind follows a hit, the distance and kind stay on a miss.
// Returns the primitive found, or -1.
int snap_pick_any();
// Slot 286: the nearest primitive of the flagged kinds (lines, arcs, texts
// of kind 5, texts of kind 6, fills; no flag: every kind), searched from
// the search start index (pick_filter, used once and reset to 0).  A miss
// leaves -1 in the distance.  Returns the primitive found, or -1.
int pick_primitive_filtered(int lines, int arcs, int texts5, int texts6, int fills,
                            int include_hidden, int skip_locked);
// Slot 287: the pop-up page bar open and drawn at its place.
void popup_show();
// Slot 289: the open pop-up page bar moved beside the pointer, to the
// bottom edge when it lies in the upper half of the view, else just below
// the message line.
void popup_move_to_cursor();
// Slots 476, 477: the first layer (1..255) or group (1..32000) that no
// primitive uses, from the start number (downward when it is negative).
int find_free_layer(int start);
int find_free_group(int start);
