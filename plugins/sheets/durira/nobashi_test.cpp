// NOBASHI as a user runs it: the panel left by a click beside it, a pick
// of the segment, the target, the right button back to the panel and again
// to end; the drawing compared by its dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/sheets/durira/durira_test_support.h"

namespace {

using durira_test::DumpLine;
using durira_test::DuriraTest;
using plugin_test::seen;

constexpr double kBesideX = 620, kBesideY = 460;

struct NobashiLine {
    double x1, y1, x2, y2;
    bool operator==(const NobashiLine&) const = default;
};

// The lines of a dump, each with its ends in order, sorted.
std::vector<NobashiLine> nobashi_lines(const std::string& dump)
{
    std::vector<NobashiLine> out;
    for (const DumpLine& l : durira_test::dump_lines(dump)) {
        NobashiLine n{l.x1, l.y1, l.x2, l.y2};
        if (std::make_pair(n.x2, n.y2) < std::make_pair(n.x1, n.y1)) n = {n.x2, n.y2, n.x1, n.y1};
        out.push_back(n);
    }
    std::sort(out.begin(), out.end(), [](const NobashiLine& a, const NobashiLine& b) {
        return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
    });
    return out;
}

class Nobashi : public DuriraTest {
protected:
    // A table's top line and the lines that meet it, one at 2 units short
    // of it, one at 3, one crossing it.
    void SetUp() override
    {
        DuriraTest::SetUp();
        xtov_line_set(z, 0, 0, 100, 400, 100);   // the segment
        xtov_line_set(z, 0, 0, 0, 0, 100);       // meets it at its end
        xtov_line_set(z, 0, 200, 100, 200, 0);   // first end on it
        xtov_line_set(z, 0, 300, 0, 300, 98);    // 2 units short: follows
        xtov_line_set(z, 0, 350, 0, 350, 97);    // 3 units short: stays
        xtov_line_set(z, 0, 100, 50, 100, 150);  // crosses it: stays
    }
    void run_nobashi(const std::string& settings) { run_with("NOBASHI", settings); }
};

TEST_F(Nobashi, TheSegmentMovesOntoTheTargetsParallelAndItsFollowersStretch)
{
    s.click(kBesideX, kBesideY).click(50, 100).click(123, 150).right_click().right_click();
    run_nobashi("base_sw=0\n");
    EXPECT_EQ(nobashi_lines(s.dump()), (std::vector<NobashiLine>{{0, 0, 0, 150},
                                                                 {0, 150, 400, 150},
                                                                 {100, 50, 100, 150},
                                                                 {200, 0, 200, 150},
                                                                 {300, 0, 300, 148},
                                                                 {350, 0, 350, 97}}))
        << s.dump();
    EXPECT_EQ(seen().warnings, 0);
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_GT(seen().hook_draws, 0);
}

}  // namespace
