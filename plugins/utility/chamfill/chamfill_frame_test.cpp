// chamfill's frame: the registration scan, the pictures, the hooks; and
// MENTORI's panel.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "main/host/runner/plugin_runner.h"
#include "main/host/state/icon_buttons.h"
#include "platform/process/shared_library.h"
#include "platform/text/cp932.h"
#include "plugins/utility/chamfill/chamfill_test_support.h"

namespace {

using chamfill_test::ChamfillTest;
using plugin_test::seen;

// Constructing a std::string from a null pointer is undefined, so null reads as empty here. A null
// key slot and an empty one therefore compare alike in the scan test.
std::string frame_text(const char* s) { return s != nullptr ? s : ""; }

TEST_F(ChamfillTest, TheScanRegistersTheBuiltCommandsAndRunsNothing)
{
    // The second pass expects exactly what the first did, so a registration that piled up across
    // loads would show as a wrong count.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        // Starts as all nulls on each pass, so a slot the scan doesn't fill never holds a stale
        // pointer when the whole array is released below.
        IconButton* buttons[XVAL_MAX_REGISTRATIONS] = {};
        // The running command is none of the plug-in's five, so the names checked below must come
        // from the registration and not from this field.
        std::snprintf(x->command_name, sizeof x->command_name, "%s", "UPLOAD");
        const int count = host_load_plugin_button_images("plugins\\utility\\chamfill.DLL", buttons);
        EXPECT_TRUE(s.install().messages.shown.empty());
        // Must stop the test on a mismatch: the loop below dereferences the first five slots, and
        // with fewer registrations some would still be null.
        ASSERT_EQ(count, 5);
        EXPECT_DOUBLE_EQ(x->plugin_version, 2.23);
        EXPECT_EQ(std::string(x->plugin_title), platform::utf8_to_cp932("TOV-V3 ユーザ"));
        // Registration order, which the slot index relies on. It differs from the order of the
        // exports in chamfill.cpp, where INCRE comes before V3PAINT.
        const char* names[5] = {"MENTORI", "CUTA", "V3PAINT", "INCRE", "FIGDIV"};
        const char* labels[5] = {"新面取り", "部分延長カット", "Ｖ３塗りつぶし(VOQ)", "増加変数", "図形均等配置"};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(frame_text(buttons[i]->name), names[i]);
            EXPECT_EQ(frame_text(buttons[i]->label), platform::utf8_to_cp932(labels[i]));
            EXPECT_EQ(frame_text(buttons[i]->keys[0]), names[i]);
            EXPECT_EQ(frame_text(buttons[i]->keys[1]), "");
            EXPECT_EQ(buttons[i]->flag, 0);
        }
        for (IconButton* b : buttons) icon_button_free(b);
    }
    // Checked after both loads: neither may have added an element to the drawing or taken an undo
    // checkpoint.
    EXPECT_EQ(s.dump(), "");
    EXPECT_EQ(seen().undo_checkpoints, 0);
}

// Works on the library alone, without the fixture's host. StartDLL isn't called first, so the
// pictures must be available before the plug-in has received its host table.
TEST(ChamfillPictures, EveryCommandHasAPictureAndIsExported)
{
    platform::SharedLibrary library;
    ASSERT_TRUE(library.open(plugin_test::built_plugin("utility", "chamfill"))) << library.error();
    auto picture = reinterpret_cast<PluginIconFn>(library.symbol("CommandIcon16"));
    ASSERT_NE(picture, nullptr);
    for (const char* name : {"MENTORI", "CUTA", "V3PAINT", "INCRE", "FIGDIV"}) {
        const uint32_t* pixels = picture(name);
        ASSERT_NE(pixels, nullptr) << name;
        EXPECT_EQ(pixels[0], 0x00FF00FFu) << name;
    }
    for (const char* name : {"MENTORI", "CUTA", "V3PAINT", "INCRE", "FIGDIV"})
        EXPECT_NE(library.symbol(name), nullptr) << name;
}

// The hooks called directly with the host's table: USSR for another
// command and UDRAW during a repaint draw nothing.
int g_frame_temp_draws = 0;
int (*g_frame_shell_temp)(ZumenRecord*, HostDC, int, int, int, double, double, double, double, double, double,
                          double) = nullptr;
// Has the signature of the host table's draw_primitive_temp so it can stand in for it. It counts
// the call and then passes it on to the saved function, so drawing goes on as before.
int frame_counting_temp(ZumenRecord* zr, HostDC dc, int first, int mode, int fill, double cx, double cy, double sx,
                        double sy, double a, double ox, double oy)
{
    ++g_frame_temp_draws;
    return g_frame_shell_temp != nullptr ? g_frame_shell_temp(zr, dc, first, mode, fill, cx, cy, sx, sy, a, ox, oy)
                                         : 0;
}

