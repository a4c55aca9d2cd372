#include "main/shell/input/input_wait.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "main/host/runner/command_runner.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/view/float_bar.h"
#include "main/host/input/input_source.h"
#include "main/host/input/type_ahead.h"
#include "main/shell/app/shell_app_test_support.h"
#include "platform/system/key_state.h"

namespace {

// Window events as steps of a script; a wait that needs one more when the
// script is used up requests the exit.
class Steps final : public HostInputSource {
public:
    std::deque<std::function<void()>> steps;
    // As a hand types faster than it clicks: nothing comes while typed keys
    // wait to be taken.
    bool pending() override { return !steps.empty() && host_typeahead_length() == 0; }
    void dispatch_one(bool wait) override
    {
        if (!steps.empty() && host_typeahead_length() > 0) return;
        if (steps.empty()) {
            if (wait) host_request_exit();
            return;
        }
        auto step = steps.front();
        steps.pop_front();
        step();
    }
};

class WaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.create();
        x = host_xval();
        ASSERT_NE(x, nullptr);
        host_set_input_source(&source);
        host_pointer_state() = HostPointerState{};
        host_clear_button_events();
        x->cursor_x = x->cursor_y = 0;
        x->input_result = 0;
        x->nonblocking_wait = 0;
    }
    void TearDown() override
    {
        host_set_input_source(nullptr);
        host_clear_exit_request();
        platform::clear_key_state_source();
    }
    void move(int px, int py)
    {
        source.steps.push_back([px, py] { host_pointer_move(px, py); });
    }
    void press(int b, int px, int py)
    {
        source.steps.push_back([b, px, py] { host_pointer_press(b, px, py, 0, 0); });
    }
    void release(int b, int px, int py)
    {
        source.steps.push_back([b, px, py] { host_pointer_release(b, px, py); });
    }
    shell_test::AppInstall app;
    Steps source;
    Xval* x = nullptr;
};

TEST_F(WaitTest, MovesAloneDoNotEndTheWaitAPressDoes)
{
    move(5, 5);
    move(8, 9);
    press(1, 10, 12);
    wait_for_input_event();
    EXPECT_FALSE(host_exit_requested());
    EXPECT_EQ(x->input_result, 1);
    EXPECT_EQ(x->cursor_x, 10);
    EXPECT_EQ(x->cursor_y, 12);
    // Moving with the button held and the release do not end the next wait;
    // the next press does.
    move(20, 20);
    release(1, 20, 20);
    press(2, 30, 31);
    wait_for_input_event();
    EXPECT_EQ(x->input_result, 2);
    EXPECT_EQ(x->cursor_x, 30);
}

TEST_F(WaitTest, APressAndReleaseTakenTogetherAreStillOneClick)
{
    // A fast click: both reach the pointer state before the wait looks.
    auto click = [this](int b, int px, int py) {
        source.steps.push_back([b, px, py] {
            host_pointer_press(b, px, py, 0, 0);
            host_pointer_release(b, px, py);
        });
    };
    click(1, 40, 41);
    wait_for_input_event();
    EXPECT_EQ(x->input_result, 1);
    EXPECT_EQ(x->cursor_x, 40);
    EXPECT_EQ(x->cursor_y, 41);
    // A second fast click of the same button right away (a double click):
    // the release in between is taken without ending the wait.
    click(1, 42, 41);
    wait_for_input_event();
    EXPECT_FALSE(host_exit_requested());
    EXPECT_EQ(x->input_result, 1);
    EXPECT_EQ(x->cursor_x, 42);
    click(2, 7, 8);
    wait_for_input_event();
    EXPECT_EQ(x->input_result, 2);
    EXPECT_EQ(host_button_events_waiting(), 1u);  // its release, for the next wait
    // Clearing the pending input forgets what was not seen.
    x->event_result = 0;
    host_clear_input_event();
    EXPECT_EQ(host_button_events_waiting(), 0u);
}

TEST_F(WaitTest, BothButtonsGiveThree)
{
    press(2, 1, 1);
    wait_for_input_event();
    EXPECT_EQ(x->input_result, 2);
    press(1, 1, 1);
    wait_for_input_event();
    EXPECT_EQ(x->input_result, 3);
}

