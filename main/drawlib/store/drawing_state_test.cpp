/*
 * Exercises the drawing-state operations on small drawings, one fresh ScopedDrawing per test, so
 * no drawing content passes from one test to the next. Lines are added through a helper, or slot
 * words are written directly to build lists that the drawing calls would not produce. The
 * operations then run through the record or its handle, and both their results and the changed
 * fields are checked. The font binder is the shared state: it is a process-wide hook, so tests
 * that set it must remove it again before they end.
 */
#include "main/drawlib/store/drawing_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

int g_bindings = 0;
void count_binding(ZumenRecord*) { ++g_bindings; }

// Adds one line of colour 5 and style 1 and puts the link number into the upper 16 bits of its
// third word: link 5 is stored as 0x50000. Each line takes one slot, so the first is in slot 0 and
// the second in slot 1.
void line_on(ZumenRecord* z, int layer, int group, int link = 0)
{
    const int i = xtov_line_set_d(z, nullptr, 0, layer, group, 5, 1, 0, 0, 10, 0, 0);
    z->slot_array[2][i] |= link << 16;
}

TEST(DrawingFunctions, LayerStackHoldsTenCopies)
{
    ScopedDrawing d;
    for (int k = 0; k < 10; ++k) EXPECT_EQ(xtov_function(d.get(), "PushLayer", 0, nullptr), k);
    // The eleventh push finds all ten places used and still reports index 9. The lower-case
    // keyword also shows that case is ignored.
    EXPECT_EQ(xtov_function(d.get(), "pushlayer", 0, nullptr), 9);
    xtov_function(d.get(), "AllLayerOff", 0, nullptr);
    EXPECT_EQ(d->disp_layer[17], 0);
    EXPECT_EQ(xtov_function(d.get(), "PopLayer", 0, nullptr), 8);
    EXPECT_EQ(d->disp_layer[17], 1);
    // The earlier pop left the top at 8, so nine more bring it to -1; one further pop on the empty
    // stack stays there.
    for (int k = 0; k < 9; ++k) xtov_function(d.get(), "PopLayer", 0, nullptr);
    EXPECT_EQ(xtov_function(d.get(), "PopLayer", 0, nullptr), -1);
}

TEST(DrawingFunctions, KeywordsAndTheirResults)
{
    ScopedDrawing d;
    // The value is cut to a whole number: 1.7 locks with 1, where rounding would store 2.
    EXPECT_EQ(xtov_function(d.get(), "AllLockLayer", 1.7, nullptr), 0);
    EXPECT_EQ(d->lock_layer[200], 1);
    EXPECT_EQ(xtov_function(d.get(), "Delete_Pen", 0, nullptr), 0);
    EXPECT_EQ(xtov_function(d.get(), "AllLayerOn", 0, nullptr), 0);
    EXPECT_EQ(xtov_function(d.get(), "Nothing", 0, nullptr), -1);
    EXPECT_EQ(xtov_function(d.get(), nullptr, 0, nullptr), -1);

    g_bindings = 0;
    xtov_function(d.get(), "SetFontType", 0, nullptr);  // no binder: nothing
    drawlib_set_font_binder(count_binding);
    xtov_function(d.get(), "SETFONTTYPE", 0, nullptr);
    EXPECT_EQ(g_bindings, 1);
    drawlib_set_font_binder(nullptr);

    xtov_function(d.get(), "SetFileName", 0, "C:\\DATA\\PLANS\\HOUSE.GYW");
    EXPECT_STREQ(d->file_name, "HOUSE");
    EXPECT_STREQ(d->file_folder_label, "PLANS\\");
    char full[1024];
    EXPECT_EQ(xtov_get_last_file_name(d.get(), full), 1);
    EXPECT_STREQ(full, "C:\\DATA\\PLANS\\HOUSE.GYW");
}

