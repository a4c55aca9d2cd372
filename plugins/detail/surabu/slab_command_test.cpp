// SURABU as a user runs it: the panel left with a click beside it, the
// face, the side and the leader given by clicks, hooks on both ends, the
// right button back to the panel and again to end; the memory files beside
// the settings file and the panel's rules as the panel's dumps show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "main/host/table/xproc.h"
#include "platform/system/test_support.h"
#include "plugins/detail/detail_test_support.h"
#include "plugins/detail/outline_test_support.h"

namespace {

using detail_test::DetailTest;
using outline_test::Edge;
using plugin_test::seen;

constexpr int kSlabPanelRows = 19;
constexpr double kSlabBesideX = 630, kSlabBesideY = 470;
constexpr int kRunningLayer = 101, kSectionLayer = 102, kLeaderLayer = 103, kNameLayer = 104;

std::vector<Edge> slab_on(const std::vector<Edge>& edges, int layer, bool arcs)
{
    std::vector<Edge> out;
    for (const Edge& e : edges)
        if (e.layer == layer && e.arc == arcs) out.push_back(e);
    return out;
}

std::vector<std::string> slab_texts(const std::string& dump, int layer)
{
    std::vector<std::string> out;
    std::istringstream in(dump);
    const std::string want = " layer=" + std::to_string(layer) + " ";
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("text ", 0) != 0 || l.find(want) == std::string::npos) continue;
        const size_t q = l.find('"');
        out.push_back(l.substr(q + 1, l.rfind('"') - q - 1));
    }
    return out;
}

class SlabCommand : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        // The symbols beside the library, as the install has it.
        platform::test::write_text(
            s.install().program + "plugins/detail/SLAB_KIGOU.GYW",
            platform::test::read_text(std::string(QV_SOURCE_DIR) + "/data/system/plugins/detail/SLAB_KIGOU.GYW"));
        // A millimetre a unit at 1/10: a paper millimetre is 10 units.
        z->plot_scale = 1;
        z->print_scale = 10;
        write_settings("SURABU", "[SURABU]\r\n");
    }
    std::string folder()
    {
        const std::string p = settings_path("SURABU");
        return p.substr(0, p.find_last_of('/') + 1);
    }
    void memory_file(const std::string& name, const std::string& lines)
    {
        std::string t = "[SURABU]\r\n";
        for (char c : lines) t += c == '\n' ? std::string("\r\n") : std::string(1, c);
        platform::test::write_text(folder() + name, t);
    }
    std::string memory_text(const std::string& name) { return platform::test::read_text(folder() + name); }
    int line(double x1, double y1, double x2, double y2, int layer = 1)
    {
        return host_xproc()->host_add_line(z, nullptr, 0, x1, y1, x2, y2, layer, 1, 1, 1);
    }
    std::vector<Edge> edges() { return outline_test::dump_edges(s.dump()); }
    // The panel left with a click beside it.
    void leave_panel() { s.click(kSlabBesideX, kSlabBesideY); }
    void end_run()
    {
        s.right_click().right_click();
        run("SURABU", "SURABU.DLL");
    }
};

