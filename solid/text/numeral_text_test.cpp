/*
 * Checks the fixed-width number texts, the fillers and the pattern count against literal results.
 * Numbers are right-aligned and become stars when they do not fit; fillers never cut a text; the
 * count respects double-byte characters.
 */
#include "solid/text/numeral_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumeralText, IntegersRightAlignedOrStars) {
    EXPECT_EQ(MakeNumeralText(123456, 4), "****");
    EXPECT_EQ(MakeNumeralText(-12, 4), " -12");
    EXPECT_EQ(MakeNumeralText(1234, 4), "1234");
    EXPECT_EQ(MakeNumeralText(-7, 0), "-7");
    // Written as a subtraction because 2147483648 is no int literal, so negating it would not give
    // an int constant.
    EXPECT_EQ(MakeNumeralText(-2147483647 - 1, 0), "-2147483648");
}

TEST(NumeralText, RealsWithSignAndFixedDecimals) {
    // Width covers only the part before the point, sign included: 123.4 fits width 3 without the
    // plus and turns to stars with it. 1e20 lies beyond 64-bit integers and still has to show all
    // its 21 digits.
    const struct {
        double value;
        int width, decimals, plus;
        const char* text;
    } cases[] = {
        {3.14159, 4, 2, 1, "  +3.14"}, {-0.05, 4, 2, 1, "  -0.05"}, {123.4, 3, 2, 1, "***.**"},
        {123.4, 3, 2, 0, "123.40"},    {0.05, 2, 2, 0, " 0.05"},    {2.6, 3, 0, 1, " +3."},
        {-0.001, 3, 2, 1, " +0.00"},   {9.999, 2, 2, 0, "10.00"},   {9.999, 1, 2, 0, "*.**"},
        {1e20, 25, 1, 0, "    100000000000000000000.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeNumeralText(c.value, c.width, c.decimals, c.plus), c.text) << c.value;
    // Infinity and NaN fill the field with stars in the shape a number would have, so the line
    // keeps its layout.
    EXPECT_EQ(MakeNumeralText(std::numeric_limits<double>::infinity(), 3, 1, 1), "***.*");
    EXPECT_EQ(MakeNumeralText(std::nan(""), 2, 0, 1), "**.");
}

TEST(NumeralText, FillersAndCounts) {
    EXPECT_EQ(MakeDummyText(3, 2, '_'), "___.__");
    EXPECT_EQ(MakeDummyText(2, 1, '_'), "__._");
    EXPECT_EQ(MakeDummyText(3, 0, '_'), "");
    EXPECT_EQ(MakeNormalizedText("AB", 5, " ", -1), "AB   ");
    EXPECT_EQ(MakeNormalizedText("AB", 5, "*", 0), "*AB**");
    EXPECT_EQ(MakeNormalizedText("AB", 5, "*", 1), "***AB");
    // An unknown align leaves the text as it is, even though it is narrower than the width.
    EXPECT_EQ(MakeNormalizedText("AB", 5, "*", 7), "AB");
    EXPECT_EQ(MakeNormalizedText("ABCDEF", 3, "*", -1), "ABCDEF");
    EXPECT_EQ(HowManyIn("x||", "|"), 2);
    EXPECT_EQ(HowManyIn("x|y|", "|"), 2);
    EXPECT_EQ(HowManyIn("aaaa", "aa"), 2);
    EXPECT_EQ(HowManyIn("abc", ""), 0);
    // The second byte of ー (0x81 0x5B) is not a "[" of its own, and that of
    // － (0x81 0x7C) not a "|".
    EXPECT_EQ(HowManyIn("\x81\x7c|\x81\x7c|", "|"), 2);
}

}  // namespace
