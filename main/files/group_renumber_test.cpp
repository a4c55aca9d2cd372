#include "main/files/group_renumber.h"

#include <gtest/gtest.h>

#include "main/drawlib/drawing_store.h"
#include "main/drawlib/primitive_write.h"

namespace {

struct Drawing {
    ZumenHandle h = ymor_open();
    ZumenRecord* z = ymor_lock(h);
    ~Drawing()
    {
        ymor_unlock(h);
        ymor_close(h);
    }
};

int group(ZumenRecord* z, int i) { return z->slot_array[1][i] & 0xFFFF; }

void add_line(ZumenRecord* z, int g)
{
    z->active_group = g;
    xtov_line_set(z, 0, 0, 0, 1, 1);
}

TEST(GroupRenumber, NewGroupsAvoidNumbersUsedBefore)
{
    Drawing d;
    for (int g : {1, 2, 4}) add_line(d.z, g);      // existing primitives
    for (int g : {2, 2, 7, 1, 30}) add_line(d.z, g);  // pasted behind index 3
    d.z->slot_array[1][5] |= 0x00050000;          // upper bits are kept
    EXPECT_EQ(drawing_renumber_groups(d.z, 3, 1), 1);
    // 2 -> 3, 7 -> 5, 1 -> 6, 30 -> 7 (first free numbers, in order of appearance).
    EXPECT_EQ(group(d.z, 3), 3);
    EXPECT_EQ(group(d.z, 4), 3);
    EXPECT_EQ(group(d.z, 5), 5);
    EXPECT_EQ(static_cast<uint32_t>(d.z->slot_array[1][5]) >> 16, 5u);
    EXPECT_EQ(group(d.z, 6), 6);
    EXPECT_EQ(group(d.z, 7), 7);
    // The primitives before the index are untouched.
    EXPECT_EQ(group(d.z, 0), 1);
    EXPECT_EQ(group(d.z, 2), 4);
}

TEST(GroupRenumber, SearchWrapsBelowTheLowestNumberAndOutOfRangeLowestIsOne)
{
    Drawing d;
    add_line(d.z, 5);
    add_line(d.z, 5);
    add_line(d.z, 9);
    // Lowest 29999: 5 takes 29999, then 9 wraps around to 1.
    drawing_renumber_groups(d.z, 1, 29999);
    EXPECT_EQ(group(d.z, 1), 29999);
    EXPECT_EQ(group(d.z, 2), 1);

    Drawing e;
    add_line(e.z, 3);
    add_line(e.z, 8);
    drawing_renumber_groups(e.z, 1, 40000);  // taken as 1
    EXPECT_EQ(group(e.z, 1), 1);
}

}  // namespace
