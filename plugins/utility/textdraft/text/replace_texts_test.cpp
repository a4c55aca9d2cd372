// UT1_CHGT in a host: string pairs from the settings file applied over an
// area selection of every text, compared by the texts that result.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/text/cp932.h"
#include "plugins/utility/utility_test_support.h"

namespace {

using plugin_test::seen;
using utility_test::UtilityTest;

class ReplaceTexts : public UtilityTest {
protected:
    // The settings of the command: the mode, confirmation and the pairs
    // (each active).
    void pairs(int mode, std::initializer_list<std::pair<std::string, std::string>> list, int confirm = 0)
    {
        std::string ini = "[UT1_CHGT]\r\nchange_mode=" + std::to_string(mode) + "\r\nkakunin=" +
                          std::to_string(confirm) + "\r\n";
        int k = 0;
        for (const auto& p : list) {
            const std::string n = std::to_string(k++);
            ini += "change_sw[" + n + "]=1\r\nstring1[" + n + "]=" + p.first + "\r\nstring2[" + n + "]=" +
                   p.second + "\r\n";
        }
        write_settings("textdraft", ini);
        x->TAGMD = 1;  // area selection
    }
    // The panel left, one area around everything; `between` adds the
    // clicks the confirmations take.
    void run_over_all(const std::function<void()>& between = {})
    {
        s.click(kOutX, 50).click(-100, -100).click(2000, 900);
        if (between) between();
        s.right_click(kOutX, 50).right_click(kOutX, 50);
        run_textdraft("UT1_CHGT");
    }
};

struct PartialCase {
    const char* text;  // UTF-8
    const char* from;
    const char* to;
    const char* result;
};

TEST_F(ReplaceTexts, PartialReplacementGoesOnBehindEachInsertedStringOnWholeCharacters)
{
    const PartialCase cases[] = {
        {"aaaa", "aa", "a", "aa"},      // the search goes on after the inserted string
        {"日１", "１", "２", "日２"},   // a hit behind a character whose trail byte (FA) is also a lead byte
        {"アイ", "A", "B", "アイ"},     // never on the trail byte of ア (83 41)
        {"abcabc", "b", "", "acac"},    // an empty second string deletes every occurrence
        {"xyz", "q", "r", "xyz"},       // no hit: unchanged
    };
    for (const PartialCase& c : cases) {
        SCOPED_TRACE(c.text);
        z->slot_array[0][0] = 0xFFFF;
        add_text(platform::utf8_to_cp932(c.text), 100, 200);
        pairs(0, {{platform::utf8_to_cp932(c.from), platform::utf8_to_cp932(c.to)}});
        run_over_all();
        EXPECT_EQ(strings(), platform::utf8_to_cp932(c.result));
    }
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(ReplaceTexts, AResultOf1024BytesIsRefusedAndTheTextStays)
{
    const std::string long_text(1000, 'a');
    add_text(long_text, 0, 200, 1);
    add_text("ab", 100, 400);
    pairs(0, {{"a", "aa"}});
    run_over_all();
    EXPECT_EQ(strings(), long_text + "|aab");
    EXPECT_EQ(seen().warnings, 1);
}

TEST_F(ReplaceTexts, WholeMatchUnconditionalAndBrackets)
{
    add_text("abc", 100, 200);
    add_text("abcd", 100, 400);
    pairs(1, {{"abc", "X"}});
    run_over_all();
    EXPECT_EQ(strings(), "X|abcd");

    pairs(2, {{"", "Y"}});
    run_over_all();
    EXPECT_EQ(strings(), "Y|Y");

    // A second active pair adds nothing more.
    pairs(3, {{"(", ")"}, {"[", "]"}});
    run_over_all();
    EXPECT_EQ(strings(), "(Y)|(Y)");
}

TEST_F(ReplaceTexts, ARightClickAtTheConfirmationRestoresTheTextAsItWas)
{
    add_text("aXa", 100, 200);
    add_text("bXb", 100, 400);
    pairs(0, {{"X", "Y"}, {"a", "c"}}, 1);
    run_over_all([&] {
        s.click(kOutX, 50);        // the first pair's change of "aXa" kept
        s.right_click(kOutX, 50);  // the second pair's taken back: "aXa" again
        s.click(kOutX, 50);        // "bYb" kept
    });
    EXPECT_EQ(strings(), "aXa|bYb");
}

TEST_F(ReplaceTexts, ShiftAtAConfirmingClickStopsAfterThatText)
{
    add_text("aX", 100, 200);
    add_text("bX", 100, 400);
    pairs(0, {{"X", "Y"}}, 1);
    run_over_all([&] { s.click(kOutX, 50, true); });
    EXPECT_EQ(strings(), "aY|bX");
}

}  // namespace
