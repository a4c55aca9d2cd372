/*
 * Checks the ready-made rows by building them on a panel session, comparing the resulting controls
 * and clicking cells. The panel tests open a panel through the fixture, add rows, then look at the
 * control table, the dump or the variables the controls point at. In a dump line the leading
 * number is the control's state, followed by row, column span, type (t), the argument after the
 * type (s) and key (k). The last test works on a plain string table instead.
 */
#include "main/base/host_strings.h"
#include "main/host/state/host_texts.h"
#include "main/shell/fields/attribute_fields.h"
#include "main/shell/fields/selection_mode_fields.h"
#include "main/shell/fields/string_choices.h"
#include "main/shell/panels/panels_test_support.h"

namespace panels_test {
namespace {

// The ready-made rows on the real panel (12 x 24 pixel cells), clicked
// where a user clicks.
class Fields : public PanelSession {
protected:
    // Old controls are cleared first, so a test can open several panels in turn.
    void open(int columns, int rows = 3)
    {
        panel_clear_controls();
        panel_begin(rows, columns, 100, 50);
    }
    // Clicks the centre of a cell of the panel.
    int click_cell(int column, int row, int button = 1) { return click_panel(column * 12 + 6, row * 24 + 12, button); }
    // The first control of a type on a row.
    static const PanelControl* control(int type, int row = 0)
    {
        const PanelControl* t = panel_control_table();
        for (int i = 0; i < panel_control_count(); ++i)
            if (t[i].type == type && t[i].row == row) return &t[i];
        return nullptr;
    }
};

TEST_F(Fields, LayerAndGroupValuesWrapIntoTheirRangeBeforeTheRowIsBuilt)
{
    struct Case {
        bool layer;
        // value goes in, shown is what the variable must hold once the row is built; 0 and one
        // past the top cover both wrap directions.
        int value, shown;
    } cases[] = {{true, 0, 255}, {true, 256, 1}, {true, 7, 7}, {false, 0, 32000}, {false, 32001, 1}, {false, 40, 40}};
    for (const Case& c : cases) {
        open(24);
        int v = c.value;
        if (c.layer) panel_add_layer_row(0, &v, nullptr, 0);
        else panel_add_group_row(0, &v, nullptr, 0);
        EXPECT_EQ(v, c.shown) << c.value;
        const PanelControl* field = control(11);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->int_var, &v);
        EXPECT_EQ(field->number1, c.layer ? 4 : 5);  // the layer or group subtype
        EXPECT_EQ(field->high, c.layer ? 255 : 32000);
        // Column 0 and width 20 end at column 19.
        EXPECT_LE(field->last_column, 19);
        // The controls point at v, which ends with this pass of the loop, so they are removed
        // before it goes.
        panel_clear_controls();
    }
    // A null variable is the drawing's active layer.
    open(24);
    z->active_layer = 0;
    panel_add_layer_field(1, nullptr, nullptr, 0, 2, 10, 77);
    EXPECT_EQ(z->active_layer, 255);
    const PanelControl* field = control(11, 1);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->int_var, &z->active_layer);
    EXPECT_EQ(field->key, 77);
    // First column 2 and width 10 give 2 + 10 - 1 = 11.
    EXPECT_EQ(field->last_column, 11);
}

