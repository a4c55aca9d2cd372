/*
 * Runs the measuring command and its service against scripted clicks and checks the sums left in
 * the parameter set, the readouts and the drawing. The fixture puts recorders in front of three
 * host inputs; each notes the prompt line and then hands on to the original. Readouts that later
 * input replaces are therefore looked up with was_asked, while the last one is read from the
 * prompt line. Each script is queued in full before the measurement runs, and its first click
 * usually only leaves the panel.
 */
#include "main/commands/measure/measure.h"

#include <cmath>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "platform/text/cp932.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;
using commands_test::shown_messages;
using commands_test::slot_problems;
using commands_test::sounds;

// Prompts and messages are held in CP932, so the UTF-8 literals of this file have to be converted
// before a comparison.
std::string sj(const char* utf8) { return platform::utf8_to_cp932(utf8); }

// The prompt line as each point or pick input began.
std::vector<std::string>& asked()
{
    // One list serves all tests and both kinds of run, so it is cleared in SetUp and again
    // wherever a test wants to see only its next measurement.
    static std::vector<std::string> a;
    return a;
}
// The host table takes plain function pointers, which cannot carry a fixture with them. The saved
// originals are therefore kept at namespace level, where the recorders can reach them.
void (*g_get_point)() = nullptr;
void (*g_pick)() = nullptr;
void recorded_get_point()
{
    asked().push_back(xval_text(host_xval()->prompt_text));
    g_get_point();
}
int (*g_wait_input)(const char*) = nullptr;
int recorded_wait_input(const char* text)
{
    // Notes the prompt line as it stands before the call. The text argument is only passed on and
    // does not enter the list by itself.
    asked().push_back(xval_text(host_xval()->prompt_text));
    return g_wait_input(text);
}
void recorded_pick()
{
    asked().push_back(xval_text(host_xval()->prompt_text));
    g_pick();
}

// Fixture that owns the parameter set and the replaced host functions for the length of one test.
class Measure : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        asked().clear();
        Xproc* t = host_xproc();
        // The originals are saved before the recorders go in. The other way round a recorder would
        // save itself and call itself without end.
        g_get_point = t->host_get_point;
        g_pick = t->host_pick_primitive;
        t->host_get_point = recorded_get_point;
        t->host_pick_primitive = recorded_pick;
        g_wait_input = t->prompt_wait_input;
        t->prompt_wait_input = recorded_wait_input;
        x->TAGCH = 0;  // no confirmation of selections
        set = host_xproc()->textparam_new(nullptr);
    }
    void TearDown() override
    {
        // The set and the host functions are given back before the base fixture is taken down, the
        // reverse of the order in SetUp.
        host_xproc()->textparam_free(set);
        Xproc* t = host_xproc();
        t->host_get_point = g_get_point;
        t->host_pick_primitive = g_pick;
        t->prompt_wait_input = g_wait_input;
        CommandTest::TearDown();
    }
    // The measuring service with the test's set: the script first leaves
    // the panel with a left click outside it.
    void measure(int write_offer = 0)
    {
        s.input().settle();
        // A test may measure several times, so an exit request left by the run before must not end
        // this one at once.
        host_clear_exit_request();
        x->cursor_x = x->cursor_y = 0;
        host_xproc()->measure_with_param_set(set, write_offer);
    }
    // J114 with the kind stored in its settings.
    void run_measure(int imode, const char* sub_key, int sub)
    {
        write_main_setting("C114", "imode", std::to_string(imode).c_str());
        // With a null sub_key the stored sub-kind stays as it is, which lets a test write that
        // setting itself beforehand.
        if (sub_key != nullptr) write_main_setting("C114", sub_key, std::to_string(sub).c_str());
        run(114);
    }
    // Compares whole texts byte for byte, so the text must be the complete CP932 prompt and not a
    // part of it.
    bool was_asked(const std::string& text) const
    {
        for (const std::string& a : asked())
            if (a == text) return true;
        return false;
    }
    TextParamSet* set = nullptr;
};

