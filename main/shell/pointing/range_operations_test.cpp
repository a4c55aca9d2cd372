/*
 * Writes a few primitives to a fresh drawing, fills the host state fields an operation reads,
 * calls it and checks the raw words or fields it leaves. Most expected numbers follow from the
 * coordinates and attributes given in the test itself. Several tests call operations one after
 * another on the same drawing, so the order of the steps matters.
 */
#include "main/shell/pointing/range_operations.h"

#include <gtest/gtest.h>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_test_support.h"

namespace {

class RangeOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(install.start(), 1);
        x = host_xval();
        z = host_current_drawing();
    }
    // The arguments fixed at 1 include the colour, so a line of style 7 has 0x0107 in word 2.
    int line(double x1, double y1, double x2, double y2, int layer, int style = 1)
    {
        return xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, layer, 1, 1, style);
    }
    void expect_filter_reset() const
    {
        EXPECT_EQ(z->by_command, -1);
        EXPECT_EQ(z->by_ura_layer, 0);
        EXPECT_EQ(z->by_lock_layer, 0);
    }
    host_test::TempInstall install;
    Xval* x = nullptr;
    ZumenRecord* z = nullptr;
};

TEST_F(RangeOperations, ByteChangesTouchOnlyLiveHeads)
{
    // The primitives differ in one respect each: a is the plain case, the second is deleted below,
    // the arc takes more than one index, and b lies on layer 6, which the key 5 must pass over.
    const int a = line(0, 0, 10, 0, 5, 7);
    const int deleted = line(0, 10, 10, 10, 5, 7);
    const int arc = xtov_set_arc(z, nullptr, 0, 0, 50, 50, 20, 0, 90, 5, 1, 1, 7);
    const int b = line(0, 20, 10, 20, 6, 7);
    xtov_delete_primitive(z, deleted);
    const int32_t continuation_words[3] = {zumen_word(z, 0, arc + 1), zumen_word(z, 1, arc + 1),
                                           zumen_word(z, 2, arc + 1)};
    // Read after the deletion, so that it shows only what the byte changes do.
    const int32_t deleted_word2 = zumen_word(z, 2, deleted);

    struct Case {
        int word, kind, key, value, start;
        int result;
    } cases[] = {
        {1, 1, 5, 9, 0, 1},      // layer 5 becomes 9 (the low byte of word 0)
        {3, 3, 7, 8, 0, 1},      // the low half of word 2 is 0x0107: no change
        {3, 3, 0x0107, 0x0108, 0, 1},  // style 7 of colour 1 becomes style 8
        {3, 2, 0, 4, 0, 1},      // every colour (the second byte of word 2) becomes 4
        {4, 1, 0, 1, 0, 0},      // no fourth word array
        {0, 1, 0, 1, 0, 0},
    };
    // The cases build on each other: word 2 goes from 0x0107 to 0x0108 by the third and to 0x0408
    // by the fourth, which is the value checked below.
    for (const Case& c : cases)
        EXPECT_EQ(change_primitive_bytes(c.word, c.kind, c.key, c.value, c.start), c.result);

    EXPECT_EQ(zumen_layer(z, a), 9);
    EXPECT_EQ(zumen_layer(z, arc), 9);
    EXPECT_EQ(zumen_layer(z, b), 6);
    EXPECT_EQ(zumen_kind(z, a), KIND_LINE);
    for (int i : {a, arc, b}) EXPECT_EQ(zumen_word(z, 2, i), 0x0408) << i;
    EXPECT_EQ(zumen_word(z, 0, arc + 1), continuation_words[0]);
    EXPECT_EQ(zumen_word(z, 1, arc + 1), continuation_words[1]);
    EXPECT_EQ(zumen_word(z, 2, arc + 1), continuation_words[2]);
    // Deletion left 0 in word 0, and that makes the loop skip the entry. Without the skip, the
    // colour change with key 0 would have altered its word 2.
    EXPECT_EQ(zumen_word(z, 0, deleted), 0);
    EXPECT_EQ(zumen_word(z, 2, deleted), deleted_word2);

    // The form with the arguments in the host state, starting behind the
    // first line.
    x->change_values[0] = 1;
    x->change_values[1] = 1;
    x->change_values[2] = 0;
    x->change_values[3] = 3;
    // Starting one index later leaves a on layer 9, while b goes from 6 to 3 because key 0 accepts
    // any layer.
    x->change_values[4] = a + 1;
    change_command_bytes();
    EXPECT_EQ(zumen_layer(z, a), 9);
    EXPECT_EQ(zumen_layer(z, b), 3);
}

