// The codes of imported texts: percent codes, Unicode escapes, the plain
// form of multi-line texts, font codes and the string helpers.
#include "engine/dwg/common/mtext_codes.h"

#include <gtest/gtest.h>

namespace {

struct MTextCase {
    const char* source;
    int mode;
    const char* expected;
};

TEST(MTextCodes, TableOfCases)
{
    // Some literals are split, as in "\x83\xD3" "20", because a hexadecimal escape takes in every
    // hexadecimal digit that follows it; unsplit, the "20" would belong to the escape.
    const MTextCase cases[] = {
        {"%%c20", 0, "\x83\xD3" "20"},
        {"45%%d", 0, "45\x81\x8B"},  // the degree sign °
        {"%%p0.5", 0, "\x81\x7D" "0.5"},
        {"100%%%", 0, "100%"},
        {"%%065", 0, "A"},
        {"%%1234", 0, "{4"},
        {"%%200", 0, ""},
        {"%%127%%128%%129", 0, "\x81\x8B\x81\x7D\x83\xD3"},
        {"%%uTitle", 0, "uTitle"},
        {"%%oOver%%O", 0, "Over"},
        {"end%%", 0, "end"},
        {"%", 0, "%"},
        {"{\\H2.5x;Large}\\PSmall", 1, "Large\r\nSmall"},
        {"\\A1;Text", 1, "Text"},
        {"1\\S1/2;", 1, "1"},
        {"a\\{b\\}", 1, "a{b}"},
        {"C:\\\\dir", 1, "C:\\dir"},
        {"a\\~b", 1, "a b"},
        {"line\nnext", 1, "line\r\nnext"},
        {"\\LUnder\\l", 1, "Under"},
        {"\\fArial|b1|i0|c0|p34;Text", 1, "Text"},
        {"{\\C1;red", 1, "red"},
        {"dangling\\", 1, "dangling"},
        {"\\Xno end", 1, "Xno end"},
        {"{\\H2.5x;Large}", 0, "{\\H2.5x;Large}"},
        {"\\U+00B1", 0, "\x81\x7D"},
        {"\\U+00B1", 1, "\x81\x7D"},
        {"\\U+0E01", 0, "{\\uni\"0E01\"}"},
        {"\\U+0e01", 1, "{\\uni\"0e01\"}"},
        {"\\U+003F", 0, "?"},
        {"\\U+00", 0, "\\U+00"},
        {"x\\U+", 0, "x\\U+"},
        // 表 ends in the byte of a backslash: never a code.
        {"\x95\x5C\\P", 1, "\x95\x5C\r\n"},
        {"\x95\x5CP", 1, "\x95\x5CP"},
        {"\x95\x5C%%c", 0, "\x95\x5C\x83\xD3"},
        // A lead byte as the last byte.
        {"ab\x95", 1, "ab\x95"},
        {"ab\x95", 0, "ab\x95"},
    };
    // EXPECT lets the remaining rows run after a failure, and the message names the row by its
    // source and mode.
    for (const MTextCase& c : cases)
        EXPECT_EQ(ConvertMTextCodes(c.source, c.mode), c.expected) << c.source << " mode " << c.mode;
}

TEST(MTextCodes, EscapeGrowsThePlainText)
{
    // 7 characters become 12; many of them outgrow any fixed buffer.
    std::string source;
    for (int i = 0; i < 1000; ++i) source += "\\U+0E01";
    const std::string out = ConvertMTextCodes(source, 1);
    // Each result has six characters before the digits, the four digits and two after them: 1000
    // times 12. From the second escape on, the value comes from the kept conversions, so the
    // repeats cover that path too.
    EXPECT_EQ(out.size(), 12000u);
}

TEST(MTextCodes, FontCodes)
{
    // One object serves all the calls, so the checks also show that each call starts from the
    // defaults.
    MTextFontCode f;
    EXPECT_EQ(ParseMTextFontCode("\\fArial|b1|i0|c0|p34;Text", &f), 1);
    EXPECT_EQ(f.face, "Arial");
    EXPECT_EQ(f.bold, 1);
    EXPECT_EQ(f.italic, 0);
    EXPECT_EQ(f.charSet, 0);
    EXPECT_EQ(f.pitch, 34);
    EXPECT_EQ(ParseMTextFontCode("{\\Fromans;Text}", &f), 1);
    EXPECT_EQ(f.file, "romans");
    // The face "Arial" of the call before must be gone.
    EXPECT_EQ(f.face, "");
    EXPECT_EQ(ParseMTextFontCode("plain", &f), 0);
    // Nothing was found here, and the character set is back at its default of 128 after the 0 read
    // above.
    EXPECT_EQ(f.charSet, 128);
    EXPECT_EQ(f.bold, 0);
    // Both kinds of font code need their closing ";".
    EXPECT_EQ(ParseMTextFontCode("\\fArial", &f), 0);
    EXPECT_EQ(ParseMTextFontCode("\\Fromans", &f), 0);
    // The face may contain spaces, and the "x" behind the ";" is no part of the code.
    EXPECT_EQ(ParseMTextFontCode("\\f@MS Gothic|i1;x", &f), 1);
    EXPECT_EQ(f.face, "@MS Gothic");
    EXPECT_EQ(f.italic, 1);
}

TEST(MTextCodes, StringHelpers)
{
    std::string s = "aXbXc";
    EXPECT_EQ(ReplaceAll(s, "X", "XX"), 2);
    EXPECT_EQ(s, "aXXbXXc");
    // A double-byte character ending in the backslash's byte, then a real backslash: only the
    // second may be replaced.
    s = "\x95\x5C\\";
    EXPECT_EQ(ReplaceChar(s, '\\', "/"), 1);
    EXPECT_EQ(s, "\x95\x5C/");
    s = "a;b;c";
    EXPECT_EQ(ReplaceChar(s, ';', ""), 2);
    EXPECT_EQ(s, "abc");
    s = "x\\H2;y\\H3";
    EXPECT_EQ(RemoveCodes(s, "\\H", ";"), 2);
    EXPECT_EQ(s, "xy3");  // without a terminator only the code goes
    s = "k\\Pq";
    EXPECT_EQ(RemoveCodes(s, "\\P", ""), 1);
    EXPECT_EQ(s, "kq");
    // The trail byte and the "H" after it look like "\H" to a search by bytes; a search by
    // characters finds nothing.
    s = "\x95\x5CH1;";
    EXPECT_EQ(RemoveCodes(s, "\\H", ";"), 0);
}

}  // namespace