TEST_F(Measure, PathOfPointsGivesTotalLastAreaAndCorner)
{
    // The path runs 100 to the right and then 100 down: total 200, last leg 100. Closed back to
    // its start it is a right triangle of 100 * 100 / 2 = 5000.
    set->imode = 1;
    set->tagm_dist = 1;
    s.click(600, 400).click(100, 100).click(200, 100).click(200, 200);
    const std::string before = s.dump();
    measure();
    EXPECT_DOUBLE_EQ(set->sum_length, 200);
    EXPECT_DOUBLE_EQ(set->last_length, 100);
    // The sign of the area depends on the direction in which the points go round, so only its size
    // is checked.
    EXPECT_DOUBLE_EQ(std::fabs(set->sum_area), 5000);
    EXPECT_NEAR(set->last_angle, 90, 1e-9);
    EXPECT_EQ(xval_text(x->prompt_text), sj("総距離 200[mm]最後 100"));
    // The program closed in mid-path: the temporary path is gone.
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(slot_problems(z), "");
}

TEST_F(Measure, PathTakeBackAndNewFirstPoint)
{
    set->imode = 2;
    set->tagm_area = 0;
    // Three points, the third taken back.
    s.click(600, 400).click(100, 100).click(200, 100).click(200, 200).right_click(0, 0);
    measure();
    // Without the third point one leg from (100,100) to (200,100) is left: length 100, and two
    // points enclose no area.
    EXPECT_DOUBLE_EQ(set->sum_length, 100);
    EXPECT_DOUBLE_EQ(set->sum_area, 0);
    EXPECT_EQ(xval_text(x->prompt_text), sj("面積 0[mm2](周長 100[mm])"));
    EXPECT_EQ(slot_problems(z), "");

    // A right click right after the first point asks for a new one.
    asked().clear();
    s.click(600, 400).click(100, 100).right_click(0, 0).click(300, 300).click(300, 350);
    measure();
    // Only the leg from (300,300) to (300,350) counts. Had the dropped point (100,100) stayed in
    // the path, the sum would be larger than 50.
    EXPECT_DOUBLE_EQ(set->sum_length, 50);
    int first_point_prompts = 0;
    // Each comparison adds 0 or 1 to the count.
    for (const std::string& a : asked()) first_point_prompts += a == sj("最初の点");
    EXPECT_EQ(first_point_prompts, 2);  // at the start and after the right click
    EXPECT_EQ(slot_problems(z), "");
    EXPECT_EQ(s.dump(), "");
}

// One drawing and the readout expected for it; each entry of lines holds the two ends as x1, y1,
// x2, y2.
struct FigureCase {
    const char* name;
    std::vector<std::array<int, 4>> lines;
    // Stored as the plot_scale of the drawing. With 0.1 a side of 10000 units measures 1000 mm, so
    // unit 2 reads 1 m2 and a perimeter of 4 m.
    double unit_factor;
    int unit;
    const char* readout;  // UTF-8
    // Used twice: as the stored tagm_area and to choose the clicks that make the selection.
    int selection = 1;    // 1 a box round everything, 2 the group of a line
};

TEST_F(Measure, ClosedFiguresOfASelection)
{
    // The two squares have their lines interleaved, so the figures must be found by their ends and
    // not by order: 100 * 100 + 50 * 50 = 12500 and 400 + 200 = 600. In the gap case the last side
    // is 99 long, which gives the perimeter 399, and the readout carries an X with area 0.
    const std::vector<FigureCase> cases = {
        {"a square with one line reversed",
         {{100, 100, 200, 100}, {200, 100, 200, 200}, {100, 200, 200, 200}, {100, 200, 100, 100}},
         1,
         0,
         "面積 10000[mm2](周長 400[mm])"},
        {"two squares add up",
         {{100, 100, 200, 100}, {300, 100, 350, 100}, {200, 100, 200, 200}, {350, 100, 350, 150},
          {200, 200, 100, 200}, {350, 150, 300, 150}, {100, 200, 100, 100}, {300, 150, 300, 100}},
         1,
         0,
         "面積 12500[mm2](周長 600[mm])"},
        {"a gap of one unit",
         {{100, 100, 200, 100}, {200, 100, 200, 200}, {200, 200, 100, 200}, {100, 200, 100, 101}},
         1,
         0,
         "面積X 0[mm2](周長 399[mm])"},
        {"metres of a large square",
         {{100, 100, 10100, 100}, {10100, 100, 10100, 10100}, {10100, 10100, 100, 10100}, {100, 10100, 100, 100}},
         0.1,
         2,
         "面積 1[m2](周長 4[m])",
         2},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines of the case before, which would otherwise be selected and added in as
        // well.
        z->slot_array[0][0] = 0xFFFF;
        for (const auto& l : c.lines) xtov_set_line(z, nullptr, 0, 0, l[0], l[1], l[2], l[3], 1, 1, 1, 1);
        const std::string before = s.dump();
        z->plot_scale = c.unit_factor;
        write_main_setting("C114", "unit", std::to_string(c.unit).c_str());
        shown_messages().clear();
        asked().clear();
        // The panel, then the selection (the view shows 640 x 480 units:
        // the large square is taken as the group of its top line).
        s.click(600, 400);
        if (c.selection == 1) s.click(5, 5).click(630, 470);
        else s.click(300, 100);
        s.right_click(0, 0).right_click(0, 0).right_click(0, 0);
        run_measure(2, "tagm_area", c.selection);
        // Back to 1 here because the next case adds its lines before it sets its own scale.
        z->plot_scale = 1;
        // An assertion that ends the test, since back() on an empty list is undefined.
        ASSERT_FALSE(shown_messages().empty());
        EXPECT_EQ(shown_messages().back(), sj(c.readout));
        EXPECT_EQ(s.dump(), before);
        EXPECT_EQ(slot_problems(z), "");
        // The last line stops at (100,101), one unit short of the start at (100,100); the base
        // point is expected at the height of that loose end.
        if (std::string(c.name) == "a gap of one unit") {
            EXPECT_EQ(x->base_y, 101);
        }
    }
}

