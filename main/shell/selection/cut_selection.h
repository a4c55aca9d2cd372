// Cut selections (selection types 8 and 9): the primitives of the current
// drawing are cut at a boundary the user gives (a rectangle, a circle, or
// a picked box of four lines or an arc) and the pieces become the
// selection.  Type 8 works on copies and leaves the drawing's primitives
// as they were; type 9 takes the primitives that reach inside out of the
// drawing and puts their pieces in their place.  The cut side
// (TAG_SELECT_AREA) chooses the inside (0) or the outside (1).
//
// Settings (Xval): TAG_KIRITORI_METHOD 0 rectangle, 1 circle, 2 picked
// figure; TAG_KIRITORI_SEL_OBJECT the boundary kind of the last input (2
// rectangle, 3 circle); TAG_KIRITORI_BASE_1 and _2 add the outline to
// group 1 or 2.  The narrowing switches and the confirmation mode are
// those of the other selections.
//
// Result: three groups behind the drawing's list, delimited by the
// selection start, end and third marker (block_first, block_last,
// block_end):
//   type 8, inside    group 2 the inside parts
//   type 8, outside   group 2 the outer parts and the outside primitives,
//                     group 3 the inside parts
//   type 9, inside    group 1 the outer parts (joined to the drawing),
//                     group 2 the inside parts, group 3 the primitives
//                     taken out
//   type 9, outside   the inside parts become the drawing's primitives,
//                     then the block of outer parts, then the primitives
//                     that stayed whole, then those taken out
// A refusal, a cancelled narrowing or a failure puts the drawing back word
// for word as it was before the cut.
#pragma once

// Returns 1 when a cut selection was made (confirmed, or confirmation
// off), 0 when it ended empty; a cancel leaves input result 2.
int select_cut();
// Makes the selection empty: selection start at the first end marker (one
// slot earlier when that slot is deleted), end and third marker the two
// slots after it, both end markers.
void reset_cut_markers();
