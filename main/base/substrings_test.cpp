#include "main/base/basic_utils.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp932.h"

namespace {

std::string substrings_sj(const char* utf8) { return platform::utf8_to_cp932(utf8); }

std::string raw(char* block)
{
    std::string s = block != nullptr ? block : "(null)";
    host_free(block);
    return s;
}

TEST(Substring, RawTable)
{
    struct Case {
        const char* source;
        int start;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdef", 0, 3, "abc"},  {"abcdef", 2, 2, "cd"},   {"abcdef", 2, -1, "cdef"},
        {"abcdef", 4, 10, "ef"},  {"abcdef", 4, 2, "ef"},   {"abcdef", 6, 1, ""},
        {"abcdef", 6, -1, ""},    {"abcdef", 9, 1, ""},     {"abcdef", -1, 2, ""},
        {"abcdef", 1, 0, ""},     {"", 0, 1, ""},           {nullptr, 0, 1, ""},
        {"abcdef", 0, -5, "abcdef"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(raw(host_substring_raw(nullptr, c.source, c.start, c.count)), c.expected)
            << (c.source ? c.source : "null") << " " << c.start << " " << c.count;
        char out[64];
        EXPECT_STREQ(host_mid_string_into(c.source, c.start, c.count, out), c.expected);
    }
    // The old block is reused for the result, even when the source is in it.
    char* block = host_string_build(nullptr, "0123456789", nullptr, 0);
    block = host_substring_raw(block, block, 3, 4);
    EXPECT_STREQ(block, "3456");
    block = host_substring_raw(block, "xyz", 1, 1);
    EXPECT_EQ(raw(block), "y");
}

TEST(Substring, RightTable)
{
    struct Case {
        const char* source;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"abc", 5, ""},  {"abc", 3, "abc"}, {"abc", 2, "bc"}, {"abc", 0, ""},
        {"abc", -1, ""}, {"", 1, ""},       {nullptr, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(raw(host_right_string_raw(nullptr, c.source, c.count)), c.expected) << c.count;
        char out[64];
        EXPECT_STREQ(host_right_string_into(c.source, c.count, out), c.expected);
    }
}

TEST(Substring, IntoTable)
{
    struct Case {
        int start;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {-1, 3, "abc"},  // negative start: the first count bytes
        {-1, 0, ""},      {-1, 99, "abcdef"}, {0, 3, "abc"}, {2, -1, "cdef"},
        {4, 10, "ef"},    {6, 1, ""},         {10, -1, ""},  {1, 0, ""},
    };
    for (const Case& c : cases) {
        char out[64];
        EXPECT_STREQ(host_substring_into("abcdef", c.start, c.count, out), c.expected)
            << c.start << " " << c.count;
    }
    // The output may be the source buffer itself.
    char buf[16] = "abcdef";
    EXPECT_STREQ(host_substring_into(buf, 2, 3, buf), "cde");
}

TEST(Repeat, CountsAndNullText)
{
    EXPECT_EQ(raw(host_repeat_string_raw(nullptr, 3, "ab")), "ababab");
    EXPECT_EQ(raw(host_repeat_string_raw(nullptr, 0, "ab")), "");
    EXPECT_EQ(raw(host_repeat_string_raw(nullptr, -2, "ab")), "");
    EXPECT_EQ(raw(host_repeat_string_raw(nullptr, 4, nullptr)), "    ");
    EXPECT_EQ(raw(host_repeat_string_raw(nullptr, 4, "")), "");
    char* block = host_string_build(nullptr, "xy", nullptr, 0);
    block = host_repeat_string_raw(block, 2, block);  // the text in the old block
    EXPECT_EQ(raw(block), "xyxy");
    char out[32];
    EXPECT_STREQ(host_repeat_string_into(3, "-", out), "---");
    EXPECT_STREQ(host_repeat_string_into(2, nullptr, out), "  ");
}

TEST(FindSubstring, Table)
{
    struct Case {
        int start;
        const char* text;
        const char* pattern;
        int expected;
    };
    const Case cases[] = {
        {0, "aXbX", "X", 1},
        {2, "aXbX", "X", 3},
        {1, "aXbX", "X", 1},
        {0, "aXbX", "bXc", -1},  // longer than the rest
        {0, "aXbX", "aXbXa", -1},
        {4, "aXbX", "X", -1},    // start at the length
        {-1, "aXbX", "X", -1},
        {0, "", "X", -1},
        {0, "aXbX", "", -1},
        {0, nullptr, "X", -1},
        {0, "aXbX", nullptr, -1},
        {0, "abc", "abc", 0},
        {0, "abc", "c", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host_find_substring2(c.start, c.text, c.pattern), c.expected)
            << c.start << " " << (c.text ? c.text : "null") << " " << (c.pattern ? c.pattern : "null");
}

TEST(FindSubstring, NeverMatchesInsideADoubleByteCharacter)
{
    // 表 is 0x95 0x5C: its trail byte is a backslash.  ソ is 0x83 0x5C.
    std::string hyou = substrings_sj("表");
    ASSERT_EQ(hyou, "\x95\x5C");
    EXPECT_EQ(host_find_substring2(0, hyou.c_str(), "\\"), -1);
    std::string path = substrings_sj("a表\\b");  // a, 表, separator, b
    EXPECT_EQ(host_find_substring2(0, path.c_str(), "\\"), 3);
    // Pattern "\x5C\x83" would match across 表's trail and ソ's lead.
    std::string two = substrings_sj("表ソ");
    EXPECT_EQ(host_find_substring2(0, two.c_str(), "\x5C\x83"), -1);
    EXPECT_EQ(host_find_substring2(0, two.c_str(), substrings_sj("ソ").c_str()), 2);
    // A trail byte that looks like an ASCII letter: ア is 0x83 0x41 ("A").
    std::string a = substrings_sj("アA");
    EXPECT_EQ(host_find_substring2(0, a.c_str(), "A"), 2);
    // A start inside a double-byte character begins after it.
    std::string k = substrings_sj("漢字") + "x";
    EXPECT_EQ(host_find_substring2(1, k.c_str(), substrings_sj("字").c_str()), 2);
    EXPECT_EQ(host_find_substring2(3, k.c_str(), substrings_sj("字").c_str()), -1);
    EXPECT_EQ(host_find_substring2(1, k.c_str(), "x"), 4);
    // A lead byte at the very end does not run past the terminator.
    EXPECT_EQ(host_find_substring2(0, "ab\x95", "b"), 1);
    EXPECT_EQ(host_find_substring2(0, "ab\x95", "z"), -1);
}

TEST(CompareNocase, Table)
{
    EXPECT_EQ(host_compare_nocase("abc", "ABC"), 0);
    EXPECT_EQ(host_compare_nocase("C:\\A\\b", "c:\\a\\B"), 0);
    EXPECT_LT(host_compare_nocase("abc", "abd"), 0);
    EXPECT_GT(host_compare_nocase("abd", "ABC"), 0);
    EXPECT_LT(host_compare_nocase("ab", "abc"), 0);
    EXPECT_GT(host_compare_nocase("abc", "AB"), 0);
    EXPECT_EQ(host_compare_nocase(nullptr, "a"), -1);
    EXPECT_EQ(host_compare_nocase("a", nullptr), -1);
    EXPECT_EQ(host_compare_nocase("", ""), 0);
    // Trail bytes are not letters: ア (0x83 0x41) and ヂ (0x83 0x61) differ.
    EXPECT_NE(host_compare_nocase(substrings_sj("ア").c_str(), substrings_sj("ヂ").c_str()), 0);
    EXPECT_EQ(host_compare_nocase((substrings_sj("ア") + "a").c_str(), (substrings_sj("ア") + "A").c_str()), 0);
}

}  // namespace
