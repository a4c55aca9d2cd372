// The jwc file image: bytes laid by hand as the format describes them,
// read by the codec, and written back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "main/files/format/codec/jwc_image.h"

namespace {

// Little-endian helpers of the hand-made files (not the codec's).
void HandF32(std::string& s, float f)
{
    // The shifts work on the value, not on memory, so the bytes come out little-endian on any
    // host: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
    uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>(u >> (8 * k)));
}
void HandU16(std::string& s, unsigned v)
{
    // Bits above the low 16 are dropped, so 0xFFFB is laid as FB FF.
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
void HandU32(std::string& s, uint32_t v)
{
    for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>(v >> (8 * k)));
}
std::string HandBlock(const std::string& text)
{
    std::string b(200, '\0');
    // The text must fit in 199 bytes: the copy checks no length, and byte 199 is taken by the line
    // feed.
    std::memcpy(b.data(), text.data(), text.size());
    b[199] = '\n';
    return b;
}

// The defaults make a file the reader accepts: all four counts zero, an empty string area and
// blank names. A test then changes just the fields it is about. Nothing is derived here, so counts
// in block2 and addresses in block4 must be set to match the bytes in records.
struct HandFile {
    bool current = true;
    std::string memo;
    std::string block2 = "0,0,0,0";
    std::string block3 = "0";
    std::string block4 = "0000:0000,0000:0000";
    std::string records;  // lines, arcs, texts, area, points as bytes
    std::string names = std::string(2304, '\0');
    uint8_t layerShow0 = 1;

    std::string bytes() const
    {
        std::string s(200, ' ');
        std::memcpy(s.data(), "jw_cad(c)data.......a.f.m...............", 40);
        s[22] = current ? 'f' : '.';
        // The memo field starts as 64 NULs, so a shorter memo ends at a NUL. Byte 104 keeps its
        // blank from the fill above.
        std::memset(s.data() + 40, 0, 64);
        std::memcpy(s.data() + 40, memo.data(), memo.size());
        s[199] = '\n';
        s += HandBlock(block2) + HandBlock(block3) + HandBlock(block4);
        // All the x values come before all the y values, so index 1 is the x of slot 1 and index
        // 102 = 101 + 1 is its y.
        for (int k = 0; k < 202; ++k) HandF32(s, k == 1 ? 12.5f : k == 102 ? -3.0f : 0.0f);
        for (int k = 0; k < 101; ++k) s.push_back(k == 1 ? 0x23 : 0);
        // The value tells table and index apart: width 3 is 10 x 1 + 3 = 13, height 10 is 20 + 10
        // = 30. Spacing 2 is 0xFFFB, which reads as -5 only when taken as signed.
        for (int table = 0; table < 4; ++table)
            for (int k = 0; k < 11; ++k) HandU16(s, table == 3 && k == 2 ? 0xFFFB : 10 * table + k);
        // 16 floats take 64 bytes, 16 short numbers take 32; this is the whole difference between
        // the offsets 2421 and 2389.
        for (int g = 0; g < 16; ++g) {
            if (current) HandF32(s, 100.0f + g);
            else HandU16(s, 100 + g);
        }
        for (int k = 0; k < 16; ++k) s.push_back(1);
        for (int k = 0; k < 256; ++k) s.push_back(k == 5 ? 0 : 1);
        for (int k = 0; k < 16; ++k) s.push_back(1);
        for (int k = 0; k < 256; ++k) s.push_back(k == 0 ? static_cast<char>(layerShow0) : 1);
        // Each value is a packed layer byte, layer 0 of group k: group 3 gives 0x30.
        for (int k = 0; k < 16; ++k) s.push_back(static_cast<char>(16 * k));
        return s + records + names;
    }
};