TEST_F(SlabCommand, FullDrawingPutsBarsLeaderAndHooksAgainstTheFace)
{
    // Cover 1 paper mm outside, clearance 1, pitch 200, no range, no name.
    memory_file("SLAB_ATTR_0.INI", "hanni_sw=0\nname_sw=0\n");
    line(20, 300, 620, 300);                    // the slab's face
    line(10, 200, 10, 400);                     // the wall at its start
    line(630, 200, 630, 400);                   // and at its end
    leave_panel();
    s.click(300, 300);  // the face
    s.click(300, 250);  // the side: up the sheet
    s.click(300, 280);  // the leader at the bar nearest there
    s.click(300, 150);  // its height
    s.click(10, 330);   // the start's hook against the left wall...
    s.click(12, 250);   // ... bent up the sheet
    s.click(630, 330);  // the end's hook against the right wall
    s.click(628, 250);
    end_run();
    const auto all = edges();
    // The running bar on the cover: 10 units above the face.
    const auto running = slab_on(all, kRunningLayer, false);
    ASSERT_GE(running.size(), 1u);
    EXPECT_EQ(running[0].y1, 290);
    EXPECT_EQ(running[0].y2, 290);
    EXPECT_EQ(running[0].x1, 20);
    EXPECT_EQ(running[0].x2, 620);
    // A clear length of 580 at a pitch of 200: four bars, each the symbol's
    // circle on the section layer, half a paper mm further from the face.
    const auto circles = slab_on(all, kSectionLayer, true);
    ASSERT_EQ(circles.size(), 4u);
    std::vector<double> xs;
    for (const Edge& c : circles) {
        EXPECT_EQ(c.y1, 285);
        EXPECT_EQ(c.group, circles[0].group);
        xs.push_back(c.x1);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs[0], 30);
    EXPECT_EQ(xs[1], 30 + 200 - 10);  // pitch + r, r = (580 - 600) / 2
    EXPECT_EQ(xs[2], 30 + 400 - 10);
    EXPECT_EQ(xs[3], 610);
    // The D10 symbol, 0.45 mm on paper: 4.5 units.
    EXPECT_NEAR(circles[0].r, 4.5, 0.51);
    // The leader: two circles of 1 paper mm at the snapped bar and its
    // neighbour, and the texts of both bars.
    const auto leader_circles = slab_on(all, kLeaderLayer, true);
    ASSERT_EQ(leader_circles.size(), 2u);
    EXPECT_EQ(leader_circles[0].x1, 220);
    EXPECT_EQ(leader_circles[0].r, 10);
    const auto texts = slab_texts(s.dump(), kLeaderLayer);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "D10@200");
    // The hooks: an arc of the bend radius (5 paper mm) at each end.
    const auto bends = slab_on(all, kRunningLayer, true);
    ASSERT_EQ(bends.size(), 2u);
    EXPECT_EQ(bends[0].r, 50);
    EXPECT_EQ(seen().warnings, 0);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(SlabCommand, CoverOffPutsTheBarOnTheFaceAndInnerBarsLieTowardTheFace)
{
    struct Case {
        const char* attrs;
        int running_y, bar_y;
    };
    const Case cases[] = {
        {"hanni_sw=0\nname_sw=0\nteityaku_sw=0\nkaburi_sw=0\n", 300, 295},
        // Inner running bar, cover 2: the bars between the bar and the face.
        {"hanni_sw=0\nname_sw=0\nteityaku_sw=0\nkaburi_type=1\n", 280, 285},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        z->slot_array[0][0] = 0xFFFF;
        memory_file("SLAB_ATTR_0.INI", c.attrs);
        line(20, 300, 620, 300);
        leave_panel();
        s.click(300, 300).click(300, 250);
        s.right_click();  // no leader
        end_run();
        const auto all = edges();
        const auto running = slab_on(all, kRunningLayer, false);
        ASSERT_EQ(running.size(), 1u);
        EXPECT_EQ(running[0].y1, c.running_y);
        const auto circles = slab_on(all, kSectionLayer, true);
        ASSERT_FALSE(circles.empty());
        EXPECT_EQ(circles[0].y1, c.bar_y);
    }
}

TEST_F(SlabCommand, PitchZeroPlacesNoBarsAndWarns)
{
    memory_file("SLAB_0.INI", "tate_a=0\n");
    memory_file("SLAB_ATTR_0.INI", "hanni_sw=0\nname_sw=0\nteityaku_sw=0\n");
    line(20, 300, 620, 300);
    leave_panel();
    s.click(300, 300).click(300, 250);
    s.click(300, 280);  // a leader with no bar: refused
    end_run();
    EXPECT_TRUE(slab_on(edges(), kSectionLayer, true).empty());
    EXPECT_TRUE(slab_on(edges(), kLeaderLayer, true).empty());
    EXPECT_EQ(seen().warnings, 2);
}

