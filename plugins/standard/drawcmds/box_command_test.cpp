// C60 as a user runs it on the shell's panel: the panel (left with a click
// beside it), then boxes placed with clicks, the right button back to the
// panel and again to end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "main/host/input/scripted_session.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::panel_cell;
using standard_test::panel_pixel;
using standard_test::seen;
using standard_test::PlainAttributesTest;

// C60's panel has twelve rows; the pointer stands at the origin when it
// opens (before any click, and after the right button at the origin).
constexpr int kRows = 12;
// A click beside the panel leaves it.
constexpr double kBoxCommandBesideX = 620, kBoxCommandBesideY = 460;

// Settings of memory set 0 of C60 and of pattern 0, one "key=value" per line.
std::string c60_settings(const std::string& lines)
{
    std::string text = "[C60]\r\nC60TYPE-0=0\r\nC60GM-0=0\r\n";
    size_t at = 0;
    while (at < lines.size()) {
        size_t end = lines.find('\n', at);
        if (end == std::string::npos) end = lines.size();
        text += lines.substr(at, end - at) + "\r\n";
        at = end + 1;
    }
    return text;
}

const char* const kFourSides = "top_sw-0=1\nbottom_sw-0=1\nleft_sw-0=1\nright_sw-0=1\n";

std::string box_command_line(int x1, int y1, int x2, int y2, int group = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.group = group});
}

// The four sides of the box x1..x2, y1..y2 (y1 the upper edge), in the
// order C60 writes them: top, bottom, left, right.
std::string sides(int x1, int y1, int x2, int y2, int group = 1)
{
    return box_command_line(x1, y1, x2, y1, group) + box_command_line(x1, y2, x2, y2, group) + box_command_line(x1, y1, x1, y2, group) +
           box_command_line(x2, y1, x2, y2, group);
}

class Box : public PlainAttributesTest {
protected:
    // The panel is left with a click beside it, one box is placed at P, the
    // right button goes back to the panel and ends the command there.
    void place_one(const std::string& settings_lines, double px = 200, double py = 300)
    {
        write_settings("drawcmds", c60_settings(settings_lines));
        s.click(kBoxCommandBesideX, kBoxCommandBesideY).click(px, py).right_click().right_click();
        run("C60", "drawcmds.DLL");
        EXPECT_EQ(list_problem(), "");
    }
};

TEST_F(Box, TheReferencePointPutsTheClickOnACornerOrTheCentre)
{
    struct Case {
        const char* settings;
        std::string dump;
    };
    const Case cases[] = {
        {"C60XL-0=100\nC60YL-0=50\nc60_origin-0=0", sides(200, 250, 300, 300)},   // bottom left
        {"C60XL-0=100\nC60YL-0=50\nc60_origin-0=5", sides(150, 275, 250, 325)},   // centre
        {"C60XL-0=100\nC60YL-0=50\nc60_origin-0=10", sides(100, 300, 200, 350)},  // top right
        {"C60XL-0=100\nC60YL-0=50\nc60_origin-0=2", sides(100, 250, 200, 300)},   // bottom right
        // Shifted 20 right and 20 up from where the reference point puts it.
        {"C60XL-0=100\nC60YL-0=50\nc60_origin-0=5\nC60SX-0=1\nC60DX-0=20\nC60SY-0=1\nC60DY-0=20",
         sides(170, 255, 270, 305)},
        // A shift whose switch is off is not applied.
        {"C60XL-0=100\nC60YL-0=50\nc60_origin-0=5\nC60SX-0=0\nC60DX-0=20", sides(150, 275, 250, 325)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        z = s.drawing();
        place_one(std::string(kFourSides) + c.settings);
        EXPECT_EQ(s.dump(), c.dump);
        z->slot_array[0][0] = 0xFFFF;  // an empty drawing for the next case
    }
}

TEST_F(Box, TheInnerBoxAndTheDiagonalsOnItsCorners)
{
    place_one(std::string(kFourSides) +
              "C60XL-0=100\nC60YL-0=50\nc60_origin-0=5\nC60NORISW-0=1\nC60NORI-0=10\n"
              "top_left_bottom_right_sw-0=1\ntop_right_bottom_left_sw-0=1");
    // Outer 100 x 50 about (200, 300), inner 80 x 30, diagonals on the
    // inner corners.
    EXPECT_EQ(s.dump(), sides(150, 275, 250, 325) + sides(160, 285, 240, 315) + box_command_line(160, 285, 240, 315) +
                            box_command_line(160, 315, 240, 285));
}

TEST_F(Box, TheCirclesOfTheBox)
{
    place_one("C60XL-0=100\nC60YL-0=50\nc60_origin-0=0\nout_circle_sw-0=1\nin_circle_sw-0=1");
    // Centre (250, 275): the circumscribed circle has half the diagonal as
    // radius, the inscribed one half the shorter side.
    const int out = static_cast<int>(std::lround(std::sqrt(100.0 * 100 + 50 * 50) / 2));
    EXPECT_EQ(s.dump(), "arc layer=0 group=1 color=1 style=1 link=0 centre=(250,275) r=" + std::to_string(out) +
                            " angles=0..360\n"
                            "arc layer=0 group=1 color=1 style=1 link=0 centre=(250,275) r=25 angles=0..360\n");
}

}  // namespace

