/*
 * Checks byte classes by position and the round trip between plain and marked paths. Expected
 * texts are written in UTF-8 and converted to code page 932 first, because the functions under
 * test work on those bytes. Both path functions rewrite the caller's buffer in place, so each case
 * marks a text and then normalizes the same buffer.
 */
#include "main/base/basic_utils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/text/cp932.h"

namespace {

std::string sjis_text_sj(const char* utf8) { return platform::utf8_to_cp932(utf8); }

TEST(SjisClass, ByPosition)
{
    const char text[] = "a\x01\x95\x5C\x7F\x80\xFD\xB1 ";
    struct Case {
        int position;
        int expected;
    };
    // Position 3 is the trail byte of the character at 2 and has no case; position 9 is the
    // terminator.
    const Case cases[] = {
        {-1, SJIS_NEGATIVE}, {0, SJIS_SINGLE}, {1, SJIS_CONTROL}, {2, SJIS_LEAD},
        {4, SJIS_OTHER},     {5, SJIS_OTHER},  {6, SJIS_OTHER},   {7, SJIS_SINGLE},
        {8, SJIS_SINGLE},    {9, SJIS_END},
    };
    for (const Case& c : cases) EXPECT_EQ(host_sjis_char_class(text, c.position), c.expected) << c.position;
}

TEST(MarkedRuns, MarkAndNormalize)
{
    struct Case {
        const char* plain;
        const char* marked;
    };
    const Case cases[] = {
        {"..\\図面\\a.gyw", "／．．￥／図面／￥ａ．ｇｙｗ／"},
        {"図面", "図面"},
        {"a図", "／ａ／図"},
        {"図a", "図／ａ／"},
        {"C:\\表\\ソ.txt", "／Ｃ：￥／表／￥／ソ／．ｔｘｔ／"},
        {"ｱ図", "／ア／図"},
    };
    for (const Case& c : cases) {
        char buf[1024];
        std::string plain = sjis_text_sj(c.plain);
        std::snprintf(buf, sizeof buf, "%s", plain.c_str());
        EXPECT_EQ(std::string(host_mark_halfwidth_runs(buf)), sjis_text_sj(c.marked)) << c.plain;
        // buf still holds the marked form here, so this proves that normalizing undoes the
        // marking.
        EXPECT_EQ(std::string(host_normalize_path_chars(buf)), plain) << c.plain;
    }
    // Without a double-byte character both leave the text alone.
    char buf[64] = "C:\\a\\b.gyw";
    EXPECT_STREQ(host_mark_halfwidth_runs(buf), "C:\\a\\b.gyw");
    EXPECT_STREQ(host_normalize_path_chars(buf), "C:\\a\\b.gyw");
    // Unmarked full-width yen, colon and full stop become their ASCII forms.
    std::string wide = sjis_text_sj("Ｃ：￥図面￥ａ．ｇｙｗ");
    std::snprintf(buf, sizeof buf, "%s", wide.c_str());
    // Ｃ, ａ and ｇｙｗ stay full-width because no marks enclose them.
    EXPECT_EQ(std::string(host_normalize_path_chars(buf)), sjis_text_sj("Ｃ:\\図面\\ａ.ｇｙｗ"));
}

TEST(MarkedRuns, TooLongForTheWorkBufferStaysUnchanged)
{
    // Marked: 図 (2) + mark (2) + 2 bytes per ASCII character + mark (2).
    std::string kanji = sjis_text_sj("図");
    char buf[1200];
    std::string fits = kanji + std::string(508, 'a');  // marked: 1022 bytes
    std::snprintf(buf, sizeof buf, "%s", fits.c_str());
    EXPECT_EQ(std::strlen(host_mark_halfwidth_runs(buf)), 1022u);
    EXPECT_EQ(std::string(host_normalize_path_chars(buf)), fits);
    // The 509th letter brings the text to 1022 bytes before the closing mark, which would then
    // pass the limit of 1023, so the function returns before copying anything back.
    std::string too_long = kanji + std::string(509, 'a');  // marked: 1024 bytes
    std::snprintf(buf, sizeof buf, "%s", too_long.c_str());
    EXPECT_EQ(std::string(host_mark_halfwidth_runs(buf)), too_long);
}

}  // namespace