TEST_F(SlabCommand, TheSlabNameIsDraggedIntoPlace)
{
    memory_file("SLAB_0.INI", "slab_name=S12\n");
    memory_file("SLAB_ATTR_0.INI", "hanni_sw=0\nteityaku_sw=0\n");
    line(20, 300, 620, 300);
    leave_panel();
    s.click(300, 300).click(300, 250);
    s.right_click();     // no leader
    s.click(400, 100);   // the name there
    end_run();
    const std::string dump = s.dump();
    const auto names = slab_texts(dump, kNameLayer);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "S12");
    EXPECT_NE(dump.find("at=(400,100)"), std::string::npos) << dump;
}

TEST_F(SlabCommand, RangePointsLimitThePlacement)
{
    memory_file("SLAB_ATTR_0.INI", "name_sw=0\nteityaku_sw=0\n");
    line(20, 300, 620, 300);
    leave_panel();
    s.click(300, 300).click(300, 250);
    s.click(100, 260).click(500, 240);  // projected onto the running bar
    s.right_click();                    // no leader
    end_run();
    const auto running = slab_on(edges(), kRunningLayer, false);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].x1, 100);
    EXPECT_EQ(running[0].x2, 500);
    EXPECT_EQ(running[0].y1, 290);
}

TEST_F(SlabCommand, AnchorageOnlyHooksBothEndsOfAPickedBar)
{
    line(100, 300, 500, 300, 5);  // a running bar
    line(90, 100, 90, 450);        // the face at its start
    // "定着のみ": the third option button of row 0.
    const plugin_test::PanelPoint mode = plugin_test::panel_cell(kSlabPanelRows, 17, 0);
    s.click(mode.x, mode.y);
    leave_panel();
    s.click(300, 300);           // the bar
    s.right_click();             // no hook at its start (no face) ...
    s.click(90, 200);            // ... then the end's face (the same wall)
    s.click(95, 350);            // the position: down the sheet
    end_run();
    const auto all = edges();
    const auto bends = slab_on(all, kRunningLayer, true);
    ASSERT_EQ(bends.size(), 1u);
    EXPECT_EQ(bends[0].r, 50);
    EXPECT_EQ(setting("SURABU", "SURABU", "making_mode", -1), 2);
}

TEST_F(SlabCommand, HookOnTheBarLineIsRefused)
{
    line(100, 300, 500, 300, 5);
    line(90, 100, 90, 450);
    const plugin_test::PanelPoint mode = plugin_test::panel_cell(kSlabPanelRows, 17, 0);
    s.click(mode.x, mode.y);
    leave_panel();
    s.click(300, 300);
    s.click(90, 200);
    s.click(200, 300);  // on the bar: refused
    s.click(95, 350);
    s.right_click();     // the other end: none
    end_run();
    EXPECT_EQ(slab_on(edges(), kRunningLayer, true).size(), 1u);
    EXPECT_EQ(seen().warnings, 1);
}

TEST_F(SlabCommand, LeadersOnlyTurnWithCtrl)
{
    const plugin_test::PanelPoint mode = plugin_test::panel_cell(kSlabPanelRows, 9, 0);
    s.click(mode.x, mode.y);
    leave_panel();
    s.click(100, 300).click(500, 300);  // the bar direction: 0 degrees
    s.click(300, 300, false, true);     // Ctrl: quadrant 1
    s.click(300, 300, false, true);     // Ctrl: quadrant 2
    s.input().click(300, 300, 2, false, true);  // Ctrl with the right button: back to 1
    s.click(300, 300);                          // the anchor
    s.click(300, 150);                          // the height
    s.right_click();                            // back to the bar direction
    end_run();
    EXPECT_EQ(setting("SURABU", "SURABU", "syougen", -1), 1);
    const auto circles = slab_on(edges(), kLeaderLayer, true);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].x1, 300);
}

double slab_ini(const std::string& text, const char* key)
{
    const std::string k = std::string("\n") + key + "=";
    const size_t at = ("\n" + text).find(k);
    return at == std::string::npos ? -99999 : std::atof(text.c_str() + at + k.size() - 1);
}