TEST_F(WaitTest, WaitModesOneAndTwo)
{
    x->nonblocking_wait = 1;
    wait_for_input_event();  // nothing waits: returns after one pump step
    EXPECT_FALSE(host_exit_requested());
    EXPECT_EQ(x->input_result, 0);
    x->nonblocking_wait = 2;
    move(3, 4);
    wait_for_input_event();
    EXPECT_EQ(x->cursor_x, 3);
    EXPECT_EQ(x->cursor_y, 4);
}

int g_wait_test_tracker_draws = 0;
void WaitTestCountTracker() { ++g_wait_test_tracker_draws; }

TEST_F(WaitTest, TightPollsWithNothingNewDrawNothing)
{
    Xproc* t = host_xproc();
    ASSERT_NE(t, nullptr);
    auto* const kept = t->track_pointer;
    t->track_pointer = WaitTestCountTracker;
    g_wait_test_tracker_draws = 0;
    x->nonblocking_wait = 1;
    // A command polling in a loop of its own: the first poll draws the
    // tracker, the ones right after it find nothing new and draw nothing.
    x->modifier_refresh = 0;
    wait_for_input_event();
    const int perPoll = g_wait_test_tracker_draws;
    EXPECT_GT(perPoll, 0);
    for (int i = 0; i < 20; ++i) {
        x->modifier_refresh = 0;
        wait_for_input_event();
        EXPECT_EQ(x->input_result, 0) << i;
    }
    EXPECT_EQ(g_wait_test_tracker_draws, perPoll);
    // The pointer moved, a button went down, a button is held: each poll
    // is answered as usual.
    move(6, 7);
    x->modifier_refresh = 0;
    wait_for_input_event();
    EXPECT_EQ(g_wait_test_tracker_draws, 2 * perPoll);
    EXPECT_EQ(x->cursor_x, 6);
    press(1, 6, 7);
    x->modifier_refresh = 0;
    wait_for_input_event();
    EXPECT_EQ(x->input_result, 1);
    x->modifier_refresh = 0;
    wait_for_input_event();
    EXPECT_EQ(x->input_result, 1);  // still held
    EXPECT_EQ(g_wait_test_tracker_draws, 4 * perPoll);
    x->nonblocking_wait = 0;
    t->track_pointer = kept;
}

TEST_F(WaitTest, ATypedCommandReturnsAtOnce)
{
    source.steps.push_back([] { host_queue_command("J22_"); });
    press(1, 50, 50);
    wait_for_input_event();
    EXPECT_EQ(x->command_pending, 1);
    EXPECT_EQ(source.steps.size(), 1u);  // the press is still to come
}

TEST_F(WaitTest, EscapeEndsTheWaitOnlyWhenTheSettingSaysSo)
{
    platform::test_keys_set_down(platform::VKEY_ESCAPE, true);
    x->setbl[96] = 1;
    move(0, 0);  // something to pump: nothing changes
    wait_for_input_event();
    EXPECT_FALSE(host_exit_requested());
    EXPECT_EQ(x->input_result, 2);
    EXPECT_EQ(x->cursor_x, -2.0);
    EXPECT_EQ(x->cursor_y, -2.0);
    x->setbl[96] = 0;
    x->input_result = 0;
    press(1, 7, 7);
    wait_for_input_event();
    EXPECT_EQ(x->input_result, 1);
    platform::test_keys_set_down(platform::VKEY_ESCAPE, false);
}

TEST_F(WaitTest, TheExitEndsTheWaitWithTheRightButton)
{
    wait_for_input_event();  // the script is used up
    EXPECT_TRUE(host_exit_requested());
    EXPECT_EQ(x->input_result, 2);
}

TEST_F(WaitTest, CursorPointsAreRoundedHalfAwayFromZero)
{
    EXPECT_EQ(set_cursor_to_point(10.5, -3.5), 1);
    EXPECT_EQ(x->cursor_x, 11);
    EXPECT_EQ(x->cursor_y, -4);
    EXPECT_EQ(host_pointer_state().x, 11);
    EXPECT_EQ(host_pointer_state().y, -4);
}

