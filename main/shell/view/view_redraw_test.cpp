/*
 * Runs the full redraw on a 100 by 60 view and checks the pixels in the window, the calls of the
 * drawing hook and the commands run afterwards. The fixture puts one red line into the drawing, so
 * pixel (50, 10) tells whether the drawing was painted. The hook and the commands are plain
 * functions, so they record into file-level variables, and SetUp clears the run list and the
 * hook's records before each test. Several tests first fill the window with 0, so that a pixel
 * still 0 was not painted.
 */
#include "main/shell/view/view_redraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/drawlib/store/drawlib_test_support.h"
#include "main/base/host_strings.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/state/name_list.h"
#include "main/host/runner/plugin_runner.h"
#include "main/shell/surface/double_buffer.h"
#include "main/shell/surface/message_line.h"
#include "main/shell/view/shell_test_support.h"

namespace {

using shell_test::count_color;

constexpr uint32_t kViewRedrawWhite = 0xFFFFFF;
// Colours hold red in the lowest byte, so 0x0000FF is red, not blue.
constexpr uint32_t kViewRedrawRed = 0x0000FF;

std::vector<std::string> g_view_redraw_run;
HostDC g_udraw_dc = nullptr;
int g_udraw_calls = 0;

int record_builtin(const char* code)
{
    g_view_redraw_run.push_back(code);
    return 1;
}
void record_udraw()
{
    ++g_udraw_calls;
    // Read while the hook runs, so the test sees the DC that was set for this very call.
    g_udraw_dc = host_xval()->udraw_dc;
}
// "OFF" gets a valid index, so that only its button's flag can keep it from running; an unknown
// name gives -1 and is dropped by the index check.
int find_button(const char* name)
{
    const std::string n = name;
    return n == "A" ? 0 : n == "B" ? 1 : n == "OFF" ? 2 : -1;
}

struct RedrawTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(host.ok);
        // The line spans x 10 to 90 at y 10, which puts pixel (50, 10) on it and (50, 40) well off
        // it.
        drawlib_test::line(host.z(), 10, 10, 90, 10, 1, 1, 2);  // red
        g_view_redraw_run.clear();
        g_udraw_calls = 0;
        g_udraw_dc = nullptr;
    }
    // Without this, redraws in later tests would still call record_udraw.
    void TearDown() override { host_plugin_hooks().udraw = nullptr; }
    // As a member it is built before SetUp runs, which is why SetUp can check host.ok first. Its
    // 100 x 60 = 6000 pixels are the full count used below.
    shell_test::ViewHost host{100, 60};
};

TEST_F(RedrawTest, TheRedrawReachesTheWindowInOneFlushAtTheEnd)
{
    std::vector<std::vector<int>> flushed;
    view_surface().set_listener([&](int l, int t, int r, int b) { flushed.push_back({l, t, r, b}); });
    view_set_double_buffer(1);
    message_line_show("abc");
    host.window().fill(0);
    // Emptied after the set-up calls, so that only flushes made by view_redraw_all are counted.
    flushed.clear();
    view_redraw_all();
    EXPECT_EQ(flushed, (std::vector<std::vector<int>>{{0, 0, 100, 60}}));
    EXPECT_EQ(host.window().get_pixel(50, 10), kViewRedrawRed);
    EXPECT_EQ(host.window().get_pixel(50, 40), kViewRedrawWhite);
    // The message line is drawn again over the drawing.
    EXPECT_GT(count_color(&host.window(), host.x()->txm_color[0], 0, 0, 40, 24), 0);
    EXPECT_EQ(host.z()->print_device, 0);
    // Back at 0: the double-buffer level that the redraw opened was closed again.
    EXPECT_EQ(host.x()->buffer_mark_index, 0);
}

TEST_F(RedrawTest, ARedrawInsideAnotherShowsOnlyWhenTheOuterEnds)
{
    view_set_double_buffer(1);
    host.window().fill(0);
    // This level makes the redraw's own level an inner one, so its end and its flush show nothing
    // and all 6000 pixels keep their 0.
    double_buffer_begin(0);
    view_redraw_all();
    EXPECT_EQ(count_color(&host.window(), 0, 0, 0, 100, 60), 6000);
    double_buffer_end();
    view_flush_double_buffer();
    EXPECT_EQ(host.window().get_pixel(50, 10), kViewRedrawRed);
}