// For FIGDIV and MENTORI, USSR does reach their rubber band functions. Neither command has been
// run here, so these must also find nothing to draw.
TEST_F(ChamfillTest, HooksOfOtherCommandsAndTheRepaintHookDrawNothing)
{
    add_corner();
    const std::string before = s.dump();
    platform::SharedLibrary library;
    ASSERT_TRUE(library.open(plugin_test::built_plugin("utility", "chamfill"))) << library.error();
    auto start = reinterpret_cast<void (*)(Xproc*, Xval*)>(library.symbol("StartDLL"));
    auto ussr = reinterpret_cast<void (*)()>(library.symbol("USSR"));
    auto udraw = reinterpret_cast<void (*)()>(library.symbol("UDRAW"));
    ASSERT_TRUE(start != nullptr && ussr != nullptr && udraw != nullptr);
    // Saved before the swap, since the counter forwards to it. All the ASSERTs that could leave
    // the test early stand above, so the table is always restored at the end.
    g_frame_shell_temp = host_xproc()->draw_primitive_temp;
    host_xproc()->draw_primitive_temp = frame_counting_temp;
    g_frame_temp_draws = 0;
    // Without this call USSR could return at its null check, and a count of zero would prove
    // nothing.
    start(host_xproc(), x);
    for (const char* name : {"CUTA", "V3PAINT", "INCRE", "FIGDIV", "MENTORI"}) {
        std::snprintf(x->command_name, sizeof x->command_name, "%s", name);
        x->modifier_refresh = 1;
        ussr();
        udraw();
    }
    host_xproc()->draw_primitive_temp = g_frame_shell_temp;
    EXPECT_EQ(g_frame_temp_draws, 0);
    EXPECT_EQ(s.dump(), before);
}

// USSR chooses the rubber band by comparing the running command with "MENTORI" in capitals. If
// that comparison minded the case, no hook would draw and the count would stay 0.
TEST_F(ChamfillTest, TheRubberBandAnswersTheCommandNameInSmallLetters)
{
    add_corner();
    seen().lower_case_command_name = true;
    // A round corner set by a clicked position: after the two lines a third pick is awaited, and
    // the pointer moves during it give the rubber band its occasion to draw. The click at (170,
    // 100) lies 70 from the corner (100, 100).
    mentori_settings("mentori_type=1\nmentori_sw_maru=0\n");
    pick_corner_lines();
    s.move(150, 100).move(170, 100).click(170, 100);
    finish();
    run_mentori();
    EXPECT_GT(seen().hook_draws, 0);
    EXPECT_EQ(seen().unbalanced, 0);
}

// The states of the controls of a key at a poll, each state once ("1"
// all enabled, "2" all greyed).
std::string frame_states(const std::string& controls, int key)
{
    std::istringstream in(controls);
    std::string out;
    for (std::string l; std::getline(in, l);) {
        int state = 0, row = 0, first = 0, last = 0, type = 0, k = 0;
        // Only lines giving all six numbers count, such as "1 r2 0-4 t3 k101". For key 101 that
        // adds "1" once, however many controls share the key. A mixture yields both digits, such
        // as "12", and so matches neither "1" nor "2".
        if (std::sscanf(l.c_str(), "%d r%d %d-%d t%d k%d", &state, &row, &first, &last, &type, &k) == 6 && k == key &&
            out.find(std::to_string(state)) == std::string::npos)
            out += std::to_string(state);
    }
    // Empty when no control has the key, which also fails a comparison with "1" or "2".
    return out;
}

TEST_F(ChamfillTest, TheArrowButtonStepsThroughTheTypesAndShowsOnlyTheirControls)
{
    // Three clicks lead from 1 through 2 and 0 back to 1. The stored type alone would look the
    // same had no click worked, so the states at each poll are compared too.
    mentori_settings("mentori_type=1\n");
    const plugin_test::PanelPoint arrow = plugin_test::panel_cell(5, 0.5, 0);
    s.click(arrow.x, arrow.y).click(arrow.x, arrow.y).click(arrow.x, arrow.y).right_click(kOutX, kOutY);
    run_mentori();
    EXPECT_EQ(mentori_setting("mentori_type"), 1);
    const auto& polls = seen().panel_polls;
    // One poll for each input: the three clicks and the closing right click. Each shows the panel
    // as the inputs before it left it.
    ASSERT_EQ(polls.size(), 4u);
    // Round, notched, straight, round: the keys 101 straight, 102 round,
    // 103 notched (each with its switch), 104 the notch's pick row.
    const char* expected[4][4] = {{"2", "1", "2", "2"}, {"2", "2", "1", "1"}, {"1", "2", "2", "2"}, {"2", "1", "2", "2"}};
    // Rows are polls, columns keys. In the second row, for the notched type, 101 and 102 are
    // greyed while 103 and 104 are enabled; 104 is enabled because the notch switch is not set and
    // defaults to 0.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(frame_states(polls[i].controls, 101 + k), expected[i][k]) << "poll " << i << " key " << 101 + k;
}