TEST_F(Fields, ColourAndLineStyleRowsStepAndTickTheirBox)
{
    open(24);
    // Colour starts at its top, style below its bottom, and the colour check outside 0..2, so
    // building the rows must leave 15, 8 and 0.
    int colour = 15, style = 0, colour_check = 5, style_check = 0;
    panel_add_color_row(0, &colour, &colour_check, 2);
    panel_add_line_style_row(1, &style, &style_check, 1);
    EXPECT_EQ(colour, 15);
    panel_redraw_all();  // as the command shows its panel
    EXPECT_EQ(style, 8);        // 0 wraps to the last style
    EXPECT_EQ(colour_check, 0);  // 5 wraps into 0..2
    EXPECT_EQ(dump(),
              "1 r0 0-1 t6 s1 k0\n"
              "1 r0 2-20 t15 s99 k0\n"
              "1 r0 2-5 t1 s0 k0\n"
              "1 r0 6-17 t14 s-1 k0\n"
              "1 r0 18-19 t16 s-1 k0\n"
              "1 r1 0-1 t6 s1 k0\n"
              "1 r1 2-20 t15 s99 k0\n"
              "1 r1 2-5 t1 s0 k0\n"
              "1 r1 6-15 t14 s-1 k0\n"
              "1 r1 16-19 t17 s-1 k0\n");
    // The choice fields list the names.
    const PanelControl* choice = control(14);
    ASSERT_NE(choice, nullptr);
    EXPECT_STREQ(choice->text_var[3], host_text("03   紫").c_str());
    EXPECT_STREQ(control(14, 1)->text_var[4], host_text("04一点鎖線").c_str());
    // A left click on the label steps the colour and wraps; the click in
    // the row ticks the box.
    EXPECT_EQ(click_cell(3, 0), 1);
    // 15 is the top of the range, so one step up gives 1.
    EXPECT_EQ(colour, 1);
    EXPECT_EQ(colour_check, 1);
    EXPECT_EQ(click_cell(3, 1, 2), 1);
    // Button 2 steps downwards, from 8 to 7.
    EXPECT_EQ(style, 7);
    EXPECT_EQ(style_check, 1);
    // The check box itself steps through 0..count.
    click_cell(0, 0);
    click_cell(0, 0);
    // The box stood at 1 in the range 0..2: the first click made it 2, the second wrapped it to 0.
    EXPECT_EQ(colour_check, 0);
    // Without a check count the label starts at the first column.
    open(24);
    colour = 3;
    // From column 2 the label covers 2..7, the choice field 8..19 and the colour field 20..21.
    panel_add_color_field(0, &colour, nullptr, 0, 2, 0, 9);
    EXPECT_EQ(dump(),
              "1 r0 2-7 t1 s0 k9\n"
              "1 r0 8-19 t14 s-1 k9\n"
              "1 r0 20-21 t16 s-1 k9\n");
}

TEST_F(Fields, SelectionButtonsFollowThePanelWidth)
{
    // 20 columns is below the limit of 22 and gives the narrow layout, whose step button sits at
    // 18..19; 24 columns gives the wide one, with the button at 20..21.
    struct Case {
        int columns;
        const char* dump;
        const char* switch_s;
        const char* switch_o;
    } cases[] = {
        {20,
         "2 r1 0-3 t8 s1 k110000\n2 r1 4-7 t8 s1 k110000\n2 r1 8-12 t8 s1 k110000\n2 r1 13-17 t8 s1 k110000\n"
         "2 r1 0-1 t8 s1 k110001\n2 r1 2-3 t8 s1 k110001\n2 r1 4-5 t8 s1 k110001\n2 r1 6-7 t8 s1 k110001\n"
         "2 r1 8-9 t8 s1 k110001\n2 r1 10-11 t8 s1 k110001\n2 r1 12-13 t6 s1 k110001\n2 r1 14-15 t6 s1 k110001\n"
         "2 r1 16-16 t6 s1 k110001\n2 r1 17-17 t6 s1 k110001\n1 r1 18-19 t1 s1 k0\n",
         "S", "O"},
        {24,
         "2 r1 0-4 t8 s1 k110000\n2 r1 5-9 t8 s1 k110000\n2 r1 10-14 t8 s1 k110000\n2 r1 15-19 t8 s1 k110000\n"
         "2 r1 0-1 t8 s1 k110001\n2 r1 2-3 t8 s1 k110001\n2 r1 4-5 t8 s1 k110001\n2 r1 6-7 t8 s1 k110001\n"
         "2 r1 8-9 t8 s1 k110001\n2 r1 10-11 t8 s1 k110001\n2 r1 12-13 t6 s1 k110001\n2 r1 14-15 t6 s1 k110001\n"
         "2 r1 16-17 t6 s1 k110001\n2 r1 18-19 t6 s1 k110001\n1 r1 20-21 t1 s1 k0\n",
         "線", "オ"},
    };
    for (const Case& c : cases) {
        open(c.columns);
        x->TAGEXT = 0;
        panel_add_selection_modes(1);
        // With TAGEXT 0 the basic row is live: mark it in the expectation.
        std::string expected = c.dump;
        // Seven characters are compared so that k110000 is told from k110001. Moving at on after
        // each hit lets the next search find the following line.
        for (size_t at = 0; (at = expected.find("2 r1", at)) != std::string::npos; ++at)
            if (expected.compare(expected.find('k', at), 7, "k110000") == 0) expected[at] = '1';
        EXPECT_EQ(dump(), expected) << c.columns;
        const PanelControl* t = panel_control_table();
        EXPECT_STREQ(t[0].label, "Line ");
        // The table keeps build order: 0..3 are the basic options, 4..9 the extended ones, 10..13
        // the switches and 14 the step button.
        EXPECT_STREQ(t[12].label, host_text(c.switch_s).c_str());
        EXPECT_STREQ(t[13].label, host_text(c.switch_o).c_str());
        EXPECT_EQ(t[13].int_var, &x->TAG_O);
    }
}

