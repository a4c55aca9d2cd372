// Gyw and Gyp drawings into engine records: the slot tables.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/drawings/drawing_records.h"
#include "main/files/format/codec/header_block.h"
#include "main/files/format/codec/gyp_header.h"
#include "platform/system/test_support.h"

namespace {

using Slot = std::vector<int32_t>;  // seven words

// A Gyw drawing of the slots given (an end marker follows), format 5,
// scale S, origin 0.
CGywDoc Gyw(const std::vector<Slot>& slots, double S = 0.5, int format = 5)
{
    CGywDoc g;
    // The extra slot holds the end marker, written at index slots.size(). With no slots given, the
    // drawing is the marker alone.
    g.Reset(slots.size() + 1);
    g.image.header[0] = format;
    g.image.header[1] = S;
    std::memset(reinterpret_cast<uint8_t*>(g.image.header) + gyw_header::kShownLayers, 0xFF, 32);
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (int k = 0; k < 7; ++k) g.image.at(k, i) = slots[i][k];
    g.image.at(0, slots.size()) = SLOT_END;
    return g;
}

// The records of the drawing, read with the settings.
struct Read {
    std::unique_ptr<CTovwinDoc> doc = engine_test::NewDoc();
    std::vector<int> heads;
    const Cgyz* at(int k) const { return doc->Records() + heads.at(static_cast<std::size_t>(k)); }
};

Read ReadGyw(const CGywDoc& g, const DrawingReadSettings& s = DefaultGywReadSettings())
{
    Read r;
    // EXPECT is used because the ASSERT forms need a function that returns void. A failed
    // conversion is reported and the walk below still runs.
    EXPECT_EQ(GywToRecords(*r.doc, g, s), 1);
    // A record can take several cells, so the walk goes on by the record's own cell count and
    // notes the index of its first cell.
    for (int i = 0; i < r.doc->m_nUsedCells; i += PrimCellCount(r.doc->Records() + i)) r.heads.push_back(i);
    return r;
}

constexpr int32_t kCont = SLOT_CONTINUATION;

Slot Head(int kind, int layer = 1, int32_t w1 = 1, int32_t w2 = (1 << 8) | 1, int32_t w3 = 0, int32_t w4 = 0,
          int32_t w5 = 0, int32_t w6 = 0)
{
    // The kind sits above the layer, which has the low byte. The default w2 of 257 is colour 1
    // above line type 1 in the same way, and w3 and w4 are the position.
    return {(kind << 8) | layer, w1, w2, w3, w4, w5, w6};
}

// A single-byte text of the characters with continuation word 6.
std::vector<Slot> TextSlots(const std::string& chars, int kind, int32_t w2, int32_t w6, int32_t width = 3,
                            int32_t height = 5)
{
    std::vector<Slot> s;
    // The count is in characters, not bytes: the four bytes of a double-byte text of two
    // characters give 2. It goes into word 5 of the head.
    const int n = kind == KIND_TEXT_DB ? static_cast<int>(chars.size()) / 2 : static_cast<int>(chars.size());
    s.push_back(Head(kind, 1, 1, w2, 10, 20, n, 0));
    s.push_back({kCont, width, height, 1, 0, 0, w6});
    // Word 0 of each slot is the continuation mark, which leaves six characters a slot. 48
    // characters make 8 slots, 10 with the two before them; words after the last character stay 0.
    for (int k = 0; k < n; k += 6) {
        Slot c{kCont, 0, 0, 0, 0, 0, 0};
        for (int w = 0; w < 6 && k + w < n; ++w) {
            if (kind == KIND_TEXT_DB)
                c[1 + w] = (static_cast<unsigned char>(chars[2 * (k + w)]) << 8) |
                           static_cast<unsigned char>(chars[2 * (k + w) + 1]);
            else
                c[1 + w] = static_cast<unsigned char>(chars[k + w]);
        }
        s.push_back(c);
    }
    return s;
}

TEST(GywToRecords, ArcsAndCircles)
{
    struct Case {
        int32_t a0, a1, w6;
        uint8_t type;
        double start, end;
        int mark;
    };
    const Case cases[] = {
        {90000000, 90000000, 0, kPrimCircle, 0, 360, 0},       // equal angles: a full circle
        {0, 360000000, 0, kPrimCircle, 0, 360, 0},
        {350000000, 10000000, 0, kPrimArc, 350, 10, 0},         // across 0
        {10000000, 20000000, (1 << 8) | 4, kPrimCircle, 0, 360, 5},  // mark 4 read as 5
    };
    for (const Case& c : cases) {
        // Layer 3, group 7, colour 2 and line type 4 all differ, so a mix-up of fields shows. The
        // second slot carries the angles in words 5 and 6, in millionths of a degree.
        const CGywDoc g = Gyw({Head(KIND_ARC, 3, 7, (2 << 8) | 4, 100, 200, 40, c.w6), {kCont, 0, 0, 0, -1, c.a0, c.a1}});
        Read r = ReadGyw(g);
        ASSERT_EQ(r.heads.size(), 1u);
        const Cgyz* a = r.at(0);
        EXPECT_EQ(PrimType(a), c.type);
        EXPECT_EQ(PrimCellCount(a), 2);
        EXPECT_DOUBLE_EQ(CellF64(a, 16), 50.0);
        // The expected y is 1073741724: 200 lowered by 2^31, negated because y runs the other way
        // in the records, and multiplied by the scale 0.5.
        EXPECT_DOUBLE_EQ(CellF64(a, 24), -(200 - 2147483648.0) * 0.5);
        EXPECT_DOUBLE_EQ(CellF64(a, 80), 20.0);
        // In the last case the mark outweighs the angles: 10 and 20 degrees are stored, yet a full
        // circle is expected.
        EXPECT_DOUBLE_EQ(CellF64(a, 88), c.start);
        EXPECT_DOUBLE_EQ(CellF64(a, 96), c.end);
        EXPECT_EQ(CellU8(a, 113), c.mark);
        EXPECT_EQ(PrimGetLayer(a), 3);
        EXPECT_EQ(PrimGetGroup(a), 7);
        EXPECT_EQ(PrimGetColor(a), 2);
        EXPECT_EQ(PrimGetLineType(a), 4);
    }
}

TEST(GywToRecords, CirclesOutsideTheRangeAreDropped)
{
    // A centre at 2147483000 with radius 1000 reaches past 2^31 - 1.
    const CGywDoc g = Gyw({Head(KIND_ARC, 1, 1, 257, 2147483000, 0, 1000, 0), {kCont, 0, 0, 0, 0, 0, 0}});
    // ReadGyw also expects the conversion to return 1, so dropping a circle does not fail the
    // drawing.
    EXPECT_TRUE(ReadGyw(g).heads.empty());
}

TEST(GywToRecords, SingleByteTexts)
{
    // 48 characters fill one 48-byte cell exactly. Turned into two-byte characters they take 96
    // bytes and one cell more, hence 5 cells in the first block and 6 in the second.
    const std::string chars48(48, 'A');
    {
        Read r = ReadGyw(Gyw(TextSlots(chars48, KIND_TEXT_SB, 257, 2)));
        ASSERT_EQ(r.heads.size(), 1u);
        EXPECT_EQ(PrimType(r.at(0)), kPrimText);
        EXPECT_EQ(PrimCellCount(r.at(0)), 5);
        EXPECT_EQ(CellU16(r.at(0), text_record::kLength), 48);
        EXPECT_EQ(CellU16(r.at(0), text_record::kGenten), 2);
        EXPECT_DOUBLE_EQ(CellF64(r.at(0), text_record::kWidth), 1.5);
        EXPECT_DOUBLE_EQ(CellF64(r.at(0), text_record::kHeight), 2.5);
    }
    {
        DrawingReadSettings s = DefaultGywReadSettings();
        s.ankKanji = 1;
        Read r = ReadGyw(Gyw(TextSlots(chars48, KIND_TEXT_SB, 257, 0)), s);
        ASSERT_EQ(r.heads.size(), 1u);
        EXPECT_EQ(CellU16(r.at(0), text_record::kLength), 96);
        EXPECT_EQ(PrimCellCount(r.at(0)), 6);
        EXPECT_EQ(CellU8(r.at(0), text_record::kChars), 0x82);  // full-width A: 0x8260
        EXPECT_EQ(CellU8(r.at(0), text_record::kChars + 1), 0x60);
    }
}

TEST(GywToRecords, TextLinkedToADimensionIsANumber)
{
    // Dimension 7, flags bits 16 and 18, three decimals.
    const int32_t w6 = (3 << 24) | (5 << 16);
    // The upper half of w2 carries the dimension number 7 and leaves 257 below it for colour and
    // line type. The decimals are in the top byte of w6.
    Read r = ReadGyw(Gyw(TextSlots("3,5", KIND_TEXT_SB, (7 << 16) | 257, w6)));
    ASSERT_EQ(r.heads.size(), 1u);
    const Cgyz* t = r.at(0);
    EXPECT_EQ(PrimType(t), kPrimNumText);
    EXPECT_EQ(CellU16(t, kCellDimId), 7);
    // The comma is passed over and not read as a decimal point, so "3,5" gives 35.
    EXPECT_DOUBLE_EQ(CellF64(t, text_record::kNumber), 35.0);
    EXPECT_EQ(CellU8(t, text_record::kUnit), 19);
    EXPECT_EQ(CellU8(t, text_record::kUnit + 2), 1);
    EXPECT_EQ(CellU8(t, text_record::kTextFlag) & 0x07, 0x03);
    EXPECT_EQ(CellU8(t, text_record::kNoDec), 3);
    // Without the link it stays a text.
    Read plain = ReadGyw(Gyw(TextSlots("3,5", KIND_TEXT_SB, 257, w6)));
    EXPECT_EQ(PrimType(plain.at(0)), kPrimText);
}

TEST(GywToRecords, VerticalDoubleByteTexts)
{
    // JIS 0x2143 (vertical bar) written for a long vowel mark in vertical text.
    const std::string jis = "\x21\x43\x24\x22";  // | and a hiragana
    for (int width0 : {0, 1}) {
        for (int keep : {0, 1}) {
            DrawingReadSettings s = DefaultGywReadSettings();
            s.fonts[9].width0 = width0;  // colour 1: font n = 1, entry 1 + 8
            s.readAsTateMoji = keep;
            // The 0x100 in word 6 marks the text as vertical. Stored 3 wide and 5 high at scale
            // 0.5, it comes back with the two exchanged, width 2.5 and height 1.5, or with width 0
            // when the font's width0 is set.
            Read r = ReadGyw(Gyw(TextSlots(jis, KIND_TEXT_DB, 257, 0x100, 3, 5)), s);
            ASSERT_EQ(r.heads.size(), 1u);
            const Cgyz* t = r.at(0);
            EXPECT_EQ(CellU8(t, text_record::kTateFlag), 1);
            EXPECT_DOUBLE_EQ(CellF64(t, text_record::kWidth), width0 ? 0.0 : 2.5);
            EXPECT_DOUBLE_EQ(CellF64(t, text_record::kHeight), 1.5);
            EXPECT_EQ(CellU16(t, text_record::kLength), 4);
            // 0x213C is the long vowel mark 0x815B; 0x2143 the bar 0x8162.
            EXPECT_EQ(CellU8(t, text_record::kChars + 1), keep ? 0x62 : 0x5B);
            EXPECT_EQ(CellU8(t, text_record::kChars + 2), 0x82);
            EXPECT_EQ(CellU8(t, text_record::kChars + 3), 0xA0);
        }
    }
}

TEST(GywToRecords, HeaderByFormat)
{
    // Both passes fill header places 59 to 61, but format 3 must ignore them: it keeps 1:100, a
    // scale of 0.01, and origin 0. Format 4 takes them, and 1/50 gives 0.02.
    for (int format : {3, 4}) {
        CGywDoc g = Gyw({Head(KIND_LINE, 1, 1, 257, 0, 0, 10, 10)}, 0.5, format);
        g.image.header[59] = 50;  // scale 1:50
        g.image.header[60] = 100;
        g.image.header[61] = 100;
        DrawingReadSettings s = DefaultGywReadSettings();
        s.plotScale = -1;  // take the drawing's
        s.readOrgPaste = 1;
        Read r = ReadGyw(g, s);
        ASSERT_EQ(r.heads.size(), 1u);
        if (format == 3) {
            EXPECT_DOUBLE_EQ(r.doc->m_dScale, 0.01);
            EXPECT_DOUBLE_EQ(CellF64(r.at(0), 16), 0.0);  // origin stays 0
        } else {
            EXPECT_DOUBLE_EQ(r.doc->m_dScale, 0.02);
            // The line starts at stored 0, so x is (0 - 100) * 0.5 = -50; y is negated as well and
            // becomes 50.
            EXPECT_DOUBLE_EQ(CellF64(r.at(0), 16), -50.0);  // paste origin taken
            EXPECT_DOUBLE_EQ(CellF64(r.at(0), 24), 50.0);
        }
    }
}

// Format numbers beyond the range of int (a damaged header): the latest
// format above it, none below it or for NaN, never an undefined conversion.
TEST(GywToRecords, FormatNumbersBeyondTheIntegerRange)
{
    struct Case {
        double format;
        int decoded;
    } cases[] = {{9.2e19, INT_MAX}, {-9.2e19, INT_MIN}, {1e300, INT_MAX},
                 {std::numeric_limits<double>::quiet_NaN(), 0}, {6.5, 6}};
    for (const Case& c : cases) {
        CGywDoc g = Gyw({Head(KIND_LINE, 1, 1, 257, 0, 0, 10, 10)});
        g.image.header[0] = c.format;
        g.image.header[59] = 50;
        g.image.header[134] = 1e300;  // read from format 6 on: out of range, not set
        const DrawingHeaderValues v = g.DecodeHeader();
        EXPECT_EQ(v.format, c.decoded) << c.format;
        // Place 59 counts from format 4 on. INT_MAX and 6 therefore give 50, while INT_MIN and the
        // 0 decoded from NaN fall back to 100.
        EXPECT_DOUBLE_EQ(v.scaleDenominator, c.decoded >= 4 ? 50.0 : 100.0) << c.format;
        DrawingReadSettings s = DefaultGywReadSettings();
        s.plotScale = -1;
        Read r = ReadGyw(g, s);
        EXPECT_EQ(r.heads.size(), 1u) << c.format;
    }
}

TEST(GywToRecords, EndMarkerFirstGivesNoRecords)
{
    CGywDoc g = Gyw({});
    Read r = ReadGyw(g);
    EXPECT_TRUE(r.heads.empty());
}

TEST(GypToRecords, DoubleByteTextWithoutCodeReadsAFullWidthSpace)
{
    CGypDoc g;
    g.Reset(5);
    double h[512] = {};
    h[0] = 5;
    h[1] = 1;
    g.EncodeHeader(h);
    // The head has the same word order as a Gyw head, in 16-bit words. 0xFE00 marks a continuation
    // slot and 0xFFFF the end.
    const uint16_t words[4][7] = {{(KIND_TEXT_DB << 8) | 1, 1, 257, 5, 5, 2, 0},
                                  {0xFE00, 3, 3, 0, 9000, 0, 0},
                                  {0xFE00, 0, 0x2422, 0, 0, 0, 0},
                                  {0xFFFF, 0, 0, 0, 0, 0, 0}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 7; ++k) g.image.at(k, static_cast<std::size_t>(i)) = words[i][k];
    auto doc = engine_test::NewDoc();
    ASSERT_EQ(GypToRecords(*doc, g, DefaultGypReadSettings()), 1);
    const Cgyz* t = doc->Records();
    ASSERT_EQ(PrimType(t), kPrimText);
    // The first of the two character words is 0. It must become the full-width space 0x8140 and
    // not be skipped, so that the second character keeps its place.
    EXPECT_EQ(CellU8(t, text_record::kChars), 0x81);
    EXPECT_EQ(CellU8(t, text_record::kChars + 1), 0x40);
    // The angle word 9000 is in hundredths of a degree, where the Gyw arcs above use millionths.
    EXPECT_DOUBLE_EQ(CellF64(t, text_record::kAngle), 90.0);
}

TEST(GypToRecords, RadiusIsUnsigned)
{
    CGypDoc g;
    g.Reset(3);
    double h[512] = {};
    h[0] = 5;
    h[1] = 0.5;
    g.EncodeHeader(h);
    // A radius of 65000 does not fit a signed 16-bit word and would turn into -536. Read unsigned,
    // it gives 65000 * 0.5 = 32500. The end angle 36000 is 360 degrees, a full circle.
    const uint16_t words[3][7] = {{(KIND_ARC << 8) | 1, 1, 257, 0, 0, 65000, 0},
                                  {0xFE00, 0, 0, 0, 0, 0, 36000},
                                  {0xFFFF, 0, 0, 0, 0, 0, 0}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 7; ++k) g.image.at(k, static_cast<std::size_t>(i)) = words[i][k];
    auto doc = engine_test::NewDoc();
    GypToRecords(*doc, g, DefaultGypReadSettings());
    EXPECT_EQ(PrimType(doc->Records()), kPrimCircle);
    EXPECT_DOUBLE_EQ(CellF64(doc->Records(), 80), 32500.0);
}

}  // namespace

