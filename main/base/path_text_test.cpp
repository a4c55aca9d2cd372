#include "main/base/path_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "main/base/host_strings.h"
#include "platform/text/cp932.h"

namespace {

std::string sj(const char* utf8) { return platform::utf8_to_cp932(utf8); }

TEST(PathNormalize, Table)
{
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"C:\\a\\b\\..\\c\\.\\d.gyw", "C:\\a\\c\\d.gyw"},
        {"..\\a\\b", "..\\a\\b"},      // a leading ..\ stays
        {"..\\..\\a", "..\\..\\a"},
        {"C:/a/b/c.gyw", "C:\\a\\b\\c.gyw"},
        {".\\x", "x"},
        {"\\a\\..\\b", "\\b"},          // the separator at 0 counts here
        {"\\..\\a\\..\\b", "\\..\\b"},
        {"a\\..\\b", "a\\..\\b"},       // no separator before it
        {"C:\\a\\..\\..\\b", "C:\\..\\b"},
        {"a\\.\\.\\b", "a\\b"},
        {"", ""},
        {sj("C:\\表\\..\\x"), "C:\\x"},  // 表 ends in 0x5C
        {sj("C:\\文書\\..\\x"), "C:\\x"},  // 書's trail lies in the lead-byte range
        {sj("a\\ソ.\\x"), sj("a\\ソ.\\x")},
    };
    for (const Case& c : cases) {
        char* s = path_normalize(nullptr, c.in.c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(std::string(s), c.out) << platform::cp932_to_utf8(c.in);
        host_string_free(s);
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s", c.in.c_str());
        EXPECT_EQ(path_normalize_in_place(buf), nullptr);
        EXPECT_EQ(std::string(buf), c.out);
    }
    char* s = path_normalize(nullptr, nullptr);
    EXPECT_STREQ(s, "");
    host_string_free(s);
}

TEST(PathNormalize, ReplacesTheOldTrackedString)
{
    int32_t on = 1, count = 0, capacity = 0;
    void** table = nullptr;
    HostStringRegistry r{&on, &count, &capacity, &table};
    host_bind_string_registry(&r);
    char* s = path_normalize(nullptr, "a/b");
    EXPECT_EQ(count, 1);
    s = path_normalize(s, "C:/x/../y");
    EXPECT_STREQ(s, "C:\\y");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(table[0], s);
    host_string_free(s);
    EXPECT_EQ(count, 0);
    host_free_all_tracked();
    host_bind_string_registry(nullptr);
}

TEST(ReplaceAll, Table)
{
    struct Case {
        std::string in;
        std::string text;
        std::string replacement;
        int capacity;
        std::string out;
    };
    const Case cases[] = {
        {"a-b-c", "-", "+", 1024, "a+b+c"},
        {"a-b", "", "+", 1024, "a-b"},   // empty text: nothing
        {"a-b", "-", "", 1024, "a-b"},   // empty replacement: nothing
        {"axb", "x", "X", 1024, "axb"},  // equal ignoring case: nothing
        {"aab", "ab", "b", 1024, "b"},   // searched again from the start
        {"C:" + sj("￥表￥x"), sj("￥"), "\\", 1024, sj("C:\\表\\x")},
        {sj("表\\x"), "\\", "/", 1024, sj("表/x")},  // the trail byte of 表 is kept
        // Growth stops before the buffer would overflow.
        {"aaaa", "a", "xyz", 10, "xyzxyzaa"},
        {"aaaa", "a", "xyz", 12, "xyzxyzxyza"},
        // A replacement containing the text does not run away.
        {"bab", "b", "bb", 1024, "bbabb"},
        {"x", "x", "xx", 1024, "xx"},
    };
    for (const Case& c : cases) {
        char buf[1024];
        std::snprintf(buf, sizeof buf, "%s", c.in.c_str());
        str_replace_all(buf, c.text.c_str(), c.replacement.c_str(), c.capacity);
        EXPECT_EQ(std::string(buf), c.out) << c.in << " " << c.text << " " << c.replacement;
    }
    // A text longer than the stated capacity can still shrink.
    std::string long_text(1500, 'a');
    std::string big = long_text + "--";
    std::vector<char> buf(big.begin(), big.end());
    buf.push_back('\0');
    str_replace_all(buf.data(), "--", "-");
    EXPECT_EQ(std::string(buf.data()), long_text + "-");
    char nul[8] = "abc";
    str_replace_all(nul, nullptr, "x");
    str_replace_all(nul, "a", nullptr);
    EXPECT_STREQ(nul, "abc");
}

TEST(ConvertMarkedHalfwidth, Table)
{
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {sj("／ａｂ／図／．ｔｘｔ／"), sj("ab図.txt")},
        {sj("図／ａｂ"), sj("図／ａｂ")},            // no complete pair
        {sj("／ａ／／ｂ"), sj("a／ｂ")},             // the pair left open stays
        {sj("／．．￥／図面／￥ａ．ｇｙｗ／"), sj("..\\図面\\a.gyw")},
        {sj("／／図"), sj("図")},                    // an empty run
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s", c.in.c_str());
        str_convert_marked_halfwidth(buf);
        EXPECT_EQ(std::string(buf), c.out) << platform::cp932_to_utf8(c.in);
    }
}

}  // namespace
