/*
 * Damages small drawings by writing straight into their slot words, runs the repair or the
 * renumbering, and checks both the returned count of changes and the state left behind. The repair
 * walks the list once to fix or delete primitives while noting which link numbers lines and texts
 * carry, then clears links that lack a partner. Counts therefore add up deleted slots and cleared
 * links, while corrected attributes, angles and stray type bits are left out. Where list_problem
 * returns an empty string, the list is taken as consistent.
 */
#include "main/drawlib/store/drawing_repair.h"

#include <gtest/gtest.h>

#include <set>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/store/drawlib_test_support.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

using namespace drawlib_test;

// The whole 32-bit word, so that a test also sees bits above the low 16.
int32_t type_word(const ZumenRecord* z, int i) { return z->slot_array[0][i]; }

// The walk goes in index order, so the first line keeps link 7 and the second loses it, which is
// the one counted change. The text pairs by number alone, wherever it stands in the list.
TEST(Repair, SecondLineWithALinkLosesIt)
{
    ScopedDrawing d;
    const int a = line(d.get(), 0, 0, 10, 0);
    const int b = line(d.get(), 0, 5, 10, 5);
    const int t = text(d.get(), "A", 0, 0);
    set_link(d.get(), a, 7);
    set_link(d.get(), b, 7);
    set_link(d.get(), t, 7);
    EXPECT_EQ(xtov_gbaketu(d.get(), 0), 1);
    EXPECT_EQ(link_of(d.get(), a), 7);
    EXPECT_EQ(link_of(d.get(), b), 0);
    EXPECT_EQ(link_of(d.get(), t), 7);
    EXPECT_EQ(list_problem(d.get(), 0), "");
}

// The numbers 9 and 8 each occur on one side only, so the closing pass clears both and counts two.
TEST(Repair, UnpairedLinksAreCleared)
{
    ScopedDrawing d;
    const int t = text(d.get(), "A", 0, 0);
    const int l = line(d.get(), 0, 0, 10, 0);
    set_link(d.get(), t, 9);
    set_link(d.get(), l, 8);
    EXPECT_EQ(xtov_gbaketu(d.get(), 0), 2);
    EXPECT_EQ(link_of(d.get(), t), 0);
    EXPECT_EQ(link_of(d.get(), l), 0);
}

TEST(Repair, ZeroLengthLinesOnlyWithTheModeBit)
{
    ScopedDrawing d;
    const int l = line(d.get(), 5, 5, 5, 5);
    EXPECT_EQ(xtov_gbaketu(d.get(), 0), 0);
    EXPECT_GT(zumen_type16(d.get(), l), 0);
    // Bit 0 of baketu_mode makes the repair delete lines whose two end points are equal; without
    // it the same line is left alone.
    d->baketu_mode = 1;
    EXPECT_EQ(xtov_gbaketu(d.get(), 0), 1);
    EXPECT_EQ(zumen_type16(d.get(), l), 0);
}

// The line notes link 4 before it is found to have no length, and the note is withdrawn when it is
// deleted. If it stayed, the text would keep a link to nothing and the count would be 1.
TEST(Repair, ADeletedLinePairsNothing)
{
    ScopedDrawing d;
    d->baketu_mode = 1;
    const int l = line(d.get(), 5, 5, 5, 5);
    const int t = text(d.get(), "A", 0, 0);
    set_link(d.get(), l, 4);
    set_link(d.get(), t, 4);
    EXPECT_EQ(xtov_gbaketu(d.get(), 0), 2);  // the line, then the text's link
    EXPECT_EQ(link_of(d.get(), t), 0);
    EXPECT_EQ(list_problem(d.get(), 0), "");
}

TEST(Repair, ArcsWithoutContinuationAndAnglesOutOfRange)
{
    ScopedDrawing d;
    const int a = arc(d.get(), 0, 0, 10, 0, 90);
    // Angles are stored in millionths of a degree: 370 is brought back to 10 and -10 to 350. This
    // correction is not counted, so the 2 expected below comes from the broken arc alone.
    d->slot_array[5][a + 1] = 370000000;
    d->slot_array[6][a + 1] = -10000000;
    const int broken = arc(d.get(), 0, 0, 10, 0, 90);
    line(d.get(), 0, 0, 1, 1);
    // The broken arc's continuation is replaced by a line head.
    d->slot_array[0][broken + 1] = (KIND_LINE << 8) | 1;
    EXPECT_EQ(xtov_gbaketu(d.get(), 0), 2);
    EXPECT_EQ(d->slot_array[5][a + 1], 10000000);
    EXPECT_EQ(d->slot_array[6][a + 1], 350000000);
    EXPECT_EQ(zumen_type16(d.get(), broken), 0);
    EXPECT_EQ(zumen_type16(d.get(), broken + 1), 0);
    EXPECT_GT(zumen_type16(d.get(), broken + 2), 0);  // the line after it stays
}

