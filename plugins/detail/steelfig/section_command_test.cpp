// KOUZAI_H_FIG as a user runs it: the panel left with a click beside it,
// copies placed with clicks (Ctrl with a click turns the drag image), the
// right button back to the panel and again to end; the kinds' memories
// kept in the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "platform/gfx/device_context.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"
#include "plugins/detail/detail_test_support.h"
#include "plugins/detail/outline_test_support.h"

namespace {

using detail_test::DetailTest;
using plugin_test::seen;
using outline_test::Edge;

constexpr double kSteelBesideX = 600, kSteelBesideY = 450;
constexpr int kSteelPanelRows = 18;

std::string steel_cp(const char* utf8) { return platform::utf8_to_cp932(utf8); }

struct SteelBox {
    double x1 = 1e18, y1 = 1e18, x2 = -1e18, y2 = -1e18;
};

SteelBox steel_box_of(const std::vector<Edge>& edges)
{
    SteelBox b;
    for (const Edge& e : edges) {
        if (e.arc) {
            for (const auto& p : outline_test::edge_points(e, 1e-9)) {
                b.x1 = std::min(b.x1, p.first), b.x2 = std::max(b.x2, p.first);
                b.y1 = std::min(b.y1, p.second), b.y2 = std::max(b.y2, p.second);
            }
        } else {
            b.x1 = std::min({b.x1, e.x1, e.x2}), b.x2 = std::max({b.x2, e.x1, e.x2});
            b.y1 = std::min({b.y1, e.y1, e.y2}), b.y2 = std::max({b.y2, e.y1, e.y2});
        }
    }
    return b;
}

class SteelCommand : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        // The template beside the library, as the install has it.
        platform::test::write_text(
            s.install().program + "plugins/detail/KOUZAI_FIG.GYW",
            platform::test::read_text(std::string(QV_SOURCE_DIR) + "/data/system/plugins/detail/KOUZAI_FIG.GYW"));
    }
    // Settings lines (UTF-8, "[section]" lines included).
    void settings_text(const std::string& utf8_lines)
    {
        std::string text;
        for (char c : steel_cp(utf8_lines.c_str())) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("STEELFIG", text + "\r\n");
    }
    // Placement started beside the panel, copies at the points, the right
    // button back to the panel and again to end.
    void place_at(std::initializer_list<std::pair<double, double>> points)
    {
        s.click(kSteelBesideX, kSteelBesideY);
        for (const auto& p : points) s.click(p.first, p.second);
        s.right_click().right_click();
        run("KOUZAI_H_FIG", "STEELFIG.DLL");
    }
    double steel_setting(const char* section_utf8, const char* key, double fallback)
    {
        return setting("STEELFIG", steel_cp(section_utf8).c_str(), key, fallback);
    }
    plugin_test::PanelPoint cell(double column, double row)
    {
        return plugin_test::panel_cell(kSteelPanelRows, column, row);
    }
};

TEST_F(SteelCommand, FirstRunPlacesTheDefaultHSectionCentredOnTheClick)
{
    place_at({{300, 250}});
    const auto edges = outline_test::dump_edges(s.dump());
    ASSERT_EQ(edges.size(), 16u);
    EXPECT_EQ(outline_test::count_arcs(edges), 4);
    for (const Edge& e : edges) {
        EXPECT_EQ(e.layer, 100);
        EXPECT_EQ(e.colour, 6);
        EXPECT_EQ(e.group, edges[0].group);
    }
    const SteelBox b = steel_box_of(edges);
    EXPECT_NEAR(b.x1, 225, 0.5);
    EXPECT_NEAR(b.x2, 375, 0.5);
    EXPECT_NEAR(b.y1, 100, 0.5);
    EXPECT_NEAR(b.y2, 400, 0.5);
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_EQ(seen().warnings, 0);
    // What the first run leaves in the settings file.
    EXPECT_EQ(setting("STEELFIG", "KOUZAI_H_FIG", "fig_code", 0), 300);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "quick_mem_number", -1), 0);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "a-0", 0), 300);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "t1-0", 0), 6.5);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "origin-0", 0), 5);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "layer_num", 0), 100);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "color_num", 0), 6);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "center_sw", -1), 0);
}

