// The colour table of CHCOLP, pure: each colour 1..15 maps to a target;
// stored targets read back, the table made a permutation, and the colour
// a primitive gets in either direction.
#pragma once

namespace laytools {

constexpr int kColourCount = 16;

// A stored target of colour i: a colour 1..15 as it stands, anything else
// (a damaged or hand-edited file) the colour itself.
int colour_target_from_setting(int i, double stored);
// The colour "ALL" gives every row: 1..15, else 4.
int colour_base_from_setting(double stored);
// Colours 1..15 made a permutation: the first row that uses a colour keeps
// it, later rows repeating it get the unused colours in ascending order.
void colour_make_permutation(int (&target)[kColourCount]);
// The new colour of a primitive of colour c: target[c], or reversed the
// first row 1..15 that targets c; -1 when the primitive stays (no row
// targets c in reverse, or c is no colour of the table).
int colour_remapped(const int (&target)[kColourCount], int c, bool reverse);

}  // namespace laytools
