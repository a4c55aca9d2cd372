// Choosing the primitives an editing command works on, by the selection
// type of the host state (TAGMD): 0 one primitive, 1 area, 2 group by
// pick, 3 group by number, 4 crossing line, 5 crossing window, 6 layer by
// pick, 7 layer by number, 8 and 9 cut selections.  The result is the
// selection block of selection_block.h, narrowed by the switches TAG_L,
// TAG_C, TAG_S and TAG_O, shown and confirmed by TAGCH.
#pragma once

// Slot 300.  Afterwards block_first and block_last delimit the block
// (empty when nothing was chosen); input result 2 when the user cancelled.
void select_by_mode();

// The operations of the types 0 to 7 and the narrowing steps, on the host
// state.
void select_single_primitive();
void select_area();
void select_group_by_pick();
void select_group_by_number();
void select_crossing_line();
void select_crossing_window();
void select_layer_by_pick();
void select_layer_by_number();
void narrow_by_layer();
void narrow_by_colour();
void narrow_by_line_style();
void narrow_by_kind();

// The gathers of the area and crossing-window selections for a box given
// by two corners (any order), without asking: the block as
// finalize_selection_block leaves it.
void select_inside_box(double x1, double y1, double x2, double y2);
void select_crossing_box(double x1, double y1, double x2, double y2);
