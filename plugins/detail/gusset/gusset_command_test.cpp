// GUSSET as a user runs it: the panel left with a click beside it, the
// mode's picks and points, the right button back to the panel and again to
// end; connections on axis lines read back from their parameter texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "main/host/table/xproc.h"
#include "plugins/detail/detail_test_support.h"
#include "plugins/detail/outline_test_support.h"

namespace {

using detail_test::DetailTest;
using outline_test::Edge;
using plugin_test::seen;

constexpr int kGussetPanelRows = 20;
constexpr double kGussetBesideX = 630, kGussetBesideY = 470;
constexpr int kShin = 100, kDtext = 101, kBolt = 102, kBo = 103, kPlate = 104;

struct GussetText {
    int index = -1;
    std::string text;
    double x = 0, y = 0;
    int layer = 0, group = 0;
};

std::vector<GussetText> gusset_texts(const std::string& dump)
{
    std::vector<GussetText> out;
    std::istringstream in(dump);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("text ", 0) != 0) continue;
        GussetText t;
        std::sscanf(l.c_str() + l.find("at="), "at=(%lf,%lf)", &t.x, &t.y);
        std::sscanf(l.c_str() + l.find("layer="), "layer=%d group=%d", &t.layer, &t.group);
        const size_t q = l.find('"');
        t.text = l.substr(q + 1, l.rfind('"') - q - 1);
        out.push_back(t);
    }
    return out;
}

std::vector<Edge> gusset_on(const std::vector<Edge>& edges, int layer)
{
    std::vector<Edge> out;
    for (const Edge& e : edges)
        if (e.layer == layer) out.push_back(e);
    return out;
}

class GussetCommand : public DetailTest {
protected:
    int line(double x1, double y1, double x2, double y2, int layer = kShin, int group = 1)
    {
        return host_xproc()->host_add_line(z, nullptr, 0, x1, y1, x2, y2, layer, group, 1, 1);
    }
    int text(const char* t, double x, double y, int layer = kDtext, int group = 7)
    {
        return host_xproc()->host_add_text(z, nullptr, 0, t, -1, x, y, 3, 3, 0, 0, 0, 1, layer, group, 15, 1);
    }
    void settings_text(const std::string& lines)
    {
        std::string t = "[GUSSET]\r\n";
        for (char c : lines) t += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("GUSSET", t);
    }
    // The panel left beside it, the clicks of the mode, and the right
    // button back to the panel and again to end.
    void mode_clicks(std::initializer_list<std::pair<double, double>> points, int right_clicks = 2)
    {
        s.click(kGussetBesideX, kGussetBesideY);
        for (const auto& p : points) s.click(p.first, p.second);
        for (int i = 0; i < right_clicks; ++i) s.right_click();
        run("GUSSET", "GUSSET.DLL");
    }
    plugin_test::PanelPoint cell(double column, double row) { return plugin_test::panel_cell(kGussetPanelRows, column, row); }
    double gusset_setting(const char* key, double fallback) { return setting("GUSSET", "GUSSET", key, fallback); }
};

