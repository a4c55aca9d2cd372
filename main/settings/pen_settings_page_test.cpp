/*
 * Drives the pen page of the settings menu with simulated clicks and checks the drawing record,
 * the panel controls and the messages afterwards. A test sets its starting values, lines up its
 * clicks and answers, then calls run(96), which works through them. The last click falls outside
 * the panel to end the page, so the expectations are read after it has closed. The fixture
 * supplies known pens and a recorded file dialog in place of a real one.
 */
#include "main/settings/settings_pages.h"

#include "main/drawlib/store/drawing_store.h"
#include "main/fileops/exit/new_drawing.h"
#include "main/fileops/undo/undo_install.h"
#include "main/settings/drawing_settings_block.h"
#include "main/settings/settings_test_support.h"
#include "main/shell/panels/panel_controls.h"
#include "platform/system/file_dialog.h"

namespace {

class PenPage : public settings_test::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        files_undo_fill_slots(host_xproc());
        platform::set_file_dialog_backend(&dialog);
        write_main_setting("C96", "c96tag", "1");
        z->pen_width_sw = 0;
        z->white_outline_sw = 1;
        z->pen_white_width_sw = 0;
        // Each pen gets its own colours, so a copied value shows where it came from: pen 3
        // displays 0x103 and prints 0x203.
        for (int n = 0; n < 16; ++n) {
            z->pen_width[n] = 1;
            z->pen_color[n] = 0x100 + n;
            z->print_pen_color[n] = 0x200 + n;
        }
    }
    void TearDown() override
    {
        // The dialog is a member of this fixture, so the backend must let go of it before the
        // fixture is destroyed.
        platform::set_file_dialog_backend(nullptr);
        SettingsTest::TearDown();
    }
    void click(double column, int row, bool right = false)
    {
        const auto p = commands_test::panel_cell(23, column, row, 0, 0, 50);
        if (right) s.right_click(p.x, p.y);
        else s.click(p.x, p.y);
    }
    void click_outside() { s.click(s.view().width() - 3, s.view().height() - 3); }
    // The state of every control of a key: 1 active, 2 greyed; 0 when mixed
    // or none.
    int state_of(int key)
    {
        // -1 means that no control with the key has been seen yet. Controls in states 1 and 2
        // under one key give 0.
        int state = -1;
        for (int i = 0; i < panel_control_count(); ++i) {
            const PanelControl& c = panel_control_table()[i];
            if (c.key != key || c.state == 0) continue;
            if (state == -1) state = c.state;
            else if (state != c.state) return 0;
        }
        return state < 0 ? 0 : state;
    }
    platform::RecordingFileDialog dialog;
};

TEST_F(PenPage, MillimetreModeGreysTheDotWidthsAndDotModeEnablesThemAtOnce)
{
    z->pen_width_sw = 1;
    // The first visit only opens and leaves the page, so the states show what the stored mode
    // alone produces.
    click_outside();
    run(96);
    EXPECT_EQ(state_of(102), 2);
    EXPECT_EQ(state_of(501), 2);
    EXPECT_EQ(state_of(103), 1);
    EXPECT_EQ(state_of(502), 1);
    // The click and the check belong to one visit, so the greying has to follow the switch without
    // the page being opened again.
    click(19, 1);  // ﾄﾞｯﾄ
    click_outside();
    run(96);
    EXPECT_EQ(state_of(102), 1);
    EXPECT_EQ(state_of(501), 1);
    EXPECT_EQ(state_of(103), 2);
    EXPECT_EQ(z->pen_width_sw, 0);
}

TEST_F(PenPage, UnderlaySwitchOffGreysAllFiveKeysWhateverTheMode)
{
    for (int mode : {0, 1}) {
        z->white_outline_sw = 0;
        z->pen_white_width_sw = mode;
        click_outside();
        run(96);
        for (int key : {105, 106, 601, 602, 605}) EXPECT_EQ(state_of(key), 2) << key << " mode " << mode;
    }
    // With the underlay on again the mode decides: in mode 1, 105 is greyed while 106 and 605 are
    // active.
    z->white_outline_sw = 1;
    z->pen_white_width_sw = 1;
    click_outside();
    run(96);
    EXPECT_EQ(state_of(105), 2);
    EXPECT_EQ(state_of(106), 1);
    EXPECT_EQ(state_of(605), 1);
}

