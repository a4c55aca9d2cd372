// The jww archive: primitives, texts, counts, times and the object tags.
#include <gtest/gtest.h>

#include "engine/formats/jww/jww_test_support.h"
#include "platform/text/cp932.h"

namespace jww_test {

TEST(JwwArchive, TextPrefixesByLength)
{
    struct Case {
        std::size_t n;
        const char* prefix;
    } cases[] = {
        {0, "00"},
        {254, "FE"},
        {255, "FF FF 00"},
        {0xFFFD, "FF FD FF"},
        {0xFFFE, "FF FF FF FE FF 00 00"},
        {70000, "FF FF FF 70 11 01 00"},
    };
    for (const Case& c : cases) {
        const std::string text(c.n, 'a');
        const std::string bytes = Store(420, [&](JwwArchive& ar) { ar.WriteText(text); });
        const std::string prefix = Raw(c.prefix);
        ASSERT_EQ(bytes.size(), prefix.size() + c.n) << c.n;
        EXPECT_EQ(Hex(bytes.substr(0, prefix.size())), Hex(prefix)) << c.n;
        EXPECT_EQ(Load(bytes)->ReadText(), text) << c.n;
    }
}

TEST(JwwArchive, WideTextsReadAsCp932)
{
    // "図A" as UTF-16LE after the marker; its own prefix FF FE FF would be
    // a length of 0xFFFE, so a one-byte prefix is used; then a wide text
    // whose second prefix is the WORD form.
    const std::string bytes = Raw("FF FE FF 02 F3 56 41 00") + Raw("FF FE FF FF 01 00 42 00");
    std::unique_ptr<JwwArchive> ar = Load(bytes);
    EXPECT_EQ(ar->ReadText(), platform::utf8_to_cp932("図A"));
    EXPECT_EQ(ar->ReadText(), "B");
    EXPECT_EQ(ar->Remaining(), 0u);
    // The empty wide text of the newer JW-CAD.
    EXPECT_EQ(Load(Raw("FF FE FF 00"))->ReadText(), "");
    // A character without a CP932 form keeps its code; the others convert.
    const std::string mixed = Raw("FF FE FF 03 42 30 00 AC 43 00");  // あ, U+AC00, C
    EXPECT_EQ(Load(mixed)->ReadText(), platform::utf8_to_cp932("あ") + "{\\uni\"AC00\"}C");
}

TEST(JwwArchive, CountsUseTheDwordFormFrom0xFFFF)
{
    for (std::uint32_t n : {0u, 0xFFFEu, 0xFFFFu, 0x12345u}) {
        const std::string bytes = Store(420, [&](JwwArchive& ar) { ar.WriteCount(n); });
        EXPECT_EQ(bytes.size(), n < 0xFFFF ? 2u : 6u) << n;
        EXPECT_EQ(Load(bytes)->ReadCount(), n);
    }
    EXPECT_EQ(Hex(Store(420, [](JwwArchive& ar) { ar.WriteCount(0xFFFF); })), "FF FF FF FF 00 00");
}

TEST(JwwArchive, TimesOfFourAndTwelveBytes)
{
    // A time 32 bits hold is written in the 4 bytes JW-CAD writes.
    const std::string four = Store(420, [](JwwArchive& ar) { ar.WriteTime(1700000000); });
    EXPECT_EQ(four.size(), 4u);
    EXPECT_EQ(Load(four)->ReadTime(), 1700000000);
    EXPECT_EQ(Load(Raw("FF FF FF FF"))->ReadTime(), -1);
    // Later times take the marker and 64 bits.
    const std::int64_t late = 5000000000ll;
    const std::string twelve = Store(420, [&](JwwArchive& ar) { ar.WriteTime(late); });
    EXPECT_EQ(twelve.size(), 12u);
    EXPECT_EQ(Hex(twelve.substr(0, 4)), "0A 00 00 80");
    EXPECT_EQ(Load(twelve)->ReadTime(), late);
    // A 32-bit time equal to the marker would read as one: it takes the long form.
    const std::int64_t marker = static_cast<std::int32_t>(0x8000000Au);
    const std::string ambiguous = Store(420, [&](JwwArchive& ar) { ar.WriteTime(marker); });
    EXPECT_EQ(ambiguous.size(), 12u);
    EXPECT_EQ(Load(ambiguous)->ReadTime(), marker);
}

TEST(JwwArchive, TextLengthFailures)
{
    struct Case {
        const char* bytes;
        JwwFailure cause;
    } cases[] = {
        {"FF FF FF FF FF FF FF 00 00 00 80 00 00 00 00", JwwFailure::Generic},   // 8 bytes: 2^31
        {"FF FF FF FF FF FF FF FF FF FF 7F 00 00 00 00", JwwFailure::EndOfFile}, // 2^31 - 1, nothing follows
        {"FF FF FF FF FF FF 7F 41 41", JwwFailure::EndOfFile},                   // DWORD 2^31 - 1
        {"05 41 42", JwwFailure::EndOfFile},                                     // cut inside the text
        {"FF FE FF 03 41 00", JwwFailure::EndOfFile},                            // wide: 6 bytes announced
        {"FF", JwwFailure::EndOfFile},
    };
    for (const Case& c : cases) {
        const std::string bytes = Raw(c.bytes);
        try {
            Load(bytes)->ReadText();
            ADD_FAILURE() << c.bytes;
        } catch (const JwwArchiveError& e) {
            EXPECT_EQ(e.Cause(), c.cause) << c.bytes;
        }
    }
}

TEST(JwwArchive, ItemsAcrossTheBufferBoundary)
{
    // Values that straddle the 4096-byte buffer in both directions.
    const std::string bytes = Store(420, [](JwwArchive& ar) {
        for (int i = 0; i < 1000; ++i) {
            ar.WriteByte(static_cast<std::uint8_t>(i));
            ar.WriteDouble(i * 0.25);
            ar.WriteText(std::string(static_cast<std::size_t>(i % 300), 'x'));
        }
    });
    std::unique_ptr<JwwArchive> ar = Load(bytes);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(ar->ReadByte(), static_cast<std::uint8_t>(i));
        ASSERT_EQ(ar->ReadDouble(), i * 0.25);
        ASSERT_EQ(ar->ReadText().size(), static_cast<std::size_t>(i % 300));
    }
    EXPECT_EQ(ar->Remaining(), 0u);
}

