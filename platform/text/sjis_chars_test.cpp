/*
 * Checks the Shift-JIS byte classes, width forms and JIS arithmetic against text put through
 * utf8_to_cp932 and against codes written out by hand. Where a mapping has an inverse, the tests
 * also run it both ways, so an error in one direction shows up in the other.
 */
#include "platform/text/sjis_chars.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "platform/text/cp932.h"

namespace platform {
namespace {

std::string sjis_chars_sj(const char* utf8) { return utf8_to_cp932(utf8); }

// Joins the two bytes at byte offset i, lead byte first, so callers pass twice the character
// index. s must hold at least i + 2 bytes.
unsigned code_at(const std::string& s, size_t i)
{
    return (static_cast<unsigned char>(s[i]) << 8) | static_cast<unsigned char>(s[i + 1]);
}

TEST(SjisByteClass, EveryByte)
{
    EXPECT_EQ(sjis_byte_class(0), SJIS_BYTE_END);
    // Zero is checked separately above, since it has a class of its own. The ranges are spelled
    // out again here, so the test does not lean on the function it checks.
    for (int b = 1; b < 256; ++b) {
        int expected = b < 0x20                                       ? SJIS_BYTE_CONTROL
                       : b <= 0x7E || (b >= 0xA0 && b <= 0xDF)        ? SJIS_BYTE_SINGLE
                       : (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? SJIS_BYTE_LEAD
                                                                      : SJIS_BYTE_OTHER;
        EXPECT_EQ(sjis_byte_class(static_cast<unsigned char>(b)), expected) << b;
        // The converter's own lead-byte test must agree for every byte, or the two would split the
        // same text into characters at different places.
        EXPECT_EQ(expected == SJIS_BYTE_LEAD, cp932_is_lead(static_cast<unsigned char>(b))) << b;
    }
}

// The full-width forms, written as text: 0x20..0x7E and 0xA1..0xDF.
const char ASCII_FULL_TEXT[] =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    "‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣";
const char KANA_FULL_TEXT[] =
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタ"
    "チツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";

TEST(SjisFullWidth, TableMatchesTheCodePage)
{
    std::string ascii = sjis_chars_sj(ASCII_FULL_TEXT);
    // Stops the test on a wrong size, because code_at below would otherwise read shifted pairs or
    // run past the end. 95 characters of two bytes make 190 bytes.
    ASSERT_EQ(ascii.size(), 2u * 95u);
    for (unsigned c = 0x20; c <= 0x7E; ++c)
        EXPECT_EQ(sjis_fullwidth_of(static_cast<unsigned char>(c)), code_at(ascii, 2 * (c - 0x20)))
            << std::hex << c;
    std::string kana = sjis_chars_sj(KANA_FULL_TEXT);
    ASSERT_EQ(kana.size(), 2u * 63u);
    for (unsigned c = 0xA1; c <= 0xDF; ++c)
        EXPECT_EQ(sjis_fullwidth_of(static_cast<unsigned char>(c)), code_at(kana, 2 * (c - 0xA1)))
            << std::hex << c;
    // The listed codes.
    struct Case {
        unsigned char c;
        unsigned code;
    };
    // Literal codes, so that these entries do not depend on the converter as the loops above do.
    const Case cases[] = {
        {0x20, 0x8140}, {0x22, 0x8168}, {0x27, 0x8166}, {0x30, 0x824F}, {0x39, 0x8258},
        {0x41, 0x8260}, {0x5A, 0x8279}, {0x5C, 0x818F}, {0x60, 0x8165}, {0x7E, 0x8150},
        {0xA1, 0x8142}, {0xA2, 0x8175}, {0xA3, 0x8176}, {0xA4, 0x8141}, {0xA5, 0x8145},
        {0xB0, 0x815B}, {0xDC, 0x838F}, {0xDE, 0x814A}, {0xDF, 0x814B},
    };
    for (const Case& c : cases) EXPECT_EQ(sjis_fullwidth_of(c.c), c.code) << std::hex << int{c.c};
    // No form: controls, 0x7F, 0x80, 0xA0, lead-byte range.
    for (unsigned c : {0x00u, 0x1Fu, 0x7Fu, 0x80u, 0xA0u, 0x81u, 0xE0u, 0xFFu})
        EXPECT_EQ(sjis_fullwidth_of(static_cast<unsigned char>(c)), 0u) << std::hex << c;
}

TEST(SjisHalfWidth, InverseOfTheFullWidthForms)
{
    // The range runs across the gap 0x7F to 0xA0, whose bytes have no full-width form and are
    // skipped.
    for (unsigned c = 0x20; c <= 0xDF; ++c) {
        unsigned full = sjis_fullwidth_of(static_cast<unsigned char>(c));
        if (full == 0) continue;
        EXPECT_EQ(sjis_halfwidth_of(full), c) << std::hex << full;
    }
}

TEST(SjisHalfWidth, KatakanaAndHiraganaGiveHalfWidthKatakana)
{
    // Written as text: voiced kana give their unmarked letter, small kana
    // without a small half-width form the large one.
    const char katakana[] =
        "ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトド"
        "ナニヌネノハバパヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲン"
        "ヴヵヶ";
    const char hiragana[] =
        "ぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとど"
        "なにぬねのはばぱひびぴふぶぷへべぺほぼぽまみむめもゃやゅゆょよらりるれろゎわゐゑをん";
    const char half[] =
        "ｧｱｨｲｩｳｪｴｫｵｶｶｷｷｸｸｹｹｺｺｻｻｼｼｽｽｾｾｿｿﾀﾀﾁﾁｯﾂﾂﾃﾃﾄﾄ"
        "ﾅﾆﾇﾈﾉﾊﾊﾊﾋﾋﾋﾌﾌﾌﾍﾍﾍﾎﾎﾎﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜﾜｲｴｦﾝ"
        "ｳｶｹ";
    std::string k = sjis_chars_sj(katakana);
    std::string h = sjis_chars_sj(hiragana);
    std::string f = sjis_chars_sj(half);
    // 0x8340 to 0x8396 is 87 codes, less the unused 0x837F, which leaves 86.
    ASSERT_EQ(k.size(), 2u * 86u);
    // 0x829F to 0x82F1 is 83 codes with no gap.
    ASSERT_EQ(h.size(), 2u * 83u);
    // Half-width katakana take one byte each, so byte i of f belongs to character i of k.
    ASSERT_EQ(f.size(), 86u);
    // For example, i = 11 is ガ, code 0x834B, which must give 0xB6, the same byte as カ at i = 10.
    for (size_t i = 0; i < 86; ++i)
        EXPECT_EQ(sjis_halfwidth_of(code_at(k, 2 * i)), static_cast<unsigned char>(f[i]))
            << std::hex << code_at(k, 2 * i);
    // Hiragana share the first 83 answers; the last three, for ヴヵヶ, have no partner in the
    // hiragana list.
    for (size_t i = 0; i < 83; ++i)
        EXPECT_EQ(sjis_halfwidth_of(code_at(h, 2 * i)), static_cast<unsigned char>(f[i]))
            << std::hex << code_at(h, 2 * i);
    // Full-width forms that are not in the table, and kanji: none.
    for (const char* none : {"＼", "～", "漢", "表", "■", "Α"})
        EXPECT_EQ(sjis_halfwidth_of(code_at(sjis_chars_sj(none), 0)), 0) << none;
    // 0x837F lies inside the table but holds no character, while 0x41 is turned away by the range
    // check before the table is read.
    EXPECT_EQ(sjis_halfwidth_of(0x837F), 0);
    EXPECT_EQ(sjis_halfwidth_of(0x41), 0);
}

TEST(SjisWidthConversion, ToFullWidth)
{
    struct Case {
        std::string source;
        std::string expected;
    };
    // Bytes are converted one at a time, so ﾊ followed by ﾟ stays two characters and is not joined
    // into パ. Literals are split after a hex escape where the next letter would otherwise be read
    // as one of its digits.
    const Case cases[] = {
        {sjis_chars_sj("A1ｱ"), sjis_chars_sj("Ａ１ア")},
        {"a b", sjis_chars_sj("ａ　ｂ")},
        {"C:\\x", sjis_chars_sj("Ｃ：￥ｘ")},
        {"\"'`~", sjis_chars_sj("”’‘￣")},
        {sjis_chars_sj("ﾊﾟ"), sjis_chars_sj("ハ゜")},
        {sjis_chars_sj("図") + "a", sjis_chars_sj("図ａ")},     // double-byte characters are copied
        {"a\tb\x7F" "c\r\n", sjis_chars_sj("ａｂｃ")},  // controls and other bytes dropped
        {"a\xA0" "b", sjis_chars_sj("ａｂ")},          // 0xA0 has no full-width form: dropped
        {"a\x95", sjis_chars_sj("ａ")},                // a lead byte without trail ends it
        {"", ""},
    };
    for (const Case& c : cases) {
        // The output needs twice the source's length plus one byte; the sources here are a few
        // bytes long.
        char out[64];
        int n = sjis_to_fullwidth(c.source.c_str(), out);
        EXPECT_EQ(std::string(out), c.expected) << cp932_to_utf8(c.source);
        // The returned count leaves out the closing zero.
        EXPECT_EQ(n, static_cast<int>(c.expected.size()));
    }
    char out[8];
    EXPECT_EQ(sjis_to_fullwidth(nullptr, out), 0);
    EXPECT_EQ(sjis_to_fullwidth("a", nullptr), 0);
}

TEST(SjisWidthConversion, ToHalfWidth)
{
    struct Case {
        std::string source;
        std::string expected;
    };
    // A double-byte character without a single-byte form becomes one dot, so 図面 gives two. A lone
    // lead byte at the end also gives a dot, whereas the full-width conversion drops it.
    const Case cases[] = {
        {sjis_chars_sj("Ａガ漢"), sjis_chars_sj("Aｶ.")},
        {sjis_chars_sj("ぱぴぷ"), sjis_chars_sj("ﾊﾋﾌ")},
        {sjis_chars_sj("Ｃ：￥図面￥ａ．ｇｙｗ"), "C:\\..\\a.gyw"},
        {sjis_chars_sj("　”’‘￣"), " \"'`~"},
        {sjis_chars_sj("。「」、・ー゛゜"), sjis_chars_sj("｡｢｣､･ｰﾞﾟ")},
        {"ab\x01" "c\x80", "abc"},
        {"a\x95", "a."},  // a lead byte that ends the text
        {"", ""},
    };
    for (const Case& c : cases) {
        char out[64];
        int n = sjis_to_halfwidth(c.source.c_str(), out);
        EXPECT_EQ(std::string(out), c.expected) << cp932_to_utf8(c.source);
        EXPECT_EQ(n, static_cast<int>(c.expected.size()));
    }
    char out[8];
    EXPECT_EQ(sjis_to_halfwidth(nullptr, out), 0);
    EXPECT_EQ(sjis_to_halfwidth("a", nullptr), 0);
    // Round trip of every single-byte character that has a full-width form.
    std::string all;
    // Collects 95 + 63 = 158 characters, which take 316 bytes plus the zero in full width and so
    // fit in full.
    for (unsigned c = 0x20; c <= 0xDF; ++c)
        if (sjis_fullwidth_of(static_cast<unsigned char>(c)) != 0) all += static_cast<char>(c);
    char full[512];
    char back[512];
    sjis_to_fullwidth(all.c_str(), full);
    sjis_to_halfwidth(full, back);
    EXPECT_EQ(std::string(back), all);
}

TEST(JisConversion, KnownCodes)
{
    struct Case {
        unsigned sjis;
        unsigned jis;
    };
    // Each pair is checked in both directions. For 0x8180 the trail byte is first lowered by one
    // to step over 0x7F: 0x7F - 0x40 + 0x21 = 0x60, right after the 0x5F that 0x817E gives. From
    // 0x9FFC to 0xE040 the lead byte jumps, yet the JIS row only moves from 0x5E to 0x5F.
    const Case cases[] = {
        {0x8140, 0x2121},  // ideographic space
        {0x817E, 0x215F},  {0x8180, 0x2160},  // around the skipped 0x7F
        {0x819E, 0x217E},  {0x819F, 0x2221},  // the second row of a lead byte
        {0x829F, 0x2421},  // ぁ
        {0x8340, 0x2521},  // ァ
        {0x889F, 0x3021},  // 亜
        {0x9FFC, 0x5E7E},  {0xE040, 0x5F21},  // the jump of the lead bytes
        {0xEAA4, 0x7426},  {0xEFFC, 0x7E7E},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sjis_to_jis(c.sjis), c.jis) << std::hex << c.sjis;
        EXPECT_EQ(jis_to_sjis(c.jis), c.sjis) << std::hex << c.jis;
    }
}

TEST(JisConversion, OutOfRangeGivesZero)
{
    // Covers bad trail bytes, lead bytes outside both ranges, and 0xF040 and 0xFC40, whose lead
    // bytes are valid in text but have no JIS row. 0x1889F must fail although its low 16 bits,
    // 0x889F, are a good code.
    for (unsigned sjis : {0x0000u, 0x0041u, 0x8100u, 0x813Fu, 0x817Fu, 0x81FDu, 0x8040u, 0xA040u,
                          0xDF40u, 0xF040u, 0xFC40u, 0x1889Fu})
        EXPECT_EQ(sjis_to_jis(sjis), 0u) << std::hex << sjis;
    // Rows and cells just outside 0x21 to 0x7E, and a value above 16 bits whose low part is valid.
    for (unsigned jis : {0x0000u, 0x2020u, 0x2120u, 0x217Fu, 0x7F21u, 0x2021u, 0x12121u})
        EXPECT_EQ(jis_to_sjis(jis), 0u) << std::hex << jis;
}

TEST(JisConversion, OneToOneOverTheWholeRange)
{
    std::set<unsigned> seen;
    // Tries all 65536 two-byte values; those that sjis_to_jis refuses are skipped.
    for (unsigned lead = 0; lead < 256; ++lead) {
        for (unsigned trail = 0; trail < 256; ++trail) {
            unsigned sjis = (lead << 8) | trail;
            unsigned jis = sjis_to_jis(sjis);
            if (jis == 0) continue;
            unsigned row = jis >> 8;
            unsigned cell = jis & 0xFF;
            EXPECT_TRUE(row >= 0x21 && row <= 0x7E && cell >= 0x21 && cell <= 0x7E) << std::hex << sjis;
            EXPECT_EQ(jis_to_sjis(jis), sjis) << std::hex << sjis;
            seen.insert(jis);
        }
    }
    // 47 lead bytes times 188 trail bytes is 8836, or 94 * 94, so every JIS cell is reached and no
    // two codes share one.
    EXPECT_EQ(seen.size(), 94u * 94u);
}

}  // namespace
}  // namespace platform