TEST_F(GussetCommand, TransformOnABareAxisWritesTheTextAndTheFigure)
{
    line(300, 200, 620, 200);
    mode_clicks({{610, 200}});
    const std::string dump = s.dump();
    const std::vector<GussetText> texts = gusset_texts(dump);
    ASSERT_EQ(texts.size(), 1u) << dump;
    // The right-hand end: side 1; the text 100 mm into the axis.
    EXPECT_EQ(texts[0].text, "GUSSET[ 80, 8, 40, 60, 3, 30, 40, 1, 200]");
    EXPECT_EQ(texts[0].layer, kDtext);
    EXPECT_DOUBLE_EQ(texts[0].x, 520);
    EXPECT_DOUBLE_EQ(texts[0].y, 200);
    const auto edges = outline_test::dump_edges(dump);
    const auto member = gusset_on(edges, kBo), bolts = gusset_on(edges, kBolt), plate = gusset_on(edges, kPlate);
    ASSERT_EQ(member.size(), 4u);
    EXPECT_EQ(bolts.size(), 12u);
    EXPECT_EQ(plate.size(), 3u);
    EXPECT_EQ(outline_test::count_arcs(bolts), 6);
    for (const auto* set : {&member, &bolts, &plate})
        for (const Edge& e : *set) EXPECT_EQ(e.group, texts[0].group);
    // The member's end 200 mm from the axis end, across the member.
    EXPECT_DOUBLE_EQ(member[0].x1, 420);
    EXPECT_DOUBLE_EQ(member[0].x2, 420);
    EXPECT_DOUBLE_EQ(std::fabs(member[0].y2 - member[0].y1), 80);
    // The first bolt 40 mm into the member, toward the axis's middle.
    double first_bolt = 1e9;
    for (const Edge& e : bolts)
        if (e.arc) first_bolt = std::min(first_bolt, std::fabs(e.x1 - 420));
    EXPECT_DOUBLE_EQ(first_bolt, 40);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(GussetCommand, AnotherEndsConnectionAndAUsersLineInTheGroupStay)
{
    // Hidden texts 2 mm high, so that they lie beside their axis ends.
    settings_text("hreal=2\nwreal=2\n");
    line(300, 200, 620, 200);
    mode_clicks({{610, 200}, {310, 200}});
    auto texts = gusset_texts(s.dump());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].group, texts[1].group);
    EXPECT_EQ(texts[1].text, "GUSSET[ 80, 8, 40, 60, 3, 30, 40,-1, 200]");
    // A user's line in the right connection's group, on a layer of its own.
    line(500, 100, 600, 100, 5, texts[0].group);
    const size_t before = outline_test::dump_edges(s.dump()).size();
    // Transform again on the left end: only its figure is drawn anew.
    mode_clicks({{310, 200}});
    const auto edges = outline_test::dump_edges(s.dump());
    EXPECT_EQ(edges.size(), before);
    EXPECT_EQ(gusset_on(edges, 5).size(), 1u);
    int right = 0;
    for (const Edge& e : edges) right += e.group == texts[0].group && e.layer != 5;
    EXPECT_EQ(right, 19);
}

TEST_F(GussetCommand, GetShowsTheTextsValuesOnThePanel)
{
    line(300, 200, 620, 200);
    text("GUSSET[ 90, 9, 45, 70, 4, 20, 30, 1, 300]", 520, 205);
    settings_text("act_mode=0\n");
    mode_clicks({{520, 205}}, 1);
    // The panel then shows them and keeps them in the memory at the end.
    EXPECT_EQ(gusset_setting("width-0", 0), 90);
    EXPECT_EQ(gusset_setting("honsuu-0", 0), 4);
    EXPECT_EQ(gusset_setting("bolt_kei2-0", 0), 30);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(GussetCommand, GetOnAnAxisOrOnNothing)
{
    line(300, 200, 620, 200);
    text("gusset[90,9,45,70,4,20,30,1,300]", 590, 195);
    settings_text("act_mode=0\n");
    // Nothing there: the warning sound and the prompt again; then the axis.
    mode_clicks({{400, 400}, {600, 200}}, 1);
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(gusset_setting("width-0", 0), 90);
}

TEST_F(GussetCommand, MoveGivenUpKeepsTheTextAndTransformDrawsAtTheKeptSetback)
{
    line(300, 200, 620, 200);
    mode_clicks({{610, 200}});
    ASSERT_EQ(outline_test::dump_edges(s.dump()).size(), 20u);
    // Move: pick, then the right button at "鋼材位置".
    settings_text("act_mode=2\n");
    mode_clicks({{610, 200}}, 3);
    EXPECT_EQ(outline_test::dump_edges(s.dump()).size(), 1u);
    ASSERT_EQ(gusset_texts(s.dump()).size(), 1u);
    // Transform on the text: the figure again 200 mm from the end.
    settings_text("act_mode=1\n");
    mode_clicks({{520, 200}});
    const auto member = gusset_on(outline_test::dump_edges(s.dump()), kBo);
    ASSERT_EQ(member.size(), 4u);
    EXPECT_DOUBLE_EQ(member[0].x1, 420);
}

TEST_F(GussetCommand, MoveToANewPointKeepsTheNewSetback)
{
    line(300, 200, 620, 200);
    mode_clicks({{610, 200}});
    settings_text("act_mode=2\n");
    mode_clicks({{610, 200}, {500, 230}}, 2);
    const auto texts = gusset_texts(s.dump());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "GUSSET[ 80, 8, 40, 60, 3, 30, 40, 1, 120]");
    const auto member = gusset_on(outline_test::dump_edges(s.dump()), kBo);
    ASSERT_EQ(member.size(), 4u);
    EXPECT_DOUBLE_EQ(member[0].x1, 500);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(GussetCommand, RewriteTakesThePanelsSizesAndKeepsThePlace)
{
    line(300, 200, 620, 200);
    mode_clicks({{610, 200}});
    settings_text("act_mode=3\nwidth-0=100\nhonsuu-0=2\n");
    mode_clicks({{610, 200}}, 3);
    const auto texts = gusset_texts(s.dump());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "GUSSET[ 100, 8, 40, 60, 2, 30, 40, 1, 200]");
}