namespace {

// The box 100 x 50 about P = (200, 300) turned by `degrees` about P: its
// four sides as the drawing library rounds the turned coordinates.
std::string turned_sides(double degrees)
{
    const double a = degrees * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
    auto at = [&](double dx, double dy, bool want_x) {
        // Counter-clockwise on the screen, stored y growing downward.
        const double v = want_x ? dx * c + dy * s : -dx * s + dy * c;
        return static_cast<int>(std::lround(v)) + (want_x ? 200 : 300);
    };
    auto turned_line = [&](double x1, double y1, double x2, double y2) {
        return box_command_line(at(x1, y1, true), at(x1, y1, false), at(x2, y2, true), at(x2, y2, false));
    };
    return turned_line(-50, -25, 50, -25) + turned_line(-50, 25, 50, 25) + turned_line(-50, -25, -50, 25) +
           turned_line(50, -25, 50, 25);
}

TEST_F(Box, CtrlWithAClickTurnsTheBoxByTheStepAboutTheClick)
{
    struct Case {
        const char* name;
        bool second_left;  // the second Ctrl click with the left button
        const char* start;  // C60QM: start with the step
        double degrees;
    };
    const Case cases[] = {
        {"two left", true, "0", 30},
        {"left and right", false, "0", 0},
        {"starting turned", true, "1", 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_settings("drawcmds", c60_settings(std::string(kFourSides) +
                                                "C60XL-0=100\nC60YL-0=50\nc60_origin-0=5\nC60DQ-0=15\nC60QM-0=" +
                                                c.start));
        s.click(kBoxCommandBesideX, kBoxCommandBesideY);
        s.click(400, 100, false, true);
        if (c.second_left)
            s.click(400, 100, false, true);
        else
            s.input().click(400, 100, 2, false, true);
        s.click(200, 300).right_click().right_click();
        run("C60", "drawcmds.DLL");
        EXPECT_EQ(s.dump(), turned_sides(c.degrees));
        EXPECT_EQ(list_problem(), "");
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Box, EveryBoxTakesTheFirstGroupNotInUse)
{
    host_xproc()->host_add_line(nullptr, nullptr, 0, 0, 0, 10, 0, 0, 1, 1, 1);
    host_xproc()->host_add_line(nullptr, nullptr, 0, 0, 5, 10, 5, 0, 2, 1, 1);
    write_settings("drawcmds", "[C60]\r\nC60TYPE-0=0\r\nC60GM-0=1\r\ntop_sw-0=1\r\nC60XL-0=100\r\nC60YL-0=50\r\n"
                               "c60_origin-0=0\r\n");
    s.click(kBoxCommandBesideX, kBoxCommandBesideY).click(200, 300).click(400, 300).right_click().right_click();
    run("C60", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), box_command_line(0, 0, 10, 0, 1) + box_command_line(0, 5, 10, 5, 2) + box_command_line(200, 250, 300, 250, 3) +
                            box_command_line(400, 250, 500, 250, 4));
    // The active group is the drawing's own again.
    EXPECT_EQ(z->active_group, 1);
    EXPECT_EQ(list_problem(), "");
}

TEST_F(Box, TheRightButtonGoesBackToThePanelWithANewCheckpointAndEndsThere)
{
    write_settings("drawcmds", c60_settings(std::string(kFourSides) + "C60XL-0=100\nC60YL-0=50"));
    s.click(kBoxCommandBesideX, kBoxCommandBesideY).click(200, 300).right_click().click(10, 10).click(400, 300).right_click().right_click();
    run("C60", "drawcmds.DLL");
    EXPECT_LE(s.remaining(), 1u);  // at most the release of the last right click
    EXPECT_FALSE(s.ran_out());
    // One checkpoint per panel cycle: three cycles, the second and the third
    // keeping a drawing with a new box.
    EXPECT_EQ(seen().undo_checkpoints, 3);
    EXPECT_EQ(seen().undo_generations, 2);
    // The panel of twelve rows took the one input of each cycle.
    std::vector<int> rows;
    for (const auto& p : seen().panel_polls) rows.push_back(p.rows);
    EXPECT_EQ(rows, (std::vector<int>{kRows, kRows, kRows}));
    EXPECT_EQ(s.dump(), sides(150, 275, 250, 325) + sides(350, 275, 450, 325));
    // Every setting of set 0 and every switch of the twelve patterns is kept.
    for (const char* key : {"C60XL-0", "C60YL-0", "C60NORISW-0", "C60NORI-0", "C60QM-0", "C60DQ-0", "C60SX-0",
                            "C60DX-0", "C60SY-0", "C60DY-0", "C60GM-0", "c60_origin-0", "C60TYPE-0",
                            "m_quick_mem_number", "top_sw-11", "bottom_center_right_top_sw-11", "double_sw-0"})
        EXPECT_NE(setting("drawcmds", "C60", key, -12345), -12345) << key;
}

// The panel shows a size of 0 or less at its floor (the smallest positive
// number): the command ends as for 0, and places no box of nothing.
TEST_F(Box, ANoSizeEndsTheCommandWhenThePanelCloses)
{
    for (const char* sizes : {"C60XL-0=0\nC60YL-0=50", "C60XL-0=-5\nC60YL-0=50", "C60XL-0=50\nC60YL-0=0"}) {
        SCOPED_TRACE(sizes);
        write_settings("drawcmds", c60_settings(std::string(kFourSides) + sizes));
        // The placement click of the case before is dropped, and the pointer
        // is back at the origin, where the panel opens.
        s.input().clear();
        host_pointer_state() = HostPointerState{};
        s.click(kBoxCommandBesideX, kBoxCommandBesideY).click(200, 300);
        run("C60", "drawcmds.DLL");
        EXPECT_EQ(s.remaining(), 2u);  // the placement click is not taken
        EXPECT_EQ(s.dump(), "");
        EXPECT_EQ(setting("drawcmds", "C60", "C60XL-0", -1) + setting("drawcmds", "C60", "C60YL-0", -1), 50);
    }
}

TEST_F(Box, APatternWithNothingSwitchedOnPlacesNothing)
{
    write_settings("drawcmds", c60_settings("C60XL-0=100\nC60YL-0=50"));
    s.click(kBoxCommandBesideX, kBoxCommandBesideY).click(200, 300).right_click().right_click();
    run("C60", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), "");
    EXPECT_EQ(list_problem(), "");
    // The placement still counts as a change: the next checkpoint keeps it.
    EXPECT_EQ(seen().undo_generations, 1);
}

TEST_F(Box, APatternNumberOutsideTheTwelveTakesTheFirst)
{
    write_settings("drawcmds", "[C60]\r\nC60TYPE-0=40\r\nC60GM-0=0\r\ntop_sw-0=1\r\nC60XL-0=100\r\nC60YL-0=50\r\n"
                               "c60_origin-0=0\r\n");
    s.click(kBoxCommandBesideX, kBoxCommandBesideY).click(200, 300).right_click().right_click();
    run("C60", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), box_command_line(200, 250, 300, 250));
}

