#include "main/shell/panels/panels_test_support.h"

#include "main/shell/prompts/prompts.h"
#include "platform/system/edit_box.h"

namespace panels_test {
namespace {

using PanelPoll = PanelSession;

TEST_F(PanelPoll, StepLabelsClampAndWrap)
{
    begin();
    double d = 1.8;
    int i = 3;
    panel_add_control(0, 0, 3, 1, 0, "D", 0.5, 0, 0, 2, nullptr, nullptr, &d, nullptr, nullptr, 1, -1, 0, 0, 0);
    panel_add_control(1, 0, 3, 1, 0, "I", 1, 1, 1, 3, &i, nullptr, nullptr, nullptr, nullptr, 2, -1, 0, 0, 0);
    panel_activate();
    EXPECT_EQ(click_panel(10, 10, 1), 1);
    EXPECT_EQ(d, 2);
    EXPECT_EQ(x->panel_result, 1);
    click_panel(10, 10, 2);
    EXPECT_EQ(d, 1.5);
    click_panel(10, 30, 1);
    EXPECT_EQ(i, 1);
    click_panel(10, 30, 2);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(x->panel_column, 0);
    EXPECT_EQ(x->panel_row, 1);
}

TEST_F(PanelPoll, SetOncePushButtonAndType101)
{
    begin();
    int a = 0, b = 2, c = 4;
    panel_add_control(0, 0, 3, 15, 99, nullptr, -20, 1, 0, 0, &a, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    panel_add_control(0, 4, 7, 15, 99, nullptr, -20, 1, 0, 0, &b, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    panel_add_control(0, 8, 11, 101, 1, nullptr, 1, 0, 0, 9, &c, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    panel_activate();
    click_panel(5, 5);
    click_panel(53, 5);
    click_panel(101, 5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 5);
}

TEST_F(PanelPoll, OverlappingControlsAllFireAndTheLastKeyWins)
{
    begin();
    int a = 0, b = 0;
    panel_add_control(0, 0, 5, 8, 1, "a", 3, 0, 0, 0, &a, nullptr, nullptr, nullptr, nullptr, 11, -1, 0, 0, 0);
    panel_add_control(0, 2, 7, 8, 1, "b", 4, 0, 0, 0, &b, nullptr, nullptr, nullptr, nullptr, 12, -1, 0, 0, 0);
    panel_activate();
    click_panel(40, 10);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(x->panel_result, 12);
}

TEST_F(PanelPoll, OutsideThePanelKeepsTheKey)
{
    begin();
    int a = 0;
    panel_add_control(0, 0, 5, 8, 1, "a", 3, 0, 0, 0, &a, nullptr, nullptr, nullptr, nullptr, 11, -1, 0, 0, 0);
    EXPECT_EQ(click_panel(10, 10), 0);  // not active yet
    panel_activate();
    click_panel(10, 10);
    x->cursor_x = 5;
    x->cursor_y = 5;
    EXPECT_EQ(panel_poll(), 0);
    EXPECT_EQ(x->panel_column, -1);
    EXPECT_EQ(x->panel_row, -1);
    EXPECT_EQ(x->panel_result, 11);
}

TEST_F(PanelPoll, DeviceModeChoosesTypingOrTheCalculator)
{
    begin();
    platform::ScriptedEditBoxes boxes;
    platform::set_edit_box_backend(&boxes);
    double v = 1;
    panel_add_control(0, 0, 9, 11, -1, nullptr, 1, 0, 0, 100, nullptr, nullptr, &v, nullptr, nullptr, 0,
                      -1, 0, 0, 0);
    panel_activate();
    // mode, button, typing expected
    struct Case {
        int mode, button;
        bool typing;
    } cases[] = {{0, 1, true}, {0, 2, false}, {1, 1, false}, {1, 2, true}, {2, 1, true}, {2, 2, true}};
    for (const Case& c : cases) {
        x->in_device_mode = c.mode;
        const size_t before = boxes.made.size();
        boxes.queue("2+3", 1);
        click_panel(20, 10, c.button);
        EXPECT_EQ(boxes.made.size() - before, c.typing ? 1u : 0u) << c.mode << "/" << c.button;
        if (c.typing) {
            EXPECT_EQ(v, 5);
        }
        // The calculator of a missing layout keeps the value.
        v = 1;
        boxes = platform::ScriptedEditBoxes();
    }
    platform::set_edit_box_backend(nullptr);
}

// A value typed and ended with Enter, then a second click on the field at
// once, the pointer not moved in between: the second click still opens the
// field (its keys must not go to the typed-command line).
TEST_F(PanelPoll, AClickRightAfterTypingAValueOpensTheFieldAgain)
{
    begin();
    platform::ScriptedEditBoxes boxes;
    platform::set_edit_box_backend(&boxes);
    double v = 1;
    panel_add_control(0, 0, 9, 11, -1, nullptr, 1, 0, 0, 100, nullptr, nullptr, &v, nullptr, nullptr, 7,
                      -1, 0, 0, 0);
    panel_redraw_all();
    x->in_device_mode = 0;
    boxes.queue("45", 1);
    boxes.queue("60", 1);
    s.press(122, 62).release(122, 62);
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            // The window hands the second click over before any wait looks.
            host_pointer_press(1, 122, 62, 0, 0);
            host_pointer_release(1, 122, 62);
        }
        prompt_wait_confirm("x");
        ASSERT_EQ(x->input_result, 1) << "click " << round + 1;
        host_pump_message(1);  // the release comes while the field's box is open
        ASSERT_EQ(panel_poll(), 1);
        EXPECT_EQ(x->panel_result, 7);
        EXPECT_EQ(v, round == 0 ? 45 : 60);
    }
    EXPECT_EQ(boxes.made.size(), 2u);
    platform::set_edit_box_backend(nullptr);
}

// A password field (edit kind 13): the box starts empty, is a secret box
// (shows nothing, records nothing), and the typed text reaches only the
// bound text, never the prompt line.
TEST_F(PanelPoll, APasswordFieldKeepsWhatIsTypedOutOfSight)
{
    begin();
    platform::ScriptedEditBoxes boxes;
    platform::set_edit_box_backend(&boxes);
    char* secret = host_string_assign(nullptr, "old-secret", nullptr, 0);
    panel_add_control(0, 0, 9, 11, -1, nullptr, 13, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, &secret, 252,
                      -1, 0, 0, 0);
    panel_activate();
    x->in_device_mode = 0;
    boxes.queue("s3cret-typed", 1);
    click_panel(20, 10, 1);
    ASSERT_EQ(boxes.made.size(), 1u);
    EXPECT_TRUE(boxes.made[0].look.secret);
    EXPECT_EQ(boxes.made[0].initial_text, "");
    ASSERT_NE(secret, nullptr);
    EXPECT_STREQ(secret, "s3cret-typed");
    EXPECT_EQ(std::string(x->prompt_text).find("s3cret"), std::string::npos);
    host_string_free(secret);
    platform::set_edit_box_backend(nullptr);
}

TEST_F(PanelPoll, MoveHandleMovesThePanel)
{
    begin();
    panel_add_control(0, 0, 1, 9, 1, nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, -1, -1, 0, 0, 0);
    panel_activate();
    // Pressed at (5, 5) inside the panel, dragged to (300, 200) and released.
    s.press(107, 57).move(300, 200).release(300, 200);
    host_pump_message(1);  // the press reaches the view: the button is held
    x->cursor_x = 107;
    x->cursor_y = 57;
    x->input_result = 1;
    EXPECT_EQ(panel_poll(), 1);
    EXPECT_EQ(x->panel_result, -1);
    EXPECT_EQ(bar->x, 295);
    EXPECT_EQ(bar->y, 195);
    EXPECT_EQ(x->panel_rect[0], 295);
}

}  // namespace
}  // namespace panels_test
