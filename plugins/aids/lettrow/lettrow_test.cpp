// lettrow in a host: LETTROWT's four actions and ASMTEXT's joining, and the
// joining rule on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "platform/text/cp932.h"
#include "plugins/aids/aids_test_support.h"
#include "plugins/aids/lettrow/text_join.h"

namespace {

using aids_test::AidsTest;
using plugin_test::seen;

// Where clicks go that are meant for the panel or a prompt and not for a text in the drawing.
constexpr double kOutX = 620, kOutY = 470;

// Raw values from a text's two slots: the place comes from the first, size and origin code from
// the second.
struct TextAt {
    int x, y, width, height, code;
    std::string text;
};

class Lettrow : public AidsTest {
protected:
    // With the defaults a text is 20 units per byte plus 4 between bytes, so "AB" is 2 * 20 + 4 =
    // 44 long. The angle is in degrees here.
    int text_at(const std::string& s, double tx, double ty, double width = 20, double height = 30,
                double spacing = 4, double angle = 0, int layer = 1, int group = 1, int colour = 1)
    {
        return xtov_set_text(z, nullptr, 0, 0, s.c_str(), 5, tx, ty, width, height, spacing, angle, 0, 0, layer, group,
                             colour, 1);
    }
    // The live texts in list order.
    std::vector<TextAt> texts() const
    {
        std::vector<TextAt> out;
        for (int i = 0; i <= z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i) {
            const int kind = (z->slot_array[0][i] >> 8) & 0xFF;
            // Slots whose low 16 bits are zero or negative as a signed value are passed over, and
            // of the rest only kinds 5 and 6 count as texts. 0xFFFF ends the list.
            if (static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) <= 0 || (kind != 5 && kind != 6)) continue;
            out.push_back({z->slot_array[3][i], z->slot_array[4][i], z->slot_array[1][i + 1], z->slot_array[2][i + 1],
                           z->slot_array[6][i + 1] & 15, zumen_text_bytes(z, i)});
        }
        return out;
    }
    // The pointer leads into the vector passed in, so keep that vector in a variable while using
    // it. Null means no match; with equal texts the first one wins.
    const TextAt* find(const std::vector<TextAt>& all, const std::string& t)
    {
        for (const TextAt& a : all)
            if (a.text == t) return &a;
        return nullptr;
    }
    // LETTROWT on one area selection around everything, then the right
    // button twice (the selection, the panel).
    void run_align(const std::string& settings, bool pick_base = false, double bx = 0, double by = 0)
    {
        write_settings("lettrow", "[LETTROWT]\r\nTAGMD=1\r\n" + settings);
        // The inputs are queued in the order the command asks for them: one click accepts the
        // panel, two span the selection area, and a base pick, if wanted, follows before the right
        // clicks.
        s.click(kOutX, kOutY).click(-100, -100).click(2000, 700);
        if (pick_base) s.click(bx, by);
        s.right_click(kOutX, kOutY).right_click(kOutX, kOutY);
        run("LETTROWT", "lettrow.DLL");
    }
    void run_join()
    {
        write_settings("lettrow", "[ASMTEXT]\r\nTAGMD=1\r\n");
        // The same sequence as for LETTROWT without a base pick, over an area that starts farther
        // out.
        s.click(kOutX, kOutY).click(-300, -300).click(2000, 700).right_click(kOutX, kOutY).right_click(kOutX, kOutY);
        run("ASMTEXT", "lettrow.DLL");
    }
};

// The middle text goes to 1 * (10 - 0) / 2 + 0 = 5, while the ends stay at 0 and 10.
TEST_F(Lettrow, EqualSpacingSpreadsAColumnBetweenItsEnds)
{
    text_at("A", 100, 0);
    text_at("B", 100, 7);
    text_at("C", 100, 10);
    run_align("act_mode=1\r\ntateyoko=0\r\n");
    const auto all = texts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(find(all, "A")->y, 0);
    EXPECT_EQ(find(all, "B")->y, 5);
    EXPECT_EQ(find(all, "C")->y, 10);
    EXPECT_EQ(x->TAGMD, 0);  // the host's selection type comes back
}