TEST_F(WaitTest, ASnapModeOutsideTheBarWrapsToPageZero)
{
    x->snap_mode = 13;
    press(1, 1, 1);
    wait_for_input_event();
    EXPECT_EQ(x->snap_mode, 0);
    EXPECT_EQ(x->snap_bar->page, 0);
}

// Escape typed while a command waits ends that command: its wait answers
// at once as a right click outside everything, and so does every further
// wait until the command has returned.  Typed text goes first.
TEST_F(WaitTest, TypedEscapeEndsTheWaitingCommand)
{
    x->command_depth = 1;
    source.steps.push_back([] { host_append_typeahead("\x1b", 0); });
    press(1, 50, 50);
    wait_for_input_event();
    EXPECT_EQ(x->input_result, 2);
    EXPECT_EQ(x->cursor_x, -2.0);
    EXPECT_TRUE(host_commands_ending());
    EXPECT_EQ(source.steps.size(), 1u);  // the press is not taken
    wait_for_input_event();  // the next wait answers without taking input
    EXPECT_EQ(x->input_result, 2);
    EXPECT_EQ(source.steps.size(), 1u);
    x->command_depth = 0;
    EXPECT_FALSE(host_commands_ending());
    source.steps.clear();
    host_clear_typeahead();
    host_reset_input_state();  // (no runner here to see the command return)
    // With a text typed, the first Escape only clears it.
    x->command_depth = 1;
    source.steps.push_back([] { host_append_typeahead("12\x1b", 0); });
    press(1, 60, 60);
    wait_for_input_event();
    EXPECT_EQ(x->input_result, 1);
    EXPECT_FALSE(host_commands_ending());
    EXPECT_STREQ(x->typed_text, "");
    x->command_depth = 0;
    host_reset_input_state();
}

// The tracker drawn in exclusive-or is erased where it was drawn when Escape
// ends the command: not at the point (-2, -2) the ending wait answers
// with, which left the rubber box and two lines from its corner to the
// view's edges on the screen.
std::vector<std::pair<double, double>> g_wait_test_tracked;
void WaitTestRecordTracker() { g_wait_test_tracked.push_back({host_xval()->cursor_x, host_xval()->cursor_y}); }

TEST_F(WaitTest, EscapeErasesTheTrackerWhereItWasDrawn)
{
    Xproc* t = host_xproc();
    ASSERT_NE(t, nullptr);
    auto* const kept = t->track_pointer;
    t->track_pointer = WaitTestRecordTracker;
    g_wait_test_tracked.clear();
    x->command_depth = 1;
    move(50, 40);
    source.steps.push_back([] { host_append_typeahead("\x1b", 0); });
    x->modifier_refresh = 0;
    wait_for_input_event();
    EXPECT_EQ(x->input_result, 2);
    ASSERT_GE(g_wait_test_tracked.size(), 2u);
    EXPECT_EQ(g_wait_test_tracked.size() % 2, 0u);  // each drawing erased once
    EXPECT_EQ(g_wait_test_tracked.back(), g_wait_test_tracked[g_wait_test_tracked.size() - 2]);
    EXPECT_NE(g_wait_test_tracked.back().first, -2.0);
    x->command_depth = 0;
    t->track_pointer = kept;
    source.steps.clear();
    host_clear_typeahead();
    host_reset_input_state();
}

// The snap mode set while the parameter panel is open (F1-F8, "M1") does
// not draw the information sheet over the panel; the sheet shows the new
// mode once the panel is closed.
TEST_F(WaitTest, TheSnapModeSetterLeavesTheSheetAloneUnderAnOpenPanel)
{
    static int sheet_draws = 0;
    sheet_draws = 0;
    host_neighbours().infosheet_draw = [](int) { ++sheet_draws; };
    ASSERT_NE(x->panel_bar, nullptr);
    x->panel_bar->shown = 1;
    x->panel_bar->on_screen = 1;
    snap_mode_set(3);
    EXPECT_EQ(x->snap_mode, 3);
    EXPECT_EQ(sheet_draws, 0);
    x->panel_bar->on_screen = 0;
    snap_mode_set(1);
    EXPECT_EQ(sheet_draws, 1);
    x->panel_bar->shown = 0;
    host_neighbours().infosheet_draw = nullptr;
}

}  // namespace