TEST_F(SteelCommand, AMissingOrUnreadableTemplateOnlyLeavesThePictureOut)
{
    const std::string path = s.install().program + "plugins/detail/KOUZAI_FIG.GYW";
    for (const char* content : {"", "not a drawing at all"}) {
        SCOPED_TRACE(content);
        z->slot_array[0][0] = 0xFFFF;
        std::remove(path.c_str());
        if (content[0] != '\0') platform::test::write_text(path, content);
        place_at({{300, 250}});
        EXPECT_EQ(outline_test::dump_edges(s.dump()).size(), 16u);
        EXPECT_TRUE(s.install().messages.shown.empty());
        EXPECT_EQ(seen().warnings, 0);
    }
}

TEST_F(SteelCommand, EachCopyIsANewGroup)
{
    place_at({{200, 250}, {450, 250}});
    const auto edges = outline_test::dump_edges(s.dump());
    ASSERT_EQ(edges.size(), 32u);
    EXPECT_NE(edges[0].group, edges[16].group);
    EXPECT_EQ(edges[15].group, edges[0].group);
}

TEST_F(SteelCommand, CopiesGoOnWhileTheDrawingGrows)
{
    // 400 copies of 16 primitives outgrow the new drawing's room: every
    // copy whole, each its own group, in the order placed.
    s.click(kSteelBesideX, kSteelBesideY);
    for (int i = 0; i < 400; ++i) s.click(100 + i % 20 * 20, 100 + i / 20 * 15);
    s.right_click().right_click();
    run("KOUZAI_H_FIG", "STEELFIG.DLL");
    const auto edges = outline_test::dump_edges(s.dump());
    ASSERT_EQ(edges.size(), 400u * 16);
    for (size_t i = 0; i < edges.size(); ++i) ASSERT_EQ(edges[i].group, edges[i / 16 * 16].group) << i;
    for (size_t c = 1; c < 400; ++c) ASSERT_EQ(edges[c * 16].group, edges[0].group + static_cast<int>(c)) << c;
    // The last copy centred on its click.
    const SteelBox b = steel_box_of(std::vector<Edge>(edges.end() - 16, edges.end()));
    EXPECT_NEAR((b.x1 + b.x2) / 2, 100 + 19 * 20, 0.5);
    EXPECT_NEAR((b.y1 + b.y2) / 2, 100 + 19 * 15, 0.5);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(SteelCommand, ReferencePointsAndOffsetsMoveTheOutline)
{
    struct Case {
        int origin;
        const char* offset;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {0, "", 300, -50, 450, 250},     // bottom-left corner on the click
        {10, "", 150, 250, 300, 550},    // top-right corner
        {5, "offset_x_sw=1\noffset_x_val=100\n", 325, 100, 475, 400},
        {5, "offset_x_sw=0\noffset_x_val=100\n", 225, 100, 375, 400},
        {1, "offset_y_sw=1\noffset_y_val=20\n", 225, -70, 375, 230},  // bottom middle, 20 up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        z->slot_array[0][0] = 0xFFFF;
        settings_text(std::string("[Ｈ形鋼]\norigin-0=") + std::to_string(c.origin) + "\n" + c.offset);
        place_at({{300, 250}});
        const SteelBox b = steel_box_of(outline_test::dump_edges(s.dump()));
        EXPECT_NEAR(b.x1, c.x1, 0.5);
        EXPECT_NEAR(b.y1, c.y1, 0.5);
        EXPECT_NEAR(b.x2, c.x2, 0.5);
        EXPECT_NEAR(b.y2, c.y2, 0.5);
    }
}

// The direction of the bottom flange's outer face (the first row) as seen,
// degrees.
double steel_first_line_angle(const std::string& dump)
{
    const auto edges = outline_test::dump_edges(dump);
    if (edges.empty()) return -1;
    const double a = std::atan2(-(edges[0].y2 - edges[0].y1), edges[0].x2 - edges[0].x1) * 180 / 3.141592653589793;
    return a < 0 ? a + 360 : a;
}

TEST_F(SteelCommand, CtrlWithAClickTurnsTheDragImageByTheStep)
{
    struct Case {
        int angle_sw;
        bool ctrl;
        double expected;
    };
    // The step 45 turns with Ctrl whether the box is on or off; the box
    // on starts at the angle.
    const Case cases[] = {{0, false, 0}, {0, true, 45}, {1, false, 45}, {1, true, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle_sw << " " << c.ctrl);
        z->slot_array[0][0] = 0xFFFF;
        settings_text(std::string("[Ｈ形鋼]\nangle_sw=") + std::to_string(c.angle_sw) + "\n");
        s.click(kSteelBesideX, kSteelBesideY);
        if (c.ctrl) s.click(350, 300, false, true);
        s.click(300, 250).right_click().right_click();
        run("KOUZAI_H_FIG", "STEELFIG.DLL");
        const auto edges = outline_test::dump_edges(s.dump());
        ASSERT_EQ(edges.size(), 16u);
        EXPECT_NEAR(steel_first_line_angle(s.dump()), c.expected, 0.5);
        // Turned about the clicked point: the centre stays there.
        const SteelBox b = steel_box_of(edges);
        EXPECT_NEAR((b.x1 + b.x2) / 2, 300, 1);
        EXPECT_NEAR((b.y1 + b.y2) / 2, 250, 1);
    }
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(SteelCommand, MirroredAngleHasItsHeelAtTheRight)
{
    for (int mirrored : {0, 1}) {
        SCOPED_TRACE(mirrored);
        z->slot_array[0][0] = 0xFFFF;
        settings_text(std::string("[KOUZAI_H_FIG]\nfig_code=301\n[山形鋼]\nhanten_sayuu-0=") +
                      std::to_string(mirrored) + "\nt1-0=10\nr1-0=10\nr2-0=7\n");
        place_at({{300, 250}});
        const auto edges = outline_test::dump_edges(s.dump());
        ASSERT_EQ(edges.size(), 9u);
        // The heel's vertical face: the line of the whole height (300).
        double heel_x = -1;
        for (const Edge& e : edges)
            if (!e.arc && e.x1 == e.x2 && std::fabs(e.y2 - e.y1) == 300) heel_x = e.x1;
        EXPECT_EQ(heel_x, mirrored ? 375 : 225);
    }
}

TEST_F(SteelCommand, OwnLayerAndColourOrTheActiveOnes)
{
    z->active_layer = 7;
    z->active_color = 3;
    settings_text("[Ｈ形鋼]\nlayer_sw=0\ncolor_sw=0\ncenter_sw=1\ncenter_layer_sw=1\ncenter_color_sw=0\ncenter_style=4\n");
    place_at({{300, 250}});
    const auto edges = outline_test::dump_edges(s.dump());
    ASSERT_EQ(edges.size(), 18u);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(edges[i].layer, 7);
        EXPECT_EQ(edges[i].colour, 3);
    }
    // The centre cross: 100 mm lines through the centre, layer 198.
    for (size_t i = 16; i < 18; ++i) {
        EXPECT_EQ(edges[i].layer, 198);
        EXPECT_EQ(edges[i].colour, 3);
        EXPECT_EQ(edges[i].style, 4);
        EXPECT_EQ(std::hypot(edges[i].x2 - edges[i].x1, edges[i].y2 - edges[i].y1), 100);
    }
    // The panel shows the active layer (key 202) where the own one is off,
    // the own layer field (203) greyed in its place.
    ASSERT_FALSE(seen().panel_polls.empty());
    const std::string& controls = seen().panel_polls.back().controls;
    int active_shown = 0, own_greyed = 0;
    std::istringstream in(controls);
    for (std::string l; std::getline(in, l);) {
        if (l.find(" r15 ") == std::string::npos) continue;
        if (l.find(" k202") != std::string::npos && l[0] == '1') ++active_shown;
        if (l.find(" k203") != std::string::npos && l[0] == '2') ++own_greyed;
    }
    EXPECT_EQ(active_shown, 2);  // the text and the active layer
    EXPECT_EQ(own_greyed, 2);    // the caption and the own field
}

// The first column of the control of a row and type in a control-table
// dump, or -1.
int steel_control_column(const std::string& controls, int row, int type)
{
    std::istringstream in(controls);
    for (std::string l; std::getline(in, l);) {
        int state = 0, r = 0, first = 0, last = 0, t = 0;
        if (std::sscanf(l.c_str(), "%d r%d %d-%d t%d", &state, &r, &first, &last, &t) == 5 && r == row && t == type)
            return first;
    }
    return -1;
}

TEST_F(SteelCommand, CopyButtonsTakeThePairedValue)
{
    // The B row's copy button (row 8) sets B := A, so the H is square.
    s.right_click();
    run("KOUZAI_H_FIG", "STEELFIG.DLL");
    ASSERT_FALSE(seen().panel_polls.empty());
    const int copy = steel_control_column(seen().panel_polls.back().controls, 8, 4);
    ASSERT_GE(copy, 0);
    const plugin_test::PanelPoint at = cell(copy, 8);
    s.click(at.x, at.y);
    place_at({{300, 250}});
    const SteelBox b = steel_box_of(outline_test::dump_edges(s.dump()));
    EXPECT_NEAR(b.x2 - b.x1, 300, 0.5);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "b-0", 0), 300);
}