// With step 5, 12 / 5 + 0.5 = 2.9 is cut to 2 and gives 10, and 13 gives 3.1, so 15. A height of 2
// would come to 0 and is raised to one step. The width 20 is already a multiple.
TEST_F(Lettrow, RoundingTakesHeightsAndWidthsToTheStepNeverBelowIt)
{
    text_at("A", 100, 100, 20, 12);
    text_at("B", 300, 100, 20, 13);
    text_at("C", 500, 100, 20, 2);
    run_align("act_mode=3\r\nmaru_haba=5\r\n");
    const auto all = texts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(find(all, "A")->height, 10);
    EXPECT_EQ(find(all, "B")->height, 15);
    EXPECT_EQ(find(all, "C")->height, 5);
    EXPECT_EQ(find(all, "A")->width, 20);
}

TEST_F(Lettrow, RoundingWithoutAStepOnlyAsksForOne)
{
    text_at("A", 100, 100, 20, 12);
    const std::string before = s.dump();
    write_settings("lettrow", "[LETTROWT]\r\nTAGMD=1\r\nact_mode=3\r\nmaru_haba=0\r\n");
    // The second click answers the wait after the message, and the right click then leaves the
    // panel that comes back. No area is selected, so the drawing must stay as it was.
    s.click(kOutX, kOutY).click(kOutX, kOutY).right_click(kOutX, kOutY);
    run("LETTROWT", "lettrow.DLL");
    EXPECT_EQ(s.dump(), before);
}

TEST_F(Lettrow, OneColumnTakesThePickedTextsX)
{
    text_at("A", 100, 0);
    text_at("B", 150, 100);
    text_at("C", 130, 200);
    // The pick at (160, 90) falls within B, which starts at (150, 100). The column must take B's
    // own x of 150, not the 160 of the click.
    run_align("act_mode=0\r\ntateyoko=0\r\nkiten_sw=0\r\norigin_change_sw=1\r\norigin_code=2\r\n", true, 160, 90);
    const auto all = texts();
    ASSERT_EQ(all.size(), 3u);
    for (const TextAt& t : all) {
        EXPECT_EQ(t.x, 150) << t.text;
        EXPECT_EQ(t.code, 2) << t.text;
    }
    // Only x is aligned in a column, so y has to survive even though the origin code changed.
    EXPECT_EQ(find(all, "C")->y, 200);
}

TEST_F(Lettrow, TheOriginChangeWhileSwitchedOffOnlySwitchesItOn)
{
    text_at("A", 100, 100);
    const std::string before = s.dump();
    write_settings("lettrow", "[LETTROWT]\r\nTAGMD=1\r\nact_mode=2\r\norigin_change_sw=0\r\norigin_code=5\r\n");
    // Emptied first so that the count below covers this run alone.
    seen().panel_polls.clear();
    // No selection is queued: the first click accepts the panel, the command returns straight to
    // it, and the right click closes it. Two polls therefore stand for two panels.
    s.click(kOutX, kOutY).right_click(kOutX, kOutY);
    run("LETTROWT", "lettrow.DLL");
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(setting("lettrow", "LETTROWT", "origin_change_sw", -1), 1);
    ASSERT_EQ(seen().panel_polls.size(), 2u);
    // The origin grid (key 102) greyed (state 2) at first, enabled the
    // second time.
    EXPECT_NE(seen().panel_polls[0].controls.find("2 r7 8-"), std::string::npos) << seen().panel_polls[0].controls;
    EXPECT_NE(seen().panel_polls[1].controls.find("1 r7 8-"), std::string::npos) << seen().panel_polls[1].controls;
}