// A broken arc normally loses its head and the slot after it. Here that slot is the end marker,
// and freeing it would leave the list without its end, so only the head goes and the count is 1.
TEST(Repair, AnArcHeadBeforeTheEndMarkerKeepsTheEnd)
{
    ScopedDrawing d;
    line(d.get(), 0, 0, 1, 1);
    const int e = xtov_find_end(d.get(), 0);
    d->slot_array[0][e] = (KIND_ARC << 8) | 1;  // a head where the end was
    d->slot_array[0][e + 1] = SLOT_END;
    EXPECT_EQ(xtov_gbaketu(d.get(), 0), 1);
    EXPECT_EQ(zumen_type16(d.get(), e), 0);
    EXPECT_EQ(zumen_type16(d.get(), e + 1), -1);
}

TEST(Repair, AttributesComeBackIntoRangeUncounted)
{
    ScopedDrawing d;
    // Colour 20 is above 15 and becomes 5; style 0 is below 1 and becomes 1.
    const int l = line(d.get(), 0, 0, 1, 1, 1, 1, 20, 0);
    EXPECT_EQ(xtov_gbaketu(d.get(), 0), 0);
    EXPECT_EQ((d->slot_array[2][l] >> 8) & 0xFF, 5);
    EXPECT_EQ(d->slot_array[2][l] & 0xFF, 1);
}

TEST(Repair, ABrokenDrawingBecomesConsistent)
{
    ScopedDrawing d;
    const int keep = line(d.get(), 0, 0, 10, 0);
    const int orphan = xtov_yoyaku(d.get(), 0, 2);
    d->slot_array[0][orphan] = SLOT_CONTINUATION;  // orphan continuation slots
    d->slot_array[0][orphan + 1] = SLOT_CONTINUATION;
    // A text takes 3 + (count - 1) / 6 slots, in integer division: 7 characters give 4, a count of
    // 40 gives 9. The run of continuation slots breaks off after the fourth slot, so those four
    // are deleted.
    const int long_count = text(d.get(), "ABCDEFG", 0, 0);  // 4 slots
    d->slot_array[5][long_count] = 40;                      // claims 9 slots
    const int short_count = text(d.get(), "ABCDEFGHIJKLM", 0, 0);  // 5 slots
    // A count of 2 gives 3 slots, so the text survives and its last two slots become orphans,
    // which the walk deletes one by one.
    d->slot_array[5][short_count] = 2;                             // claims 3
    const int mark = xtov_yoyaku(d.get(), 0, 1);
    d->slot_array[0][mark] = SLOT_COMMAND_MARK;
    const int linked = text(d.get(), "L", 0, 0);
    set_link(d.get(), linked, 12);  // its line was deleted before
    const int gone = line(d.get(), 0, 0, 3, 3);
    set_link(d.get(), gone, 12);
    xtov_delete_primitive(d.get(), gone);
    const int bits = line(d.get(), 1, 1, 2, 2);
    // The repair masks these bits off before it reads the kind, and does not count it.
    d->slot_array[0][bits] |= 0x00070000;  // stray upper bits of the type word
    const int unknown = xtov_yoyaku(d.get(), 0, 1);
    d->slot_array[0][unknown] = (4 << 8) | 1;
    const int seven = xtov_yoyaku(d.get(), 0, 1);
    d->slot_array[0][seven] = (7 << 8) | 1;  // not a primitive kind

    ASSERT_NE(list_problem(d.get(), 0), "");
    const int changes = xtov_gbaketu(d.get(), 0);
    EXPECT_EQ(list_problem(d.get(), 0), "");
    // 2 orphans, 4 slots of the over-long text, 2 trailing slots of the
    // short one, the command mark, the link of "L", kinds 4 and 7.
    EXPECT_EQ(changes, 2 + 4 + 2 + 1 + 1 + 1 + 1);
    EXPECT_GT(zumen_type16(d.get(), keep), 0);
    EXPECT_GT(zumen_type16(d.get(), short_count), 0);
    EXPECT_EQ(zumen_type16(d.get(), long_count), 0);
    EXPECT_EQ(type_word(d.get(), bits), (KIND_LINE << 8) | 1);
    // Once repaired, a second repair finds nothing.
    EXPECT_EQ(xtov_gbaketu(d.get(), 0), 0);
}

