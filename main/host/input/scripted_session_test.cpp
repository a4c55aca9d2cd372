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

}  // namespace