TEST_F(Fields, OnlyTheRowOfTheSelectorIsLive)
{
    open(24);
    // Set before building, because the builder enables the row that TAGEXT names at that moment.
    x->TAGEXT = 1;
    x->TAGMD = 0;
    panel_add_selection_modes(1);
    // Extended row: "CL" sets the crossing line; "Area " under it is dead.
    click_cell(8, 1);
    // Column 8 lies under both "CL" (8..9) and "Area " (5..9); the value 4 shows that the extended
    // option took the click.
    EXPECT_EQ(x->TAGMD, 4);
    int live_basic = 0, live_extended = 0;
    for (int i = 0; i < panel_control_count(); ++i) {
        const PanelControl& c = panel_control_table()[i];
        live_basic += c.key == SELECTION_BASIC_KEY && c.state == 1;
        live_extended += c.key == SELECTION_EXTENDED_KEY && c.state == 1;
    }
    EXPECT_EQ(live_basic, 0);
    // Six types and four switches.
    EXPECT_EQ(live_extended, 10);
    click_cell(12, 1);
    EXPECT_EQ(x->TAG_L, 1);
    // The step button pages back to the basic row and clears the switches.
    click_cell(20, 1);
    EXPECT_EQ(x->TAGEXT, 0);
    EXPECT_EQ(x->TAG_L, 0);
    click_cell(6, 1);  // "Area " now
    EXPECT_EQ(x->TAGMD, 1);
    click_cell(16, 1);  // "Layer"
    EXPECT_EQ(x->TAGMD, 6);
}

TEST_F(Fields, NumberedSelectionButtons)
{
    open(24);
    x->TAGMD = 0;
    // Packed as column 0, row 2; open gives three rows, so this is the last.
    panel_add_selection_modes_numbered(1000 * 0 + 2);
    panel_redraw_all();
    EXPECT_EQ(dump(),
              "1 r2 0-4 t8 s1 k110002\n"
              "1 r2 5-9 t8 s1 k110002\n"
              "1 r2 10-11 t8 s1 k110002\n"
              "1 r2 12-16 t11 s-1 k110002\n"
              "1 r2 17-18 t8 s1 k110002\n"
              "1 r2 19-23 t11 s-1 k110002\n");
    click_cell(10, 2);
    EXPECT_EQ(x->TAGMD, 3);
    click_cell(17, 2);
    EXPECT_EQ(x->TAGMD, 7);
    // Entries 3 and 5 are the number fields that follow "G" and "L".
    EXPECT_EQ(panel_control_table()[3].int_var, &x->TAGSEG);
    EXPECT_EQ(panel_control_table()[5].int_var, &x->TAGLAY);
}

TEST_F(Fields, StringChoicesSkipNullTexts)
{
    char* table[12] = {};
    // The entries start as "old", so a skipped one can be told from a written one.
    for (int i = 0; i < 12; ++i) table[i] = host_string_assign(nullptr, "old", nullptr, 0);
    // Ten texts from index 2 end at 11, the table's last entry.
    char* first = set_string_choices(table, 2, "a", nullptr, "c", nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, "j");
    EXPECT_EQ(first, table[2]);
    EXPECT_STREQ(table[2], "a");
    EXPECT_STREQ(table[3], "old");  // skipped
    EXPECT_STREQ(table[4], "c");
    EXPECT_STREQ(table[11], "j");
    EXPECT_STREQ(table[1], "old");
    // Without a first text nothing is written.
    EXPECT_EQ(set_string_choices(table, 0, nullptr, "x", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr),
              nullptr);
    EXPECT_STREQ(table[1], "old");
    free_string_range(table, 2, 4);
    EXPECT_EQ(table[2], nullptr);
    EXPECT_EQ(table[4], nullptr);
    EXPECT_STREQ(table[5], "old");
    // The range includes entries 2..4, which are already null.
    free_string_range(table, 0, 11);
    for (char* s : table) EXPECT_EQ(s, nullptr);
}

}  // namespace
}  // namespace panels_test