// The panel's picture as the last refresh found it.
std::vector<platform::ColorRef> g_steel_picture;
int (*g_steel_refresh_kept)(int) = nullptr;
int steel_watch_refresh(int row)
{
    const int r = g_steel_refresh_kept(row);
    Xval* x = host_xval();
    g_steel_picture.clear();
    HostDC picture = x->panel_bar->image_dc != nullptr ? x->panel_bar->image_dc : offscreen_bitmap_dc(x->panel_bar->image);
    auto* dc = static_cast<platform::DeviceContext*>(picture);
    const int w = 21 * plugin_test::panel_cell_width(), h = kSteelPanelRows * plugin_test::panel_row_height();
    for (int py = 0; dc != nullptr && py < h; ++py)
        for (int px = 0; px < w; ++px) g_steel_picture.push_back(dc->get_pixel(px, py) & 0xFFFFFF);
    return r;
}

TEST_F(SteelCommand, ChangingTheKindShowsItsPanelAsAFreshStartDoes)
{
    Xproc* t = host_xproc();
    g_steel_refresh_kept = t->panel_refresh_row;
    t->panel_refresh_row = &steel_watch_refresh;
    // The round pipe's panel as the command starts with it ...
    settings_text("[KOUZAI_H_FIG]\nfig_code=303\n");
    s.right_click();
    run("KOUZAI_H_FIG", "STEELFIG.DLL");
    const std::vector<platform::ColorRef> fresh = g_steel_picture;
    // ... and after a change from the H section by its hot spot.
    settings_text("[KOUZAI_H_FIG]\nfig_code=300\n");
    const plugin_test::PanelPoint pipe = plugin_test::panel_pixel(
        kSteelPanelRows, (0.5 + 4 * 3 + 2) * plugin_test::panel_cell_width(), plugin_test::panel_row_height());
    s.click(pipe.x, pipe.y).right_click();
    run("KOUZAI_H_FIG", "STEELFIG.DLL");
    t->panel_refresh_row = g_steel_refresh_kept;
    EXPECT_EQ(setting("STEELFIG", "KOUZAI_H_FIG", "fig_code", 0), 303);
    ASSERT_FALSE(fresh.empty());
    ASSERT_EQ(g_steel_picture.size(), fresh.size());
    size_t differing = 0;
    for (size_t i = 0; i < fresh.size(); ++i) differing += fresh[i] != g_steel_picture[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    // The picture of the template is there: not one colour.
    size_t other = 0;
    for (platform::ColorRef c : fresh) other += c != fresh[0] ? 1 : 0;
    EXPECT_GT(other, 500u);
}

TEST_F(SteelCommand, AKindWithoutOutlineDrawsOnlyTheCentreCross)
{
    settings_text("[KOUZAI_H_FIG]\nfig_code=305\n");
    place_at({{300, 250}});
    EXPECT_TRUE(outline_test::dump_edges(s.dump()).empty());
    EXPECT_EQ(seen().warnings, 0);
    // No dimension rows on its panel.
    ASSERT_FALSE(seen().panel_polls.empty());
    for (int row = 3; row <= 8; ++row) EXPECT_EQ(steel_control_column(seen().panel_polls.back().controls, row, 11), -1);
    // With the centre cross switched on (its check box, row 16): the two
    // lines of the cross alone, centred on the click.
    z->slot_array[0][0] = 0xFFFF;
    const plugin_test::PanelPoint cross = cell(0, 16);
    s.click(cross.x, cross.y);
    place_at({{300, 250}});
    const auto edges = outline_test::dump_edges(s.dump());
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(std::hypot(edges[0].x2 - edges[0].x1, edges[0].y2 - edges[0].y1), 100);
    EXPECT_EQ((edges[0].x1 + edges[0].x2) / 2, 300);
    EXPECT_EQ(edges[1].x1, 300);
    // Nothing of such a kind is kept in the settings file but the kind.
    EXPECT_EQ(settings("STEELFIG").find("[]"), std::string::npos);
}

TEST_F(SteelCommand, MemoryZeroToThreeWritesTheZeroKeysAndReadsTheThreeKeys)
{
    settings_text("[Ｈ形鋼]\na-0=280\na-3=250\nb-3=125\n");
    // Memory "３" of the memory row (columns 8-9 of row 10), then a copy.
    const plugin_test::PanelPoint three = cell(8, 10);
    s.click(three.x, three.y);
    place_at({{300, 250}});
    const SteelBox b = steel_box_of(outline_test::dump_edges(s.dump()));
    EXPECT_NEAR(b.y2 - b.y1, 250, 0.5);
    EXPECT_NEAR(b.x2 - b.x1, 125, 0.5);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "quick_mem_number", -1), 3);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "a-0", 0), 280);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "a-3", 0), 250);
    // Absent keys of memory 3 are the defaults.
    EXPECT_EQ(steel_setting("Ｈ形鋼", "t1-3", 0), 6.5);
}

