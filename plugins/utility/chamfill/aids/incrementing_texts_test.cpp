// INCRE: numbers and letters that grow by a step, written at clicks or
// over picked texts; the letter series apart from a host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "plugins/utility/chamfill/aids/increment_series.h"
#include "plugins/utility/chamfill/chamfill_test_support.h"

namespace {

using chamfill_test::ChamfillTest;
using plugin_test::seen;

// Only the result has to be a single-byte character: 0xA0 is none, yet a step of 1 from it
// succeeds with 0xA1.
TEST(IncrementSeries, LettersStepWithinTheSingleByteCharacters)
{
    struct Case {
        int from, step, to;
        bool ok;
    } cases[] = {
        {'A', 1, 'B', true},   {'A', -1, '@', true}, {'?', 2, 'A', true},
        {0, 0, ' ', true},     // an empty first letter is a blank
        {'~', 1, '~', false},  // 0x7F is no character: the series stays
        {0x82, 0, 0x82, false},  // a double-byte first letter
        {0xDF, 1, 0xDF, false},  {0xA0, 1, 0xA1, true},
        {' ', -1, ' ', false},
        {'A', 256, 'A', true},   // modulo 256
    };
    for (const Case& c : cases) {
        int current = c.from;
        EXPECT_EQ(chamfill::increment_letter(current, c.step), c.ok) << c.from << " " << c.step;
        // A refused step must leave the code exactly as it was, so the expected value is then the
        // starting one.
        EXPECT_EQ(current, c.ok ? c.to : c.from) << c.from << " " << c.step;
    }
}

class Incre : public ChamfillTest {
protected:
    void SetUp() override
    {
        ChamfillTest::SetUp();
        // Set after the base class's SetUp, which has to provide the drawing first.
        z->plot_scale = 1;
    }
    // Puts the lines under the command's own section and turns each \n into the \r\n of a settings
    // file.
    void incre_settings(const std::string& lines)
    {
        std::string text = "[INCRE]\r\n";
        for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("chamfill", text);
    }
    // The live texts' strings in list order.
    std::vector<std::string> strings() const
    {
        std::vector<std::string> out;
        // The list ends at the 0xFFFF marker or, without one, after index `mat`, which is itself
        // included.
        for (int i = 0; i <= z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i) {
            const int kind = (z->slot_array[0][i] >> 8) & 0xFF;
            // The low word is read as signed, so an entry with its top bit set counts as negative
            // and is passed over, as is 0. Only kinds 5 and 6 are collected.
            if (static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) > 0 && (kind == 5 || kind == 6))
                out.push_back(zumen_text_bytes(z, i));
        }
        return out;
    }
    void run_incre() { run("INCRE", "chamfill.DLL"); }
    // Clicks in the drawing at three places, then the right button back to
    // the panel and again to end.
    void three_texts() { s.click(kOutX, kOutY).click(100, 100).click(200, 100).click(300, 100); }
};

TEST_F(Incre, NumbersWithAPrefixAndHalfSteps)
{
    struct Case {
        const char* settings;
        std::vector<std::string> texts;
    } cases[] = {
        {"m_start_val=1\nm_add=1\nm_left_char=No.\nm_left_sw=1\n", {"No.1", "No.2", "No.3"}},
        {"m_start_val=0\nm_add=0.5\nm_right_char=m\nm_right_sw=0\n", {"0", "0.5", "1"}},
        {"m_type=1\nm_start_char=A\nm_add=1\n", {"A", "B", "C"}},
        {"m_type=1\nm_start_char=A\nm_add=-1\nm_right_char=)\nm_right_sw=1\n", {"A)", "@)", "?)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Puts the end marker at the front of the list, so each case sees only its own texts.
        z->slot_array[0][0] = 0xFFFF;
        incre_settings(c.settings);
        three_texts();
        finish();
        run_incre();
        EXPECT_EQ(strings(), c.texts);
        EXPECT_EQ(seen().warnings, 0);
    }
}

// The value on offer goes 1, 2, 3, 4, 3: the Ctrl click passes over 2, and the right click with
// Ctrl turns 4 back into 3, which is then written a second time.
TEST_F(Incre, CtrlClicksSkipForwardAndBack)
{
    incre_settings("m_start_val=1\nm_add=1\n");
    s.click(kOutX, kOutY).click(100, 100);     // 1
    s.click(150, 100, false, true);            // 2 skipped
    s.click(200, 100);                         // 3
    s.press(250, 100, 2, false, true).release(250, 100, 2);  // back one
    s.click(300, 100);                         // 3 again
    finish();
    run_incre();
    EXPECT_EQ(strings(), (std::vector<std::string>{"1", "3", "3"}));
}

TEST_F(Incre, TheSeriesStartsAgainAfterThePanel)
{
    incre_settings("m_start_val=5\nm_add=1\n");
    s.click(kOutX, kOutY).click(100, 100).click(200, 100).right_click();
    s.click(kOutX, kOutY).click(300, 100);
    finish();
    run_incre();
    EXPECT_EQ(strings(), (std::vector<std::string>{"5", "6", "5"}));
    // The series counts in a copy, so the saved start is still 5 and not the last number written.
    EXPECT_EQ(setting("chamfill", "INCRE", "m_start_val", -1), 5);
}

// '}' is 0x7D and '~' 0x7E; the third click would need 0x7F, so it warns once and writes nothing.
TEST_F(Incre, ALetterLeavingTheSingleByteCharactersWritesNothing)
{
    incre_settings("m_type=1\nm_start_char=}\nm_add=1\n");
    three_texts();
    finish();
    run_incre();
    EXPECT_EQ(strings(), (std::vector<std::string>{"}", "~"}));
    EXPECT_EQ(seen().warnings, 1);
}

// The empty setting gives code 0, which is taken as 32, the blank; the next step gives 33, '!'.
TEST_F(Incre, AnEmptyFirstLetterIsABlank)
{
    incre_settings("m_type=1\nm_start_char=\nm_add=1\n");
    s.click(kOutX, kOutY).click(100, 100).click(200, 100);
    finish();
    run_incre();
    EXPECT_EQ(strings(), (std::vector<std::string>{" ", "!"}));
}

// The miss warns but uses up no value, so "bb", clicked first, gets 7 and "aa" gets 9. The result
// is in list order and not in click order, hence 9 before 7.
TEST_F(Incre, RewritingPickedTexts)
{
    xtov_set_text(z, nullptr, 0, 0, "aa", 0, 100, 100, 10, 20, 0, 0, 0, 0, 0, 1, 1, 1);
    xtov_set_text(z, nullptr, 0, 0, "bb", 0, 300, 100, 10, 20, 0, 0, 0, 0, 0, 1, 1, 1);
    incre_settings("m_kakikae_mode=1\nm_start_val=7\nm_add=2\n");
    s.click(kOutX, kOutY).click(650, 650);  // nothing there
    s.click(305, 90).click(105, 90);  // halfway up each text
    finish();
    run_incre();
    EXPECT_EQ(strings(), (std::vector<std::string>{"9", "7"}));
    EXPECT_EQ(seen().warnings, 1);
}

}  // namespace