TEST_F(RangeOperations, TheCurrentPrimitiveMovesOrScalesByTheMode)
{
    const int a = line(1000, 1000, 2000, 1000, 1);
    x->last_written = a;
    x->edit_center[0] = 1000;
    x->edit_center[1] = 1000;
    x->draw_mode_index = 2;
    x->temp_offset_x = 2000;
    x->temp_offset_y = 500;
    // The factors are 2.0 and 0.5 about (1000, 1000). The end x becomes 1000 + (2000 - 1000) * 2 =
    // 3000; the y lies on the centre and stays at 1000.
    transform_current_primitive_int();
    EXPECT_EQ(zumen_word(z, 5, a), 3000);
    EXPECT_EQ(zumen_word(z, 6, a), 1000);
    x->draw_mode_index = 1;
    x->work_point[0] = 10;
    x->work_point[1] = -20;
    // The move takes the start point from (1000, 1000) to (1010, 980); scaling had not shifted it
    // because it was the centre.
    transform_current_primitive();
    EXPECT_EQ(zumen_word(z, 3, a), 1010);
    EXPECT_EQ(zumen_word(z, 4, a), 980);
    x->draw_mode_index = 0;  // other modes do nothing
    transform_current_primitive();
    EXPECT_EQ(zumen_word(z, 3, a), 1010);
}

TEST_F(RangeOperations, GathersSkipLockedLayersAndResetTheFilter)
{
    // Only the first line qualifies: the second is inside the box but on the locked layer 2, the
    // third is unlocked but outside.
    line(0, 0, 100, 0, 1);
    line(0, 50, 100, 50, 2);
    line(500, 500, 600, 500, 1);
    z->lock_layer[2] = 1;
    x->last_text_end = 0;
    x->range_extents[0] = -10;
    x->range_extents[1] = -10;
    x->range_extents[2] = 200;
    x->range_extents[3] = 200;
    gather_inside_command_box();
    expect_filter_reset();
    ASSERT_GE(x->gather_first, 0);
    // Behind the separator: only the unlocked line inside the box.
    EXPECT_EQ(zumen_kind(z, x->gather_first + 1), KIND_LINE);
    // A start y of 0 identifies the first line; the locked one would show 50.
    EXPECT_EQ(zumen_word(z, 4, x->gather_first + 1), 0);
    EXPECT_EQ(zumen_type16(z, x->gather_first + 2), -1);
}

TEST_F(RangeOperations, ExtentsAndTextPick)
{
    line(-5, 10, 100, 250, 1);
    x->last_text_end = 0;
    extents_of_command_range();
    EXPECT_EQ(x->range_extents[0], -5);
    EXPECT_EQ(x->range_extents[1], 10);
    EXPECT_EQ(x->range_extents[2], 100);
    EXPECT_EQ(x->range_extents[3], 250);

    // No text near: both results -1, the error flag as it was.
    x->error_flag = 0;
    // The line passes about 4.6 units from this point, so the kind mask has to keep it from being
    // taken for a text.
    x->snap_x = 0;
    x->snap_y = 10;
    // An old index, which the miss must replace by -1.
    x->last_written = 3;
    pick_text_as_current();
    EXPECT_EQ(x->found_index, -1);
    EXPECT_EQ(x->last_written, -1);
    EXPECT_EQ(x->error_flag, 0);
    expect_filter_reset();
}

}  // namespace