TEST(JwwArchive, FirstRecordsOfAFile)
{
    JwwRecordList list = {std::make_shared<CDataSen>(), std::make_shared<CDataSen>(), std::make_shared<CDataEnko>()};
    const std::string bytes = Store(420, [&](JwwArchive& ar) { SerializeJwwRecords(ar, list); });
    CDataSen line;
    CDataEnko circle;
    const std::size_t lineBody = Body(line, 420).size(), circleBody = Body(circle, 420).size();
    // The count, then the new class (schema = the file version 420).
    EXPECT_EQ(Hex(bytes.substr(0, 2)), "03 00");
    EXPECT_EQ(bytes.substr(2, 14), Raw("FF FF A4 01 08 00") + "CDataSen");
    const std::size_t second = 16 + lineBody;
    EXPECT_EQ(Hex(bytes.substr(second, 2)), "01 80");
    const std::size_t third = second + 2 + lineBody;
    EXPECT_EQ(bytes.substr(third, 15), Raw("FF FF A4 01 09 00") + "CDataEnko");
    EXPECT_EQ(bytes.size(), third + 15 + circleBody);
    // The circle's class took index 4: a second circle refers to it.
    list.push_back(std::make_shared<CDataEnko>());
    const std::string more = Store(420, [&](JwwArchive& ar) { SerializeJwwRecords(ar, list); });
    EXPECT_EQ(Hex(more.substr(third + 15 + circleBody, 2)), "04 80");
    // The first line of a version 230 file names its schema 230.
    const std::string old = Store(230, [&](JwwArchive& ar) { SerializeJwwRecords(ar, list); });
    EXPECT_EQ(Hex(old.substr(2, 6)), "FF FF E6 00 08 00");
}

TEST(JwwArchive, ClassIndexesAbove32766TakeTheLongForm)
{
    for (int lines : {32764, 32765}) {
        JwwRecordList list;
        for (int i = 0; i < lines; ++i) list.push_back(std::make_shared<CDataSen>());
        list.push_back(std::make_shared<CDataEnko>());
        list.push_back(std::make_shared<CDataEnko>());
        const std::string bytes = Store(420, [&](JwwArchive& ar) { SerializeJwwRecords(ar, list); });
        CDataEnko circle;
        const std::size_t body = Body(circle, 420).size();
        // The circle class has index lines + 2; the last circle refers to it.
        if (lines == 32764) {
            EXPECT_EQ(Hex(bytes.substr(bytes.size() - body - 2, 2)), "FE FF");  // 32766: short
        } else {
            EXPECT_EQ(Hex(bytes.substr(bytes.size() - body - 6, 6)), "FF 7F FF 7F 00 80");  // 32767: long
        }
        JwwRecordList back;
        std::unique_ptr<JwwArchive> ar = Load(bytes);
        SerializeJwwRecords(*ar, back);
        ASSERT_EQ(back.size(), list.size());
        EXPECT_EQ(back.back()->Class(), JwwClass::Enko);
        EXPECT_EQ(ar->NextIndex(), static_cast<std::uint32_t>(lines + 5));
    }
}

}  // namespace jww_test
