#include "main/commands/iconpages/key_assignment.h"

#include <gtest/gtest.h>

#include <string>

#include "main/commands/commands_test_support.h"
#include "main/host/settings/key_tables.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;
using commands_test::PanelPoint;
using commands_test::sounds;

class KeyAssignmentTest : public CommandTest {
protected:
    // The main panel's row (opened with the pointer at the origin).
    PanelPoint main_row(int row) { return panel_cell(6, 5, row, 0, 0, 24); }
    std::string raw(HostKeyTable table, int n)
    {
        const char* r = host_key_raw(table, n);
        return r != nullptr ? r : "";
    }
    // Leaves a panel with a click far from where they open.
    void outside(bool left = true)
    {
        if (left)
            s.click(620, 460);
        else
            s.right_click(620, 460);
    }
    void leave_main_panel(bool left = true)
    {
        // The main panel opens again at the last click (bottom right); the
        // top left corner is outside it.
        if (left)
            s.click(3, 3);
        else
            s.right_click(3, 3);
    }
};

TEST_F(KeyAssignmentTest, AFunctionKeyGetsACommandString)
{
    const PanelPoint row = main_row(0);
    s.click(row.x, row.y);
    const PanelPoint f5 = panel_cell(16, 10, 5, row.x, row.y, 30);
    s.click(f5.x, f5.y);
    boxes.queue("J24_");
    outside();
    leave_main_panel();
    run(107);
    EXPECT_EQ(raw(KEYS_FUNCTION, 5), "J24_");
    ASSERT_NE(x->function_keys[5], nullptr);
    EXPECT_STREQ(x->function_keys[5], "J24\r");
}

TEST_F(KeyAssignmentTest, ARightClickOutsideTheKeyboardPanelDropsItsEdits)
{
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "kept" : "dropped");
        const std::string before = raw(KEYS_CHAR, 5);
        const PanelPoint row = main_row(1);
        s.click(row.x, row.y);
        const PanelPoint code5 = panel_cell(11, 12, 5, row.x, row.y, 30);
        s.click(code5.x, code5.y);
        boxes.queue("ABC_");
        outside(left);
        leave_main_panel();
        run(107);
        EXPECT_EQ(raw(KEYS_CHAR, 5), left ? "ABC_" : before);
        if (left) {
            EXPECT_STREQ(x->char_keys[5], "ABC\r");
        }
    }
}

TEST_F(KeyAssignmentTest, EscInTheEditBoxKeepsTheEntry)
{
    host_set_key_raw(KEYS_CHAR, 6, "OLD_");
    const PanelPoint row = main_row(1);
    s.click(row.x, row.y);
    const PanelPoint code6 = panel_cell(11, 12, 6, row.x, row.y, 30);
    s.click(code6.x, code6.y);
    boxes.queue("NEW_", 2);  // typed, then Esc
    // The panel still takes clicks after the box: the row below is edited.
    const PanelPoint code7 = panel_cell(11, 12, 7, row.x, row.y, 30);
    s.click(code7.x, code7.y);
    boxes.queue("C7_");
    outside();
    leave_main_panel();
    run(107);
    EXPECT_EQ(raw(KEYS_CHAR, 6), "OLD_");
    EXPECT_EQ(raw(KEYS_CHAR, 7), "C7_");
    EXPECT_EQ(boxes.remaining(), 0u);
}

TEST_F(KeyAssignmentTest, TheCtrlPanelRefusesAPlainKey)
{
    const std::string before = raw(KEYS_CTRL, 66);
    const PanelPoint row = main_row(2);
    s.click(row.x, row.y);
    const PanelPoint direct = panel_cell(11, 27, 0, row.x, row.y, 30);
    s.click(direct.x, direct.y);
    s.key('A');                   // refused: the panel waits on
    s.input().key_pair(254, 0x42);  // Ctrl+B: code 66, page 6
    boxes.queue("CB_");
    // The panel now shows page 6: its row 7 is code 67.
    const PanelPoint code67 = panel_cell(11, 12, 7, row.x, row.y, 30);
    s.click(code67.x, code67.y);
    boxes.queue("CC_");
    outside();
    leave_main_panel();
    run(107);
    EXPECT_EQ(sounds().warnings, 1);
    EXPECT_EQ(raw(KEYS_CTRL, 66), "CB_");
    EXPECT_EQ(raw(KEYS_CTRL, 67), "CC_");
    EXPECT_STREQ(x->ctrl_keys[66], "CB\r");
    ASSERT_FALSE(boxes.made.empty());
    EXPECT_EQ(boxes.made.front().initial_text, before);  // the entry offered for editing
    EXPECT_EQ(boxes.remaining(), 0u);
}

