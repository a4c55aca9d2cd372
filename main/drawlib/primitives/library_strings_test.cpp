/*
 * Runs the string functions over small tables and compares the returned values as well as the
 * bytes left in the buffers. Japanese literals pass through sj first, because the functions work
 * on CP932 bytes. Heap results go through take, which frees them after copying, and splitter
 * results go through next_field, which hands the shortened line back so that repeated calls walk
 * along it. The last test binds a string registry of its own and has to unbind it before it
 * returns.
 */
#include "main/drawlib/primitives/library_strings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "platform/text/cp932.h"

namespace {

std::string sj(const char* utf8) { return platform::utf8_to_cp932(utf8); }

// Copies the text before freeing it, so an EXPECT can use up a fresh heap result without leaking
// it. A null becomes "(null)" and therefore cannot pass for an empty string.
std::string take(char* heap)
{
    std::string s = heap != nullptr ? heap : "(null)";
    host_free(heap);
    return s;
}

TEST(StrString, NumberTexts)
{
    struct Case {
        double value;
        int mode;
        const char* expected;
    };
    // Mode 0 puts a blank in front of a number that is not negative. Modes 3 and 5 fill with zeros
    // to that width, and the zeros go before the sign: -12 in width 5 gives "00-12".
    const Case cases[] = {
        {0.0, 0, " 0"},
        {123.456, 0, " 123.456"},
        {-0.001, 0, "-0.001"},
        {1e20, 0, " 100000000000000000000"},
        {5.0, 3, "005"},
        {-12.0, 5, "00-12"},
        {1e-101, 0, "0.000000"},
        {1e-101, 7, "0.000000"},  // whatever the leading mode
        {2.5, 1, "2.5"},
    };
    for (const Case& c : cases) {
        char buf[1024];
        EXPECT_STREQ(xtov_str_string(c.value, c.mode, buf), c.expected) << c.value << " " << c.mode;
    }
    char buf[1024];
    std::string huge = xtov_str_string(-1e100, 0, buf);
    // 109 characters: the sign, the 101 digits of 1e100 and the 7 of ".000000". The function is
    // given no buffer size, so the caller must provide this room.
    EXPECT_EQ(huge.size(), 1u + 101u + 7u);  // the full %lf digits
    EXPECT_EQ(huge.substr(0, 2), "-1");
}

TEST(MidString, HeapAndBuffer)
{
    struct Case {
        int start;
        int count;
        const char* expected;
    };
    // Positions count from 0, so (1, 2) gives "bc". A count of -1 takes the rest of the text, a
    // count past the end is cut there, and a negative start gives an empty text.
    const Case cases[] = {
        {5, 1, ""},   // start equal to the length
        {1, -1, "bcde"},
        {1, 0, ""},
        {1, 2, "bc"},
        {3, 9, "de"},
        {-1, 2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(take(xtov_new_mid_string(nullptr, "abcde", c.start, c.count)), c.expected)
            << c.start << " " << c.count;
        char buf[64];
        EXPECT_STREQ(xtov_mid_string("abcde", c.start, c.count, buf), c.expected);
    }
    // A null text gives an empty heap string, not null, so the result still has to be released.
    EXPECT_EQ(take(xtov_new_mid_string(nullptr, nullptr, 0, 1)), "");
    // The old string is reused for the result.
    char* old = host_string_build(nullptr, "previous", nullptr, 0);
    EXPECT_EQ(take(xtov_new_mid_string(old, "xyz", 1, 1)), "y");
}

TEST(RightString, HeapAndBuffer)
{
    // A count longer than the text gives an empty string, not the whole text; the mid functions
    // cut an oversized count instead.
    EXPECT_EQ(take(xtov_new_right_string(nullptr, "abc", 5)), "");
    EXPECT_EQ(take(xtov_new_right_string(nullptr, "abc", 3)), "abc");
    EXPECT_EQ(take(xtov_new_right_string(nullptr, "abc", 1)), "c");
    EXPECT_EQ(take(xtov_new_right_string(nullptr, "abc", 0)), "");
    EXPECT_EQ(take(xtov_new_right_string(nullptr, "abc", -2)), "");
    char buf[16];
    EXPECT_STREQ(xtov_right_string("abc", 2, buf), "bc");
}

TEST(StringString, RepeatsAndMemory)
{
    EXPECT_EQ(take(xtov_new_string_string(nullptr, 3, "ab")), "ababab");
    EXPECT_EQ(take(xtov_new_string_string(nullptr, -1, "ab")), "");
    // A null text is repeated as a blank.
    EXPECT_EQ(take(xtov_new_string_string(nullptr, 2, nullptr)), "  ");
    char buf[16];
    EXPECT_STREQ(xtov_string_string(4, "=", buf), "====");
    char* m = xtov_new_string_memory(nullptr, 9);
    ASSERT_NE(m, nullptr);
    // Size 9 yields ten zero bytes, one more than asked for, which leaves room for a terminator.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m[i], 0);
    // Dirties the whole block, so the zero found after the next call proves that a reused block is
    // cleared again.
    std::memset(m, 'x', 10);
    m = xtov_new_string_memory(m, -3);  // one byte
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m[0], 0);
    host_free(m);
}

TEST(Instr, Table)
{
    // Results are positions counted from 0 in the whole text, also when the search starts later:
    // from 2 the second X is still reported as 3. No match gives -1.
    EXPECT_EQ(xtov_instr(0, "aXbX", "X"), 1);
    EXPECT_EQ(xtov_instr(2, "aXbX", "X"), 3);
    EXPECT_EQ(xtov_instr(0, "aXbX", "XbXX"), -1);
    EXPECT_EQ(xtov_instr(0, nullptr, "X"), -1);
    EXPECT_EQ(xtov_instr(0, "", "X"), -1);
    std::string t = sj("表ソ\\");  // two trail bytes 0x5C before the real one
    // The two characters take bytes 0 to 3, so the real backslash is at 4. A plain byte search
    // would stop at 1, inside the first character.
    EXPECT_EQ(xtov_instr(0, t.c_str(), "\\"), 4);
}

TEST(KanaConversions, HeapStrings)
{
    // A kanji has no half-width form and comes out as a single dot. In the next line ガ shrinks to
    // one byte and loses its voicing mark.
    EXPECT_EQ(take(xtov_new_kacnv_string(nullptr, sj("漢").c_str())), ".");
    EXPECT_EQ(take(xtov_new_kacnv_string(nullptr, sj("Ａガ漢").c_str())), sj("Aｶ."));
    EXPECT_EQ(take(xtov_new_akcnv_string(nullptr, sj("A1ｱ").c_str())), sj("Ａ１ア"));
    // A null text releases the old string and gives null.
    char* old = host_string_build(nullptr, "old", nullptr, 0);
    EXPECT_EQ(xtov_new_kacnv_string(old, nullptr), nullptr);
    old = host_string_build(nullptr, "old", nullptr, 0);
    EXPECT_EQ(xtov_new_akcnv_string(old, nullptr), nullptr);
    // The old string may be the text itself.
    char* s = host_string_build(nullptr, "ab", nullptr, 0);
    // The old pointer is dead after the call, so the result must be assigned back to s.
    s = xtov_new_akcnv_string(s, s);
    EXPECT_EQ(std::string(s), sj("ａｂ"));
    s = xtov_new_kacnv_string(s, s);
    EXPECT_EQ(take(s), "ab");
    // Longer than a 1024-byte work buffer: converted whole.
    std::string long_text(3000, 'a');
    EXPECT_EQ(take(xtov_new_akcnv_string(nullptr, long_text.c_str())).size(), 6000u);
}

TEST(InputString, ForwardsToTheSplitter)
{
    char text[64] = "x,y=z";
    char token[64];
    // The split falls at "=", the first separator passed, although the comma stands earlier in the
    // text. With only null separators, as below, the whole text becomes the token and the result
    // is 0.
    EXPECT_EQ(xtov_input_string(text, token, "=", ",", nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_STREQ(token, "x,y");
    EXPECT_STREQ(text, "z");
    EXPECT_EQ(xtov_input_string(text, token, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_STREQ(token, "z");
    EXPECT_STREQ(text, "");
}

TEST(Strstr, PlainSearch)
{
    const char* t = "abcabc";
    EXPECT_EQ(xtov_strstr(t, "ca"), t + 2);
    EXPECT_EQ(xtov_strstr(t, "x"), nullptr);
}

// What one splitter call leaves behind: the token length in bytes, the token, and the rest of the
// line.
struct Field {
    int result;
    std::string token;
    std::string line;
};

// Splits a copy of the line and writes the rest back into it, so the next call continues at the
// following field. The copy holds at most 255 bytes; longer lines would be cut.
Field next_field(std::string& line, bool wide)
{
    char buf[256];
    char token[256];
    std::snprintf(buf, sizeof buf, "%s", line.c_str());
    // Filled with Z so that a token left without its terminator would show up as trailing garbage.
    std::memset(token, 'Z', sizeof token);
    int r = wide ? xtov_split_token_wide(buf, token) : xtov_split_token(buf, token);
    line = buf;
    return {r, token, buf};
}

TEST(SplitToken, CommaSeparatedFields)
{
    std::string line = "\"a b\",c";
    Field f = next_field(line, false);
    EXPECT_EQ(f.result, 3);
    EXPECT_EQ(f.token, "a b");
    // The closing quote and the comma both become blanks, but only the character that ended the
    // field is cut off, so one blank remains for the next call to skip.
    EXPECT_EQ(f.line, " c");
    f = next_field(line, false);
    EXPECT_EQ(f.result, 1);
    EXPECT_EQ(f.token, "c");
    EXPECT_EQ(f.line, "");
    f = next_field(line, false);
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(f.token, "");

    struct Case {
        const char* line;
        int result;
        const char* token;
        const char* rest;
    };
    // A zero length does not by itself mean the end of the line: ",x" gives 0 and leaves "x", so a
    // reading loop must look at the line too. In "a  ,  b" the first blank ends the field and is
    // cut; the second blank, the blanked comma and the last two blanks make up the four that
    // remain.
    const Case cases[] = {
        {",x", 0, "", "x"},              // an empty field; the line is not empty
        {"a,,b", 1, "a", ",b"},
        {"  \t\r\n", 0, "", ""},
        {"abc", 3, "abc", ""},
        {"a  ,  b", 1, "a", "    b"},    // the comma after blanks became a blank
        {"a b,c", 1, "a", "b,c"},        // a blank ends the field; no comma met
        {"ab\"cd\"", 2, "ab", "cd\""},   // the quote that ends the field is dropped
        {"\"a,b\" , c", 3, "a,b", "   c"},
        {"\"open", 4, "open", ""},
        {"\"line\r\nnext", 4, "line", "\nnext"},
        {"x\ty", 1, "x", "y"},
    };
    for (const Case& c : cases) {
        std::string l = c.line;
        Field g = next_field(l, false);
        EXPECT_EQ(g.result, c.result) << c.line;
        EXPECT_EQ(g.token, c.token) << c.line;
        EXPECT_EQ(g.line, c.rest) << c.line;
    }
}

TEST(SplitTokenWide, FullWidthSeparators)
{
    struct Case {
        const char* line;
        const char* token;
        const char* rest;
    };
    // Unlike the single-byte splitter, this one leaves the pair that ended the field in the line.
    // A comma stays as a full-width space, which the next call skips, and a quote stays as a quote
    // and opens the next field.
    const Case cases[] = {
        {"　　ああ，いい", "ああ", "　いい"},
        {"ああ、いい", "ああ", "　いい"},
        {"ああ　　，いい", "ああ", "　　　いい"},
        {"”あ　い”，う", "あ　い", "　　う"},   // the closing quote became a space
        {"あ”い”", "あ", "”い”"},               // a quote starts the next field
        {"あいう", "あいう", ""},
        {"", "", ""},
        {"　　", "", ""},
    };
    for (const Case& c : cases) {
        std::string l = sj(c.line);
        Field f = next_field(l, true);
        EXPECT_EQ(f.token, sj(c.token)) << c.line;
        // The result counts bytes, not characters: two full-width characters give 4.
        EXPECT_EQ(f.result, static_cast<int>(sj(c.token).size())) << c.line;
        EXPECT_EQ(f.line, sj(c.rest)) << c.line;
    }
    // Walking a whole line.
    std::string l = sj("一，”二　三”、四");
    // The rest after this call begins with a full-width space followed by the quote, so the next
    // call skips the space and reads a quoted field whose inner space is kept.
    EXPECT_EQ(next_field(l, true).token, sj("一"));
    EXPECT_EQ(next_field(l, true).token, sj("二　三"));
    EXPECT_EQ(next_field(l, true).token, sj("四"));
    EXPECT_EQ(next_field(l, true).result, 0);
    // A stray single byte at the end is not read past.
    l = sj("あ") + "x";
    // When the second byte of a pair is the terminator, the scan steps by one byte, so the x ends
    // up in the token.
    Field f = next_field(l, true);
    EXPECT_EQ(f.token, sj("あ") + "x");
    EXPECT_EQ(f.line, "");
}

TEST(TrimAndStrip, Table)
{
    char buf[64] = " \"\"abc \" \n";
    xtov_trim_quotes(buf);
    EXPECT_STREQ(buf, "abc");
    std::snprintf(buf, sizeof buf, "\tab\t\r");
    xtov_trim_quotes(buf);  // tabs and CR are kept
    EXPECT_STREQ(buf, "\tab\t\r");
    // Only characters to be trimmed: the skip from the front reaches the terminator, and nothing
    // is left to trim at the back.
    std::snprintf(buf, sizeof buf, "\" \"");
    xtov_trim_quotes(buf);
    EXPECT_STREQ(buf, "");
    std::snprintf(buf, sizeof buf, "\"a, b\" ,c d");
    // Blanks, quotes and commas go wherever they stand, so "c d" closes up to "cd"; trimming
    // touches only the two ends.
    xtov_strip_blanks(buf);
    EXPECT_STREQ(buf, "abcd");
}

}  // namespace

#include "main/base/host_strings.h"

namespace {

// The heap strings of the library are host strings: with the registry in
// use, host_string_free releases them and nothing stays registered.
TEST(LibraryStringsRegistry, NewStringsAreReleasedByHostStringFree)
{
    // The registry holds pointers to these locals, so it must not stay bound after the test
    // returns.
    int32_t on = 1, count = 0, capacity = 0;
    void** table = nullptr;
    HostStringRegistry registry{&on, &count, &capacity, &table};
    host_bind_string_registry(&registry);

    char* s = xtov_new_mid_string(nullptr, "abcdef", 1, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(count, 1);
    s = xtov_new_akcnv_string(s, "ab");  // the old string is replaced
    // Still 1, because the old block is taken out of the registry before the new one is entered.
    EXPECT_EQ(count, 1);
    s = xtov_new_string_memory(s, 10);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(host_string_free(s), nullptr);
    EXPECT_EQ(count, 0);
    // A null result must not be entered in the registry, so the count stays 0.
    EXPECT_EQ(xtov_new_kacnv_string(nullptr, nullptr), nullptr);
    EXPECT_EQ(count, 0);

    host_free_all_tracked();
    host_bind_string_registry(nullptr);
}

}  // namespace