// One record of each kind and the string area "AB", NUL.
std::string HandRecords()
{
    // The records follow each other without separators, in the fixed order line (22 bytes), arc
    // (32), text (24), string area (3), point (12).
    std::string r;
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f}) HandF32(r, v);
    // The explicit length keeps the last byte: built from the bare literal, the string would stop
    // at the \x00 and shift everything after it.
    r += std::string("\x02\x03\x23\x00", 4);
    HandU16(r, 0x2000);
    for (float v : {10.0f, 20.0f, 5.0f}) HandF32(r, v);
    HandU16(r, 5000);
    HandU32(r, 30u << 16);
    // -1 degree in 1/65536 units, stored as 0xFFFF0000; an unsigned read would turn it into a huge
    // angle.
    HandU32(r, static_cast<uint32_t>(-65536));
    HandU32(r, 45u << 16);
    r += std::string("\x04\x05\x2A\x00", 4);
    HandU16(r, 0x0040);
    for (float v : {7.0f, 8.0f, 9.0f, 8.0f}) HandF32(r, v);
    // Low word first: offset 0, segment 0x4000, the same address block 4 gives as the area's start
    // in OneOfEach.
    HandU32(r, 0x40000000u);
    r += std::string("\x03\x11", 2);
    HandU16(r, 0x0020);
    r += std::string("AB\0", 3);
    for (float v : {-1.0f, -2.0f}) HandF32(r, v);
    r += std::string("\x10\x07", 2);
    HandU16(r, 0x0040);
    return r;
}

HandFile OneOfEach()
{
    HandFile f;
    // One record of each kind, matching HandRecords; the fifth value is the number of points in
    // use in the table.
    f.block2 = "1,1,1,1,2";
    // End less start is 3 bytes: "AB" and its NUL.
    f.block4 = "4000:0000,4000:0003,0,0";
    f.records = HandRecords();
    return f;
}

JwcImage Read(const std::string& bytes, JwcReadError expected = JwcReadError::kNone)
{
    // On a refused file the image keeps its defaults, because the reader replaces it only on
    // success.
    JwcImage im;
    const JwcReadResult r = read_jwc_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), im);
    EXPECT_EQ(r.error, expected);
    return im;
}

TEST(JwcImage, ReadsEveryFieldOfHandLaidRecords)
{
    const JwcImage im = Read(OneOfEach().bytes());
    // ASSERT rather than EXPECT: a wrong count ends the test here instead of indexing an empty
    // vector below.
    ASSERT_EQ(im.lines.size(), 1u);
    const JwcLine& l = im.lines[0];
    EXPECT_EQ(l.x1, 1.0f);
    EXPECT_EQ(l.y2, 4.0f);
    EXPECT_EQ(l.lineType, 2);  // byte 16
    EXPECT_EQ(l.pen, 3);       // byte 17
    EXPECT_EQ(l.layer, 0x23);
    EXPECT_EQ(l.flags, 0x2000);
    ASSERT_EQ(im.arcs.size(), 1u);
    const JwcArc& a = im.arcs[0];
    EXPECT_EQ(a.radius, 5.0f);
    EXPECT_EQ(a.flatness, 5000);
    EXPECT_EQ(a.start, 30 << 16);
    EXPECT_EQ(a.end, -65536);  // signed
    EXPECT_EQ(a.tilt, 45 << 16);
    EXPECT_EQ(a.lineType, 4);
    EXPECT_EQ(a.pen, 5);
    EXPECT_EQ(a.layer, 0x2A);
    EXPECT_EQ(a.flags, 0x0040);
    ASSERT_EQ(im.texts.size(), 1u);
    EXPECT_EQ(im.texts[0].pointer, 0x40000000u);
    EXPECT_EQ(im.texts[0].type, 3);
    EXPECT_EQ(im.texts[0].layer, 0x11);
    EXPECT_EQ(im.texts[0].flags, 0x0020);
    ASSERT_EQ(im.points.size(), 1u);
    EXPECT_EQ(im.points[0].x, -1.0f);
    EXPECT_EQ(im.points[0].layer, 0x10);  // byte 8
    EXPECT_EQ(im.points[0].pen, 7);       // byte 9
    std::size_t cursor = 0;
    std::string text;
    EXPECT_TRUE(jwc_text_string(im, 0, cursor, text));
    EXPECT_EQ(text, "AB");
    // Settings.
    EXPECT_EQ(im.tablePoints(), 2);
    EXPECT_EQ(im.pointX[1], 12.5f);
    EXPECT_EQ(im.pointY[1], -3.0f);
    EXPECT_EQ(im.pointLayer[1], 0x23);
    EXPECT_EQ(im.typePen[3], 3);
    EXPECT_EQ(im.typeWidth[3], 13);
    EXPECT_EQ(im.typeHeight[10], 30);
    EXPECT_EQ(im.typeSpacing[2], -5);
    EXPECT_EQ(im.groupScale[15], 115.0f);
    EXPECT_EQ(im.layerEdit[5], 0);
    EXPECT_EQ(im.groupWriteLayer[3], 0x30);
    EXPECT_EQ(im.areaStartSegment, 0x4000u);
    EXPECT_EQ(im.area.size(), 3u);
}