TEST_F(RedrawTest, WhileTheViewMayNotBeRepaintedOnlyThePluginHookRuns)
{
    host_plugin_hooks().udraw = record_udraw;
    // Lock 1 skips background and drawing alike, so the window keeps its fill while the hook is
    // still called once with the surface's DC.
    host.x()->drawing_locked = 1;
    host.window().fill(0);
    view_redraw_all();
    EXPECT_EQ(count_color(&host.window(), 0, 0, 0, 100, 60), 6000);
    EXPECT_EQ(g_udraw_calls, 1);
    EXPECT_EQ(g_udraw_dc, host.surface_dc());
    host.x()->drawing_locked = 0;
    view_redraw_all();
    EXPECT_EQ(g_udraw_calls, 2);
    EXPECT_EQ(host.window().get_pixel(50, 10), kViewRedrawRed);
}

TEST_F(RedrawTest, RepaintModeTwoPaintsTheBackgroundAndTheHookButNoPrimitive)
{
    host_plugin_hooks().udraw = record_udraw;
    host.x()->drawing_locked = 2;
    // Grey differs from both the 0 fill and the usual white. A count of 6000 therefore proves that
    // the background was painted and that the red line was not.
    host.z()->back_color = 0xC0C0C0;
    host.window().fill(0);
    view_redraw_all();
    EXPECT_EQ(count_color(&host.window(), 0xC0C0C0, 0, 0, 100, 60), 6000);
    EXPECT_EQ(g_udraw_calls, 1);
    host.x()->drawing_locked = 0;
}

TEST_F(RedrawTest, AfterRedrawCommandsRunInListOrder)
{
    Xval* x = host.x();
    host_neighbours().run_builtin_command = record_builtin;
    host_neighbours().find_icon_button = find_button;
    const char* codes[3] = {"C7", "C8", "C9"};
    for (int i = 0; i < 3; ++i) {
        // The reset and the string assignment both return the pointer to keep, so each result is
        // stored back.
        IconButton* b = icon_button_reset(x->icon_buttons[i]);
        b->name = host_string_assign(b->name, codes[i], nullptr, 0);
        b->kind = 0;
        b->flag = i == 2 ? 0 : 1;  // "OFF" may not run nested
        x->icon_buttons[i] = b;
    }
    // Fills the list that the redraw walks. "A" leads to button 0 and code C7, "B" to button 1 and
    // C8; "OFF" fails on its flag and "NONE" on its index.
    for (const char* name : {"A", "B", "OFF", "NONE"}) host_name_list_index(name, -1);
    x->udisp_proc_on = 1;
    view_redraw_all();
    EXPECT_EQ(g_view_redraw_run, (std::vector<std::string>{"C7", "C8"}));
    // Skipped entries leave the request fields alone, so the last command dispatched is still
    // there.
    EXPECT_STREQ(x->request_code, "C8");
    x->udisp_proc_on = 0;
    g_view_redraw_run.clear();
    view_redraw_all();
    EXPECT_TRUE(g_view_redraw_run.empty());
}

// Limits the recursion: if the nested redraw did run the list again, the test would fail after
// five runs instead of never ending.
int g_view_redraw_nested = 0;
int redraw_from_command(const char* code)
{
    g_view_redraw_run.push_back(code);
    // A command ending asks for a redraw, as the plug-in runner does.
    if (++g_view_redraw_nested < 5) view_redraw_all();
    return 1;
}

TEST_F(RedrawTest, AnAfterRedrawCommandThatAsksForARedrawRunsOnce)
{
    Xval* x = host.x();
    host_neighbours().run_builtin_command = redraw_from_command;
    host_neighbours().find_icon_button = find_button;
    IconButton* b = icon_button_reset(x->icon_buttons[0]);
    b->name = host_string_assign(b->name, "C7", nullptr, 0);
    b->kind = 0;
    b->flag = 1;
    x->icon_buttons[0] = b;
    host_name_list_index("A", -1);
    x->udisp_proc_on = 1;
    g_view_redraw_nested = 0;
    view_redraw_all();
    EXPECT_EQ(g_view_redraw_run, (std::vector<std::string>{"C7"}));
    // The next repaint runs it again.
    view_redraw_all();
    // The second run shows that the guard against nested redraws was lifted when the first list
    // ended.
    EXPECT_EQ(g_view_redraw_run.size(), 2u);
    x->udisp_proc_on = 0;
}

TEST_F(RedrawTest, OnPaperTheDrawingIsPaintedAsPrinted)
{
    // Green is set only as the print colour of pen 2, so a green pixel proves that the paper view
    // paints with print colours.
    host.z()->print_pen_color[2] = 0x00FF00;
    host.x()->paper_view = 1;
    view_redraw_all();
    EXPECT_EQ(host.window().get_pixel(50, 10), 0x00FF00u);
    // The screen colour of the pen must still be red: painting for paper may not leave print
    // colours in the drawing.
    EXPECT_EQ(host.z()->pen_color[2], static_cast<int32_t>(kViewRedrawRed));
}

}  // namespace