// The preview follows the cursor: every picture the rubber band draws is
// taken away again by the tracker's erasing call, and the drawing does not
// change while the cursor moves.  The hook is found whatever the case of
// the running command's name.
TEST_F(Box, ThePreviewFollowsTheCursorAndLeavesNothingBehind)
{
    for (bool lower_case : {false, true}) {
        SCOPED_TRACE(lower_case ? "c60" : "C60");
        seen().lower_case_command_name = lower_case;
        seen().hook_draws = seen().visible_draws = seen().unbalanced = 0;
        write_settings("drawcmds",
                       c60_settings(std::string(kFourSides) + "C60XL-0=100\nC60YL-0=50\nC60QM-0=1\nC60DQ-0=20"));
        s.click(kBoxCommandBesideX, kBoxCommandBesideY).move(150, 150).move(220, 260).click(400, 100, false, true).move(300, 300);
        s.click(200, 300).right_click().right_click();
        run("C60", "drawcmds.DLL");
        EXPECT_GE(seen().hook_draws, 4);
        EXPECT_GE(seen().visible_draws, 4);
        EXPECT_EQ(seen().unbalanced, 0);
        EXPECT_EQ(s.dump(), turned_sides(40));
        z->slot_array[0][0] = 0xFFFF;
    }
}

