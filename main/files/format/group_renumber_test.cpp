/*
 * Checks the renumbering on small drawings of lines, each given its group through active_group
 * before it is added. The expected numbers follow from the search order: upward from the lowest
 * number, skipping those taken, then again from 1.
 */
#include "main/files/format/group_renumber.h"

#include <gtest/gtest.h>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

// Masks off the upper half of the word, so the checks on group numbers are not disturbed by the
// bits that one test sets there.
int group(ZumenRecord* z, int i) { return z->slot_array[1][i] & 0xFFFF; }

// Sets active_group and leaves it set. The tests rely on each line taking one slot, so the order
// of calls gives the index.
void group_renumber_add_line(ZumenRecord* z, int g)
{
    z->active_group = g;
    xtov_line_set(z, 0, 0, 0, 1, 1);
}

TEST(GroupRenumber, NewGroupsAvoidNumbersUsedBefore)
{
    ScopedDrawing d;
    for (int g : {1, 2, 4}) group_renumber_add_line(d.get(), g);      // existing primitives
    for (int g : {2, 2, 7, 1, 30}) group_renumber_add_line(d.get(), g);  // pasted behind index 3
    d.get()->slot_array[1][5] |= 0x00050000;          // upper bits are kept
    EXPECT_EQ(drawing_renumber_groups(d.get(), 3, 1), 1);
    // 2 -> 3, 7 -> 5, 1 -> 6, 30 -> 7 (first free numbers, in order of appearance).
    EXPECT_EQ(group(d.get(), 3), 3);
    // Both lines of old group 2 must get 3, which shows that a group stays together.
    EXPECT_EQ(group(d.get(), 4), 3);
    EXPECT_EQ(group(d.get(), 5), 5);
    EXPECT_EQ(static_cast<uint32_t>(d.get()->slot_array[1][5]) >> 16, 5u);
    EXPECT_EQ(group(d.get(), 6), 6);
    EXPECT_EQ(group(d.get(), 7), 7);
    // The primitives before the index are untouched.
    EXPECT_EQ(group(d.get(), 0), 1);
    EXPECT_EQ(group(d.get(), 2), 4);
}

TEST(GroupRenumber, SearchWrapsBelowTheLowestNumberAndOutOfRangeLowestIsOne)
{
    ScopedDrawing d;
    group_renumber_add_line(d.get(), 5);
    group_renumber_add_line(d.get(), 5);
    group_renumber_add_line(d.get(), 9);
    // Lowest 29999: 5 takes 29999, then 9 wraps around to 1.
    drawing_renumber_groups(d.get(), 1, 29999);
    // Once 29999 is given out the upward search is exhausted, and 1 is free because only 5 is used
    // before the index.
    EXPECT_EQ(group(d.get(), 1), 29999);
    EXPECT_EQ(group(d.get(), 2), 1);

    ScopedDrawing e;
    group_renumber_add_line(e.get(), 3);
    group_renumber_add_line(e.get(), 8);
    drawing_renumber_groups(e.get(), 1, 40000);  // taken as 1
    // Group 8 becomes 1: only 3 is taken, and the search starts at 1.
    EXPECT_EQ(group(e.get(), 1), 1);
}

}  // namespace