TEST_F(SteelCommand, EachKindKeepsItsOwnMemoryNumberAndSettings)
{
    settings_text("[Ｈ形鋼]\nquick_mem_number=2\nlayer_num=50\na-2=222\n[鋼管]\nquick_mem_number=4\nb-4=60\n"
                  "t1-4=4\nlayer_num=60\n");
    // The hot spot of the round pipe (the fourth kind) in the top band.
    const plugin_test::PanelPoint pipe = plugin_test::panel_pixel(
        kSteelPanelRows, (0.5 + 4 * 3 + 2) * plugin_test::panel_cell_width(), plugin_test::panel_row_height());
    s.click(pipe.x, pipe.y);
    place_at({{300, 250}});
    const auto edges = outline_test::dump_edges(s.dump());
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0].r, 30);
    EXPECT_EQ(edges[1].r, 26);
    EXPECT_EQ(edges[0].layer, 60);
    EXPECT_EQ(edges[0].x1, 300);
    EXPECT_EQ(edges[0].y1, 250);
    EXPECT_EQ(setting("STEELFIG", "KOUZAI_H_FIG", "fig_code", 0), 303);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "quick_mem_number", -1), 2);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "a-2", 0), 222);
    EXPECT_EQ(steel_setting("Ｈ形鋼", "layer_num", 0), 50);
    EXPECT_EQ(steel_setting("鋼管", "quick_mem_number", -1), 4);
    EXPECT_EQ(steel_setting("鋼管", "a-4", 0), 60);  // a pipe's height is its diameter
}

