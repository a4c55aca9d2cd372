// BUNEDI in a host: passages of texts selected by one area and written
// again, compared by the texts that result.  Double-byte texts are 10
// units a character wide and 20 high with no spacing.
#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "platform/text/cp932.h"
#include "plugins/utility/utility_test_support.h"

namespace {

using plugin_test::seen;
using utility_test::UtilityTest;

class Reflow : public UtilityTest {
protected:
    // Puts a double-byte text into the drawing. The literal is converted to CP932 because the
    // drawing keeps its texts in that encoding.
    int kanji(const std::string& utf8, double tx, double ty, int colour = 1)
    {
        return xtov_set_text(z, nullptr, 0, 0, platform::utf8_to_cp932(utf8).c_str(), 6, tx, ty, 10, 20, 0, 0, 0, 0,
                             0, 1, colour, 1);
    }
    void run_reflow(const std::string& settings)
    {
        write_settings("textdraft", "[BUNEDI]\r\n" + settings);
        x->TAGMD = 1;
        // The input is queued before the command runs: one click confirms the panel and two span
        // the area. The first right click then ends the next selection, and the second leaves the
        // panel that comes up again.
        s.click(kOutX, 50).click(-100, -100).click(2000, 1900);
        s.right_click(kOutX, 50).right_click(kOutX, 50);
        run_textdraft("BUNEDI");
    }
    std::string lines() const { return platform::cp932_to_utf8(strings()); }
    // Print millimetres in drawing units (scale 1:100 at one unit a millimetre).
    double units(double mm) const { return mm * z->print_scale / z->plot_scale; }
};

TEST_F(Reflow, AFullStopBeforeAnIdeographicSpaceEndsTheLine)
{
    // Six characters would fit into the ten allowed, so the break can only come from the full stop
    // followed by the space.
    kanji("あい。　うえ", 100, 200);
    run_reflow("kanji_moji_sw=1\r\nkanji_mojisuu=10\r\n");
    EXPECT_EQ(lines(), "あい。|　うえ");
    const auto all = texts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].x, 100);
    EXPECT_EQ(all[0].y, 200);
    // One source line: the pitch is the height and the line spacing.
    EXPECT_EQ(all[1].y, 200 + 20 + static_cast<int>(units(5)));
    EXPECT_EQ(seen().undo_generations, 1);
}

TEST_F(Reflow, AFullStopOrCommaThatWouldStartALineHangsOnTheLineBefore)
{
    // With two characters a line, the full stop comes up as the first character of the second line
    // and is added to the text already written. The comma after the next two characters goes the
    // same way.
    kanji("あい。うえ、お", 100, 200);
    run_reflow("kanji_moji_sw=1\r\nkanji_mojisuu=2\r\n");
    EXPECT_EQ(lines(), "あい。|うえ、|お");
}

TEST_F(Reflow, WithoutACountALineHoldsTheBytesOfTheFirstSourceLine)
{
    // The first two texts share a line of 6 bytes, which makes three characters a line. The third
    // lies at 230, and 230 less its height of 20 is still beyond 200, so it starts a source line
    // and sets the pitch to 30.
    kanji("あい", 100, 200);
    kanji("う", 120, 200);
    kanji("えおかきく", 100, 230);
    run_reflow("kanji_moji_sw=0\r\n");
    EXPECT_EQ(lines(), "あいう|えおか|きく");
    const auto all = texts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].y, 230);  // the pitch of the source lines
    EXPECT_EQ(all[2].y, 260);
}

TEST_F(Reflow, ASingleByteTextOfThreeCharactersIsReflowedAsFourBytes)
{
    // The odd length gets a blank in front, and one full-width position takes two bytes, so the
    // four bytes split into two lines.
    add_text("abc", 100, 200);
    run_reflow("kanji_moji_sw=1\r\nkanji_mojisuu=1\r\n");
    EXPECT_EQ(strings(), " a|bc");
    const auto all = texts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(z->slot_array[1][all[0].index + 1], 10);  // half the full-width width of 2 x 10
}