TEST_F(GussetCommand, BoltRowWithEdgeLinesCentredOnTheFirstClick)
{
    settings_text("act_mode=4\nmgu_bolt_hashi=1\n");
    mode_clicks({{400, 300}, {500, 300}}, 3);
    const auto edges = outline_test::dump_edges(s.dump());
    ASSERT_EQ(edges.size(), 2u + 3 * 4);
    int circles15 = 0, circles20 = 0;
    double low = 1e9, high = -1e9;
    for (const Edge& e : edges) {
        EXPECT_EQ(e.layer, kBolt);
        EXPECT_EQ(e.group, edges[0].group);
        if (e.arc) {
            circles15 += e.r == 15;
            circles20 += e.r == 20;
            continue;
        }
        low = std::min({low, e.x1, e.x2});
        high = std::max({high, e.x1, e.x2});
        if (e.x1 == e.x2) {
            EXPECT_DOUBLE_EQ(std::fabs(e.y2 - e.y1), 60);
        }
    }
    EXPECT_EQ(circles15, 3);
    EXPECT_EQ(circles20, 3);
    EXPECT_DOUBLE_EQ(low, 300);
    EXPECT_DOUBLE_EQ(high, 500);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(GussetCommand, ASetbackOutsideTheCoordinatesIsRefused)
{
    line(300, 200, 620, 200);
    text("GUSSET[ 80, 8, 40, 60, 3, 30, 40, 1, 1e12]", 520, 200);
    mode_clicks({{520, 200}});
    EXPECT_EQ(outline_test::dump_edges(s.dump()).size(), 1u);
    EXPECT_EQ(seen().warnings, 1);
}

TEST_F(GussetCommand, MemoriesAndTheBoltModeGreying)
{
    settings_text("width-3=55\n");
    const auto three = cell(3 + 2 * 3, 4), zero = cell(3, 4), bolts = cell(24, 11), get = cell(3, 1.5);
    s.click(three.x, three.y).click(zero.x, zero.y).click(three.x, three.y);
    s.click(bolts.x, bolts.y).click(get.x, get.y).right_click();
    run("GUSSET", "GUSSET.DLL");
    // Each poll sees the panel as the click before it left it.
    ASSERT_GE(seen().panel_polls.size(), 6u);
    auto shows = [&](size_t poll, const char* value) {
        return seen().panel_polls[poll].values.find(value) != std::string::npos;
    };
    EXPECT_TRUE(shows(0, "r5 c12 80\n"));
    EXPECT_TRUE(shows(1, "r5 c12 55\n"));
    EXPECT_TRUE(shows(2, "r5 c12 80\n"));
    EXPECT_TRUE(shows(3, "r5 c12 55\n"));
    auto size_rows_state = [&](size_t poll) {
        std::istringstream in(seen().panel_polls[poll].controls);
        for (std::string l; std::getline(in, l);)
            if (l.find(" k301") != std::string::npos) return l[0];
        return '?';
    };
    EXPECT_EQ(size_rows_state(3), '1');
    EXPECT_EQ(size_rows_state(4), '2');
    EXPECT_EQ(size_rows_state(5), '1');
    EXPECT_EQ(gusset_setting("quick_mem_number", -1), 3);
    EXPECT_EQ(gusset_setting("width-3", 0), 55);
    EXPECT_EQ(gusset_setting("act_mode", -1), 0);
}

}  // namespace