TEST_F(Lettrow, TheOriginChangeKeepsEachTextInPlace)
{
    text_at("AB", 100, 100);
    // Code 10 is the last choice in the first row of the origin grid. The stored point has to move
    // by the size of the text, to 100 + 44 and 100 - 30, for the text itself to stay put.
    run_align("act_mode=2\r\norigin_change_sw=1\r\norigin_code=10\r\n");
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].code, 10);
    // 44 long, 30 high: the far end of the line above it.
    EXPECT_EQ(all[0].x, 144);
    EXPECT_EQ(all[0].y, 70);
}

// ---- ASMTEXT ----

TEST_F(Lettrow, TextsHalfAHeightApartJoinAndFartherOnesDoNot)
{
    // "AB" is 44 long; 30 high: half a height is 15.
    text_at("AB", 0, 100);
    text_at("CD", 44 + 12, 100);  // 0.4 heights after it
    text_at("EF", 0, 300);
    text_at("GH", 44 + 18, 300);  // 0.6 heights after it
    run_join();
    std::vector<std::string> got;
    for (const TextAt& t : texts()) got.push_back(t.text);
    // Sorted because the order of the texts in the list is not what this test is about.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"ABCD", "EF", "GH"})) << s.dump();
}

TEST_F(Lettrow, ATextTurnedTenDegreesBackJoinsOneTurnedFortyDoesNot)
{
    text_at("AB", 0, 10);
    // 350 degrees is ten degrees back from 0, so the difference has to be taken around the circle.
    // The gaps here are 50 - 44 = 6, well under 15, which leaves the angle as the only thing that
    // can keep EF and GH apart.
    text_at("CD", 50, 10, 20, 30, 4, 350);
    text_at("EF", 0, 300);
    text_at("GH", 50, 300, 20, 30, 4, 40);
    run_join();
    std::vector<std::string> got;
    for (const TextAt& t : texts()) got.push_back(t.text);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"ABCD", "EF", "GH"})) << s.dump();
}

// The second text differs in layer, group, colour and width, and all of these must give way to the
// first text's values. The single line in the dump also shows that both old texts are gone.
TEST_F(Lettrow, TheJoinedTextHasTheHeadsOriginAndAttributes)
{
    text_at("AB", 100, 100, 20, 30, 4, 0, 3, 7, 2);
    text_at("CD", 150, 100, 25, 30, 4, 0, 4, 8, 5);
    run_join();
    EXPECT_EQ(s.dump(), "text layer=3 group=7 color=2 style=1 link=0 at=(100,100) size=20x30 spacing=4 angle=0 "
                        "slant=0 align=0 vertical=0 \"ABCD\"\n");
}

// The host's confirmation wait, observed.
std::vector<std::string> g_confirmed;
int (*g_host_confirm)(const char*) = nullptr;
// Records the message and passes it on to the host's own function, so the wait still uses up its
// click.
int observed_confirm(const char* text)
{
    g_confirmed.emplace_back(text != nullptr ? text : "");
    return g_host_confirm != nullptr ? g_host_confirm(text) : 0;
}

TEST_F(Lettrow, AJoinStopsAtAThousandBytesAndLeavesTheNextTextInPlace)
{
    // Fifteen texts of 100 bytes, each 100 units long, end to end.
    for (int k = 0; k < 15; ++k) text_at(std::string(100, static_cast<char>('a' + k)), 100 * k, 100, 1, 30, 0);
    g_confirmed.clear();
    g_host_confirm = host_xproc()->prompt_wait_confirm;
    host_xproc()->prompt_wait_confirm = &observed_confirm;
    write_settings("lettrow", "[ASMTEXT]\r\nTAGMD=1\r\n");
    // One click more than in run_join: it answers the confirmation that the cap brings up.
    s.click(kOutX, kOutY).click(-300, -300).click(2000, 700).click(kOutX, kOutY).right_click(kOutX, kOutY)
        .right_click(kOutX, kOutY);
    run("ASMTEXT", "lettrow.DLL");
    // Put back before the first ASSERT, which would leave the test early and keep the hook in
    // place for later tests.
    host_xproc()->prompt_wait_confirm = g_host_confirm;
    // The plugin passes its messages as CP932 bytes, so the UTF-8 literal is converted before
    // comparing.
    const std::string message = platform::utf8_to_cp932("文字数が1000バイトを超えました。途中ですが、連結します。");
    EXPECT_EQ(std::count(g_confirmed.begin(), g_confirmed.end(), message), 1);
    const auto all = texts();
    std::string first;
    // Ten texts of 100 bytes reach exactly 1000, which is still allowed; the eleventh would make
    // 1100.
    for (int k = 0; k < 10; ++k) first += std::string(100, static_cast<char>('a' + k));
    ASSERT_NE(find(all, first), nullptr) << s.dump();
    EXPECT_EQ(find(all, first)->x, 0);
    const TextAt* left = find(all, std::string(100, 'k'));
    ASSERT_NE(left, nullptr) << s.dump();
    EXPECT_EQ(left->x, 1000);
    // The text that hit the cap stays single, but those after it can still form a line of their
    // own: four texts, 400 bytes.
    std::string rest;
    for (int k = 11; k < 15; ++k) rest += std::string(100, static_cast<char>('a' + k));
    EXPECT_NE(find(all, rest), nullptr) << s.dump();
}

