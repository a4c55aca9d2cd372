// The scripted session drives commands the way a user does; these tests
// also show how command tests are written with it.
#include "main/host/input/scripted_session_fixture.h"
#include "main/host/view/view_points.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "main/host/runner/builtin_dispatcher.h"
#include "main/base/host_strings.h"
#include "main/host/runner/command_runner.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xval_fields.h"

namespace {

// A line command as plug-ins write it, through the callback table: points
// until the right button, a line from each point to the next.
void line_command()
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    bool first = true;
    double px = 0, py = 0;
    for (;;) {
        xval_set_text(x->prompt_text, "point");
        t->host_get_point();
        if (x->input_result != 1) break;
        if (!first) t->host_add_line(nullptr, nullptr, 0, px, py, x->click_x, x->click_y, 1, 1, 2, 1);
        px = x->base_x = x->click_x;
        py = x->base_y = x->click_y;
        first = false;
    }
}

using Session = host_test::SessionTest;

TEST_F(Session, RunACommandClickAndCompareTheDrawing)
{
    host_register_builtin_handler(11, line_command);
    s.click(0, 0).click(1000, 0).click(1000, 500).right_click();
    s.run_builtin(11);
    EXPECT_EQ(s.dump(),
              "line layer=1 group=1 color=2 style=1 link=0 (0,0)-(1000,0)\n"
              "line layer=1 group=1 color=2 style=1 link=0 (1000,0)-(1000,500)\n");
    EXPECT_EQ(s.xval()->changed_flag, 1);
    EXPECT_FALSE(s.ran_out());
}

TEST_F(Session, ACommandTypedAsTheUserTypesIt)
{
    host_register_builtin_handler(11, line_command);
    // The key J11 is carried by a built-in button "C11".
    Xval* x = s.xval();
    IconButton* b = icon_button_reset(nullptr);
    b->name = host_string_assign(b->name, "C11", nullptr, 0);
    b->kind = 0;
    b->flag = 1;
    x->icon_buttons[3] = b;
    host_neighbours().find_icon_button = [](const char* text) {
        return host_compare_nocase(text, "J11") == 0 ? 3 : -1;
    };
    // A typed point (relative to the first click, real units with the
    // drawing's unit factor) and Enter to end.
    s.drawing()->plot_scale = 1.0;
    s.command("J11_").click(100, 100).type("50,-20").enter().right_click();
    s.run();
    EXPECT_EQ(s.dump(), "line layer=1 group=1 color=2 style=1 link=0 (100,100)-(150,120)\n");
    EXPECT_TRUE(s.ran_out());
}

TEST_F(Session, TheDefaultClickDrawsTemporaryLines)
{
    // The snap of the shell, here the plain conversion of the click.
    host_xproc()->snap_clicked_point = [] {
        host_click_to_world();
        host_xval()->error_flag = 0;
    };
    s.drawing()->active_layer = 2;
    s.drawing()->active_color = 3;
    s.run_builtin(2);  // continuous lines
    s.click(0, 0).click(100, 0).click(100, 100);
    s.run();
    EXPECT_EQ(s.dump(),
              "line layer=2 group=1 color=3 style=1 link=0 (0,0)-(100,0)\n"
              "line layer=2 group=1 color=3 style=1 link=0 (100,0)-(100,100)\n");
}

TEST_F(Session, TheQuitRequestEndsTheCommandLoopAndTheCommand)
{
    host_register_builtin_handler(11, line_command);
    s.click(0, 0).click(10, 0).quit().click(20, 0);
    s.run_builtin(11);
    EXPECT_EQ(s.dump(), "line layer=1 group=1 color=2 style=1 link=0 (0,0)-(10,0)\n");
    EXPECT_TRUE(host_exit_requested());
    EXPECT_FALSE(s.ran_out());
    EXPECT_EQ(s.remaining(), 1u);
}

TEST_F(Session, TheExitCommandEndsTheLoop)
{
    s.command("J40_").click(50, 50);
    // J40 is no fixed number: the button carrying it is a built-in one.
    IconButton* b = icon_button_reset(nullptr);
    b->name = host_string_assign(b->name, "C40", nullptr, 0);
    s.xval()->icon_buttons[0] = b;
    host_neighbours().find_icon_button = [](const char* text) {
        return host_compare_nocase(text, "J40") == 0 ? 0 : -1;
    };
    s.run();
    EXPECT_TRUE(host_exit_requested());
    EXPECT_EQ(s.remaining(), 1u);  // the click after the exit is not taken
}

