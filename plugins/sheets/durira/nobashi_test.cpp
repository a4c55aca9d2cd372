// NOBASHI as a user runs it: the panel left by a click beside it, a pick
// of the segment, the target, the right button back to the panel and again
// to end; the drawing compared by its dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/sheets/durira/durira_test_support.h"

namespace {

using durira_test::DumpLine;
using durira_test::DuriraTest;
using plugin_test::seen;

// A point clear of the test lines, which stay within x 0 to 400 and y 0 to 300. Each script clicks
// here first, so that the panel closes without a line being picked.
constexpr double kBesideX = 620, kBesideY = 460;

struct NobashiLine {
    double x1, y1, x2, y2;
    // Compares the coordinates exactly, with no tolerance; the expected values in these tests are
    // whole numbers.
    bool operator==(const NobashiLine&) const = default;
};

// The lines of a dump, each with its ends in order, sorted.
std::vector<NobashiLine> nobashi_lines(const std::string& dump)
{
    std::vector<NobashiLine> out;
    for (const DumpLine& l : durira_test::dump_lines(dump)) {
        NobashiLine n{l.x1, l.y1, l.x2, l.y2};
        // Swaps the ends where the second sorts before the first: a line written from (200, 100)
        // to (200, 0) is compared as (200, 0) to (200, 100). A test then does not depend on which
        // end was drawn first.
        if (std::make_pair(n.x2, n.y2) < std::make_pair(n.x1, n.y1)) n = {n.x2, n.y2, n.x1, n.y1};
        out.push_back(n);
    }
    // Sorting by all four coordinates takes the storage order out of the comparison. Duplicates
    // stay in the list, so a line written twice still fails a test.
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
        // The base fixture goes first, since z, which the lines below are written to, is not set
        // up here.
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
    // After the click beside the panel come the pick at y 100 and the target at y 150. The
    // target's x of 123 has no effect on the result: the segment moves 50 up and still runs from x
    // 0 to 400. The first right click goes back to the panel, the second ends the command.
    s.click(kBesideX, kBesideY).click(50, 100).click(123, 150).right_click().right_click();
    run_nobashi("base_sw=0\n");
    // The follower that stopped 2 units short keeps its gap: its end goes from 98 to 148, not to
    // 150. The crossing line at x 100 and the one 3 units short at x 350 are as SetUp wrote them.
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

TEST_F(Nobashi, KeepingTheSegmentMovesACopyWithTheFollowersStretchedToIt)
{
    s.click(kBesideX, kBesideY).click(50, 100).click(50, 150).right_click().right_click();
    run_nobashi("nokosu_sw=1\n");
    // Seven lines from six: the segment is still at y 100 and its copy lies at y 150. The
    // followers are not doubled; they now reach to the copy.
    EXPECT_EQ(nobashi_lines(s.dump()), (std::vector<NobashiLine>{{0, 0, 0, 150},
                                                                 {0, 100, 400, 100},
                                                                 {0, 150, 400, 150},
                                                                 {100, 50, 100, 150},
                                                                 {200, 0, 200, 150},
                                                                 {300, 0, 300, 148},
                                                                 {350, 0, 350, 97}}))
        << s.dump();
}

TEST_F(Nobashi, ARightClickAtTheTargetPutsEverythingBackWithTheSegmentLast)
{
    // Taken before the command runs, as the reference for the restored drawing.
    const std::vector<NobashiLine> before = nobashi_lines(s.dump());
    // The move to (70, 160) without a click gives the command a cursor position away from the
    // segment before the target is refused. That refusal takes one right click of its own, hence
    // three here instead of two.
    s.click(kBesideX, kBesideY).click(50, 100).move(70, 160).right_click().right_click().right_click();
    run_nobashi("");
    const std::string after = s.dump();
    // This comparison is blind to order, so the place of the segment is checked separately below
    // on the unsorted dump.
    EXPECT_EQ(nobashi_lines(after), before) << after;
    const std::vector<DumpLine> order = durira_test::dump_lines(after);
    // Stops the test on an empty dump, where back() would be undefined.
    ASSERT_FALSE(order.empty());
    // Both ends at y 100 and a length of 400 fit just one line of the fixture, the segment.
    EXPECT_EQ(order.back().y1, 100);
    EXPECT_EQ(order.back().y2, 100);
    EXPECT_EQ(order.back().length(), 400);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(Nobashi, TheDistanceModeRefusesAClickOnTheLineAndMovesTowardsTheClickedSide)
{
    // On the line: refused; then 37 below it: the segment moves 30 down.
    s.click(kBesideX, kBesideY).click(50, 100).click(60, 100).click(60, 63).right_click().right_click();
    run_nobashi("base_sw=2\nkyori=30\n");
    // The one warning belongs to the refused click at (60, 100).
    EXPECT_EQ(seen().warnings, 1);
    // The click sets the side and kyori the amount: 100 - 30 = 70, although the click was 37 away.
    // The follower with the gap goes from 98 to 68.
    EXPECT_EQ(nobashi_lines(s.dump()), (std::vector<NobashiLine>{{0, 0, 0, 70},
                                                                 {0, 70, 400, 70},
                                                                 {100, 50, 100, 150},
                                                                 {200, 0, 200, 70},
                                                                 {300, 0, 300, 68},
                                                                 {350, 0, 350, 97}}))
        << s.dump();
}

TEST_F(Nobashi, ABasePointMovesByThePerpendicularPartFromItToTheTarget)
{
    // Base 60 below, target 30 above the line: 90 up.
    x->snap_mode = 3;
    // From base (40, 40) to target (90, 130) is 50 across and 90 up. The 50 along the segment is
    // dropped, so it ends at 100 + 90 = 190 with its x range unchanged.
    s.click(kBesideX, kBesideY).click(50, 100).click(40, 40).click(90, 130).right_click().right_click();
    run_nobashi("base_sw=1\n");
    const std::vector<NobashiLine> l = nobashi_lines(s.dump());
    EXPECT_NE(std::find(l.begin(), l.end(), NobashiLine{0, 190, 400, 190}), l.end()) << s.dump();
    // Two prompts, one for the base and one for the target, show that the base was really asked
    // for.
    EXPECT_EQ(seen().point_prompts.size(), 2u);
}

TEST_F(Nobashi, WithoutASnapModeTheBaseModeIsLikeNone)
{
    x->snap_mode = 0;
    // The script has no click for a base point. If one were asked for, (90, 130) would be used up
    // as the base and the segment would not reach y 130.
    s.click(kBesideX, kBesideY).click(50, 100).click(90, 130).right_click().right_click();
    run_nobashi("base_sw=1\n");
    const std::vector<NobashiLine> l = nobashi_lines(s.dump());
    EXPECT_NE(std::find(l.begin(), l.end(), NobashiLine{0, 130, 400, 130}), l.end()) << s.dump();
}

TEST_F(Nobashi, WithTheGridShownThePickSnappedToItIsTheBasePoint)
{
    // The grid's snap (mode 0) with the grid shown: the pick at (50, 100)
    // snaps to (60, 90), 10 below the line, and no base point is asked
    // for; the target 20 above moves the segment 30 up.
    x->snap_mode = 0;
    x->grid_on = 1;
    // With a pitch of 30 the nearest multiples are 60 for 50 and 90 for 100. The target (90, 120)
    // is already on the grid, so the move is 120 - 90 = 30 and the segment goes from 100 to 130.
    x->grid_pitch[0] = x->grid_pitch[1] = 30;
    z->header_values[2] = z->header_values[3] = 0;
    s.click(kBesideX, kBesideY).click(50, 100).click(90, 120).right_click().right_click();
    run_nobashi("base_sw=1\n");
    const std::vector<NobashiLine> l = nobashi_lines(s.dump());
    EXPECT_NE(std::find(l.begin(), l.end(), NobashiLine{0, 130, 400, 130}), l.end()) << s.dump();
    // The single prompt is the target's; a second one would mean that the base had been asked for
    // as well.
    EXPECT_EQ(seen().point_prompts.size(), 1u);
}

TEST_F(Nobashi, ABaseOnTheLineIsLikeNone)
{
    x->snap_mode = 3;
    // The base (70, 100) is at distance 0 from the segment, so the move is the whole way from the
    // line to the target, 30 up.
    s.click(kBesideX, kBesideY).click(50, 100).click(70, 100).click(90, 130).right_click().right_click();
    run_nobashi("base_sw=1\n");
    const std::vector<NobashiLine> l = nobashi_lines(s.dump());
    EXPECT_NE(std::find(l.begin(), l.end(), NobashiLine{0, 130, 400, 130}), l.end()) << s.dump();
}

TEST_F(Nobashi, TheDistanceRowIsEnabledOnlyInTheDistanceMode)
{
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        // Nothing is picked in this script: the panel is left, reached again by the first right
        // click and ended by the second.
        s.click(kBesideX, kBesideY).right_click().right_click();
        run_nobashi("base_sw=" + std::to_string(mode) + "\n");
        ASSERT_FALSE(seen().panel_polls.empty());
        // Each control of key 211 greyed (state 2) or enabled (state 1).
        std::istringstream rows(seen().panel_polls.back().controls);
        std::string row;
        int keyed = 0;
        while (std::getline(rows, row)) {
            // The blanks on both sides keep a longer key that begins with 211 from matching.
            if (row.find(" k211 ") == std::string::npos) continue;
            ++keyed;
            EXPECT_EQ(row.substr(0, 2), mode == 2 ? "1 " : "2 ") << row;
        }
        // Without this count the loop would also pass when no row carried the key.
        EXPECT_EQ(keyed, 4);
    }
}

// Adds no lines of its own, so that each test below starts by writing just the elements it needs.
class NobashiAlone : public DuriraTest {};

TEST_F(NobashiAlone, ASegmentNothingTouchesMovesAloneAndAMissedPickBeeps)
{
    xtov_line_set(z, 0, 0, 100, 400, 100);
    xtov_line_set(z, 0, 0, 300, 400, 300);
    // (50, 200) is 100 away from both lines, so the pick misses and gives the one warning. The
    // command then still takes the pick at (50, 100) and the target at y 140.
    s.click(kBesideX, kBesideY).click(50, 200).click(50, 100).click(50, 140).right_click().right_click();
    run_with("NOBASHI", "");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(nobashi_lines(s.dump()), (std::vector<NobashiLine>{{0, 140, 400, 140}, {0, 300, 400, 300}})) << s.dump();
}

TEST_F(NobashiAlone, WithEveryFilterOnOnlyElementsLikeTheSegmentFollow)
{
    xtov_line_set_d(z, nullptr, 0, 2, 7, 3, 1, 0, 100, 400, 100, 0);  // the segment
    xtov_line_set_d(z, nullptr, 0, 2, 7, 3, 1, 0, 0, 0, 100, 0);      // alike: follows
    xtov_line_set_d(z, nullptr, 0, 1, 7, 3, 1, 100, 0, 100, 100, 0);  // another layer
    xtov_line_set_d(z, nullptr, 0, 2, 8, 3, 1, 200, 0, 200, 100, 0);  // another group
    xtov_line_set_d(z, nullptr, 0, 2, 7, 4, 1, 300, 0, 300, 100, 0);  // another colour
    xtov_line_set_d(z, nullptr, 0, 2, 7, 3, 2, 400, 0, 400, 100, 0);  // another line type
    s.click(kBesideX, kBesideY).click(50, 100).click(50, 120).right_click().right_click();
    run_with("NOBASHI", "layer_ratio=1\ngroup_ratio=1\ncolor_ratio=1\nstyle_ratio=1\n");
    // Every line but the first two differs from the segment in one property, so each filter has
    // its own witness. One that did not work would show as an end at 120 instead of 100.
    EXPECT_EQ(nobashi_lines(s.dump()), (std::vector<NobashiLine>{{0, 0, 0, 120},
                                                                 {0, 120, 400, 120},
                                                                 {100, 0, 100, 100},
                                                                 {200, 0, 200, 100},
                                                                 {300, 0, 300, 100},
                                                                 {400, 0, 400, 100}}))
        << s.dump();
    // The filter must still be 1 in the settings once the command has ended.
    EXPECT_EQ(setting("durira", "NOBASHI", "style_ratio", 0), 1);
}

TEST_F(NobashiAlone, TextsOnTheSegmentMoveFullyAndLinkedDimensionTextsHalfwayWithTheNewLength)
{
    // A table line 0..100 long meeting the segment at y 100, with its
    // dimension text at its middle; a text lying on the segment.
    xtov_line_set(z, 0, 0, 100, 400, 100);
    const int l = xtov_line_set(z, 0, 200, 0, 200, 100);
    const int t = host_xproc()->host_add_text(nullptr, nullptr, 0, "100", 0, 190, 50, 10, 10, 0, 0, 0, 0, 0, 1, 2, 1);
    // The link is made with the slots of the line and the text just added; a negative result means
    // it failed and the rest would prove nothing.
    ASSERT_GE(host_xproc()->dim_link_text(nullptr, 0, l, t, 1, 0, 0, 0, 0, -1, 0), 0);
    host_xproc()->host_add_text(nullptr, nullptr, 0, "AB", 0, 300, 99, 10, 10, 0, 0, 0, 0, 0, 1, 2, 1);
    s.click(kBesideX, kBesideY).click(50, 100).click(50, 200).right_click().right_click();
    run_with("NOBASHI", "");
    const std::string d = s.dump();
    // The line grows from 100 to 200, so its middle goes from y 50 to y 100: the linked text moves
    // by half of the 100 the segment moves, and its wording becomes the new length.
    EXPECT_NE(d.find("at=(190,100)"), std::string::npos) << d;
    EXPECT_NE(d.find("\"200\""), std::string::npos) << d;
    // The text on the segment takes the full move, 99 + 100 = 199.
    EXPECT_NE(d.find("at=(300,199)"), std::string::npos) << d;
}

}  // namespace
