// C13 in the program itself, without a display: typed as its J-code, its
// circle lies where the clicks were on the window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/host/drawing/current_drawing.h"
#include "main/shell/app/shell_application.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/view/screen_coordinates.h"
#include "platform/widgets/window_system.h"
#include "plugins/standard/standard_test_support.h"

namespace {

struct Seen {
    std::string dump;
    double cx = 0, cy = 0, px = 0, py = 0;  // the clicks in the drawing
} g_seen;

// The centre and radius of the circle the drawing dump shows first.
bool CircleOfDump(const std::string& dump, long long* x, long long* y, long long* r)
{
    const size_t at = dump.find("centre=(");
    return at != std::string::npos && std::sscanf(dump.c_str() + at, "centre=(%lld,%lld) r=%lld", x, y, r) == 3;
}

TEST(CircleInTheProgram, TheCircleLiesWhereTheClicksWere)
{
    g_seen = Seen{};
    size_t messages = 0;
    const int status = standard_test::run_program(
        "arccut",
        [](standard_test::ProgramInput& input) {
            platform::MainWindow* w = shell_main_window();
            // Left of the icon page in the middle of the view.
            const int cx = w->view_width() / 4, cy = w->view_height() - 150;
            input.script.command_string("J13_");
            input.script.click_pixel(cx, cy);
            input.script.click_pixel(cx + 100, cy);
            input.script.click_pixel(cx, cy, 2);
            command_loop_body();
            g_seen.cx = screen_to_world_x(cx);
            g_seen.cy = screen_to_world_y(cy);
            g_seen.px = screen_to_world_x(cx + 100);
            g_seen.py = screen_to_world_y(cy);
            g_seen.dump = drawing_dump(host_current_drawing());
        },
        &messages);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages, 0u);
    long long x = 0, y = 0, r = 0;
    ASSERT_TRUE(CircleOfDump(g_seen.dump, &x, &y, &r)) << g_seen.dump;
    EXPECT_LE(std::fabs(x - g_seen.cx), 1.0);
    EXPECT_LE(std::fabs(y - g_seen.cy), 1.0);
    EXPECT_LE(std::fabs(r - std::hypot(g_seen.px - g_seen.cx, g_seen.py - g_seen.cy)), 1.0);
}

// A plain number typed at the radius prompt is the radius (in real units).
TEST(CircleInTheProgram, ANumberTypedAtTheRadiusPromptIsTheRadius)
{
    g_seen = Seen{};
    size_t messages = 0;
    const int status = standard_test::run_program(
        "arccut",
        [](standard_test::ProgramInput& input) {
            platform::MainWindow* w = shell_main_window();
            const int cx = w->view_width() / 4, cy = w->view_height() - 150;
            input.script.command_string("J13_");
            input.script.click_pixel(cx, cy);
            input.script.type("2500");
            input.script.key(13);
            input.script.click_pixel(cx, cy, 2);
            command_loop_body();
            g_seen.cx = screen_to_world_x(cx);
            g_seen.cy = screen_to_world_y(cy);
            g_seen.px = host_current_drawing()->plot_scale;
            g_seen.dump = drawing_dump(host_current_drawing());
        },
        &messages);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages, 0u);
    long long x = 0, y = 0, r = 0;
    ASSERT_TRUE(CircleOfDump(g_seen.dump, &x, &y, &r)) << g_seen.dump;
    EXPECT_LE(std::fabs(x - g_seen.cx), 1.0);
    EXPECT_LE(std::fabs(y - g_seen.cy), 1.0);
    ASSERT_GT(g_seen.px, 0);
    EXPECT_LE(std::fabs(r - 2500 / g_seen.px), 1.0) << g_seen.dump;
}

}  // namespace