TEST_F(Measure, FormatAndKindDecoding)
{
    // An index outside the table gives an empty unit instead of reading past its end.
    EXPECT_EQ(measure::length_unit(4), "");
    EXPECT_EQ(measure::area_unit(-1), "");
    EXPECT_EQ(measure::area_unit(3), "km2");
    // The tens digit is the kind and the units digit its sub-kind: 41 gives imode 4 and 1. Which
    // field takes the sub-kind depends on the kind, tagm_axis for 4 and tagm_area for 2.
    measure::decode_kind(set, 41);
    EXPECT_EQ(set->imode, 4);
    EXPECT_EQ(set->tagm_axis, 1);
    measure::decode_kind(set, 22);
    EXPECT_EQ(set->imode, 2);
    EXPECT_EQ(set->tagm_area, 2);
}

TEST_F(Measure, PanelChoosesTheKind)
{
    // A panel cell to click and the kind and sub-kind it must choose.
    struct Choice {
        double column;
        int row, imode, sub;
    };
    for (const Choice c : {Choice{5, 3, 4, 1}, Choice{9, 1, 2, 2}}) {
        SCOPED_TRACE(c.row);
        // Cleared so that the value checked below can only come from the click.
        set->imode = 0;
        // The panel has eight rows when writing is offered, as measure(1) does below; without the
        // offer it has seven and the cells would lie elsewhere.
        const commands_test::PanelPoint p = panel_cell(8, c.column, c.row);
        // Choose, leave the panel, end the measurement and the panel.
        s.click(p.x, p.y).click(600, 400).right_click(600, 400).right_click(600, 400).right_click(600, 400);
        measure(1);
        EXPECT_EQ(set->imode, c.imode);
        EXPECT_EQ(c.imode == 4 ? set->tagm_axis : set->tagm_area, c.sub);
        EXPECT_EQ(slot_problems(z), "");
    }
}

// The decimals of the panel are a number field the user can type into.
TEST_F(Measure, TheDecimalsFieldTakesATypedNumber)
{
    set->keta = 3;
    const commands_test::PanelPoint p = panel_cell(8, 11.5, 5);
    // The answer has to wait in the queue before the run, because the click on the field opens the
    // number box in the middle of it.
    boxes.queue("2");
    s.click(p.x, p.y).right_click(600, 400);
    measure(1);
    EXPECT_EQ(set->keta, 2);
    EXPECT_EQ(boxes.made.size(), 1u);
}