TEST(JwcImage, OlderLayoutPutsTheElementsAt2389)
{
    HandFile f = OneOfEach();
    f.current = false;
    const std::string bytes = f.bytes();
    // This checks the hand-made file itself, so that a wrong offset later points to the codec and
    // not to the helper.
    ASSERT_EQ(bytes.size(), 2389u + 22 + 32 + 24 + 3 + 12 + 2304);
    const JwcImage im = Read(bytes);
    EXPECT_FALSE(im.currentLayout);
    EXPECT_EQ(im.groupScale[1], 101.0f);  // 16-bit scales
    ASSERT_EQ(im.lines.size(), 1u);
    EXPECT_EQ(im.lines[0].layer, 0x23);
    EXPECT_EQ(im.points[0].pen, 7);
    // Written back in the same layout (the blocks' padding aside).
    EXPECT_EQ(jwc_image_bytes(im).substr(800), bytes.substr(800));
}

TEST(JwcImage, WriteThenReadGivesTheSameFieldsAndBytes)
{
    const std::string bytes = OneOfEach().bytes();
    const JwcImage im = Read(bytes);
    // The hand-made blocks are NUL-padded; the writer pads with blanks after
    // the NUL, so compare the fields of a second read and the bytes of a
    // second write.
    const std::string written = jwc_image_bytes(im);
    ASSERT_EQ(written.size(), bytes.size());
    EXPECT_EQ(written.substr(800), bytes.substr(800));
    const JwcImage again = Read(written);
    EXPECT_EQ(jwc_image_bytes(again), written);
    EXPECT_EQ(again.blockText[0], "1,1,1,1,2");
    EXPECT_EQ(written[199], '\n');
    EXPECT_EQ(written[399], '\n');
    // Block 2 starts at 200 and its text is 9 characters long, so the NUL falls on 209 and the
    // blanks begin at 210.
    EXPECT_EQ(written[209], '\0');
    EXPECT_EQ(written[210], ' ');
}

TEST(JwcImage, MemoOfSixtyFourBytesIsReadWhole)
{
    HandFile f;
    // A full memo has no NUL of its own; the reader has to stop at the field's width, since byte
    // 104 is a blank and would not end it.
    f.memo = std::string(64, 'M');
    const JwcImage im = Read(f.bytes());
    EXPECT_EQ(im.memo, std::string(64, 'M'));
    EXPECT_EQ(f.bytes()[104], ' ');
}

TEST(JwcImage, AreaSizeFromBlockFour)
{
    struct Case {
        const char* block4;
        std::size_t size;
    };
    // The size is end offset less start offset, in hexadecimal of either case: 0x0110 - 0x0010 =
    // 256, 0x01a0 = 416.
    const Case cases[] = {
        {"0000:0000,0000:01a0,0,0", 416},
        {"12AB:0010,12AB:0110,0", 256},
        {"0000:0000,0000:01A0", 416},  // the converter library's text
        {"4000:0000,4000:01d9,0", 0x1d9},
    };
    for (const Case& c : cases) {
        HandFile f;
        f.block2 = "0,0,0,0";
        f.block4 = c.block4;
        // With all counts zero the string area is the only record data, directly followed by the
        // names.
        f.records = std::string(c.size, 'x');
        const JwcImage im = Read(f.bytes());
        EXPECT_EQ(im.area.size(), c.size) << c.block4;
    }
}

