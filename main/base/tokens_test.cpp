#include "main/base/basic_utils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/text/cp932.h"

namespace {

std::string tokens_sj(const char* utf8) { return platform::utf8_to_cp932(utf8); }

struct Split {
    int result;
    std::string token;
    std::string rest;
};

Split split(std::string& source, const char* d1, const char* d2 = nullptr,
            const char* d3 = nullptr)
{
    char src[256];
    char token[256];
    std::snprintf(src, sizeof src, "%s", source.c_str());
    std::memset(token, 'Z', sizeof token);
    int r = host_split_token(src, token, d1, d2, d3);
    source = src;
    return {r, token, src};
}

TEST(SplitToken, QuotedPartKeepsItsDelimiters)
{
    std::string source = "a,\"b,c\",d";
    Split s = split(source, ",");
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.token, "a");
    EXPECT_EQ(s.rest, "\"b,c\",d");
    s = split(source, ",");
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.token, "b,c");  // its quotes trimmed
    EXPECT_EQ(s.rest, "d");
    s = split(source, ",");
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.token, "d");
    EXPECT_EQ(s.rest, "");
    s = split(source, ",");  // an empty source
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.token, "");
}

TEST(SplitToken, Table)
{
    struct Case {
        const char* source;
        const char* d1;
        const char* d2;
        const char* d3;
        int result;
        const char* token;
        const char* rest;
    };
    const Case cases[] = {
        // The first delimiter given wins although a later one comes earlier.
        {"x,y=z", "=", ",", nullptr, 1, "x,y", "z"},
        {"x,y=z", ",", "=", nullptr, 1, "x", "y=z"},
        // Absent delimiters are skipped; a later one is still tried.
        {"x;y", nullptr, ";", nullptr, 1, "x", "y"},
        // No delimiter at all: the whole source, untrimmed, result 0.
        {" \"a\" ", nullptr, nullptr, nullptr, 0, " \"a\" ", ""},
        // No match: the whole source, trimmed, result 0.
        {" \"a b\"\r\n", ",", nullptr, nullptr, 0, "a b", ""},
        // An empty delimiter matches at 0.
        {"abc", "", nullptr, nullptr, 1, "", "abc"},
        // Multi-byte delimiters, token trimmed of blanks, tabs and quotes.
        {" key\t:= value", ":=", nullptr, nullptr, 1, "key", " value"},
        // Inside quotes nothing matches; a quote that closes may itself match.
        {"\"a,b\"", ",", nullptr, nullptr, 0, "a,b", ""},
        {"\"a\"\"b", "\"", nullptr, nullptr, 1, "a", "\"b"},
        // Unbalanced quote: nothing after it matches.
        {"\"a,b", ",", nullptr, nullptr, 0, "a,b", ""},
        // A delimiter at the start gives an empty token.
        {",x", ",", nullptr, nullptr, 1, "", "x"},
        {"x,", ",", nullptr, nullptr, 1, "x", ""},
    };
    for (const Case& c : cases) {
        std::string source = c.source;
        Split s = split(source, c.d1, c.d2, c.d3);
        EXPECT_EQ(s.result, c.result) << c.source;
        EXPECT_EQ(s.token, c.token) << c.source;
        EXPECT_EQ(s.rest, c.rest) << c.source;
    }
}

TEST(SplitToken, StepsOverDoubleByteCharacters)
{
    // 表 ends in 0x5C: a backslash delimiter must not match its trail byte.
    std::string source = tokens_sj("表\\ソ");
    Split s = split(source, "\\");
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.token, tokens_sj("表"));
    EXPECT_EQ(s.rest, tokens_sj("ソ"));
    // ア (0x83 0x41): the delimiter "A" must not match its trail byte.
    source = tokens_sj("アxAy");
    s = split(source, "A");
    EXPECT_EQ(s.token, tokens_sj("アx"));
    EXPECT_EQ(s.rest, "y");
    // A double-byte delimiter.
    source = tokens_sj("あ，い");
    s = split(source, tokens_sj("，").c_str());
    EXPECT_EQ(s.token, tokens_sj("あ"));
    EXPECT_EQ(s.rest, tokens_sj("い"));
    // A lead byte without its trail at the end stops the scan safely.
    source = "ab\x95";
    s = split(source, ",");
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.token, "ab\x95");
    EXPECT_EQ(s.rest, "");
}

TEST(Trim, Table)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"  \t\"abc\" \r\n", "abc"},
        {"\r\nabc", "\r\nabc"},  // CR and LF are content at the front
        {"a b", "a b"},
        {" \"\t ", ""},
        {"", ""},
        {"abc\n\n", "abc"},
    };
    for (const Case& c : cases) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s", c.in);
        host_trim_blanks_quotes(buf);
        EXPECT_STREQ(buf, c.out) << c.in;
    }
}

TEST(CutAtLineEnd, Table)
{
    char buf[64] = "abc\r\ndef";
    host_cut_at_line_end(buf);
    EXPECT_STREQ(buf, "abc");
    std::snprintf(buf, sizeof buf, "x\ny");
    host_cut_at_line_end(buf);
    EXPECT_STREQ(buf, "x");
    std::snprintf(buf, sizeof buf, "none");
    host_cut_at_line_end(buf);
    EXPECT_STREQ(buf, "none");
}

TEST(ReadTrimmedLine, LinesThenNull)
{
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("  \"first\"  \r\nsecond\nthe-third-line-is-long\n", f);
    std::rewind(f);
    char buf[16];
    EXPECT_STREQ(host_read_trimmed_line(buf, sizeof buf, f), "first");
    EXPECT_STREQ(host_read_trimmed_line(buf, sizeof buf, f), "second");
    EXPECT_STREQ(host_read_trimmed_line(buf, sizeof buf, f), "the-third-line-");  // size - 1 bytes
    EXPECT_STREQ(host_read_trimmed_line(buf, sizeof buf, f), "is-long");
    EXPECT_EQ(host_read_trimmed_line(buf, sizeof buf, f), nullptr);
    std::fclose(f);
}

}  // namespace
