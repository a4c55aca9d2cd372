/*
 * Checks the control table through the public panel functions, on a fixture that supplies the host
 * state, the bar and a text dump of the records. Layout tests compare the dump, where a line gives
 * state, row, column range, type, style and key. The remaining tests look at counts, return values
 * and single record fields.
 */
#include "main/shell/panels/panels_test_support.h"

namespace panels_test {
namespace {

using PanelControls = PanelSession;

TEST_F(PanelControls, BeginTakesThePointerAndTwentyFourColumnsFor22)
{
    x->cursor_x = 200;
    x->cursor_y = 120;
    // Each -1 takes the pointer's coordinate, and the bar then lands 2 pixels further right and
    // down, at 202 and 122.
    panel_begin(2, 22, -1, -1);
    EXPECT_EQ(x->panel_columns, 24);
    EXPECT_EQ(x->panel_rows, 2);
    EXPECT_EQ(bar->x, 202);
    EXPECT_EQ(bar->y, 122);
    EXPECT_EQ(bar->page_width, 24 * 12);
    EXPECT_EQ(bar->page_height, 2 * 24);
    EXPECT_EQ(x->panel_rect[0], 202);
    // The rectangle's last edge is inclusive: 122 plus two rows of 24 pixels, less 1, is 169.
    EXPECT_EQ(x->panel_rect[3], 122 + 48 - 1);
    EXPECT_EQ(panel_control_count(), 0);
}

TEST_F(PanelControls, RealRowLaysOutEveryPart)
{
    begin();
    int check = 0;
    double value = 1, reference = 2;
    panel_add_real_row_keyed(0, "abc", 1.0, &check, 0, 1, &value, &reference, -10, 10, 0.5, 3, 2, 0,
                             -1, 7);
    // Buttons are one column wide here, so after the label at 2 to 4 the four buttons take columns
    // 5 to 8 and the field the rest.
    EXPECT_EQ(dump(),
              "1 r0 0-1 t6 s1 k7\n"     // check box
              "1 r0 2-23 t15 s99 k7\n"  // the rest of the row ticks it
              "1 r0 2-4 t1 s0 k7\n"     // label
              "1 r0 5-5 t4 s1 k7\n"     // copy
              "1 r0 6-6 t1 s1 k7\n"     // step
              "1 r0 7-7 t5 s1 k7\n"     // default
              "1 r0 8-8 t2 s1 k7\n"     // sign
              "1 r0 9-23 t11 s-1 k7\n");  // value field
    EXPECT_EQ(panel_control_table()[1].number1, -1);
}

TEST_F(PanelControls, CheckBoxOfThreeValuesGetsTheSetOncePushButtonOnlyOnIntRows)
{
    begin();
    int check = 0, ivalue = 1;
    double dvalue = 1;
    // No label, no reference, step 0, low 0 and a default below the range leave only the check box
    // parts and the value field.
    panel_add_int_row(0, nullptr, 1, &check, 0, 2, &ivalue, nullptr, 0, 9, 0, -1, 1, 0, -1);
    EXPECT_EQ(dump(), "1 r0 0-1 t6 s1 k0\n1 r0 2-23 t15 s99 k0\n1 r0 2-23 t11 s-1 k0\n");
    EXPECT_EQ(panel_control_table()[1].number1, -20);
    panel_clear_controls();
    // The same arguments on a real row lose the wide type 15 control, because the pair 0 and 2 is
    // not the plain 0/1 one.
    panel_add_real_row(0, nullptr, 1, &check, 0, 2, &dvalue, nullptr, 0, 9, 0, -1, 1, 0, -1);
    EXPECT_EQ(dump(), "1 r0 0-1 t6 s1 k0\n1 r0 2-23 t11 s-1 k0\n");
}

TEST_F(PanelControls, OptionButtonsShareTheColumnsEvenly)
{
    begin();
    int v = 0;
    const char* labels[] = {"a", "b", "c", nullptr};
    // The count of 4 includes the null, which ends the list at three labels. Eleven columns give
    // 11 / 3 = 3 each, and columns 9 and 10 stay empty.
    panel_add_option_buttons_list(1, 0, 10, &v, 5, 3, labels, 4);
    EXPECT_EQ(dump(), "1 r1 0-2 t8 s1 k3\n1 r1 3-5 t8 s1 k3\n1 r1 6-8 t8 s1 k3\n");
    // The third button holds base 5 plus index 2.
    EXPECT_EQ(panel_control_table()[2].number1, 7);
    // Too narrow for one column each, or no variable: nothing.
    panel_add_option_buttons_list(2, 0, 1, &v, 0, 0, labels, 4);
    panel_add_option_buttons_list(2, 0, 10, nullptr, 0, 0, labels, 4);
    EXPECT_EQ(panel_control_count(), 3);
}

TEST_F(PanelControls, ValueFieldsNeedASuitableVariable)
{
    begin();
    int i = 0;
    double d = 0;
    char* text = nullptr;
    struct Case {
        int subtype;
        int* iv;
        double* dv;
        char** tv;
        bool added;
    } cases[] = {
        {2, &i, nullptr, nullptr, false}, {3, &i, nullptr, nullptr, false},
        {2, nullptr, &d, nullptr, true},  {1, &i, nullptr, nullptr, true},
        {1, nullptr, nullptr, &text, false}, {0, &i, &d, nullptr, false},
        {11, nullptr, nullptr, &text, true}, {4, &i, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        const int before = panel_control_count();
        panel_add_control(0, 0, 5, 11, -1, nullptr, c.subtype, 0, -5, 5000, c.iv, nullptr, c.dv,
                          nullptr, c.tv, 0, -1, 0, 0, 0);
        EXPECT_EQ(panel_control_count() - before, c.added ? 1 : 0) << "subtype " << c.subtype;
    }
    // The last case is subtype 4, whose fixed limits replace the -5 and 5000 passed in.
    const PanelControl& layer = panel_control_table()[panel_control_count() - 1];
    EXPECT_EQ(layer.low, 1);
    EXPECT_EQ(layer.high, 255);
}

TEST_F(PanelControls, The1025thControlIsIgnored)
{
    begin();
    // The loop number doubles as the key, so key 1023 in the last record shows that the six
    // surplus calls did not overwrite it.
    for (int k = 0; k < 1030; ++k)
        panel_add_control(0, 0, 0, 9, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                          nullptr, k, -1, 0, 0, 0);
    EXPECT_EQ(panel_control_count(), 1024);
    EXPECT_EQ(panel_control_table()[1023].key, 1023);
}

TEST_F(PanelControls, KeysAndGroupsEnableAndDisable)
{
    begin();
    int v = 0;
    panel_set_group_keys(1, 2, 3);
    panel_add_control(0, 0, 1, 8, 1, "a", 0, 0, 0, 0, &v, nullptr, nullptr, nullptr, nullptr, -1, -1, 0, 0, 0);
    // Only the middle key changes, so the next two controls carry groups 1, 5, 3 while the first
    // keeps 1, 2, 3.
    panel_set_group_keys(-1, 5, -1);
    panel_add_control(0, 2, 3, 8, 1, "b", 1, 0, 0, 0, &v, nullptr, nullptr, nullptr, nullptr, 4, -1, 0, 0, 0);
    panel_add_control(0, 4, 5, 8, 1, "c", 2, 0, 0, 0, &v, nullptr, nullptr, nullptr, nullptr, 4, -1, 0, 0, 0);
    // Only the first control has key -1, so one is greyed; enabling with -1 further down takes all
    // three.
    EXPECT_EQ(panel_disable_controls(-1, 2), 1);
    EXPECT_EQ(panel_find_control(4, 2), &panel_control_table()[2]);
    EXPECT_EQ(panel_find_control(4, 3), nullptr);
    EXPECT_EQ(panel_find_control(-1, 1), nullptr);
    EXPECT_EQ(panel_enable_controls(-1, 2), 3);
    EXPECT_EQ(panel_set_controls_by_group(0, 1, -1, 5, 3), 2);
    EXPECT_EQ(panel_control_table()[0].state, 1);
    EXPECT_EQ(panel_control_table()[1].state, 2);
    x->panel_active = 0;
    panel_remove_row(0);
    // Removed controls are not redrawn, yet the call still sets the panel active.
    EXPECT_EQ(panel_redraw_keyed(-1), 0);
    EXPECT_EQ(x->panel_active, 1);
    panel_add_control(1, 0, 1, 9, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    // Removed records keep their places, so the new control is the fourth.
    EXPECT_EQ(panel_control_count(), 4);
}

}  // namespace
}  // namespace panels_test