TEST(JwcImage, NumbersAreReadAsAtofDoesWithoutQuotes)
{
    double v[6];
    // Quotes go first, then the longest numeric prefix counts: "-7x" gives -7, while "abc" and the
    // empty field give 0.
    jwc_parse_numbers("\"12\", 3.5e1 ,\"-7x\",abc,,+2.", v, 6);
    EXPECT_EQ(v[0], 12.0);
    EXPECT_EQ(v[1], 35.0);
    EXPECT_EQ(v[2], -7.0);
    EXPECT_EQ(v[3], 0.0);
    EXPECT_EQ(v[4], 0.0);
    EXPECT_EQ(v[5], 2.0);
    // Filled with 9 so that values the line lacks are seen to be set to 0, not left alone.
    double w[3] = {9, 9, 9};
    jwc_parse_numbers("5", w, 3);
    EXPECT_EQ(w[0], 5.0);
    EXPECT_EQ(w[1], 0.0);
    EXPECT_EQ(w[2], 0.0);
    HandFile quoted = OneOfEach();
    quoted.block2 = "\"1\",\"1\",\"1\",\"1\"";
    EXPECT_EQ(Read(quoted.bytes()).lines.size(), 1u);
}

TEST(JwcImage, TextsByPointerElseInRecordOrder)
{
    JwcImage im;
    // "A" starts at offset 0 and "BC" at 2. The area's start offset is 0 here, so a pointer's
    // offset word is the index itself.
    im.area = {'A', 0, 'B', 'C', 0};
    im.texts.resize(3);
    im.texts[0].pointer = 2;       // BC
    im.texts[1].pointer = 0xFFFF;  // outside: the string after BC's
    im.texts[2].pointer = 0;
    std::size_t cursor = 0;
    std::string s;
    EXPECT_TRUE(jwc_text_string(im, 0, cursor, s));
    EXPECT_EQ(s, "BC");
    EXPECT_FALSE(jwc_text_string(im, 1, cursor, s));  // nothing after BC
    // Back at the start, the same outside pointer now falls back to the first string.
    cursor = 0;
    EXPECT_TRUE(jwc_text_string(im, 1, cursor, s));
    EXPECT_EQ(s, "A");
    // The pointer is valid, so it wins over the cursor, which already stands past "A".
    EXPECT_TRUE(jwc_text_string(im, 2, cursor, s));
    EXPECT_EQ(s, "A");
}

TEST(JwcImage, RefusesCountsTheFileCannotHold)
{
    EXPECT_EQ(Read(std::string(100, 'j'), JwcReadError::kTooShort).lines.size(), 0u);
    struct Case {
        const char* block2;
        const char* block4;
        JwcReadError error;
    };
    // Two points need only 24 bytes, which the 2304 name bytes would cover, so the check must
    // count the names too. An area of 0xFFFF is a permitted size and fails only for lack of bytes,
    // whereas an end before the start is a bad count. 1e300 fits no integer type and must be
    // refused before any conversion.
    const Case cases[] = {
        {"1000000000,0,0,0", "0000:0000,0000:0000", JwcReadError::kBadCount},
        {"0,0,0,2", "0000:0000,0000:0000", JwcReadError::kTruncated},
        {"0,0,0,0", "0000:0000,0000:ffff", JwcReadError::kTruncated},
        {"0,0,0,0", "0000:0010,0000:0000", JwcReadError::kBadCount},
        {"-1,0,0,0", "0000:0000,0000:0000", JwcReadError::kBadCount},
        {"1e300,0,0,0", "0000:0000,0000:0000", JwcReadError::kBadCount},
    };
    for (const Case& c : cases) {
        HandFile f;
        f.block2 = c.block2;
        f.block4 = c.block4;
        Read(f.bytes(), c.error);
    }
    // Names cut short.
    HandFile f;
    // The names come last, so one byte less leaves them at 2303 of 2304.
    std::string bytes = f.bytes();
    bytes.pop_back();
    Read(bytes, JwcReadError::kTruncated);
}

}  // namespace