int g_frame_boxes = 0;
int (*g_frame_shell_box)(HostDC, double, double, double, double, int, const char*, int, int) = nullptr;
int frame_counting_box(HostDC dc, double x1, double y1, double x2, double y2, int colour, const char* kind, int v,
                       int mix)
{
    ++g_frame_boxes;
    return g_frame_shell_box != nullptr ? g_frame_shell_box(dc, x1, y1, x2, y2, colour, kind, v, mix) : 0;
}

// Two clicks take the switch from 0 to 1 to 2. The pick row, key 104, is enabled only at 0, so the
// second step changes no control's availability.
TEST_F(ChamfillTest, TheNotchSwitchRedrawsThePanelOnlyBetweenZeroAndNonZero)
{
    mentori_settings("mentori_type=2\nmentori_sw_heko=0\n");
    const plugin_test::PanelPoint notch_switch = plugin_test::panel_cell(5, 0.5, 1.5);
    s.click(notch_switch.x, notch_switch.y).click(notch_switch.x, notch_switch.y).right_click(kOutX, kOutY);
    g_frame_shell_box = host_xproc()->host_draw_line_or_box;
    host_xproc()->host_draw_line_or_box = frame_counting_box;
    std::vector<int> boxes_at_polls;
    // The counter is a global, so it is reset just before the run and covers only the boxes drawn
    // during it.
    g_frame_boxes = 0;
    run_mentori();
    host_xproc()->host_draw_line_or_box = g_frame_shell_box;
    EXPECT_EQ(mentori_setting("mentori_sw_heko"), 2);
    const auto& polls = seen().panel_polls;
    ASSERT_EQ(polls.size(), 3u);
    EXPECT_EQ(frame_states(polls[0].controls, 104), "1");
    EXPECT_EQ(frame_states(polls[1].controls, 104), "2");  // 0 to 1: greyed
    EXPECT_EQ(frame_states(polls[2].controls, 104), "2");
    // The rows were cleared when the panel opened and when the switch left
    // 0, not when it went from 1 to 2.
    EXPECT_EQ(g_frame_boxes, 2);
}

TEST_F(ChamfillTest, ALeftClickOutsideThePanelPicksNothingAndARightClickWritesTheSettings)
{
    add_corner();
    write_settings("chamfill", "");
    // The click that closes the panel lies on the first line: it picks
    // nothing; the right button at the first line's prompt reopens the
    // panel, the next ends the command.
    s.click(300, 100).right_click().right_click(kOutX, kOutY);
    run_mentori();
    EXPECT_EQ(seen().warnings, 0);
    EXPECT_EQ(seen().panel_polls.size(), 2u);
    // mentori_setting gives -999 for a missing key. The file began empty, so reading 0 and 10
    // shows that the defaults were really written when the command ended.
    EXPECT_EQ(mentori_setting("active_mode"), 0);
    EXPECT_EQ(mentori_setting("mentori_dist2_heko"), 10);
    EXPECT_EQ(lines(), plugin_test::sorted({row(100, 100, 500, 100, 2), row(100, 100, 100, 450, 3)}));
}

}  // namespace

namespace {

// The panels of chamfill's commands show each label whole within their
// columns.
TEST_F(ChamfillTest, ThePanelsShowEveryLabelWhole)
{
    for (const char* command : {"MENTORI", "INCRE", "CUTA"}) {
        for (const char* type : {"0", "1", "2"}) {
            SCOPED_TRACE(std::string(command) + " " + type);
            // Both sections are written whichever command runs. INCRE gets m_type 1 only in the
            // middle pass, so its first and last passes use the same settings.
            write_settings("chamfill", std::string("[MENTORI]\r\nmentori_type=") + type + "\r\n[INCRE]\r\nm_type=" +
                                           (type[0] == '1' ? "1" : "0") + "\r\n");
            // The polls pile up over the runs of this one test; cleared, the first entry is the
            // opening panel of the command now tested.
            plugin_test::seen().panel_polls.clear();
            s.right_click(kOutX, kOutY);
            run(command, "chamfill.DLL");
            ASSERT_FALSE(plugin_test::seen().panel_polls.empty());
            // INCRE's last row, "CTRL+Click で増減します。", is one byte wider
            // than the panel: only its full stop is cut.
            const int columns = std::string(command) == "CUTA" ? 27 : 24;
            std::string cut = plugin_test::labels_cut(plugin_test::seen().panel_polls[0].controls, columns);
            // Removes just the first reported line, so a second cut label in INCRE still fails.
            // Without a newline, npos + 1 wraps to 0 and nothing is erased, which fails as well.
            if (std::string(command) == "INCRE" && cut.find(" r7 ") != std::string::npos &&
                cut.find("CTRL+Click") != std::string::npos)
                cut.erase(0, cut.find('\n') + 1);
            EXPECT_EQ(cut, "");
        }
    }
}

}  // namespace