TEST(DrawingFunctions, SetActiveTakesOnlyValidValues)
{
    ScopedDrawing d;
    xtov_set_active(d.get(), 255, 32000, 15, 8);
    EXPECT_EQ(d->active_layer, 255);
    EXPECT_EQ(d->active_group, 32000);
    // All four values lie just outside their ranges, so each field must keep what the previous
    // call stored.
    xtov_set_active(d.get(), 256, 0, 0, 9);
    EXPECT_EQ(d->active_layer, 255);
    EXPECT_EQ(d->active_group, 32000);
    EXPECT_EQ(d->active_color, 15);
    EXPECT_EQ(d->active_style, 8);
}

TEST(DrawingFunctions, WorkingFolderIsCutToItsField)
{
    ScopedDrawing d;
    // Single-byte letters leave no character to split, so the cut fills the field up to its
    // terminator.
    const std::string long_path(700, 'a');
    xtov_set_execpath(d.get(), long_path.c_str());
    EXPECT_EQ(std::strlen(d->exec_path), sizeof d->exec_path - 1);
}

TEST(DrawingFunctions, HandleTest)
{
    ScopedDrawing d;
    EXPECT_EQ(ymor_test(d.handle(), 42), 42);
    EXPECT_EQ(ymor_test(nullptr, 42), -1);
}

TEST(FreeNumbers, LayerSearchStartsAboveTheGivenNumber)
{
    ScopedDrawing d;
    for (int l = 1; l <= 11; ++l) line_on(d.get(), l, 1);
    EXPECT_EQ(xtov_get_aki(d.get(), "layer", 10), 12);
    EXPECT_EQ(xtov_get_aki(d.get(), "LAYER", 0), 12);  // 0 counts as 1
    // A negative start searches downwards from the number below it.
    EXPECT_EQ(xtov_get_aki(d.get(), "layer", -5), 255);  // 4..1 taken, then 255 down
    EXPECT_EQ(xtov_get_aki(d.get(), "layer", 300), 12);  // clamped to 255, wraps to 1..
    for (int l = 12; l <= 255; ++l) line_on(d.get(), l, 1);
    // The answer 1 is also what a free layer 1 would give, so callers cannot tell a full table
    // from it.
    EXPECT_EQ(xtov_get_aki(d.get(), "layer", 10), 1);  // all taken
    EXPECT_EQ(xtov_get_aki(d.get(), "colour", 1), -1);
}

TEST(FreeNumbers, GroupsAndLinks)
{
    ScopedDrawing d;
    line_on(d.get(), 1, 2, 5);
    line_on(d.get(), 1, 3, 6);
    EXPECT_EQ(xtov_get_aki(d.get(), "group", 1), 4);
    EXPECT_EQ(xtov_get_aki(d.get(), "segment", 2), 4);
    // Going down from 4, groups 3 and 2 are taken, which leaves 1.
    EXPECT_EQ(xtov_get_aki(d.get(), "group", -4), 1);
    EXPECT_EQ(xtov_get_aki(d.get(), "link", 4), 4);  // a link search includes its start
    EXPECT_EQ(xtov_get_aki(d.get(), "link", 5), 7);
    EXPECT_EQ(xtov_get_aki(d.get(), "link", 0), 1);
    // A group word beyond the table is ignored, not indexed.
    d->slot_array[1][0] = 0x7FFF;
    // The overwritten word belonged to the line of group 2, so 2 has become free while 3 is still
    // taken.
    EXPECT_EQ(xtov_get_aki(d.get(), "group", 1), 2);
}

TEST(FreeNumbers, LayerInUseTable)
{
    ScopedDrawing d;
    line_on(d.get(), 4, 1);
    line_on(d.get(), 9, 1);
    // A stale flag with no primitive behind it; the rebuild has to clear it.
    d->layer_exist[100] = 1;
    xtov_make_layer_exist(d.get(), 1);
    EXPECT_EQ(d->layer_exist[4], 0);  // before the start
    EXPECT_EQ(d->layer_exist[9], 1);
    EXPECT_EQ(d->layer_exist[100], 0);
}

