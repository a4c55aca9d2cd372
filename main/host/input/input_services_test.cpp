#include "main/host/input/input_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/input/input_source.h"
#include "main/host/input/scripted_session_fixture.h"

namespace {

struct InputServicesSeen {
    int snaps = 0;
    int nested_runs = 0;
    int snapbar_clicks = 0;
    std::vector<int> zones_asked;
};
InputServicesSeen g_input_services_seen;

// The zone of a screen point: the parameter panel covers x below 20.
int fake_zone(int x, int)
{
    g_input_services_seen.zones_asked.push_back(x);
    return x < 20 ? 3 : x < 40 ? 2 : 1;
}

class Input : public host_test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        g_input_services_seen = InputServicesSeen{};
        Xproc* t = host_xproc();
        t->snap_clicked_point = [] {
            ++g_input_services_seen.snaps;
            Xval* v = host_xval();
            v->click_x = v->cursor_x + 0.25;  // a snap the test can recognise
            v->click_y = v->cursor_y;
            v->error_flag = 0;
        };
        host_neighbours().screen_zone_at = fake_zone;
        host_neighbours().snapbar_handle_click = [] { ++g_input_services_seen.snapbar_clicks; };
    }
};

TEST_F(Input, RoutingWithoutInputLetsTheCallerGo)
{
    x->input_result = 0;
    x->keep_waiting = 1;
    host_route_input_event();
    EXPECT_EQ(x->keep_waiting, 0);
    EXPECT_TRUE(g_input_services_seen.zones_asked.empty());
}

TEST_F(Input, APointIsSnappedAndARightClickIsNot)
{
    s.click(100, 50).right_click(7, 7);
    host_get_point();
    EXPECT_EQ(x->input_result, 1);
    EXPECT_DOUBLE_EQ(x->click_x, 100.25);
    EXPECT_DOUBLE_EQ(x->click_y, 50);
    host_get_point();
    EXPECT_EQ(x->input_result, 2);
    EXPECT_EQ(g_input_services_seen.snaps, 1);
}

TEST_F(Input, ClicksOnTheBarsKeepThePointLoopWaiting)
{
    s.click(10, 100).click(30, 100).click(200, 100);
    host_get_point();
    EXPECT_EQ(x->input_result, 1);
    EXPECT_DOUBLE_EQ(x->click_x, 200.25);
    EXPECT_EQ(g_input_services_seen.snapbar_clicks, 1);
    EXPECT_EQ(g_input_services_seen.snaps, 1);
}

TEST_F(Input, APickIsNotSnapped)
{
    s.click(120, 60);
    host_pick_primitive();
    EXPECT_EQ(x->input_result, 1);
    EXPECT_DOUBLE_EQ(x->click_x, 120);
    EXPECT_DOUBLE_EQ(x->click_y, 60);
    EXPECT_EQ(g_input_services_seen.snaps, 0);
}

TEST_F(Input, AFailedSnapSoundsUnlessShiftOrCtrlWasHeld)
{
    host_xproc()->snap_clicked_point = [] { host_xval()->error_flag = 1; };
    s.click(100, 100).click(100, 100, true).click(100, 100, false, true);
    host_get_point();
    host_get_point();
    host_get_point();
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(x->error_flag, 1);
}

TEST_F(Input, AQueuedCommandRunsInsideTheWaitAndTheWaitGoesOn)
{
    host_register_builtin_handler(300, [] { ++g_input_services_seen.nested_runs; });
    s.command("J300_").click(200, 100);
    host_wait_input();
    EXPECT_EQ(g_input_services_seen.nested_runs, 1);
    EXPECT_EQ(x->input_result, 1);
    EXPECT_DOUBLE_EQ(x->cursor_x, 200);
    EXPECT_EQ(x->drag_sx, 1.0);  // the drag transform is back to the identity
}

TEST_F(Input, TheExitRequestEndsEveryWait)
{
    // A command that asks for points until the right button: the quit
    // request ends it even though no right click comes.
    static int points = 0;
    points = 0;
    host_register_builtin_handler(11, [] {
        for (;;) {
            host_get_point();
            if (host_xval()->input_result != 1) break;
            ++points;
        }
    });
    s.click(200, 100).quit().click(300, 100);
    s.run_builtin(11);
    EXPECT_EQ(points, 1);
    EXPECT_EQ(x->input_result, 2);
    EXPECT_TRUE(host_exit_requested());
    EXPECT_EQ(s.remaining(), 1u);  // nothing after the quit was taken
    // Every further wait returns at once.
    host_wait_input();
    host_pick_primitive();
    EXPECT_EQ(x->input_result, 2);
}

TEST_F(Input, NestedWaitsAllEndOnTheExitRequest)
{
    static std::vector<int> ended;
    ended.clear();
    host_register_builtin_handler(300, [] {  // runs inside the outer wait
        host_get_point();
        ended.push_back(300 * 10 + host_xval()->input_result);
    });
    host_register_builtin_handler(11, [] {
        host_get_point();
        ended.push_back(11 * 10 + host_xval()->input_result);
    });
    s.command("J300_").quit().click(200, 100);
    s.run_builtin(11);
    EXPECT_EQ(ended, (std::vector<int>{3002, 112}));
}

TEST_F(Input, WithoutAnInputSourceAWaitDoesNotHang)
{
    host_set_input_source(nullptr);
    host_get_point();
    EXPECT_EQ(x->input_result, 2);
    EXPECT_TRUE(host_exit_requested());
}

TEST_F(Input, AScriptThatRunsOutEndsTheWait)
{
    s.click(200, 100);
    host_get_point();
    EXPECT_FALSE(s.ran_out());
    host_get_point();
    EXPECT_TRUE(s.ran_out());
    EXPECT_EQ(x->input_result, 2);
}

TEST_F(Input, APressEndsOneWaitOnly)
{
    // The pointer state as the view leaves it after a press that was not
    // released: a second wait does not take the same press again.
    host_clear_exit_request();
    host_pointer_press(1, 50, 50, 0, 0);
    x->nonblocking_wait = 1;  // poll: return after one step
    host_basic_input_wait();
    EXPECT_EQ(x->input_result, 1);
    x->nonblocking_wait = 0;
    EXPECT_EQ(host_basic_input_ready(), 0);  // same point, same button
    host_pointer_move(60, 50);
    EXPECT_EQ(host_basic_input_ready(), 0);  // moved with the button held
    host_pointer_release(1, 60, 50);
    EXPECT_EQ(host_basic_input_ready(), 1);  // the release is an event
    host_pointer_press(2, 60, 50, 0, 0);
    host_pointer_press(1, 60, 50, 0, 0);
    EXPECT_EQ(host_pointer_state().buttons, 3);  // both
}

TEST_F(Input, ANewPressIsAnEventWhateverTheLastResult)
{
    // A command typed after clicks starts with the result of a left click
    // while no button is held: the next press is still taken.
    host_clear_exit_request();
    host_clear_button_events();
    x->input_result = 1;
    x->event_result = 0;
    host_pointer_press(1, 70, 40, 0, 0);
    EXPECT_EQ(host_basic_input_ready(), 1);
    EXPECT_EQ(x->event_result, 1);
    // The same button only held on (no new press) is not.
    x->input_result = 1;
    EXPECT_EQ(host_basic_input_ready(), 0);
    host_pointer_release(1, 70, 40);
}

}  // namespace
