// COUNT in a host: item texts, the texts counted and the placed column of
// counts, compared by the texts that result.
#include <gtest/gtest.h>

#include <string>

#include "plugins/utility/utility_test_support.h"

namespace {

using plugin_test::seen;
using utility_test::UtilityTest;

class TallyTexts : public UtilityTest {
protected:
    // Items in a column at x = 100 (y 100, 200 ...), the texts to count far
    // to the right at x >= 1000; both chosen by an area (selection type 1).
    void run_tally(const std::string& settings, int match_column = -1, bool place = true, bool shift = false)
    {
        write_settings("textdraft", "[COUNT]\r\nitem_tagmd=1\r\ncount_tagmd=1\r\n" + settings);
        if (match_column >= 0) {
            // The panel opens where the pointer was left.
            const plugin_test::PanelPoint m = plugin_test::panel_cell(11, match_column, 2, pointer_x, pointer_y);
            s.click(m.x, m.y);
        }
        s.click(kOutX, 50);
        s.click(50, 50).click(300, 800);      // the items
        s.click(900, 50).click(1500, 800);    // the texts to count
        if (place)
            s.click(400, 110, shift);
        else
            s.right_click(400, 110);
        s.right_click(kOutX, 50).right_click(kOutX, 50);
        run_textdraft("COUNT");
        pointer_x = kOutX;
        pointer_y = 50;
    }
    double pointer_x = 0, pointer_y = 0;
    std::vector<utility_test::TextRow> counts() const
    {
        std::vector<utility_test::TextRow> out;
        for (const auto& t : texts())
            if (t.x > 300 && t.x < 900) out.push_back(t);
        return out;
    }
};

TEST_F(TallyTexts, TheMatchModesCountATextHoldingTheItemTwice)
{
    struct Case {
        int column;  // of the match-mode buttons on the panel's row 2
        const char* count;
    };
    const Case cases[] = {{-1, "1"}, {20, "2"}, {12, "0"}};  // 部分一致, 部分拾い, 全体一致
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        z->slot_array[0][0] = 0xFFFF;
        add_text("A", 100, 100);
        add_text("xAyA", 1000, 100);
        run_tally("", c.column);
        const auto got = counts();
        ASSERT_EQ(got.size(), 1u) << s.dump();
        EXPECT_EQ(got[0].text, c.count);
        EXPECT_EQ(got[0].x, 400);
        EXPECT_EQ(got[0].y, 110);
    }
}

TEST_F(TallyTexts, TheCountsFollowTheNumberFormatOfTheTextSettings)
{
    add_text("A", 100, 100);
    add_text("A", 1000, 100);
    add_text("A", 1000, 200);
    run_tally("marume=1\r\nketa=2\r\ntoru=0\r\n");
    ASSERT_EQ(counts().size(), 1u);
    EXPECT_EQ(counts()[0].text, "2.00");

    z->slot_array[0][0] = 0xFFFF;
    add_text("A", 100, 100);
    add_text("A", 1000, 100);
    add_text("A", 1000, 200);
    run_tally("marume=1\r\nketa=2\r\ntoru=1\r\n");
    ASSERT_EQ(counts().size(), 1u);
    EXPECT_EQ(counts()[0].text, "2");
}

TEST_F(TallyTexts, ItemsInAColumnAreOrderedTopToBottomAndTheCountsKeepTheirOffsets)
{
    add_text("B", 100, 300);
    add_text("A", 100, 100);
    add_text("C", 100, 200);
    add_text("A", 1000, 100);
    add_text("B", 1000, 200);
    add_text("B", 1000, 300);
    run_tally("");
    const auto got = counts();
    ASSERT_EQ(got.size(), 3u) << s.dump();
    // Written in the items' order (A, C, B), each at its item's offset
    // from the first item.
    EXPECT_EQ(got[0].text, "1");
    EXPECT_EQ(got[0].y, 110);
    EXPECT_EQ(got[1].text, "0");
    EXPECT_EQ(got[1].y, 210);
    EXPECT_EQ(got[2].text, "2");
    EXPECT_EQ(got[2].y, 310);
    for (const auto& t : got) EXPECT_EQ(t.x, 400);
    // One new group for all of them.
    EXPECT_EQ(z->slot_array[1][got[0].index], z->slot_array[1][got[2].index]);
    EXPECT_NE(z->slot_array[1][got[0].index], 1);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(TallyTexts, ShiftKeepsTheCountsLevelWithTheFirstItem)
{
    add_text("A", 100, 100);
    add_text("A", 1000, 100);
    run_tally("", -1, true, true);
    const auto got = counts();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].x, 400);
    EXPECT_EQ(got[0].y, 100);
}

TEST_F(TallyTexts, ARightClickWhenPlacingDiscardsTheCounts)
{
    add_text("A", 100, 100);
    add_text("A", 1000, 100);
    const std::string before = s.dump();
    run_tally("", -1, false);
    EXPECT_EQ(s.dump(), before);
}

TEST_F(TallyTexts, MoreCountsThanTheWorkAreaHoldsSoundTheWarning)
{
    for (int k = 0; k < 400; ++k) add_text("I" + std::to_string(k), 100, 60 + k * 0.5, 1, 1);
    add_text("I1", 1000, 100);
    const std::string before = s.dump();
    run_tally("", -1, false);
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), before);
}

TEST_F(TallyTexts, TheRubberBandFindsTheCommandInSmallLetters)
{
    add_text("A", 100, 100);
    add_text("A", 1000, 100);
    seen().lower_case_command_name = true;
    write_settings("textdraft", "[COUNT]\r\nitem_tagmd=1\r\ncount_tagmd=1\r\n");
    s.click(kOutX, 50).click(50, 50).click(300, 800).click(900, 50).click(1500, 800);
    s.move(350, 150).move(380, 120).click(400, 110);
    s.right_click(kOutX, 50).right_click(kOutX, 50);
    run_textdraft("COUNT");
    EXPECT_GT(seen().hook_draws, 0);
    EXPECT_EQ(seen().unbalanced, 0);
}

}  // namespace
