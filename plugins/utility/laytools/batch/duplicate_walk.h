// Which primitives of a selection block duplicate others: lines that
// coincide or lie within another on the same vertical or horizontal line,
// arcs of one circle that coincide or lie within another, identical texts.
// Pure: it reads the seven word arrays of the drawing's slots and says
// which entries to delete, so the command, its tests and the benchmark use
// the same walk.
#pragma once

#include <cstdint>
#include <vector>

namespace laytools {

// Attributes a duplicate must share besides its geometry.
struct DuplicateSwitches {
    bool layer = true, group = true, colour = true, style = true;
};

// The seven word arrays of the slots (word 0 the type word).
using SlotWords = const int32_t* const*;

// The verdict for a pair of live entries i < j below `end`: 0 both stay,
// 1 j goes, 2 i goes.
int duplicate_verdict(SlotWords w, int i, int j, int end, DuplicateSwitches s);

// The walk over every pair i < j of live entries from first + 1 up to (not
// including) end: the entries it deletes, in the order it deletes them.  A
// deleted entry takes part in no further pair.
std::vector<int> duplicates_by_pairs(SlotWords w, int first, int end, DuplicateSwitches s);

// The same deletions (in another order) from a walk that compares only
// entries that can match: grouped by kind, by the attributes the switches
// ask to agree and by what a match must share (a line's end points, or the
// x of a vertical and the y of a horizontal line; an arc's centre and
// radius; a text's place, size and count), each group walked in list
// order.
std::vector<int> duplicates_by_groups(SlotWords w, int first, int end, DuplicateSwitches s);

}  // namespace laytools
