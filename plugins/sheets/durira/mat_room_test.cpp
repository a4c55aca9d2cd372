// DURIRA as a user runs it: the panel left with a click beside it, rooms by
// two or three points, the right button back to the panel and again to
// end.  Drawings at 10 mm a unit, so a 900 mm cell is 90 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "plugins/sheets/durira/durira_test_support.h"

namespace {

using durira_test::DumpLine;
using durira_test::DuriraTest;
using plugin_test::seen;

constexpr double kMatBesideX = 620, kMatBesideY = 460;

class MatRoom : public DuriraTest {
protected:
    void SetUp() override
    {
        DuriraTest::SetUp();
        z->plot_scale = 10;
    }
    // One room per pair of corners in the two-point form, then the right
    // button back to the panel and again to end.
    void two_point_rooms(const std::vector<std::pair<double, double>>& corners, const std::string& settings = "")
    {
        s.click(kMatBesideX, kMatBesideY);
        for (auto [x, y] : corners) s.move(x, y).click(x, y);
        s.right_click().right_click();
        run_with("DURIRA", "m_long=0\n" + settings);
    }
};

// The unit edges (cell sides of w units) that the lines between the
// corners (0,0) and (n1·w, n2·w) cover inside the room, as
// (vertical?, i, j) of the edge's lower-left cell corner; an edge covered
// twice is counted in `twice`.
struct MatEdges {
    std::multiset<std::tuple<int, int, int>> inner;
    int outline = 0;
};
MatEdges mat_edges(const std::vector<DumpLine>& lines, double ox, double oy, double w, int n1, int n2)
{
    MatEdges e;
    for (const DumpLine& l : lines) {
        const double ax = (l.x1 - ox) / w, ay = (l.y1 - oy) / w, bx = (l.x2 - ox) / w, by = (l.y2 - oy) / w;
        const bool vertical = std::fabs(ax - bx) < 1e-6;
        const int from = static_cast<int>(std::lround(vertical ? std::min(ay, by) : std::min(ax, bx)));
        const int to = static_cast<int>(std::lround(vertical ? std::max(ay, by) : std::max(ax, bx)));
        const int at = static_cast<int>(std::lround(vertical ? ax : ay));
        for (int k = from; k < to; ++k) {
            const bool on_outline = at == 0 || at == (vertical ? n1 : n2);
            if (on_outline)
                ++e.outline;
            else
                e.inner.insert({vertical, vertical ? at : k, vertical ? k : at});
        }
    }
    return e;
}

// The mats the joints leave: cells joined across every inner edge that is
// not drawn, as the sizes of the groups of cells, the group of cell (0,0)
// first.
std::vector<int> mat_sizes(const MatEdges& e, int n1, int n2)
{
    std::vector<int> parent(n1 * n2);
    for (size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
    auto find = [&](int c) {
        while (parent[c] != c) c = parent[c] = parent[parent[c]];
        return c;
    };
    for (int i = 0; i < n1; ++i)
        for (int j = 0; j < n2; ++j) {
            if (i > 0 && e.inner.count({true, i, j}) == 0) parent[find(i * n2 + j)] = find((i - 1) * n2 + j);
            if (j > 0 && e.inner.count({false, i, j}) == 0) parent[find(i * n2 + j)] = find(i * n2 + j - 1);
        }
    std::map<int, int> size;
    for (int c = 0; c < n1 * n2; ++c) ++size[find(c)];
    std::vector<int> sizes{size[find(0)]};
    for (auto [root, n] : size)
        if (root != find(0)) sizes.push_back(n);
    return sizes;
}

TEST_F(MatRoom, SixMatsIn3600By2700EachJointDrawnOnce)
{
    two_point_rooms({{50, 50}, {410, 320}});
    EXPECT_EQ(durira_test::message_line_utf8(), "  6.0畳(  2.0間×  1.5間)ｻｲｽﾞ  900mm×  900mm");
    const auto lines = durira_test::dump_lines(s.dump());
    const MatEdges e = mat_edges(lines, 50, 50, 90, 4, 3);
    EXPECT_EQ(e.outline, 2 * (4 + 3));
    // 17 inner cell sides, one inside each of the six mats left out.
    EXPECT_EQ(e.inner.size(), 11u);
    for (const auto& edge : e.inner) EXPECT_EQ(e.inner.count(edge), 1u);
    EXPECT_EQ(mat_sizes(e, 4, 3), std::vector<int>(6, 2));
    for (const DumpLine& l : lines) EXPECT_EQ(l.group, lines[0].group);
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_GT(seen().hook_draws, 0);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(MatRoom, AnOddCountStartsWithAHalfMatInTheFirstCorner)
{
    two_point_rooms({{50, 50}, {320, 320}});
    EXPECT_EQ(durira_test::message_line_utf8(), "  4.5畳(  1.5間×  1.5間)ｻｲｽﾞ  900mm×  900mm");
    const MatEdges e = mat_edges(durira_test::dump_lines(s.dump()), 50, 50, 90, 3, 3);
    EXPECT_EQ(e.inner.size(), 8u);
    EXPECT_EQ(mat_sizes(e, 3, 3), (std::vector<int>{1, 2, 2, 2, 2}));
}

TEST_F(MatRoom, ShortSidesAndRoomsTooLargeForMats)
{
    struct Case {
        double x, y;  // the last corner from (50, 50)
        double unit;  // mm a unit
        size_t lines;
        const char* report;
    };
    const Case cases[] = {
        // 400 mm across still makes one cell (one and a half mats).
        {90, 320, 10, 5, "  1.5畳(  0.5間×  1.5間)ｻｲｽﾞ  400mm×  900mm"},
        // 21 cells along x: the outline alone.
        {50 + 189, 50 + 27, 100, 4, " 31.5畳( 10.5間×  1.5間)ｻｲｽﾞ  900mm×  900mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        z->slot_array[0][0] = 0xFFFF;
        z->plot_scale = c.unit;
        two_point_rooms({{50, 50}, {c.x, c.y}});
        EXPECT_EQ(durira_test::message_line_utf8(), c.report);
        EXPECT_EQ(durira_test::dump_lines(s.dump()).size(), c.lines);
    }
}

TEST_F(MatRoom, BordersBandsFiftyMillimetresInsideEachMat)
{
    // The check box "畳の縁の帯" clicked on the panel.
    const plugin_test::PanelPoint box = plugin_test::panel_cell(3, 3, 2);
    s.click(box.x, box.y);
    s.click(kMatBesideX, kMatBesideY).click(50, 50).click(410, 320).right_click().right_click();
    run_with("DURIRA", "m_long=0\nm_huchi=0\n");
    EXPECT_EQ(setting("durira", "DURIRA", "m_huchi", 0), 1);
    const auto lines = durira_test::dump_lines(s.dump());
    std::vector<DumpLine> bands;
    for (const DumpLine& l : lines) {
        const double at = std::fabs(l.x1 - l.x2) < 1e-6 ? l.x1 - 50 : l.y1 - 50;
        if (std::fmod(at, 90) != 0) bands.push_back(l);
    }
    ASSERT_EQ(bands.size(), 12u);
    for (const DumpLine& b : bands) {
        const double at = std::fabs(b.x1 - b.x2) < 1e-6 ? b.x1 - 50 : b.y1 - 50;
        const double r = std::fmod(at, 90);
        EXPECT_TRUE(r == 5 || r == 85) << b.x1 << "," << b.y1 << " " << b.x2 << "," << b.y2;
        // A band runs along its whole mat: two cells.
        EXPECT_EQ(b.length(), 180);
    }
}

TEST_F(MatRoom, ThreePointsTurnTheRoomAboutTheFirstCorner)
{
    const double pi = 3.141592653589793, t = 30 * pi / 180;
    // P1, a second point along 30 degrees (up and to the right as seen),
    // and the last corner 270 units across the base, below it as seen.
    const double x0 = 100, y0 = 300;
    const double ux = std::cos(t), uy = -std::sin(t), vx = std::sin(t), vy = std::cos(t);
    s.click(kMatBesideX, kMatBesideY).click(x0, y0).click(x0 + 200 * ux, y0 + 200 * uy);
    s.click(x0 + 360 * ux + 270 * vx, y0 + 360 * uy + 270 * vy).right_click().right_click();
    run_with("DURIRA", "m_long=1\n");
    const auto lines = durira_test::dump_lines(s.dump());
    ASSERT_GE(lines.size(), 4u);
    // The outline's corners: P1 and the local corners (0, 270), (360, 270)
    // and (360, 0) turned by 30 degrees.
    const double corners[4][2] = {{0, 0}, {0, 270}, {360, 270}, {360, 0}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const double ex = x0 + corners[k][0] * ux + corners[k][1] * vx;
        const double ey = y0 + corners[k][0] * uy + corners[k][1] * vy;
        EXPECT_NEAR(lines[k].x1, ex, 2);
        EXPECT_NEAR(lines[k].y1, ey, 2);
    }
    // The clicks fall on whole pixels: the second side is 900 mm a cell
    // within a pixel.
    EXPECT_EQ(durira_test::message_line_utf8().rfind("  6.0畳(  2.0間×  1.5間)ｻｲｽﾞ  900mm×  9", 0), 0u);
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(MatRoom, AThirdPointOnTheBaseGivesARoomWithoutHeight)
{
    s.click(kMatBesideX, kMatBesideY).click(100, 300).click(300, 300).click(460, 300).right_click().right_click();
    run_with("DURIRA", "m_long=1\n");
    const auto lines = durira_test::dump_lines(s.dump());
    ASSERT_GE(lines.size(), 4u);
    for (const DumpLine& l : lines) {
        EXPECT_NEAR(l.y1, 300, 0.5);
        EXPECT_NEAR(l.y2, 300, 0.5);
    }
    EXPECT_EQ(durira_test::message_line_utf8(), "  2.0畳(  2.0間×  0.5間)ｻｲｽﾞ  900mm×    0mm");
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(MatRoom, EachRoomIsAGroupOfItsOwnAndTheRightButtonStepsBack)
{
    plugin_test::plain_attributes(z);
    s.click(kMatBesideX, kMatBesideY);
    // First room; then a second point taken back at the last corner and
    // given again; then the second room.
    s.click(50, 50).click(140, 50).right_click().click(140, 50).click(140, 140);
    s.click(300, 50).click(390, 50).click(390, 140).right_click().right_click();
    run_with("DURIRA", "m_long=1\n");
    const auto lines = durira_test::dump_lines(s.dump());
    ASSERT_EQ(lines.size(), 8u);
    std::set<int> groups;
    for (const DumpLine& l : lines) groups.insert(l.group);
    EXPECT_EQ(groups.size(), 2u);
    EXPECT_NE(lines[0].group, lines[4].group);
    const std::vector<std::string> prompts = [&] {
        std::vector<std::string> p;
        for (const std::string& t : seen().point_prompts) p.push_back(platform::cp932_to_utf8(t));
        return p;
    }();
    const std::vector<std::string> expected = {"最初の角。", "２点目。",   "最後の位置。", "２点目。", "最後の位置。",
                                               "最初の角。", "２点目。",   "最後の位置。", "最初の角。"};
    EXPECT_EQ(prompts, expected);
}

}  // namespace
