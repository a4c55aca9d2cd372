/*
 * Checks the dimension builder first by itself and then against a real document. The first tests
 * call the setters with good and bad arguments and compute measured values without building
 * anything. The later ones build into a new document and read back the record's numeric text and
 * text style 0, which carry the builder's settings. They also cover refused documents and the font
 * lookup with unknown and listed faces.
 */
#include "engine/api/builders/dimension_builder_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/text/text_fonts.h"
#include "engine/document/record_test_support.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_fields.h"

namespace {

// The measured value the dimension record at the index shows (its numeric
// text), or NaN without one.
double DimStateRecordValue(const CTovwinDoc& doc, int at)
{
    // The search starts at cell 1, after the record's own first cell, and stops at the first
    // numeric text.
    const Cgyz* rec = doc.Records() + at;
    const int n = PrimCellCount(rec);
    for (int k = 1; k < n; ++k)
        if (PrimType(rec + k) == kPrimNumText) return CellF64(rec + k, text_record::kNumber);
    return std::nan("");
}

TEST(DimBuilderState, SettersKeepWhatIsOutOfRange)
{
    DimBuilder b;
    EXPECT_EQ(b.SetType(4), 4);
    EXPECT_EQ(b.SetType(7), 4);
    EXPECT_EQ(b.SetType(0), 4);

    // Kind 6 triples the second size of each arrow, including the arrow of kind 9.
    b.SetArrows(6, 2, 9, 0, 2.0);
    EXPECT_EQ(b.arrowKind1, 6);
    EXPECT_EQ(b.arrowOption1, 2);
    EXPECT_EQ(b.arrowKind2, 9);
    EXPECT_EQ(b.arrowOption2, 0);
    const double wide[4] = {2, 6, 2, 6};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(b.arrowSize[i], wide[i]) << i;
    // Kind 4 is valid and not a wide one, so the sizes return to equal pairs although the other
    // three arguments are refused.
    b.SetArrows(4, 3, 16, -1, 2.0);
    EXPECT_EQ(b.arrowKind1, 4);
    EXPECT_EQ(b.arrowOption1, 2);  // 3 is out of range
    EXPECT_EQ(b.arrowKind2, 9);
    EXPECT_EQ(b.arrowOption2, 0);
    for (double s : b.arrowSize) EXPECT_DOUBLE_EQ(s, 2.0);

    b.SetText("abc", 1, 2, 3, 4);
    // The null text and mode 7 are both ignored, yet the numbers of the same call are taken.
    b.SetText(nullptr, 5, 6, 7, 7);
    EXPECT_EQ(b.text, "abc");
    EXPECT_EQ(b.textMode, 4);
    EXPECT_DOUBLE_EQ(b.textValueB, 5);
    EXPECT_DOUBLE_EQ(b.textValueA, 7);

    // Position 22 lies just past the first run of valid codes, so the default 51 stays.
    b.SetTextSize(10, 5, 1, 2, 3, 22, 1, "X");
    EXPECT_EQ(b.textPosition, 51);
    b.SetTextSize(10, 5, 1, 2, 3, 35, 1, nullptr);
    EXPECT_EQ(b.textPosition, 35);
    EXPECT_EQ(b.faceName, "X");
    EXPECT_EQ(b.sizeMode, 1);

    const int32_t switches[8] = {1, 0, 0, 5, 0, 0, 0, -1};
    // Fills both flag bytes first, to show that the switches replace them. Switches 0, 3 and 7 are
    // nonzero: 1 + 8 + 128 is 0x89.
    b.SetFlags(0x1ff, 0x33);
    b.SetFlagSwitches(switches);
    EXPECT_EQ(b.flag1, 0x89);
    EXPECT_EQ(b.flag2, 0);

    // Starting from the default 5, bits 0 and 2 are cleared and bit 1 is set, which leaves 2.
    b.SetTextFlags(0, 1, 0, 2);
    EXPECT_EQ(b.numberFlags, 2);
    EXPECT_EQ(b.decimals, 2);

    b.Reset();
    EXPECT_EQ(b.type, 1);
    EXPECT_TRUE(b.text.empty());
    EXPECT_TRUE(b.faceName.empty());
    EXPECT_DOUBLE_EQ(b.arrowSize[1], 300.0);
    EXPECT_DOUBLE_EQ(b.measured, -1.0);
    EXPECT_EQ(b.numberFlags, 5);
}

TEST(DimBuilderState, MeasuredValueByType)
{
    // A negative set value asks for a computed measure. In the angle rows the directions are those
    // from the point to the centre, so the point (-1, 0) counts as direction 0.
    struct Case {
        int type;
        double x1, y1, x2, y2, cx, cy, set, want;
    } cases[] = {
        {1, 0, 0, 3, 4, 0, 0, -1, 5},
        {2, 1, 1, 1, 11, 0, 0, -1, 10},
        {4, 0, 0, 0, -2, 9, 9, -1, 2},
        {1, 0, 0, 3, 4, 0, 0, 12.5, 12.5},   // a set value is kept
        {3, 10, 0, 20, 0, 0, 0, -1, 360},    // one direction from the centre
        {3, -1, 0, 0, -1, 0, 0, -1, 90},     // directions 0 then 90
        {3, 0, -1, -1, 0, 0, 0, -1, 270},    // 90 then 0
        {6, 0, 0, 3, 4, 0, 0, -1, -1},       // kind 6 keeps the given value
    };
    for (const Case& c : cases) {
        DimBuilder b;
        b.SetType(c.type);
        b.x1 = c.x1, b.y1 = c.y1, b.x2 = c.x2, b.y2 = c.y2, b.cx = c.cx, b.cy = c.cy;
        b.measured = c.set;
        EXPECT_NEAR(b.MeasuredValue(), c.want, 1e-9) << c.type << " " << c.want;
    }
}

TEST(DimBuilderState, BuildsAndMeasuresEachDimensionAfresh)
{
    ScopedEngineSettings settings;
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    DimBuilder b;
    b.x2 = 3, b.y2 = 4;
    b.SetTextSize(250, 120, 10, 5, 0, 51, 0, nullptr);
    const int first = b.Build(doc.get());
    ASSERT_GE(first, 0);
    EXPECT_EQ(PrimType(doc->Records() + first), kPrimDimension);
    EXPECT_DOUBLE_EQ(DimStateRecordValue(*doc, first), 5.0);
    EXPECT_DOUBLE_EQ(b.measured, -1.0);  // the builder keeps asking for a measure
    const TEXT_STYLE& style = doc->m_TextStyles[0];
    EXPECT_DOUBLE_EQ(TextStyleF64(style, text_style::kHeight), 250);
    EXPECT_DOUBLE_EQ(TextStyleF64(style, text_style::kWidth), 120);
    EXPECT_DOUBLE_EQ(TextStyleF64(style, text_style::kSlant), 5);
    // These are the default number flags alone, as halfWidth and furtherText are off.
    EXPECT_EQ(style.bytes[text_style::kTextFlag], 5);
    EXPECT_EQ(style.bytes[text_style::kNoDec], 3);

    // Only the end point changes. The result 10 shows that the 5 measured by the first build was
    // not kept in the builder.
    b.x2 = 6, b.y2 = 8;
    const int second = b.Build(doc.get());
    ASSERT_GT(second, first);
    EXPECT_DOUBLE_EQ(DimStateRecordValue(*doc, second), 10.0);

    // A set value takes precedence over the distance, which is still 10.
    b.measured = 42;
    const int third = b.Build(doc.get());
    ASSERT_GT(third, second);
    EXPECT_DOUBLE_EQ(DimStateRecordValue(*doc, third), 42.0);
}

TEST(DimBuilderState, RefusesNullAndProtectedDocuments)
{
    ScopedEngineSettings settings;
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    DimBuilder b;
    b.x2 = 10;
    EXPECT_EQ(b.Build(nullptr), -1);
    // The image taken before the refused build must match the one after it, so a partial write
    // would show.
    const auto before = engine_test::Image(*doc);
    doc->m_bSecured = 1;
    EXPECT_EQ(b.Build(doc.get()), -10);
    EXPECT_EQ(engine_test::Image(*doc), before);
}

TEST(DimBuilderState, UnknownFaceKeepsTheDefaultFont)
{
    ScopedEngineSettings settings;
    // Fills the font list, so that the unknown face is really searched for among the listed ones.
    ASSERT_EQ(BuildSystemFontList(), 0);
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    DimBuilder b;
    b.x2 = 10;
    b.SetTextSize(300, 150, 0, 0, 0, 51, 0, "no such face at all");
    ASSERT_GE(b.Build(doc.get()), 0);
    EXPECT_EQ(doc->m_TextStyles[0].bytes[text_style::kFontType], engineSettings.m_DefTextStyle.bytes[text_style::kFontType]);
    EXPECT_EQ(FixedText(doc->m_TextStyles[0].bytes + text_style::kFaceName, 32), "TOV-CAD");
    // A system may list no fonts, and then there is no face to look up.
    if (SystemFontCount() > 0) {
        const SystemFontEntry* entry = SystemFontAt(0);
        const std::string face(entry->logFont.face_name);
        b.SetTextSize(300, 150, 0, 0, 0, 51, 0, face.c_str());
        ASSERT_GE(b.Build(doc.get()), 0);
        EXPECT_EQ(doc->m_TextStyles[0].bytes[text_style::kFontType], 1);
        // The name is cut to 31 bytes, which leaves room for the closing zero in the 32 read here.
        EXPECT_EQ(FixedText(doc->m_TextStyles[0].bytes + text_style::kFaceName, 32), face.substr(0, 31));
        EXPECT_EQ(doc->m_TextStyles[0].bytes[text_style::kTateFlag], face[0] == '@' ? 1 : 0);
    }
}

}  // namespace