TEST_F(SlabCommand, ChoosingABarMemorySavesTheOldOneFirst)
{
    write_settings("SURABU", "[SURABU]\r\nslab_mem_number1=3\r\n");
    memory_file("SLAB_12.INI", "tate_a=350\nyoko_d=2\nslab_name=S12\n");
    // "12": the third button of row 6 (columns 6-7).
    const plugin_test::PanelPoint twelve = plugin_test::panel_cell(kSlabPanelRows, 6, 6);
    s.click(twelve.x, twelve.y);
    s.right_click();
    run("SURABU", "SURABU.DLL");
    // Memory 3 written first, with the tables' defaults, keys in order.
    const std::string three = memory_text("SLAB_3.INI");
    const size_t d = three.find("tate_d"), yd = three.find("yoko_d"), a = three.find("tate_a"),
                 ya = three.find("yoko_a"), n = three.find("slab_name");
    EXPECT_TRUE(d < yd && yd < a && a < ya && ya < n && n != std::string::npos) << three;
    EXPECT_EQ(slab_ini(three, "tate_a"), 200);
    EXPECT_NE(three.find("slab_name=S?"), std::string::npos) << three;
    // Memory 12 read: its pitch is on the panel, and it is saved back.
    ASSERT_FALSE(seen().panel_polls.empty());
    EXPECT_NE(seen().panel_polls.back().values.find("r3 c17 350"), std::string::npos)
        << seen().panel_polls.back().values;
    const std::string twelve_text = memory_text("SLAB_12.INI");
    EXPECT_EQ(slab_ini(twelve_text, "tate_a"), 350);
    EXPECT_EQ(slab_ini(twelve_text, "yoko_d"), 2);
    EXPECT_EQ(setting("SURABU", "SURABU", "slab_mem_number1", -1), 12);
    // Missing files give the tables' defaults, written in the table's order.
    const std::string attr = memory_text("SLAB_ATTR_0.INI");
    EXPECT_EQ(slab_ini(attr, "tate_layer"), 102);
    EXPECT_EQ(slab_ini(attr, "teityaku_rr"), 5);
    EXPECT_EQ(slab_ini(attr, "teityaku_dist"), 1.2);
    EXPECT_LT(attr.find("hikidasi_dbl_sw"), attr.find("tanbu_dist"));
    EXPECT_LT(attr.find("teityaku_rr"), attr.find("yoko_layer"));
    EXPECT_LT(attr.find("hikidasi_layer"), attr.find("name_layer"));
}

TEST_F(SlabCommand, ChoosingAnAttributeMemorySavesTheOldOneFirst)
{
    write_settings("SURABU", "[SURABU]\r\nslab_mem_number2=1\r\n");
    memory_file("SLAB_ATTR_1.INI", "sukima=3\n");
    memory_file("SLAB_ATTR_6.INI", "sukima=7\nyoko_layer=300\n");
    // "６" of row 18 (columns 2-17, two columns each): columns 14-15.
    const plugin_test::PanelPoint six = plugin_test::panel_cell(kSlabPanelRows, 14, 18);
    s.click(six.x, six.y);
    s.right_click();
    run("SURABU", "SURABU.DLL");
    EXPECT_EQ(slab_ini(memory_text("SLAB_ATTR_1.INI"), "sukima"), 3);
    EXPECT_EQ(slab_ini(memory_text("SLAB_ATTR_1.INI"), "kaburi_2"), 2);
    EXPECT_EQ(slab_ini(memory_text("SLAB_ATTR_6.INI"), "sukima"), 7);
    // A layer out of range is brought into the panel's range.
    EXPECT_EQ(slab_ini(memory_text("SLAB_ATTR_6.INI"), "yoko_layer"), 200);
    EXPECT_EQ(setting("SURABU", "SURABU", "slab_mem_number2", -1), 6);
}

std::string slab_states(const std::string& controls, int key)
{
    std::string out;
    std::istringstream in(controls);
    const std::string want = " k" + std::to_string(key) + " ";
    for (std::string l; std::getline(in, l);)
        if ((l + " ").find(want) != std::string::npos) out += l.substr(0, l.find(' ')) + ";";
    return out;
}

