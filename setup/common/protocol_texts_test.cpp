#include "setup/common/protocol_texts.h"

#include <gtest/gtest.h>

namespace setupkit {
namespace {

TEST(ProtocolTexts, TrimText)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"\t\"v a\"\r\n", "v a"}, {"  \"\t\r\n\" ", ""}, {"", ""}, {"a\r", "a"}, {"\r\na", "\r\na"},
    };
    for (const auto& c : cases) {
        std::string t = c.in;
        TrimText(t);
        EXPECT_EQ(t, c.out) << c.in;
    }
}

TEST(ProtocolTexts, SplitField)
{
    std::string rest = "a,b", field;
    EXPECT_EQ(SplitField(rest, field, {","}), 1);
    EXPECT_EQ(field, "a");
    EXPECT_EQ(rest, "b");
    rest = "ab";
    EXPECT_EQ(SplitField(rest, field, {","}), 0);
    EXPECT_EQ(field, "ab");
    EXPECT_EQ(rest, "");
    rest = "";
    EXPECT_EQ(SplitField(rest, field, {","}), 0);
    EXPECT_EQ(field, "");
    // The earliest position wins; at one position the delimiter given first.
    rest = " x AND y, z";
    EXPECT_EQ(SplitField(rest, field, {",", "and"}), 1);
    EXPECT_EQ(field, "x");
    EXPECT_EQ(rest, " y, z");
    rest = "p=>q";
    EXPECT_EQ(SplitField(rest, field, {"=", "=>"}), 1);
    EXPECT_EQ(rest, ">q");
    rest = "p=>q";
    EXPECT_EQ(SplitField(rest, field, {"=>", "="}), 1);
    EXPECT_EQ(rest, "q");
}

TEST(ProtocolTexts, SubTextCompareAndJoin)
{
    EXPECT_EQ(SubText("abcdef", 2, -1), "cdef");
    EXPECT_EQ(SubText("abcdef", 2, 2), "cd");
    EXPECT_EQ(SubText("abcdef", 4, 10), "ef");
    EXPECT_EQ(SubText("abc", 9, 1), "");
    EXPECT_EQ(CompareNoCase(nullptr, "a"), -1);
    EXPECT_EQ(CompareNoCase("a", nullptr), -1);
    EXPECT_EQ(CompareNoCase("ABC", "abc"), 0);
    EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
    std::string t = "old";
    JoinTexts(1, t, {"/", nullptr, "x"});
    EXPECT_EQ(t, "old/x");
    JoinTexts(0, t, {"a", "b"});
    EXPECT_EQ(t, "ab");
    StrAssign(t, t.c_str(), "+", 0);
    EXPECT_EQ(t, "ab+");
    StrAssign(t, nullptr, "", 4);
    EXPECT_EQ(t, std::string(4, '\0'));
    StrFree(t);
    EXPECT_TRUE(t.empty());
}

TEST(ProtocolTexts, LeadingIntReadsLikeAtoi)
{
    EXPECT_EQ(LeadingInt("200801151"), 200801151);
    EXPECT_EQ(LeadingInt("  42x"), 42);
    EXPECT_EQ(LeadingInt("-7"), -7);
    EXPECT_EQ(LeadingInt("x1"), 0);
    EXPECT_EQ(LeadingInt(""), 0);
    EXPECT_EQ(LeadingInt("99999999999999999999"), 2147483647);
}

}  // namespace
}  // namespace setupkit