TEST_F(KeyAssignmentTest, DirectEntryInTheKeyboardPanel)
{
    struct Case {
        const char* name;
        bool right;         // the button clicked with the right button
        int key;            // the key pressed; 0: a right click instead
        bool confirm;       // the deletion confirmed with a left click
        const char* typed;  // the line typed for the entry (null: none)
        const char* want;
    };
    const Case cases[] = {
        {"a key is set", false, 'M', false, "MOVE_", "MOVE_"},
        {"an empty line keeps the entry", false, 'M', false, "", "OLD_"},
        {"Esc ends the wait", false, 27, false, nullptr, "OLD_"},
        {"a right click ends the wait", false, 0, false, nullptr, "OLD_"},
        {"a right click on the button clears", true, 'M', true, nullptr, ""},
        {"the clearing can be refused", true, 'M', false, nullptr, "OLD_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_set_key_raw(KEYS_CHAR, 'M', "OLD_");
        const PanelPoint row = main_row(1);
        s.click(row.x, row.y);
        const PanelPoint direct = panel_cell(11, 27, 0, row.x, row.y, 30);
        if (c.right)
            s.right_click(direct.x, direct.y);
        else
            s.click(direct.x, direct.y);
        if (c.key != 0)
            s.key(c.key);
        else
            s.right_click(direct.x, direct.y);
        if (c.typed != nullptr) boxes.queue(c.typed);
        if (c.right) {
            if (c.confirm)
                s.click(direct.x, direct.y);
            else
                s.right_click(direct.x, direct.y);
        }
        outside();
        leave_main_panel();
        run(107);
        EXPECT_EQ(raw(KEYS_CHAR, 'M'), c.want);
        EXPECT_EQ(boxes.remaining(), 0u);
        EXPECT_FALSE(s.input().ran_out());
    }
}

TEST_F(KeyAssignmentTest, TheTranslationSwitchFollowsOnlyALeftClick)
{
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        x->key_assign_on = 1;
        const PanelPoint box = main_row(5);
        s.click(box.x, box.y);
        if (left)
            s.click(600, 460);
        else
            s.right_click(600, 460);
        run(107);
        EXPECT_EQ(x->key_assign_on, left ? 0 : 1);
    }
}

TEST_F(KeyAssignmentTest, TheWheelDragChoiceIsDroppedByARightClick)
{
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "kept" : "dropped");
        x->drag_zoom_sw = 2;
        const PanelPoint row = main_row(4);
        s.click(row.x, row.y);
        const PanelPoint zoom = panel_cell(8, 15, 7, row.x, row.y, 35);
        s.click(zoom.x, zoom.y);
        outside(left);
        leave_main_panel();
        run(107);
        EXPECT_EQ(x->drag_zoom_sw, left ? 1 : 2);
    }
}

TEST_F(KeyAssignmentTest, TheKeyboardPanelTurnsToATypedPage)
{
    const PanelPoint row = main_row(1);
    s.click(row.x, row.y);
    const PanelPoint number = panel_cell(11, 10, 0, row.x, row.y, 30);
    s.click(number.x, number.y);
    boxes.queue("6");
    const PanelPoint code65 = panel_cell(11, 12, 5, row.x, row.y, 30);
    s.click(code65.x, code65.y);
    boxes.queue("XY_");
    outside();
    leave_main_panel();
    run(107);
    EXPECT_EQ(raw(KEYS_CHAR, 65), "XY_");
    EXPECT_STREQ(x->char_keys[65], "XY\r");
}

}  // namespace
