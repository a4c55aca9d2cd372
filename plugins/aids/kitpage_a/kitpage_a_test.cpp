// kitpage_a in a host: the line and snap modes, area erase (against the
// built-in J61 on the same scripts), single erase and the take-back of the
// last drawn line (against J11 and J16).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/aids/aids_test_support.h"

namespace {

using aids_test::AidsTest;
using plugin_test::seen;
using plugin_test::sorted_lines;

class KitpageA : public AidsTest {
protected:
    void SetUp() override
    {
        AidsTest::SetUp();
        add_lines();
    }
    // Three lines: y = 100 (group 1), 200 and 150 (group 2), layer 1.
    void add_lines()
    {
        xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, 0, 200, 200, 200, 1, 2, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, 0, 150, 200, 150, 1, 2, 1, 1);
    }
    // DELA or J61 with the stored selection type, on a fresh drawing of the
    // three lines, the script queued by `script`; the drawing afterwards.
    std::string erase_road(bool plugin, int mode, void (*script)(host_test::ScriptedSession&))
    {
        clear_drawing();
        add_lines();
        const std::string m = std::to_string(mode);
        write_settings("kitpage_a", "[DELA]\r\nC61_target_mode=" + m + "\r\n");
        write_main_setting_in("C61", "C61_target_mode", m.c_str());
        script(s);
        if (plugin)
            run("DELA", "kitpage_a.DLL");
        else
            run_builtin(61);
        return s.dump();
    }
    void expect_twins(int mode, void (*script)(host_test::ScriptedSession&), const char* what)
    {
        SCOPED_TRACE(what);
        const std::string by_plugin = erase_road(true, mode, script);
        const std::string by_builtin = erase_road(false, mode, script);
        EXPECT_EQ(sorted_lines(by_plugin), sorted_lines(by_builtin)) << by_plugin << "--\n" << by_builtin;
    }
    std::string line(int x1, int y1, int x2, int y2, int group)
    {
        return plugin_test::line_row(x1, y1, x2, y2, {1, group, 1, 1});
    }
};

// ---- modes ----

// The modes handed to the host's snap service (slot 604), which keeps the
// mode as the page of its snap bar (the program test below reads it back).
std::vector<int> g_snap_modes;
int (*g_host_snap_mode_set)(int) = nullptr;
int recording_snap_mode_set(int mode)
{
    g_snap_modes.push_back(mode);
    return g_host_snap_mode_set != nullptr ? g_host_snap_mode_set(mode) : mode;
}

