#include "engine/exchange/dwg/r2007/dwg2007_streams.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/exchange/od_error.h"

TEST(Dwg2007Streams, ThreeStreamsJoinAndSplit)
{
    // Strings of every length class: none, short, and past 0x7FFF bits
    // (the size then takes a second field).
    for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{2100}}) {
        Dwg2007RecordWriter w;
        w.data.bs(77);
        w.data.bd(2.5);
        w.data.b(1);
        for (size_t i = 0; i < count; ++i) dwg2007WriteText(w.strings, u"壁" + std::u16string(i % 5, u'a'));
        w.handles.h(5, 0x1F);
        w.handles.h(4, 0);
        size_t bitsize = 0;
        const std::string bytes = w.join(&bitsize);
        Dwg2007RecordReader r(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, bitsize, "test");
        EXPECT_EQ(r.spots.has_strings, count > 0);
        EXPECT_EQ(r.data.bs(), 77);
        EXPECT_EQ(r.data.bd(), 2.5);
        EXPECT_EQ(r.data.b(), 1);
        // The data stream ends exactly where the strings begin.
        EXPECT_EQ(r.data.bitsLeft(), 0u);
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(dwg2007ReadText(r.strings), u"壁" + std::u16string(i % 5, u'a'));
        EXPECT_EQ(r.strings.bitsLeft(), 0u);
        EXPECT_EQ(r.handles.h(), (DwgHandleRef{5, 0x1F}));
        EXPECT_EQ(r.handles.h(), (DwgHandleRef{4, 0}));
    }
}

TEST(Dwg2007Streams, TextsOutsideTheJapaneseCodePageSurvive)
{
    // A face outside the basic plane (a surrogate pair), Hangul, Japanese.
    const OdString texts[] = {u"\U0001F600", u"한국어 도면", u"平面図 ①", u"", u"A"};
    Dwg2007RecordWriter w;
    for (const OdString& t : texts) dwg2007WriteText(w.strings, t);
    size_t bitsize = 0;
    const std::string bytes = w.join(&bitsize);
    Dwg2007RecordReader r(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, bitsize, "test");
    for (const OdString& t : texts) EXPECT_EQ(dwg2007ReadText(r.strings), t);
    // A count of 16-bit units and the units, no trailing NUL (as AutoCAD
    // writes them); a reader drops one NUL where another writer put it.
    DwgBitWriter one;
    dwg2007WriteText(one, u"\U0001F600");
    EXPECT_EQ(one.bitPos(), 10u + 2 * 16);
    DwgBitWriter with_nul;
    with_nul.bs(3);
    with_nul.rs(u'a');
    with_nul.rs(u'b');
    with_nul.rs(0);
    DwgBitReader back(reinterpret_cast<const uint8_t*>(with_nul.data().data()), with_nul.data().size(), "test");
    EXPECT_EQ(dwg2007ReadText(back), u"ab");
}

TEST(Dwg2007Streams, StringSizesPassingTheRecordAreRefused)
{
    Dwg2007RecordWriter w;
    w.data.bs(300);
    dwg2007WriteText(w.strings, u"layer");
    size_t bitsize = 0;
    std::string bytes = w.join(&bitsize);
    // The size field sits in the 16 bits before the flag: make it larger
    // than the record before it.
    DwgBitWriter patched;
    patched.appendBits(bytes, bitsize - 17);
    patched.rs(0x7FF0);
    patched.b(1);
    const std::string bad = patched.take();
    EXPECT_THROW(Dwg2007RecordReader(reinterpret_cast<const uint8_t*>(bad.data()), bad.size(), 0, bitsize, "test"),
                 OdError);
    // A second size field that makes it huge.
    DwgBitWriter huge;
    huge.appendBits(bytes, bitsize - 33);
    huge.rs(0x0100);
    huge.rs(0x8001);
    huge.b(1);
    const std::string bad2 = huge.take();
    EXPECT_THROW(Dwg2007RecordReader(reinterpret_cast<const uint8_t*>(bad2.data()), bad2.size(), 0, bitsize, "test"),
                 OdError);
    // A bit size beyond the bytes.
    EXPECT_THROW(Dwg2007RecordReader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0,
                                     bytes.size() * 8 + 1, "test"),
                 OdError);
    // A text longer than its stream.
    Dwg2007RecordWriter t;
    t.strings.bs(40);
    t.strings.rs('x');
    const std::string cut = t.join(&bitsize);
    Dwg2007RecordReader r(reinterpret_cast<const uint8_t*>(cut.data()), cut.size(), 0, bitsize, "test");
    EXPECT_THROW(dwg2007ReadText(r.strings), OdError);
}

TEST(Dwg2007Streams, FramedSectionsCheckTheirFrame)
{
    Dwg2007RecordWriter w;
    w.data.bl(12345);
    dwg2007WriteText(w.strings, u"acad");
    w.handles.h(3, 0x10);
    const std::string section = dwg2007WriteFramed(w, DwgSentinel::kClassesBegin, DwgSentinel::kClassesEnd);
    const Dwg2007FramedSection f = dwg2007ReadFramed(section, DwgSentinel::kClassesBegin, DwgSentinel::kClassesEnd, "test");
    Dwg2007RecordReader r(reinterpret_cast<const uint8_t*>(f.bytes.data()), f.bytes.size(), 32, f.bitsize, "test");
    EXPECT_EQ(r.data.bl(), 12345);
    EXPECT_EQ(dwg2007ReadText(r.strings), u"acad");
    EXPECT_EQ(r.handles.h(), (DwgHandleRef{3, 0x10}));
    std::string bad = section;
    bad[22] = static_cast<char>(bad[22] ^ 1);
    EXPECT_THROW(dwg2007ReadFramed(bad, DwgSentinel::kClassesBegin, DwgSentinel::kClassesEnd, "test"), OdError);
    EXPECT_THROW(dwg2007ReadFramed(section, DwgSentinel::kHeaderBegin, DwgSentinel::kHeaderEnd, "test"), OdError);
    EXPECT_THROW(dwg2007ReadFramed(section.substr(0, section.size() - 1), DwgSentinel::kClassesBegin,
                                   DwgSentinel::kClassesEnd, "test"),
                 OdError);
}