// The tracker as the host runs it, watched: after every drawing call of
// the box's rubber band, how many pixels of the view differ from what the
// erasing call before it left (the preview, or the box just placed).
void (*g_box_tracker_kept)() = nullptr;
std::vector<uint32_t> g_box_view_after_erase;
std::vector<long> g_box_draw_shows;
void box_watch_tracker()
{
    g_box_tracker_kept();
    const Xval* x = host_xval();
    platform::ImageDC* view = host_test::scripted_view;
    if (x == nullptr || view == nullptr || x->rubber_kind != 13) return;  // the plug-in's hook
    view->image();
    const platform::Bitmap& b = view->surface();
    std::vector<uint32_t> now(b.pixels(), b.pixels() + static_cast<size_t>(b.width()) * b.height());
    if (x->modifier_refresh != 1)
        g_box_view_after_erase = std::move(now);
    else if (g_box_view_after_erase.size() == now.size()) {
        long differ = 0;
        for (size_t i = 0; i < now.size(); ++i) differ += now[i] != g_box_view_after_erase[i] ? 1 : 0;
        g_box_draw_shows.push_back(differ);
    }
}

// The host's drawing of the current primitive (slot 318) as the shell has
// it: what a command placed, drawn on the view in the chosen draw mode.
void box_draw_placed()
{
    const Xval* x = host_xval();
    host_xproc()->draw_primitive_temp(nullptr, nullptr, x->last_written, x->draw_modes[x->draw_mode_index & 3],
                                      x->temp_draw_off, 0, 0, 1, 1, 0, x->temp_offset_x, x->temp_offset_y);
}

// The placed box shows at once: the preview of the next placement, which
// stands on it while the pointer rests on the click, does not cancel it;
// once the pointer moves the preview follows again.
TEST_F(Box, ThePlacedBoxShowsAtOnce)
{
    write_settings("drawcmds", c60_settings(std::string(kFourSides) + "C60XL-0=100\nC60YL-0=50"));
    Xproc* t = host_xproc();
    // The program draws on a black view, where drawing again merges.
    z->back_color = 0;
    t->host_redraw_view();
    g_box_tracker_kept = t->track_pointer;
    t->track_pointer = box_watch_tracker;
    const auto kept_draw_placed = t->draw_current_primitive_temp;
    t->draw_current_primitive_temp = box_draw_placed;
    g_box_view_after_erase.clear();
    g_box_draw_shows.clear();
    s.click(kBoxCommandBesideX, kBoxCommandBesideY).click(200, 300).move(260, 340).click(400, 300, false, true);
    s.right_click().right_click();
    run("C60", "drawcmds.DLL");
    t->track_pointer = g_box_tracker_kept;
    t->draw_current_primitive_temp = kept_draw_placed;
    EXPECT_EQ(s.dump(), sides(150, 275, 250, 325));
    EXPECT_EQ(seen().unbalanced, 0);
    // The preview at the click, then the placed box under the resting
    // pointer (no preview cancelling it), the preview after the move and
    // after the Ctrl click.  The outline of the box covers about 300 pixels
    // of the view; a preview cancelling the placed box leaves a pixel or two.
    ASSERT_GE(g_box_draw_shows.size(), 3u);
    for (size_t i = 0; i < g_box_draw_shows.size(); ++i) EXPECT_GT(g_box_draw_shows[i], 100) << i;
    EXPECT_EQ(list_problem(), "");
}

}  // namespace

