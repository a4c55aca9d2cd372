#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform {
namespace {

bool in_jis_x0208_rows(unsigned lead)
{
    // Rows 1-84 of JIS X 0208: leads 0x81-0x84 (rows 1-8) and 0x88-0x9F,
    // 0xE0-0xEA (rows 15-84); rows 9-14 hold no JIS X 0208 characters.
    return (lead >= 0x81 && lead <= 0x84) || (lead >= 0x88 && lead <= 0x9F) ||
           (lead >= 0xE0 && lead <= 0xEA);
}

TEST(Cp932, EveryJisX0208CharacterRoundTrips)
{
    int mapped = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932_is_lead(static_cast<unsigned char>(lead)) || !in_jis_x0208_rows(lead)) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (!cp932_is_trail(static_cast<unsigned char>(trail))) continue;
            std::string in{static_cast<char>(lead), static_cast<char>(trail)};
            std::string utf8;
            if (!cp932_to_utf8(in, utf8).ok) continue;
            ++mapped;
            std::string back;
            ConvertResult r = utf8_to_cp932(utf8, back);
            ASSERT_TRUE(r.ok) << std::hex << lead << trail;
            EXPECT_EQ(back, in) << std::hex << lead << ' ' << trail;
        }
    }
    // JIS X 0208 has 6879 characters; every one has a CP932 code.
    EXPECT_EQ(mapped, 6879);
}

TEST(Cp932, VendorExtensionsMapToOneCanonicalCode)
{
    // NEC row 13, the NEC-selected IBM rows and the IBM rows: some characters
    // have two codes; converting back must give a code that maps to the same
    // character (the canonical one), never a "?".
    int mapped = 0;
    for (unsigned lead : {0x87u, 0xEDu, 0xEEu, 0xFAu, 0xFBu, 0xFCu}) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (!cp932_is_trail(static_cast<unsigned char>(trail))) continue;
            std::string in{static_cast<char>(lead), static_cast<char>(trail)};
            std::string utf8;
            if (!cp932_to_utf8(in, utf8).ok) continue;
            ++mapped;
            std::string back;
            ASSERT_TRUE(utf8_to_cp932(utf8, back).ok);
            ASSERT_EQ(back.size(), 2u);
            EXPECT_EQ(cp932_to_utf8(back), utf8);
        }
    }
    EXPECT_GT(mapped, 700);
}

TEST(Cp932, SingleBytesAndPathBytes)
{
    // ASCII stays ASCII: 0x5C is the backslash and 0x7E the tilde, as file
    // names on Windows use them (not yen and overline).
    EXPECT_EQ(cp932_to_utf8("a\\b~"), "a\\b~");
    EXPECT_EQ(utf8_to_cp932("a\\b~"), "a\\b~");
    // Half-width katakana round-trip.
    int mapped = 0;
    for (unsigned c = 0xA1; c <= 0xDF; ++c) {
        std::string in(1, static_cast<char>(c));
        std::string utf8;
        ASSERT_TRUE(cp932_to_utf8(in, utf8).ok);
        EXPECT_EQ(utf8_to_cp932(utf8), in);
        ++mapped;
    }
    EXPECT_EQ(mapped, 63);
    // Characters whose trail byte is 0x5C.
    EXPECT_EQ(cp932_to_utf8("\x95\x5C"), "表");
    EXPECT_EQ(cp932_to_utf8("\x83\x5C"), "ソ");
    EXPECT_EQ(utf8_to_cp932("表示ソフト"), "\x95\x5C\x8E\xA6\x83\x5C\x83\x74\x83\x67");
}