TEST_F(PenPage, CopyButtonsCopyPenZeroToTheOthersAndLeaveIt)
{
    // Only pen 0 differs from the fixture's width of 1, so a 5 in another pen must come from the
    // copy.
    z->pen_width[0] = 5;
    click(10, 2);     // "=>" of the dot widths
    s.right_click();  // the prompt refused: nothing changes
    // The right click was used up as the answer to the first prompt, so this press opens a new
    // one.
    click(10, 2);
    s.click(5, 5);    // confirmed
    click_outside();
    run(96);
    for (int n = 0; n < 16; ++n) EXPECT_EQ(z->pen_width[n], 5) << n;

    // Print colours from the display colours, display colours from the
    // system colours: pen 0 keeps its own.
    click(6, 12);  // the arrow
    s.click(5, 5);
    // This must follow the print copy. In the reverse order the print colours would receive the
    // system colours instead of 0x100 + n.
    click(28, 1);  // ｼｽﾃﾑ色
    s.click(5, 5);
    click_outside();
    run(96);
    EXPECT_EQ(z->print_pen_color[0], 0x200);
    EXPECT_EQ(z->pen_color[0], 0x100);
    for (int n = 1; n < 16; ++n) {
        EXPECT_EQ(z->print_pen_color[n], 0x100 + n) << n;
        EXPECT_EQ(z->pen_color[n], static_cast<int32_t>(z->default_color[n])) << n;
    }
}

TEST_F(PenPage, SavedAsNewDrawingSettingsTheyShapeTheNextNewDrawing)
{
    z->print_pen_color[3] = 0x123456;
    click(43, 21);  // 新作記録
    s.click(5, 5);
    click_outside();
    run(96);
    EXPECT_TRUE(platform::file_exists(user_new_draw()));
    // Cleared after saving, so the value expected below can only come from the new-drawing
    // settings.
    z->print_pen_color[3] = 0;
    z->edit_flag = 0;
    x->changed_flag = 0;
    ASSERT_EQ(cmd_new_drawing(), 1);
    EXPECT_EQ(z->print_pen_color[3], 0x123456);
}

TEST_F(PenPage, AFileThatCannotBeReadKeepsThePageValues)
{
    z->print_pen_color[4] = 0x4444;
    // This name is not written by the test, so the choice succeeds but the reading fails.
    dialog.queue_choice({posix("missing.ZMN")});
    const size_t before = s.install().messages.shown.size();
    click(2, 21);  // 呼出
    click_outside();
    run(96);
    ASSERT_EQ(s.install().messages.shown.size(), before + 1);
    EXPECT_EQ(z->print_pen_color[4], 0x4444);

    // A readable one changes the pens when the page is left.
    write(posix("red.ZMN"), "PenColor,4,255,255,1,0.1,0\r\nLineStyle,2,9,3\r\n");
    dialog.queue_choice({posix("red.ZMN")});
    click(2, 21);
    click_outside();
    run(96);
    // The third field of PenColor,4,255 becomes the print colour of pen 4. LineStyle,2,9,3 fills
    // entry 2 with 9 and -3, the second number being stored negated.
    EXPECT_EQ(z->print_pen_color[4], 255);
    EXPECT_EQ(z->line_style_data[2][0], 9);
    EXPECT_EQ(z->line_style_data[2][1], -3);
}

TEST_F(PenPage, EveryInputTakesAnUndoGenerationFirst)
{
    // A lambda given to a plain function hook cannot capture, so the count is kept in the shared
    // test record.
    host_xproc()->undo_save_generation = [](int mode) {
        if (mode == 1) ++commands_test::sounds().undo_checkpoints;
        return 1;
    };
    const int before = commands_test::sounds().undo_checkpoints;
    click(19, 1);
    click(24, 1);
    click_outside();
    run(96);
    // Two clicks on the page give exactly two generations; the click that leaves it adds none.
    EXPECT_EQ(commands_test::sounds().undo_checkpoints, before + 2);
}

}  // namespace
