/*
 * Checks the codec in three ways: against bytes written out by hand, by a round trip with every
 * member set, and with streams damaged at chosen places. The fixed bytes matter because a round
 * trip alone would not notice an error made alike in encoder and decoder. The offsets used in the
 * tests rely on the 48-byte header followed by the section's size and count.
 */
#include "engine/support/codecs/summary_information.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp932.h"

namespace {

std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reads stream words without the codec's own helper, which is local to its source file.
uint32_t Get32(const std::string& s, std::size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

TEST(SummaryInformation, ExactBytesOfATitle)
{
    SummaryInformation info;
    info.title = "AB";
    EXPECT_EQ(Hex(EncodeSummaryInformation(info)),
              "feff000006000200" "00000000000000000000000000000000" "01000000"
              "e0859ff2f94f6810ab9108002b27b3d9" "30000000"   // the format id and the section's offset
              "2c000000" "02000000"                          // section size 44, two properties
              "0100000018000000" "0200000020000000"          // code page at 24, title at 32
              "02000000a4030000"                             // VT_I2 932, padded
              "1e00000003000000414200" "00");                // VT_LPSTR "AB" and its zero, padded
}

TEST(SummaryInformation, EveryPropertyRoundTripsAligned)
{
    SummaryInformation info;
    info.title = platform::utf8_to_cp932("平面図");
    info.subject = "subject";
    info.author = "author";
    info.keywords = "k";
    info.comments = "comments";
    info.templateName = "tovwin.gyz";
    info.lastAuthor = "last";
    info.revisionNumber = "12";
    info.editTime = 36000000000ull;        // one hour
    info.lastPrinted = 132000000000000000ull;
    info.created = 131000000000000000ull;
    info.pageCount = 1;
    // Zero must come back as a present value rather than an empty optional, and the negative count
    // below must keep its sign.
    info.wordCount = 0;
    info.characterCount = -5;
    // The explicit length is needed, since the literal would otherwise end at its first zero byte.
    std::string thumbnail("\x08\x00\x00\x00", 4);  // CF_DIB and bytes
    // Makes 45 bytes, not a multiple of 4, so the decoder must leave out the padding.
    thumbnail.append(41, 'p');
    info.thumbnail = thumbnail;
    info.applicationName = "Quorvel";
    info.security = 2;
    const std::string bytes = EncodeSummaryInformation(info);

    // Every value starts on a 4-byte boundary; ids 1 to 19 without 13.
    const uint32_t count = Get32(bytes, 52);
    EXPECT_EQ(count, 18u);
    for (uint32_t i = 0; i < count; ++i) {
        // Table entry i lies at 48 + 8 + 8 x i: its id first, its offset four bytes later.
        EXPECT_NE(Get32(bytes, 56 + 8 * i), 13u);
        EXPECT_EQ(Get32(bytes, 60 + 8 * i) % 4, 0u) << i;
    }
    EXPECT_EQ(Get32(bytes, 48) % 4, 0u);
    // The section's size accounts for everything after the header, with no bytes left over.
    EXPECT_EQ(bytes.size(), 48 + Get32(bytes, 48));

    SummaryInformation back;
    ASSERT_TRUE(DecodeSummaryInformation(bytes, back));
    EXPECT_EQ(back.title, info.title);
    EXPECT_EQ(back.subject, info.subject);
    EXPECT_EQ(back.author, info.author);
    EXPECT_EQ(back.keywords, info.keywords);
    EXPECT_EQ(back.comments, info.comments);
    EXPECT_EQ(back.templateName, info.templateName);
    EXPECT_EQ(back.lastAuthor, info.lastAuthor);
    EXPECT_EQ(back.revisionNumber, info.revisionNumber);
    EXPECT_EQ(back.editTime, info.editTime);
    EXPECT_EQ(back.lastPrinted, info.lastPrinted);
    EXPECT_EQ(back.created, info.created);
    EXPECT_EQ(back.pageCount, info.pageCount);
    EXPECT_EQ(back.wordCount, info.wordCount);
    EXPECT_EQ(back.characterCount, info.characterCount);
    EXPECT_EQ(back.thumbnail, info.thumbnail);
    EXPECT_EQ(back.applicationName, info.applicationName);
    EXPECT_EQ(back.security, info.security);

    // Only what is given is written.
    SummaryInformation one;
    one.pageCount = 3;
    // Reuses the filled `back`, so the empty members below also show that decoding clears old
    // values.
    ASSERT_TRUE(DecodeSummaryInformation(EncodeSummaryInformation(one), back));
    EXPECT_EQ(back.pageCount, 3);
    EXPECT_FALSE(back.title);
    EXPECT_FALSE(back.thumbnail);
}

TEST(SummaryInformation, DamagedStreamsAreRefused)
{
    SummaryInformation info;
    info.title = "x";
    const std::string good = EncodeSummaryInformation(info);
    SummaryInformation back;
    EXPECT_FALSE(DecodeSummaryInformation("", back));
    // Long enough for the header checks, but the section states more bytes than the 12 that
    // remain.
    EXPECT_FALSE(DecodeSummaryInformation(good.substr(0, 60), back));
    std::string otherSet = good;
    // Byte 28 is the first of the format id.
    otherSet[28] ^= 1;
    EXPECT_FALSE(DecodeSummaryInformation(otherSet, back));
    std::string longText = good;
    // The title's value is the last 12 bytes: type, length, then "x", its zero and two bytes of
    // padding. This is the low byte of the length.
    longText[good.size() - 8] = 100;  // the text's length runs past the section
    EXPECT_FALSE(DecodeSummaryInformation(longText, back));
}

}  // namespace