TEST_F(SteelCommand, OutlinesWithoutADefinedShapeOrOutOfRangeAreRefused)
{
    // The channel's toe construction has no result (t2 = cos 5° · r2
    // divides 0 by 0), and an outline too large for the drawing's
    // coordinates even at the origin: the click beside the panel is
    // refused with the warning sound and the panel stays; the right button
    // ends.
    char t2[64];
    std::snprintf(t2, sizeof t2, "%.17g", 6 * std::cos(3.141592653589793 / 36));
    const std::string refused[] = {
        std::string("[KOUZAI_H_FIG]\nfig_code=302\n[みぞ形]\nt2-0=") + t2 + "\nr2-0=6\n",
        "[Ｈ形鋼]\na-0=1000000000000\nb-0=1000000000000\n"};
    for (const std::string& lines : refused) {
        SCOPED_TRACE(lines);
        const int warned = seen().warnings;
        settings_text(lines);
        s.click(kSteelBesideX, kSteelBesideY).right_click();
        run("KOUZAI_H_FIG", "STEELFIG.DLL");
        EXPECT_TRUE(outline_test::dump_edges(s.dump()).empty());
        EXPECT_EQ(seen().warnings, warned + 1);
    }
    // One that fits at the origin but not turned by 45 degrees far from
    // it: that copy is refused, the next click places the unturned one.
    settings_text("[Ｈ形鋼]\na-0=3600000000\nb-0=3600000000\n");
    const int warned = seen().warnings;
    s.click(kSteelBesideX, kSteelBesideY).click(350, 300, false, true).click(300, 250);
    // Ctrl with the right button turns it back.
    s.input().click(350, 300, 2, false, true);
    s.click(300, 250).right_click().right_click();
    run("KOUZAI_H_FIG", "STEELFIG.DLL");
    EXPECT_EQ(seen().warnings, warned + 1);
    EXPECT_EQ(outline_test::dump_edges(s.dump()).size(), 16u);
    EXPECT_NEAR(steel_first_line_angle(s.dump()), 0, 0.01);
}

