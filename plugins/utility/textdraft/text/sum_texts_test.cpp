// UT1_SUM in a host: the numbers of an area selection summed and the total
// placed with a click.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp932.h"
#include "plugins/utility/utility_test_support.h"

namespace {

using plugin_test::seen;
using utility_test::UtilityTest;

// Runs the command from scripted clicks and compares the texts that result.
class SumTexts : public UtilityTest {
protected:
    // The clicks are queued before the command starts, in the order it asks for them: leave the
    // panel, two corners of the area, the point of the total, then two right clicks to end the
    // selection and the panel. With place false the point is refused.
    void run_sum(const std::string& settings, bool place = true)
    {
        write_settings("textdraft", "[UT1_SUM]\r\n" + settings);
        x->TAGMD = 1;  // area selection
        s.click(kOutX, 50).click(-100, -100).click(2000, 900);
        if (place)
            s.click(500, 600);
        else
            s.right_click(500, 600);
        s.right_click(kOutX, 50).right_click(kOutX, 50);
        run_textdraft("UT1_SUM");
    }
    // The result points into rows, so it holds only until the next find. A direct call of texts()
    // leaves it valid.
    const utility_test::TextRow* find(const std::string& t)
    {
        rows = texts();
        for (const auto& r : rows)
            if (r.text == t) return &r;
        return nullptr;
    }
    std::vector<utility_test::TextRow> rows;
};

// 1234 + 1000 + 12 = 2246. Four texts remain, the three summed ones and the total, and placing it
// makes one undo step.
TEST_F(SumTexts, FullWidthNumbersThousandsCommasAndUnitsAreSummed)
{
    add_text(platform::utf8_to_cp932("１，２３４"), 100, 100);
    add_text("1,000", 100, 200);
    add_text("12mm", 100, 300);
    run_sum("moji_mode=0\r\n");
    const auto* total = find("2246");
    ASSERT_NE(total, nullptr) << s.dump();
    EXPECT_EQ(total->x, 500);
    EXPECT_EQ(total->y, 600);
    EXPECT_EQ(texts().size(), 4u);
    EXPECT_EQ(seen().undo_generations, 1);
}

// The first three texts give 0 each, "0x10" included, since reading stops at the x. The exponent
// is read: -25 + 7 = -18.
TEST_F(SumTexts, NotANumberInfinityAndHexadecimalCountNothing)
{
    add_text("nan", 100, 100);
    add_text("inf", 100, 200);
    add_text("0x10", 100, 300);
    add_text("-2.5e1", 100, 400);
    add_text("7", 100, 500);
    run_sum("moji_mode=0\r\n");
    EXPECT_NE(find("-18"), nullptr) << s.dump();
}

// The two texts differ in layer, colour, angle and height, so values of the first would show. An
// angle of 30 is stored as 30000000, and the height lies in slot 2 of the entry behind the text.
TEST_F(SumTexts, TheTotalTakesTheLastTextsAttributes)
{
    add_text("5", 100, 100, 10, 20, 0, 0, 2, 3);
    add_text("6", 100, 200, 14, 28, 0, 30, 4, 7);
    run_sum("moji_mode=0\r\n");
    const auto* total = find("11");
    ASSERT_NE(total, nullptr) << s.dump();
    EXPECT_EQ(total->layer, 4);
    EXPECT_EQ(total->colour, 7);
    EXPECT_EQ(total->angle, 30000000);
    EXPECT_EQ(z->slot_array[2][total->index + 1], 28);
}

TEST_F(SumTexts, TheSetSizeTakesTheTextSettingsAndTheActiveLayerAndColour)
{
    add_text("5", 100, 100, 10, 20, 0, 30, 4, 7);
    z->active_layer = 2;
    z->active_color = 3;
    // Text settings in real units of one unit a millimetre: height 40.
    run_sum("moji_mode=1\r\nhmode=1\r\nhreal=40\r\nwmode=1\r\nwreal=30\r\n");
    // The source and the total both read "5", so find would return the source; the total is the
    // second row.
    std::vector<utility_test::TextRow> all = texts();
    ASSERT_EQ(all.size(), 2u) << s.dump();
    const auto& written = all[1];
    EXPECT_EQ(written.text, "5");
    EXPECT_EQ(written.layer, 2);
    EXPECT_EQ(written.colour, 3);
    EXPECT_EQ(written.angle, 0);
    EXPECT_EQ(z->slot_array[2][written.index + 1], 40);  // height
    EXPECT_EQ(z->slot_array[1][written.index + 1], 30);  // width
}

// The refused total must not show in the drawing or as an undo step, although sum_selections still
// reaches its checkpoint.
TEST_F(SumTexts, ARightClickWhenPlacingWritesNothing)
{
    add_text("5", 100, 100);
    const std::string before = s.dump();
    run_sum("moji_mode=0\r\n", false);
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(seen().undo_generations, 0);
}

}  // namespace