namespace {

TEST(DrawingDocs, DamagedFilesAreRefusedAndLeaveTheImage)
{
    // Head, size slot, one slot of characters and end marker make 4 slots, so the file has 4096 +
    // 4 * 28 = 4208 bytes.
    const CGywDoc good = Gyw(TextSlots("AB", KIND_TEXT_SB, 257, 0));
    const std::string bytes = good.Bytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"cut", bytes.substr(0, bytes.size() - 3)});
    cases.push_back({"header only", bytes.substr(0, 4096)});
    std::string noEnd = bytes;
    // After the 4096-byte header the words lie by column: word k of slot i is at 4096 + 4 * (k *
    // slots + i). With 4 slots, word 0 of the last slot is at 4108 and word 5 of slot 0 at 4176.
    const std::size_t slots = (bytes.size() - 4096) / 28;
    // The last slot holds a line instead of the end marker.
    noEnd[4096 + 4 * (slots - 1)] = 1;
    noEnd[4096 + 4 * (slots - 1) + 1] = KIND_LINE;
    noEnd[4096 + 4 * (slots - 1) + 2] = 0;
    noEnd[4096 + 4 * (slots - 1) + 3] = 0;
    cases.push_back({"no end marker", noEnd});
    std::string zeroChars = bytes;
    std::memset(&zeroChars[4096 + 4 * (5 * slots)], 0, 4);  // word 5 of slot 0: 0 characters
    cases.push_back({"empty text", zeroChars});
    std::string wildUnit = bytes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Byte 8 is where header[1], the drawing's scale, begins.
    std::memcpy(&wildUnit[8], &nan, 8);
    cases.push_back({"unit NaN", wildUnit});
    for (const Case& c : cases) {
        // The document starts with one slot and the good file has 4, so a slot count still at 1
        // shows that nothing of the refused bytes was kept.
        CGywDoc doc = Gyw({});
        EXPECT_EQ(doc.ReadBytes(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), 0) << c.what;
        EXPECT_FALSE(doc.lastError.empty()) << c.what;
        EXPECT_EQ(doc.image.slots, 1u) << c.what;
    }
    CGywDoc doc;
    EXPECT_EQ(doc.ReadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 1);
    EXPECT_EQ(doc.Bytes(), bytes);
}

TEST(DrawingDocs, FilesWrittenAndReadBack)
{
    platform::test::ScratchFolder dir;
    const CGywDoc gyw = Gyw(TextSlots("AB", KIND_TEXT_SB, 257, 0));
    ASSERT_EQ(gyw.WriteFile(dir.path() + "a.gyw"), 1);
    CGywDoc back;
    ASSERT_EQ(back.ReadFile(dir.path() + "a.gyw"), 1);
    EXPECT_EQ(back.Bytes(), gyw.Bytes());
    EXPECT_EQ(back.ReadFile(dir.path() + "missing.gyw"), 0);
    CGypDoc gyp;
    gyp.Reset(1);
    double h[512] = {};
    h[0] = 5;
    h[1] = 1;
    gyp.EncodeHeader(h);
    // The end marker alone makes the smallest Gyp drawing used here.
    gyp.image.at(0, 0) = 0xFFFF;
    ASSERT_EQ(gyp.WriteFile(dir.path() + "a.gyp"), 1);
    CGypDoc gypBack;
    ASSERT_EQ(gypBack.ReadFile(dir.path() + "a.gyp"), 1);
    EXPECT_EQ(gypBack.Bytes(), gyp.Bytes());
}

}  // namespace