#if QV_HAVE_GEOS
TEST_F(SteelCommand, PlacedOutlinesPolygoniseToTheSectionAreas)
{
    // A thousandth of a millimetre a unit, so the dump's whole units carry
    // the outline closely.
    z->plot_scale = 0.001;
    struct Case {
        const char* lines;
        double area_mm2;
        int polygons;
    };
    const Case cases[] = {
        {"[Ｈ形鋼]\n", 4678.07, 1},
        {"[KOUZAI_H_FIG]\nfig_code=301\n[山形鋼]\na-0=100\nb-0=100\nt1-0=10\nr1-0=10\nr2-0=7\n", 1900.43, 1},
        {"[KOUZAI_H_FIG]\nfig_code=303\n[鋼管]\nb-0=100\nt1-0=5\n", 1492.26, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        z->slot_array[0][0] = 0xFFFF;
        settings_text(c.lines);
        place_at({{300, 250}});
        const outline_test::Rings r = outline_test::polygonise(outline_test::dump_edges(s.dump()), 1);
        EXPECT_EQ(r.polygons, c.polygons);
        EXPECT_EQ(r.dangles + r.cuts + r.invalid, 0);
        EXPECT_NEAR(r.area * 1e-6, c.area_mm2, c.area_mm2 * 1e-4);
    }
}
#endif

}  // namespace
