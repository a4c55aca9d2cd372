/*
 * Runs the command on small drawings and checks the changed words, the layer colours and the saved
 * settings. Each test first writes settings, draws primitives and queues the clicks, and only then
 * calls run(79), which consumes them: the first click leaves the panel and the following ones
 * select. Afterwards primitives are looked up by position, because a change can move them to
 * another index.
 */
#include "main/commands/attribute_change.h"

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"

namespace {

using commands_test::CommandTest;
using commands_test::slot_problems;

// The active attributes 4, 9, 5 and 2 differ from each other and from the values the tests draw
// with, so a result shows which source it came from.
class AttributeChange : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        x->TAGCH = 0;
        x->TAGMD = 0;
        z->active_layer = 4;
        z->active_group = 9;
        z->active_color = 5;
        z->active_style = 2;
    }
    void settings(const char* key, const char* value) { write_main_setting("C79", key, value); }
    // Gives -99 for a key that is not in the file, a value none of these tests writes.
    double setting(const char* key) { return main_setting("C79", key, -99); }
    // The live primitive of a kind (2 line, 3 arc) whose start or centre y
    // is the value (a changed selection joins the list again behind it).
    int find(int kind, double y) const
    {
        // Stops at the end marker (-1) and skips entries of type 0 or below, so the unused places
        // left by a moved selection are not found. The comparison is exact, which suits the
        // whole-number coordinates used here.
        for (int i = 0; i <= z->max && zumen_type16(z, i) != -1; ++i) {
            if (zumen_type16(z, i) <= 0 || zumen_kind(z, i) != kind) continue;
            if ((kind == 3 ? pw::arc_cy(z, i) : z->slot_array[4][i]) == y) return i;
        }
        return -1;
    }
    // Leaves the panel, picks the primitive at (px, py); the session ends.
    void change_at(double px, double py)
    {
        // The point (600, 400) lies outside the panel, so this click closes it; the second one is
        // the selection.
        s.click(600, 400).click(px, py);
        run(79);
    }
};

TEST_F(AttributeChange, WithoutKeepingTheSettingsTheActiveValuesAreOffered)
{
    settings("keizoku_sw", "0");
    // These two stored values must be overridden: layer mode 0 would leave the line on layer 1,
    // and colour 12 would show up in place of the active 5.
    settings("layer_ch_mode", "0");
    settings("old_color", "12");
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    change_at(100, 100);
    const int line = find(2, 100);
    ASSERT_GE(line, 0);
    EXPECT_EQ(z->slot_array[0][line] & 0xFF, 4);
    EXPECT_EQ(z->slot_array[1][line] & 0xFFFF, 9);
    EXPECT_EQ((z->slot_array[2][line] >> 8) & 0xFF, 5);
    EXPECT_EQ(z->slot_array[2][line] & 0xFF, 2);
    EXPECT_EQ(slot_problems(z), "");
    EXPECT_EQ(x->changed_flag, 1);
    // The twelve keys are written when the panel is left.
    for (const char* key : {"layer_ch_mode", "group_ch_mode", "color_ch_mode", "style_ch_mode", "paint_ch_mode",
                            "active_sw", "keizoku_sw", "old_layer", "old_group", "old_color", "old_style",
                            "old_paint"})
        EXPECT_NE(setting(key), -99) << key;
    // The saved file holds what the panel offered, not what the test stored: 12 has become the
    // active colour 5, and the paint mode is 0 although its fallback is 1.
    EXPECT_EQ(setting("old_color"), 5);
    EXPECT_EQ(setting("paint_ch_mode"), 0);
}

TEST_F(AttributeChange, PaintCodeOnlyOnMarkedCircles)
{
    settings("keizoku_sw", "1");
    for (const char* key : {"layer_ch_mode", "group_ch_mode", "color_ch_mode", "style_ch_mode"}) settings(key, "0");
    settings("paint_ch_mode", "1");
    settings("old_paint", "7");
    const int marked = xtov_set_arc(z, nullptr, 0, 0, 100, 100, 40, 0, 360, 1, 1, 1, 1);
    const int plain = xtov_set_arc(z, nullptr, 0, 0, 100, 250, 40, 0, 360, 1, 1, 1, 1);
    // Only the first circle carries a paint code (3, stored as 259). The second has 0 and must
    // stay unpainted.
    z->slot_array[6][marked] = 256 + 3;
    z->slot_array[6][plain] = 0;
    x->TAGMD = 1;  // an area around both
    s.click(600, 400).click(20, 20).click(200, 330);
    run(79);
    ASSERT_GE(find(3, 100), 0);
    ASSERT_GE(find(3, 250), 0);
    // 263 is the new code 7 plus 256. The circle is looked up again since its index from before
    // the run may no longer hold.
    EXPECT_EQ(z->slot_array[6][find(3, 100)], 263);
    EXPECT_EQ(z->slot_array[6][find(3, 250)], 0);
    EXPECT_EQ(slot_problems(z), "");
    EXPECT_EQ(setting("old_paint"), 7);
}

TEST_F(AttributeChange, GroupsRenumberedOnePerGroup)
{
    settings("keizoku_sw", "1");
    for (const char* key : {"layer_ch_mode", "color_ch_mode", "style_ch_mode", "paint_ch_mode"}) settings(key, "0");
    settings("group_ch_mode", "3");
    // Two lines share group 2 and one has group 3, so mode 3 has to produce exactly two new
    // groups, neither of them the old number.
    xtov_set_line(z, nullptr, 0, 0, 50, 100, 200, 100, 1, 2, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 50, 120, 200, 120, 1, 2, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 50, 140, 200, 140, 1, 3, 1, 1);
    x->TAGMD = 1;
    s.click(600, 400).click(20, 20).click(250, 200);
    run(79);
    // Gives -1 for a line that is not found; the assertion below keeps two missing lines from
    // passing as equal groups.
    auto group_at = [&](int y) { return find(2, y) >= 0 ? z->slot_array[1][find(2, y)] & 0xFFFF : -1; };
    ASSERT_GE(group_at(100), 0);
    EXPECT_EQ(group_at(100), group_at(120));
    EXPECT_NE(group_at(100), group_at(140));
    EXPECT_NE(group_at(100), 2);
    EXPECT_NE(group_at(140), 3);
    EXPECT_EQ(slot_problems(z), "");
}

TEST_F(AttributeChange, AWholeLayersColourMovesToTheNewLayer)
{
    settings("keizoku_sw", "1");
    for (const char* key : {"group_ch_mode", "color_ch_mode", "style_ch_mode", "paint_ch_mode"}) settings(key, "0");
    settings("layer_ch_mode", "1");
    // active_sw is not stored, so its fallback 0 applies and the target is layer 9, not the active
    // layer 4.
    settings("old_layer", "9");
    z->layer_color[3] = 0x123456;
    z->layer_color[9] = -1;
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 3, 1, 1, 1);
    // The colour moves only in modes 6 and 7; with the fixture's mode 0 both layer colours would
    // stay as they are.
    x->TAGMD = 6;  // the layer of a picked primitive
    s.click(600, 400).click(100, 100);
    run(79);
    EXPECT_EQ(z->layer_color[9], 0x123456);
    EXPECT_EQ(z->layer_color[3], -1);
    EXPECT_NE(s.dump().find("layer=9"), std::string::npos);
}

}  // namespace