TEST(Cp932, InvalidSequencesAreReportedNotDropped)
{
    struct Case {
        std::string in;
        std::size_t bad_offset;
        std::string out;
    } cases[] = {
        {"ab\x81", 2, "ab\xEF\xBF\xBD"},                   // lead byte cut off at the end
        {"a\x81 b", 1, "a\xEF\xBF\xBD b"},                  // lead byte before a space
        {"\x85\x40x", 0, "\xEF\xBF\xBDx"},                  // unassigned pair
        {"xy\x80z", 2, "xy\xEF\xBF\xBDz"},                  // byte that is no character
        {"\x95\x5C\xFDq", 2, "表\xEF\xBF\xBDq"},
    };
    for (const Case& c : cases) {
        std::string out;
        ConvertResult r = cp932_to_utf8(c.in, out);
        EXPECT_FALSE(r.ok) << c.out;
        EXPECT_EQ(r.bad_offset, c.bad_offset) << c.out;
        EXPECT_EQ(out, c.out);
    }
}

TEST(Cp932, UnmappableUtf8IsReportedAsQuestionMark)
{
    struct Case {
        std::string in;
        std::size_t bad_offset;
        std::string out;
    } cases[] = {
        {"a\xF0\x9F\x98\x80z", 1, "a?z"},  // emoji: no CP932 form
        {"ab\xE3\x81", 2, "ab?"},          // truncated at the end
        {"\xE3\x81" "AB", 0, "?AB"},       // truncated before ASCII: the ASCII stays
        {"x\xFFy", 1, "x?y"},              // never valid in UTF-8
        {"表\xC3", 3, "\x95\x5C?"},
    };
    for (const Case& c : cases) {
        std::string out;
        ConvertResult r = utf8_to_cp932(c.in, out);
        EXPECT_FALSE(r.ok) << c.out;
        EXPECT_EQ(r.bad_offset, c.bad_offset) << c.out;
        EXPECT_EQ(out, c.out);
    }
}

TEST(Cp932, LongTextCrossesTheConversionBuffer)
{
    std::string cp;
    for (int i = 0; i < 3000; ++i) cp += "\x95\x5C" "a";
    std::string utf8;
    ASSERT_TRUE(cp932_to_utf8(cp, utf8).ok);
    EXPECT_EQ(utf8.size(), 3000u * 4);
    std::string back;
    ASSERT_TRUE(utf8_to_cp932(utf8, back).ok);
    EXPECT_EQ(back, cp);
}

TEST(Cp932, ByteClasses)
{
    EXPECT_TRUE(cp932_is_lead(0x81));
    EXPECT_TRUE(cp932_is_lead(0x9F));
    EXPECT_TRUE(cp932_is_lead(0xE0));
    EXPECT_TRUE(cp932_is_lead(0xFC));
    EXPECT_FALSE(cp932_is_lead(0x80));
    EXPECT_FALSE(cp932_is_lead(0xA0));
    EXPECT_FALSE(cp932_is_lead(0xDF));  // half-width katakana
    EXPECT_FALSE(cp932_is_lead(0xFD));
    EXPECT_FALSE(cp932_is_lead('\\'));
    EXPECT_TRUE(cp932_is_trail(0x5C));
    EXPECT_TRUE(cp932_is_trail(0x40));
    EXPECT_FALSE(cp932_is_trail(0x7F));
    EXPECT_FALSE(cp932_is_trail(0x3F));
    EXPECT_FALSE(cp932_is_trail(0xFD));
}

TEST(Cp932, OtherCodePagesToUtf8)
{
    std::string utf8;
    ASSERT_TRUE(code_page_to_utf8("\xB0 \xE9", "CP1252", utf8));
    EXPECT_EQ(utf8, "\xC2\xB0 \xC3\xA9");  // "° é"
    ASSERT_TRUE(code_page_to_utf8("\xC4\xE3", "CP936", utf8));
    EXPECT_EQ(utf8, "\xE4\xBD\xA0");  // 你
    // A byte the code page does not define becomes U+FFFD, never nothing.
    ASSERT_TRUE(code_page_to_utf8("a\x81" "b", "CP1252", utf8));
    EXPECT_EQ(utf8, "a\xEF\xBF\xBD" "b");
    EXPECT_FALSE(code_page_to_utf8("abc", "NO-SUCH-PAGE", utf8));
    EXPECT_TRUE(utf8.empty());
}

}  // namespace
}  // namespace platform