TEST(DelimitCodes, ClearedToTheEndOrInARange)
{
    ScopedDrawing d;
    line_on(d.get(), 1, 1);
    // Slot 1 held the end marker after the single line. Overwriting it lengthens the list up to
    // the new marker in slot 3, with two delimit codes in between.
    const int mark = 1;
    d->slot_array[0][mark] = SLOT_COMMAND_MARK;
    d->slot_array[0][2] = 0x8001;
    d->slot_array[0][3] = SLOT_END;
    d->slot_array[0][4] = SLOT_COMMAND_MARK;  // behind the end
    EXPECT_EQ(xtov_delete_delimit_code(d.get(), 0, -1), 2);
    EXPECT_EQ(d->slot_array[0][mark], 0);
    EXPECT_EQ(d->slot_array[0][4], SLOT_COMMAND_MARK);
    // An explicit range runs on past the end marker: slots 1 and 2 are already clear, so only slot
    // 4 counts.
    EXPECT_EQ(xtov_delete_delimit_code(d.get(), 0, 10), 1);  // skips the end marker
    EXPECT_EQ(d->slot_array[0][3], SLOT_END);
}

TEST(LayerNames, SetAndReadThroughTheHandle)
{
    ScopedDrawing d;
    EXPECT_EQ(xtov_set_layer_name(d.get(), 3, "walls"), 1);
    EXPECT_EQ(xtov_set_layer_name(d.get(), 256, "x"), 0);
    char buffer[64] = "";
    EXPECT_EQ(ymor_layer_name(d.handle(), 3, buffer, 0), 5);
    EXPECT_STREQ(buffer, "walls");
    std::strcpy(buffer, "grid");
    EXPECT_EQ(ymor_layer_group(d.handle(), 255, buffer, 1), 4);
    EXPECT_EQ(ymor_layer_name(d.handle(), -1, buffer, 0), 0);
    EXPECT_STREQ(d->layer_group_name[255], "grid");
    // A null text is accepted and stored as an empty name.
    EXPECT_EQ(xtov_set_layer_group(d.get(), 0, nullptr), 1);
    EXPECT_STREQ(d->layer_group_name[0], "");
}

TEST(FontNames, KindWordsSlotsAndBounds)
{
    ScopedDrawing d;
    g_bindings = 0;
    drawlib_set_font_binder(count_binding);
    EXPECT_EQ(xtov_set_string(d.get(), "kanji", 2, "KAN.FNT"), 1);
    EXPECT_EQ(xtov_set_string(d.get(), "TextFont", 3, "T3.FNT"), 1);
    EXPECT_EQ(xtov_set_string(d.get(), "ank", 2, "A.ANK"), 1);
    EXPECT_EQ(xtov_set_string(d.get(), "other", 2, "x"), 0);
    EXPECT_EQ(xtov_set_string(d.get(), "ank", 16, "x"), 0);
    // Three names were set and two calls refused; only the successful ones bind the fonts again.
    EXPECT_EQ(g_bindings, 3);
    drawlib_set_font_binder(nullptr);
    EXPECT_STREQ(d->kanji_font_name[2], "KAN.FNT");
    EXPECT_STREQ(d->kanji_font_name[3], "T3.FNT");
    char buffer[32];
    EXPECT_EQ(xtov_get_string(d.get(), "ANK", 2, buffer), 1);
    EXPECT_STREQ(buffer, "A.ANK");

    // 30 letters and a double-byte character: cut before the character,
    // never through it, and never past the 32-byte field.
    std::string name(30, 'x');
    // The 30 letters and this two-byte character make 32 bytes, leaving no room for the
    // terminator. A plain cut at 31 would keep half the character, so the name must stop at 30.
    name += "\x82\xA0";
    name += "tail";
    // Slot 1 lies directly behind slot 0, so a write past the field would show up here.
    const std::string neighbour = d->kanji_font_name[1];
    xtov_set_string(d.get(), "kanji", 0, name.c_str());
    EXPECT_EQ(std::strlen(d->kanji_font_name[0]), 30u);
    EXPECT_EQ(d->kanji_font_name[1], neighbour);
}

}  // namespace