TEST_F(KitpageA, EachSnapExportSetsItsModeNotTheNumberOfItsKey)
{
    g_snap_modes.clear();
    g_host_snap_mode_set = host_xproc()->snap_mode_set;
    host_xproc()->snap_mode_set = &recording_snap_mode_set;
    const struct {
        const char* name;
        int mode;
    } cases[] = {{"SnapAnyEdgeAndCross", 12}, {"SnapFree", 0}, {"SnapEdgePoint", 1}, {"SnapShotDown", 2},
                 {"SnapOnLine", 3}, {"SnapAxisLock", 4}, {"SnapCrossLineLine", 5}, {"SnapCenterOfLine", 6},
                 {"SnapCenterOfArc", 7}, {"SnapCrossArcAndLine", 8}, {"SnapCrossArcAndArc", 9},
                 {"SnapTangentPointOnArcFromGSX", 10}, {"SnapAnyCross", 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_snap_modes.clear();
        run(c.name, "kitpage_a.DLL");
        EXPECT_EQ(g_snap_modes, std::vector<int>{c.mode});
    }
    host_xproc()->snap_mode_set = g_host_snap_mode_set;
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(KitpageA, ALineModeRestartsTheChainAndSaysSo)
{
    const struct {
        const char* name;
        int mode;
    } cases[] = {{"hukusenMode", 1}, {"TansenMode", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        x->line_mode = 3 - c.mode;
        x->click_phase = 2;  // half a line drawn
        const int notices = seen().notices;
        run(c.name, "kitpage_a.DLL");
        EXPECT_EQ(x->line_mode, c.mode);
        EXPECT_EQ(x->click_phase, 1);  // the next click is a first point
        EXPECT_EQ(seen().notices, notices + 1);
    }
}

// ---- DELA ----

TEST_F(KitpageA, AnAreaEraseTakenBackComesBackAtTheEnd)
{
    write_settings("kitpage_a", "[DELA]\r\nC61_target_mode=1\r\n");
    x->TAGMD = 5;
    // Leave the panel, a box around the first line, take it back, back to
    // the panel, end there.
    s.click(600, 400).click(-10, 90).click(210, 110).right_click(600, 400).right_click(600, 400).right_click(20, 20);
    run("DELA", "kitpage_a.DLL");
    EXPECT_EQ(s.dump(), line(0, 200, 200, 200, 2) + line(0, 150, 200, 150, 2) + line(0, 100, 200, 100, 1));
    EXPECT_EQ(x->TAGMD, 5);  // the host's selection type comes back
    EXPECT_EQ(setting("kitpage_a", "DELA", "C61_target_mode", -1), 1);
}

// The host's selection service, with a writer that reuses the slots of the
// erased run before the second selection (something changed behind it).
void (*g_host_select)() = nullptr;
int g_selections = 0;
void select_then_reuse_the_run()
{
    Xval* x = host_xval();
    ZumenRecord* z = x->current_drawing;
    if (++g_selections == 2) xtov_set_line(z, nullptr, 0, x->block_first + 1, 5, 5, 6, 6, 3, 3, 3, 3);
    g_host_select();
}

TEST_F(KitpageA, ATakeBackAfterAChangeBehindTheRunOnlyGivesTheNotice)
{
    write_settings("kitpage_a", "[DELA]\r\nC61_target_mode=1\r\n");
    g_selections = 0;
    g_host_select = host_xproc()->select_by_mode;
    host_xproc()->select_by_mode = &select_then_reuse_the_run;
    s.click(600, 400).click(-10, 90).click(210, 110).right_click(600, 400).right_click(20, 20);
    const int notices = seen().notices;
    run("DELA", "kitpage_a.DLL");
    host_xproc()->select_by_mode = g_host_select;
    EXPECT_EQ(seen().notices, notices + 1);
    EXPECT_EQ(s.dump(), line(0, 200, 200, 200, 2) + line(0, 150, 200, 150, 2));
}

TEST_F(KitpageA, AStoredEightOpensAsTheCutAndIsWrittenBackAsNine)
{
    write_settings("kitpage_a", "[DELA]\r\nC61_target_mode=8\r\n");
    seen().panel_polls.clear();
    const std::string before = s.dump();
    s.right_click(20, 20);
    run("DELA", "kitpage_a.DLL");
    EXPECT_EQ(setting("kitpage_a", "DELA", "C61_target_mode", -1), 9);
    ASSERT_EQ(seen().panel_polls.size(), 1u);
    // The cut options (key 702) are enabled: the panel shows the cut.
    const std::string& controls = seen().panel_polls[0].controls;
    EXPECT_NE(controls.find("1 r2 5-"), std::string::npos) << controls;
    EXPECT_EQ(controls.find("2 r2 5-"), std::string::npos) << controls;  // greyed: state 2
    EXPECT_EQ(plugin_test::labels_cut(controls, 24), "");
    EXPECT_EQ(s.dump(), before);
}

TEST_F(KitpageA, GroupAndLayerByNumberGoBackToThePanelAfterEachErase)
{
    for (int mode : {3, 7}) {
        SCOPED_TRACE(mode);
        clear_drawing();
        add_lines();
        xtov_set_line(z, nullptr, 0, 0, 0, 300, 200, 300, 4, 7, 1, 1);
        x->TAGSEG = 2;
        x->TAGLAY = 4;
        write_settings("kitpage_a", "[DELA]\r\nC61_target_mode=" + std::to_string(mode) + "\r\n");
        seen().panel_polls.clear();
        // Leave the panel, the number's prompt, its confirmation; the
        // panel again, ended there.
        s.click(600, 400).click(500, 500).click(500, 500).right_click(20, 20);
        run("DELA", "kitpage_a.DLL");
        EXPECT_EQ(seen().panel_polls.size(), 2u);
        if (mode == 3)
            EXPECT_EQ(s.dump(), line(0, 100, 200, 100, 1) + plugin_test::line_row(0, 300, 200, 300, {4, 7, 1, 1}));
        else
            EXPECT_EQ(s.dump(), line(0, 100, 200, 100, 1) + line(0, 200, 200, 200, 2) + line(0, 150, 200, 150, 2));
    }
}

// A box cut from (50, 50) to (150, 250) across the three lines, then a
// cut on nothing (the notice, back to the panel) and the end.
void box_cut_then_nothing(host_test::ScriptedSession& s)
{
    s.click(600, 400).click(50, 50).click(150, 250).click(500, 500).click(550, 550).right_click(20, 20);
}
void box_cut_taken_back(host_test::ScriptedSession& s)
{
    s.click(600, 400).click(50, 50).click(150, 250).right_click(600, 400).right_click(600, 400).right_click(20, 20);
}

TEST_F(KitpageA, ABoxCutKeepingItsBoundaryAddsTheBoxOnceAsFourLinesOfOneGroup)
{
    x->TAG_KIRITORI_METHOD = 0;
    x->TAG_SELECT_AREA = 0;
    x->TAG_KIRITORI_BASE_1 = 1;
    box_cut_then_nothing(s);
    write_settings("kitpage_a", "[DELA]\r\nC61_target_mode=9\r\n");
    run("DELA", "kitpage_a.DLL");
    // The pieces keep layer 1; the boundary takes the active layer 0.
    std::vector<std::string> frame, pieces;
    int group = -1;
    for (const std::string& r : sorted_lines(s.dump())) {
        if (r.rfind("line layer=0 ", 0) != 0) {
            pieces.push_back(r);
            continue;
        }
        const int g = std::stoi(r.substr(r.find("group=") + 6));
        if (group < 0) group = g;
        EXPECT_EQ(g, group) << r;
        frame.push_back(r.substr(r.find("link=")));
    }
    EXPECT_EQ(pieces.size(), 6u) << s.dump();  // the outer pieces of the three lines
    EXPECT_EQ(frame, (std::vector<std::string>{"link=0 (150,250)-(50,250)", "link=0 (150,50)-(150,250)",
                                               "link=0 (50,250)-(50,50)", "link=0 (50,50)-(150,50)"}))
        << s.dump();
}

TEST_F(KitpageA, ACircleCutKeepingItsBoundaryAddsOneFullCircle)
{
    x->TAG_KIRITORI_METHOD = 1;
    x->TAG_SELECT_AREA = 0;
    x->TAG_KIRITORI_BASE_1 = 1;
    // Centre (100, 150), radius 80; then a circle on nothing.
    s.click(600, 400).click(100, 150).click(180, 150).click(500, 500).click(510, 500).right_click(20, 20);
    write_settings("kitpage_a", "[DELA]\r\nC61_target_mode=9\r\n");
    run("DELA", "kitpage_a.DLL");
    const std::string dump = s.dump();
    size_t arcs = 0;
    for (size_t at = dump.find("arc"); at != std::string::npos; at = dump.find("arc", at + 1)) ++arcs;
    EXPECT_EQ(arcs, 1u) << dump;
    EXPECT_NE(dump.find("(100,150) r=80"), std::string::npos) << dump;
}

TEST_F(KitpageA, ACutTakenBackGivesTheDrawingFromBeforeIt)
{
    for (int keep : {0, 1}) {
        SCOPED_TRACE(keep);
        clear_drawing();
        add_lines();
        const std::string before = s.dump();
        x->TAG_KIRITORI_METHOD = 0;
        x->TAG_SELECT_AREA = 0;
        x->TAG_KIRITORI_BASE_1 = keep;
        box_cut_taken_back(s);
        write_settings("kitpage_a", "[DELA]\r\nC61_target_mode=9\r\n");
        run("DELA", "kitpage_a.DLL");
        EXPECT_EQ(sorted_lines(s.dump()), sorted_lines(before));
    }
}

// ---- DELA and the built-in J61 on the same scripts ----

void line_erased_and_taken_back(host_test::ScriptedSession& s)
{
    s.click(600, 400).click(100, 100).right_click(600, 400).right_click(600, 400).right_click(20, 20);
}
void two_lines_erased(host_test::ScriptedSession& s)
{
    s.click(600, 400).click(100, 100).click(100, 150).click(600, 20).right_click(20, 20);
}
void area_erased_and_taken_back(host_test::ScriptedSession& s)
{
    s.click(600, 400).click(-10, 90).click(210, 110).right_click(600, 400).right_click(600, 400).right_click(20, 20);
}
void group_erased(host_test::ScriptedSession& s)
{
    s.click(600, 400).click(500, 500).click(500, 500).right_click(20, 20);
}

TEST_F(KitpageA, AreaEraseGivesTheDrawingsOfTheBuiltInEraseOnTheSameClicks)
{
    x->TAGSEG = 2;
    expect_twins(0, line_erased_and_taken_back, "a line, taken back");
    expect_twins(0, two_lines_erased, "two lines");
    expect_twins(1, area_erased_and_taken_back, "an area, taken back");
    expect_twins(3, group_erased, "a group by number");
    for (int keep : {0, 1}) {
        x->TAG_KIRITORI_METHOD = 0;
        x->TAG_SELECT_AREA = 0;
        x->TAG_KIRITORI_BASE_1 = keep;
        expect_twins(9, box_cut_then_nothing, keep ? "a box cut keeping its boundary" : "a box cut");
        x->TAG_KIRITORI_BASE_1 = keep;
        expect_twins(9, box_cut_taken_back, "a box cut taken back");
    }
}

}  // namespace
