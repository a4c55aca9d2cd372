// Engine texts as Gyw and Gyp text slots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/geometry/records/text_outlines.h"

namespace {

// The defaults give an upright text with a line step of 4. A frame above 0 turns on wrapping, and
// a unitItem other than 0 makes the record a numeric text.
struct TextSpec {
    std::string text;
    double height = 3, width = 3, spacing = 0, lineSpacing = 1, frame = 0;
    int origin = 0;
    bool tate = false;
    int dim = 0;
    int unitItem = 0;
    uint8_t flag = 0;
    int fonttype = 0;
};

void AddText(CTovwinDoc& doc, const TextSpec& t, double x = 0, double y = 0)
{
    using namespace text_record;
    // Four cells more than the characters need leave room for the head of the record.
    const int cells = static_cast<int>(t.text.size()) / kTextCharsPerCell + 4;
    std::vector<Cgyz> rec(static_cast<std::size_t>(cells));
    // Fields not set below stay 0. The scale flag is one of them, so heights and widths are taken
    // as drawing units.
    std::memset(rec.data(), 0, rec.size() * sizeof(Cgyz));
    Cgyz* r = rec.data();
    SetCellU8(r, kCellType, t.unitItem ? kPrimNumText : kPrimText);
    PrimSetLayer(1, r);
    PrimSetColor(1, r);
    PrimSetLineType(1, r);
    SetCellU16(r, kCellDimId, static_cast<uint16_t>(t.dim));
    SetCellF64(r, kBaseX, x);
    SetCellF64(r, kBaseY, y);
    SetCellF64(r, kHeight, t.height);
    SetCellF64(r, kWidth, t.width);
    SetCellF64(r, kSpacing, t.spacing);
    SetCellF64(r, kLineSpacing, t.lineSpacing);
    SetCellF64(r, kFrameWidth, t.frame);
    SetCellU8(r, kRectFlag, t.frame > 0 ? 1 : 0);
    SetCellU8(r, kTateFlag, t.tate ? 1 : 0);
    SetCellU16(r, kGenten, static_cast<uint16_t>(t.origin));
    SetCellU8(r, kUnit + 2, static_cast<uint8_t>(t.unitItem));
    SetCellU8(r, kTextFlag, t.flag);
    SetCellU8(r, kFontType, static_cast<uint8_t>(t.fonttype));
    SetTextRecordChars(r, t.text.c_str());
    doc.AppendRecords(cells, r);
}

// The text primitives written: base point in drawing units, characters.
struct Written {
    double x, y;
    int kind;
    std::vector<int32_t> chars;
    // The raw words: the upper half of w2 is the dimension link, w6 holds origin, vertical bit and
    // dimension flags, and width is in stored units.
    int32_t w2, w6, width;
};

// Converts the document and collects its text primitives from the raw slots, skipping other kinds
// such as the line of the dimension test.
std::vector<Written> Write(CTovwinDoc& doc, const DrawingWriteSettings& settings = DefaultGywWriteSettings())
{
    CGywDoc g;
    EXPECT_EQ(RecordsToGyw(doc, g, 0, 0, settings), 1);
    const DrawingHeaderValues h = g.DecodeHeader();
    std::vector<Written> out;
    const auto& im = g.image;
    for (std::size_t i = 0; i < im.slots;) {
        const int32_t w0 = im.at(0, i);
        if (slot_words::type16(w0) <= 0) {
            ++i;
            continue;
        }
        const int kind = slot_words::kind_of(w0);
        if (kind != KIND_TEXT_SB && kind != KIND_TEXT_DB) {
            ++i;
            continue;
        }
        Written w;
        w.kind = kind;
        // Undoes the file's scale and origin, so the tests can compare with the coordinates they
        // put in.
        w.x = (im.at(3, i) - h.originX) * h.scale;
        w.y = -(im.at(4, i) - h.originY) * h.scale;
        w.w2 = im.at(2, i);
        w.w6 = im.at(6, i + 1);
        w.width = im.at(1, i + 1);
        const int n = im.at(5, i);
        for (int k = 0; k < n; ++k) w.chars.push_back(im.at(1 + k % 6, i + 2 + static_cast<std::size_t>(k / 6)));
        out.push_back(w);
        // Steps over the head and parameter slots. The character slots that follow are
        // continuations, which the type check at the top of the loop passes one by one.
        i += 2;
    }
    return out;
}

// Meant for ASCII only: where char is signed, bytes from 0x80 up would turn negative and match no
// stored code.
std::vector<int32_t> Bytes(const std::string& s) { return std::vector<int32_t>(s.begin(), s.end()); }

TEST(TextSlots, LinesGoUpFromABottomOrigin)
{
    auto doc = engine_test::NewDoc();
    TextSpec t;
    // An origin of 0 is the bottom one, so the last line stays on the base point and the first
    // moves up.
    t.text = "AB\rCD";
    AddText(*doc, t, 100, 50);
    const auto w = Write(*doc);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NEAR(w[0].x, 100, 1e-4);
    EXPECT_NEAR(w[0].y, 54, 1e-4);  // (height 3 + line spacing 1) up
    EXPECT_EQ(w[0].chars, Bytes("AB"));
    EXPECT_NEAR(w[1].y, 50, 1e-4);
    EXPECT_EQ(w[1].chars, Bytes("CD"));
}

TEST(TextSlots, NoEmptyLastLineAndSixCharactersTakeTwoSlots)
{
    auto doc = engine_test::NewDoc();
    TextSpec t;
    // Ends in a break, so a second, empty line is found and has to be dropped. Otherwise six
    // characters exactly fill a slot.
    t.text = "ABCDEF\r";
    AddText(*doc, t);
    CGywDoc g;
    RecordsToGyw(*doc, g, 0, 0, DefaultGywWriteSettings());
    // Head, parameters, two character slots, end marker.
    ASSERT_EQ(g.image.slots, 5u);
    EXPECT_EQ(g.image.at(5, 0), 6);
    // The first word of the second character slot is the zero that closes the text.
    EXPECT_EQ(g.image.at(1, 3), 0);
    EXPECT_EQ(g.image.at(0, 4) & 0xFFFF, SLOT_END);
}

TEST(TextSlots, FramedTextsWrapAtTheFrame)
{
    struct Case {
        double frame;
        std::vector<int> perLine;
    };
    // With width 3 and spacing 1, three characters need 3 + 1 + 3 + 1 + 3 = 11. A frame of 10 is
    // just too narrow and one of 11 just fits. A frame of 2 is narrower than a character, yet each
    // still gets a line.
    const Case cases[] = {{10, {2, 2, 1}}, {11, {3, 2}}, {2, {1, 1, 1, 1, 1}}};
    for (const Case& c : cases) {
        auto doc = engine_test::NewDoc();
        TextSpec t;
        t.text = "ABCDE";
        t.width = 3;
        t.spacing = 1;
        t.frame = c.frame;
        AddText(*doc, t);
        const auto w = Write(*doc);
        std::vector<int> counts;
        for (const auto& line : w) {
            counts.push_back(static_cast<int>(line.chars.size()));
            // Framed texts are written as double-byte even when they are plain ASCII, with the
            // fixed origin 8.
            EXPECT_EQ(line.kind, KIND_TEXT_DB);
            EXPECT_EQ(line.w6, 8);
        }
        EXPECT_EQ(counts, c.perLine) << c.frame;
    }
}

TEST(TextSlots, VerticalReplacements)
{
    // The long vowel mark (0x815B, JIS 0x213C) and the equals sign (0x8181,
    // JIS 0x2161) in vertical writing.
    for (int keep : {0, 1}) {
        auto doc = engine_test::NewDoc();
        TextSpec t;
        t.text = "\x81\x5b\x81\x81";
        t.tate = true;
        AddText(*doc, t);
        DrawingWriteSettings s = DefaultGywWriteSettings();
        // The setting decides about the codes only. The vertical bit checked below is set either
        // way.
        s.writeAsTateMoji = keep;
        const auto w = Write(*doc, s);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_EQ(w[0].kind, KIND_TEXT_DB);
        EXPECT_EQ(w[0].w6 & 0x100, 0x100);
        EXPECT_EQ(w[0].chars, keep ? (std::vector<int32_t>{0x213C, 0x2161}) : (std::vector<int32_t>{0x2143, 0x2142}));
    }
}

TEST(TextSlots, DimensionLinkOnlyOnSingleLineTexts)
{
    for (const char* text : {"125", "12\r5"}) {
        auto doc = engine_test::NewDoc();
        const int line = doc->AddLine(0, 0, 100, 0, 0, 0);
        // The link needs an element of dimension 9 that is a line, so this one is given the key
        // that the text carries.
        SetCellU16(doc->Records() + line, kCellDimId, 9);
        TextSpec t;
        t.text = text;
        t.dim = 9;
        t.unitItem = 1;
        // 0x02 becomes 1 and 0x01 becomes 4, which gives the 0x5 expected below.
        t.flag = 0x02 | 0x01;
        AddText(*doc, t);
        const auto w = Write(*doc);
        const bool single = std::string(text).find('\r') == std::string::npos;
        ASSERT_EQ(w.size(), single ? 1u : 2u);
        for (const auto& l : w) {
            EXPECT_EQ(static_cast<uint32_t>(l.w2) >> 16, single ? 9u : 0u) << text;
            EXPECT_EQ((l.w6 >> 16) & 0x7, single ? 0x5 : 0) << text;
        }
    }
}

TEST(TextSlots, MeasuredOrHalvedWidths)
{
    // Text flag 0x10 with a width: measured by the outline when the setting
    // asks, else single-byte lines take half the width and spacing.
    for (int measure : {1, 0}) {
        auto doc = engine_test::NewDoc();
        TextSpec t;
        // Only the first line is looked at: slot 1 holds its parameters. Wide and narrow letters
        // make the measured width differ from the plain half.
        t.text = "WWii\rAB";
        t.width = 4;
        t.spacing = 0.5;
        t.flag = 0x10;
        AddText(*doc, t);
        DrawingWriteSettings s = DefaultGywWriteSettings();
        s.textWidth = measure;
        CGywDoc g;
        RecordsToGyw(*doc, g, 0, 0, s);
        // Stored units per drawing unit, the inverse of the header's scale. Dividing by it brings
        // the stored width back to drawing units.
        const double scale = 1.0 / g.image.header[1];
        // The expected width comes from a document of its own with the first line alone, because
        // the outline of the two-line text would not be that of this line.
        auto line = engine_test::NewDoc();
        TextSpec one = t;
        one.text = "WWii";
        AddText(*line, one);
        double xs[5], ys[5];
        TextOutline(line->Records(), line->m_dScale, xs, ys);
        // Four characters have three gaps of 0.5 between them.
        const double measured = (std::hypot(xs[3] - xs[0], ys[3] - ys[0]) - 3 * 0.5) / 4;
        // Without this difference the test could not tell whether the setting had any effect.
        ASSERT_GT(std::fabs(measured - 2.0), 0.01);  // the two ways give different widths
        EXPECT_NEAR(g.image.at(1, 1) / scale, measure ? measured : 2.0, 2 / scale) << measure;
        // A measured line keeps its spacing of 0.5, and a halved one gets 0.25 along with the
        // width of 2.
        EXPECT_NEAR(g.image.at(3, 1) / scale, measure ? 0.5 : 0.25, 2 / scale) << measure;
    }
}

}  // namespace