TEST_F(Measure, LengthsOfLinesArcsAndSelections)
{
    const double pi = 3.141592653589793;
    char expected[128];
    // A full circle picked as a length.
    xtov_set_arc(z, nullptr, 0, 0, 300, 300, 100, 0, 360, 1, 1, 1, 1);
    set->imode = 1;
    set->tagm_dist = 2;
    // (400,300) lies on the circle, at the centre's x 300 plus the radius 100.
    s.click(600, 400).click(400, 300).right_click(0, 0).right_click(0, 0);
    measure();
    // Fifteen significant digits, the precision in which the readout is expected while no rounding
    // is set.
    std::snprintf(expected, sizeof expected, "%.15g", 2 * pi * 100);
    EXPECT_TRUE(was_asked(sj("円弧長さ ") + expected + "[mm]/" + expected)) << asked().back();

    // An arc from 350 to 10 degrees spans 20 degrees.
    z->slot_array[0][0] = 0xFFFF;
    // The arc passes through 0 degrees, so end minus start would be -340. The right span is 20
    // degrees, and 180 * 20 * pi / 180 = 20 * pi.
    xtov_set_arc(z, nullptr, 0, 0, 300, 300, 180, 350, 10, 1, 1, 1, 1);
    set->imode = 4;
    set->tagm_axis = 1;
    asked().clear();
    s.click(600, 400).click(480, 300).right_click(0, 0).right_click(0, 0);
    measure();
    std::snprintf(expected, sizeof expected, "%.15g", 20 * pi);
    EXPECT_TRUE(was_asked(sj("円周 ") + expected + "[mm]")) << asked().back();

    // Coordinates from the drawing origin, y upward.
    set->imode = 0;
    // With the origin at (100,50) the click at (150,250) reads 150 - 100 = 50 and 50 - 250 = -200.
    z->gentenx = 100;
    z->genteny = 50;
    asked().clear();
    s.click(600, 400).click(150, 250).right_click(0, 0).right_click(0, 0);
    measure();
    z->gentenx = z->genteny = 0;
    EXPECT_TRUE(was_asked("(50,-200)")) << asked().back();

    // The same point twice.
    set->imode = 1;
    set->tagm_dist = 0;
    asked().clear();
    // A distance of zero is a valid result and must be shown, not refused.
    s.click(600, 400).click(50, 50).click(50, 50).right_click(0, 0).right_click(0, 0);
    measure();
    EXPECT_TRUE(was_asked("0[mm]"));

    // The total of an area selection; the primitives stay as they were.
    z->slot_array[0][0] = 0xFFFF;
    // The lines are 100 and 50 long and do not touch, so the total 150 needs no connected path.
    xtov_set_line(z, nullptr, 0, 0, 100, 100, 200, 100, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 100, 150, 100, 200, 1, 1, 1, 1);
    const std::string before = s.dump();
    set->tagm_dist = 3;
    shown_messages().clear();
    s.click(600, 400).click(50, 50).click(300, 300).right_click(0, 0).right_click(0, 0).right_click(0, 0);
    measure();
    ASSERT_FALSE(shown_messages().empty());
    EXPECT_EQ(shown_messages().front(), sj("総距離 150[mm]"));
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(slot_problems(z), "");
}