namespace {

// The cells of C60's panel the clicks below hit: the memory-set buttons
// "０" to "７" on row 11 (two columns each from column 2), the inner-box
// tick on row 3, the edit button on row 9.
TEST_F(Box, AnotherMemorySetKeepsTheShownValuesAndShowsItsOwn)
{
    write_settings("drawcmds", "[C60]\r\nm_quick_mem_number=1\r\nC60XL-1=70\r\nC60GM-1=0\r\nC60GM-3=0\r\n"
                               "C60XL-3=30\r\nC60YL-3=20\r\nC60NORISW-3=1\r\nC60NORI-3=5\r\n"
                               "top_sw-0=1\r\nbottom_sw-0=1\r\nleft_sw-0=1\r\nright_sw-0=1\r\n");
    const auto set3 = panel_cell(kRows, 2 + 2 * 3, 11);
    s.click(set3.x, set3.y).click(kBoxCommandBesideX, kBoxCommandBesideY).click(200, 300).right_click().right_click();
    run("C60", "drawcmds.DLL");
    // Set 3's box 30 x 20 about the click, with its inner box 5 inside.
    EXPECT_EQ(s.dump(), sides(185, 290, 215, 310) + sides(190, 295, 210, 305));
    // Set 1 kept what the panel showed, defaults included.
    EXPECT_EQ(setting("drawcmds", "C60", "C60XL-1", -1), 70);
    EXPECT_EQ(setting("drawcmds", "C60", "C60YL-1", -1), 100);
    EXPECT_EQ(setting("drawcmds", "C60", "m_quick_mem_number", -1), 3);
    EXPECT_EQ(setting("drawcmds", "C60", "C60XL-3", -1), 30);
    // The memory row: a stepper and the eight buttons, all on key 919.
    ASSERT_FALSE(seen().panel_polls.empty());
    const std::string& shown = seen().panel_polls.front().controls;
    EXPECT_NE(shown.find("1 r11 0-1 t1 k919 \n1 r11 2-3 t8 k919 \x82O\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("1 r11 16-17 t8 k919 \x82V\n"), std::string::npos) << shown;
}

TEST_F(Box, TheInnerBoxRowSwitchesEveryPattern)
{
    write_settings("drawcmds", c60_settings(std::string(kFourSides) + "C60XL-0=100\nC60YL-0=50\nC60NORI-0=10"));
    const auto tick = panel_cell(kRows, 0, 3);
    s.click(tick.x, tick.y).click(kBoxCommandBesideX, kBoxCommandBesideY).click(200, 300).right_click().right_click();
    run("C60", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), sides(150, 275, 250, 325) + sides(160, 285, 240, 315));
    EXPECT_EQ(setting("drawcmds", "C60", "C60NORISW-0", -1), 1);
    for (const char* key : {"double_sw-0", "double_sw-7", "double_sw-11"})
        EXPECT_EQ(setting("drawcmds", "C60", key, -1), 1) << key;
}

// The enlarged view: the edit button opens it, a click on an element
// switches it; the pattern keeps the change.
TEST_F(Box, AClickOnAnElementOfTheEnlargedViewSwitchesIt)
{
    // The enlarged view as C60 lays it out on a panel of 12 rows: one cell
    // in, 1.5 rows down, 22 cells by 10 rows, the pattern's square of 100
    // units centred in it 3 pixels in; the left side of the box at x = 20,
    // clicked at y = 35, away from the lines that start at its middle.
    const double cw = standard_test::panel_cell_width(), rh = standard_test::panel_row_height();
    const double scale = std::min((22 * cw - 6) / 100, (10 * rh - 6) / 100);
    const auto left =
        panel_pixel(kRows, std::lround(12 * cw - 30 * scale), std::lround(6.5 * rh - 15 * scale));
    const auto edit = panel_cell(kRows, 18, 9);
    struct Case {
        int clicks;
        std::string dump;
    };
    const Case cases[] = {
        {1, box_command_line(150, 275, 250, 275) + box_command_line(150, 325, 250, 325) + box_command_line(250, 275, 250, 325)},
        {2, sides(150, 275, 250, 325)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        seen().panel_polls.clear();
        write_settings("drawcmds", c60_settings(std::string(kFourSides) + "C60XL-0=100\nC60YL-0=50"));
        s.click(edit.x, edit.y);
        for (int i = 0; i < c.clicks; ++i) s.click(left.x, left.y);
        // The first click beside the panel closes the enlarged view, the
        // second the panel.
        s.click(kBoxCommandBesideX, kBoxCommandBesideY).click(kBoxCommandBesideX, kBoxCommandBesideY).click(200, 300).right_click().right_click();
        run("C60", "drawcmds.DLL");
        EXPECT_EQ(s.dump(), c.dump);
        EXPECT_EQ(setting("drawcmds", "C60", "left_sw-0", -1), c.clicks == 1 ? 0 : 1);
        // The enlarged view is greyed until the edit button opens it, and
        // greyed again once a click beside the panel closed it.
        ASSERT_EQ(seen().panel_polls.size(), static_cast<size_t>(c.clicks) + 4);
        EXPECT_NE(seen().panel_polls[0].controls.find("2 r1 1-22 t15 k103"), std::string::npos);
        EXPECT_NE(seen().panel_polls[1].controls.find("1 r1 1-22 t15 k103"), std::string::npos);
        EXPECT_NE(seen().panel_polls[c.clicks + 2].controls.find("2 r1 1-22 t15 k103"), std::string::npos);
        z->slot_array[0][0] = 0xFFFF;
    }
}

}  // namespace