// A command that takes a point and then runs something that clears the
// pending input and ends as Esc does (an edit box), then takes more points.
std::vector<std::pair<double, double>>& taken_points()
{
    static std::vector<std::pair<double, double>> p;
    return p;
}
void point_then_box_command()
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    taken_points().clear();
    for (int n = 0; n < 3; ++n) {
        t->host_get_point();
        if (x->input_result != 1) break;
        taken_points().emplace_back(x->click_x, x->click_y);
        if (n == 0) {
            host_clear_input_event();
            x->input_result = 2;
        }
    }
}

TEST_F(Session, AClickTakenByAnEditBoxEndedWithEscIsNotTakenTwice)
{
    host_register_builtin_handler(11, point_then_box_command);
    s.click(100, 100).click(300, 200).right_click();
    s.run_builtin(11);
    const std::vector<std::pair<double, double>> want = {{100, 100}, {300, 200}};
    EXPECT_EQ(taken_points(), want);
    EXPECT_FALSE(s.ran_out());
}

// The lines of the default click (J2) from typed points: relative to the
// last point, absolute from the drawing's origin ("*") and by distance and
// angle ("/"), real units with the drawing's unit factor, y upwards.
TEST_F(Session, TypedPointsGiveTheDefaultClicksLines)
{
    host_xproc()->snap_clicked_point = [] {
        host_click_to_world();
        host_xval()->error_flag = 0;
    };
    struct Case {
        const char* first;   // the first point, typed
        const char* second;  // the second point, typed
        const char* line;    // the line written, as the dump shows it
    } cases[] = {
        {"*100,-100", "50,-20", "(100,100)-(150,120)"},
        {"*100,-100", "*300,-200", "(100,100)-(300,200)"},
        {"*100,-100", "/50,90", "(100,100)-(100,50)"},
        {"*100,-100", "/40,180", "(100,100)-(60,100)"},
        // A first point clicked, the second typed.
        {nullptr, "20,0", "(10,10)-(30,10)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ZumenRecord* d = s.drawing();
        const std::string before = s.dump();
        d->plot_scale = 1.0;
        d->gentenx = d->genteny = 0;
        s.run_builtin(3);  // single lines
        if (c.first != nullptr)
            s.type(c.first).enter();
        else
            s.click(10, 10);
        s.type(c.second).enter();
        s.run();
        const std::string now = s.dump();
        ASSERT_EQ(now.compare(0, before.size(), before), 0);
        EXPECT_EQ(now.substr(before.size()), std::string("line layer=1 group=1 color=5 style=1 link=0 ") + c.line + "\n");
        // The typed text is taken off the command line.
        EXPECT_EQ(xval_text(x->typed_text), "");
        EXPECT_EQ(x->typed_key_pending, 0);
    }
}

// A point typed while the pointer rests on the icon page is a point in the
// drawing, not a click on the button under the pointer.
TEST_F(Session, ATypedPointIsNoClickOnWhatIsUnderThePointer)
{
    int buttons_run = 0;
    static int* runs = nullptr;
    runs = &buttons_run;
    host_neighbours().screen_zone_at = [](int, int) { return 4; };
    host_neighbours().icon_menu_hit_test = [](int, int) {
        ++*runs;
        return 0;
    };
    s.drawing()->plot_scale = 1.0;
    s.run_builtin(2);
    s.type("*10,-10").enter().type("5,0").enter();
    s.run();
    EXPECT_EQ(buttons_run, 0);
    EXPECT_EQ(s.dump(), "line layer=1 group=1 color=5 style=1 link=0 (10,10)-(15,10)\n");
}

// The default click's lines end by a right click (which brings the icon
// page to the pointer, as a right click in the drawing always does) and by
// Escape; the message line says so while they run.
TEST_F(Session, TheDefaultClicksLinesEndByTheRightButtonAndEscape)
{
    host_xproc()->snap_clicked_point = [] {
        host_click_to_world();
        host_xval()->error_flag = 0;
    };
    static std::string shown;
    host_xproc()->message_line_show = [](const char* text) {
        shown = text != nullptr ? text : "";
        return 1;
    };
    host_xproc()->message_line_clear = [] { shown.clear(); };
    host_neighbours().message_line_text = [] { return shown.c_str(); };
    static int popups = 0;
    popups = 0;
    host_neighbours().floatbar_show_at = [](int, int, int, int) { ++popups; };
    s.run_builtin(2);
    s.click(0, 0).click(100, 0);
    s.run();
    EXPECT_EQ(x->click_phase, 2);
    EXPECT_EQ(shown, host_text(host_texts::kIdleLines));
    // The right button ends the lines and brings the icon page; so does
    // the next one.
    s.right_click(50, 50);
    s.run();
    EXPECT_EQ(x->click_phase, 1);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(popups, 1);
    s.right_click(60, 60);
    s.run();
    EXPECT_EQ(popups, 2);
    // Escape ends them as well.
    s.click(0, 100).click(100, 100).escape();
    s.run();
    EXPECT_EQ(x->click_phase, 1);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(s.dump(),
              "line layer=1 group=1 color=5 style=1 link=0 (0,0)-(100,0)\n"
              "line layer=1 group=1 color=5 style=1 link=0 (0,100)-(100,100)\n");
    // A new drawing (the undo ring starts again) ends them too.
    s.click(0, 200).click(10, 200);
    s.run();
    EXPECT_EQ(x->click_phase, 2);
    host_end_idle_lines();
    EXPECT_EQ(x->click_phase, 1);
}

// Escape ends the command that waits; a command that runs only alone,
// typed while another waits, ends that one and then runs.
int g_alone_runs = 0;
int g_alone_depth = 0;
void alone_command()
{
    ++g_alone_runs;
    g_alone_depth = host_xval()->command_depth;
}

TEST_F(Session, EscapeAndAnotherCommandEndTheCommandThatWaits)
{
    host_register_builtin_handler(11, line_command);
    host_register_builtin_handler(16, alone_command);
    // Two buttons of commands that run only alone (flag 0).
    Xval* xv = s.xval();
    const char* names[2] = {"C11", "C16"};
    for (int i = 0; i < 2; ++i) {
        IconButton* b = icon_button_reset(nullptr);
        b->name = host_string_assign(b->name, names[i], nullptr, 0);
        b->kind = 0;
        b->flag = 0;
        xv->icon_buttons[i] = b;
    }
    host_neighbours().find_icon_button = [](const char* text) {
        if (host_compare_nocase(text, "J11") == 0) return 0;
        if (host_compare_nocase(text, "J16") == 0) return 1;
        return -1;
    };
    // Escape: the line of the two clicks stays, the keys after it are the
    // command loop's.
    s.command("J11_").click(0, 0).click(100, 0).escape().click(500, 400);
    g_alone_runs = 0;
    s.run();
    EXPECT_EQ(s.dump(), "line layer=1 group=1 color=2 style=1 link=0 (0,0)-(100,0)\n");
    EXPECT_EQ(xv->command_depth, 0);
    // J16 typed while J11 waits: J11 ends, J16 runs alone.
    s.command("J11_").click(0, 50).click(100, 50).type("J16").enter();
    s.run();
    EXPECT_EQ(g_alone_runs, 1);
    EXPECT_EQ(g_alone_depth, 1);
    EXPECT_EQ(s.dump(),
              "line layer=1 group=1 color=2 style=1 link=0 (0,0)-(100,0)\n"
              "line layer=1 group=1 color=2 style=1 link=0 (0,50)-(100,50)\n");
    EXPECT_FALSE(host_commands_ending());
    EXPECT_EQ(warnings(), 0);
}

// A command that takes only a left click (a right click just asks again)
// is not ended for ever by Escape: after a thousand answers it is left to
// the user, with the warning sound, and the next click ends it.
int g_stubborn_asks = 0;
void stubborn_command()
{
    Xval* x = host_xval();
    g_stubborn_asks = 0;
    do {
        ++g_stubborn_asks;
        host_xproc()->host_get_point();
    } while (x->input_result != 1 && !host_exit_requested());
}

TEST_F(Session, ACommandThatNeverEndsOnTheRightButtonIsLeftToTheUser)
{
    host_register_builtin_handler(11, stubborn_command);
    s.escape().click(5, 5);
    s.run_builtin(11);
    EXPECT_FALSE(host_exit_requested());
    EXPECT_GT(g_stubborn_asks, 1000);
    EXPECT_EQ(warnings(), 1);
    EXPECT_FALSE(host_commands_ending());
    EXPECT_FALSE(s.ran_out());  // the click ended it
}

}  // namespace