TEST_F(Measure, AnglesByPointsAndLines)
{
    set->imode = 3;
    struct PointCase {
        double ex, ey;
        const char* readout;
    };
    // The corner is (300,300) and the first arm points right. An end above it gives 90, as y grows
    // downward on the screen, and an end on the same arm gives 0; the second number is the angle
    // less 360.
    for (const PointCase& c : {PointCase{300, 200, "角度90[deg] / -270"}, PointCase{400, 300, "角度0[deg] / -360"}}) {
        set->tagm_angle = 0;
        asked().clear();
        s.click(600, 400).click(300, 300).click(400, 300).click(c.ex, c.ey).right_click(0, 0).right_click(0, 0);
        measure();
        EXPECT_TRUE(was_asked(sj(c.readout))) << c.readout;
    }

    // A horizontal line drawn from right to left.
    xtov_set_line(z, nullptr, 0, 0, 500, 100, 100, 100, 1, 1, 1, 1);
    // The angle follows the stored direction of the line, from x 500 to x 100, hence 180. The
    // other readings are 180 - 360, 180 + 180 and 180 - 180.
    set->tagm_angle = 1;
    asked().clear();
    s.click(600, 400).click(300, 100).right_click(0, 0).right_click(0, 0);
    measure();
    EXPECT_TRUE(was_asked(sj("角度180[deg] / -180 / 360 / 0")));

    // Lines crossing at 60 degrees, rounded to whole degrees.
    z->slot_array[0][0] = 0xFFFF;
    xtov_set_line(z, nullptr, 0, 0, 100, 300, 500, 300, 1, 1, 1, 1);
    const double r = 150;
    xtov_set_line(z, nullptr, 0, 0, std::lround(300 - r * 0.5), std::lround(300 + r * std::sqrt(3.0) / 2),
                  std::lround(300 + r * 0.5), std::lround(300 - r * std::sqrt(3.0) / 2), 1, 1, 1, 1);
    // The slanting line's ends are rounded to (225,430) and (375,170), so the true angle is about
    // 60.02 degrees. Rounding to no decimals makes the readout a plain 60.
    set->marume = 1;
    set->keta = 0;
    struct CrossCase {
        double cx, cy;
        const char* readout;
    };
    // The position of the click picks the sector. The first two points lie in opposite sectors of
    // 60 degrees, the third above and to the left of the crossing in one of 120.
    for (const CrossCase& c : {CrossCase{420, 290, "角度60[deg] / 角度-300[deg]"},
                               CrossCase{200, 310, "角度60[deg] / 角度-300[deg]"},
                               CrossCase{250, 250, "角度120[deg] / 角度-240[deg]"}}) {
        set->tagm_angle = 2;
        asked().clear();
        s.click(600, 400).click(c.cx, c.cy).right_click(0, 0).right_click(0, 0);
        measure();
        EXPECT_TRUE(was_asked(sj(c.readout))) << c.cx << "," << c.cy;
    }

    // Parallel lines are refused before any crossing is computed.
    z->slot_array[0][0] = 0xFFFF;
    xtov_set_line(z, nullptr, 0, 0, 100, 100, 500, 100, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 100, 200, 500, 200, 1, 1, 1, 1);
    set->tagm_angle = 3;
    set->marume = 0;
    // Reset so that the warning counted below belongs to this measurement.
    sounds() = {};
    asked().clear();
    s.click(600, 400).click(300, 100).click(300, 200).click(0, 0).right_click(0, 0).right_click(0, 0);
    measure();
    EXPECT_GE(sounds().warnings, 1);
    EXPECT_TRUE(was_asked(sj("平行です")));
}

TEST_F(Measure, ResultsWrittenIntoTheDrawing)
{
    // Two-point distance written as a text, then measured again; a right
    // click there goes back to the panel.
    write_main_setting("C114", "make_moji", "1");
    write_main_setting("C114", "tagm_dist", "0");
    boxes.queue("100");
    // The first click leaves the panel, the next two are measured, 100 apart, and (300,300) is
    // where the text "100" goes.
    s.click(600, 400).click(100, 100).click(200, 100).click(300, 300).right_click(0, 0).right_click(0, 0)
        .right_click(0, 0);
    run_measure(1, nullptr, 0);
    EXPECT_NE(s.dump().find("at=(300,300) size=100x100 spacing=0 angle=0 slant=0 align=0 vertical=0 \"100\""),
              std::string::npos)
        << s.dump();
    EXPECT_EQ(slot_problems(z), "");

    // A right click before any result writes nothing.
    z->slot_array[0][0] = 0xFFFF;
    s.click(600, 400).right_click(0, 0).right_click(0, 0);
    run_measure(1, nullptr, 0);
    EXPECT_EQ(s.dump(), "");
}

TEST_F(Measure, NestedCommandOffersNoWriting)
{
    // J114 started inside another command.
    write_main_setting("C114", "make_moji", "1");
    s.click(600, 400).click(100, 100).click(200, 100).right_click(0, 0).right_click(0, 0);
    // A depth above zero stands for a command already running. It must outweigh the stored
    // make_moji of 1.
    x->command_depth = 1;
    run_measure(1, "tagm_dist", 0);
    x->command_depth = 0;
    EXPECT_EQ(x->panel_rows, 7);
    EXPECT_EQ(s.dump(), "");
}

TEST_F(Measure, NestedServiceOffersNoWriting)
{
    // Switched on beforehand to show that the service itself clears it when the caller makes no
    // offer of writing.
    set->make_moji = 1;
    set->imode = 1;
    set->tagm_dist = 0;
    // Seven rows: row 6 is no panel row, so a click there leaves it.
    s.click(600, 400).click(100, 100).click(200, 100).right_click(0, 0).right_click(0, 0);
    measure(0);
    EXPECT_EQ(set->make_moji, 0);
    EXPECT_EQ(x->panel_rows, 7);
    EXPECT_EQ(s.dump(), "");
}

}  // namespace