TEST_F(SlabCommand, CoverRulesGreyTheCoverControls)
{
    struct Case {
        const char* attrs;
        bool side, outer, inner;
    };
    const Case cases[] = {
        {"kaburi_sw=0\n", false, false, false},
        {"kaburi_sw=1\nkaburi_type=0\n", true, true, false},
        {"kaburi_sw=1\nkaburi_type=1\n", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        seen().panel_polls.clear();
        memory_file("SLAB_ATTR_0.INI", c.attrs);
        s.right_click();
        run("SURABU", "SURABU.DLL");
        ASSERT_FALSE(seen().panel_polls.empty());
        const std::string controls = seen().panel_polls.back().controls;
        const std::string side = slab_states(controls, 206), outer = slab_states(controls, 201),
                          inner = slab_states(controls, 202);
        ASSERT_FALSE(side.empty()) << controls;
        const std::string on = slab_states(controls, 209);  // the name field: always on
        ASSERT_FALSE(on.empty());
        const std::string enabled = on.substr(0, on.find(';'));
        EXPECT_EQ(side.find(enabled) == 0, c.side) << side;
        EXPECT_EQ(outer.find(enabled) == 0, c.outer) << outer;
        EXPECT_EQ(inner.find(enabled) == 0, c.inner) << inner;
    }
}

TEST_F(SlabCommand, SwapAndTakeOverExchangeSymbolsAndPitches)
{
    memory_file("SLAB_0.INI", "tate_d=1\ntate_a=150\nyoko_d=3\nyoko_a=250\n");
    // "入替" between rows 3 and 4 at columns 28-31.
    const plugin_test::PanelPoint swap = plugin_test::panel_pixel(
        kSlabPanelRows, 29.5 * plugin_test::panel_cell_width(), 4 * plugin_test::panel_row_height());
    s.click(swap.x, swap.y);
    s.right_click();
    run("SURABU", "SURABU.DLL");
    std::string m = memory_text("SLAB_0.INI");
    EXPECT_EQ(slab_ini(m, "tate_d"), 3) << m;
    EXPECT_EQ(slab_ini(m, "tate_a"), 250) << m;
    EXPECT_EQ(slab_ini(m, "yoko_d"), 1) << m;
    EXPECT_EQ(slab_ini(m, "yoko_a"), 150) << m;
    // The take-over button of row 3 copies the running bar's values.
    const plugin_test::PanelPoint take = plugin_test::panel_cell(kSlabPanelRows, 6, 3);
    s.click(take.x, take.y);
    s.right_click();
    run("SURABU", "SURABU.DLL");
    m = memory_text("SLAB_0.INI");
    EXPECT_EQ(slab_ini(m, "tate_d"), 1) << m;
    EXPECT_EQ(slab_ini(m, "tate_a"), 150) << m;
    EXPECT_EQ(slab_ini(m, "yoko_d"), 1) << m;
    EXPECT_EQ(slab_ini(m, "yoko_a"), 150) << m;
}

TEST_F(SlabCommand, TheScaleFieldShowsTheDrawingsOwnScale)
{
    z->print_scale = 30;
    s.right_click();
    run("SURABU", "SURABU.DLL");
    ASSERT_FALSE(seen().panel_polls.empty());
    // "縮尺1/": the number field of row 14 at columns 20-23, bound to the
    // drawing's scale itself.
    EXPECT_NE(seen().panel_polls.back().values.find("r14 c20 30"), std::string::npos)
        << seen().panel_polls.back().values;
}

TEST_F(SlabCommand, SymbolsComeFromTheSymbolDrawingLeftToRight)
{
    // The installed drawing's symbols give the symbol lists.
    s.right_click();
    run("SURABU", "SURABU.DLL");
    ASSERT_FALSE(seen().panel_polls.empty());
    const std::string controls = seen().panel_polls.back().controls;
    EXPECT_NE(controls.find("t14"), std::string::npos) << controls;
    // A missing symbol drawing leaves no list and the command going on.
    platform::test::write_text(s.install().program + "plugins/detail/SLAB_KIGOU.GYW", "");
    seen().panel_polls.clear();
    s.right_click();
    run("SURABU", "SURABU.DLL");
    ASSERT_FALSE(seen().panel_polls.empty());
    const std::string bare = seen().panel_polls.back().controls;
    EXPECT_EQ(std::count(bare.begin(), bare.end(), '\n') + 2,
              std::count(controls.begin(), controls.end(), '\n'));
}

}  // namespace
