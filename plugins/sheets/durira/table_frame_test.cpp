// WAKU as a user runs it: the panel with the row height and the column
// width, then frames by two points, the right button back to the panel and
// again to end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plugins/sheets/durira/durira_test_support.h"

namespace {

using durira_test::DumpLine;
using durira_test::DuriraTest;
using plugin_test::seen;

constexpr double kFrameBesideX = 620, kFrameBesideY = 460;

struct FrameLines {
    std::vector<DumpLine> vertical, horizontal;
};
FrameLines frame_lines(const std::string& dump)
{
    FrameLines f;
    for (const DumpLine& l : durira_test::dump_lines(dump)) (l.x1 == l.x2 ? f.vertical : f.horizontal).push_back(l);
    return f;
}

class TableFrame : public DuriraTest {};

TEST_F(TableFrame, WholeRowsAndColumnsFromTheFirstCorner)
{
    // 5 mm a unit: 2000 mm by 1000 mm, rows of 8 mm, columns 20 rows wide.
    z->plot_scale = 5;
    s.click(kFrameBesideX, kFrameBesideY).click(50, 50).move(200, 100).move(450, 250).click(450, 250);
    s.right_click().right_click();
    run_with("WAKU", "m_long=0\nheight=8\nmojisuu=20\n");
    EXPECT_EQ(durira_test::message_line_utf8(), "  125行   12列(  1500個)     2㎡");
    const FrameLines f = frame_lines(s.dump());
    ASSERT_EQ(f.vertical.size(), 13u);
    ASSERT_EQ(f.horizontal.size(), 126u);
    for (size_t k = 0; k < f.vertical.size(); ++k) {
        EXPECT_EQ(f.vertical[k].x1, 50 + 32 * static_cast<double>(k));
        EXPECT_EQ(std::fabs(f.vertical[k].y2 - f.vertical[k].y1), 200);
    }
    // The last row ends at 125 · 8 mm = 1000 mm; every row line is as long
    // as the 12 columns.
    EXPECT_EQ(f.horizontal.back().y1, 250);
    for (const DumpLine& l : f.horizontal) EXPECT_EQ(l.length(), 384);
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_GT(seen().hook_draws, 0);
    EXPECT_EQ(setting("durira", "WAKU", "height", 0), 8);
    EXPECT_EQ(setting("durira", "WAKU", "mojisuu", 0), 20);
}

TEST_F(TableFrame, ARectangleSmallerThanOneCellStillGetsOneWholeCell)
{
    z->plot_scale = 1;
    s.click(kFrameBesideX, kFrameBesideY).click(100, 100).click(150, 103).right_click().right_click();
    run_with("WAKU", "m_long=0\nheight=8\nmojisuu=20\n");
    EXPECT_EQ(durira_test::message_line_utf8(), "    1行    1列(     1個)     0㎡");
    const FrameLines f = frame_lines(s.dump());
    ASSERT_EQ(f.vertical.size(), 2u);
    ASSERT_EQ(f.horizontal.size(), 2u);
    EXPECT_EQ(f.horizontal[0].length(), 160);
    EXPECT_EQ(f.vertical[0].length(), 8);
}

TEST_F(TableFrame, ARowHeightOrWidthOfZeroKeepsThePanel)
{
    for (const char* sizes : {"height=0\nmojisuu=20\n", "height=8\nmojisuu=0\n", "height=-3\nmojisuu=2\n"}) {
        SCOPED_TRACE(sizes);
        const int warnings = seen().warnings;
        // Leaving the panel with a click: the warning and the panel again;
        // the right button ends.
        s.click(kFrameBesideX, kFrameBesideY).right_click();
        run_with("WAKU", std::string("m_long=0\n") + sizes);
        EXPECT_EQ(seen().warnings, warnings + 1);
        EXPECT_EQ(durira_test::dump_lines(s.dump()).size(), 0u);
        EXPECT_EQ(seen().point_prompts.size(), 0u);
    }
}

}  // namespace
