#include "engine/support/mbcs_strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/text/cp932.h"

namespace {

std::string sj(const char* utf8) { return platform::utf8_to_cp932(utf8); }

TEST(MbcsStrings, CopyNeverSplitsACharacterAndPadsWithZeros)
{
    const std::string source = sj("aあb");  // 61 82 A0 62
    struct Case {
        int n;
        std::string expected;
        int zeroAt;
    };
    const Case cases[] = {
        {3, sj("aあ"), 3},  // exactly n bytes: the zero stands at index n
        {2, "a", 1},         // the double-byte character does not fit
        {1, "a", 1},
        {0, "", 0},
        {9, sj("aあb"), 4},
    };
    for (const Case& c : cases) {
        char out[16];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(CopyMbcsString(out, source.c_str(), c.n), out);
        EXPECT_EQ(std::string(out), c.expected) << c.n;
        EXPECT_EQ(out[c.zeroAt], '\0') << c.n;
        // Zeros after the text up to index n - 1, nothing written beyond.
        for (int i = c.zeroAt; i < c.n; ++i) EXPECT_EQ(out[i], '\0') << c.n << " at " << i;
        EXPECT_EQ(out[std::max(c.n, c.zeroAt) + 1], 'x') << c.n;
    }
    // A lead byte that ends the source is not copied.
    char out[8];
    CopyMbcsString(out, "ab\x82", 7);
    EXPECT_STREQ(out, "ab");
}

TEST(MbcsStrings, BackslashesAndLastCharacters)
{
    const std::string hyou = sj("C:\\表");  // 表 is 95 5C
    EXPECT_EQ(FindLastBackslash(hyou.c_str()), 2);
    EXPECT_EQ(FindLastBackslash(sj("表ソ").c_str()), -1);
    EXPECT_EQ(FindLastBackslash("a\\b\\c"), 3);
    EXPECT_EQ(FindLastBackslash(""), -1);

    struct Case {
        std::string path;
        std::string after;
        int result;
    };
    const Case cases[] = {
        {"C:\\", "C:\\", 0},                // a root keeps its backslash
        {"C:\\DATA\\", "C:\\DATA", 1},
        {"C:\\DATA", "C:\\DATA", 0},
        {sj("C:\\表"), sj("C:\\表"), 0},     // the trail byte is not a backslash
        {sj("C:\\表\\"), sj("C:\\表"), 1},
        {"\\\\", "\\\\", 0},
    };
    for (const Case& c : cases) {
        std::string buffer = c.path;
        EXPECT_EQ(RemoveTrailingBackslash(buffer.data()), c.result) << c.path;
        EXPECT_EQ(std::string(buffer.c_str()), c.after) << c.path;
    }

    char last[3];
    EXPECT_EQ(GetLastMbChar(hyou.c_str(), last), 1);
    EXPECT_EQ(std::string(last), sj("表"));
    EXPECT_EQ(GetLastMbChar("ab", last), 1);
    EXPECT_STREQ(last, "b");
    EXPECT_EQ(GetLastMbChar("", last), 0);
    EXPECT_STREQ(last, "");
}

TEST(MbcsStrings, ZeroPaddedNumbers)
{
    struct Case {
        int value, n;
        const char* expected;
    };
    const Case cases[] = {
        {42, 5, "00042"}, {123456, 3, "456"}, {7, 1, "7"}, {0, 3, "000"}, {5, 0, ""}, {5, -2, ""},
    };
    for (const Case& c : cases) {
        char buffer[16];
        EXPECT_STREQ(FormatZeroPadded(buffer, c.value, c.n), c.expected) << c.value << " " << c.n;
    }
    char wide[502];
    FormatZeroPadded(wide, 9, 800);  // at most 500
    EXPECT_EQ(std::strlen(wide), 500u);
    EXPECT_EQ(wide[499], '9');
}

TEST(MbcsStrings, CommaSeparatedDoubles)
{
    double values[5] = {-1, -1, -1, -1, -1};
    EXPECT_EQ(ParseCommaDoubles("1.5,2,,3", values, 4), 4);
    EXPECT_DOUBLE_EQ(values[0], 1.5);
    EXPECT_DOUBLE_EQ(values[1], 2.0);
    EXPECT_DOUBLE_EQ(values[2], 0.0);
    EXPECT_DOUBLE_EQ(values[3], 3.0);
    EXPECT_DOUBLE_EQ(values[4], -1.0);

    double two[3] = {-1, -1, -1};
    EXPECT_EQ(ParseCommaDoubles("4,5,6", two, 2), 2);  // stops after count
    EXPECT_DOUBLE_EQ(two[1], 5.0);
    EXPECT_DOUBLE_EQ(two[2], -1.0);
    EXPECT_EQ(ParseCommaDoubles(" 7e1x", two, 3), 1);  // as atof reads it
    EXPECT_DOUBLE_EQ(two[0], 70.0);
    EXPECT_EQ(ParseCommaDoubles("", two, 3), 1);
    EXPECT_DOUBLE_EQ(two[0], 0.0);
    EXPECT_EQ(ParseCommaDoubles("1", two, 0), 0);
}

TEST(MbcsStrings, FullWidthForTheStrokeFont)
{
    char out[32];
    EXPECT_EQ(ToFullWidth(sj("A1ｱ漢").c_str(), out), 8);
    EXPECT_EQ(std::string(out), sj("Ａ１ア漢"));
    EXPECT_EQ(ToFullWidth("", out), 0);
    EXPECT_STREQ(out, "");
}

}  // namespace