// ---- the joining rule on its own ----

lettrow::JoinText box_text(const std::string& t, double x0, double length, double y0 = 0, int32_t angle = 0)
{
    lettrow::JoinText j;
    j.angle = angle;
    j.text = t;
    j.half_height = 15;
    // The corners run from the start of the base line to the start of the top, then to the end of
    // the top and the end of the base line. Corners 0 and 3 therefore mark where the text begins
    // and ends.
    const double xs[4] = {x0, x0, x0 + length, x0 + length}, ys[4] = {y0, y0 - 30, y0 - 30, y0};
    for (int k = 0; k < 4; ++k) j.x[k] = xs[k], j.y[k] = ys[k];
    return j;
}

// B comes first in the list and stays the head, although A, lying 10 units in front of it,
// supplies the first letter. join_texts also widens the head's box in the caller's vector, here to
// 0 to 140.
TEST(TextJoin, ALaterTextInFrontOfTheHeadGoesBeforeIt)
{
    std::vector<lettrow::JoinText> t = {box_text("B", 50, 40), box_text("A", 0, 40), box_text("C", 100, 40)};
    const lettrow::JoinResult r = lettrow::join_texts(t, 1000);
    EXPECT_EQ(r.state, (std::vector<int>{lettrow::kHead, lettrow::kJoined, lettrow::kJoined}));
    EXPECT_EQ(r.text[0], "ABC");
    EXPECT_EQ(t[0].x[0], 0);
    EXPECT_EQ(t[0].x[3], 140);
}

// A ends at 40 and C starts at 100, a gap of 60 against a limit of 15. Once B is joined the line
// ends at 90 and the gap shrinks to 10, so a text that failed once has to be tried again.
TEST(TextJoin, AGrownBoxReachesTextsThatFailedBefore)
{
    // C lies too far from A until B has joined between them.
    std::vector<lettrow::JoinText> t = {box_text("A", 0, 40), box_text("C", 100, 40), box_text("B", 50, 40)};
    const lettrow::JoinResult r = lettrow::join_texts(t, 1000);
    EXPECT_EQ(r.text[0], "ABC");
    EXPECT_FALSE(r.capped);
}

TEST(TextJoin, TextsAcrossTheLineOrAtASharpAngleStayApart)
{
    // Each text breaks one condition against A: B lies 20 units across the line, C is turned 31
    // degrees, and D is turned 329, which is 31 the other way. The gap of 10 along the line would
    // allow a join in each case.
    std::vector<lettrow::JoinText> t = {box_text("A", 0, 40), box_text("B", 50, 40, 20), box_text("C", 50, 40, 0, 31000000),
                                        box_text("D", 50, 40, 0, 329000000)};
    const lettrow::JoinResult r = lettrow::join_texts(t, 1000);
    EXPECT_EQ(r.state, (std::vector<int>{lettrow::kHead, lettrow::kHead, lettrow::kHead, lettrow::kHead}));
}

}  // namespace