TEST_F(Reflow, RuleTwoStartsAColourFiveTextOnANewLineAfterABlankLine)
{
    kanji("あい", 100, 200, 1);
    kanji("うえ", 120, 200, 5);
    // Both texts would fit on one line of ten. The colour change starts a new line, and the one
    // blank line of the rule adds a second pitch.
    run_reflow("kanji_moji_sw=1\r\nkanji_mojisuu=10\r\ngyoukan_sw=1\r\ngyoukan_dist=0.1\r\nkaigyou_sw2=1\r\n"
               "kaigyou_color2=5\r\nkaigyou_gyou2=1\r\n");
    const auto all = texts();
    ASSERT_EQ(all.size(), 2u) << s.dump();
    EXPECT_EQ(lines(), "あい|うえ");
    const int pitch = 20 + static_cast<int>(units(0.1));
    EXPECT_EQ(all[1].y, 200 + 2 * pitch);
    EXPECT_EQ(all[1].x, 100);
    EXPECT_EQ(all[1].colour, 5);
}

TEST_F(Reflow, BlankLinesOfRuleThreeChangeNothing)
{
    const std::string rule3 = "kanji_moji_sw=1\r\nkanji_mojisuu=10\r\nkaigyou_sw3=1\r\nkaigyou_color3=5\r\n";
    kanji("あい", 100, 200, 5);
    kanji("うえ", 120, 200, 1);
    run_reflow(rule3 + "kaigyou_gyou3=0\r\n");
    const std::string without = s.dump();
    // Overwriting the first entry empties the drawing, so the second run starts from the same two
    // texts and the dumps can be compared whole.
    z->slot_array[0][0] = 0xFFFF;
    kanji("あい", 100, 200, 5);
    kanji("うえ", 120, 200, 1);
    run_reflow(rule3 + "kaigyou_gyou3=7\r\n");
    EXPECT_EQ(s.dump(), without);
    EXPECT_EQ(lines(), "あい|うえ");
}

TEST_F(Reflow, LongLinesStayWithinOneTextAndNoCharacterIsLost)
{
    std::string passage;
    // The three texts of 1000 bytes stand side by side on one source line. A count of 950 would
    // allow 1900 bytes, so the limit of 1022 cuts instead and the 3000 bytes fall into 1022, 1022
    // and 956.
    for (int k = 0; k < 3; ++k) {
        std::string part;
        for (int i = 0; i < 500; ++i) part += (i + k) % 2 == 0 ? "\x88\x9F" : "\x88\xA0";  // 亜, 唖
        xtov_set_text(z, nullptr, 0, 0, part.c_str(), 6, 100 + 5000 * k, 200, 10, 20, 0, 0, 0, 0, 0, 1, 1, 1);
        passage += part;
    }
    run_reflow("kanji_moji_sw=1\r\nkanji_mojisuu=950\r\n");
    std::string joined;
    for (const auto& t : texts()) {
        EXPECT_LE(t.text.size(), 1022u);
        joined += t.text;
    }
    EXPECT_EQ(joined, passage);
}

TEST_F(Reflow, SettingsOutOfRangeAreBroughtIntoTheirRange)
{
    kanji("あいう", 100, 200);
    // The count of -5 is clamped to 0 on loading, so the first two bytes already fill a line.
    run_reflow("kanji_moji_sw=1\r\nkanji_mojisuu=-5\r\ngyoukan_dist=abc\r\n");
    // No characters a line: every character ends its line.
    EXPECT_EQ(lines(), "あ|い|う");
    // The clamped value is written back when the command ends; -1 would show that the key is
    // absent.
    EXPECT_EQ(setting("textdraft", "BUNEDI", "kanji_mojisuu", -1), 0);
}

}  // namespace