// The walk begins at start, yet links of earlier primitives are noted before unpaired ones are
// cleared. Text "T" therefore keeps link 3, whose line lies before start, and nothing is counted.
TEST(Repair, LinksAcrossTheStartStayPaired)
{
    ScopedDrawing d;
    const int before = line(d.get(), 0, 0, 10, 0);
    const int start = xtov_find_end(d.get(), 0);
    const int t = text(d.get(), "T", 0, 0);
    const int l = line(d.get(), 0, 5, 10, 5);
    const int t2 = text(d.get(), "U", 0, 0);
    set_link(d.get(), before, 3);
    set_link(d.get(), t, 3);   // its line lies before the start
    set_link(d.get(), l, 5);
    set_link(d.get(), t2, 5);
    EXPECT_EQ(xtov_gbaketu(d.get(), start), 0);
    EXPECT_EQ(link_of(d.get(), t), 3);
    EXPECT_EQ(link_of(d.get(), before), 3);
    EXPECT_EQ(link_of(d.get(), l), 5);
    // The primitives before the start are not touched, even when damaged.
    d->slot_array[2][before] = (d->slot_array[2][before] & ~0xFF) | 0;  // style 0
    xtov_gbaketu(d.get(), start);
    EXPECT_EQ(d->slot_array[2][before] & 0xFF, 0);
}

// Numbers in use anywhere in the drawing are skipped, including the old ones of the part being
// renumbered. With 1 and 3 taken, the first line gets 2 and the next gets 4. Texts are found by
// their old number among those from start on, so both texts of the second line follow it, while
// the earlier pair keeps its 1.
TEST(Repair, NewLinkNumbersAreUnusedAndFollowedByTheirTexts)
{
    ScopedDrawing d;
    const int old_line = line(d.get(), 0, 0, 1, 0);
    const int old_text = text(d.get(), "old", 0, 0);
    set_link(d.get(), old_line, 1);
    set_link(d.get(), old_text, 1);
    const int start = xtov_find_end(d.get(), 0);
    const int l1 = line(d.get(), 0, 0, 2, 0);
    const int t1 = text(d.get(), "a", 0, 0);
    const int l2 = line(d.get(), 0, 0, 3, 0);
    const int t2 = text(d.get(), "b", 0, 0);
    const int t3 = text(d.get(), "c", 0, 0);
    set_link(d.get(), l1, 1);  // the same number as before the start
    set_link(d.get(), t1, 1);
    set_link(d.get(), l2, 3);
    set_link(d.get(), t2, 3);
    set_link(d.get(), t3, 3);
    EXPECT_EQ(xtov_change_new_link_code(d.get(), start), 1);
    EXPECT_EQ(link_of(d.get(), old_line), 1);
    EXPECT_EQ(link_of(d.get(), old_text), 1);
    EXPECT_EQ(link_of(d.get(), l1), 2);  // 1 and 3 are in use
    EXPECT_EQ(link_of(d.get(), t1), 2);
    EXPECT_EQ(link_of(d.get(), l2), 4);
    EXPECT_EQ(link_of(d.get(), t2), 4);
    EXPECT_EQ(link_of(d.get(), t3), 4);
    EXPECT_EQ(list_problem(d.get(), start), "");
}

// Renumbering first repairs the part from start as a set of its own, so the earlier text with link
// 6 is no partner for the appended line. xtov_gbaketu with the same start would have kept that
// link.
TEST(Repair, RenumberingSeparatesThePartFromTheStart)
{
    ScopedDrawing d;
    const int old_text = text(d.get(), "old", 0, 0);
    const int old_line = line(d.get(), 0, 0, 1, 0);
    set_link(d.get(), old_text, 6);
    set_link(d.get(), old_line, 6);
    const int start = xtov_find_end(d.get(), 0);
    const int appended = line(d.get(), 0, 0, 2, 0);
    set_link(d.get(), appended, 6);  // pairs with nothing of its own part
    xtov_change_new_link_code(d.get(), start);
    EXPECT_EQ(link_of(d.get(), appended), 0);
    EXPECT_EQ(link_of(d.get(), old_text), 6);
    EXPECT_EQ(list_problem(d.get(), 0), "");
}

}  // namespace
